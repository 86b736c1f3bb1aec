/*
 * Tests block membership and the object state that depends on it. It covers moving members between
 * blocks, deletion on removal, freezing through members and through groups, and visibility under
 * the drawing's display switches. It also covers copying a block with clones of its members,
 * filling an object list, and the property bindings of the block descriptor. The tests run on
 * BlockTest, so the mark and tick classes are registered with the current supervisor.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "model/groups/group.h"
#include "model/properties/ispd.h"
#include "model/properties/pd_list.h"
#include "tests/model/objects/block_fixture.h"

namespace {

// A mark that reports its deletion.
class WatchedMark : public TestMark {
 public:
  // The destructor sets the caller's flag, so a test can tell whether a block deleted this mark.
  explicit WatchedMark(bool* deleted) : deleted_(deleted) {}
  ~WatchedMark() override { *deleted_ = true; }

 private:
  bool* deleted_;
};

using BlockMembersTest = BlockTest;

TEST_F(BlockMembersTest, RemoveDeletesAndAddMovesWithoutDeleting) {
  bool deleted = false;
  DBlock* from = AddBlock(root_);
  DBlock* to = AddBlock(root_);
  auto* mark = static_cast<WatchedMark*>(from->Add(std::make_unique<WatchedMark>(&deleted)));
  TestMark* first = AddMark(*to, VPt(0, 0));
  // Adding a member that another block holds moves it: from loses it, nothing is deleted, and the
  // owner becomes to.
  to->Add(mark);
  EXPECT_FALSE(deleted);
  EXPECT_EQ(from->Count(), 0);
  EXPECT_EQ(to->Count(), 2);
  EXPECT_EQ(mark->Owner(), to);
  to->AddFirst(mark);  // within the block: moves to the front
  EXPECT_EQ(to->First(), mark);
  EXPECT_EQ(mark->Next(), first);
  // Unlike a move, Remove deletes the member.
  to->Remove(mark);
  EXPECT_TRUE(deleted);
  EXPECT_EQ(to->Count(), 1);
}

TEST_F(BlockMembersTest, AddingACopyLeavesTheOriginalsBlockIntact) {
  DBlock* original = AddBlock(root_);
  TestMark* mark = AddMark(*original, VPt(1, 0));
  AddMark(*original, VPt(2, 0));
  auto* copy = new TestMark(*mark);  // carries the owner, is in no list
  DBlock* other = AddBlock(root_);
  // The copy names original as owner but is linked into no list, so Add must not unlink it from
  // original; original still has both members.
  other->Add(copy);
  EXPECT_EQ(original->Count(), 2);
  EXPECT_EQ(original->First(), mark);
  EXPECT_EQ(copy->Owner(), other);
}

TEST_F(BlockMembersTest, ABlockIsFrozenWhileAMemberIs) {
  DBlock* block = AddBlock(root_);
  TestMark* plain = AddMark(*block, VPt(0, 0));
  auto frozen = std::make_unique<TestMark>();
  frozen->flags |= DObject::Frozen;
  TestMark* frozenMark = static_cast<TestMark*>(block->Add(std::move(frozen)));
  // The block stays frozen while any member is: removing the plain mark keeps it frozen, and
  // removing the frozen one clears it.
  EXPECT_TRUE(block->IsFrozen());
  block->Remove(plain);
  EXPECT_TRUE(block->IsFrozen());
  block->Remove(frozenMark);
  EXPECT_FALSE(block->IsFrozen());
}

TEST_F(BlockMembersTest, AnObjectIsFrozenByItsGroups) {
  Group thawed("A"), frozen("B");
  // Only group B carries property 12. Joining B makes the mark frozen, and LeaveGroup(1, ...)
  // removes B, the second group joined, which thaws it.
  frozen.SetProperty(12, new char(1), true);
  TestMark mark;
  mark.AddToGroup(typeid(TestMark), &thawed, &app_);
  EXPECT_FALSE(mark.IsFrozen());
  mark.AddToGroup(typeid(TestMark), &frozen, &app_);
  EXPECT_TRUE(mark.IsFrozen());
  mark.LeaveGroup(1, typeid(TestMark), &app_);
  EXPECT_FALSE(mark.IsFrozen());
}

TEST_F(BlockMembersTest, VisibilityFollowsTheDrawingsDisplaySwitches) {
  struct Case {
    uint16_t flags;
    char visible;
    unsigned char showConstAid, showRefPoint;
    bool expected;
  } cases[] = {
      {DObject::Live, 1, 0, 0, true},
      {DObject::Live, 0, 1, 1, false},
      {0, 1, 1, 1, false},
      {DObject::Live | DObject::ConstructionAid, 1, 0, 1, false},
      {DObject::Live | DObject::ConstructionAid, 1, 1, 0, true},
      {DObject::Live | DObject::RefPointClass, 1, 1, 0, false},
      {DObject::Live | DObject::RefPointClass, 1, 0, 1, true},
  };
  DBlock* nested = AddBlock(root_);
  TestMark* mark = AddMark(*nested, VPt(0, 0));
  // The cases show a mark needs Live and its own visibility on. A construction aid also needs
  // showConstAid, and a reference point class needs showRefPoint.
  for (const Case& c : cases) {
    mark->flags = c.flags;
    mark->visibility.SetOwn(c.visible);
    drawing_.showConstAid = c.showConstAid;
    drawing_.showRefPoint = c.showRefPoint;
    EXPECT_EQ(mark->IsVisible(), c.expected) << c.flags << " " << int(c.visible);
  }
  // The mark reaches drawing_ even though its block is nested inside root_.
  EXPECT_EQ(mark->GetDrawing(), &drawing_);
}

TEST_F(BlockMembersTest, TheCopyClonesEveryMemberThroughTheCurrentSupervisor) {
  Group group("A");
  DBlock source(&drawing_);
  source.Groups().Append(&group);
  source.rid = 4;
  TestMark* mark = AddMark(source, VPt(1, 0));
  AddTick(source, VPt(2, 0));
  // The copy holds new members of the same classes with equal data and itself as owner. It shares
  // the source's groups and drawing, has rid reset to 0, and leaves source untouched.
  DBlock copy(source);
  ASSERT_EQ(copy.Count(), 2);
  EXPECT_NE(copy.First(), mark);
  EXPECT_EQ(static_cast<const TestMark*>(copy.First())->at, VPt(1, 0));
  EXPECT_EQ(typeid(*copy.Members().Tail()), typeid(TestTick));
  EXPECT_EQ(copy.First()->Owner(), &copy);
  EXPECT_EQ(copy.rid, 0);
  EXPECT_EQ(copy.Groups()[0], &group);
  EXPECT_EQ(copy.GetDrawing(), &drawing_);
  EXPECT_EQ(source.Count(), 2);

  DBlock refilled(&drawing_);
  AddMark(refilled, VPt(9, 0));
  // CopyConstructAt replaces what refilled held, the mark at 9,0, with copies of source's two
  // members.
  DBlock::CopyConstructAt(refilled, source);
  ASSERT_EQ(refilled.Count(), 2);
  EXPECT_EQ(static_cast<const TestMark*>(refilled.First())->at, VPt(1, 0));
}

TEST_F(BlockMembersTest, TheObjectListNamesLiveSavedMembersOfKnownClasses) {
  TestMark* mark = AddMark(root_, VPt(0, 0));
  AddMark(root_, VPt(1, 0))->flags |= DObject::NotSaved;
  AddMark(root_, VPt(2, 0))->flags &= ~DObject::Live;
  DBlock* block = AddBlock(root_);
  ObjectSupervisor marksOnly;
  marksOnly.Register(markPD_.get());
  marksOnly.Register(DBlockDescriptor());
  AddTick(root_, VPt(3, 0));
  // The stale entry shows that the list is cleared before it is filled.
  ObjectList list = {{"stale", nullptr}};
  // Only live members not flagged NotSaved, of classes marksOnly knows, are listed. The tick is
  // left out as unknown, and the block is titled by its descriptor.
  root_.FillObjectList(list, marksOnly);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_STREQ(list[0].title, "Mark");
  EXPECT_EQ(list[0].object, mark);
  EXPECT_STREQ(list[1].title, "Blok");
  EXPECT_EQ(list[1].object, block);
}

TEST_F(BlockMembersTest, DescriptorsBindGroupsVisibilityColourAndTheRid) {
  std::vector<int16_t> bound;
  for (const ISPD* binding = DBlockDescriptor()->Properties().Head(); binding; binding = binding->Next()) {
    bound.push_back(binding->Id());
    EXPECT_NE(binding->Descriptor(), nullptr);
  }
  // Binding ids in list order, each with a property descriptor attached.
  EXPECT_EQ(bound, (std::vector<int16_t>{5, 11, 10, 349}));
  EXPECT_EQ(DBlockDescriptor()->ClassId(), 66);
  EXPECT_STREQ(DBlockDescriptor()->GetTitle(), "Blok");
  EXPECT_STREQ(ObjectPDList().Find(349)->Name().CStr(), "RID");
  EXPECT_EQ(ObjectPDList().Find(5)->Width(), 100);

  DBlock block;
  block.rid = 12;
  block.color.SetOwn(3);
  const ISPDList& properties = DBlockDescriptor()->Properties();
  // ValueIn points into the object: binding 349 reads rid and binding 5 gives the groups list
  // itself.
  EXPECT_EQ(*static_cast<int16_t*>(properties.Find(349)->ValueIn(&block)), 12);
  EXPECT_EQ(properties.Find(5)->ValueIn(&block), &block.Groups());
  // Binding 10 reads the colour as a group value whose effective value is the block's own colour.
  EXPECT_EQ(properties.Find(10)->GroupValueIn(&block).EffectiveValue(), block.color.Value());
  EXPECT_TRUE(properties.Find(11)->FollowsGroups());
  EXPECT_EQ(typeid(*DBlockDescriptor()->NewObject()), typeid(DBlock));
}

}  // namespace
