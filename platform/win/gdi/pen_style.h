#pragma once
// The dash patterns of the cosmetic pen styles, in pixels: on, off, on, ...

#include <array>
#include <cstdint>

#include "platform/win/wingdi.h"

namespace gdi {

class DashPattern {
 public:
  explicit DashPattern(int style) {
    static constexpr std::array<int, 2> kDash{18, 6};
    static constexpr std::array<int, 2> kDot{3, 3};
    static constexpr std::array<int, 4> kDashDot{9, 6, 3, 6};
    static constexpr std::array<int, 6> kDashDotDot{9, 3, 3, 3, 3, 3};
    switch (style) {
      case PS_DASH: Fill(kDash.data(), kDash.size()); break;
      case PS_DOT: Fill(kDot.data(), kDot.size()); break;
      case PS_DASHDOT: Fill(kDashDot.data(), kDashDot.size()); break;
      case PS_DASHDOTDOT: Fill(kDashDotDot.data(), kDashDotDot.size()); break;
      default: break;
    }
  }
  bool IsSolid() const { return length_ == 0; }
  int Length() const { return length_; }
  // Whether the pixel at this phase is drawn with the pen (else: a gap).
  bool On(int64_t phase) const { return (on_ >> (phase % length_)) & 1; }

 private:
  void Fill(const int* runs, size_t count) {
    bool on = true;
    for (size_t i = 0; i < count; ++i, on = !on) {
      for (int k = 0; k < runs[i]; ++k, ++length_) {
        if (on) on_ |= uint64_t{1} << length_;
      }
    }
  }
  uint64_t on_ = 0;
  int length_ = 0;
};

}  // namespace gdi
