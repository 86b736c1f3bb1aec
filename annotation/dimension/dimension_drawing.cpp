#include "annotation/dimension/dimension_drawing.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

#include "annotation/dimension/dimension_geometry.h"
#include "model/distance_to_segment.h"
#include "model/objects/d_circle.h"
#include "model/segment_clipping.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "model/view/line_pen.h"
#include "model/virt_coord_system.h"
#include "platform/owl/dc.h"
#include "platform/win/direct_raster.h"

namespace dimension {

namespace {

// Rows of the filled arrows' regions beyond the clip box: the region is
// built only where it can show.
constexpr int kRegionMargin = 2;
// Chords of an arc drawn point by point: more than any screen needs.
constexpr double kMaxArcSteps = 4096;
constexpr double kDegree = std::numbers::pi / 180;

// Where the geometry goes, in the calls of a device context with the
// dimension's pen selected.
class Target {
 public:
  virtual ~Target() = default;
  virtual void MoveTo(const owl::TPoint& p) = 0;
  virtual void LineTo(const owl::TPoint& p) = 0;
  virtual void Arc(const owl::TRect& box, const owl::TPoint& start, const owl::TPoint& end) = 0;
  // One pixel in the pen's colour, drawn with the pen rather than set, so
  // that it follows the raster operation (a rubber band drawn twice with
  // R2_NOT leaves no dots behind): MoveTo p, LineTo one pixel right.
  virtual void Pixel(const owl::TPoint& p) = 0;
  // The triangle filled in the pen's colour without outline, as FillRgn
  // fills its region (ALTERNATE).
  virtual void FillTriangle(const owl::TPoint (&points)[3]) = 0;
};

class ContextTarget final : public Target {
 public:
  ContextTarget(owl::TDC& dc, owl::TColor color) : dc_(dc), color_(color) {}
  void MoveTo(const owl::TPoint& p) override { dc_.MoveTo(p); }
  void LineTo(const owl::TPoint& p) override { dc_.LineTo(p); }
  void Arc(const owl::TRect& box, const owl::TPoint& start, const owl::TPoint& end) override {
    dc_.Arc(box, start, end);
  }
  void Pixel(const owl::TPoint& p) override {
    dc_.MoveTo(p);
    dc_.LineTo(owl::TPoint(p.x + 1, p.y));
  }
  void FillTriangle(const owl::TPoint (&points)[3]) override {
    owl::TRect visible = dc_.GetClipBox();
    visible.top -= kRegionMargin;
    visible.bottom += kRegionMargin;
    const owl::TRegion region(points, 3, ALTERNATE, visible);
    if (!region.IsValid()) return;
    const owl::TBrush brush(color_);
    dc_.FillRgn(region, brush);
  }

 private:
  owl::TDC& dc_;
  owl::TColor color_;
};

// The pixels of those calls, straight into a raster with a thin solid pen.
class RasterTarget final : public Target {
 public:
  RasterTarget(DirectRaster& raster, int width, owl::TColor color)
      : raster_(raster), pen_(raster.MakePen(PS_SOLID, width, color)), color_(color) {}
  void MoveTo(const owl::TPoint& p) override { raster_.MoveTo(p); }
  void LineTo(const owl::TPoint& p) override { raster_.LineTo(p, pen_); }
  void Arc(const owl::TRect& box, const owl::TPoint& start, const owl::TPoint& end) override {
    raster_.Arc(box, start, end, pen_);
  }
  // The line's one pixel, the position left where the line leaves it.
  void Pixel(const owl::TPoint& p) override {
    raster_.Dot(p, pen_);
    raster_.MoveTo(owl::TPoint(p.x + 1, p.y));
  }
  void FillTriangle(const owl::TPoint (&points)[3]) override {
    const POINT corners[3] = {points[0], points[1], points[2]};
    raster_.FillPolygon(corners, 3, ALTERNATE, color_);
  }

 private:
  DirectRaster& raster_;
  DirectRaster::Pen pen_;
  owl::TColor color_;
};

class Painter {
 public:
  Painter(DrawEnv& env, Target& target) : env_(env), target_(target) {}

  owl::TPoint Map(const VPt& p) const { return env_.view->WorldToScreen(env_.coordSystem->Transform(p)); }

