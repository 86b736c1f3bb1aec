// What the spatial index of a block relies on, for random objects of every
// kind under plain and turned, scaled and mirrored systems: an object
// nearer than a radius may lie within it (MayLieWithin), an object that
// may lie within a radius is within its reach grown by the radius, and the
// object's box lies inside its reach.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "annotation/fonts/font_lists.h"
#include "annotation/hatch/hatch_module.h"
#include "model/objects/point_symbol_descriptors.h"
#include "tests/annotation/dimension_fixture.h"
#include "tests/annotation/random_objects.h"

namespace {

class ObjectReachTest : public DimensionTest {
 protected:
  void SetUp() override {
    DimensionTest::SetUp();
    BuildHatchModule();
    app_.Register(DSrafDescriptor());
    root_.SetDrawing(&drawing_);
    // The symbols' block: a line, an arc with radius lines and a
    // reference point, and a symbol of a second block inside.
    inner_.SetDrawing(&drawing_);
    block_.SetDrawing(&drawing_);
    AddSymbolBlockMembers(block_, inner_);
    AddTurnedSymbolOf(block_, inner_);
  }
  void TearDown() override {
    ReleaseHatchModule();
    DimensionTest::TearDown();
  }

  static FontListElement* Font() {
    char name[DText::FontNameSize] = "SIMP_SLO";
    return ObtainFontElement(name);
  }

