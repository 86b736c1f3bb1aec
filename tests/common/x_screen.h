#pragma once
// What an X display shows, read on a connection of its own: pixels of the
// screen, the top-level windows bottom to top, which one has the input
// focus, and their names. It can also put a window of its own over the
// others, as another program would.

#include <cstdint>
#include <string>
#include <vector>

struct _XDisplay;

class XScreen {
 public:
  using WindowId = unsigned long;

  // The display named, or that of DISPLAY.
  explicit XScreen(const char* display = nullptr);
  ~XScreen();
  XScreen(const XScreen&) = delete;
  XScreen& operator=(const XScreen&) = delete;

  bool Ok() const { return display_ != nullptr; }

  // The colours of a rectangle of the screen, 0xRRGGBB, row by row; empty
  // when it cannot be read or is not wholly on the screen.
  std::vector<uint32_t> Pixels(int x, int y, int width, int height) const;

  // The children of the root window, bottom to top.
  std::vector<WindowId> TopLevels() const;
  bool Mapped(WindowId window) const;
  // WM_NAME, empty without one.
  std::string Name(WindowId window) const;
  // The first mapped top-level window of that name; 0 when none.
  WindowId Find(const std::string& name) const;
  // How many top-level windows show above the others without the window
  // manager's frame: pop-up menus and the like.
  int Popups() const;
  // The window that has the keyboard focus.
  WindowId Focus() const;

  // Whether a window manager runs on the display (it names itself on the
  // root window, _NET_SUPPORTING_WM_CHECK).
  bool WindowManaged() const;
  // The outer rectangle on the screen of the top-level window that holds
  // the window: a window manager's frame around it, or the window itself.
  struct Box {
    int x = 0, y = 0, width = 0, height = 0;
  };
  Box Outer(WindowId window) const;
  // Where the window itself lies on the screen.
  Box Placed(WindowId window) const;

  // Another program's window over everything, in one colour, with the
  // keyboard focus; 0 when it cannot be made.
  WindowId Cover(int x, int y, int width, int height, uint32_t rgb);
  void Uncover(WindowId window);

  // Notes the top-level windows mapped from now on, by anyone.
  void WatchMaps();
  // The windows mapped since WatchMaps.
  std::vector<WindowId> MappedSinceWatch();

 private:
  _XDisplay* display_ = nullptr;
};
