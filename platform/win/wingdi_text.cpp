/*
 * Implements fonts and text on a DC: font objects are built from LOGFONT copies, text alignment
 * and character extra live in the DC's state, and drawing converts logical coordinates to device
 * ones and passes a TextRun to the DC's target. Measuring goes through the font's FontInstance:
 * the DC-based calls read the font selected into the DC's state and delegate to FontTextExtent,
 * FontTextMetrics and FontGlyphMetrics, which take the font handle directly.
 */
#include "platform/win/wingdi_text.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/charcase.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/font_instance.h"

using gdi::DeviceContext;

namespace {

DeviceContext* Dc(HDC dc) { return gdi::FromHandle(dc); }

}  // namespace

HFONT CreateFontIndirect(const LOGFONT* logFont) {
  if (!logFont) return nullptr;
  LOGFONT copy = *logFont;
  // Forces a terminator into the last byte, so a face name that fills all 32 bytes is cut to 31.
  copy.lfFaceName[LF_FACESIZE - 1] = '\0';
  return new gdi::Font(copy);
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                 DWORD quality, DWORD pitchAndFamily, LPCSTR faceName) {
  // Members not set below keep the LOGFONT defaults, so the face name starts all zero.
  LOGFONT f;
  f.lfHeight = height;
  f.lfWidth = width;
  f.lfEscapement = escapement;
  f.lfOrientation = orientation;
  f.lfWeight = weight;
  // Any non-zero flag is stored as 1.
  f.lfItalic = static_cast<BYTE>(italic != 0);
  f.lfUnderline = static_cast<BYTE>(underline != 0);
  f.lfStrikeOut = static_cast<BYTE>(strikeOut != 0);
  f.lfCharSet = static_cast<BYTE>(charSet);
  f.lfOutPrecision = static_cast<BYTE>(outPrecision);
  f.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  f.lfQuality = static_cast<BYTE>(quality);
  f.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  // Copies at most 31 bytes; a longer name is cut and the last byte stays zero.
  if (faceName) std::strncpy(f.lfFaceName, faceName, LF_FACESIZE - 1);
  return CreateFontIndirect(&f);
}

int GetObject(HGDIOBJ object, int size, LPVOID buffer) {
  if (gdi::KindOf(object) != gdi::Kind::Font) return 0;
  auto* font = static_cast<gdi::Font*>(object);
  // A deleted font answers 0, as a non-font does.
  if (font->core.deleted) return 0;
  // A null buffer asks for the size only; a buffer smaller than LOGFONT gets nothing and 0.
  if (!buffer) return sizeof(LOGFONT);
  if (size < static_cast<int>(sizeof(LOGFONT))) return 0;
  std::memcpy(buffer, &font->Log(), sizeof(LOGFONT));
  return sizeof(LOGFONT);
}

namespace {

// Reports each family (or the one named) with a LOGFONT and metrics at
// 12 points.
int EnumerateFamilies(HDC dc, LPCSTR faceName, FONTENUMPROC callback, LPARAM data) {
  if (!callback) return 0;
  DeviceContext* context = Dc(dc);
  // A negative height asks for the em height: 12 points at 96 logical pixels per inch is -96 * 12
  // / 72 = -16, the value also used without a context.
  const int height = context ? -context->Target().Caps().logPixelsY * 12 / 72 : -16;
  // Answered unchanged when no family matches.
  int result = 1;
  for (const std::string& family : gdi::FaceFamilies()) {
    // A null or empty name matches every family; names compare without regard to case.
    if (faceName && *faceName && !cp1250::EqualNoCase(family, faceName)) continue;
    LOGFONT f;
    f.lfHeight = height;
    f.lfWeight = FW_NORMAL;
    std::strncpy(f.lfFaceName, family.c_str(), LF_FACESIZE - 1);
    // A temporary font is built only to read the face's metrics, whose character set and pitch
    // then fill in the reported LOGFONT.
    gdi::Font font(f);
    const TEXTMETRIC metrics = font.Instance().Metrics();
    f.lfCharSet = metrics.tmCharSet;
    // A set low bit of tmPitchAndFamily is reported as VARIABLE_PITCH, a clear one as FIXED_PITCH.
    f.lfPitchAndFamily = static_cast<BYTE>((metrics.tmPitchAndFamily & 1) ? VARIABLE_PITCH : FIXED_PITCH);
    result = callback(&f, &metrics, TRUETYPE_FONTTYPE, data);
    if (result == 0) break;
  }
  return result;
}

}  // namespace

