/*
 * Builds regions from rectangles, ellipses and polygons by feeding rows or bands to a Builder from
 * top to bottom. Builder keeps the bounding box current as bands arrive and stores each band's
 * spans contiguously in one list. Combine sweeps the bands of two regions together, splitting rows
 * at every band edge and merging the span edges of each piece. BandAt and Contains answer point
 * queries with binary searches over the sorted bands and spans.
 */
#include "platform/win/gdi/region.h"

#include <algorithm>
#include <cmath>

namespace gdi {

void Region::Builder::AddBand(int top, int bottom, const Span* spans, size_t count) {
  // An empty row range or a row with no spans adds nothing, so empty bands are never stored.
  if (top >= bottom || count == 0) return;
  auto& bands = region_.bands_;
  auto& all = region_.spans_;
  RECT& box = region_.box_;
  // The first band sets the whole box, replacing the default empty rectangle.
  if (bands.empty()) box = {spans[0].x0, top, spans[count - 1].x1, bottom};
  // Spans are sorted, so the first span's x0 and the last span's x1 give this band's extent. Top
  // stays as the first band set it, and bottom follows the newest band, since bands arrive from
  // top to bottom.
  box = {std::min<LONG>(box.left, spans[0].x0), box.top, std::max<LONG>(box.right, spans[count - 1].x1), bottom};
  if (!bands.empty()) {
    Band& last = bands.back();
    // A band that directly continues the last one with identical spans only extends it. For
    // example, ellipse rows 1 and 2 of a 4 by 4 box, both [0,4), become one band.
    if (last.bottom == top && last.count == count && std::equal(spans, spans + count, all.data() + last.first)) {
      last.bottom = bottom;
      return;
    }
  }
  // first indexes this band's spans within the shared span list.
  bands.push_back({top, bottom, static_cast<uint32_t>(all.size()), static_cast<uint32_t>(count)});
  for (size_t i = 0; i < count; ++i) all.push_back(spans[i]);
}

Region Region::Builder::Finish() { return std::move(region_); }

Region Region::FromRect(const RECT& r) {
  Builder b;
  // Corners are put in order so a reversed rectangle works. Zero width or height yields an empty
  // region; {10,5,2,8} gives span [2,10) on rows [5,8).
  const int left = std::min(r.left, r.right), right = std::max(r.left, r.right);
  const Span span{left, right};
  if (left < right) b.AddBand(std::min(r.top, r.bottom), std::max(r.top, r.bottom), &span, 1);
  return b.Finish();
}

int64_t Region::RowsWithin(double top, double bottom, int rowFirst, int rowLast) {
  // Half a pixel of margin is rounded outward on each side, so the estimate errs high. For top 10
  // and bottom 20, rows run from floor(9.5)=9 to ceil(20.5)=21, which gives 12 rows.
  const double first = std::max<double>(rowFirst, std::floor(top - 0.5));
  const double last = std::min<double>(rowLast, std::ceil(bottom + 0.5));
  return last > first ? static_cast<int64_t>(last - first) : 0;
}

Region Region::FromEllipse(const RECT& r, int rowFirst, int rowLast) {
  Builder b;
  const double left = std::min(r.left, r.right), right = std::max(r.left, r.right);
  const double top = std::min(r.top, r.bottom), bottom = std::max(r.top, r.bottom);
  const double cx = (left + right) / 2, cy = (top + bottom) / 2;
  const double a = (right - left) / 2, bRadius = (bottom - top) / 2;
  // A zero width or height gives an empty region.
  if (a <= 0 || bRadius <= 0) return b.Finish();
  const int first = static_cast<int>(std::max<double>(top, rowFirst));
  const int last = static_cast<int>(std::min<double>(bottom, rowLast));
  for (int y = first; y < last; ++y) {
    // dy is the row centre's distance from the centre in units of the vertical radius, and half is
    // the ellipse's half-width at that height. For box {0,0,4,4}, row 0 gets half of about 1.32
    // and span [1,3), while row 1 gets about 1.94 and span [0,4).
    const double dy = (y + 0.5 - cy) / bRadius;
    const double half = a * std::sqrt(std::max(0.0, 1 - dy * dy));
    // Pixel centres x + 0.5 strictly inside (cx - half, cx + half).
    const int x0 = static_cast<int>(std::floor(cx - half - 0.5)) + 1;
    const int x1 = static_cast<int>(std::ceil(cx + half - 0.5));
    const Span span{x0, x1};
    if (x0 < x1) b.AddBand(y, y + 1, &span, 1);
  }
  return b.Finish();
}

Region Region::FromPolygon(const POINT* points, int count, FillMode mode, int rowFirst, int rowLast) {
  Builder b;
  // A row each, up to a few hundred rows: the hatches and marks a pass
  // fills by the thousand are that small.
  if (count > 0) {
    int top = points[0].y, bottom = top;
    for (int i = 1; i < count; ++i) {
      top = std::min<int>(top, points[i].y);
      bottom = std::max<int>(bottom, points[i].y);
    }
    // The reserve assumes one band and one span per row, capped at 256, so a tall figure still
    // grows its lists past that.
    const size_t rows = static_cast<size_t>(std::min<int64_t>(RowsWithin(top, bottom, rowFirst, rowLast), 256));
    b.Reserve(rows, rows);
  }
  ScanPolygon(points, count, mode, rowFirst, rowLast,
              [&b](int y, const std::vector<Span>& spans) { b.AddRow(y, spans); });
  return b.Finish();
}

namespace {

bool Apply(RegionOp op, bool inA, bool inB) {
  switch (op) {
    case RegionOp::And: return inA && inB;
    case RegionOp::Or: return inA || inB;
    case RegionOp::Xor: return inA != inB;
    case RegionOp::Diff: return inA && !inB;
  }
  // Reached only for a value outside the four operations, which adds no pixels.
  return false;
}

// Combines two sorted, disjoint span lists by walking their edges together.
void CombineSpans(const Span* a, size_t na, const Span* b, size_t nb, RegionOp op, std::vector<Span>& out) {
  out.clear();
  size_t ia = 0, ib = 0;  // edge indices: 2k is span k's start, 2k+1 its end
  auto edge = [](const Span* s, size_t i) { return (i & 1) ? s[i / 2].x1 : s[i / 2].x0; };
  bool inside = false;
  int start = 0;
  // An exhausted list reports INT32_MAX, so the other list's edges are taken until both run out.
  // Equal edges advance both lists in one step.
  while (ia < 2 * na || ib < 2 * nb) {
    const int xa = ia < 2 * na ? edge(a, ia) : INT32_MAX;
    const int xb = ib < 2 * nb ? edge(b, ib) : INT32_MAX;
    const int x = std::min(xa, xb);
    if (xa == x) ++ia;
    if (xb == x) ++ib;
    // An odd edge index means that list is inside a span. For a=[0,10), b=[5,15) and And, the
    // output begins at x=5 and ends at x=10, giving [5,10).
    const bool now = Apply(op, ia & 1, ib & 1);
    if (now && !inside) start = x;
    if (!now && inside) out.push_back({start, x});
    inside = now;
  }
}

}  // namespace

Region Region::Combine(const Region& a, const Region& b, RegionOp op) {
  Builder builder;
  std::vector<Span> spans;
  size_t ia = 0, ib = 0;
  // Rows between both lists' bands are walked interval by interval.
  int y = INT32_MIN;
  while (ia < a.bands_.size() || ib < b.bands_.size()) {
    const Band* ba = ia < a.bands_.size() ? &a.bands_[ia] : nullptr;
    const Band* bb = ib < b.bands_.size() ? &b.bands_[ib] : nullptr;
    // Clamping to y starts a band that is already partly swept at the current row.
    const int topA = ba ? std::max(ba->top, y) : INT32_MAX;
    const int topB = bb ? std::max(bb->top, y) : INT32_MAX;
    const int top = std::min(topA, topB);
    const bool inA = ba && topA == top;
    const bool inB = bb && topB == top;
    int bottom = INT32_MAX;
    // The piece ends where the covering band ends, or earlier where the other list's next band
    // begins. For a on rows [0,10) and b on rows [5,15), the pieces are [0,5) a only, [5,10) both
    // and [10,15) b only.
    if (inA) bottom = std::min(bottom, ba->bottom);
    else if (ba) bottom = std::min(bottom, ba->top);
    if (inB) bottom = std::min(bottom, bb->bottom);
    else if (bb) bottom = std::min(bottom, bb->top);
    // The side not covering the piece contributes no spans.
    CombineSpans(inA ? a.SpansOf(*ba) : nullptr, inA ? ba->count : 0, inB ? b.SpansOf(*bb) : nullptr,
                 inB ? bb->count : 0, op, spans);
    // AddBand drops pieces whose combination is empty and merges pieces equal to the band above.
    builder.AddBand(top, bottom, spans.data(), spans.size());
    y = bottom;
    // A list moves to its next band only once the sweep has passed the current band's bottom.
    if (inA && ba->bottom == bottom) ++ia;
    if (inB && bb->bottom == bottom) ++ib;
  }
  return builder.Finish();
}

const Region::Band* Region::BandAt(int y) const {
  // The first band ending below y is the only candidate. Rows in a gap, above the first band or
  // past the last one give null; with bands [0,5) and [8,10), y=6 finds [8,10) and then rejects
  // it.
  auto it = std::upper_bound(bands_.begin(), bands_.end(), y, [](int v, const Band& b) { return v < b.bottom; });
  if (it == bands_.end() || it->top > y) return nullptr;
  return &*it;
}

bool Region::Contains(int x, int y) const {
  const Band* band = BandAt(y);
  if (!band) return false;
  const Span* begin = SpansOf(*band);
  const Span* end = begin + band->count;
  // The first span ending after x holds x only if it also starts at or before x.
  const Span* it = std::upper_bound(begin, end, x, [](int v, const Span& s) { return v < s.x1; });
  return it != end && it->x0 <= x;
}

void Region::Offset(int dx, int dy) {
  // An empty region keeps its default empty box.
  if (!bands_.empty()) box_ = {box_.left + dx, box_.top + dy, box_.right + dx, box_.bottom + dy};
  for (Band& band : bands_) {
    band.top += dy;
    band.bottom += dy;
  }
  for (Span& span : spans_) {
    span.x0 += dx;
    span.x1 += dx;
  }
}

}  // namespace gdi
