#pragma once
// The argument with which the benchmark program starts the program's own
// start-up once, main window and first paint included, and prints the
// seconds of each phase (see bench_main).

inline constexpr const char* StartUpOnceArgument = "--start-up-once";
int StartUpOnce(int& argc, char** argv);
