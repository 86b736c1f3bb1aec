#pragma once
// TFont: a font the framework object owns (or borrows from a handle).

#include <cstdint>

#include "platform/owl/gdi_objects.h"

namespace owl {

class TFont : public TGdiObject {
 public:
  // The LOGFONT fields in the framework's order: face first.
  explicit TFont(const char* faceName = nullptr, int height = 0, int width = 0, int escapement = 0,
                 int orientation = 0, int weight = FW_NORMAL, uint8_t pitchAndFamily = DEFAULT_PITCH | FF_DONTCARE,
                 uint8_t italic = false, uint8_t underline = false, uint8_t strikeOut = false,
                 uint8_t charSet = DEFAULT_CHARSET, uint8_t outputPrecision = OUT_DEFAULT_PRECIS,
                 uint8_t clipPrecision = CLIP_DEFAULT_PRECIS, uint8_t quality = DEFAULT_QUALITY);
  explicit TFont(const LOGFONT& logFont);
  explicit TFont(HFONT handle, AutoDelete autoDelete = AutoDelete::No);
  operator HFONT() const { return static_cast<HFONT>(GetHandle()); }

  bool GetObject(LOGFONT& logFont) const;
};

}  // namespace owl
