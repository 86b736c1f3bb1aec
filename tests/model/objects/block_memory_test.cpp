/*
 * Checks the block's in-memory record. Stored writes a block through a MemoryWriter and checks
 * that StoreSize predicts the written length. Restored reads that record into a fresh block under
 * root_ and checks Restore's result. The tests cover which members a copy takes, what the common
 * part of a member keeps, and how an unknown class id or a cut record ends the restore. They also
 * check that a record nested too deep ends in an EOFException with the reader's nesting count back
 * at zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "model/file_exceptions.h"
#include "model/groups/group.h"
#include "model/memory_record.h"
#include "tests/model/objects/block_fixture.h"

namespace {

class BlockMemoryTest : public BlockTest {
 protected:
  // The block's memory record; its size is what StoreSize announced.
  std::vector<unsigned char> Stored(const DBlock& block) {
    std::vector<unsigned char> buffer;
    Vexa::MemoryWriter out(buffer);
    block.Store(out);
    size_t size = 0;
    block.StoreSize(size);
    EXPECT_EQ(size, buffer.size());
    return buffer;
  }
  // A new block of the drawing restored from the record.
  DBlock* Restored(const std::vector<unsigned char>& record, int expectedResult = 1) {
    // The target block is added to root_ first, so it is part of the drawing when Restore runs;
    // expectedResult defaults to 1, the success result.
    DBlock* block = AddBlock(root_);
    Vexa::MemoryReader in(record.data(), record.size());
    EXPECT_EQ(block->Restore(in), expectedResult);
    return block;
  }

  static std::vector<double> Xs(const DBlock& block) {
    std::vector<double> xs;
    // Nested blocks show as -100, which no mark here uses, so one list tells blocks from marks.
    for (const DObject* m = block.First(); m; m = m->Next())
      xs.push_back(m->AsBlock() ? -100 : static_cast<const TestMark*>(m)->at.x);
    return xs;
  }
};

TEST_F(BlockMemoryTest, ACopyTakesTheVisibleMembersAndWholeNestedBlocks) {
  DBlock shown(&drawing_);
  // With construction aids not shown, the top level leaves out the hidden mark at 2 and the aid
  // mark at 3.
  drawing_.showConstAid = 0;
  AddMark(shown, VPt(1, 0));
  AddMark(shown, VPt(2, 0))->visibility.SetOwn(0);
  AddMark(shown, VPt(3, 0))->flags |= DObject::ConstructionAid;
  DBlock* nested = AddBlock(shown);
  AddMark(*nested, VPt(4, 0));
  AddMark(*nested, VPt(5, 0))->visibility.SetOwn(0);
  AddMark(*nested, VPt(6, 0))->flags |= DObject::ConstructionAid;
  AddMark(*nested, VPt(7, 0))->flags &= ~DObject::Live;  // not part of the drawing
  DBlock* copy = Restored(Stored(shown));
  EXPECT_EQ(Xs(*copy), (std::vector<double>{1, -100}));
  // Only the top level is filtered: the nested block comes whole, its hidden mark 5 and aid mark 6
  // kept with their visibility and flags, while the mark at 7, not live, is left out.
  const DBlock* nestedCopy = copy->Members().Tail()->AsBlock();
  EXPECT_EQ(Xs(*nestedCopy), (std::vector<double>{4, 5, 6}));
  EXPECT_EQ(*nestedCopy->First()->Next()->visibility.Value(), 0);
  EXPECT_EQ(nestedCopy->First()->Next()->Next()->flags, DObject::Live | DObject::ConstructionAid);
}

TEST_F(BlockMemoryTest, TheCommonPartKeepsMarksAndResolvesGroupsInTheDrawing) {
  Group* group = new Group("A");
  group->SetProperty(10, new int16_t(6), true);
  drawing_.groups.Append(group);
  DBlock source(&drawing_);
  TestMark* mark = AddMark(source, VPt(1, 2));
  mark->AddToGroup(typeid(TestMark), group, &app_);
  mark->flags |= DObject::Marked;
  std::vector<unsigned char> record = Stored(source);
  EXPECT_EQ(record.size(), 2 + (2 + 2 + 1) + 3 + 4 + 2 + 16 + 2u);  // id, groups "A", values, flags, point, end
  DBlock* copy = Restored(record);
  const auto* read = static_cast<const TestMark*>(copy->First());
  // Unlike the file record, the memory record keeps Marked; the group comes back as the drawing's
  // own Group, and the colour follows its property 10.
  EXPECT_EQ(read->flags, DObject::Live | DObject::Marked);
  EXPECT_EQ(read->Groups()[0], group);
  EXPECT_EQ(read->color.Value(), group->GetProperty(10));
  EXPECT_EQ(read->at, VPt(1, 2));
}

TEST_F(BlockMemoryTest, AnUnknownClassStopsTheRestoreAtEveryLevel) {
  DBlock source(&drawing_);
  AddMark(source, VPt(1, 0));
  DBlock* nested = AddBlock(source);
  AddMark(*nested, VPt(2, 0));
  AddTick(*nested, VPt(3, 0));
  AddMark(source, VPt(4, 0));
  std::vector<unsigned char> record = Stored(source);
  // 60 bytes: a 2 + 27 mark entry, the 2-byte nested block id, then the nested block's first 2 +
  // 27 mark entry, so the tick's id starts here.
  const size_t tickId = 2 + 27 + 2 + 2 + 27;  // mark, block id, nested mark
  ASSERT_EQ(record[tickId], 0x87);            // 4999
  record[tickId] = 0x88;                      // 5000
  record[tickId + 1] = 0x13;
  // Restore returns 0 and the unknown member stops every enclosing level: the nested block keeps
  // only 2, the root loses the mark at 4 after it, and one UnknownMember message is shown.
  DBlock* copy = Restored(record, 0);
  EXPECT_EQ(Xs(*copy), (std::vector<double>{1, -100}));
  EXPECT_EQ(Xs(*copy->Members().Tail()->AsBlock()), (std::vector<double>{2}));
  EXPECT_EQ(Shown(), std::vector<std::string>{UnknownMember});
}

TEST_F(BlockMemoryTest, ATruncatedRecordThrowsAndDropsThePartialMember) {
  DBlock source(&drawing_);
  AddMark(source, VPt(1, 0));
  AddMark(source, VPt(2, 0));
  std::vector<unsigned char> record = Stored(source);
  // Dropping the last 10 bytes cuts the second mark's point short.
  record.resize(record.size() - 10);
  DBlock* copy = AddBlock(root_);
  Vexa::MemoryReader in(record.data(), record.size());
  EXPECT_THROW(copy->Restore(in), Vexa::EOFException);
  // The mark whose record ran out is not kept; only the first survives.
  EXPECT_EQ(Xs(*copy), (std::vector<double>{1}));
}

TEST_F(BlockMemoryTest, NestingDeeperThanADrawingCanEndsTheRestore) {
  std::vector<unsigned char> record;
  // Each pair opens one more nested block, so 5000 levels are started and none is closed before
  // the record ends.
  for (int i = 0; i < 5000; ++i) record.insert(record.end(), {0x42, 0x00});
  DBlock* copy = AddBlock(root_);
  Vexa::MemoryReader in(record.data(), record.size());
  EXPECT_THROW(copy->Restore(in), Vexa::EOFException);
  // After the exception every level has undone its step of nesting.
  EXPECT_EQ(in.nesting, 0);
}

}  // namespace
