/*
 * Checks how a symbol names its block in file records written through DwgFile and in memory
 * records made by Store, and how pasting into another drawing rebuilds blocks. Record builds the
 * expected bytes by hand, so each test compares exact layouts: a flag for own or library block,
 * the file for library blocks only, the name, then the placement doubles, where memory records
 * leave out the degrees. Reading resolves blocks without loading libraries, while Restore may load
 * one, and a block that cannot be found is kept as a file and name that write back unchanged.
 * SymbolPasteTest copies root_'s symbols with a header area carrying each block once and restores
 * them into a second drawing's top block.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/blocks/block_header_area.h"
#include "model/memory_record.h"
#include "tests/model/objects/symbol_fixture.h"

namespace {

// Writes the double's bit pattern low byte first, so expected records are exact to the bit.
void AppendDouble(Bytes& bytes, double v) {
  const auto bits = std::bit_cast<uint64_t>(v);
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<unsigned char>(bits >> (8 * i)));
}
// A two-byte little-endian length, then the characters with no terminator; a length above 65535
// keeps only its low 16 bits in the prefix.
void PutString(Bytes& bytes, const std::string& text) {
  bytes.push_back(static_cast<unsigned char>(text.size()));
  bytes.push_back(static_cast<unsigned char>(text.size() >> 8));
  bytes.insert(bytes.end(), text.begin(), text.end());
}

// Degrees and radians that are not derived from each other, so a read that
// computes one from the other shows.
const Angle kTurn = Angle::FromParts(30.000000000000004, 0.5235987755982988);

class SymbolRecordsTest : public SymbolTest {
 protected:
  // The same placement that Record and ExpectPlacement spell out, added to root_ so the symbol
  // belongs to the drawing.
  DSymbol* Placed(XBlock* block) {
    DSymbol* symbol = AddSymbol(root_, block, VPt(1.5, -2));
    symbol->base = VPt(0.25, 4);
    symbol->rotation = kTurn;
    symbol->scaleX = 2;
    symbol->scaleY = -0.5;
    return symbol;
  }
  // The record of Placed() after the common part of a new object.
  static Bytes Record(bool internal, const std::string& file, const std::string& name, bool radiansOnly = false) {
    // The leading bytes are the common part each record starts with; the byte pushed after them is
    // 1 for an own block and 0 for a library block.
    Bytes bytes = {0, 0, 0, 0, 1, 0, 0, 0, 0, DObject::Live, 0};
    bytes.push_back(internal ? 1 : 0);
    // Only library blocks carry their file; own blocks, and symbols with no block, write just the
    // name.
    if (!internal) PutString(bytes, file);
    PutString(bytes, name);
    for (double v : {1.5, -2.0, 0.25, 4.0}) AppendDouble(bytes, v);
    // File records carry the degrees before the radians; memory records carry the radians alone.
    if (!radiansOnly) AppendDouble(bytes, kTurn.Degrees());
    AppendDouble(bytes, kTurn.Radians());
    AppendDouble(bytes, 2.0);
    AppendDouble(bytes, -0.5);
    return bytes;
  }
  // A symbol of root_ read from the bytes.
  DSymbol* ReadBack(const Bytes& bytes) {
    // Added to root_ first, because reading resolves the name through the symbol's drawing, and a
    // symbol outside any drawing gets no block.
    DSymbol* symbol = AddSymbol(root_, nullptr);
    EXPECT_EQ(symbol->Read(Reading(bytes)), 1);
    return symbol;
  }
  static void ExpectPlacement(const DSymbol& symbol) {
    EXPECT_EQ(symbol.position, VPt(1.5, -2));
    EXPECT_EQ(symbol.base, VPt(0.25, 4));
    // Compared bit for bit, so radians recomputed from degrees would fail with kTurn.
    EXPECT_EQ(std::bit_cast<uint64_t>(symbol.rotation.Radians()), std::bit_cast<uint64_t>(kTurn.Radians()));
    EXPECT_EQ(symbol.scaleX, 2);
    EXPECT_EQ(symbol.scaleY, -0.5);
  }

  std::vector<unsigned char> Stored(const DObject& object, BlockHeaderArea* headers = nullptr) {
    std::vector<unsigned char> buffer;
    Vexa::MemoryWriter out(buffer);
    out.headerArea = headers;
    object.Store(out);
    // StoreSize must predict exactly the number of bytes Store wrote.
    size_t size = 0;
    object.StoreSize(size);
    EXPECT_EQ(size, buffer.size());
    return buffer;
  }
};

TEST_F(SymbolRecordsTest, FileRecordsNameTheBlockByLibraryAndName) {
  struct Case {
    const char* name;
    XBlock* block;
    Bytes expected;
  };
  const Case cases[] = {
      {"own block", libraries_.AddOwn("okno"), Record(true, "", "okno")},
      {"library block", libraries_.AddLoaded("c:\\bloki\\vrata.dft", "vrata"),
       Record(false, "c:\\bloki\\vrata.dft", "vrata")},
      {"no block", nullptr, Record(true, "", "")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DSymbol* symbol = Placed(c.block);
    const Bytes bytes = Written([&](DwgFile& f) { symbol->Write(f); });
    EXPECT_EQ(bytes, c.expected);
    const DSymbol* read = ReadBack(bytes);
    EXPECT_EQ(read->Block(), c.block);
    ExpectPlacement(*read);
    // File records also keep the degrees bit for bit rather than deriving them.
    EXPECT_EQ(std::bit_cast<uint64_t>(read->rotation.Degrees()), std::bit_cast<uint64_t>(kTurn.Degrees()));
  }
}

TEST_F(SymbolRecordsTest, AnEmptyOwnNameReadsAsNoBlockEvenBesideATopBlock) {
  // FindBlock would find this block by the empty name, so the read must take an empty own name as
  // no block.
  libraries_.AddOwn("");
  EXPECT_EQ(ReadBack(Record(true, "", ""))->Block(), nullptr);
}

TEST_F(SymbolRecordsTest, ReadingLoadsNoLibrary) {
  libraries_.PutOnDisk("vrata.dft", "vrata");
  const DSymbol* read = ReadBack(Record(false, "vrata.dft", "vrata"));
  EXPECT_EQ(read->Block(), nullptr);
  // Zero loads means Read never called FindOrLoadBlock, even though the block is on disk.
  EXPECT_EQ(libraries_.loads, 0);
}

TEST_F(SymbolRecordsTest, ATemplateSymbolReadsInTheDrawingItIsGiven) {
  XBlock* block = libraries_.AddOwn("okno");
  DSymbol loose;
  // ReadInDrawing resolves through the given drawing even though the symbol belongs to none.
  EXPECT_EQ(loose.ReadInDrawing(Reading(Record(true, "", "okno")), &drawing_), 1);
  EXPECT_EQ(loose.Block(), block);
  DSymbol none;
  EXPECT_EQ(none.Read(Reading(Record(true, "", "okno"))), 1);  // no drawing: no block
  EXPECT_EQ(none.Block(), nullptr);
}

TEST_F(SymbolRecordsTest, ASymbolWhoseBlockIsMissingWritesItsLinkBack) {
  struct Case {
    const char* name;
    Bytes record;
    const char* file;
  };
  const Case cases[] = {
      {"library not found", Record(false, "c:\\manjka.dft", "vrata"), "c:\\manjka.dft"},
      {"own block not found", Record(true, "", "okno"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DSymbol* read = ReadBack(c.record);
    EXPECT_EQ(read->Block(), nullptr);
    // The link is kept as a file and a name; an own block keeps an empty file.
    EXPECT_STREQ(read->UnresolvedFile().CStr(), c.file);
    // Writing the unresolved symbol reproduces the record it was read from, so saving keeps the
    // link.
    EXPECT_EQ(Written([&](DwgFile& f) { read->Write(f); }), c.record);
    // Copies keep the link too.
    DObject* clone = nullptr;
    read->Clone(&clone);
    std::unique_ptr<DObject> owned(clone);
    EXPECT_EQ(Written([&](DwgFile& f) { clone->Write(f); }), c.record);
  }
}

TEST_F(SymbolRecordsTest, SettingABlockForgetsTheMissingLink) {
  DSymbol* read = ReadBack(Record(false, "c:\\manjka.dft", "vrata"));
  XBlock* block = libraries_.AddOwn("okno");
  read->SetBlock(block);
  // Setting a block clears the kept link, so the symbol writes an own-block record.
  EXPECT_STREQ(read->UnresolvedName().CStr(), "");
  EXPECT_EQ(Written([&](DwgFile& f) { read->Write(f); }), Record(true, "", "okno"));
}

TEST_F(SymbolRecordsTest, TheDisplayNameAddsTheLibraryFile) {
  DSymbol symbol;
  EXPECT_STREQ(symbol.GetBlockName().CStr(), "");
  symbol.SetBlock(libraries_.AddOwn("okno"));
  EXPECT_STREQ(symbol.GetBlockName().CStr(), "okno");
  symbol.SetBlock(libraries_.AddLoaded("c:\\bloki\\vrata.dft", "vrata"));
  // Library blocks show as name@file; own blocks show the name alone.
  EXPECT_STREQ(symbol.GetBlockName().CStr(), "vrata@c:\\bloki\\vrata.dft");
}

TEST_F(SymbolRecordsTest, MemoryRecordsKeepTheRadiansBitForBit) {
  struct Case {
    const char* name;
    XBlock* block;
    Bytes expected;
  };
  const Case cases[] = {
      {"own block", libraries_.AddOwn("okno"), Record(true, "", "okno", true)},
      {"library block", libraries_.AddLoaded("vrata.dft", "vrata"), Record(false, "vrata.dft", "vrata", true)},
      {"no block", nullptr, Record(true, "", "", true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Memory records leave out the degrees, so the expected bytes are built with radiansOnly.
    const std::vector<unsigned char> record = Stored(*Placed(c.block));
    EXPECT_EQ(Bytes(record.begin(), record.end()), c.expected);
    DSymbol* restored = AddSymbol(root_, nullptr);
    Vexa::MemoryReader in(record.data(), record.size());
    EXPECT_EQ(restored->Restore(in), 1);
    EXPECT_EQ(restored->Block(), c.block);
    ExpectPlacement(*restored);
  }
}

TEST_F(SymbolRecordsTest, RestoringLoadsALibraryBlockThatIsNotLoaded) {
  libraries_.PutOnDisk("vrata.dft", "vrata");
  const Bytes record = Record(false, "vrata.dft", "vrata", true);
  DSymbol* restored = AddSymbol(root_, nullptr);
  Vexa::MemoryReader in(record.data(), record.size());
  // Unlike Read, Restore loads the block from disk into libraries_ under its file.
  EXPECT_EQ(restored->Restore(in), 1);
  ASSERT_NE(restored->Block(), nullptr);
  EXPECT_STREQ(libraries_.LibraryFileName(*restored->Block()), "vrata.dft");
}

// A copy of symbols pasted into another drawing.
class SymbolPasteTest : public SymbolRecordsTest {
 protected:
  void SetUp() override {
    SymbolRecordsTest::SetUp();
    target_.blockLibraries = &targetLibraries_;
    // The target's top block has an empty name and a 420 by 297 extent, which rebuilt blocks take.
    targetTop_ = targetLibraries_.AddOwn("");
    targetTop_->extent = BoundingBox(VPt(0, 0), VPt(420, 297));
  }
  void TearDown() override {
    target_.groups.Flush();
    SymbolRecordsTest::TearDown();
  }

  // The copy of the root's members, as the clipboard keeps it.
  std::vector<unsigned char> Copy(BlockHeaderArea& headers) {
    std::vector<unsigned char> buffer;
    Vexa::MemoryWriter out(buffer);
    out.headerArea = &headers;
    // Storing with a header area adds an entry for each block the copied symbols use.
    root_.Store(out);
    return buffer;
  }
  // Pastes the copy into the target drawing's top block.
  void Paste(const std::vector<unsigned char>& copy, const BlockHeaderArea& headers) {
    Vexa::MemoryReader in(copy.data(), copy.size());
    // Restore rebuilds, from entries in this area, blocks that the target does not have.
    in.headerArea = &headers;
    EXPECT_EQ(targetTop_->Restore(in), 1);
  }
  static int Entries(const BlockHeaderArea& headers) {
    int n = 0;
    const std::vector<unsigned char>& bytes = headers.Bytes();
    // Counts the three bytes that open each entry in the layout built below; the bound keeps the
    // scan inside the area.
    for (size_t i = 0; i + 2 < bytes.size(); ++i) n += bytes[i] == 0x42 && bytes[i + 1] == 0x10 && bytes[i + 2] == 1;
    return n;
  }

  Drawing target_;
  TestLibraries targetLibraries_{&target_};
  XBlock* targetTop_ = nullptr;
};

TEST_F(SymbolPasteTest, TwoSymbolsOfOneBlockCarryOneEntry) {
  XBlock* block = libraries_.AddOwn("okno");
  AddMark(*block, VPt(3, 4));
  AddSymbol(root_, block);
  AddSymbol(root_, block);
  BlockHeaderArea headers;
  Copy(headers);
  // One entry for two symbols: the opening bytes, the name, the body size as four little-endian
  // bytes, then the body as the block's Store writes it.
  Bytes expected;
  expected.insert(expected.end(), {0x42, 0x10, 1});
  PutString(expected, "okno");
  std::vector<unsigned char> body;
  Vexa::MemoryWriter bodyOut(body);
  block->Store(bodyOut);
  for (int i = 0; i < 4; ++i) expected.push_back(static_cast<unsigned char>(body.size() >> (8 * i)));
  expected.insert(expected.end(), body.begin(), body.end());
  EXPECT_EQ(Bytes(headers.Bytes().begin(), headers.Bytes().end()), expected);
}

TEST_F(SymbolPasteTest, AMissingOwnBlockIsRebuiltOnceWithThePaperOfTheTarget) {
  XBlock* block = libraries_.AddOwn("okno");
  AddMark(*block, VPt(3, 4));
  AddSymbol(root_, block, VPt(1, 0));
  AddSymbol(root_, block, VPt(2, 0));
  BlockHeaderArea headers;
  const std::vector<unsigned char> copy = Copy(headers);
  // The clipboard hands the area over as bytes.
  const BlockHeaderArea pasted(headers.Bytes());
  Paste(copy, pasted);

  // The target's top block plus one rebuilt block, because the second symbol reuses the block
  // rebuilt for the first.
  ASSERT_EQ(targetLibraries_.Own().size(), 2u);
  XBlock* rebuilt = targetLibraries_.Own()[1].get();
  EXPECT_STREQ(rebuilt->name.CStr(), "okno");
  // The rebuilt block takes its extent from the target's top block, not from the source drawing.
  EXPECT_EQ(rebuilt->extent.max, VPt(420, 297));
  ASSERT_EQ(rebuilt->Count(), 1);
  EXPECT_EQ(static_cast<TestMark*>(rebuilt->First())->at, VPt(3, 4));
  ASSERT_EQ(targetTop_->Count(), 2);
  EXPECT_EQ(static_cast<DSymbol*>(targetTop_->First())->Block(), rebuilt);
  EXPECT_EQ(static_cast<DSymbol*>(targetTop_->Members().Tail())->Block(), rebuilt);
}

TEST_F(SymbolPasteTest, ARebuiltBlockKeepsItsHiddenMembers) {
  XBlock* block = libraries_.AddOwn("okno");
  AddMark(*block, VPt(3, 4));
  AddMark(*block, VPt(5, 6));
  // Visibility 0 hides the second mark, which must still be carried over.
  static_cast<TestMark*>(block->Members().Tail())->visibility.SetOwn(0);
  AddSymbol(root_, block);
  BlockHeaderArea headers;
  const std::vector<unsigned char> copy = Copy(headers);
  const BlockHeaderArea pasted(headers.Bytes());
  Paste(copy, pasted);

  ASSERT_EQ(targetLibraries_.Own().size(), 2u);
  XBlock* rebuilt = targetLibraries_.Own()[1].get();
  ASSERT_EQ(rebuilt->Count(), 2);
  EXPECT_EQ(static_cast<TestMark*>(rebuilt->Members().Tail())->at, VPt(5, 6));
}

TEST_F(SymbolPasteTest, BlocksThatPlaceEachOtherAreCopiedAndRebuiltOnce) {
  XBlock* a = libraries_.AddOwn("A");
  XBlock* b = libraries_.AddOwn("B");
  AddMark(*a, VPt(1, 0));
  // A places B and itself, and B places A, so copying must enter each block only once.
  AddSymbol(*a, b);
  AddSymbol(*a, a);
  AddMark(*b, VPt(2, 0));
  AddSymbol(*b, a);
  AddSymbol(root_, a);
  BlockHeaderArea headers;
  const std::vector<unsigned char> copy = Copy(headers);
  EXPECT_EQ(Entries(headers), 2);
  EXPECT_TRUE(headers.Has("A"));
  EXPECT_TRUE(headers.Has("B"));

  const BlockHeaderArea pasted(headers.Bytes());
  Paste(copy, pasted);
  ASSERT_EQ(targetLibraries_.Own().size(), 3u);
  // A is rebuilt before B, and the restored links point both ways and from A to itself.
  XBlock* newA = targetLibraries_.Own()[1].get();
  XBlock* newB = targetLibraries_.Own()[2].get();
  EXPECT_STREQ(newA->name.CStr(), "A");
  EXPECT_STREQ(newB->name.CStr(), "B");
  EXPECT_EQ(static_cast<DSymbol*>(targetTop_->First())->Block(), newA);
  EXPECT_EQ(static_cast<DSymbol*>(newA->First()->Next())->Block(), newB);
  EXPECT_EQ(static_cast<DSymbol*>(newA->Members().Tail())->Block(), newA);
  EXPECT_EQ(static_cast<DSymbol*>(newB->Members().Tail())->Block(), newA);
}

TEST_F(SymbolPasteTest, ABlockTheTargetHasIsUsedAndACutOffAreaKeepsItsWholeEntries) {
  XBlock* block = libraries_.AddOwn("okno");
  AddMark(*block, VPt(3, 4));
  XBlock* other = libraries_.AddOwn("vrata");
  AddMark(*other, VPt(5, 6));
  AddSymbol(root_, block);
  AddSymbol(root_, other);
  XBlock* existing = targetLibraries_.AddOwn("okno");
  BlockHeaderArea headers;
  const std::vector<unsigned char> copy = Copy(headers);
  std::vector<unsigned char> cut = headers.Bytes();
  // Dropping the last byte damages only the last entry, vrata's; okno's entry before it stays
  // whole.
  cut.resize(cut.size() - 1);
  const BlockHeaderArea damaged(cut);
  EXPECT_TRUE(damaged.Has("okno"));
  EXPECT_FALSE(damaged.Has("vrata"));
  Paste(copy, damaged);
  // The target already has okno, so it is used rather than rebuilt; vrata cannot be rebuilt, and
  // its symbol keeps only the name.
  EXPECT_EQ(static_cast<DSymbol*>(targetTop_->First())->Block(), existing);
  const auto* unresolved = static_cast<DSymbol*>(targetTop_->Members().Tail());
  EXPECT_EQ(unresolved->Block(), nullptr);
  EXPECT_STREQ(unresolved->UnresolvedName().CStr(), "vrata");
}

}  // namespace
