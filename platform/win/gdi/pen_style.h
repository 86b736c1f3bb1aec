#pragma once
// The dash patterns of the cosmetic pen styles, in pixels: on, off, on, ...

#include <array>
#include <cstdint>
#include <span>

#include "platform/win/wingdi.h"

namespace gdi {

// The runs of a style, starting with a dash; empty for the solid and the
// other styles.
inline std::span<const int> DashRuns(int style) {
  static constexpr std::array<int, 2> kDash{18, 6};
  static constexpr std::array<int, 2> kDot{3, 3};
  static constexpr std::array<int, 4> kDashDot{9, 6, 3, 6};
  static constexpr std::array<int, 6> kDashDotDot{9, 3, 3, 3, 3, 3};
  switch (style) {
    case PS_DASH: return kDash;
    case PS_DOT: return kDot;
    case PS_DASHDOT: return kDashDot;
    case PS_DASHDOTDOT: return kDashDotDot;
    default: return {};
  }
}

// The style a pen of a requested style draws with: inside-frame and the
// other styles draw solid here.
inline int ValidPenStyle(int style) {
  switch (style) {
    case PS_SOLID:
    case PS_DASH:
    case PS_DOT:
    case PS_DASHDOT:
    case PS_DASHDOTDOT:
    case PS_NULL: return style;
    default: return PS_SOLID;
  }
}

class DashPattern {
 public:
  explicit DashPattern(int style) {
    bool on = true;
    for (const int run : DashRuns(style)) {
      for (int k = 0; k < run; ++k, ++length_) {
        if (on) on_ |= uint64_t{1} << length_;
      }
      on = !on;
    }
  }
  bool IsSolid() const { return length_ == 0; }
  int Length() const { return length_; }
  // Whether the pixel at this phase is drawn with the pen (else: a gap).
  bool On(int64_t phase) const { return (on_ >> (phase % length_)) & 1; }
  // The on bits, phase 0 lowest.
  uint64_t Bits() const { return on_; }

 private:
  uint64_t on_ = 0;
  int length_ = 0;
};

}  // namespace gdi
