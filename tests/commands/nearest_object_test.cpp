/*
 * Checks that FindNearestWithin, the nearest-object search limited to the pick radius, agrees with
 * an unlimited FindNearest on the sheet followed by a WithinPickRadius cut. The test fills the
 * sheet with random lines, arcs, ellipses and reference points, puts a fifth of them inside a
 * nested block, and compares the two searches at 3000 random points.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <random>

#include "commands/nearest_object.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_ref_point.h"
#include "tests/commands/commands_fixture.h"

namespace {

using commands_test::CommandsTest;

class NearestObjectTest : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    Open();
  }
};

// The radius-limited search answers what the whole search answers, cut at
// the pick radius: the same object at the same distance, or nothing.
TEST_F(NearestObjectTest, TheRadiusLimitChangesNoAnswerWithinTheRadius) {
  // A fixed seed keeps the drawing and the probe points the same on every run, so a failure
  // repeats exactly.
  std::mt19937 random(27);
  std::uniform_real_distribution<double> x(0, 200), y(0, 100), size(0.5, 15), degrees(0, 360);
  auto* block = static_cast<DBlock*>(sheet->Add(std::make_unique<DBlock>()));
  for (int i = 0; i < 60; ++i) {
    // Every fifth object (i = 0, 5, 10, ...) goes into the nested block, so both searches must
    // reach inside it.
    DBlock* into = i % 5 == 0 ? block : static_cast<DBlock*>(sheet);
    const VPt at(x(random), y(random));
    // With 60 objects, i % 4 gives 15 of each kind. Because 4 and 5 share no factor, each kind
    // also lands in the block (i = 0, 5, 10, 15).
    switch (i % 4) {
      case 0:
        AddLineTo(into, at, VPt(at.x + size(random), at.y - size(random)));
        break;
      case 1: {
        DCircle* arc = AddCircle(at, size(random), into);
        arc->start.SetDegrees(degrees(random));
        arc->end.SetDegrees(degrees(random));
        arc->cutOut = static_cast<char>(i % 3 == 0 ? 6 : 0);  // radius lines reach the centre
        arc->chord = static_cast<char>(i % 2);
        break;
      }
      case 2: {
        auto ellipse = std::make_unique<DEllipse>();
        ellipse->centre = at;
        ellipse->a = size(random);
        ellipse->b = size(random) / 2;
        ellipse->rotation.SetDegrees(degrees(random));
        ellipse->start.SetDegrees(degrees(random));
        ellipse->end.SetDegrees(degrees(random));
        into->Add(std::move(ellipse));
        break;
      }
      default:
        into->Add(std::make_unique<DRefPoint>(at));
        break;
    }
  }
  int found = 0;
  for (int i = 0; i < 3000; ++i) {
    const VPt point(x(random), y(random));
    double whole = 0;
    // whole receives the distance to the nearest object, found with no radius limit.
    DObject* nearest = sheet->FindNearest(view->coordSystem, point, whole, nullptr, Nesting::Recurse, nullptr,
                                          FrozenMembers::Include);
    // Cutting the unlimited answer at the pick radius gives what the limited search is expected to
    // return.
    if (!WithinPickRadius(*view, whole)) nearest = nullptr;
    // -1 marks the distance as not yet written. It is compared only when an object was found.
    double limited = -1;
    DObject* got = FindNearestWithin(*view, point, nullptr, FrozenMembers::Include, &limited);
    ASSERT_EQ(got, nearest) << point.x << "," << point.y;
    if (got) {
      ++found;
      // The distances are compared exactly rather than within a tolerance, so they must agree bit
      // for bit.
      EXPECT_EQ(limited, whole);
    }
  }
  // Both outcomes occur often enough to mean something.
  EXPECT_GT(found, 300);
  EXPECT_LT(found, 2700);
}

}  // namespace
