// Drawing a hatch: the region of its contour, built only over the visible
// rectangle, filled solid or used as a clip for the pattern. Patterns are
// laid out in pattern space (the hatch's own coordinates turned by -angle
// about the origin), and only the lines and cells that meet the visible
// area are drawn; a pattern finer than a pixel is drawn as a solid fill of
// its colour.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "annotation/hatch/d_sraf.h"
#include "model/objects/d_line.h"
#include "model/objects/d_symbol.h"
#include "model/point_transforms.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "model/virt_coord_system.h"
#include "platform/owl/dc.h"
#include "platform/owl/gdi_objects.h"

namespace {

// How many of the multiples first, first + 1, ... last there are; counted
// by an integer, since far from the origin first + 1 may equal first.
int64_t Steps(double first, double last, double limit) {
  return first <= last ? static_cast<int64_t>(std::min(last - first, limit)) + 1 : 0;
}

struct Range {
  double low = HUGE_VAL;
  double high = -HUGE_VAL;
  void Add(double v) {
    low = std::min(low, v);
    high = std::max(high, v);
  }
};

struct PatternArea {
  Range x, y;
};

// The corners of a box in pattern space.
void AddCorners(PatternArea& area, const VPt (&corners)[4], const VPt& origin, const Angle& back) {
  for (VPt corner : corners) {
    RotateAbout(corner, origin, back);
    area.x.Add(corner.x);
    area.y.Add(corner.y);
  }
}

// For the length of a pattern draw: the DC clipped to the hatch's region
// within its current clip, the template's colour following the hatch's and
// its owner the hatch's block; all put back on every path.
class PatternScope {
 public:
  PatternScope(owl::TDC& dc, const owl::TRegion& region, DObject& templ, const DSraf& hatch)
      : dc_(dc),
        saved_(dc.SaveDC()),
        templ_(templ),
        savedColor_(templ.color.EffectiveValue()),
        owner_(templ, hatch.Owner()) {
    dc.ExtSelectClipRgn(region, RGN_AND);
    templ.color.Follow(hatch.color.Value());
  }
  PatternScope(const PatternScope&) = delete;
  PatternScope& operator=(const PatternScope&) = delete;
  ~PatternScope() {
    templ_.color.Follow(savedColor_);
    dc_.RestoreDC(saved_);
  }

 private:
  owl::TDC& dc_;
  int saved_;
  DObject& templ_;
  void* savedColor_;
  DObject::BorrowedOwner owner_;
};

class HatchPainter {
 public:
  HatchPainter(const DSraf& hatch, DrawEnv& env) : hatch_(hatch), env_(env), view_(*env.view), cs_(*env.coordSystem) {}

  void Paint() {
    if (!env_.dc->GetClipBox(clip_) || clip_.IsEmpty() || !MeetsClip()) return;
    owl::TRegion region;
    BuildRegion(region);
    const owl::TColor color = env_.GetColor(env_.MapColor(*hatch_.color.Value()));
    const bool patterns = env_.mode != DrawMode::PictureSolidHatches;
    switch (hatch_.fillType) {
      case DSraf::Solid:
        Fill(region, color);
        break;
      case DSraf::Lines:
        if (patterns) DrawLines(region, color);
        break;
      case DSraf::Symbols:
        if (patterns) DrawSymbols(region, color);
        break;
      default:
        break;
    }
  }

 private:
  // Whether the hatch's box reaches into the clip box: hatches out of view
  // cost no region and no colour.
  bool MeetsClip() const {
    const BoundingBox box = hatch_.GetBoundingRect(cs_);
    const owl::TPoint a = view_.WorldToScreen(box.min), b = view_.WorldToScreen(box.max);
    return std::max(a.x, b.x) >= clip_.left && std::min(a.x, b.x) < clip_.right && std::max(a.y, b.y) >= clip_.top &&
           std::min(a.y, b.y) < clip_.bottom;
  }

