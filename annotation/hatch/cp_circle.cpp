/*
 * Circular contour parts of a hatch. They answer hit tests, correct the hatch's screen region by
 * their segment, follow the object's geometric edits, and store or load themselves. CorrectRegion
 * runs once per pass. Under a system that keeps circles round, it cuts an ellipse region of the
 * disk's box down with a polygon that holds the segment. Under any other system, MappedSegment
 * maps points of the arc one by one instead. Both paths end in ApplySegment. Each edit calls the
 * ContourPart base first, so the start point changes along with the centre.
 */
#include "annotation/hatch/cp_circle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "model/catalog/side_query.h"
#include "model/conic/arc_range.h"
#include "model/memory_record.h"
#include "model/objects/d_line.h"
#include "model/point_transforms.h"
#include "model/ufile.h"
#include "model/view/drawing_view.h"
#include "model/virt_coord_system.h"
#include "platform/owl/gdi_objects.h"

namespace {

// A point must lie this far inside the radius to count as inside, so points on the circle itself
// count as outside.
constexpr double kOnCircle = 1e-6;
// The segment's enclosing polygon takes one corner per piece of at most a
// quarter turn, so no corner lies farther than r * sqrt(2) from the centre.
constexpr double kMaxPieceDegrees = 90.0;
// A sweep below a whole turn needs at most four quarter-turn pieces.
constexpr int kMaxPieces = 4;
// Corners of a segment mapped point by point: more than any screen needs.
constexpr int kMaxSegmentSteps = 1024;

// The angle as a mirrored or turned system sees it: mirrored in the y axis
// for a negative x factor, in the x axis for a negative y factor.
Angle MirroredByFactors(const Angle& a, double fx, double fy) {
  Angle result = a;
  // A start of 30 degrees becomes 150 under a negative x factor, and then -150 if the y factor is
  // negative too.
  if (fx < 0.0) result = Angle(180.0, true) - result;
  if (fy < 0.0) result = -result;
  return result;
}

VPt OnCircle(const VPt& centre, double r, double degrees) {
  const double radians = degrees * std::numbers::pi / 180.0;
  return VPt(centre.x + r * std::cos(radians), centre.y + r * std::sin(radians));
}

// Maps a point of the part's own space through cs into world coordinates, then into device pixels.
owl::TPoint ToDevice(const DrawingView& view, const VirtCoordSystem& cs, const VPt& p) {
  return view.WorldToScreen(cs.Transform(p));
}

}  // namespace

bool CPCircle::IsFinite() const {
  return std::isfinite(centre.x) && std::isfinite(centre.y) && std::isfinite(radius) &&
         std::isfinite(startAngle.Degrees()) && std::isfinite(endAngle.Degrees());
}

bool CPCircle::IsWholeCircle() const {
  // A start of 10 and an end of 370 differ by 360, so that arc counts as the whole circle.
  return startAngle == endAngle || std::fabs(endAngle.Degrees() - startAngle.Degrees()) >= 360.0;
}

bool CPCircle::Covers(const ContourPart& other) const {
  const auto* circle = dynamic_cast<const CPCircle*>(&other);
  // Only a flag-0 part on exactly the same centre and radius can cover another part; a cutting
  // part never covers.
  if (!circle || flag != 0 || circle->centre != centre || circle->radius != radius) return false;
  Angle otherStart = std::min(circle->startAngle, circle->endAngle);
  Angle otherEnd = std::max(circle->startAngle, circle->endAngle);
  // Once this part's span has been taken from the other's, the other counts as covered when at
  // most 1e-6 degrees of it remain.
  SubtractArcRange(&otherStart, &otherEnd, std::min(startAngle, endAngle), std::max(startAngle, endAngle));
  return otherEnd.Degrees() - otherStart.Degrees() <= 1e-6;
}

