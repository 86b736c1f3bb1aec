#pragma once
// A set of pixels stored as horizontal bands: each band covers rows
// [top, bottom) with the same sorted, disjoint, half-open x spans. Empty
// bands are not stored, neighbouring bands with equal spans are merged, so
// two equal sets have equal representations.

#include <cstdint>
#include <vector>

#include "platform/win/windef.h"

namespace gdi {

struct Span {
  int x0 = 0;
  int x1 = 0;  // exclusive
  bool operator==(const Span&) const = default;
};

enum class FillMode { Alternate, Winding };
enum class RegionOp { And, Or, Xor, Diff };

class Region {
 public:
  struct Band {
    int top = 0;
    int bottom = 0;  // exclusive
    uint32_t first = 0;
    uint32_t count = 0;
    bool operator==(const Band&) const = default;
  };

  // Rows that a polygon or ellipse region may span. Every row can cost a
  // band and a span, so a taller figure (a huge mark at an extreme zoom) is
  // refused, or built only over the rows that matter.
  static constexpr int64_t MaxRows = int64_t{1} << 20;
  // All rows, for figures whose every row counts.
  static constexpr int RowsFirst = INT32_MIN;
  static constexpr int RowsLast = INT32_MAX;

  Region() = default;
  static Region FromRect(const RECT& r);
  // Pixels whose centres lie inside the ellipse inscribed in r, on rows
  // [rowFirst, rowLast) only.
  static Region FromEllipse(const RECT& r, int rowFirst = RowsFirst, int rowLast = RowsLast);
  // Pixels whose centres lie inside the polygon under the fill rule, on
  // rows [rowFirst, rowLast) only.
  static Region FromPolygon(const POINT* points, int count, FillMode mode, int rowFirst = RowsFirst,
                            int rowLast = RowsLast);
  // How many rows a figure from y top to y bottom (pixel centres inside)
  // covers within [rowFirst, rowLast): what building it would cost.
  static int64_t RowsWithin(double top, double bottom, int rowFirst = RowsFirst, int rowLast = RowsLast);
  static Region Combine(const Region& a, const Region& b, RegionOp op);

  bool IsEmpty() const { return bands_.empty(); }
  bool IsRect() const { return bands_.size() == 1 && bands_[0].count == 1; }
  // The smallest rectangle holding every pixel; empty for no pixels.
  RECT Box() const { return box_; }
  bool Contains(int x, int y) const;
  void Offset(int dx, int dy);
  bool operator==(const Region& other) const { return bands_ == other.bands_ && spans_ == other.spans_; }

  const std::vector<Band>& Bands() const { return bands_; }
  const Span* SpansOf(const Band& band) const { return spans_.data() + band.first; }
  // The band holding row y, or null.
  const Band* BandAt(int y) const;

  class Builder;

 private:
  std::vector<Band> bands_;
  std::vector<Span> spans_;
  RECT box_{};  // kept as bands are added: lines clipped to a region ask for it each
};

// Builds a region band by band, top to bottom; rows may be skipped.
class Region::Builder {
 public:
  // Spans (sorted, disjoint) of rows [top, bottom); top must not be above
  // the previous band's bottom.
  void AddBand(int top, int bottom, const Span* spans, size_t count);
  void AddRow(int y, const std::vector<Span>& spans) { AddBand(y, y + 1, spans.data(), spans.size()); }
  // Room for bands and spans ahead: a small figure then grows its lists
  // without a move.
  void Reserve(size_t bands, size_t spans) {
    region_.bands_.reserve(bands);
    region_.spans_.reserve(spans);
  }
  Region Finish();

 private:
  Region region_;
};

// The spans of a polygon's interior on each row, pixel centres sampled at
// (x + 0.5, y + 0.5), for rows [rowFirst, rowLast). Calls emit(y, spans)
// for every row that has spans.
template <class Emit>
void ScanPolygon(const POINT* points, int count, FillMode mode, int rowFirst, int rowLast, Emit emit);

}  // namespace gdi

#include "platform/win/gdi/scan_polygon.inl"
