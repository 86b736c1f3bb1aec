/*
 * Fakes pointer and key input through the XTest extension and counts pop-up windows, all on one
 * display connection opened in the constructor and closed in the destructor. Every method returns
 * at once, or 0, when that connection failed, and each faked event is flushed so the server has it
 * before the call returns.
 */
#include "tests/app/xtest_input.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

Display* Of(void* display) { return static_cast<Display*>(display); }

}  // namespace

XTestInput::XTestInput() : display_(XOpenDisplay(nullptr)) {}

XTestInput::~XTestInput() {
  if (display_) XCloseDisplay(Of(display_));
}

void XTestInput::Click(int x, int y) {
  if (!display_) return;
  XTestFakeMotionEvent(Of(display_), -1, x, y, CurrentTime);
  XTestFakeButtonEvent(Of(display_), 1, True, CurrentTime);
  XTestFakeButtonEvent(Of(display_), 1, False, CurrentTime);
  XFlush(Of(display_));
}

void XTestInput::Key(const char* symbol, bool down) {
  if (!display_) return;
  XTestFakeKeyEvent(Of(display_), XKeysymToKeycode(Of(display_), XStringToKeysym(symbol)), down ? True : False,
                    CurrentTime);
  XFlush(Of(display_));
}

int XTestInput::ShownPopups() const {
  if (!display_) return 0;
  Display* display = Of(display_);
  ::Window root = 0, parent = 0;
  ::Window* children = nullptr;
  unsigned int count = 0;
  // Only direct children of the root are counted; a window counts when it has override_redirect
  // set and is viewable, and the child list is freed after the loop.
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
  int shown = 0;
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) && attributes.override_redirect &&
        attributes.map_state == IsViewable)
      ++shown;
  }
  if (children) XFree(children);
  return shown;
}
