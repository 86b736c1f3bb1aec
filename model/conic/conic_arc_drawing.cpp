#include "model/conic/conic_arc_drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "model/conic/conic_arc_measure.h"
#include "model/conic/conic_placement.h"
#include "model/conic/parametric_angle.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "model/view/line_pen.h"
#include "model/virt_coord_system.h"
#include "platform/owl/dc.h"

namespace {

constexpr double kPi = std::numbers::pi;
// Steps of one half-span at most: more than the pixels of any screen.
constexpr double kMaxSpanSteps = 16384.0;
// Each step of a wide pen paints up to the pen's square, and at most the
// clip box: a piece takes no more steps than paint the clip box this often
// over, so that even a pen wider than the picture costs what painting the
// picture a few times does. Thinner pens keep their steps of two pixels.
constexpr double kClipBoxPaintsPerPiece = 16.0;

// Whether every number that places the conic is finite: a damaged file can
// keep a NaN or an infinity bit for bit, and nothing sensible can be drawn
// from it.
bool IsFinitePlacement(const VPt& centre, double a, double b, const Angle& rotation, const Angle& start,
                       const Angle& end) {
  const double values[] = {a, b, centre.x, centre.y, rotation.Degrees(), rotation.Radians(),
                           start.Degrees(), start.Radians(), end.Degrees(), end.Radians()};
  for (double value : values)
    if (!std::isfinite(value)) return false;
  return true;
}

bool IsFinitePlacement(const VirtCoordSystem& frame, const Angle& start, const Angle& end) {
  return IsFinitePlacement(frame.offset, frame.scaleX, frame.scaleY, frame.Rotation(), start, end);
}

// A point of the conic's own frame, turned, moved to the centre, mapped by
// the environment's coordinate system and then by the view.
owl::TPoint ToDevice(const DrawEnv& env, const VirtCoordSystem& system, const VirtCoordSystem& frame, double x,
                     double y) {
  VPt p(x, y);
  if (frame.Rotation() != Angle(0.0, true)) p = Turned(x, y, frame.Sin(), frame.Cos());
  return env.view->WorldToScreen(system.Transform(p + frame.offset));
}

// Whether the circle of the conic's larger semi-axis, widened by its pen,
// lies wholly outside what the device context can show: such a conic is
// not stepped at all, however large it is.
// The device distance the conic and its pen reach from the centre.
double DeviceReach(const DrawEnv& env, const VirtCoordSystem& system, double semiAxis, double lineWidth) {
  const double zoom = std::fabs(env.view->scale) * std::max(std::fabs(system.scaleX), std::fabs(system.scaleY));
  return (semiAxis + std::fabs(env.MapWidth(lineWidth))) * zoom;
}

// The same for a conic whose centre maps to the device point centre, the
// clip box given.
bool MissesClipBox(const RECT& clip, const owl::TPoint& centre, double deviceReach) {
  const double reach = deviceReach + 2.0;
  if (!std::isfinite(reach)) return false;
  return centre.x + reach < clip.left || centre.x - reach > clip.right || centre.y + reach < clip.top ||
         centre.y - reach > clip.bottom;
}

bool MissesClipBox(const DrawEnv& env, const RECT* clip, const VirtCoordSystem& conic, const VirtCoordSystem& system,
                   double semiAxis, double lineWidth) {
  if (!clip) return false;
  return MissesClipBox(*clip, ToDevice(env, system, conic, 0.0, 0.0), DeviceReach(env, system, semiAxis, lineWidth));
}

// The outline as one chain of line drawing. Line drawing sets every point
// of a segment but its last, so a chain that goes on from where it stopped
// sets each joint once; its last point is set on its own, unless the chain
// closed on its first point, which is set already. An inverted preview
// would lose a pixel set twice.
class OutlineChain {
 public:
  explicit OutlineChain(ConicOutlineTarget& target) : target_(target) {}

  // Goes on from p when the chain stands there, else starts a new piece.
  void From(const owl::TPoint& p) {
    if (open_ && p == last_) return;
    if (open_) target_.EndPixel(last_);
    target_.MoveTo(p);
    if (!open_) first_ = p;
    firstPiece_ = !open_;
    open_ = true;
    last_ = p;
  }
  void To(const owl::TPoint& p) {
    target_.LineTo(p);
    if (firstPiece_ && p != last_) firstSet_ = true;
    last_ = p;
  }
  bool EndsAt(const owl::TPoint& p) const { return open_ && last_ == p; }
  void Finish() {
    if (open_ && !(firstSet_ && last_ == first_)) target_.EndPixel(last_);
    open_ = false;
  }

