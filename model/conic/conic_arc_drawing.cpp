#include "model/conic/conic_arc_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

#include "model/conic/conic_arc_measure.h"
#include "model/conic/conic_half_points.h"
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
  return MissesClipBox(*clip, ConicPointToDevice(env, system, conic, 0.0, 0.0),
                       DeviceReach(env, system, semiAxis, lineWidth));
}

// The outline as one chain of line drawing. Line drawing sets every point
// of a segment but its last, so a chain that goes on from where it stopped
// sets each joint once; its last point is set on its own, unless the chain
// closed on its first point, which is set already. An inverted preview
// would lose a pixel set twice.
//
// The lines are handed to the target a chain at a time.
class OutlineChain {
 public:
  explicit OutlineChain(ConicOutlineTarget& target) : target_(target) {}

  // Goes on from p when the chain stands there, else starts a new piece.
  void From(const owl::TPoint& p) {
    if (open_ && p == last_) return;
    Flush();
    if (open_) target_.EndPixel(last_);
    target_.MoveTo(p);
    if (!open_) first_ = p;
    firstPiece_ = !open_;
    open_ = true;
    last_ = p;
  }
  void To(const owl::TPoint& p) {
    pending_[pendingCount_++] = p;
    if (pendingCount_ == static_cast<int>(pending_.size())) Flush();
    if (firstPiece_ && p != last_) firstSet_ = true;
    last_ = p;
  }
  // Stands at p, the lines up to it left out: they set no pixel the
  // target shows. Whether they set the first point of the first piece is
  // not known, but if none did, all its points are that one, which lies
  // where they cannot reach, and so does the last point when it meets it:
  // the end pixel Finish then sets or not shows nowhere either.
  void Skip(const owl::TPoint& p) {
    Flush();
    target_.MoveTo(p);
    if (firstPiece_) firstSet_ = true;
    last_ = p;
  }
  bool EndsAt(const owl::TPoint& p) const { return open_ && last_ == p; }
  void Finish() {
    Flush();
    if (open_ && !(firstSet_ && last_ == first_)) target_.EndPixel(last_);
    open_ = false;
  }

 private:
  void Flush() {
    if (pendingCount_ > 0) target_.LineChain(pending_.data(), pendingCount_);
    pendingCount_ = 0;
  }

  ConicOutlineTarget& target_;
  owl::TPoint first_, last_;
  bool open_ = false, firstPiece_ = false, firstSet_ = false;
  std::array<POINT, 128> pending_;  // lines not yet handed over
  int pendingCount_ = 0;
};

// The steps a piece may take with a pen penPixels wide.
double MaxSpanSteps(const RECT* clip, int penPixels) {
  if (penPixels <= 1 || !clip) return kMaxSpanSteps;
  const double clipArea = static_cast<double>(clip->right - clip->left) * (clip->bottom - clip->top);
  const double stepArea = std::min((penPixels + 2.0) * (penPixels + 2.0), clipArea);
  return std::clamp(kClipBoxPaintsPerPiece * clipArea / stepArea, kClipBoxPaintsPerPiece, kMaxSpanSteps);
}

// The rows a target's lines reach: device rows low to high (unrounded).
struct RowWindow {
  double low, high;
};

