// Drawing a hatch: the region of its contour, built only over the visible
// rectangle, filled solid or used as a clip for the pattern. Patterns are
// laid out in pattern space (the hatch's own coordinates turned by -angle
// about the origin), and only the lines and cells that meet the visible
// area are drawn; a pattern finer than a pixel is drawn as a solid fill of
// its colour.
//
// One layout serves two roads: through the device context, and straight
// into a drawing pass's raster, which sets the pixels the context's calls
// set with the region as their clip. Neither writes to the hatch or its
// template: each pattern line and cell gets its values as it is drawn, so
// that several threads may draw one hatch at once.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "annotation/hatch/d_sraf.h"
#include "model/objects/d_line.h"
#include "model/objects/d_symbol.h"
#include "model/objects/direct_canvas.h"
#include "model/point_transforms.h"
#include "model/segment_clipping.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "model/view/line_pen.h"
#include "model/virt_coord_system.h"
#include "platform/owl/dc.h"
#include "platform/owl/gdi_objects.h"
#include "platform/win/direct_raster.h"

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

// The hatch drawn through the device context: the pattern with the DC
// clipped to the hatch's region within its current clip, put back on
// every path.
class ContextRoad {
 public:
  static constexpr bool DrawsSymbols = true;

  explicit ContextRoad(DrawEnv& env) : env_(env) {}

  int ClipBox(owl::TRect& clip) const { return env_.dc->GetClipBox(clip); }
  void Fill(const owl::TRegion& region, owl::TColor color) { env_.dc->FillRgn(region, owl::TBrush(color)); }

  class Clipped {
   public:
    Clipped(ContextRoad& road, const owl::TRegion& region) : dc_(*road.env_.dc), saved_(dc_.SaveDC()) {
      dc_.ExtSelectClipRgn(region, RGN_AND);
    }
    Clipped(const Clipped&) = delete;
    Clipped& operator=(const Clipped&) = delete;
    ~Clipped() { dc_.RestoreDC(saved_); }

   private:
    owl::TDC& dc_;
    int saved_;
  };

  // A pattern line from t1 to t2 (the hatch's own coordinates) as the
  // template line draws it, in the hatch's colour.
  void Line(const DLine& templ, int16_t colorIndex, const VPt& t1, const VPt& t2) {
    DLine::DrawSegment(env_, t1, t2, colorIndex, *templ.width.Value(), *templ.lineType.Value());
  }

 private:
  DrawEnv& env_;
};

// The hatch drawn straight into a pass's raster: the pixels ContextRoad's
// calls set, the region clipping as the context's clip region does (in
// device units, within the context's own clip).
class RasterRoad {
 public:
  static constexpr bool DrawsSymbols = false;

  RasterRoad(DrawEnv& env, DirectRaster& raster) : env_(env), raster_(raster) {}

  int ClipBox(owl::TRect& clip) const {
    RECT box;
    const int kind = raster_.ClipBox(box);
    clip = box;
    return kind;
  }
  void Fill(const owl::TRegion& region, owl::TColor color) { raster_.FillRegion(region, color); }

  class Clipped {
   public:
    Clipped(RasterRoad& road, const owl::TRegion& region) : road_(road) { road.clip_ = region; }
    Clipped(const Clipped&) = delete;
    Clipped& operator=(const Clipped&) = delete;
    ~Clipped() {
      road_.clip_ = nullptr;
      road_.pen_.reset();
    }

   private:
    RasterRoad& road_;
  };

  // As DLine::DrawSegment with the pen LinePen selects, its end pixel as
  // LinePen sets it.
  void Line(const DLine& templ, int16_t colorIndex, const VPt& t1, const VPt& t2) {
    VPt a = env_.coordSystem->Transform(t1), b = env_.coordSystem->Transform(t2);
    if (!ClipSegmentToBox(a, b, env_.view->world)) return;
    if (!pen_) {
      const owl::TColor color = env_.GetColor(env_.MapColor(colorIndex));
      pen_ = raster_.MakePen(static_cast<unsigned char>(*templ.lineType.Value()),
                             LinePen::DeviceWidth(env_, *templ.width.Value()), color);
    }
    const owl::TPoint end = env_.view->WorldToScreen(b);
    raster_.LineWithin(env_.view->WorldToScreen(a), end, *pen_, clip_);
    if (raster_.CopiesPen()) {
      raster_.PixelWithin(end, *pen_, clip_);
    } else if (pen_->width <= 1) {
      raster_.DotWithin(end, *pen_, clip_);
    }
  }

