#include "model/isect/equal_micro.h"

#include <cmath>

bool EqualMicro(double a, double b) {
  // Extended precision holds every double times 10^6 without overflow, and
  // no integer conversion wraps or leaves the range of a count.
  return std::trunc(static_cast<long double>(a) * 1000000.0L) ==
         std::trunc(static_cast<long double>(b) * 1000000.0L);
}
