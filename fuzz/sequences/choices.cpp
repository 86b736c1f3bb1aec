#include "fuzz/sequences/choices.h"

namespace sequences {

int Choices::Below(int bound) {
  if (bound <= 1) return 0;
  // One byte for the small bounds the steps use, two beyond.
  unsigned value = Take();
  if (bound > 256) value = value << 8 | Take();
  return static_cast<int>(value % static_cast<unsigned>(bound));
}

uint8_t Choices::Take() {
  const uint8_t byte = NextByte();
  if (recording_) recording_->push_back(byte);
  return byte;
}

uint8_t SeededChoices::NextByte() {
  state_ += 0x9E3779B97F4A7C15ull;
  uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint8_t>((z ^ (z >> 31)) >> 56);
}

}  // namespace sequences
