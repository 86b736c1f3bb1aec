#pragma once
// A user at an X display: clicks and keys through the XTest extension on a
// connection of its own, so that they reach the program through the X
// server as real input does. Meant for a thread other than the program's
// (the program's thread may sit in a modal loop meanwhile).

#include <initializer_list>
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

  // A press and release of a mouse button at a point of the screen.
  void Click(int x, int y, unsigned button = 1);
  // Keys held together, released in reverse, named as X names them
  // ("Return", "End", "Control_L", "a").
  void Keys(std::initializer_list<const char*> names);
  // Types letters, digits and full stops.
  void Type(const std::string& text);

 private:
  void Key(const char* name, bool down);
  void Settle();

  _XDisplay* display_ = nullptr;
};
