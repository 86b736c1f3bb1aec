/*
 * Reads an X display through an Xlib connection that the constructor opens and the destructor
 * closes; each query gives an empty, false or zero result when that connection failed. Pixels
 * copies a rectangle of the root window. TopLevels lists the root's children, and Popups, Find,
 * Mapped, Name, Placed and Outer read the attributes, names and positions of windows. Cover and
 * Uncover create and destroy a window on this same connection, syncing before they return.
 * WatchMaps must come before MappedSinceWatch: it selects map notices on the root and discards the
 * queue, and MappedSinceWatch then drains the notices that came since.
 */
#include "tests/common/x_screen.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

// XOpenDisplay takes a null name as DISPLAY; if it fails, display_ stays null and Ok reports
// false.
XScreen::XScreen(const char* display) : display_(XOpenDisplay(display)) {}

XScreen::~XScreen() {
  if (display_) XCloseDisplay(display_);
}

std::vector<uint32_t> XScreen::Pixels(int x, int y, int width, int height) const {
  std::vector<uint32_t> pixels;
  if (!display_ || width <= 0 || height <= 0) return pixels;
  // A rectangle reaching off the screen is an X error, which ends the process.
  const int screen = DefaultScreen(display_);
  // For example, on a 1024-pixel-wide screen, x 1000 with width 30 ends at 1030, past 1024, so the
  // result is empty.
  if (x < 0 || y < 0 || x + width > DisplayWidth(display_, screen) || y + height > DisplayHeight(display_, screen))
    return pixels;
  XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (!image) return pixels;
  // The size is multiplied as size_t, not int.
  pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
  // Row by row, so pixel (column, row) lands at index row * width + column; the mask drops any
  // bits above the low 24.
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column)
      pixels.push_back(static_cast<uint32_t>(XGetPixel(image, column, row) & 0xFFFFFF));
  XDestroyImage(image);
  return pixels;
}

std::vector<XScreen::WindowId> XScreen::TopLevels() const {
  std::vector<WindowId> windows;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  // XQueryTree gives the children in stacking order; they are copied before the array is freed.
  if (display_ && XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
    windows.assign(children, children + count);
    if (children) XFree(children);
  }
  return windows;
}

int XScreen::Popups() const {
  int shown = 0;
  for (WindowId window : TopLevels()) {
    XWindowAttributes attributes;
    // A pop-up is counted when it is both override-redirect and viewable.
    if (XGetWindowAttributes(display_, window, &attributes) && attributes.override_redirect &&
        attributes.map_state == IsViewable)
      ++shown;
  }
  return shown;
}

bool XScreen::Mapped(WindowId window) const {
  XWindowAttributes attributes;
  return display_ && XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable;
}

std::string XScreen::Name(WindowId window) const {
  std::string name;
  char* text = nullptr;
  // XFetchName can succeed yet leave text null, so both are checked before copying and freeing.
  if (display_ && XFetchName(display_, window, &text) && text) {
    name = text;
    XFree(text);
  }
  return name;
}

XScreen::WindowId XScreen::Find(const std::string& name) const {
  // TopLevels runs bottom to top, so of several mapped windows with this name, the lowest is
  // returned.
  for (WindowId window : TopLevels())
    if (Mapped(window) && Name(window) == name) return window;
  return 0;
}

XScreen::WindowId XScreen::Focus() const {
  Window focus = 0;
  int revert = 0;
  if (display_) XGetInputFocus(display_, &focus, &revert);
  return focus;
}

bool XScreen::WindowManaged() const {
  if (!display_) return false;
  // With only_if_exists set, an atom that no client ever interned comes back as 0, so no manager
  // can have set the property.
  const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == 0) return false;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // One 32-bit item of type WINDOW is read; the result is true only when exactly one window id is
  // there.
  const bool named = XGetWindowProperty(display_, DefaultRootWindow(display_), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &after, &data) == Success &&
                     type == XA_WINDOW && count == 1;
  if (data) XFree(data);
  return named;
}

XScreen::Box XScreen::Placed(WindowId window) const {
  Box box;
  XWindowAttributes attributes;
  Window child = 0;
  if (!display_ || !window || !XGetWindowAttributes(display_, window, &attributes)) return box;
  // The window's own origin, (0,0), is translated to root coordinates; the attribute size excludes
  // the border.
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &box.x, &box.y, &child);
  box.width = attributes.width;
  box.height = attributes.height;
  return box;
}

XScreen::Box XScreen::Outer(WindowId window) const {
  if (!display_ || !window) return {};
  // Up to the child of the root window: the frame, or the window itself.
  for (;;) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, window, &root, &parent, &children, &count)) return {};
    if (children) XFree(children);
    // Parent 0 is the root window's own case, and it also stops the loop.
    if (parent == root || parent == 0) break;
    window = parent;
  }
  // A child of the root: its place is its border's outer corner.
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display_, window, &attributes)) return {};
  // For a child of the root, x and y are already screen coordinates; a width of 100 with a border
  // of 2 gives 104.
  return Box{attributes.x, attributes.y, attributes.width + 2 * attributes.border_width,
             attributes.height + 2 * attributes.border_width};
}

XScreen::WindowId XScreen::Cover(int x, int y, int width, int height, uint32_t rgb) {
  if (!display_) return 0;
  const Window window = XCreateSimpleWindow(display_, DefaultRootWindow(display_), x, y, static_cast<unsigned>(width),
                                            static_cast<unsigned>(height), 0, 0, rgb);
  XMapRaised(display_, window);
  // Each XSync waits until the server has handled the requests so far, so the window and the focus
  // are in place when Cover returns.
  XSync(display_, False);
  XSetInputFocus(display_, window, RevertToParent, CurrentTime);
  XSync(display_, False);
  return window;
}

void XScreen::Uncover(WindowId window) {
  if (!display_ || !window) return;
  XDestroyWindow(display_, window);
  XSync(display_, False);
}

void XScreen::WatchMaps() {
  if (!display_) return;
  XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
  // With discard set, events already queued on this connection are dropped too.
  XSync(display_, True);  // what came before is not looked at
}

std::vector<XScreen::WindowId> XScreen::MappedSinceWatch() {
  std::vector<WindowId> mapped;
  if (!display_) return mapped;
  // The sync makes the server's notices arrive in the queue before XPending counts them.
  XSync(display_, False);
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    // Other substructure events are read and dropped; a window mapped twice is listed twice.
    if (event.type == MapNotify) mapped.push_back(event.xmap.window);
  }
  return mapped;
}