int CPCircle::Locate(const VPt* point) const {
  const VPt d = *point - centre;
  const double r = std::fabs(radius);
  // The negated comparison also returns 0 when the distance is NaN.
  if (!(std::hypot(d.x, d.y) < r - kOnCircle)) return 0;
  const int inSegment = flag == 0 ? 1 : -1;
  if (IsWholeCircle()) return inSegment;
  DLine chord(OnCircle(centre, radius, startAngle.Degrees()), OnCircle(centre, radius, endAngle.Degrees()));
  VPt at = *point;
  int side = 0;
  SideQuery query(&at, nullptr, &side);
  // A chord of no length leaves no side: the whole disk is the segment.
  if (chord.PointSide(&query) == 0) return inSegment;
  // When the arc runs counter-clockwise (end greater than start), the segment lies on side -1 of
  // the chord from the start point to the end point. When it runs clockwise, the segment lies on
  // side +1.
  if ((side == 1 && endAngle < startAngle) || (side == -1 && endAngle > startAngle)) return inSegment;
  return 0;
}

void CPCircle::CorrectRegion(owl::TRegion& region, DrawingView* view, VirtCoordSystem* cs, char pass,
                             const owl::TRect& within) const {
  // A flag-0 part acts only in pass 1, and a part with any other flag acts only in the other
  // passes.
  if ((flag == 0) != (pass == 1) || !view || !cs || !IsFinite()) return;
  // An inner rotation, or x and y scales of different size, makes the mapped circle an ellipse,
  // which the box-and-ellipse path cannot draw.
  if (cs->HasInnerRotation() || std::fabs(cs->scaleX) != std::fabs(cs->scaleY))
    return ApplySegment(region, MappedSegment(*view, *cs, within), flag);
  const VPt c = cs->Transform(centre);
  // The larger scale size is used, as in GetBoundingRect.
  const double r = std::fabs(radius) * std::max(std::fabs(cs->scaleX), std::fabs(cs->scaleY));
  const owl::TPoint a = view->WorldToScreen(VPt(c.x - r, c.y + r));
  const owl::TPoint b = view->WorldToScreen(VPt(c.x + r, c.y - r));
  // The corners are ordered with min and max, so either screen orientation gives a proper box; its
  // right and bottom edges are pushed out by two pixels.
  const owl::TRect box(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 2, std::max(a.y, b.y) + 2);
  owl::TRegion segment(box, owl::TRegion::Ellipse, within);
  if (!IsWholeCircle()) {
    // The chord, then the corners where the tangents at the ends of equal
    // pieces of the arc meet: the polygon holds the segment and no other
    // part of the disk.
    const double a0 = startAngle.Degrees();
    const double sweep = endAngle.Degrees() - a0;
    // A sweep of 200 degrees gives ceil(2.22) = 3 pieces of about 66.7 degrees each.
    const int pieces = std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) / kMaxPieceDegrees)), 1, kMaxPieces);
    const double piece = sweep / pieces;
    // Tangents at the two ends of a piece meet at r / cos(piece / 2) from the centre. For a
    // quarter piece that is r / cos 45 degrees, about 1.414 r.
    const double reach = std::fabs(radius) / std::cos(piece / 2.0 * std::numbers::pi / 180.0);
    std::array<owl::TPoint, kMaxPieces + 2> polygon;
    int n = 0;
    polygon[n++] = ToDevice(*view, *cs, OnCircle(centre, radius, a0));
    for (int i = 0; i < pieces; ++i)
      polygon[n++] = ToDevice(*view, *cs, OnCircle(centre, radius < 0 ? -reach : reach, a0 + (i + 0.5) * piece));
    polygon[n++] = ToDevice(*view, *cs, OnCircle(centre, radius, a0 + sweep));
    // Intersecting the disk with the polygon leaves only the segment.
    segment &= owl::TRegion(polygon.data(), n, ALTERNATE, within);
  }
  ApplySegment(region, segment, flag);
}