// The angles t in [0, pi] at which r0 + along cos t + across sin t lies
// within [low, high], as up to three intervals in order; their count.
int AnglesWithin(double r0, double along, double across, double low, double high,
                 std::array<std::pair<double, double>, 3>& parts) {
  // r0 + radius cos(t - phase).
  const double radius = std::hypot(along, across);
  const double lowCos = (low - r0) / radius, highCos = (high - r0) / radius;
  if (!(radius > 0.0) || !std::isfinite(radius) || !std::isfinite(lowCos) || !std::isfinite(highCos)) {
    if (!(r0 >= low && r0 <= high) && std::isfinite(radius)) return 0;
    parts[0] = {0.0, kPi};
    return 1;
  }
  if (highCos < -1.0 || lowCos > 1.0) return 0;
  const double phase = std::atan2(across, along);
  // cos u within [lowCos, highCos] for |u| (mod 2 pi) within [near, far].
  const double nearAngle = std::acos(std::min(highCos, 1.0)), farAngle = std::acos(std::max(lowCos, -1.0));
  std::array<std::pair<double, double>, 6> found;
  int count = 0;
  for (const double turn : {-2.0 * kPi, 0.0, 2.0 * kPi}) {
    for (const auto& [from, to] : {std::pair{phase + turn + nearAngle, phase + turn + farAngle},
                                   std::pair{phase + turn - farAngle, phase + turn - nearAngle}}) {
      const double l = std::max(from, 0.0), h = std::min(to, kPi);
      if (l <= h) found[count++] = {l, h};
    }
  }
  std::sort(found.begin(), found.begin() + count);
  int merged = 0;
  for (int i = 0; i < count; ++i) {
    if (merged > 0 && found[i].first <= parts[merged - 1].second) {
      parts[merged - 1].second = std::max(parts[merged - 1].second, found[i].second);
    } else if (merged < 3) {
      parts[merged++] = found[i];
    } else {
      // (Half a turn meets two at most; more would only widen the last.)
      parts[2].second = std::max(parts[2].second, found[i].second);
    }
  }
  return merged;
}

// The unrounded device row of a point of the conic's own frame.
double DeviceRow(const DrawEnv& env, const VirtCoordSystem& system, const VirtCoordSystem& frame, double x, double y) {
  VPt p(x, y);
  if (frame.Rotation() != Angle(0.0, true)) p = Turned(x, y, frame.Sin(), frame.Cos());
  return env.view->RowOf(system.Transform(p + frame.offset).y);
}

// A run of the steps of a piece: lines first to last - 1, from point first
// to point last.
struct StepRun {
  long first, last;
};

// The runs of a piece's steps whose lines can reach rows, in order; -1
// when they cannot be worked out. The piece's points lie at t = acos(x / a)
// of its half, each line between two of them, and a line reaches the rows
// only where the conic between its ends does. Point i lies at position i
// along the steps (the last one before its position).
int StepsReaching(const DrawEnv& env, const VirtCoordSystem& system, const VirtCoordSystem& frame, double a, double b,
                  double halfSign, const RowWindow& rows, double xFrom, double direction, double step, long steps,
                  std::array<StepRun, 3>& runs) {
  const double r0 = DeviceRow(env, system, frame, 0.0, 0.0);
  const double along = DeviceRow(env, system, frame, a, 0.0) - r0;
  const double across = DeviceRow(env, system, frame, 0.0, halfSign * b) - r0;
  // What the rounding of these sums may miss.
  const double slop = 1e-9 * (std::fabs(r0) + std::fabs(along) + std::fabs(across));
  std::array<std::pair<double, double>, 3> angles;
  const int count = AnglesWithin(r0, along, across, rows.low - slop, rows.high + slop, angles);
  std::array<StepRun, 3> found;
  for (int k = 0; k < count; ++k) {
    // x = a cos t, and a point at x lies at position (x - xFrom) / step.
    const double p1 = (a * std::cos(angles[k].first) - xFrom) * direction / step;
    const double p2 = (a * std::cos(angles[k].second) - xFrom) * direction / step;
    if (!std::isfinite(p1) || !std::isfinite(p2)) return -1;
    // One line more on either side for what rounding moves.
    const double from = std::clamp(std::floor(std::min(p1, p2)) - 1.0, 0.0, static_cast<double>(steps - 1));
    const double to = std::clamp(std::floor(std::max(p1, p2)) + 2.0, 1.0, static_cast<double>(steps));
    found[k] = {static_cast<long>(from), static_cast<long>(to)};
  }
  // In the order of the steps, which may run against t.
  std::sort(found.begin(), found.begin() + count, [](const StepRun& l, const StepRun& r) { return l.first < r.first; });
  int made = 0;
  for (int k = 0; k < count; ++k) {
    if (found[k].first >= found[k].last) continue;
    if (made > 0 && found[k].first <= runs[made - 1].last) {
      runs[made - 1].last = std::max(runs[made - 1].last, found[k].last);
    } else {
      runs[made++] = found[k];
    }
  }
  return made;
}

