/*
 * Point, size and rectangle types that add arithmetic, comparisons and edge tests to the Win32
 * POINT, SIZE and RECT structs they derive from, so they can be passed wherever those structs are
 * expected.
 */
#pragma once
// TPoint, TSize and TRect: the Win32 structures with value operations.
// A TRect leaves out its right and bottom edge, as GDI does.

#include <algorithm>

#include "platform/win/windef.h"

namespace owl {

class TSize : public SIZE {
 public:
  constexpr TSize() = default;
  constexpr TSize(int dx, int dy) : SIZE{dx, dy} {}
  bool operator==(const TSize& o) const { return cx == o.cx && cy == o.cy; }
};

class TPoint : public POINT {
 public:
  constexpr TPoint() = default;
  constexpr TPoint(int x, int y) : POINT{x, y} {}
  constexpr TPoint(const POINT& p) : POINT(p) {}
  TPoint OffsetBy(int dx, int dy) const { return {x + dx, y + dy}; }
  TPoint operator+(const TSize& s) const { return {x + s.cx, y + s.cy}; }
  TPoint operator-(const TSize& s) const { return {x - s.cx, y - s.cy}; }
  TSize operator-(const TPoint& p) const { return {x - p.x, y - p.y}; }
  bool operator==(const TPoint& o) const { return x == o.x && y == o.y; }
};

class TRect : public RECT {
 public:
  constexpr TRect() = default;
  constexpr TRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  constexpr TRect(const RECT& r) : RECT(r) {}
  TRect(const TPoint& topLeft, const TPoint& bottomRight)
      : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}
  // Origin plus extent gives the far corner: origin (2,3) with extent (4,5) yields left 2, top 3,
  // right 6 and bottom 8.
  TRect(const TPoint& origin, const TSize& extent)
      : RECT{origin.x, origin.y, origin.x + extent.cx, origin.y + extent.cy} {}

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  TSize Size() const { return {Width(), Height()}; }
  TPoint TopLeft() const { return {left, top}; }
  TPoint BottomRight() const { return {right, bottom}; }
  // A rectangle whose right equals its left or whose bottom equals its top is empty, and so is an
  // inverted one that has not been normalized.
  bool IsEmpty() const { return left >= right || top >= bottom; }
  // Left and top are inside and right and bottom are not: in (0,0,10,10) the point (9,9) is
  // contained and (10,5) is not.
  bool Contains(const TPoint& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

  // Swaps crossed edges, so (10,20,0,5) becomes (0,5,10,20); after that Width, Height and IsEmpty
  // behave for a drag in any direction.
  TRect Normalized() const {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
  }
  TRect& Offset(int dx, int dy) {
    left += dx, right += dx, top += dy, bottom += dy;
    return *this;
  }
  TRect OffsetBy(int dx, int dy) const { return TRect(*this).Offset(dx, dy); }
  // Moves each side outward by dx and dy, so the width grows by 2*dx: (0,0,10,10) inflated by
  // (2,1) is (-2,-1,12,11). Negative values shrink the rectangle.
  TRect& Inflate(int dx, int dy) {
    left -= dx, right += dx, top -= dy, bottom += dy;
    return *this;
  }
  TRect InflatedBy(int dx, int dy) const { return TRect(*this).Inflate(dx, dy); }
  bool operator==(const TRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

}  // namespace owl
