// SCROLLBAR controls and the scroll bar state of windows. A scroll bar
// never moves itself: it tells its owner (WM_HSCROLL / WM_VSCROLL with the
// bar's handle) and the owner sets the new position.
#include <algorithm>
#include <map>

#include "platform/win/controls/controls.h"
#include "platform/win/wingdi.h"

namespace platform::controls {

// The highest position that keeps a whole page inside the range: max minus (page - 1), never below
// min. Example: range 0..99 with page 10 gives 90.
int ScrollState::MaxPos() const {
  return std::max(min, max - std::max(static_cast<int>(page) - 1, 0));
}

// Applies only the parts named in fMask. An nMax below nMin is raised to nMin, the page is capped
// at the size of the range, and the position is clamped again every time, so a range or page
// change alone can move it. Returns the resulting position.
int ScrollState::Set(const SCROLLINFO& info) {
  if (info.fMask & SIF_RANGE) {
    min = info.nMin;
    max = std::max(info.nMax, info.nMin);
  }
  // Example: a range of 0..9 has size 10, so a page of 20 becomes 10 and MaxPos equals min.
  if (info.fMask & SIF_PAGE) page = std::min<UINT>(info.nPage, static_cast<UINT>(max - min + 1));
  if (info.fMask & SIF_POS) pos = info.nPos;
  pos = std::clamp(pos, min, MaxPos());
  return pos;
}

// Fills only the fields that fMask asks for and leaves the rest of the caller's structure
// untouched.
void ScrollState::Get(SCROLLINFO& info) const {
  if (info.fMask & SIF_RANGE) {
    info.nMin = min;
    info.nMax = max;
  }
  if (info.fMask & SIF_PAGE) info.nPage = page;
  if (info.fMask & SIF_POS) info.nPos = pos;
  if (info.fMask & SIF_TRACKPOS) info.nTrackPos = trackPos;
}

namespace {

// States of windows' own bars, keyed by window and SB_HORZ or SB_VERT, built on first use.
std::map<std::pair<HWND, int>, ScrollState>& WindowBars() {
  static std::map<std::pair<HWND, int>, ScrollState> bars;
  return bars;
}

}  // namespace

ScrollState* WindowScrollState(HWND hwnd, int bar, bool create) {
  auto& bars = WindowBars();
  auto it = bars.find({hwnd, bar});
  if (it != bars.end()) return &it->second;
  // Without create, a missing entry yields null.
  if (!create) return nullptr;
  // A window made with the bar starts with the range 0..100, any other
  // with nothing to scroll.
  ScrollState fresh;
  DWORD flag = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
  fresh.max = (GetWindowLongPtr(hwnd, GWL_STYLE) & flag) ? 100 : 0;
  return &bars.emplace(std::pair{hwnd, bar}, fresh).first->second;
}

// After this, a lookup with create starts again from the window's style.
void ForgetWindowScrollState(HWND hwnd) {
  WindowBars().erase({hwnd, SB_HORZ});
  WindowBars().erase({hwnd, SB_VERT});
}

ScrollBarControl::ScrollBarControl(HWND hwnd) : Control(hwnd) {}

ScrollBarLook ScrollBarControl::Look() const {
  ScrollBarLook look;
  look.vertical = Vertical();
  look.min = state.min;
  look.maxPos = state.MaxPos();
  look.page = static_cast<int>(state.page);
  // While the thumb is dragged it is painted at trackPos, so it follows the mouse before the owner
  // sets a position.
  look.pos = dragging_ ? state.trackPos : state.pos;
  look.enabled = IsWindowEnabled(Handle()) != FALSE;
  // A pressed part is shown only while the bar holds the capture.
  look.pressed = GetCapture() == Handle() ? (dragging_ ? SB_THUMBTRACK : repeatCode_) : SB_ENDSCROLL;
  return look;
}

SIZE ScrollBarControl::Size() const {
  RECT client;
  GetClientRect(Handle(), &client);
  return SIZE{client.right, client.bottom};
}

// Maps a pixel along the track linearly onto the positions the thumb can travel. Example: track
// 20..220 with a 40-pixel thumb leaves room 160; with min 0 and MaxPos 90, pixel 100 gives 0 +
// 80*90/160 = 45. Room is at least 1, so a thumb filling the track does not divide by zero.
int ScrollBarControl::PositionAt(int along) const {
  const ScrollBarLook look = Look();
  const auto [start, end] = ScrollBarThumb(look, Size());
  const auto [first, last] = ScrollBarTrack(look, Size());
  const int room = std::max(last - first - (end - start), 1);
  const int span = state.MaxPos() - state.min;
  return std::clamp(state.min + (along - first) * span / room, state.min, state.MaxPos());
}

void ScrollBarControl::Scroll(UINT code, int pos) {
  HWND parent = GetParent(Handle());
  // Without a parent no notification is sent.
  if (!parent) return;
  ::SendMessage(parent, Vertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)),
                reinterpret_cast<LPARAM>(Handle()));
}

