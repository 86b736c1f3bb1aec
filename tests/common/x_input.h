#pragma once
// A user at an X display: pointer, buttons and keys through the XTest
// extension on a connection of its own, so that they reach the program
// through the X server as real input does. Each call returns once the
// server has taken its events; the program reads them in its own time. So
// the input may come from the program's thread between two pumps, or from
// another thread while the program's thread sits in a modal loop.
//
// Xlib's headers stay in x_input.cpp: their macros (None, Bool, KeyPress ...)
// would clash with the program's names.

#include <string>

struct _XDisplay;

class XInput {
 public:
  // The display named, or that of DISPLAY.
  explicit XInput(const char* display = nullptr);
  ~XInput();
  XInput(const XInput&) = delete;
  XInput& operator=(const XInput&) = delete;

  // False without a display or without the XTest extension.
  bool Ok() const { return display_ != nullptr; }

  // The pointer to a point of the screen.
  void MoveTo(int x, int y);
  // Buttons: 1 left, 2 middle, 3 right.
  void Press(int button);
  void Release(int button);
  void Click(int button);
  // The pointer to a point of the screen, then a click there.
  void ClickAt(int x, int y, int button = 1);
  // Keys held together and released in reverse, named as X names them and
  // joined by '+'; ctrl, shift and alt stand for the left ones: "ctrl+v",
  // "alt+u", "Escape", "F8", "t".
  void Key(const std::string& chord);
  // Types letters, digits and . , - space.
  void Type(const std::string& text);

 private:
  void KeySymbol(unsigned long symbol, bool down);
  void Sync();

  _XDisplay* display_ = nullptr;
};
