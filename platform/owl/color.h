#pragma once
// TColor: a COLORREF with names for the common colours.

#include "platform/win/windef.h"

namespace owl {

class TColor {
 public:
  constexpr TColor() = default;
  constexpr TColor(COLORREF value) : value_(value) {}
  constexpr TColor(int r, int g, int b)
      : value_(RGB(static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b))) {}

  constexpr operator COLORREF() const { return value_; }
  constexpr COLORREF GetValue() const { return value_; }
  constexpr BYTE Red() const { return GetRValue(value_); }
  constexpr BYTE Green() const { return GetGValue(value_); }
  constexpr BYTE Blue() const { return GetBValue(value_); }

  // A system colour is its COLOR_ index with the high bit set; it stands
  // for whatever the system currently shows for that element.
  static constexpr TColor SysColor(int index) { return TColor(0x80000000u | static_cast<COLORREF>(index)); }
  constexpr bool IsSysColor() const { return (value_ & 0xFF000000u) == 0x80000000u; }
  constexpr int Index() const { return static_cast<int>(value_ & 0xFFFFu); }
  // The plain RGB value, system colours resolved to their current value.
  COLORREF Rgb() const;

  static const TColor Black, White, Gray, LtGray, LtRed, LtGreen, LtBlue, LtYellow, LtMagenta, LtCyan;

 private:
  COLORREF value_ = 0;
};

inline constexpr TColor TColor::Black{0, 0, 0};
inline constexpr TColor TColor::White{255, 255, 255};
inline constexpr TColor TColor::Gray{128, 128, 128};
inline constexpr TColor TColor::LtGray{192, 192, 192};
inline constexpr TColor TColor::LtRed{255, 0, 0};
inline constexpr TColor TColor::LtGreen{0, 255, 0};
inline constexpr TColor TColor::LtBlue{0, 0, 255};
inline constexpr TColor TColor::LtYellow{255, 255, 0};
inline constexpr TColor TColor::LtMagenta{255, 0, 255};
inline constexpr TColor TColor::LtCyan{0, 255, 255};

}  // namespace owl
