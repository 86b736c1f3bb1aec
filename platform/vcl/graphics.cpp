/*
 * Converts TColor values to COLORREFs and layout names to colors, and backs fonts and bitmaps with
 * GDI objects. TFont converts between points and negative pixel heights at 96 DPI and builds its
 * HFONT on first use. TBitmap holds one HBITMAP, deleting the old one when given another and on
 * destruction.
 */
#include "platform/vcl/graphics.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "platform/win/dib.h"
#include "platform/win/winuser.h"

namespace vcl {

COLORREF ColorToRGB(TColor color) {
  // The high bit marks a system color whose low byte is the GetSysColor index; the other bits are
  // ignored.
  if (color & 0x80000000) return GetSysColor(static_cast<int>(color & 0xFF));
  return color & 0x00FFFFFF;
}

bool IdentToColor(const std::string& name, TColor& color) {
  static const std::pair<const char*, TColor> names[] = {
      {"clBlack", clBlack},         {"clMaroon", clMaroon},       {"clGreen", clGreen},
      {"clNavy", clNavy},           {"clGray", clGray},           {"clSilver", clSilver},
      {"clRed", clRed},             {"clBlue", clBlue},           {"clWhite", clWhite},
      {"clYellow", clYellow},       {"clBtnFace", clBtnFace},     {"clBtnShadow", clBtnShadow},
      {"clBtnHighlight", clBtnHighlight}, {"clWindow", clWindow}, {"clWindowText", clWindowText},
      {"clHighlight", clHighlight}, {"clHighlightText", clHighlightText}, {"clGrayText", clGrayText},
      {"clInfoBk", clInfoBk},
  };
  for (const auto& [ident, value] : names) {
    // The match is exact and case-sensitive.
    if (name == ident) {
      color = value;
      return true;
    }
  }
  return false;
}

// A negative Height is the character height in pixels at 96 DPI: -16 gives 16 * 72 / 96 = 12
// points.
int TFont::Size() const { return static_cast<int>(std::lround(-Height * 72.0 / 96.0)); }

void TFont::SetSize(int points) {
  // Rounds to the nearest pixel: 9 points give 12 pixels, stored as -12.
  Height = -static_cast<int>(std::lround(points * 96.0 / 72.0));
  Changed();
}

HFONT TFont::Handle() {
  if (!handle_) {
    LOGFONT font{};
    font.lfHeight = Height;
    font.lfWeight = (Style & fsBold) ? FW_BOLD : FW_NORMAL;
    font.lfItalic = (Style & fsItalic) ? 1 : 0;
    font.lfUnderline = (Style & fsUnderline) ? 1 : 0;
    font.lfStrikeOut = (Style & fsStrikeOut) ? 1 : 0;
    // The last byte keeps the zero of the cleared LOGFONT, so a truncated name stays terminated.
    std::strncpy(font.lfFaceName, Name.c_str(), sizeof font.lfFaceName - 1);
    handle_.reset(CreateFontIndirect(&font));
  }
  return handle_.get();
}

TBitmap::~TBitmap() {
  if (handle_) DeleteObject(handle_);
}

bool TBitmap::LoadFromResourceName(HINSTANCE module, LPCSTR name) {
  std::optional<platform::Dib> dib = platform::LoadDib(module, name);
  // The DIB only supplies the size and the handle comes from LoadBitmap; both must succeed.
  HBITMAP bitmap = dib ? LoadBitmap(module, name) : nullptr;
  if (!bitmap) return false;
  Assign(bitmap, dib->width, dib->height);
  return true;
}

void TBitmap::Assign(HBITMAP bitmap, int width, int height) {
  // A null bitmap leaves the size at zero.
  if (handle_) DeleteObject(handle_);
  handle_ = bitmap;
  width_ = bitmap ? width : 0;
  height_ = bitmap ? height : 0;
}

}  // namespace vcl
