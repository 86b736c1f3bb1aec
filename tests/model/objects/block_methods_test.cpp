/*
 * Checks the block methods that SetUp registers, called through app_.CallMethod. Clone makes a new
 * block of the same drawing with rid, colour, flags, groups and cloned members. VectorMove, Rotate
 * and Scale write their results member by member into a target block of matching shape. A call
 * returns 1 on success and 0 when the target is not of the source's class or its members differ in
 * count or order, and then the target keeps its values. Transform with no target changes the
 * source itself.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/catalog/method_ids.h"
#include "model/catalog/transform_params.h"
#include "model/groups/group.h"
#include "tests/model/objects/symbol_fixture.h"

namespace {

// Blocks of reference points and nodes with their methods registered.
class BlockMethodsTest : public SymbolTest {
 protected:
  // The base fixture is set up before the four descriptors get their methods.
  void SetUp() override {
    SymbolTest::SetUp();
    AddDBlockMethods(*DBlockDescriptor());
    AddDRefPointMethods(*DRefPointDescriptor());
    AddDNodeMethods(*DNodeDescriptor());
    AddDSymbolMethods(*DSymbolDescriptor());
  }
};

TEST_F(BlockMethodsTest, ACloneKeepsGroupsColourFlagsAndRidAndClonesTheMembers) {
  Group page("stran 2");
  DBlock* nested = AddBlock(root_);
  nested->Groups().Append(Vexa::PtrClass<Group>(&page));
  nested->color.SetOwn(5);
  nested->flags |= DObject::ConstructionAid;
  nested->rid = 17;
  AddRefPoint(*nested, VPt(1, 2));
  nested->Add(std::make_unique<DNode>(VPt(3, 4)));

  DObject* made = nullptr;
  ASSERT_EQ(app_.CallMethod(method::Clone, nested, &made), 1);
  // The clone comes back through the out-parameter and is owned by the test from here on.
  std::unique_ptr<DObject> clone(made);
  DBlock* copy = clone->AsBlock();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->rid, 17);
  EXPECT_EQ(*copy->color.Value(), 5);
  EXPECT_EQ(copy->flags, nested->flags);
  ASSERT_EQ(copy->Groups().Count(), 1);
  EXPECT_EQ(copy->GetDrawing(), &drawing_);
  ASSERT_EQ(copy->Count(), 2);
  EXPECT_EQ(typeid(*copy->First()), typeid(DRefPoint));
  EXPECT_EQ(typeid(*copy->First()->Next()), typeid(DNode));
  EXPECT_EQ(static_cast<DRefPoint*>(copy->First()->Next())->point, VPt(3, 4));
  // The cloned members belong to the copy, not to the source block.
  EXPECT_EQ(copy->First()->Owner(), copy);
}

TEST_F(BlockMethodsTest, TransformsRunMemberByMemberIntoTheTargetsMembers) {
  DBlock& source = *AddBlock(root_);
  AddRefPoint(source, VPt(1, 0));
  source.Add(std::make_unique<DNode>(VPt(0, 1)));
  DBlock target;
  target.Add(std::make_unique<DRefPoint>());
  target.Add(std::make_unique<DNode>());

  VectorMoveParam move{&target, VPt(10, 0)};
  EXPECT_EQ(app_.CallMethod(method::VectorMove, &source, &move), 1);
  // (1,0) and (0,1) each shifted by (10,0) give (11,0) and (10,1).
  EXPECT_EQ(static_cast<DRefPoint*>(target.First())->point, VPt(11, 0));
  EXPECT_EQ(static_cast<DRefPoint*>(target.First()->Next())->point, VPt(10, 1));
  // After the call the param's target points at the target block's last member, not at the block.
  EXPECT_EQ(move.target, target.First()->Next());  // left at the last member

  Angle quarter(90, true);
  VPt centre;
  RotateParam rotate{&target, &quarter, &centre, nullptr};
  EXPECT_EQ(app_.CallMethod(method::Rotate, &source, &rotate), 1);
  // A quarter turn about the origin takes (1,0) to (0,1), overwriting the target's first member
  // again.
  EXPECT_NEAR(static_cast<DRefPoint*>(target.First())->point.y, 1, 1e-12);

  VirtCoordSystem shift;
  shift.offset = VPt(0, 5);
  // With no target, Transform moves the source's own members: (1,0) plus the offset (0,5) is
  // (1,5).
  EXPECT_EQ(app_.CallMethod(method::Transform, &source, &shift), 1);
  EXPECT_EQ(static_cast<DRefPoint*>(source.First())->point, VPt(1, 5));
}

TEST_F(BlockMethodsTest, ATargetOfAnotherShapeIsRefusedAndLeftAlone) {
  DBlock& source = *AddBlock(root_);
  AddRefPoint(source, VPt(1, 0));
  DSymbol* symbol = AddSymbol(source, nullptr);

  DBlock shorter;
  shorter.Add(std::make_unique<DRefPoint>(VPt(7, 7)));
  VectorMoveParam move{&shorter, VPt(1, 1)};
  // One target member for two source members is refused, and the target point stays (7,7).
  EXPECT_EQ(app_.CallMethod(method::VectorMove, &source, &move), 0);
  EXPECT_EQ(static_cast<DRefPoint*>(shorter.First())->point, VPt(7, 7));

  DBlock swapped;
  swapped.Add(std::make_unique<DSymbol>());
  swapped.Add(std::make_unique<DRefPoint>());
  ScaleParam scale{&swapped, 2, 2, VPt(), nullptr};
  // Same count, but the symbol and the reference point are in the other order.
  EXPECT_EQ(app_.CallMethod(method::Scale, &source, &scale), 0);

  DRefPoint notABlock;
  move.target = &notABlock;
  // A target that is not a block is refused by the block's own method.
  EXPECT_EQ(app_.CallMethod(method::VectorMove, &source, &move), 0);

  // Every into-target method checks its target's class.
  move.target = &notABlock;
  // The symbol's VectorMove refuses a reference point as target.
  EXPECT_EQ(app_.CallMethod(method::VectorMove, symbol, &move), 0);
  DSymbol notAPoint;
  move.target = &notAPoint;
  // The reference point's VectorMove refuses a symbol as target.
  EXPECT_EQ(app_.CallMethod(method::VectorMove, source.First(), &move), 0);
}

}  // namespace
