#pragma once
// Compiled once per test executable and taken by each of its sources
// (vexa_test): the test framework and the standard headers behind it are
// most of what a test source parses. Only headers that seldom change
// belong here; a change rebuilds every test.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>
