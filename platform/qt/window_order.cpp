// The stacking order of sibling windows: SetWindowPos, BringWindowToTop and
// GetWindow. Window::stack holds a parent's child windows bottom to top; the
// toolkit's peers are kept in the same order, so the toolkit's hit testing
// and painting of overlapping siblings follow it.
#include <algorithm>

#include "platform/qt/peer_widget.h"
#include "platform/qt/window_system.h"

namespace platform::qt {

// Moves a child within its parent's bottom-to-top stack so that it sits directly beneath
// insertAfter. Returns false only when insertAfter is not a child sibling under the same parent.
bool WindowSystem::Restack(Window& window, HWND insertAfter) {
  if (!window.IsChild() || !window.parent) {
    // A top-level window, or a child without a parent, has no stack here. Its peer is lowered for
    // HWND_BOTTOM and raised for any other value, and the call always succeeds.
    if (window.peer) insertAfter == HWND_BOTTOM ? window.peer->lower() : window.peer->raise();
    return true;
  }
  std::vector<Window*>& stack = window.parent->stack;
  Window* above = nullptr;
  if (insertAfter != HWND_TOP && insertAfter != HWND_BOTTOM) {
    above = Find(insertAfter);
    if (!above || above->parent != window.parent || !above->IsChild()) return false;
    // Placing a window after itself leaves the order unchanged.
    if (above == &window) return true;
  }
  // Erasing first keeps the window in the stack only once, and the find below sees above's
  // position after the erase.
  std::erase(stack, &window);
  if (insertAfter == HWND_TOP) {
    stack.push_back(&window);
  } else if (insertAfter == HWND_BOTTOM) {
    stack.insert(stack.begin(), &window);
  } else {
    // Inserting before above puts the window just under it: for {A, B, C}, moving C after B gives
    // {A, C, B}.
    stack.insert(std::ranges::find(stack, above), &window);
  }
  // The peer follows only once the stack is final, since StackPeer reads the new neighbours from
  // it.
  StackPeer(window);
  return true;
}

// Puts the window's peer under the peer of the nearest sibling above it that
// has one, or on top.
void WindowSystem::StackPeer(Window& window) {
  if (!window.peer || !window.IsChild() || !window.parent) return;
  const std::vector<Window*>& stack = window.parent->stack;
  auto it = std::ranges::find(stack, &window);
  if (it == stack.end()) return;
  // Walks upwards from the window's place, skipping siblings without a peer or whose peer has
  // another parent widget, since stackUnder orders only sibling widgets.
  for (++it; it != stack.end(); ++it) {
    PeerWidget* sibling = (*it)->peer;
    if (sibling && sibling->parentWidget() == window.peer->parentWidget()) {
      window.peer->stackUnder(sibling);
      return;
    }
  }
  // No sibling above has a usable peer, so the peer goes on top.
  window.peer->raise();
}

}  // namespace platform::qt

using platform::qt::Window;
using platform::qt::WindowSystem;

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  WindowSystem& system = WindowSystem::Get();
  Window* window = system.Find(hwnd);
  if (!window) return FALSE;
  // A failed restack returns FALSE before anything moves or changes size.
  if (!(flags & SWP_NOZORDER) && !system.Restack(*window, insertAfter)) return FALSE;
  if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
    // A child's place is in its parent's client area, a top-level
    // window's on the screen.
    const QMargins frame = platform::qt::WindowFrame(*window);
    // now is the current rectangle in the coordinates SetWindowPos takes, rebuilt from the client
    // rect, the caption height and the frame margins; it fills in whichever of x, y, cx and cy the
    // flags keep.
    const RECT now{window->rect.left - frame.left(), window->rect.top - window->captionHeight - frame.top(),
                   window->rect.right - frame.left(), window->rect.bottom - frame.top()};
    if (flags & SWP_NOMOVE) {
      x = now.left;
      y = now.top;
    }
    if (flags & SWP_NOSIZE) {
      cx = now.right - now.left;
      cy = now.bottom - now.top;
    }
    // PlacedRect clamps the position to the 16-bit range and the size to 0 through 32767; the
    // window is redrawn unless SWP_NOREDRAW is given.
    system.PlaceWhole(*window, platform::qt::PlacedRect(x, y, cx, cy), !(flags & SWP_NOREDRAW));
    // The window can be gone after placing, so it is looked up again; a vanished window still
    // counts as success.
    if (!(window = system.Find(hwnd))) return TRUE;
  }
  const bool activate = !(flags & SWP_NOACTIVATE) && !window->IsChild();
  if (flags & SWP_HIDEWINDOW) {
    ShowWindow(hwnd, SW_HIDE);
  } else if (flags & SWP_SHOWWINDOW) {
    ShowWindow(hwnd, activate ? SW_SHOW : SW_SHOWNA);
  } else if (activate && !(flags & SWP_NOZORDER) && IsWindowVisible(hwnd)) {
    // A visible top-level window that is reordered without show flags takes the focus, unless the
    // focus is already on it or inside it.
    HWND focus = system.Focus();
    if (focus != hwnd && !IsChild(hwnd, focus)) SetFocus(hwnd);
  }
  return TRUE;
}

BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

HWND GetWindow(HWND hwnd, UINT command) {
  const Window* window = WindowSystem::Get().Find(hwnd);
  if (!window) return nullptr;
  // GW_CHILD gives the topmost child, the back of the stack, or null when there are no children.
  if (command == GW_CHILD) return window->stack.empty() ? nullptr : window->stack.back()->handle;
  // For a top-level window, parent is its owner; a child has no owner.
  if (command == GW_OWNER) return !window->IsChild() && window->parent ? window->parent->handle : nullptr;
  if (!window->IsChild() || !window->parent) return nullptr;
  const std::vector<Window*>& stack = window->parent->stack;
  auto it = std::ranges::find(stack, window);
  if (it == stack.end()) return nullptr;
  switch (command) {
    case GW_HWNDFIRST: return stack.back()->handle;
    case GW_HWNDLAST: return stack.front()->handle;
    // GW_HWNDNEXT is the sibling below, one step toward the front of the vector, and GW_HWNDPREV
    // the one above; each gives null at its end.
    case GW_HWNDNEXT: return it == stack.begin() ? nullptr : (*(it - 1))->handle;
    case GW_HWNDPREV: return it + 1 == stack.end() ? nullptr : (*(it + 1))->handle;
    default: return nullptr;
  }
}