 private:
  ConicOutlineTarget& target_;
  owl::TPoint first_, last_;
  bool open_ = false, firstPiece_ = false, firstSet_ = false;
};

// The steps a piece may take with a pen penPixels wide.
double MaxSpanSteps(const RECT* clip, int penPixels) {
  if (penPixels <= 1 || !clip) return kMaxSpanSteps;
  const double clipArea = static_cast<double>(clip->right - clip->left) * (clip->bottom - clip->top);
  const double stepArea = std::min((penPixels + 2.0) * (penPixels + 2.0), clipArea);
  return std::clamp(kClipBoxPaintsPerPiece * clipArea / stepArea, kClipBoxPaintsPerPiece, kMaxSpanSteps);
}

// Steps the upper (halfSign +1) or lower (-1) half of the conic from the
// local x value xFrom to xTo, in that direction, onto the chain, in at most
// maxSteps steps. Only the part whose x can reach the clip box, widened by
// marginPixels, is stepped (all of it without a clip box).
void StepConicPiece(const DrawEnv& env, const VirtCoordSystem& system, const RECT* clip, OutlineChain& chain,
                    const VirtCoordSystem& frame, double xFrom, double xTo, double a, double b, double halfSign,
                    double marginPixels, double maxSteps) {
  // Only the part of the span that can reach the clip box is stepped, so a
  // huge conic seen closely costs a screen's worth of steps, finely drawn.
  if (!std::isfinite(xTo - xFrom)) return;
  const double direction = xTo < xFrom ? -1.0 : 1.0;
  double low = 0.0, high = 0.0;
  if (VisibleConicRange(env, system, clip, frame, marginPixels, low, high)) {
    xFrom = direction > 0 ? std::max(xFrom, low) : std::min(xFrom, high);
    xTo = direction > 0 ? std::min(xTo, high) : std::max(xTo, low);
  }
  const double span = (xTo - xFrom) * direction;
  if (!std::isfinite(span) || !std::isfinite(a) || !std::isfinite(b) || span < 0.0) return;
  double step = 2.0 / std::fabs(env.view->scale);
  // A huge conic (or a damaged scale) would take more steps than any screen
  // has pixels: coarser steps keep the count bounded.
  if (!(step > 0.0) || !std::isfinite(step) || span / step > maxSteps) step = span / maxSteps;
  // The steps are counted beforehand rather than summed up to xTo, so
  // neither rounding nor a step below the resolution of x can stall the loop.
  const long steps = step > 0.0 ? static_cast<long>(std::ceil(span / step)) : 0;
  for (long i = 0; i <= steps; ++i) {
    const double x = i == steps ? xTo : xFrom + direction * static_cast<double>(i) * step;
    const double y = halfSign * b * std::sin(std::acos(std::clamp(x / a, -1.0, 1.0)));
    const owl::TPoint point = ToDevice(env, system, frame, x, y);
    if (i == 0)
      chain.From(point);
    else
      chain.To(point);
  }
}

void DrawLine(ConicOutlineTarget& target, const owl::TPoint& from, const owl::TPoint& to) {
  target.MoveTo(from);
  target.LineTo(to);
}

// A device context, with a pen made as objects' lines make theirs when the
// outline first needs one.
class ContextTarget final : public ConicOutlineTarget {
 public:
  ContextTarget(DrawEnv& env, double lineWidth, char lineType, const GrpValue<int16_t>& color)
      : env_(env), dc_(*env.dc), lineWidth_(lineWidth), lineType_(lineType), color_(color) {}

  void Shows() override { penColor_ = env_.GetColor(env_.MapColor(*color_.Value())); }
  bool CopiesPen() const override { return dc_.GetROP2() == R2_COPYPEN; }
  int ClipBox(RECT& box) const override {
    owl::TRect clip;
    const int kind = dc_.GetClipBox(clip);
    box = clip;
    return kind;
  }
  void SetPixel(const owl::TPoint& p) override { dc_.SetPixel(p, penColor_); }
  void EndPixel(const owl::TPoint& p) override { Pen().DrawEndPixel(p, penColor_); }
  void MoveTo(const owl::TPoint& p) override {
    Pen();
    dc_.MoveTo(p);
  }
  void LineTo(const owl::TPoint& p) override {
    Pen();
    dc_.LineTo(p);
  }

 private:
  const LinePen& Pen() {
    if (!pen_) pen_.emplace(env_, lineWidth_, lineType_, penColor_);
    return *pen_;
  }

