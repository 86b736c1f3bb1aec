// Circular contour parts: the segment they correct, where points lie,
// their transforms and records.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "annotation/hatch/cp_circle.h"
#include "annotation/hatch/hatch_module.h"
#include "model/contour/contour.h"
#include "model/memory_record.h"
#include "model/objects/d_line.h"
#include "model/point_transforms.h"
#include "model/ufile.h"
#include "model/view/drawing_view.h"
#include "model/virt_coord_system.h"
#include "platform/owl/gdi_objects.h"
#include "tests/common/temp_folder.h"

namespace {

// Builds a part on the circle of the given centre and radius, sweeping between two angles in
// degrees. Only the start point is placed on the circle, from the start angle, so Arc(0, 180) on
// the default circle starts at (50 + 40, 50) = (90, 50).
CPCircle Arc(double start, double end, unsigned char flag = 0, VPt centre = VPt(50, 50), double r = 40) {
  CPCircle part;
  part.centre = centre;
  part.radius = r;
  part.start = VPt(centre.x + r * std::cos(start * std::numbers::pi / 180), centre.y + r * std::sin(start * std::numbers::pi / 180));
  part.startAngle = Angle(start, true);
  part.endAngle = Angle(end, true);
  part.flag = flag;
  return part;
}

// A 100 x 100 window on the world from (0, 0), one pixel a unit, y up.
class CPCircleRegion : public ::testing::Test {
 protected:
  // World (x, y) lands on device (x, 100 − y), as the flag test's square bears out: device rows
  // 30..50 are world y 50..70.
  CPCircleRegion() {
    view_.origin = owl::TPoint(0, 100);
    view_.scale = 1;
    view_.world = BoundingBox(VPt(0, 0), VPt(100, 100));
  }
  // Runs pass 1 and then pass −1 on a copy of the region, so the part is applied whichever pass
  // its flag acts in. The caller's region is left untouched, and an empty region is the default
  // start.
  owl::TRegion Corrected(CPCircle part, owl::TRegion region = owl::TRegion()) {
    part.CorrectRegion(region, &view_, &system_, 1, within_);
    part.CorrectRegion(region, &view_, &system_, -1, within_);
    return region;
  }
  // The region is in device pixels, so the world point is mapped through the view before the
  // region is asked.
  bool Holds(const owl::TRegion& region, VPt p) const { return region.Contains(view_.WorldToScreen(p)); }

