#pragma once
// Numbers from outside the program: drawing files, block libraries, the
// clipboard and the exchange formats. A floating-point number that is
// infinite or no number at all is no place, size, angle or width a drawing
// can hold, and nothing the drawing code should have to meet. Every reader
// takes its numbers through here and says what becomes of such a one: the
// record that holds it is refused as damaged, or the number is mended to 0.

#include <cmath>
#include <cstdint>
#include <type_traits>

#include "model/file_exceptions.h"
#include "model/little_endian.h"

namespace Vexa {

enum class NonFiniteNumbers : uint8_t {
  Keep,    // records the program made itself (undo, copies in one run)
  Mend,    // read as 0
  Refuse,  // the record is damaged: DamagedNumberException
};

// A record that holds a number no drawing can: damaged, as a record that
// ends early is, so every reader that stops at a damaged record stops here.
class DamagedNumberException : public EOFException {};

// Integers are always numbers a drawing can hold.
template <class T>
  requires FileNumber<T>
bool IsDrawingNumber(T value) {
  if constexpr (std::is_floating_point_v<T>) return std::isfinite(value);
  return true;
}

template <class T>
  requires FileNumber<T>
T TakeNumber(T value, NonFiniteNumbers rule) {
  if (rule == NonFiniteNumbers::Keep || IsDrawingNumber(value)) return value;
  if (rule == NonFiniteNumbers::Refuse) throw DamagedNumberException();
  return T{0};
}

}  // namespace Vexa
