#pragma once
// The pixels of a one-pixel line in drawing order, as GDI chooses them: one
// pixel per step along the major axis, the minor coordinate rounded (halves
// away from the start), the end point left out. Only pixels inside `bounds`
// are reported, but every step counts, so styled lines keep their phase when
// clipped; only the steps inside are taken, each with the error term and
// the step number the whole line has there, so a line cut into bands costs
// the pixels of each. Coordinates may be anywhere in the 32-bit range.

#include <algorithm>
#include <cstdint>

#include "platform/win/windef.h"

namespace gdi {

// The steps of a line that lie in the bounds, all in a row: from the pixel
// (x, y), `count` steps along the major axis, each followed by a step along
// the minor one whenever `rest` (plus `twoMinor` per step) reaches
// `twoMajor`. `first` is the whole line's step number of the first pixel.
struct LineRun {
  int x, y;
  int64_t first, count;
  bool xMajor;
  int majorSign, minorSign;
  int64_t rest, twoMinor, twoMajor;
};

// Calls run(LineRun) once with the steps of the line in bounds, if any;
// returns the number of steps of the whole line.
template <class Run>
int64_t TraceLineRun(POINT from, POINT to, const RECT& bounds, Run run) {
  const int64_t dx = static_cast<int64_t>(to.x) - from.x;
  const int64_t dy = static_cast<int64_t>(to.y) - from.y;
  const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  const int64_t major = xMajor ? (dx < 0 ? -dx : dx) : (dy < 0 ? -dy : dy);
  const int64_t minor = xMajor ? (dy < 0 ? -dy : dy) : (dx < 0 ? -dx : dx);
  if (major == 0) return 0;
  const int64_t majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int64_t minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const int64_t majorStart = xMajor ? from.x : from.y;
  const int64_t minorStart = xMajor ? from.y : from.x;
  const int64_t majorLo = xMajor ? bounds.left : bounds.top;
  const int64_t majorHi = xMajor ? bounds.right : bounds.bottom;  // exclusive
  const int64_t minorLo = xMajor ? bounds.top : bounds.left;
  const int64_t minorHi = xMajor ? bounds.bottom : bounds.right;

  // Steps whose major coordinate lies in the bounds.
  int64_t first = 0, last = major;  // [first, last)
  if (majorSign > 0) {
    first = std::max<int64_t>(first, majorLo - majorStart);
    last = std::min<int64_t>(last, majorHi - majorStart);
  } else {
    first = std::max<int64_t>(first, majorStart - (majorHi - 1));
    last = std::min<int64_t>(last, majorStart - majorLo + 1);
  }
  if (first >= last) return major;

  // minor offset at step i = floor((2*i*minor + major) / (2*major)).
  const int64_t twoMajor = 2 * major;
  // A line that leaves the bounds across its minor axis (a shallow line
  // across a band of rows) steps only where its offsets lie within them:
  // offset(i) >= lo from i = ceil((2*major*lo - major) / (2*minor)) on,
  // offset(i) < hi before i = ceil((2*major*hi - major) / (2*minor)).
  const int64_t minorEnd = minorStart + minorSign * minor;
  if (std::min(minorStart, minorEnd) < minorLo || std::max(minorStart, minorEnd) >= minorHi) {
    const int64_t lo = minorSign > 0 ? minorLo - minorStart : minorStart - minorHi + 1;
    const int64_t hi = minorSign > 0 ? minorHi - minorStart : minorStart - minorLo + 1;
    if (minor == 0) {
      if (lo > 0 || hi <= 0) return major;
    } else {
      auto firstReaching = [&](int64_t offset) {
        const __int128 numerator = static_cast<__int128>(twoMajor) * offset - major, denominator = 2 * minor;
        const __int128 quotient = numerator / denominator;
        const __int128 ceiling = quotient + (numerator % denominator > 0 ? 1 : 0);
        return static_cast<int64_t>(std::clamp<__int128>(ceiling, 0, major));
      };
      first = std::max(first, firstReaching(lo));
      last = std::min(last, firstReaching(hi));
    }
    if (first >= last) return major;
  }
  // A line that starts in the bounds (most do) needs no wide division.
  int64_t offset = 0, rest = major;
  if (first > 0) {
    const __int128 numerator = static_cast<__int128>(2 * first) * minor + major;
    offset = static_cast<int64_t>(numerator / twoMajor);
    rest = static_cast<int64_t>(numerator % twoMajor);
  }
  // Every step in [first, last) now lies in the bounds on both axes.
  const int64_t M = majorStart + majorSign * first, m = minorStart + minorSign * offset;
  LineRun steps{};
  steps.x = static_cast<int>(xMajor ? M : m);
  steps.y = static_cast<int>(xMajor ? m : M);
  steps.first = first;
  steps.count = last - first;
  steps.xMajor = xMajor;
  steps.majorSign = static_cast<int>(majorSign);
  steps.minorSign = static_cast<int>(minorSign);
  steps.rest = rest;
  steps.twoMinor = 2 * minor;
  steps.twoMajor = twoMajor;
  run(steps);
  return major;
}

// Calls plot(x, y, step) for each pixel in bounds; returns the number of
// steps of the whole line.
template <class Plot>
int64_t TraceLine(POINT from, POINT to, const RECT& bounds, Plot plot) {
  return TraceLineRun(from, to, bounds, [&](const LineRun& steps) {
    int x = steps.x, y = steps.y;
    int64_t rest = steps.rest;
    const int64_t end = steps.first + steps.count;
    // One loop per major axis keeps both coordinates in registers.
    if (steps.xMajor) {
      for (int64_t i = steps.first; i < end; ++i, x += steps.majorSign) {
        plot(x, y, i);
        rest += steps.twoMinor;
        if (rest >= steps.twoMajor) {
          rest -= steps.twoMajor;
          y += steps.minorSign;
        }
      }
      return;
    }
    for (int64_t i = steps.first; i < end; ++i, y += steps.majorSign) {
      plot(x, y, i);
      rest += steps.twoMinor;
      if (rest >= steps.twoMajor) {
        rest -= steps.twoMajor;
        x += steps.minorSign;
      }
    }
  });
}

}  // namespace gdi
