/*
 * Tests of cutting and extending a line: each case puts vertical lines or a circle beside a line
 * from (0, 0) to (10, 0), runs line_ops::Interrupt, Split or DynamicExtend on it through a
 * parameter block, and checks where the line's ends went and whether a second piece came out. The
 * fixture registers the line and circle descriptors with the supervisor the view carries, and
 * releases the registries only after the view and the block are gone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/blocks/x_block.h"
#include "model/catalog/object_supervisor.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_line.h"
#include "model/objects/line_cuts.h"
#include "model/objects/line_descriptors.h"
#include "model/objects/object_descriptors.h"
#include "model/pairs/edit_params.h"
#include "model/properties/pd_list.h"
#include "model/view/drawing_view.h"
#include "tests/model/objects/conic_shapes.h"

namespace {

// A drawing's shown block with the line to cut at its head, seen through a
// view whose supervisor knows lines and circles.
class LineCuts : public testing::Test {
 protected:
  void SetUp() override {
    BuildObjectPDList();
    BuildGroupPDList();
    BuildObjectDescriptors();
    AddDLineMethods(*DLineDescriptor());
    AddDCircleMethods(*DCircleDescriptor());
    supervisor_.Register(DLineDescriptor());
    supervisor_.Register(DCircleDescriptor());
    root_ = std::make_unique<XBlock>();
    view_ = std::make_unique<DrawingView>(root_.get());
    view_->SetSupervisor(&supervisor_);
    line_ = static_cast<DLine*>(root_->Add(std::make_unique<DLine>(VPt(0, 0), VPt(10, 0))));
  }
  void TearDown() override {
    delete piece_;
    view_.reset();
    root_.reset();
    ReleaseObjectDescriptors();
    ReleasePropertyRegistries();
  }

  // The vertical meets line_ at (x, 0) when x lies between 0 and 10; it goes into the given block,
  // or into the root when none is given.
  DLine* AddVertical(double x, DBlock* block = nullptr) {
    return static_cast<DLine*>((block ? block : root_.get())->Add(std::make_unique<DLine>(VPt(x, -5), VPt(x, 5))));
  }

  // Frees any piece an earlier cut left, then cuts at pick; the operation returns 1 on a cut and 0
  // on a refusal, and writes any second piece into piece_.
  int Interrupt(VPt pick) {
    delete piece_;
    piece_ = nullptr;
    CutParam param{&pick, &piece_, view_.get()};
    return line_ops::Interrupt(line_, &param);
  }

  void ExpectPiece(VPt t1, VPt t2, const char* id) {
    auto* piece = dynamic_cast<DLine*>(piece_);
    ASSERT_NE(piece, nullptr) << id;
    ExpectPoint(piece->t1, t1, id, 1e-9);
    ExpectPoint(piece->t2, t2, id, 1e-9);
  }

  ObjectSupervisor supervisor_;
  std::unique_ptr<XBlock> root_;
  std::unique_ptr<DrawingView> view_;
  DLine* line_ = nullptr;
  DObject* piece_ = nullptr;
};

// With the pick at x = 5, the nearest crossing on the left (2) ends the first piece and the
// nearest on the right (7) starts the second, so the stretch from 2 to 7 goes and the crossing at
// 8 is passed over.
TEST_F(LineCuts, InterruptBetweenTheNearestCrossings) {
  AddVertical(2);
  AddVertical(7);
  AddVertical(8);
  ASSERT_EQ(Interrupt(VPt(5, 1)), 1);
  ExpectPoint(line_->t1, VPt(0, 0), "first piece", 0);
  ExpectPoint(line_->t2, VPt(2, 0), "first piece", 1e-9);
  ExpectPiece(VPt(7, 0), VPt(10, 0), "second piece");
}

// With no crossing left of the pick, the stretch from 0 to 7 goes: line_ itself becomes the rest
// and no second piece is made.
TEST_F(LineCuts, InterruptWithACrossingOnOneSideOnly) {
  AddVertical(7);
  ASSERT_EQ(Interrupt(VPt(5, 1)), 1);
  ExpectPoint(line_->t1, VPt(7, 0), "the rest", 1e-9);
  ExpectPoint(line_->t2, VPt(10, 0), "the rest", 0);
  EXPECT_EQ(piece_, nullptr);
}

TEST_F(LineCuts, InterruptWithoutCrossingsRefusesAndLeavesNoCopy) {
  root_->Add(std::make_unique<DLine>(VPt(20, -5), VPt(20, 5)));  // crosses the carrier only
  EXPECT_EQ(Interrupt(VPt(5, 1)), 0);
  EXPECT_EQ(piece_, nullptr);
  ExpectPoint(line_->t2, VPt(10, 0), "unchanged", 0);
}

// A nested block searched after a nearer crossing outside it must not
// replace that crossing with its own.
TEST_F(LineCuts, InterruptKeepsTheNearestCrossingOverNestedBlocks) {
  AddVertical(3);
  auto* nested = static_cast<DBlock*>(root_->Add(std::make_unique<DBlock>()));
  AddVertical(1, nested);
  ASSERT_EQ(Interrupt(VPt(5, 1)), 1);
  ExpectPoint(line_->t2, VPt(3, 0), "the nearer crossing", 1e-9);
}

// A circle crossing both sides: its crossing nearer the pick lies on the
// second piece, its other one on the first.
TEST_F(LineCuts, InterruptLooksAtEveryCrossingOfACurve) {
  root_->Add(std::make_unique<DCircle>(MakeCircle(VPt(5, 0), 2)));
  // The circle meets the line at 3 and 7, which lie 2.5 and 1.5 from the pick at 5.5, one on each
  // side, so the stretch from 3 to 7 goes.
  ASSERT_EQ(Interrupt(VPt(5.5, 1)), 1);
  ExpectPoint(line_->t2, VPt(3, 0), "first piece", 1e-9);
  ExpectPiece(VPt(7, 0), VPt(10, 0), "second piece");
}

TEST_F(LineCuts, Split) {
  const struct {
    const char* id;
    DLine cutting;
    int result;
    VPt t2;
    bool piece;
  } cases[] = {
      {"in the middle", DLine(VPt(5, -5), VPt(5, 5)), 1, VPt(5, 0), true},
      {"at T1: no new piece", DLine(VPt(0, -5), VPt(0, 5)), 1, VPt(10, 0), false},
      {"parallel", DLine(VPt(0, 3), VPt(10, 3)), 0, VPt(10, 0), false},
      {"beyond the line's end", DLine(VPt(15, -5), VPt(15, 5)), 0, VPt(10, 0), false},
  };
  // piece_ carries the cutting line into Split and comes back holding the new piece, or null; each
  // case is copied, and line_ is reset to (0, 0)-(10, 0) before every round.
  for (auto c : cases) {
    line_->t1 = VPt(0, 0);
    line_->t2 = VPt(10, 0);
    delete piece_;
    piece_ = &c.cutting;
    VPt pick(5, 0.5);
    CutParam param{&pick, &piece_, view_.get()};
    EXPECT_EQ(line_ops::Split(line_, &param), c.result) << c.id;
    ExpectPoint(line_->t1, VPt(0, 0), c.id, 0);
    ExpectPoint(line_->t2, c.t2, c.id, 1e-12);
    if (c.piece) {
      ExpectPiece(VPt(5, 0), VPt(10, 0), c.id);
    } else {
      EXPECT_EQ(piece_, nullptr) << c.id;
    }
  }
}

TEST_F(LineCuts, DynamicExtend) {
  // The pick lies near t2, so t2 moves to (15, 0), the point on the line's own direction beneath
  // the target, and t1 stays.
  VPt pick(9, 1), target(15, 3);
  ExtendParam param{&pick, &target};
  ASSERT_EQ(line_ops::DynamicExtend(line_, &param), 1);
  ExpectPoint(line_->t2, VPt(15, 0), "extended", 0);
  ExpectPoint(line_->t1, VPt(0, 0), "kept", 0);
  EXPECT_EQ(line_ops::DynamicExtend(line_, &param), 0);
  VPt onStart(0, 4);
  // (0, 4) lies over t1, so moving t2 there would give a line of zero length; the call refuses it
  // and t2 stays.
  ExtendParam collapse{&pick, &onStart};
  EXPECT_EQ(line_ops::DynamicExtend(line_, &collapse), 0);
  ExpectPoint(line_->t2, VPt(15, 0), "no zero-length line", 0);
}

}  // namespace