  DrawingView view_;
  VirtCoordSystem system_;
  owl::TRect within_{0, 0, 100, 100};
};

// One sweep of the default circle, centre (50, 50) and radius 40, with the points that must end up
// inside and outside the corrected region.
struct SegmentCase {
  const char* name;
  double start, end;
  std::vector<VPt> in, out;
};

TEST_F(CPCircleRegion, SegmentsBetweenChordAndArcFromTheClosedFormCorner) {
  // Every point lies 30 from the centre except lowRight, which lies 35.4 out on the 315 degree
  // ray, so all are inside the circle and only the segment decides.
  const VPt top(50, 80), bottom(50, 20), left(20, 50), centre(50, 50), lowRight(75, 25), right(80, 50);
  // For three quarters the chord joins (90, 50) and (50, 10), on the line x − y = 40. lowRight
  // gives 75 − 25 = 50, beyond the chord, so it is out, while centre gives 0, on the arc's side. A
  // start past the end (180 to 0) still gives the upper half, and equal ends give the whole disc.
  const std::vector<SegmentCase> cases = {
      {"half ending a hair past 180", 0, 180.00001, {top}, {bottom}},
      {"half starting a hair past 0", 1e-7, 180, {top}, {bottom}},
      {"clockwise half", 180, 0, {top}, {bottom}},
      {"tiny sweep", 0, 0.001, {}, {top, bottom, centre, right}},
      {"three quarters", 0, 270, {top, left, centre}, {lowRight}},
      {"whole turn", 0, 360, {top, bottom, centre, lowRight}, {}},
      {"equal ends", 30, 30, {top, bottom, centre}, {}},
      {"a turn and more", -10, 400, {top, bottom}, {}},
  };
  for (const SegmentCase& c : cases) {
    const owl::TRegion region = Corrected(Arc(c.start, c.end));
    for (const VPt& p : c.in) EXPECT_TRUE(Holds(region, p)) << c.name << " " << p.x << "," << p.y;
    for (const VPt& p : c.out) EXPECT_FALSE(Holds(region, p)) << c.name << " " << p.x << "," << p.y;
  }
}

TEST_F(CPCircleRegion, FlagZeroTogglesFlagOneAndOthersCutAway) {
  const owl::TRegion square(owl::TRect(0, 30, 100, 50));  // device rows 30..50: world y 50..70
  // Toggled: the upper half's segment inside the square goes, outside it comes.
  owl::TRegion toggled = Corrected(Arc(0, 180), owl::TRegion(square));
  // Flag 0 toggles the upper half's segment. (50, 60) lies in both the square and the segment and
  // goes; (50, 85), 35 above the centre, lies only in the segment and comes.
  EXPECT_FALSE(Holds(toggled, VPt(50, 60)));
  EXPECT_TRUE(Holds(toggled, VPt(50, 85)));
  // Flags 1 and 7 both cut the segment away and add nothing. (95, 55), 45 from the centre and so
  // off the circle, stays in the square.
  for (unsigned char flag : {1, 7}) {
    owl::TRegion cut = Corrected(Arc(0, 180, flag), owl::TRegion(square));
    EXPECT_FALSE(Holds(cut, VPt(50, 60))) << int(flag);
    EXPECT_FALSE(Holds(cut, VPt(50, 85))) << int(flag);
    EXPECT_TRUE(Holds(cut, VPt(95, 55))) << int(flag);
  }
  // Each flag acts in its own pass only.
  owl::TRegion empty;
  // Flag 0 does nothing in pass −1, so the empty region stays empty; flag 1 does nothing in pass
  // 1, so the square is unchanged.
  CPCircle zero = Arc(0, 360), one = Arc(0, 360, 1);
  zero.CorrectRegion(empty, &view_, &system_, -1, within_);
  EXPECT_TRUE(empty.GetRgnBox().IsEmpty());
  owl::TRegion full(square);
  one.CorrectRegion(full, &view_, &system_, 1, within_);
  EXPECT_TRUE(full == square);
}

TEST_F(CPCircleRegion, NonFiniteOrMirroredSystemsNeverFail) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  CPCircle broken = Arc(0, 180);
  // A NaN radius, and below it an infinite end angle, both give an empty region rather than a
  // failure.
  broken.radius = nan;
  EXPECT_TRUE(Corrected(broken).GetRgnBox().IsEmpty());
  broken = Arc(0, std::numeric_limits<double>::infinity());
  EXPECT_TRUE(Corrected(broken).GetRgnBox().IsEmpty());
  // Mirrored in y about the window's middle: the upper half lands below.
  system_.scaleY = -1;
  system_.offset = VPt(0, 100);
  const owl::TRegion region = Corrected(Arc(0, 180));
  EXPECT_TRUE(Holds(region, VPt(50, 20)));
  EXPECT_FALSE(Holds(region, VPt(50, 80)));
}

