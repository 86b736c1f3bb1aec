#pragma once
// Input through the X server's XTest extension: pointer and keys as a user
// gives them, on the display named by DISPLAY. X's own headers stay in the
// source, away from the program's names.

#include <memory>

class XTestInput {
 public:
  XTestInput();
  ~XTestInput();
  XTestInput(const XTestInput&) = delete;
  XTestInput& operator=(const XTestInput&) = delete;

  // False when the display could not be opened.
  bool Open() const { return display_ != nullptr; }
  // A left click at a point of the screen.
  void Click(int x, int y);
  // A key pressed or released, named as X names its key symbols ("Alt_L",
  // "d", "Escape").
  void Key(const char* symbol, bool down);
  // How many windows lie on the screen above the others without the window
  // manager's frame (pop-up menus and the like).
  int ShownPopups() const;

 private:
  void* display_ = nullptr;
};