void ScrollBarControl::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(Handle(), &paint);
  PaintScrollBar(dc, Look(), Size());
  EndPaint(Handle(), &paint);
}

LRESULT ScrollBarControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case SBM_SETPOS: {
      int previous = state.pos;
      SCROLLINFO info;
      info.fMask = SIF_POS;
      info.nPos = static_cast<int>(wParam);
      state.Set(info);
      // A non-zero lParam asks for a redraw; the previous position is returned.
      if (lParam) InvalidateRect(Handle(), nullptr, TRUE);
      return previous;
    }
    case SBM_GETPOS: return state.pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      SCROLLINFO info;
      info.fMask = SIF_RANGE;
      info.nMin = static_cast<int>(wParam);
      info.nMax = static_cast<int>(lParam);
      int previous = state.pos;
      state.Set(info);
      if (message == SBM_SETRANGEREDRAW) InvalidateRect(Handle(), nullptr, TRUE);
      return previous;
    }
    case SBM_GETRANGE:
      // Null pointers are skipped, so either bound can be asked for alone.
      if (wParam) *reinterpret_cast<int*>(wParam) = state.min;
      if (lParam) *reinterpret_cast<int*>(lParam) = state.max;
      return 0;
    case SBM_SETSCROLLINFO: {
      // Without a SCROLLINFO the current position is returned unchanged.
      if (!lParam) return state.pos;
      int pos = state.Set(*reinterpret_cast<const SCROLLINFO*>(lParam));
      if (wParam) InvalidateRect(Handle(), nullptr, TRUE);
      return pos;
    }
    case SBM_GETSCROLLINFO:
      if (!lParam) return FALSE;
      state.Get(*reinterpret_cast<SCROLLINFO*>(lParam));
      return TRUE;
    // Arrow and page parts send their code once on the press and keep it in repeatCode_ so Look
    // shows the part as pressed. A thumb press starts a drag that remembers where the thumb was
    // grabbed; a press on no part does nothing.
    case WM_LBUTTONDOWN: {
      POINT p = PointOf(lParam);
      int along = Vertical() ? p.y : p.x;
      const ScrollBarLook look = Look();
      const int start = ScrollBarThumb(look, Size()).first;
      switch (ScrollBarPartAt(look, Size(), p)) {
        case ScrollBarPart::LineUp: repeatCode_ = SB_LINEUP; break;
        case ScrollBarPart::LineDown: repeatCode_ = SB_LINEDOWN; break;
        case ScrollBarPart::PageUp: repeatCode_ = SB_PAGEUP; break;
        case ScrollBarPart::PageDown: repeatCode_ = SB_PAGEDOWN; break;
        case ScrollBarPart::Thumb:
          SetCapture(Handle());
          dragging_ = true;
          dragOffset_ = along - start;
          state.trackPos = state.pos;
          InvalidateRect(Handle(), nullptr, FALSE);
          return 0;
        case ScrollBarPart::None: return 0;
      }
      SetCapture(Handle());
      InvalidateRect(Handle(), nullptr, FALSE);
      Scroll(repeatCode_);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (dragging_) {
        POINT p = PointOf(lParam);
        // Subtracting the grab offset keeps the grabbed spot of the thumb under the pointer. Each
        // move sends SB_THUMBTRACK, and pos stays unchanged until the owner sets it.
        state.trackPos = PositionAt((Vertical() ? p.y : p.x) - dragOffset_);
        InvalidateRect(Handle(), nullptr, FALSE);
        Scroll(SB_THUMBTRACK, state.trackPos);
      }
      return 0;
    case WM_LBUTTONUP: {
      if (GetCapture() != Handle()) return 0;
      bool dragged = dragging_;
      dragging_ = false;
      repeatCode_ = SB_ENDSCROLL;
      ReleaseCapture();
      InvalidateRect(Handle(), nullptr, FALSE);
      // A drag ends with SB_THUMBPOSITION and then SB_ENDSCROLL; the owner's handling of the first
      // may destroy the bar, hence the Alive check.
      if (dragged) Scroll(SB_THUMBPOSITION, state.trackPos);
      if (Alive()) Scroll(SB_ENDSCROLL);
      return 0;
    }
    case WM_KEYDOWN: {
      UINT code = SB_ENDSCROLL;
      switch (wParam) {
        case VK_UP:
        case VK_LEFT: code = SB_LINEUP; break;
        case VK_DOWN:
        case VK_RIGHT: code = SB_LINEDOWN; break;
        case VK_PRIOR: code = SB_PAGEUP; break;
        case VK_NEXT: code = SB_PAGEDOWN; break;
        case VK_HOME: code = SB_TOP; break;
        case VK_END: code = SB_BOTTOM; break;
        default: return 0;
      }
      // Each key sends its code followed by SB_ENDSCROLL; other keys are ignored.
      Scroll(code);
      if (Alive()) Scroll(SB_ENDSCROLL);
      return 0;
    }
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    // Nothing is erased here; WM_PAINT draws the whole bar.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(); return 0;
    default: return Default(message, wParam, lParam);
  }
}

}  // namespace platform::controls

