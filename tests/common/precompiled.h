#pragma once
// Compiled once for the test executables and taken by each of their
// sources (vexa_test): the test framework and the standard headers behind
// it are most of what a test source parses. Only headers that seldom
// change belong here; a change rebuilds every test.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tools/precompiled/standard.h"