  void BuildRegion(owl::TRegion& region) {
    static thread_local std::vector<owl::TPoint> points;
    points.clear();
    const Contour& contour = hatch_.contour;
    bool distinct = false;
    for (int i = 0; i < contour.Count(); ++i) {
      points.push_back(view_.WorldToScreen(cs_.Transform(contour[i].start)));
      if (i > 0 && (points[i].x != points[i - 1].x || points[i].y != points[i - 1].y)) distinct = true;
    }
    if (distinct) region |= owl::TRegion(points.data(), static_cast<int>(points.size()), ALTERNATE, clip_);
    for (int i = 0; i < contour.Count(); ++i) contour[i].CorrectRegion(region, &view_, &cs_, 1, clip_);
    for (int i = 0; i < contour.Count(); ++i) contour[i].CorrectRegion(region, &view_, &cs_, -1, clip_);
  }

  void Fill(const owl::TRegion& region, owl::TColor color) { env_.dc->FillRgn(region, owl::TBrush(color)); }

  // Device units per unit of the hatch's own coordinates.
  double DeviceScale() const { return view_.scale * std::sqrt(std::fabs(cs_.scaleX * cs_.scaleY)); }

  // The hatch's box and the visible rectangle in pattern space; empty
  // ranges when they do not meet.
  bool Areas(PatternArea& box, PatternArea& visible) const {
    const Angle back = -hatch_.angle;
    const BoundingBox b = hatch_.GetBoundingRect(VirtCoordSystem());
    const VPt boxCorners[4] = {b.min, VPt(b.max.x, b.min.y), b.max, VPt(b.min.x, b.max.y)};
    AddCorners(box, boxCorners, hatch_.origin, back);
    VPt clipCorners[4];
    // A pixel wider on every side: the edge pixels also show points up to
    // half a pixel beyond them.
    const owl::TPoint device[4] = {{clip_.left - 1, clip_.top - 1}, {clip_.right + 1, clip_.top - 1},
                                   {clip_.right + 1, clip_.bottom + 1}, {clip_.left - 1, clip_.bottom + 1}};
    for (int i = 0; i < 4; ++i) clipCorners[i] = cs_.InverseTransform(view_.ScreenToWorld(device[i]));
    AddCorners(visible, clipCorners, hatch_.origin, back);
    return std::isfinite(box.x.low + box.x.high + box.y.low + box.y.high) &&
           std::isfinite(visible.x.low + visible.x.high + visible.y.low + visible.y.high);
  }

  VPt ToOwn(double x, double y) const {
    VPt p(x, y);
    RotateAbout(p, hatch_.origin, hatch_.angle);
    return p;
  }

  void DrawLines(const owl::TRegion& region, owl::TColor color) {
    auto* line = dynamic_cast<DLine*>(hatch_.Template());
    const double dy = hatch_.ySpacing;
    if (!line || !(dy > 0) || !std::isfinite(dy)) return;
    PatternArea box, visible;
    if (!Areas(box, visible)) return;
    if (dy * DeviceScale() < 1.0) return Fill(region, color);
    // Lines at k * dy for k past the box's lowest multiple, as far as the
    // box reaches, and only those in view; counted in doubles.
    const double base = std::floor(box.y.low / dy);
    const double first = std::max(base + 1, std::ceil(visible.y.low / dy));
    const double last = std::min(base + std::floor((box.y.high - base * dy) / dy), std::floor(visible.y.high / dy));
    if (!(first <= last)) return;
    const double x0 = std::max(box.x.low, visible.x.low), x1 = std::min(box.x.high, visible.x.high);
    if (!(x0 <= x1)) return;
    PatternScope scope(*env_.dc, region, *line, hatch_);
    const int64_t lines = Steps(first, last, DSraf::MaxPatternLines);
    for (int64_t i = 0; i < lines && !env_.DrawLimitReached(); ++i) {
      const double k = first + static_cast<double>(i);
      line->t1 = ToOwn(x0, k * dy);
      line->t2 = ToOwn(x1, k * dy);
      line->Draw(env_);
    }
  }

