// The hatch's fill types, copies and the methods of its table.
#include <gtest/gtest.h>

#include <memory>

#include "model/catalog/method_ids.h"
#include "model/catalog/transform_params.h"
#include "model/defaults/sraf_info.h"
#include "model/view/drawing_view.h"
#include "tests/annotation/hatch_fixture.h"

namespace {

class HatchDefaultsView : public DrawingView {
 public:
  Info::DefaultsRecords Defaults() override { return {nullptr, nullptr, &hatch}; }
  Info::SrafInfo hatch;
};

using HatchMethods = HatchTest;

// Each case derives the angle from the direction of the template line from (0, 0) to `to`, for
// example (-5, -5) gives -135 degrees. The zero-length line gives 0. The y spacing is 5 in every
// case, whatever the line's length.
TEST_F(HatchMethods, SetFillTypeTakesAngleAndSpacingsFromTheTemplate) {
  struct Case {
    VPt to;
    double degrees;
  } cases[] = {{VPt(0, 5), 90}, {VPt(-5, -5), -135}, {VPt(0, 0), 0}};
  for (const Case& c : cases) {
    DSraf hatch;
    hatch.SetFillType(DSraf::Lines, std::make_unique<DLine>(VPt(0, 0), c.to));
    EXPECT_NEAR(hatch.angle.Degrees(), c.degrees, 1e-9);
    EXPECT_EQ(hatch.ySpacing, 5.0);
  }
  // The block's only line runs from (0, 0) to (0, 4), so with this block the y spacing becomes 4.
  // Without a block both spacings stay 70. Either way the template's position is moved from (3, 3)
  // back to the origin.
  XBlock* flat = libraries_.AddOwn("CRTA");
  flat->Add(std::make_unique<DLine>(VPt(0, 0), VPt(0, 4)));
  for (XBlock* block : {flat, static_cast<XBlock*>(nullptr)}) {
    DSraf hatch;
    auto symbol = std::make_unique<DSymbol>();
    symbol->SetBlock(block);
    symbol->position = VPt(3, 3);
    hatch.SetFillType(DSraf::Symbols, std::move(symbol));
    EXPECT_EQ(hatch.xSpacing, 70.0);
    EXPECT_EQ(hatch.ySpacing, block ? 4.0 : 70.0);
    EXPECT_EQ(static_cast<DSymbol*>(hatch.Template())->position, VPt(0, 0));
  }
  // A solid fill sets the y spacing to 1 even when it is handed a line template.
  DSraf hatch;
  hatch.SetFillType(DSraf::Solid, std::make_unique<DLine>());
  EXPECT_EQ(hatch.ySpacing, 1.0);
  hatch.ResetType();
  EXPECT_EQ(hatch.fillType, DSraf::NoType);
}

// Clone keeps the spacing, all four parts and a template of its own that still matches the fill
// type, but the origin (5, 5) comes back as (0, 0).
TEST_F(HatchMethods, CloneCopiesAllButTheOrigin) {
  std::unique_ptr<DSraf> hatch = LineHatch(10, 3);
  hatch->origin = VPt(5, 5);
  DObject* copy = nullptr;
  // Clone returns 1 and hands the new hatch out through `copy`, which the test then owns.
  ASSERT_EQ(app_.CallMethod(method::Clone, hatch.get(), &copy), 1);
  std::unique_ptr<DSraf> clone(static_cast<DSraf*>(copy));
  EXPECT_EQ(clone->origin, VPt(0, 0));
  EXPECT_EQ(clone->ySpacing, 3);
  EXPECT_EQ(clone->contour.Count(), 4);
  EXPECT_NE(clone->Template(), hatch->Template());
  EXPECT_TRUE(clone->TemplateMatches());
}

TEST_F(HatchMethods, TransformsMoveThePartsAndThePatternFollowsWhenAsked) {
  std::unique_ptr<DSraf> hatch = LineHatch(10, 3);
  hatch->origin = VPt(1, 0);
  hatch->angle = Angle(10, true);
  HatchDefaultsView view;
  // Each round transforms `hatch` into a fresh copy of it. With follow 0 only the contour moves.
  // With follow 1 the angle 10 turns to 100 and the origin (1, 0) turns to (0, 1).
  for (unsigned char follow : {0, 1}) {
    view.hatch.rotateWithObject = follow;
    DSraf target(*hatch);
    Angle turn(90, true);
    VPt centre(0, 0);
    RotateParam rotate{&target, &turn, &centre, &view};
    ASSERT_EQ(app_.CallMethod(method::Rotate, hatch.get(), &rotate), 1);
    // The corner (10, 0) turned 90 degrees about (0, 0) lands at (0, 10).
    EXPECT_NEAR(target.contour[1].start.y, 10, 1e-9);
    EXPECT_NEAR(target.angle.Degrees(), follow ? 100 : 10, 1e-9);
    EXPECT_NEAR(target.origin.y, follow ? 1 : 0, 1e-9);

    DSraf mirrored(*hatch);
    MirrorParam mirror{&mirrored, VPt(0, 0), VPt(0, 1), &view};
    ASSERT_EQ(app_.CallMethod(method::Mirror, hatch.get(), &mirror), 1);
    // Mirroring about the y axis sends (10, 0) to (-10, 0). When the pattern follows, its angle of
    // 10 becomes 170.
    EXPECT_NEAR(mirrored.contour[1].start.x, -10, 1e-9);
    EXPECT_NEAR(mirrored.angle.Degrees(), follow ? 170 : 10, 1e-9);
  }
  // A degenerate axis leaves the target alone.
  DSraf target(*hatch);
  // The marker (99, 99) shows that a call returning 0 writes nothing into the target.
  target.contour[1].start = VPt(99, 99);
  MirrorParam none{&target, VPt(2, 2), VPt(2, 2), &view};
  EXPECT_EQ(app_.CallMethod(method::Mirror, hatch.get(), &none), 0);
  EXPECT_EQ(target.contour[1].start, VPt(99, 99));

  DSraf moved(*hatch);
  VectorMoveParam move{&moved, VPt(1, 2)};
  EXPECT_EQ(app_.CallMethod(method::VectorMove, hatch.get(), &move), 1);
  EXPECT_EQ(moved.contour[2].start, VPt(11, 12));
  // Scale reads the source hatch, not the moved target, so the source corner (10, 10) becomes
  // (-20, 10) rather than the moved (11, 12) scaled.
  ScaleParam scale{&moved, -2, 1, VPt(0, 0), nullptr};
  EXPECT_EQ(app_.CallMethod(method::Scale, hatch.get(), &scale), 1);
  EXPECT_EQ(moved.contour[2].start, VPt(-20, 10));
  // Targets whose parts do not correspond are refused.
  DSraf other;
  // A hatch without parts does not correspond to the source's four, so the move returns 0.
  move.target = &other;
  EXPECT_EQ(app_.CallMethod(method::VectorMove, hatch.get(), &move), 0);
}

TEST_F(HatchMethods, BlockMethodsConcernSymbolTemplatesOnly) {
  XBlock* a = libraries_.AddOwn("A");
  XBlock* b = libraries_.AddOwn("B");
  XBlock* c = libraries_.AddOwn("C");
  std::unique_ptr<DSraf> lines = LineHatch(10, 3);
  ReplaceBlockParam replace{a, b};
  EXPECT_EQ(app_.CallMethod(method::ReplaceBlock, lines.get(), &replace), 0);
  EXPECT_EQ(app_.CallMethod(method::UsesBlock, lines.get(), a), 0);

  DSraf symbols;
  auto symbol = std::make_unique<DSymbol>();
  symbol->SetBlock(c);
  symbols.SetFillType(DSraf::Symbols, std::move(symbol));
  // The call returns 1 although the template's block is c and not a. The block stays c until a
  // replacement from c is asked for.
  EXPECT_EQ(app_.CallMethod(method::ReplaceBlock, &symbols, &replace), 1);
  EXPECT_EQ(static_cast<DSymbol*>(symbols.Template())->Block(), c);
  EXPECT_EQ(app_.CallMethod(method::UsesBlock, &symbols, c), 1);
  ReplaceBlockParam fromC{c, a};
  EXPECT_EQ(app_.CallMethod(method::ReplaceBlock, &symbols, &fromC), 1);
  EXPECT_EQ(app_.CallMethod(method::UsesBlock, &symbols, a), 1);
}

}  // namespace