  XBlock block_{nullptr, "Simbol"};
  XBlock inner_{nullptr, "Notranji"};
};

// Within tolerance of the magnitudes involved, as the index adds its own
// slack of far more.
double Slack(const BoundingBox& box, const VPt& p, double r) {
  return (std::fabs(box.min.x) + std::fabs(box.min.y) + std::fabs(box.max.x) + std::fabs(box.max.y) +
          std::fabs(p.x) + std::fabs(p.y) + r) * 1e-12;
}

bool WithinGrownBox(const ObjectReach& reach, const VPt& p, double r) {
  if (reach.kind == ObjectReach::Kind::Everywhere) return true;
  if (reach.kind == ObjectReach::Kind::Nowhere) return false;
  const BoundingBox& b = reach.box;
  const double grow = reach.factor * r + Slack(b, p, r);
  return b.min.x - grow <= p.x && p.x <= b.max.x + grow && b.min.y - grow <= p.y && p.y <= b.max.y + grow;
}

bool BoxInside(const BoundingBox& inner, const ObjectReach& reach) {
  if (reach.kind == ObjectReach::Kind::Everywhere) return true;
  const bool finite = std::isfinite(inner.min.x) && std::isfinite(inner.min.y) && std::isfinite(inner.max.x) &&
                      std::isfinite(inner.max.y);
  // Boxes without extent (DBL_MAX corners, or the empty box) are inside
  // every reach; they never lie in an area.
  if (!finite || std::fabs(inner.min.x) == DBL_MAX || inner.min.x > inner.max.x || inner.min.y > inner.max.y)
    return true;
  if (reach.kind == ObjectReach::Kind::Nowhere) return false;
  const BoundingBox& b = reach.box;
  const double slack = Slack(b, inner.min, 0) + Slack(b, inner.max, 0);
  return b.min.x - slack <= inner.min.x && b.min.y - slack <= inner.min.y && inner.max.x <= b.max.x + slack &&
         inner.max.y <= b.max.y + slack;
}

VirtCoordSystem RandomSystem(RandomObjects& random) {
  VirtCoordSystem cs;
  if (random.Below(3) == 0) return cs;  // the identity, as the windows use
  cs.origin = VPt(random.Uniform(-20, 20), random.Uniform(-20, 20));
  cs.offset = VPt(random.Uniform(-50, 50), random.Uniform(-50, 50));
  cs.scaleX = random.Uniform(0.2, 3) * (random.Below(4) == 0 ? -1 : 1);
  cs.scaleY = random.Below(2) == 0 ? cs.scaleX : random.Uniform(0.2, 3) * (random.Below(4) == 0 ? -1 : 1);
  cs.SetRotation(random.Degrees());
  return cs;
}

TEST_F(ObjectReachTest, EveryKindLiesWithinItsReach) {
  RandomObjects random(63, VPt(100, 60), &block_, Font());
  int near = 0, far = 0;
  for (int round = 0; round < 400; ++round) {
    const auto kind = static_cast<RandomObjects::Kind>(round % RandomObjects::KindCount);
    DObject* object = root_.Add(random.Make(kind));
    const VirtCoordSystem cs = RandomSystem(random);
    std::vector<const DBlock*> walked;
    const ObjectReach reach = object->ReachOf(cs, walked);
    const std::string what = "round " + std::to_string(round) + ", kind " + std::to_string(kind);
    ASSERT_TRUE(BoxInside(object->GetBoundingRect(cs), reach)) << what;
    if (kind == RandomObjects::Symbol) {
      EXPECT_EQ(walked.size(), 2u) << what << ": the block and the inner block";
    }
    // Points around the object's box, out to a few radii.
    const BoundingBox box = object->GetBoundingRect(cs);
    const bool extent = std::isfinite(box.min.x) && box.min.x <= box.max.x && std::fabs(box.min.x) < 1e300;
    const VPt centre = extent ? VPt((box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2) : cs.Transform(VPt());
    const double spread = extent ? std::max(box.max.x - box.min.x, box.max.y - box.min.y) + 10 : 50;
    for (int i = 0; i < 200; ++i) {
      const VPt p = centre + VPt(random.Uniform(-spread, spread), random.Uniform(-spread, spread));
      const double r = random.Below(4) == 0 ? random.Uniform(0, 0.05) : random.Uniform(0.05, 8);
      const double d = object->Distance(cs, p);
      const bool may = object->MayLieWithin(cs, p, r);
      if (d < r) {
        ASSERT_TRUE(may) << what << " at " << p.x << "," << p.y << " within " << r << ": " << d;
        ++near;
      } else {
        ++far;
      }
      if (may) {
        ASSERT_TRUE(WithinGrownBox(reach, p, r)) << what << " at " << p.x << "," << p.y << " within " << r;
      }
    }
  }
  // Both sides of the radius are tried often.
  EXPECT_GT(near, 5000);
  EXPECT_GT(far, 5000);
}

TEST_F(ObjectReachTest, BlocksWithoutMembersReachNowhereAndObjectsWithoutBoxesEverywhere) {
  DSymbol* without = static_cast<DSymbol*>(root_.Add(std::make_unique<DSymbol>()));
  DBlock* empty = static_cast<DBlock*>(root_.Add(std::make_unique<DBlock>()));
  DLine* broken = static_cast<DLine*>(root_.Add(std::make_unique<DLine>(VPt(NAN, 0), VPt(1, 1))));
  DRefPoint* point = static_cast<DRefPoint*>(root_.Add(std::make_unique<DRefPoint>(VPt(2, 3))));
  const VirtCoordSystem identity;
  std::vector<const DBlock*> walked;
  EXPECT_EQ(without->ReachOf(identity, walked).kind, ObjectReach::Kind::Nowhere);
  EXPECT_EQ(empty->ReachOf(identity, walked).kind, ObjectReach::Kind::Nowhere);
  EXPECT_EQ(broken->ReachOf(identity, walked).kind, ObjectReach::Kind::Everywhere);
  // A class that measures without a box of its own is searched everywhere.
  DSraf* withoutContour = static_cast<DSraf*>(root_.Add(std::make_unique<DSraf>()));
  EXPECT_EQ(withoutContour->ReachOf(identity, walked).kind, ObjectReach::Kind::Everywhere);
  const ObjectReach halved = point->ReachOf(identity, walked);
  EXPECT_EQ(halved.factor, 2.0);
  EXPECT_EQ(halved.box.min, VPt(2, 3));
}

}  // namespace
