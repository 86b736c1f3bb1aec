/*
 * Makes fonts with CreateFont or CreateFontIndirect, owned and deleted through TGdiObject, or
 * wraps an existing handle with the caller's choice of ownership.
 */
#include "platform/owl/font.h"

namespace owl {

// CreateFont wants pitch and family after quality and the face name last, so the face-first
// constructor arguments are reordered here.
TFont::TFont(const char* faceName, int height, int width, int escapement, int orientation, int weight,
             uint8_t pitchAndFamily, uint8_t italic, uint8_t underline, uint8_t strikeOut, uint8_t charSet,
             uint8_t outputPrecision, uint8_t clipPrecision, uint8_t quality)
    : TGdiObject(CreateFont(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                            outputPrecision, clipPrecision, quality, pitchAndFamily, faceName),
                 AutoDelete::Yes) {}

TFont::TFont(const LOGFONT& logFont) : TGdiObject(CreateFontIndirect(&logFont), AutoDelete::Yes) {}

TFont::TFont(HFONT handle, AutoDelete autoDelete) : TGdiObject(handle, autoDelete) {}

bool TFont::GetObject(LOGFONT& logFont) const {
  // True only when GetObject filled a whole LOGFONT.
  return ::GetObject(GetHandle(), sizeof(LOGFONT), &logFont) == sizeof(LOGFONT);
}

}  // namespace owl
