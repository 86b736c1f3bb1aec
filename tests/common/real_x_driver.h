#pragma once
// Driving the program on a real X server, for the tests that only a real
// window shows: a test starts a private Xvfb (xvfb_server.h) and runs one of
// its own disabled test cases in a child process on that display with the
// toolkit's xcb platform. The child gets a folder of its own for the
// toolkit's settings, so that what the toolkit's dialogs remember stays out
// of the user's, and the display libraries' lasting allocations are no leak
// of the program.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace real_x {

// Starts this test executable once more, running only the test `test`
// (disabled tests included) on `display` with the xcb platform; its output
// goes to `log`, the toolkit's settings to a folder beside it. `environment`
// adds NAME=value entries. The child's pid, or 0 when it could not be
// started.
pid_t SpawnTestOnDisplay(const std::string& display, const std::string& test, const std::filesystem::path& log,
                         const std::vector<std::string>& environment = {});

// Waits for the child to end: its wait status, or -1 when it did not end
// in time (it is then killed).
int WaitForChild(pid_t pid, std::chrono::seconds patience);

// Runs the test `test` as SpawnTestOnDisplay does and waits for it: passed
// when it ended well having passed; otherwise `report` says how it ended,
// with its output.
struct ChildRun {
  bool passed = false;
  std::string report;
};
ChildRun RunTestOnDisplay(const std::string& display, const std::string& test,
                          const std::vector<std::string>& environment, std::chrono::seconds patience);

// Whether this process is such a child, on a real display with the xcb
// platform: the disabled test cases run only then.
bool RunByParent();

}  // namespace real_x