  DrawEnv& env_;
  owl::TDC& dc_;
  double lineWidth_;
  char lineType_;
  const GrpValue<int16_t>& color_;
  owl::TColor penColor_;
  std::optional<LinePen> pen_;
};

// The pixels of a direct raster with a pen prepared for it.
class RasterTarget final : public ConicOutlineTarget {
 public:
  RasterTarget(DirectRaster& raster, const DirectRaster::Pen& pen) : raster_(raster), pen_(pen) {}

  bool CopiesPen() const override { return raster_.CopiesPen(); }
  int ClipBox(RECT& box) const override { return raster_.ClipBox(box); }
  void SetPixel(const owl::TPoint& p) override { raster_.Pixel(p, pen_); }
  // As LinePen::DrawEndPixel.
  void EndPixel(const owl::TPoint& p) override {
    if (raster_.CopiesPen()) {
      raster_.Pixel(p, pen_);
    } else if (pen_.width <= 1) {
      raster_.Dot(p, pen_);
    }
  }
  void MoveTo(const owl::TPoint& p) override { raster_.MoveTo(p); }
  void LineTo(const owl::TPoint& p) override { raster_.LineTo(p, pen_); }

 private:
  DirectRaster& raster_;
  const DirectRaster::Pen& pen_;
};

}  // namespace

bool VisibleConicRange(const DrawEnv& env, const VirtCoordSystem& system, const RECT* clipBox,
                       const VirtCoordSystem& frame, double marginPixels, double& low, double& high) {
  if (!clipBox || !env.view) return false;
  const RECT& clip = *clipBox;
  const double zoom = std::fabs(env.view->scale) * std::min(std::fabs(system.scaleX), std::fabs(system.scaleY));
  if (!(zoom > 0.0) || !std::isfinite(zoom)) return false;
  const bool turned = frame.Rotation() != Angle(0.0, true);
  low = HUGE_VAL;
  high = -HUGE_VAL;
  // The frame's x along the conic is an affine image of the device
  // point, so over the clip box it is extreme at the corners.
  const owl::TPoint corners[] = {{clip.left, clip.top}, {clip.right, clip.top}, {clip.left, clip.bottom},
                                 {clip.right, clip.bottom}};
  for (const owl::TPoint& corner : corners) {
    const VPt p = system.InverseTransform(env.view->ScreenToWorld(corner)) - frame.offset;
    const double x = turned ? Turned(p.x, p.y, -frame.Sin(), frame.Cos()).x : p.x;
    low = std::min(low, x);
    high = std::max(high, x);
  }
  const double margin = (marginPixels + 2.0) / zoom;
  low -= margin;
  high += margin;
  return std::isfinite(low) && std::isfinite(high);
}

ConicSight SightOfConic(const DrawEnv& env, const VPt& centre, double a, double b, const Angle& rotation,
                        const Angle& start, const Angle& end, double lineWidth, const RECT* clip, owl::TPoint& pixel) {
  // DrawConicArc's tests in its order, as far as they go without the
  // conic's frame; a system that mirrors or shears changes the frame.
  const VirtCoordSystem& system = *env.coordSystem;
  if (system.HasInnerRotation() || system.scaleX < 0.0 || system.scaleY < 0.0) return ConicSight::Outline;
  if (std::fabs(a) < 1e-6 || std::fabs(b) < 1e-6) return ConicSight::Nothing;
  if (!IsFinitePlacement(centre, a, b, rotation, start, end)) return ConicSight::Nothing;
  const double semiAxis = std::max(std::fabs(a), std::fabs(b));
  const double reach = DeviceReach(env, system, semiAxis, lineWidth);
  // The frame turns about the centre, which stays where it is.
  pixel = env.view->WorldToScreen(system.Transform(centre));
  if (clip && MissesClipBox(*clip, pixel, reach)) return ConicSight::Nothing;
  return reach < 1.0 ? ConicSight::Pixel : ConicSight::Outline;
}

void DrawConicArc(DrawEnv& env, const VirtCoordSystem* frame, Angle start, Angle end, char cutOut, char chord,
                  double lineWidth, char lineType, const GrpValue<int16_t>& color) {
  if (!env.dc) return;
  ContextTarget target(env, lineWidth, lineType, color);
  TraceConicArc(env, *frame, start, end, cutOut, chord, lineWidth, target);
}

void DrawConicArc(const DrawEnv& env, DirectRaster& raster, const DirectRaster::Pen& pen, const VirtCoordSystem& frame,
                  Angle start, Angle end, char cutOut, char chord, double lineWidth) {
  RasterTarget target(raster, pen);
  TraceConicArc(env, frame, start, end, cutOut, chord, lineWidth, target);
}

