#pragma once
// What a colour drop-down's list cuts off: the names that do not show
// whole right of their swatches, measured in the list's own font.

#include <cstring>
#include <string>
#include <vector>

#include "model/palette/color_palette.h"
#include "platform/win/winctrl.h"
#include "platform/win/wingdi.h"
#include "platform/win/wingdi_text.h"

namespace vexa_test {

// The names of the palette that the dropped list of combo cuts; "no list"
// when it is not dropped.
inline std::vector<std::string> CutColourNames(HWND combo, const ColorPalette& palette) {
  COMBOBOXINFO info;
  if (!GetComboBoxInfo(combo, &info) || !info.hwndList) return {"no list"};
  RECT client{};
  GetClientRect(info.hwndList, &client);
  HDC dc = GetDC(info.hwndList);
  // A list without a font of its own writes in the context's first one.
  auto font = reinterpret_cast<HGDIOBJ>(SendMessage(info.hwndList, WM_GETFONT, 0, 0));
  HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
  std::vector<std::string> cut;
  for (int i = 0; i < palette.Count(); ++i) {
    const char* name = palette[i].Name.CStr();
    SIZE extent{};
    GetTextExtentPoint32(dc, name, static_cast<int>(std::strlen(name)), &extent);
    // The name begins 30 pixels from the row's left; the list's frame takes
    // the last pixel of its client area.
    if (30 + extent.cx >= client.right) cut.emplace_back(name);
  }
  if (old) SelectObject(dc, old);
  ReleaseDC(info.hwndList, dc);
  return cut;
}

}  // namespace vexa_test