int EnumFonts(HDC dc, LPCSTR faceName, FONTENUMPROC callback, LPARAM data) {
  return EnumerateFamilies(dc, faceName, callback, data);
}

int EnumFontFamilies(HDC dc, LPCSTR family, FONTENUMPROC callback, LPARAM data) {
  return EnumerateFamilies(dc, family, callback, data);
}

UINT SetTextAlign(HDC dc, UINT align) {
  DeviceContext* context = Dc(dc);
  if (!context) return GDI_ERROR;
  const UINT previous = context->State().textAlign;
  context->State().textAlign = align;
  return previous;
}

UINT GetTextAlign(HDC dc) {
  DeviceContext* context = Dc(dc);
  return context ? context->State().textAlign : GDI_ERROR;
}

int SetTextCharacterExtra(HDC dc, int extra) {
  DeviceContext* context = Dc(dc);
  // Without a context this value is answered, the same one GetTextCharacterExtra answers.
  if (!context) return static_cast<int>(0x80000000);
  const int previous = context->State().textExtra;
  context->State().textExtra = extra;
  return previous;
}

int GetTextCharacterExtra(HDC dc) {
  DeviceContext* context = Dc(dc);
  return context ? context->State().textExtra : static_cast<int>(0x80000000);
}

BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count) {
  // Negative counts are passed on as 0.
  return ExtTextOut(dc, x, y, 0, nullptr, text, static_cast<UINT>(std::max(count, 0)), nullptr);
}

BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx) {
  DeviceContext* context = Dc(dc);
  // Null text is accepted only with a zero count, and is then drawn as an empty string.
  if (!context || (count > 0 && !text)) return FALSE;
  gdi::DcState& state = context->State();
  gdi::TextRun run;
  run.origin = state.ToDevice({x, y});
  run.text = std::string_view(text ? text : "", count);
  run.dx = dx;
  if (rect) {
    // Options are read only together with a rectangle, and only ETO_OPAQUE and ETO_CLIPPED of
    // them.
    run.options = options & (ETO_OPAQUE | ETO_CLIPPED);
    // Both corners go through the DC's mapping separately, so the run's rectangle is in device
    // coordinates.
    const POINT a = state.ToDevice({rect->left, rect->top}), b = state.ToDevice({rect->right, rect->bottom});
    run.rect = {a.x, a.y, b.x, b.y};
  }
  context->Target().Text(state, run);
  return TRUE;
}

BOOL GetTextExtentPoint32(HDC dc, LPCSTR text, int count, SIZE* size) {
  DeviceContext* context = Dc(dc);
  if (!context || !size || count < 0 || (count > 0 && !text)) return FALSE;
  *size = FontTextExtent(context->State().font.get(), text, count, context->State().textExtra);
  return TRUE;
}

BOOL GetTextExtentPoint(HDC dc, LPCSTR text, int count, SIZE* size) {
  return GetTextExtentPoint32(dc, text, count, size);
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics) {
  DeviceContext* context = Dc(dc);
  if (!context || !metrics) return FALSE;
  *metrics = FontTextMetrics(context->State().font.get());
  return TRUE;
}

DWORD GetGlyphOutline(HDC dc, UINT code, UINT format, GLYPHMETRICS* metrics, DWORD, LPVOID, const MAT2*) {
  DeviceContext* context = Dc(dc);
  // Only GGO_METRICS is served; bufferSize, buffer and matrix are ignored, and success answers 1.
  if (!context || format != GGO_METRICS) return GDI_ERROR;
  return FontGlyphMetrics(context->State().font.get(), code, metrics) ? 1 : GDI_ERROR;
}

namespace {

// Treats the handle as a gdi::Font; no kind check is made.
gdi::FontInstance& InstanceOf(HFONT font) { return static_cast<gdi::Font*>(font)->Instance(); }

}  // namespace

SIZE FontTextExtent(HFONT font, LPCSTR text, int count, int extra) {
  if (count < 0 || (count > 0 && !text)) return SIZE{0, 0};
  return InstanceOf(font).Extent(text, count, extra);
}

TEXTMETRIC FontTextMetrics(HFONT font) { return InstanceOf(font).Metrics(); }

bool FontGlyphMetrics(HFONT font, UINT code, GLYPHMETRICS* metrics) {
  // Codes above 0xFF are refused, since glyphs are looked up by a single byte.
  if (!metrics || code > 0xFF) return false;
  return InstanceOf(font).GlyphMetrics(static_cast<unsigned char>(code), *metrics);
}
