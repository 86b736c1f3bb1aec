// The font of a dialog template, made and measured by the layer's own
// fonts, so that dialogs are laid out alike on every machine.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/win/dialog_template.h"
#include "platform/win/gdi/screen_dc.h"
#include "platform/win/wingdi.h"

namespace platform {

LOGFONT DialogLogFont(const DialogFont& font) {
  LOGFONT f;
  // Points at 96 pixels per inch, as the dialogs were laid out.
  f.lfHeight = -std::max(1, static_cast<int>(std::lround(font.pointSize * 96.0 / 72.0)));
  f.lfWeight = std::clamp(font.weight, 0, 1000);
  f.lfItalic = font.italic ? 1 : 0;
  f.lfCharSet = font.charset;
  std::strncpy(f.lfFaceName, font.face.c_str(), LF_FACESIZE - 1);
  return f;
}

DialogBaseUnits MeasureDialogFont(const DialogFont& font) {
  HDC dc = gdi::CreateScreenDC();
  const LOGFONT logFont = DialogLogFont(font);
  HFONT handle = CreateFontIndirect(&logFont);
  HGDIOBJ previous = SelectObject(dc, handle);
  // The average width of the Latin letters, rounded as the dialog manager does.
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE letters{};
  GetTextExtentPoint32(dc, kLetters, 52, &letters);
  TEXTMETRIC metrics;
  GetTextMetrics(dc, &metrics);
  SelectObject(dc, previous);
  DeleteObject(handle);
  DeleteDC(dc);
  return DialogBaseUnits{(letters.cx / 26 + 1) / 2, metrics.tmHeight};
}

}  // namespace platform
