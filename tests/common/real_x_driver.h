#pragma once
// Driving the program on a real X server, for the tests that only a real
// window shows: a test starts a private Xvfb (xvfb_server.h) and runs one of
// its own disabled test cases in a child process on that display with the
// toolkit's xcb platform (SpawnTestOnDisplay); that child sends real X input
// through XTest (XDriver).
//
// Xlib's headers stay in real_x_driver.cpp: their macros (None, Bool,
// KeyPress ...) would clash with the program's names.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace real_x {

// Starts this test executable once more, running only the test `test`
// (disabled tests included) on `display` with the xcb platform; its output
// goes to `log`. `environment` adds NAME=value entries. The child's pid, or
// 0 when it could not be started.
pid_t SpawnTestOnDisplay(const std::string& display, const std::string& test, const std::filesystem::path& log,
                         const std::vector<std::string>& environment = {});

// Waits for the child to end: its wait status, or -1 when it did not end
// in time (it is then killed).
int WaitForChild(pid_t pid, std::chrono::seconds patience);

// Whether this process runs on a real display with the xcb platform.
bool OnRealDisplay();

// A connection to the X server of DISPLAY that types, moves and clicks as
// the user would (XTest).
class XDriver {
 public:
  XDriver();
  ~XDriver();
  XDriver(const XDriver&) = delete;
  XDriver& operator=(const XDriver&) = delete;

  bool Connected() const { return display_ != nullptr; }

  // Screen coordinates of the root window.
  void MoveTo(int x, int y);
  // Buttons: 1 left, 2 middle, 3 right.
  void Press(int button);
  void Release(int button);
  void Click(int button);
  // A key with its modifiers, written as "ctrl+v", "alt+u", "Escape",
  // "F8", "t" (X key symbol names joined by '+').
  void Key(const std::string& chord);
  // Types text of plain characters: letters, digits and . , - space.
  void Type(const std::string& text);
  // Everything sent so far has reached the server.
  void Sync();

 private:
  void KeySymbol(unsigned long symbol, bool down);
  void* display_ = nullptr;  // Display*
};

}  // namespace real_x
