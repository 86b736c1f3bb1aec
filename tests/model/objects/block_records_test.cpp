/*
 * Checks the file record of a block. It holds a member count, then for each member a 2-byte class
 * id, a 4-byte absolute file offset of the record's end and the member's record, then, from
 * version 0x10002 on, a 16-bit rid. MarkRecord gives a mark's 27-byte record and ReferenceBody
 * rebuilds a whole block, so expected bytes can be compared with what WrittenBlock produces.
 * Reading tests damage written records: an unknown class is skipped by its end offset, while
 * truncation and end offsets that do not lead forward end the read, and every member read before
 * the fault is kept.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <string>
#include <typeinfo>
#include <vector>

#include "model/catalog/object_supervisor.h"
#include "model/groups/group.h"
#include "tests/model/objects/block_fixture.h"

namespace {

// The record of a mark: no groups, own visibility 1, own colour, flags,
// then the point.
Bytes MarkRecord(int16_t color, uint16_t flags, double x, double y) {
  // Seven bytes come before the colour; with 2 for colour, 2 for flags and 16 for the point, the
  // record is 27 bytes.
  Bytes bytes = {0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00};
  bytes.push_back(static_cast<unsigned char>(color));
  bytes.push_back(static_cast<unsigned char>(color >> 8));
  bytes.push_back(static_cast<unsigned char>(flags));
  bytes.push_back(static_cast<unsigned char>(flags >> 8));
  for (double v : {x, y}) {
    // Each double is appended as its in-memory bytes.
    auto raw = std::bit_cast<std::array<unsigned char, 8>>(v);
    bytes.insert(bytes.end(), raw.begin(), raw.end());
  }
  return bytes;
}

void Append(Bytes& to, std::initializer_list<unsigned char> bytes) { to.insert(to.end(), bytes); }

void AppendLe(Bytes& to, uint32_t value, int width) {
  // Low byte first, width bytes of value in all.
  for (int i = 0; i < width; ++i) to.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// What the block's members are, depth first: "M(x,y)", "T(x,y)", "[...]".
std::string Shape(const DBlock& block) {
  std::string shape;
  for (const DObject* m = block.First(); m; m = m->Next()) {
    if (const DBlock* nested = m->AsBlock()) {
      shape += "[" + Shape(*nested) + "]";
      continue;
    }
    const auto* mark = static_cast<const TestMark*>(m);
    shape += typeid(*m) == typeid(TestTick) ? "T" : "M";
    // Marks and ticks print only their x, truncated to an int.
    shape += "(" + std::to_string(static_cast<int>(mark->at.x)) + ")";
  }
  return shape;
}

using BlockRecordTest = BlockTest;

TEST_F(BlockRecordTest, SmallBlockByteForByte) {
  TestMark* mark = AddMark(root_, VPt(1, 2));
  mark->color.SetOwn(3);
  mark->flags |= DObject::Marked;  // never written
  root_.rid = 7;
  Bytes expected = {0x01, 0x00, 0x4C, 0x10, 0x2B, 0x00, 0x00, 0x00};  // end = 8 + 8 + 27
  // The flags are written as 0x0001 because Marked is dropped; the rid 7 follows as 16 bits.
  Bytes record = MarkRecord(3, 0x0001, 1, 2);
  expected.insert(expected.end(), record.begin(), record.end());
  Append(expected, {0x07, 0x00});
  EXPECT_EQ(WrittenBlock(root_), expected);
}

TEST_F(BlockRecordTest, NestedBlocksRoundTrip) {
  AddMark(root_, VPt(1, 0));
  DBlock* nested = AddBlock(root_);
  nested->rid = 5;
  AddMark(*nested, VPt(2, 0));
  DBlock* inner = AddBlock(*nested);
  AddTick(*inner, VPt(3, 0));
  AddTick(root_, VPt(4, 0));
  Bytes written = WrittenBlock(root_);

  DBlock read(&drawing_);
  EXPECT_EQ(ReadBlock(written, read), 1);
  EXPECT_EQ(Shape(read), "M(1)[M(2)[T(3)]]T(4)");
  EXPECT_EQ(read.First()->Next()->AsBlock()->rid, 5);
  EXPECT_EQ(read.First()->Next()->GetDrawing(), &drawing_);
  // Writing the read block again gives the same bytes, so nothing was lost or reordered.
  EXPECT_EQ(WrittenBlock(read), written);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(BlockRecordTest, OnlyLiveSavedMembersOfRegisteredClassesAreWrittenAndCounted) {
  AddMark(root_, VPt(1, 0));
  AddTick(root_, VPt(2, 0));                                   // unregistered below
  AddMark(root_, VPt(3, 0))->flags |= DObject::NotSaved;       // deleted
  AddMark(root_, VPt(4, 0))->flags &= ~DObject::Live;          // being built
  AddMark(root_, VPt(5, 0));
  ObjectSupervisor marksOnly;
  marksOnly.Register(markPD_.get());
  // Written takes the descriptor list, so the unregistered tick is left out along with the
  // not-saved and non-live marks, and the count at the front is 2.
  Bytes written = Written([&](DwgFile& f) { root_.Write(f); }, Version, &marksOnly.Descriptors());
  EXPECT_EQ(written[0], 2);
  EXPECT_EQ(written[1], 0);
  DBlock read(&drawing_);
  EXPECT_EQ(ReadBlock(written, read), 1);
  EXPECT_EQ(Shape(read), "M(1)M(5)");
}

TEST_F(BlockRecordTest, TheRidIsAFieldFromVersion10002On) {
  struct Case {
    int32_t version;
    size_t size;  // count, one entry of 6 + 27 bytes, RID
    int16_t rid;
  } cases[] = {{0x10001, 2 + 33, 0}, {0x10002, 2 + 33 + 2, 9}};
  for (const Case& c : cases) {
    DBlock block(&drawing_);
    AddMark(block, VPt(1, 0));
    block.rid = 9;
    Bytes written = WrittenBlock(block, c.version);
    EXPECT_EQ(written.size(), c.size) << c.version;
    written.push_back(0x55);  // what follows the block stays unread
    DBlock read(&drawing_);
    // The rid is preset to 3 to show that reading the old version sets it to 0 rather than leaving
    // it.
    read.rid = 3;
    EXPECT_EQ(ReadBlock(written, read, c.version), 1);
    EXPECT_EQ(read.rid, c.rid) << c.version;
    EXPECT_EQ(Shape(read), "M(1)");
  }
}

TEST_F(BlockRecordTest, AnUnknownClassIsSkippedAndTheReadFailsKeepingTheOthers) {
  AddMark(root_, VPt(1, 0));
  AddTick(root_, VPt(2, 0));
  AddMark(root_, VPt(3, 0));
  Bytes written = WrittenBlock(root_);
  written[2 + 33] = 0x88;  // the tick's class id becomes 5000
  written[2 + 33 + 1] = 0x13;
  DBlock read(&drawing_);
  // The reader skips the unknown entry by its end offset and reads on, so M(3) is kept though the
  // result is 0.
  EXPECT_EQ(ReadBlock(written, read), 0);
  EXPECT_EQ(Shape(read), "M(1)M(3)");
  EXPECT_EQ(Shown(), std::vector<std::string>{UnknownMember});
}

TEST_F(BlockRecordTest, ANestedBlockWithAnUnknownMemberKeepsItsKnownMembers) {
  DBlock* nested = AddBlock(root_);
  AddTick(*nested, VPt(1, 0));
  AddMark(*nested, VPt(2, 0));
  AddMark(root_, VPt(3, 0));
  Bytes written = WrittenBlock(root_);
  const size_t tickEntry = 2 + 6 + 2;  // root count, nested entry, nested count
  written[tickEntry] = 0x88;
  written[tickEntry + 1] = 0x13;
  DBlock read(&drawing_);
  EXPECT_EQ(ReadBlock(written, read), 0);
  // Only the tick's entry fails; the nested block goes on to M(2) and the root goes on to M(3).
  EXPECT_EQ(Shape(read), "[M(2)]M(3)");
  EXPECT_EQ(Shown(), std::vector<std::string>{UnknownMember});
}

TEST_F(BlockRecordTest, ATruncatedFileKeepsTheMembersReadAtEveryLevel) {
  AddMark(root_, VPt(1, 0));
  DBlock* nested = AddBlock(root_);
  AddMark(*nested, VPt(2, 0));
  AddMark(*nested, VPt(3, 0));
  AddMark(root_, VPt(4, 0));
  Bytes written = WrittenBlock(root_);
  // Cut inside the nested block's second mark.
  const size_t cut = 2 + 33 + 6 + 2 + 33 + 6 + 10;
  written.resize(cut);
  DBlock read(&drawing_);
  EXPECT_EQ(ReadBlock(written, read), 0);
  // Both levels keep what they read; the mark at 4 after the nested block is lost and one
  // TooFewMembers message is shown.
  EXPECT_EQ(Shape(read), "M(1)[M(2)]");
  EXPECT_EQ(Shown(), std::vector<std::string>{TooFewMembers});
}

TEST_F(BlockRecordTest, EndOffsetsThatDoNotLeadForwardEndTheReadAsDamaged) {
  struct Case {
    const char* what;
    int32_t end;  // of the second entry, which starts at body offset 35 (file offset 43)
  } cases[] = {
      {"back to its own class id", 8 + 35},
      {"back to the first member", 8 + 2},
      {"negative", -1},
  };
  for (const Case& c : cases) {
    // Each case starts with no messages, so Shown lists only this case's.
    ClearMessages();
    Bytes body = {0x03, 0x00, 0x4C, 0x10};
    // The first entry's end, 8 + 2 + 6 + 27 = 43, points just past the first mark.
    AppendLe(body, 8 + 2 + 6 + 27, 4);
    Bytes record = MarkRecord(0, 1, 1, 0);
    body.insert(body.end(), record.begin(), record.end());
    Append(body, {0x88, 0x13});  // unknown class 5000
    // As a signed 32-bit value, -1 lies behind the entry, like the two backward offsets.
    AppendLe(body, static_cast<uint32_t>(c.end), 4);
    Append(body, {0x4C, 0x10});
    // The third entry's end is valid: 43 bytes of body so far, plus 8 header, 4 end field and 27
    // record, gives 82.
    AppendLe(body, 8 + static_cast<uint32_t>(body.size()) + 4 + 27, 4);
    record = MarkRecord(0, 1, 2, 0);
    body.insert(body.end(), record.begin(), record.end());
    DBlock read(&drawing_);
    EXPECT_EQ(ReadBlock(body, read), 0) << c.what;
    // The read stops at the bad offset, so the valid third mark is never reached.
    EXPECT_EQ(Shape(read), "M(1)") << c.what;
    EXPECT_EQ(Shown(), std::vector<std::string>{TooFewMembers}) << c.what;
  }
}

TEST_F(BlockRecordTest, NestingDeeperThanADrawingCanIsDamaged) {
  Bytes body;
  for (int level = 0; level < 5000; ++level) {
    Append(body, {0x01, 0x00, 0x42, 0x00});
    // Each end offset points at the byte right after itself, where the next level begins; at level
    // 0 that is 8 + 4 + 4 = 16.
    AppendLe(body, 8 + static_cast<uint32_t>(body.size()) + 4, 4);
  }
  DBlock read(&drawing_);
  EXPECT_EQ(ReadBlock(body, read), 0);
  EXPECT_EQ(Shown(), std::vector<std::string>{TooFewMembers});
  int depth = 0;
  for (const DObject* block = read.First(); block; block = block->AsBlock()->First()) ++depth;
  // The read stops at a nesting depth between these bounds and keeps the levels already built.
  EXPECT_GT(depth, 100);
  EXPECT_LT(depth, 5000);
}

// Counts below 0xFFFF take 16 bits; from 0xFFFF on, 0xFFFF and 32 bits.
TEST_F(BlockRecordTest, LargeBlocksKeepEveryMember) {
  struct Case {
    uint32_t members;
    Bytes count;
  } cases[] = {
      {32768, {0x00, 0x80}},
      {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
      {70000, {0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
  };
  // For 70000, which is 0x11170, the 0xFFFF marker is followed by 70 11 01 00, low byte first;
  // 65535 already takes the wide form.
  for (const Case& c : cases) {
    DBlock block(&drawing_);
    for (uint32_t i = 0; i < c.members; ++i) AddMark(block, VPt(i, 0));
    Bytes written = WrittenBlock(block);
    EXPECT_EQ(Bytes(written.begin(), written.begin() + c.count.size()), c.count) << c.members;
    DBlock read(&drawing_);
    EXPECT_EQ(ReadBlock(written, read), 1) << c.members;
    ASSERT_EQ(read.Count(), static_cast<int32_t>(c.members));
    // The last member's x is members - 1, so the read reached the end.
    EXPECT_EQ(static_cast<TestMark*>(read.Members().Tail())->at.x, c.members - 1);
  }
}

// The body of a block of marks and nested blocks that starts at file offset
// at, member by member as the file holds it; the members that are written
// are the live ones without the not-saved flag.
Bytes ReferenceBody(const DBlock& block, uint32_t at) {
  // Members are chosen as the writer chooses them, so the body can be compared byte for byte.
  std::vector<const DObject*> written;
  for (const DObject* m = block.First(); m; m = m->Next())
    if (m->IsLive() && !(m->flags & DObject::NotSaved)) written.push_back(m);
  Bytes body;
  if (written.size() < 0xFFFF) {
    AppendLe(body, static_cast<uint32_t>(written.size()), 2);
  } else {
    Append(body, {0xFF, 0xFF});
    AppendLe(body, static_cast<uint32_t>(written.size()), 4);
  }
  for (const DObject* m : written) {
    const DBlock* nested = m->AsBlock();
    AppendLe(body, nested ? 66 : TestMarkClassId, 2);
    // start is the file offset of the record, just after the 4-byte end field; a nested block's
    // body is built at that offset so its own end offsets are absolute too.
    const uint32_t start = at + static_cast<uint32_t>(body.size()) + 4;
    const auto* mark = nested ? nullptr : static_cast<const TestMark*>(m);
    // Every mark is rebuilt with colour 0 and flags 1, so the marks of a compared block must keep
    // those values.
    const Bytes record = nested ? ReferenceBody(*nested, start) : MarkRecord(0, 1, mark->at.x, mark->at.y);
    AppendLe(body, start + static_cast<uint32_t>(record.size()), 4);
    body.insert(body.end(), record.begin(), record.end());
  }
  AppendLe(body, static_cast<uint16_t>(block.rid), 2);
  return body;
}

// Blocks far larger than a file keeps in memory, nested, with counts on
// either side of the widening: every end offset points behind its record.
TEST_F(BlockRecordTest, LargeNestedBlocksAreWrittenMemberByMember) {
  // fill adds marks at (i, marks) and marks as not saved those at i = 7, 1007, 2007 and on, until
  // deleted runs out.
  const auto fill = [this](DBlock& block, int marks, int deleted) {
    for (int i = 0; i < marks; ++i) {
      TestMark* mark = AddMark(block, VPt(i, marks));
      if (i % 1000 == 7 && deleted-- > 0) mark->flags |= DObject::NotSaved;
    }
  };
  AddMark(root_, VPt(-1, 0));
  DBlock* outer = AddBlock(root_);
  outer->rid = 12;
  fill(*outer, 3000, 0);
  DBlock* narrowed = AddBlock(*outer);  // 65534 written: a 16-bit count
  fill(*narrowed, 65540, 6);
  DBlock* widened = AddBlock(*outer);  // 65535 written: the wide count
  fill(*widened, 65536, 1);
  // widened also holds a nested block of two marks, so its end offsets must span a nested body.
  fill(*AddBlock(*widened), 2, 0);
  AddMark(root_, VPt(-2, 0));
  root_.rid = 4;
  const Bytes written = WrittenBlock(root_);
  // EXPECT_TRUE keeps a failure to one line instead of printing both byte vectors.
  EXPECT_TRUE(written == ReferenceBody(root_, HeaderSize)) << "the bytes differ";
}

TEST_F(BlockRecordTest, TheCommonPartWritesGroupsAndGroupValues) {
  Group* group = new Group("A");
  group->SetProperty(10, new int16_t(6), true);
  drawing_.groups.Append(group);
  TestMark mark(VPt(0, 0));
  mark.AddToGroup(typeid(TestMark), group, &app_);
  mark.flags = DObject::Live | DObject::ConstructionAid | DObject::Marked;
  // DObject::Write writes only the common part, without the point.
  Bytes written = Written([&](DwgFile& f) { mark.DObject::Write(f); });
  EXPECT_EQ(written, (Bytes{0x01, 0x00, 0x01, 0x00, 'A', 0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x03, 0x00}));
  TestMark read;
  // The group comes back as the drawing's own Group, the colour 6 comes from its property 10, and
  // Marked is dropped.
  EXPECT_EQ(read.DObject::Read(Reading(written)), 1);
  ASSERT_EQ(read.Groups().Count(), 1);
  EXPECT_EQ(read.Groups()[0], group);
  EXPECT_EQ(*read.color.Value(), 6);
  EXPECT_EQ(read.flags, DObject::Live | DObject::ConstructionAid);
}

}  // namespace
