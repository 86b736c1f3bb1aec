// The source of the target that precompiles precompiled.h for the test
// executables (tests/CMakeLists.txt); it holds nothing of its own.
