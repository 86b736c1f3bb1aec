#pragma once
// The drawing state of a device context. SaveDC pushes a copy of it,
// RestoreDC pops back to one.

#include <memory>

#include "platform/win/gdi/font.h"

namespace gdi {

struct DcState {
  ObjectRef<Pen> pen{StockPen(BLACK_PEN)};
  ObjectRef<Brush> brush{StockBrush(WHITE_BRUSH)};
  ObjectRef<Font> font{StockFont(SYSTEM_FONT)};
  UINT textAlign = TA_LEFT | TA_TOP;
  int textExtra = 0;  // SetTextCharacterExtra
  int rop2 = R2_COPYPEN;
  int bkMode = OPAQUE;
  COLORREF bkColor = RGB(255, 255, 255);
  COLORREF textColor = RGB(0, 0, 0);
  int polyFillMode = ALTERNATE;
  POINT viewportOrigin;
  POINT windowOrigin;
  std::shared_ptr<const Region> clip;  // device coordinates; null: no clip
  POINT position;                      // current position, logical
  int dashPhase = 0;
  int stretchMode = BLACKONWHITE;      // SetStretchBltMode                   // pixels of the pen style already used since MoveToEx

  POINT ToDevice(POINT p) const {
    return {p.x - windowOrigin.x + viewportOrigin.x, p.y - windowOrigin.y + viewportOrigin.y};
  }
};

}  // namespace gdi
