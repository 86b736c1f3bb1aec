#pragma once
// Numbers the program writes out: drawing files and templates, block
// libraries, the clipboard and the exchange formats. What the readers
// refuse or mend (outside_numbers.h) is never written: every writer hands
// its floating-point numbers through WrittenNumber, so that one rule holds
// for all of them. Objects hold only finite numbers, but what is worked out
// from them on the way out (a sheet's size, a symbol's placed corner) can
// overflow. An infinity is written as the largest finite number of its
// sign, so a place beyond reach stays as far out as a file can hold it; no
// number at all is written as 0, as reading mends it.

#include <limits>
#include <type_traits>

#include "model/little_endian.h"
#include "model/outside_numbers.h"

namespace Vexa {

template <class T>
  requires FileNumber<T>
T WrittenNumber(T value) {
  if constexpr (std::is_floating_point_v<T>) {
    if (value != value) return T{0};
    if (value == std::numeric_limits<T>::infinity()) return std::numeric_limits<T>::max();
    if (value == -std::numeric_limits<T>::infinity()) return std::numeric_limits<T>::lowest();
  }
  return value;
}

}  // namespace Vexa
