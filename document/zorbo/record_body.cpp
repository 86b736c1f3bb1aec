/*
 * Reads the fields of one record body held in memory, moving position_ forward on each read;
 * Value, Skip and Bounded throw BadRecord rather than pass the body end or accept a number that is
 * not finite or beyond MaxCoordinate, while Text clips to what remains.
 */
#include "document/zorbo/record_body.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "model/outside_numbers.h"

namespace zorbo {

double RecordBody::Bounded() {
  const double value = Value<double>();
  if (!Vexa::IsDrawingNumber(value) || std::fabs(value) > MaxCoordinate) throw BadRecord();
  return value;
}

VPt RecordBody::Point() {
  // The file stores y before x, so the order of these two reads matters.
  const double y = Bounded();
  const double x = Bounded();
  return VPt(x, y);
}

std::string RecordBody::Text(int n) {
  if (n < 0) throw BadRecord();
  const int available = std::min(n, Remaining());
  const auto* start = reinterpret_cast<const char*>(bytes_ + position_);
  // The search for a terminating zero covers only the clipped length, so it never scans past the
  // body.
  const auto* zero = static_cast<const char*>(std::memchr(start, 0, static_cast<size_t>(available)));
  const std::string text(start, zero ? static_cast<size_t>(zero - start) : static_cast<size_t>(available));
  position_ += available;
  return text;
}

void RecordBody::Skip(int n) {
  if (n < 0 || n > Remaining()) throw BadRecord();
  position_ += n;
}

}  // namespace zorbo
