/*
 * Wraps a scroll bar control whose range and position live in the window itself and are read and
 * written through the SB_CTL scroll calls. Scroll maps each scroll code to a virtual handler. The
 * line and page handlers move the thumb by LineMagnitude and PageMagnitude through DeltaPos, and
 * top and bottom jump to the ends of the range. Transfer moves a TScrollBarData holding the range
 * and position between the control and a dialog's buffer.
 */
#include "platform/owl/controls/scroll_bar.h"

#include <cstring>

namespace owl {

TScrollBar::TScrollBar(TWindow* parent, int id, int x, int y, int w, int h, bool isHScrollBar)
    : TControl(parent, id, nullptr, x, y, w, h) {
  // Scroll bars are taken out of the tab order, and isHScrollBar picks the orientation style.
  Attr.Style = (Attr.Style & ~WS_TABSTOP) | (isHScrollBar ? SBS_HORZ : SBS_VERT);
  // A zero thickness becomes the system's standard height for a horizontal bar, or the standard
  // width for a vertical one on the next line.
  if (isHScrollBar && h == 0) Attr.H = GetSystemMetrics(SM_CYHSCROLL);
  if (!isHScrollBar && w == 0) Attr.W = GetSystemMetrics(SM_CXVSCROLL);
  EnableTransfer();
}

TScrollBar::TScrollBar(TWindow* parent, int resourceId) : TControl(parent, resourceId) { EnableTransfer(); }

void TScrollBar::GetRange(int& min, int& max) const { GetScrollRange(GetHandle(), SB_CTL, &min, &max); }

void TScrollBar::SetRange(int min, int max, bool redraw) { SetScrollRange(GetHandle(), SB_CTL, min, max, redraw); }

int TScrollBar::GetPosition() const { return GetScrollPos(GetHandle(), SB_CTL); }

void TScrollBar::SetPosition(int position, bool redraw) { SetScrollPos(GetHandle(), SB_CTL, position, redraw); }

int TScrollBar::DeltaPos(int delta) {
  // The position is read back rather than computed, so the result is whatever the control stored
  // for GetPosition() + delta.
  SetPosition(GetPosition() + delta);
  return GetPosition();
}

void TScrollBar::SBTop() {
  int min = 0, max = 0;
  GetRange(min, max);
  SetPosition(min);
}

void TScrollBar::SBBottom() {
  int min = 0, max = 0;
  GetRange(min, max);
  SetPosition(max);
}

void TScrollBar::Scroll(UINT code, int thumb) {
  switch (code) {
    case SB_LINEUP: SBLineUp(); break;
    case SB_LINEDOWN: SBLineDown(); break;
    case SB_PAGEUP: SBPageUp(); break;
    case SB_PAGEDOWN: SBPageDown(); break;
    case SB_THUMBPOSITION: SBThumbPosition(thumb); break;
    case SB_THUMBTRACK: SBThumbTrack(thumb); break;
    case SB_TOP: SBTop(); break;
    case SB_BOTTOM: SBBottom(); break;
    case SB_ENDSCROLL: SBEndScroll(); break;
    default: break;
  }
}

size_t TScrollBar::Transfer(void* buffer, TTransferDirection direction) {
  TScrollBarData data;
  if (direction == tdGetData) {
    GetRange(data.LowValue, data.HighValue);
    data.Position = GetPosition();
    std::memcpy(buffer, &data, sizeof data);
  } else if (direction == tdSetData) {
    // The range is set before the position, so the position is placed against the new range.
    std::memcpy(&data, buffer, sizeof data);
    SetRange(data.LowValue, data.HighValue);
    SetPosition(data.Position);
  }
  // Every direction answers the structure's size, so the dialog's buffer offset always moves past
  // this control's slot.
  return sizeof data;
}

}  // namespace owl