owl::TRegion CPCircle::MappedSegment(const DrawingView& view, const VirtCoordSystem& cs, const owl::TRect& within) const {
  // A system that scales the axes unevenly makes the circle an ellipse,
  // turned when it shears: the segment is the polygon of its points, with
  // chords within a quarter pixel of the curve.
  const double a0 = IsWholeCircle() ? 0.0 : startAngle.Degrees();
  const double sweep = IsWholeCircle() ? 360.0 : endAngle.Degrees() - a0;
  const double reach = std::fabs(radius * view.scale) * std::max(std::fabs(cs.scaleX), std::fabs(cs.scaleY));
  // The step count is the arc's angle in radians times the square root of half the reach. For a
  // reach of 200 pixels and a 90-degree sweep: 1.571 * 10 = 15.7, giving 16 steps.
  const double steps = std::ceil(std::fabs(sweep) * std::numbers::pi / 180.0 * std::sqrt(reach / 2));
  // A NaN or infinite count falls back to one chord. Otherwise the count is capped at 1024 so the
  // points fit the array.
  const int n = std::isfinite(steps) ? static_cast<int>(std::clamp(steps, 1.0, double(kMaxSegmentSteps))) : 1;
  std::array<owl::TPoint, kMaxSegmentSteps + 1> polygon;
  // The n + 1 points include both ends of the arc; the polygon's closing edge is the chord.
  for (int i = 0; i <= n; ++i) polygon[i] = ToDevice(view, cs, OnCircle(centre, radius, a0 + sweep * i / n));
  return owl::TRegion(polygon.data(), n + 1, ALTERNATE, within);
}

void CPCircle::ApplySegment(owl::TRegion& region, const owl::TRegion& segment, unsigned char flag) {
  // XOR adds a segment that lies outside the start-point polygon and removes one that lies inside
  // it.
  if (flag == 0) region ^= segment;
  else region -= segment;
}

void CPCircle::Move(const VPt* vector) {
  ContourPart::Move(vector);
  centre += *vector;
}

void CPCircle::Rotate(const VPt* about, const Angle& angle) {
  ContourPart::Rotate(about, angle);
  RotateAbout(centre, *about, angle);
  startAngle += angle;
  endAngle += angle;
  // A start of 300 turned by 90 gives 390, which becomes 30; the end moves by the same amount, so
  // the sweep is kept.
  if (startAngle.Degrees() > 360.0) {
    startAngle -= Angle(360.0, true);
    endAngle -= Angle(360.0, true);
  }
}

void CPCircle::Mirror(const DLine* axis) {
  // The check comes before the base call, so a zero-length axis leaves the start point unmoved as
  // well.
  if (axis->t1 == axis->t2) return;
  ContourPart::Mirror(axis);
  MirrorAbout(centre, axis->t1, axis->t2);
  const bool startWasGreater = startAngle > endAngle;
  const Angle full(360.0, true);
  // Negating reflects an angle in the x axis. An angle of exactly 0 is set to a full turn instead.
  startAngle = startAngle.Degrees() != 0.0 ? -startAngle : full;
  endAngle = endAngle.Degrees() != 0.0 ? -endAngle : full;
  const auto isTurn = [](const Angle& a) {
    return a.Degrees() == 0.0 || a.Degrees() == 360.0 || a.Degrees() == -360.0;
  };
  // Unless both ends lie on the zero direction, the angles are turned by twice the axis direction
  // after the x-axis reflection, which together reflect them in the axis. For an axis at 45
  // degrees, 30 becomes -30 + 90 = 60.
  if (!(isTurn(startAngle) && isTurn(endAngle))) {
    const Angle direction = Angle::OfDirection(axis->t2, axis->t1);
    startAngle += direction + direction;
    endAngle += direction + direction;
  }
  startAngle.Normalize();
  endAngle.Normalize();
  // Reflection reverses the direction of the arc. An arc that ran counter-clockwise must end below
  // its start afterwards, and one that ran clockwise must end above it.
  if (!startWasGreater) {
    if (endAngle > startAngle) endAngle -= full;
  } else if (endAngle < startAngle) {
    endAngle += full;
  }
}