// Steps the upper (halfSign +1) or lower (-1) half of the conic from the
// local x value xFrom to xTo, in that direction, onto the chain, in at most
// maxSteps steps. Only the part whose x can reach the clip box, widened by
// marginPixels, is stepped (all of it without a clip box); of that, where
// the target's lines reach only some rows, only the points of the lines
// that can reach them.
void StepConicPiece(const DrawEnv& env, const VirtCoordSystem& system, const RECT* clip, OutlineChain& chain,
                    const VirtCoordSystem& frame, double xFrom, double xTo, double a, double b, double halfSign,
                    double marginPixels, double maxSteps, const RowWindow* rows) {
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
  const ConicHalfPoints half(env, system, frame, a, b, halfSign);
  auto point = [&](long i) { return half.At(i == steps ? xTo : xFrom + direction * static_cast<double>(i) * step); };
  std::array<StepRun, 3> runs;
  const int count = rows && steps > 1
                        ? StepsReaching(env, system, frame, a, b, halfSign, *rows, xFrom, direction, step, steps, runs)
                        : -1;
  if (count < 0) {
    chain.From(point(0));
    for (long i = 1; i <= steps; ++i) chain.To(point(i));
    return;
  }
  // The chain stands at the points the whole piece would, and draws the
  // lines of the runs.
  chain.From(point(0));
  long at = 0;
  for (int k = 0; k < count; ++k) {
    if (runs[k].first > at) chain.Skip(point(runs[k].first));
    for (long i = runs[k].first + 1; i <= runs[k].last; ++i) chain.To(point(i));
    at = runs[k].last;
  }
  if (at < steps) chain.Skip(point(steps));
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
  // The rows of the raster's pixels, which a line reaches when it ends
  // within a pixel and a half of rounding and its pen's half width of them.
  bool ReachedRows(double& low, double& high) const override {
    if (pen_.width <= 1 && pen_.dashLength != 0) return false;
    const RECT pixels = raster_.Clip();
    const double reach = pen_.width / 2.0 + 4.0;
    low = pixels.top - raster_.Shift().y - reach;
    high = pixels.bottom - 1 - raster_.Shift().y + reach;
    return true;
  }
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
  void LineChain(const POINT* points, int count) override { raster_.LineChain(points, count, pen_); }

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
    const owl::TPoint centre = ConicPointToDevice(env, system, conic, 0.0, 0.0);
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
  const owl::TPoint centre = ConicPointToDevice(env, system, conic, 0.0, 0.0);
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

  // A conic that crosses the rows the target reaches (a band of a
  // picture drawn in bands) leaves out the lines that cannot reach them.
  RowWindow window{};
  const RowWindow* rows = nullptr;
  if (target.ReachedRows(window.low, window.high)) {
    const double reach = DeviceReach(env, system, std::max(std::fabs(a), std::fabs(b)), 0.0) + 2.0;
    if (!(centre.y - reach >= window.low && centre.y + reach <= window.high)) rows = &window;
  }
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
                   k % 2 == 0 ? 1.0 : -1.0, penPixels, maxSteps, rows);
  }

  const owl::TPoint startPoint = ConicPointToDevice(env, system, conic, a * std::cos(t1), b * std::sin(t1));
  const owl::TPoint endPoint = ConicPointToDevice(env, system, conic, a * std::cos(t2), b * std::sin(t2));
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
