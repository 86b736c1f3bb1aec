// STATIC: texts, frames and filled rectangles, bitmaps and icons, and
// owner-drawn statics.
#include "platform/win/controls/controls.h"
#include "platform/win/dib.h"
#include "platform/win/wingdi.h"
#include "platform/win/wingdi_text.h"

namespace platform::controls {

// Paints a static control and answers its messages. Paint picks what to draw from the style's
// SS_TYPEMASK bits: a filled rectangle, a one-pixel frame, an owner-drawn item sent to the parent,
// an icon, a bitmap or the window text. Every other kind falls through to text. Handle offers each
// message to HandleFont first, then handles the image, click, text and paint messages itself, and
// passes the rest to Default. Storing a new image or new text invalidates the whole client area,
// so the next WM_PAINT redraws it with Paint.
void StaticControl::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(Handle(), &paint);
  RECT client;
  GetClientRect(Handle(), &client);
  DWORD kind = Style() & SS_TYPEMASK;
  auto fill = [&](int color) { FillRect(dc, &client, SystemBrush(color)); };
  auto frame = [&](int color) {
    // Four one-pixel strips make the frame: top, bottom, left and right. For a client of
    // 0,0,100,20 they are {0,0,100,1}, {0,19,100,20}, {0,0,1,20} and {99,0,100,20}.
    RECT edges[4] = {{client.left, client.top, client.right, client.top + 1},
                     {client.left, client.bottom - 1, client.right, client.bottom},
                     {client.left, client.top, client.left + 1, client.bottom},
                     {client.right - 1, client.top, client.right, client.bottom}};
    for (const RECT& edge : edges) FillRect(dc, &edge, SystemBrush(color));
  };
  switch (kind) {
    case SS_BLACKRECT: fill(COLOR_WINDOWFRAME); break;
    case SS_GRAYRECT: fill(COLOR_BTNSHADOW); break;
    case SS_WHITERECT: fill(COLOR_WINDOW); break;
    case SS_BLACKFRAME: frame(COLOR_WINDOWFRAME); break;
    case SS_GRAYFRAME:
    // An etched frame is drawn just like a gray one.
    case SS_ETCHEDFRAME: frame(COLOR_BTNSHADOW); break;
    case SS_WHITEFRAME: frame(COLOR_WINDOW); break;
    case SS_OWNERDRAW: {
      DRAWITEMSTRUCT item;
      item.CtlType = ODT_STATIC;
      item.CtlID = static_cast<UINT>(Id());
      item.itemAction = ODA_DRAWENTIRE;
      // The only state passed to the parent is ODS_DISABLED, and only when the window is disabled.
      item.itemState = IsWindowEnabled(Handle()) ? 0 : ODS_DISABLED;
      item.hwndItem = Handle();
      item.hDC = dc;
      // The parent gets the whole client rectangle and this paint DC, with the control's id both
      // in the struct and in wParam.
      item.rcItem = client;
      ::SendMessage(GetParent(Handle()), WM_DRAWITEM, static_cast<WPARAM>(Id()), reinterpret_cast<LPARAM>(&item));
      break;
    }
    case SS_ICON: {
      FillRect(dc, &client, PrepareDC(dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE));
      const IconImage* icon = image_ ? IconFromHandle(static_cast<HICON>(image_)) : nullptr;
      if (!icon) break;
      // Icons are drawn over the background where they are not transparent.
      for (int y = 0; y < icon->height; ++y) {
        for (int x = 0; x < icon->width; ++x) {
          uint32_t argb = icon->Pixel(x, y);
          // Pixels with alpha below 0x80 leave the background showing. 0x7F00FF00 is skipped,
          // while 0x80FF0000 is drawn red.
          if ((argb >> 24) < 0x80) continue;
          // Each pixel is set at the icon's own coordinates from the top-left corner, with no
          // scaling to the client size.
          SetPixel(dc, x, y, RGB(static_cast<BYTE>(argb >> 16), static_cast<BYTE>(argb >> 8), static_cast<BYTE>(argb)));
        }
      }
      break;
    }
    case SS_BITMAP: {
      FillRect(dc, &client, ColorBrush(dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE));
      if (!image_) break;
      HDC memory = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(memory, static_cast<HGDIOBJ>(image_));
      // The bitmap is copied from the top-left corner without stretching, and is cut off at the
      // client's size.
      BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
      SelectObject(memory, old);
      DeleteDC(memory);
      break;
    }
    default: {
      FillRect(dc, &client, PrepareDC(dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE));
      SetBkMode(dc, TRANSPARENT);
      // Text kinds not singled out below are drawn left-aligned with word wrap.
      UINT format = DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS;
      if (kind == SS_CENTER) format = DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS;
      if (kind == SS_RIGHT) format = DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS;
      // These kinds draw a single line and replace the alignment chosen above.
      if (kind == SS_SIMPLE || kind == SS_LEFTNOWORDWRAP) format = DT_LEFT | DT_SINGLELINE | DT_EXPANDTABS;
      if (Style() & SS_NOPREFIX) format |= DT_NOPREFIX;
      std::string text = WindowText(Handle());
      DrawText(dc, text.c_str(), -1, &client, format);
      break;
    }
  }
  EndPaint(Handle(), &paint);
}

LRESULT StaticControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // Font messages are answered before the switch, so none of them reach Default.
  if (HandleFont(message, wParam, lParam, result)) return result;
  switch (message) {
    case STM_SETIMAGE:
    case STM_SETICON: {
      HANDLE previous = image_;
      // An icon comes in wParam and an image in lParam. Both go into the same image_ field.
      image_ = reinterpret_cast<HANDLE>(message == STM_SETICON ? wParam : static_cast<WPARAM>(lParam));
      InvalidateRect(Handle(), nullptr, TRUE);
      // The old handle goes back to the caller. This code does not destroy it.
      return reinterpret_cast<LRESULT>(previous);
    }
    case STM_GETIMAGE:
    case STM_GETICON: return reinterpret_cast<LRESULT>(image_);
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // A click becomes a notification only under SS_NOTIFY. Either way the message returns 0.
      if (Style() & SS_NOTIFY) Notify(message == WM_LBUTTONDOWN ? STN_CLICKED : STN_DBLCLK);
      return 0;
    case WM_SETTEXT: {
      // Default stores the text first, because Paint reads it back with WindowText.
      LRESULT set = Default(message, wParam, lParam);
      InvalidateRect(Handle(), nullptr, TRUE);
      return set;
    }
    // Returning 1 reports the background as erased, leaving all drawing to Paint.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(); return 0;
    default: return Default(message, wParam, lParam);
  }
}

}  // namespace platform::controls