void CPCircle::Scale(const VPt* about, double f0, double f1) {
  ContourPart::Scale(about, f0, f1);
  ScaleAbout(centre, *about, f0, f1);
  // The factor is positive, so the radius keeps its sign.
  radius *= std::max(std::fabs(f0), std::fabs(f1));
  startAngle = MirroredByFactors(startAngle, f0, f1);
  endAngle = MirroredByFactors(endAngle, f0, f1);
}

BoundingBox CPCircle::GetBoundingRect(const VirtCoordSystem* cs) const {
  const VPt c = cs->Transform(centre);
  const double r = std::fabs(radius) * std::max(std::fabs(cs->scaleX), std::fabs(cs->scaleY));
  return BoundingBox(VPt(c.x - r, c.y - r), VPt(c.x + r, c.y + r));
}

void CPCircle::CopyFrom(const ContourPart& other) {
  const auto& circle = dynamic_cast<const CPCircle&>(other);
  ContourPart::CopyFrom(other);
  centre = circle.centre;
  radius = circle.radius;
  startAngle = circle.startAngle;
  endAngle = circle.endAngle;
  flag = circle.flag;
}

std::unique_ptr<ContourPart> CPCircle::Clone() const { return std::make_unique<CPCircle>(*this); }

void CPCircle::Transform(const VirtCoordSystem* cs) {
  ContourPart::Transform(cs);
  centre = cs->Transform(centre);
  radius *= std::max(std::fabs(cs->scaleX), std::fabs(cs->scaleY));
  // Each angle is first mirrored for a negative scale, then turned by the system's rotation.
  startAngle = MirroredByFactors(startAngle, cs->scaleX, cs->scaleY) + cs->Rotation();
  endAngle = MirroredByFactors(endAngle, cs->scaleX, cs->scaleY) + cs->Rotation();
}

void CPCircle::StoreSize(size_t& size) const {
  ContourPart::StoreSize(size);
  // Five doubles and the flag add 41 bytes to the base's size; this must match what Store writes.
  size += 2 * sizeof(double) + 3 * sizeof(double) + sizeof(flag);
}

void CPCircle::Store(Vexa::MemoryWriter& out) const {
  ContourPart::Store(out);
  out.WriteValue(centre.x);
  out.WriteValue(centre.y);
  out.WriteValue(radius);
  // The memory form keeps the angles in radians only, while Write keeps both degrees and radians.
  out.WriteValue(startAngle.Radians());
  out.WriteValue(endAngle.Radians());
  out.WriteValue(flag);
}

void CPCircle::Restore(Vexa::MemoryReader& in) {
  ContourPart::Restore(in);
  centre.x = in.ReadValue<double>();
  centre.y = in.ReadValue<double>();
  radius = in.ReadValue<double>();
  startAngle.SetRadians(in.ReadValue<double>());
  endAngle.SetRadians(in.ReadValue<double>());
  flag = in.ReadValue<unsigned char>();
}

void CPCircle::Write(Vexa::UFile& file) const {
  file.WriteValue(centre.x);
  file.WriteValue(centre.y);
  file.WriteValue(radius);
  file.WriteValue(startAngle.Degrees());
  file.WriteValue(startAngle.Radians());
  file.WriteValue(endAngle.Degrees());
  file.WriteValue(endAngle.Radians());
  file.WriteValue(flag);
}

void CPCircle::Read(Vexa::UFile& file) {
  centre.x = file.ReadValue<double>();
  centre.y = file.ReadValue<double>();
  radius = file.ReadValue<double>();
  const double startDegrees = file.ReadValue<double>();
  startAngle = Angle::FromParts(startDegrees, file.ReadValue<double>());
  const double endDegrees = file.ReadValue<double>();
  endAngle = Angle::FromParts(endDegrees, file.ReadValue<double>());
  flag = file.ReadValue<unsigned char>();
}

std::unique_ptr<ContourPart> CPCircle::Create() { return std::make_unique<CPCircle>(); }