  void DrawSymbols(const owl::TRegion& region, owl::TColor color) {
    auto* symbol = dynamic_cast<DSymbol*>(hatch_.Template());
    const double dx = hatch_.xSpacing, dy = hatch_.ySpacing;
    if (!symbol || !symbol->Block() || !(dx > 1e-6) || !(dy > 1e-6) || !std::isfinite(dx) || !std::isfinite(dy))
      return;
    PatternArea box, visible;
    if (!Areas(box, visible)) return;
    const double scale = DeviceScale();
    if (dx * scale < 1.0 || dy * scale < 1.0) return Fill(region, color);
    symbol->position = VPt(0, 0);
    BoundingBox cell = symbol->GetBoundingRect(VirtCoordSystem());
    if (!(cell.min.x <= cell.max.x && cell.min.y <= cell.max.y) ||
        !std::isfinite(cell.min.x + cell.min.y + cell.max.x + cell.max.y))
      cell = BoundingBox();
    // The grid of the box's extremes less the cell's corner; only columns
    // and rows whose cells meet the visible area.
    const double gx = std::floor((box.x.low - cell.min.x) / dx), gy = std::floor((box.y.low - cell.min.y) / dy);
    const double cols = std::floor((box.x.high - cell.min.x) / dx - gx);
    const double rows = std::floor((box.y.high - cell.min.y) / dy - gy);
    const double c0 = std::max(0.0, std::ceil((visible.x.low - cell.max.x) / dx - gx));
    const double c1 = std::min(cols, std::floor((visible.x.high - cell.min.x) / dx - gx));
    const double r0 = std::max(0.0, std::ceil((visible.y.low - cell.max.y) / dy - gy));
    const double r1 = std::min(rows, std::floor((visible.y.high - cell.min.y) / dy - gy));
    if (!(c0 <= c1 && r0 <= r1)) return;
    if ((c1 - c0 + 1) * (r1 - r0 + 1) > DSraf::MaxPatternCells) return Fill(region, color);

    PatternScope scope(*env_.dc, region, *symbol, hatch_);
    const Angle rotation = symbol->rotation;
    symbol->rotation = rotation + hatch_.angle;
    // Rows alternately forwards and backwards.
    bool forwards = true;
    const int64_t rowCount = Steps(r0, r1, DSraf::MaxPatternCells), colCount = Steps(c0, c1, DSraf::MaxPatternCells);
    for (int64_t row = 0; row < rowCount && !env_.DrawLimitReached(); ++row, forwards = !forwards) {
      const double r = r0 + static_cast<double>(row);
      for (int64_t i = 0; i < colCount && !env_.DrawLimitReached(); ++i) {
        const double c = forwards ? c0 + static_cast<double>(i) : c1 - static_cast<double>(i);
        symbol->position = ToOwn((gx + c) * dx, (gy + r) * dy);
        symbol->Draw(env_);
      }
    }
    symbol->rotation = rotation;
  }

  const DSraf& hatch_;
  DrawEnv& env_;
  DrawingView& view_;
  VirtCoordSystem& cs_;
  owl::TRect clip_;
};

}  // namespace

int DSraf::Draw(DrawEnv& env) const {
  if (contour.Count() == 0 || !env.dc || !env.view || !env.coordSystem) return 1;
  HatchPainter(*this, env).Paint();
  return 1;
}

PixelInk DSraf::InkBelowAPixel(const DrawEnv& env) const {
  if (contour.Count() == 0) return PixelInk{BelowAPixel::Nothing, BoundingBox()};
  // Every part's start on one pixel makes no polygon; the patterns are
  // clipped to the region it leaves empty. A circular part adds a region
  // of its own.
  for (int i = 0; i < contour.Count(); ++i)
    if (contour[i].Kind() != ContourPart::VertexKind && contour[i].Kind() != CPLine::LineKind) return PixelInk{};
  return PixelInk{BelowAPixel::Nothing, GetBoundingRect(*env.coordSystem)};
}
