#pragma once
// One TextOut or ExtTextOut call as a surface receives it.

#include <string_view>

#include "platform/win/windef.h"

namespace gdi {

struct TextRun {
  POINT origin;           // the reference point, device coordinates
  std::string_view text;  // CP1250
  const INT* dx = nullptr;  // distances between the characters' origins, or null
  UINT options = 0;         // ETO_OPAQUE, ETO_CLIPPED
  RECT rect{};              // their rectangle, device coordinates
};

}  // namespace gdi