TEST(CPCircle, LocateFindsTheSegmentWithTheFlagsSign) {
  // On the circle of radius 10 about the origin, the centre lies on the half's chord and counts as
  // outside (0). (0, 5) is in the segment, (0, −5) lies beyond the chord and (0, 20) off the
  // circle. Inside a flag 1 part the result is −1, and equal ends (45, 45) cover the whole disc.
  const CPCircle half = Arc(0, 180, 0, VPt(0, 0), 10);
  const CPCircle cut = Arc(0, 180, 1, VPt(0, 0), 10);
  const CPCircle whole = Arc(45, 45, 0, VPt(0, 0), 10);
  struct Case {
    const CPCircle* part;
    VPt point;
    int expected;
  } cases[] = {
      {&half, VPt(0, 0), 0},  {&half, VPt(0, 5), 1},  {&half, VPt(0, -5), 0}, {&half, VPt(0, 20), 0},
      {&cut, VPt(0, 5), -1},  {&whole, VPt(0, -5), 1}, {&whole, VPt(3, 3), 1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.part->Locate(&c.point), c.expected) << c.point.x << "," << c.point.y;
}

TEST(CPCircle, RotateAndMirrorFollowTheirAngleRules) {
  CPCircle part = Arc(300, 350, 0, VPt(0, 0), 1);
  const VPt origin(0, 0);
  // 300 + 90 and 350 + 90 come back reduced by 360, to 30 and 80.
  part.Rotate(&origin, Angle(90, true));
  EXPECT_NEAR(part.startAngle.Degrees(), 30, 1e-9);
  EXPECT_NEAR(part.endAngle.Degrees(), 80, 1e-9);

  CPCircle mirrored = Arc(0, 90, 0, VPt(0, 0), 1);
  const DLine xAxis(VPt(0, 0), VPt(1, 0));
  // Mirroring in the x axis turns each angle a into 360 − a without swapping start and end. So 0
  // becomes 360, not 0, and 90 becomes 270.
  mirrored.Mirror(&xAxis);
  EXPECT_EQ(mirrored.startAngle.Degrees(), 360);
  EXPECT_EQ(mirrored.endAngle.Degrees(), 270);

  CPCircle kept = Arc(10, 90, 0, VPt(3, 4), 1);
  const DLine degenerate(VPt(1, 1), VPt(1, 1));
  // A line through a single point gives no mirror, and the part is left as it was.
  kept.Mirror(&degenerate);
  EXPECT_EQ(kept.centre, VPt(3, 4));
  EXPECT_EQ(kept.startAngle.Degrees(), 10);
}

// Under every factor sign and rotation the segment stays where the points
// of the original segment went, and the radius stays positive.
TEST(CPCircle, ScaleAndTransformMapTheSegmentWithItsPoints) {
  struct Case {
    double sx, sy, rotation;
  } cases[] = {{-1, 1, 0}, {1, -1, 0}, {-2, -2, 0}, {2, -1, 30}, {-1, 3, 200}};
  for (const Case& c : cases) {
    const CPCircle original = Arc(20, 110, 0, VPt(5, 5), 10);
    // The inside point sits at radius 9 on the 65 degree ray, the middle of the 20..110 sweep. (3,
    // 3) lies on the 225 degree ray from the centre, beyond the chord, which is 10 cos 45 = 7.07
    // from the centre.
    const VPt inside(5 + 9 * std::cos(65 * std::numbers::pi / 180), 5 + 9 * std::sin(65 * std::numbers::pi / 180));
    const VPt outside(5 - 2, 5 - 2);
    ASSERT_EQ(original.Locate(&inside), 1);
    ASSERT_EQ(original.Locate(&outside), 0);

    VirtCoordSystem cs;
    cs.scaleX = c.sx;
    cs.scaleY = c.sy;
    cs.SetRotation(Angle(c.rotation, true));
    cs.offset = VPt(7, -3);
    CPCircle transformed = original;
    transformed.Transform(&cs);
    EXPECT_GT(transformed.radius, 0);
    VPt in = cs.Transform(inside), out = cs.Transform(outside);
    // Locate is checked only where both factors have the same size, since only then is the image
    // of the circle a circle.
    if (std::fabs(c.sx) == std::fabs(c.sy)) {
      EXPECT_EQ(transformed.Locate(&in), 1) << c.sx << " " << c.sy << " " << c.rotation;
      EXPECT_EQ(transformed.Locate(&out), 0) << c.sx << " " << c.sy << " " << c.rotation;
    }
    const VirtCoordSystem identity;
    // With an identity system the box is that of the transformed part itself, and it must keep
    // some width.
    const BoundingBox box = transformed.GetBoundingRect(&identity);
    EXPECT_LT(box.min.x, box.max.x);

    // Scale takes two factors about a point but no turn, so only the unrotated cases try it.
    if (c.rotation != 0) continue;
    CPCircle scaled = original;
    const VPt about(1, 2);
    scaled.Scale(&about, c.sx, c.sy);
    EXPECT_GT(scaled.radius, 0);
    in = inside;
    ScaleAbout(in, about, c.sx, c.sy);
    if (std::fabs(c.sx) == std::fabs(c.sy)) {
      EXPECT_EQ(scaled.Locate(&in), 1) << c.sx << " " << c.sy;
    }
  }
}

TEST(CPCircle, CoversArcsOfTheSameCircleWithinItsRange) {
  const CPCircle big = Arc(0, 180, 0, VPt(0, 0), 5);
  EXPECT_TRUE(big.Covers(Arc(30, 90, 0, VPt(0, 0), 5)));
  // A flag 0 part covers a flag 1 part of the same circle over the same range written backwards,
  // but a flag 1 part does not cover a flag 0 one. A sweep past 180, a radius of 6 instead of 5
  // and a plain ContourPart are not covered.
  EXPECT_TRUE(big.Covers(Arc(90, 30, 1, VPt(0, 0), 5)));
  EXPECT_FALSE(big.Covers(Arc(30, 200, 0, VPt(0, 0), 5)));
  EXPECT_FALSE(big.Covers(Arc(30, 90, 0, VPt(0, 0), 6)));
  EXPECT_FALSE(Arc(0, 180, 1, VPt(0, 0), 5).Covers(Arc(30, 90, 0, VPt(0, 0), 5)));
  EXPECT_FALSE(big.Covers(ContourPart(VPt(0, 0))));
  CPCircle copy;
  // CopyFrom takes only a CPCircle; a CPLine source throws std::bad_cast.
  EXPECT_THROW(copy.CopyFrom(CPLine(VPt(1, 1))), std::bad_cast);
}

TEST(CPCircle, RecordsKeepEveryFieldAndUnknownFlags) {
  BuildHatchModule();
  Contour contour;
  contour.Append(std::make_unique<CPLine>(VPt(1, 2)));
  auto circle = std::make_unique<CPCircle>(Arc(10, 100, 7, VPt(3, 4), 6));
  contour.Append(std::move(circle));

  std::vector<unsigned char> buffer;
  Vexa::MemoryWriter out(buffer);
  contour.Store(out);
  size_t size = 0;
  // StoreSize must count exactly the bytes Store writes: for one line and one circle, 2 + 2 + 16 +
  // 2 + 57 = 79.
  contour.StoreSize(size);
  EXPECT_EQ(size, buffer.size());
  EXPECT_EQ(buffer.size(), 2u + 2 + 16 + 2 + 57);
  Contour restored;
  Vexa::MemoryReader in(buffer.data(), buffer.size());
  restored.Restore(in);

  TempFolder folder;
  const std::string path = folder.File("parts.dft");
  Vexa::UFile file;
  file.Create(path.c_str(), 0x10002);
  file.Open(path.c_str());
  file.Seek(8);
  contour.Write(file);
  const long end = file.Tell();
  file.Close();
  // Writing starts 8 bytes into the file, so the length is the end position less 8. That is 2 + 22
  // + 79 = 103 bytes, against 79 in memory.
  EXPECT_EQ(end - 8, 2 + (2 + 20) + (2 + 20 + 16 + 8 + 32 + 1));
  file.Open(path.c_str());
  file.Seek(8);
  Contour read;
  read.Read(file);

  // The copies from memory and from the file must both give back every circle field, keep flag 7
  // unchanged and keep the line first.
  for (const Contour* copy : {&restored, &read}) {
    ASSERT_EQ(copy->Count(), 2);
    const auto* part = dynamic_cast<const CPCircle*>(&(*copy)[1]);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->centre, VPt(3, 4));
    EXPECT_EQ(part->radius, 6);
    EXPECT_NEAR(part->startAngle.Degrees(), 10, 1e-12);
    EXPECT_NEAR(part->endAngle.Degrees(), 100, 1e-12);
    EXPECT_EQ(part->flag, 7);
    EXPECT_EQ((*copy)[0].Kind(), CPLine::LineKind);
  }
}

}  // namespace