using platform::controls::ScrollState;

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw) {
  if (!info) return 0;
  // Control bars get the structure as SBM_SETSCROLLINFO, with redraw in wParam.
  if (bar == SB_CTL) return static_cast<int>(SendMessage(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
  // A state is created only for a live window, so a dead handle returns 0.
  ScrollState* state = platform::controls::WindowScrollState(hwnd, bar, IsWindow(hwnd) != FALSE);
  if (!state) return 0;
  int pos = state->Set(*info);
  // A new range or page shows the bar when there is something to scroll and
  // hides it otherwise, unless it is to stay (disabled).
  bool scrollable = state->MaxPos() > state->min;
  // When neither the range nor the page changes, the bar keeps the visibility given by the
  // window's style.
  bool shown = (GetWindowLongPtr(hwnd, GWL_STYLE) & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) != 0;
  if (info->fMask & (SIF_RANGE | SIF_PAGE)) shown = scrollable || (info->fMask & SIF_DISABLENOSCROLL);
  platform::ShowWindowScrollBar(hwnd, bar, shown);
  return pos;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  if (!IsWindow(hwnd)) return FALSE;
  if (bar == SB_CTL) {
    ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
    return TRUE;
  }
  // SB_BOTH shows or hides both bars.
  if (bar == SB_VERT || bar == SB_BOTH) platform::ShowWindowScrollBar(hwnd, SB_VERT, show != FALSE);
  if (bar == SB_HORZ || bar == SB_BOTH) platform::ShowWindowScrollBar(hwnd, SB_HORZ, show != FALSE);
  return TRUE;
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
  if (!info) return FALSE;
  if (bar == SB_CTL) return static_cast<BOOL>(SendMessage(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
  // Asking creates the state from the style when none exists yet, so an untouched bar reads as
  // 0..100 or 0..0.
  ScrollState* state = IsWindow(hwnd) ? platform::controls::WindowScrollState(hwnd, bar, true) : nullptr;
  if (!state) return FALSE;
  state->Get(*info);
  return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  // The previous position is read before the change, so it is returned even when clamping alters
  // the new one.
  int previous = GetScrollPos(hwnd, bar);
  SCROLLINFO info;
  info.fMask = SIF_POS;
  info.nPos = pos;
  SetScrollInfo(hwnd, bar, &info, redraw);
  return previous;
}

int GetScrollPos(HWND hwnd, int bar) {
  SCROLLINFO info;
  info.fMask = SIF_POS;
  return GetScrollInfo(hwnd, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw) {
  SCROLLINFO info;
  info.fMask = SIF_RANGE;
  info.nMin = min;
  info.nMax = max;
  SetScrollInfo(hwnd, bar, &info, redraw);
  return IsWindow(hwnd);
}

BOOL GetScrollRange(HWND hwnd, int bar, int* min, int* max) {
  SCROLLINFO info;
  info.fMask = SIF_RANGE;
  // When the query fails the range reads as 0..0, and the function still returns TRUE.
  if (!GetScrollInfo(hwnd, bar, &info)) info = SCROLLINFO{};
  if (min) *min = info.nMin;
  if (max) *max = info.nMax;
  return TRUE;
}
