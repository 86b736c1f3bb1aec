#pragma once
// The body of one record, read from the file as a whole so that no field
// can run into the next record. A field beyond the body, and a number that
// is not finite or beyond any drawing, throw BadRecord: the record is
// skipped.

#include <cstdint>
#include <string>

#include "model/little_endian.h"
#include "model/vpt.h"

namespace zorbo {

struct BadRecord {};

// Coordinates and sizes beyond this (millimetres) are not a drawing's.
inline constexpr double MaxCoordinate = 1e9;

class RecordBody {
 public:
  RecordBody(const unsigned char* bytes, int size) : bytes_(bytes), size_(size) {}

  template <class T>
  T Value() {
    if (static_cast<int>(sizeof(T)) > size_ - position_) throw BadRecord();
    const T value = Vexa::FromLittleEndian<T>(bytes_ + position_);
    position_ += static_cast<int>(sizeof(T));
    return value;
  }
  // A double that must be finite and within MaxCoordinate.
  double Bounded();
  // A point: y, then x.
  VPt Point();
  // At most n bytes of text, ending at a zero byte or after n bytes; the
  // body end ends it too.
  std::string Text(int n);
  void Skip(int n);
  int Remaining() const { return size_ - position_; }

 private:
  const unsigned char* bytes_;
  int size_;
  int position_ = 0;
};

}  // namespace zorbo