 private:
  DrawEnv& env_;
  DirectRaster& raster_;
  HRGN clip_ = nullptr;
  std::optional<DirectRaster::Pen> pen_;  // the pattern's, made at its first line
};

template <class Road>
class HatchPainter {
 public:
  HatchPainter(const DSraf& hatch, DrawEnv& env, Road& road)
      : hatch_(hatch), env_(env), road_(road), view_(*env.view), cs_(*env.coordSystem) {}

  void Paint() {
    if (!road_.ClipBox(clip_) || clip_.IsEmpty() || !MeetsClip()) return;
    std::optional<owl::TRegion> built;
    BuildRegion(built);
    const owl::TRegion& region = *built;
    const owl::TColor color = env_.GetColor(env_.MapColor(*hatch_.color.Value()));
    const bool patterns = env_.mode != DrawMode::PictureSolidHatches;
    switch (hatch_.fillType) {
      case DSraf::Solid:
        road_.Fill(region, color);
        break;
      case DSraf::Lines:
        if (patterns) DrawLines(region, color);
        break;
      case DSraf::Symbols:
        if constexpr (Road::DrawsSymbols) {
          if (patterns) DrawSymbols(region, color);
        }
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

  // The polygon's region made as the region itself rather than united
  // with an empty one, which copied it.
  void BuildRegion(std::optional<owl::TRegion>& built) {
    static thread_local std::vector<owl::TPoint> points;
    points.clear();
    const Contour& contour = hatch_.contour;
    bool distinct = false;
    for (int i = 0; i < contour.Count(); ++i) {
      points.push_back(view_.WorldToScreen(cs_.Transform(contour[i].start)));
      if (i > 0 && (points[i].x != points[i - 1].x || points[i].y != points[i - 1].y)) distinct = true;
    }
    if (distinct) built.emplace(points.data(), static_cast<int>(points.size()), ALTERNATE, clip_);
    // A polygon too tall to build leaves the region empty for the circular
    // parts.
    if (!built || !built->IsValid()) built.emplace();
    owl::TRegion& region = *built;
    for (int i = 0; i < contour.Count(); ++i) contour[i].CorrectRegion(region, &view_, &cs_, 1, clip_);
    for (int i = 0; i < contour.Count(); ++i) contour[i].CorrectRegion(region, &view_, &cs_, -1, clip_);
  }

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
    const auto* line = dynamic_cast<const DLine*>(hatch_.Template());
    const double dy = hatch_.ySpacing;
    if (!line || !(dy > 0) || !std::isfinite(dy)) return;
    PatternArea box, visible;
    if (!Areas(box, visible)) return;
    if (dy * DeviceScale() < 1.0) return road_.Fill(region, color);
    // Lines at k * dy for k past the box's lowest multiple, as far as the
    // box reaches, and only those in view; counted in doubles.
    const double base = std::floor(box.y.low / dy);
    const double first = std::max(base + 1, std::ceil(visible.y.low / dy));
    const double last = std::min(base + std::floor((box.y.high - base * dy) / dy), std::floor(visible.y.high / dy));
    if (!(first <= last)) return;
    const double x0 = std::max(box.x.low, visible.x.low), x1 = std::min(box.x.high, visible.x.high);
    if (!(x0 <= x1)) return;
    const typename Road::Clipped clipped(road_, region);
    // The template's colour is the hatch's.
    const int16_t colorIndex = *hatch_.color.Value();
    const int64_t lines = Steps(first, last, DSraf::MaxPatternLines);
    for (int64_t i = 0; i < lines && !env_.DrawLimitReached(); ++i) {
      const double k = first + static_cast<double>(i);
      road_.Line(*line, colorIndex, ToOwn(x0, k * dy), ToOwn(x1, k * dy));
    }
  }

  void DrawSymbols(const owl::TRegion& region, owl::TColor color) {
    const auto* symbol = dynamic_cast<const DSymbol*>(hatch_.Template());
    const double dx = hatch_.xSpacing, dy = hatch_.ySpacing;
    if (!symbol || !symbol->Block() || !(dx > 1e-6) || !(dy > 1e-6) || !std::isfinite(dx) || !std::isfinite(dy))
      return;
    PatternArea box, visible;
    if (!Areas(box, visible)) return;
    const double scale = DeviceScale();
    if (dx * scale < 1.0 || dy * scale < 1.0) return road_.Fill(region, color);
    // Each cell is a symbol of the template's block in the hatch's colour,
    // owned by the hatch's block, made here rather than set in the
    // template, which other drawings of the hatch read meanwhile.
    DSymbol cell;
    cell.SetBlock(symbol->Block());
    cell.base = symbol->base;
    cell.scaleX = symbol->scaleX;
    cell.scaleY = symbol->scaleY;
    cell.rotation = symbol->rotation;
    BoundingBox extent = cell.GetBoundingRect(VirtCoordSystem());
    if (!(extent.min.x <= extent.max.x && extent.min.y <= extent.max.y) ||
        !std::isfinite(extent.min.x + extent.min.y + extent.max.x + extent.max.y))
      extent = BoundingBox();
    // The grid of the box's extremes less the cell's corner; only columns
    // and rows whose cells meet the visible area.
    const double gx = std::floor((box.x.low - extent.min.x) / dx), gy = std::floor((box.y.low - extent.min.y) / dy);
    const double cols = std::floor((box.x.high - extent.min.x) / dx - gx);
    const double rows = std::floor((box.y.high - extent.min.y) / dy - gy);
    const double c0 = std::max(0.0, std::ceil((visible.x.low - extent.max.x) / dx - gx));
    const double c1 = std::min(cols, std::floor((visible.x.high - extent.min.x) / dx - gx));
    const double r0 = std::max(0.0, std::ceil((visible.y.low - extent.max.y) / dy - gy));
    const double r1 = std::min(rows, std::floor((visible.y.high - extent.min.y) / dy - gy));
    if (!(c0 <= c1 && r0 <= r1)) return;
    if ((c1 - c0 + 1) * (r1 - r0 + 1) > DSraf::MaxPatternCells) return road_.Fill(region, color);

    const typename Road::Clipped clipped(road_, region);
    cell.color.Follow(hatch_.color.Value());
    const DObject::BorrowedOwner owner(cell, hatch_.Owner());
    cell.rotation = symbol->rotation + hatch_.angle;
    // Rows alternately forwards and backwards.
    bool forwards = true;
    const int64_t rowCount = Steps(r0, r1, DSraf::MaxPatternCells), colCount = Steps(c0, c1, DSraf::MaxPatternCells);
    for (int64_t row = 0; row < rowCount && !env_.DrawLimitReached(); ++row, forwards = !forwards) {
      const double r = r0 + static_cast<double>(row);
      for (int64_t i = 0; i < colCount && !env_.DrawLimitReached(); ++i) {
        const double c = forwards ? c0 + static_cast<double>(i) : c1 - static_cast<double>(i);
        cell.position = ToOwn((gx + c) * dx, (gy + r) * dy);
        cell.Draw(env_);
      }
    }
  }

  const DSraf& hatch_;
  DrawEnv& env_;
  Road& road_;
  DrawingView& view_;
  VirtCoordSystem& cs_;
  owl::TRect clip_;
};

}  // namespace

int DSraf::Draw(DrawEnv& env) const {
  if (contour.Count() == 0 || !env.dc || !env.view || !env.coordSystem) return 1;
  ContextRoad road(env);
  HatchPainter(*this, env, road).Paint();
  return 1;
}

bool DSraf::DrawDirect(DrawEnv& env, DirectCanvas& canvas) const {
  if (contour.Count() == 0 || !env.dc || !env.view || !env.coordSystem) return true;
  // A budget counts every pattern line's colour; symbol cells draw their
  // blocks through the context.
  if (env.budget >= 0 || (fillType == Symbols && env.mode != DrawMode::PictureSolidHatches)) return false;
  RasterRoad road(env, canvas.Raster());
  HatchPainter(*this, env, road).Paint();
  return true;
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