  // from -> to, the end pixel set when setEnd, cut to the view first.
  void Segment(const VPt& from, const VPt& to, bool setEnd) {
    VPt a = env_.coordSystem->Transform(from), b = env_.coordSystem->Transform(to);
    if (!ClipSegmentToBox(a, b, env_.view->world)) return;
    const owl::TPoint end = env_.view->WorldToScreen(b);
    target_.MoveTo(env_.view->WorldToScreen(a));
    target_.LineTo(end);
    if (setEnd) Pixel(end);
  }

  void Pixel(const owl::TPoint& p) { target_.Pixel(p); }

  // The counter-clockwise arc of the geometry. Ends that map to one pixel
  // make GDI draw a whole circle: a short arc is that one pixel.
  void DimensionArc(const DimensionData& d, const Geometry& g) {
    const owl::TPoint start = Map(g.lineStart), end = Map(g.lineEnd);
    const double sweep = ArcSweepDegrees(g);
    if (start == end && sweep < 180) return Pixel(start);
    if (!ArcsInBox(false)) return SteppedArc(d.refPoint, g.radius, g.arcStart, (sweep > 0 ? sweep : 360) * kDegree);
    const VPt corner(g.radius, g.radius);
    target_.Arc(owl::TRect(Map(d.refPoint - corner), Map(d.refPoint + corner)), start, end);
  }

  void MarkShape(const Mark& mark) {
    switch (mark.kind) {
      case 0:
        Segment(mark.a, mark.tip, false);
        Segment(mark.tip, mark.b, false);
        break;
      case 1: {
        const owl::TPoint points[3] = {Map(mark.tip), Map(mark.a), Map(mark.b)};
        target_.FillTriangle(points);
        break;
      }
      case 2:
        Segment(mark.a, mark.b, false);
        break;
      default: {
        if (!ArcsInBox(true)) return SteppedArc(mark.tip, mark.radius, 0, 2 * std::numbers::pi);
        const VPt corner(mark.radius, mark.radius);
        const owl::TPoint start = Map(mark.tip + VPt(mark.radius, 0));
        target_.Arc(owl::TRect(Map(mark.tip - corner), Map(mark.tip + corner)), start, start);
        break;
      }
    }
  }

 private:
  // Whether GDI's arc in the box of two mapped corners is the image of the
  // circle: the system keeps the axes on the axes (a turn by quarters, no
  // shear), and turns nothing the other way round unless the circle is
  // whole.
  bool ArcsInBox(bool whole) const {
    const VirtCoordSystem& cs = *env_.coordSystem;
    if (cs.HasInnerRotation()) return false;
    const VPt x = cs.MapVector(VPt(1, 0)), y = cs.MapVector(VPt(0, 1));
    const double near = 1e-12 * (std::fabs(x.x) + std::fabs(x.y) + std::fabs(y.x) + std::fabs(y.y));
    const bool kept = std::fabs(x.y) <= near && std::fabs(y.x) <= near;
    const bool exchanged = std::fabs(x.x) <= near && std::fabs(y.y) <= near;
    return (kept || exchanged) && (whole || x.x * y.y - x.y * y.x > 0);
  }

  // The circle's arc from the angle start over sweep (radians,
  // counter-clockwise), mapped point by point as a chain whose chords stay
  // within a quarter pixel of the curve, in a bounded number of steps.
  void SteppedArc(const VPt& centre, double radius, double start, double sweep) {
    const VirtCoordSystem& cs = *env_.coordSystem;
    const double reach = std::fabs(radius * env_.view->scale) * std::fmax(std::fabs(cs.scaleX), std::fabs(cs.scaleY));
    const double steps = std::ceil(sweep * std::sqrt(reach / 2));
    const int n = std::isfinite(steps) ? static_cast<int>(std::clamp(steps, 1.0, kMaxArcSteps)) : 1;
    const auto at = [&](int i) {
      const double t = start + sweep * i / n;
      return Map(centre + VPt(radius * std::cos(t), radius * std::sin(t)));
    };
    target_.MoveTo(at(0));
    for (int i = 1; i <= n; ++i) target_.LineTo(at(i));
  }