void TraceConicArc(const DrawEnv& env, const VirtCoordSystem& frame, Angle start, Angle end, char cutOut, char chord,
                   double lineWidth, ConicOutlineTarget& target) {
  if (std::fabs(frame.scaleX) < 1e-6 || std::fabs(frame.scaleY) < 1e-6) return;
  if (!IsFinitePlacement(frame, start, end)) return;

  // A sheared system's inner rotation turns the conic itself.
  Angle rotation = frame.Rotation();
  VirtCoordSystem system = env.coordSystem->WithoutInnerRotation(frame.offset, &rotation);
  VirtCoordSystem conic = frame;
  cutOut = CutOutForEnds(cutOut, MirrorNegativeScales(&system, conic.offset, &rotation, &start, &end));
  conic.SetRotation(rotation);

  RECT clipBox{};
  const RECT* clip = target.ClipBox(clipBox) > NULLREGION ? &clipBox : nullptr;
  const double a = conic.scaleX, b = conic.scaleY;
  if (MissesClipBox(env, clip, conic, system, std::max(std::fabs(a), std::fabs(b)), lineWidth)) return;
  target.Shows();

  const double penPixels = DeviceReach(env, system, 0.0, lineWidth);
  // A conic that, pen included, stays within a pixel of its centre shows
  // as that pixel: stepping it would cost the same as a large one.
  if (DeviceReach(env, system, std::max(std::fabs(a), std::fabs(b)), lineWidth) < 1.0) {
    const owl::TPoint centre = ToDevice(env, system, conic, 0.0, 0.0);
    if (target.CopiesPen()) {
      target.SetPixel(centre);
    } else {
      target.EndPixel(centre);
    }
    return;
  }
  const double maxSteps = MaxSpanSteps(clip, LinePen::DeviceWidth(env, lineWidth));
  // Only a conic that reaches beyond the clip box needs the part of it
  // that can show worked out: one inside shows whole, as its range would
  // have it (the range holds every point inside the box, and more).
  const owl::TPoint centre = ToDevice(env, system, conic, 0.0, 0.0);
  const RECT* rangeClip = clip;
  if (clip) {
    const double reach = DeviceReach(env, system, std::max(std::fabs(a), std::fabs(b)), 0.0) + 1.0;
    if (centre.x - reach >= clip->left && centre.x + reach <= clip->right && centre.y - reach >= clip->top &&
        centre.y + reach <= clip->bottom)
      rangeClip = nullptr;
  }

  double t1 = ParametricAngle(start, a, b);
  double t2 = ParametricAngle(end, a, b);
  if (t1 < 0.0 || t2 < 0.0) {
    t1 += 2.0 * kPi;
    t2 += 2.0 * kPi;
  }
  if (t2 < t1) t2 += 2.0 * kPi;

  // The arc counter-clockwise, half by half: upper halves run towards
  // -a, lower ones towards +a; an arc across the a-axis reaches the halves
  // of the second turn. One chain, so that each joint is set once.
  OutlineChain chain(target);
  bool any = false;
  for (int k = 0; k < 4; ++k) {
    const double low = std::max(t1, k * kPi), high = std::min(t2, (k + 1) * kPi);
    if (low > high || (low == high && any)) continue;
    any = true;
    StepConicPiece(env, system, rangeClip, chain, conic, a * std::cos(low), a * std::cos(high), a, b,
                   k % 2 == 0 ? 1.0 : -1.0, penPixels, maxSteps);
  }

  const owl::TPoint startPoint = ToDevice(env, system, conic, a * std::cos(t1), b * std::sin(t1));
  const owl::TPoint endPoint = ToDevice(env, system, conic, a * std::cos(t2), b * std::sin(t2));
  bool startLine = (cutOut & kCutOutStartLine) != 0, endLine = (cutOut & kCutOutEndLine) != 0;
  bool sectorClosed = false;
  // A sector or a segment goes on from the arc's end round to its start
  // (when the arc reached its end unclipped), so that its corners are set
  // once; the lines it cannot take are drawn on their own.
  if (chain.EndsAt(endPoint)) {
    if (startLine && endLine) {
      chain.To(centre);
      chain.To(startPoint);
      startLine = endLine = false;
      sectorClosed = true;
    } else if (chord != 0) {
      chain.To(startPoint);
      chord = 0;
    }
  }
  chain.Finish();
  if (startLine) DrawLine(target, centre, startPoint);
  if (endLine) DrawLine(target, centre, endPoint);
  if (chord != 0) {
    DrawLine(target, startPoint, endPoint);
    // A sector with its chord has one line more than corners, so line
    // drawing reaches one corner twice: the chord sets the start again
    // after the closed sector did. Setting it a third time keeps an
    // inverted preview showing it.
    if (sectorClosed && startPoint != endPoint && !target.CopiesPen()) target.EndPixel(startPoint);
  }
}
