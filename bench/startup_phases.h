#pragma once
// The argument with which the benchmark program starts the program's own
// start-up once, main window on the screen included, and prints when its
// main routine was entered and the seconds of each phase after it (see
// bench_main).

#include <chrono>

inline constexpr const char* StartUpOnceArgument = "--start-up-once";
int StartUpOnce(int& argc, char** argv, std::chrono::steady_clock::time_point entered);