  DrawEnv& env_;
  Target& target_;
};

void Paint(DrawEnv& env, const DimensionData& d, Target& target) {
  Painter painter(env, target);
  const Geometry g = Compute(d);
  if (g.angular)
    painter.DimensionArc(d, g);
  else
    painter.Segment(g.lineStart, g.lineEnd, true);
  for (const ExtensionLine& line : g.extensionLines)
    if (line.exists) painter.Segment(line.outer, line.inner, true);
  for (int i = 0; i < 2; ++i) {
    const Mark mark = ComputeMark(d, g, i, MarkUse::Drawing);
    if (mark.exists) painter.MarkShape(mark);
  }
}

VPt Corner(double size) { return {size, size}; }

}  // namespace

void DrawGeometry(DrawEnv& env, const DimensionData& d, owl::TColor color) {
  const LinePen pen(env, 0, 0, color);
  ContextTarget target(*env.dc, color);
  Paint(env, d, target);
}

bool MayDrawDirect(const DrawEnv& env) { return LinePen::DeviceWidth(env, 0) <= 1; }

void DrawDirectGeometry(DrawEnv& env, const DimensionData& d, DirectRaster& raster, owl::TColor color) {
  RasterTarget target(raster, LinePen::DeviceWidth(env, 0), color);
  Paint(env, d, target);
}

double GeometryDistance(const VirtCoordSystem& cs, const DimensionData& d, const VPt& point) {
  const Geometry g = Compute(d);
  auto segment = [&](const VPt& a, const VPt& b) { return DistanceToSegment(cs.Transform(a), cs.Transform(b), point); };
  auto circle = [&](const VPt& centre, double radius, const Angle& start, const Angle& end) {
    DCircle arc;
    arc.centre = centre;
    arc.radius = radius;
    arc.start = start;
    arc.end = end;
    return arc.Distance(cs, point);
  };
  double result = g.angular ? circle(d.refPoint, g.radius, Angle(g.arcStart, false), Angle(g.arcEnd, false))
                            : segment(g.lineStart, g.lineEnd);
  for (const ExtensionLine& line : g.extensionLines)
    if (line.exists) result = std::fmin(result, segment(line.outer, line.inner));
  for (int i = 0; i < 2; ++i) {
    const Mark mark = ComputeMark(d, g, i, MarkUse::Extents);
    if (!mark.exists) continue;
    switch (mark.kind) {
      case 0:
      case 1:
        result = std::fmin(result, std::fmin(segment(mark.a, mark.tip),
                                             std::fmin(segment(mark.b, mark.tip), segment(mark.a, mark.b))));
        break;
      case 2:
        result = std::fmin(result, segment(mark.a, mark.b));
        break;
      default:
        result = std::fmin(result, circle(mark.tip, mark.radius, Angle(0, true), Angle(360, true)));
        break;
    }
  }
  return result;
}

void ExtendByGeometry(const VirtCoordSystem& cs, const DimensionData& d, BoundingBox& box) {
  ExtendByGeometry(cs, d, Compute(d), box);
}

void ExtendByGeometry(const VirtCoordSystem& cs, const DimensionData& d, const Geometry& g, BoundingBox& box) {
  auto add = [&](const VPt& p) { ExtendRect(box, cs.Transform(p)); };
  if (g.angular) {
    DCircle arc;
    arc.centre = d.refPoint;
    arc.radius = g.radius;
    arc.start = Angle(g.arcStart, false);
    arc.end = Angle(g.arcEnd, false);
    const BoundingBox arcBox = arc.GetBoundingRect(cs);
    ExtendRect(box, arcBox.min);
    ExtendRect(box, arcBox.max);
  } else {
    add(g.lineStart);
    add(g.lineEnd);
  }
  for (const ExtensionLine& line : g.extensionLines) {
    if (!line.exists) continue;
    add(line.outer);
    add(line.inner);
  }
  // The box holds the marks as drawn and as picked: a linear dimension
  // picks its marks turned across the line, and a search limited to a
  // radius trusts the box to hold everything that may be picked.
  for (const MarkUse use : {MarkUse::Drawing, MarkUse::Extents}) {
    if (g.angular && use == MarkUse::Extents) break;  // the same marks
    for (int i = 0; i < 2; ++i) {
      const Mark mark = ComputeMark(d, g, i, use);
      if (!mark.exists) continue;
      if (mark.kind <= 2) {
        add(mark.a);
        add(mark.b);
      } else {
        add(mark.tip - Corner(mark.radius));
        add(mark.tip + Corner(mark.radius));
      }
    }
  }
}

}  // namespace dimension
