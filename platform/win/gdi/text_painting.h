#pragma once
// Text painted into pixels as TextOut and ExtTextOut paint it, from what a
// device context's state says of the text: shared by the surfaces and by
// drawing straight into the pixels (direct_raster.h), so that both set the
// same pixels.

#include "platform/win/gdi/pixel_buffer.h"
#include "platform/win/gdi/text_run.h"
#include "platform/win/wingdi_text.h"

namespace gdi {

class Font;
class FontInstance;
class Region;

struct TextLook {
  FontInstance* font = nullptr;
  bool underline = false;
  bool strikeOut = false;
  UINT align = TA_LEFT | TA_TOP;
  int extra = 0;  // SetTextCharacterExtra
  int rop2 = R2_COPYPEN;
  int bkMode = OPAQUE;
  COLORREF bkColor = RGB(255, 255, 255);
  COLORREF textColor = 0;
};

// A look with font's face and decorations, the rest as a fresh context's.
TextLook LookOf(const Font& font);

// Paints run into pixels within bounds (device coordinates, inside the
// pixels) and, when one is given, within region; returns the box of the
// pixels it may have changed, empty when none.
RECT PaintText(const TextLook& look, const PixelBuffer& pixels, const RECT& bounds, const Region* region,
               const TextRun& run);

}  // namespace gdi
