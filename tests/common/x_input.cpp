#include "tests/common/x_input.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <thread>

XInput::XInput(const char* display) : display_(XOpenDisplay(display)) {
  int event = 0, error = 0, major = 0, minor = 0;
  if (display_ && !XTestQueryExtension(display_, &event, &error, &major, &minor)) {
    XCloseDisplay(display_);
    display_ = nullptr;
  }
}

XInput::~XInput() {
  if (display_) XCloseDisplay(display_);
}

void XInput::Click(int x, int y, unsigned button) {
  if (!display_) return;
  XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
  Settle();
  XTestFakeButtonEvent(display_, button, True, CurrentTime);
  XTestFakeButtonEvent(display_, button, False, CurrentTime);
  Settle();
}

void XInput::Keys(std::initializer_list<const char*> names) {
  if (!display_) return;
  for (const char* name : names) Key(name, true);
  for (auto it = std::rbegin(names); it != std::rend(names); ++it) Key(*it, false);
  Settle();
}

void XInput::Type(const std::string& text) {
  for (char c : text) {
    const std::string name = c == '.' ? "period" : std::string(1, c);
    if (c >= 'A' && c <= 'Z') {
      Keys({"Shift_L", name.c_str()});
    } else {
      Keys({name.c_str()});
    }
  }
}

void XInput::Key(const char* name, bool down) {
  const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(name));
  if (code) XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
}

// The server has taken the events; the program reads them in its own time.
void XInput::Settle() {
  XSync(display_, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
}
