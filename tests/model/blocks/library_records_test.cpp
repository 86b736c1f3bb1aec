/*
 * Writes the own and external block library sections of one drawing's master list, reads the bytes
 * into a second drawing, and checks names, extents, marks, owners and protection data. The
 * fixture's Section and ReadSection carry the bytes, so every offset inside them counts from the
 * start of the file, HeaderSize bytes before the section. Damaged offsets and record ends are
 * patched in with PutInt32At at the positions each Table constant names. For external libraries
 * the fake file format competes with the stored copies: a successful read gives what it holds, and
 * the stored copy fills every block it does not give.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/model/blocks/library_fixture.h"

namespace {

using Listing = std::vector<std::string>;

// Own library of drawing_: the top block (2 marks) and "okno" (3 marks).
class OwnLibraryTest : public LibraryTest {
 protected:
  // The top block has an empty name and a 297 by 210 extent set over the one AddBlock gives it, so
  // the round trip can tell the two extents apart.
  void SetUp() override {
    LibraryTest::SetUp();
    IntXBlockList& own = drawing_.masterList.EnsureOwnLibrary();
    AddBlock(own, "", 2)->extent = BoundingBox(VPt(0, 0), VPt(297, 210));
    AddBlock(own, "okno", 3);
  }

  // Count (2), header "" (2 + 32), header "okno" (6 + 32), then the table.
  static constexpr size_t Table = 74;
  // The table holds one four-byte body offset per block, so with two blocks the bodies start 2 * 4
  // = 8 bytes after it, at 82.
  static constexpr size_t Bodies = Table + 8;
};

TEST_F(OwnLibraryTest, RoundTripKeepsNamesExtentsAndBodies) {
  const Bytes bytes = Section(drawing_.masterList, &MasterList::WriteOwnList);
  ASSERT_GT(bytes.size(), Bodies);
  // The block count is written as two little-endian bytes: 2, then 0.
  EXPECT_EQ(bytes[0], 2);
  EXPECT_EQ(bytes[1], 0);
  // Body offsets count from the start of the file, so the first one is HeaderSize + 82, right
  // after the table, and the second body follows the first.
  EXPECT_EQ(Int32At(bytes, Table), HeaderSize + static_cast<int32_t>(Bodies));
  EXPECT_GT(Int32At(bytes, Table + 4), Int32At(bytes, Table));

  ReadSection(other_.masterList, &MasterList::ReadOwnList, bytes);
  IntXBlockList* own = other_.OwnBlocks();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(Contents(*own), (Listing{":2", "okno:3"}));
  // The top block keeps its own extent, while okno keeps the (3, 6) that AddBlock gives three
  // marks.
  EXPECT_EQ(own->First()->extent.max, VPt(297, 210));
  EXPECT_EQ(own->GetBlocks()[1]->extent.max, VPt(3, 6));
  // Blocks read back belong to the reading drawing and its own library, not to drawing_.
  EXPECT_EQ(own->GetBlocks()[1]->GetDrawing(), &other_);
  EXPECT_EQ(own->GetBlocks()[1]->OwnerList(), own);
  // Reading the own section adds just the own library, listed as the empty name.
  EXPECT_EQ(LibraryNames(other_.masterList), (std::vector<std::string>{""}));
}

// Each offset points where no body of the library can be: before the section, into the header
// part, at its end or far past it.
TEST_F(OwnLibraryTest, ABodyOffsetOutsideTheLibraryLeavesOnlyThatBlockEmpty) {
  const Bytes written = Section(drawing_.masterList, &MasterList::WriteOwnList);
  const int32_t end = HeaderSize + static_cast<int32_t>(written.size());
  const struct {
    const char* id;
    int32_t offset;
  } cases[] = {
      {"zero", 0},
      {"negative", -5},
      {"inside the headers", HeaderSize + 2},
      {"at the end of the library", end},
      {"far beyond the file", 0x7FFFFFF0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    Bytes bytes = written;
    // Only the first table entry, the top block's offset, is damaged; okno's body is still found
    // through its own offset.
    PutInt32At(bytes, Table, c.offset);
    // A fresh drawing per case, so no case sees blocks left by another.
    Drawing reader;
    ReadSection(reader.masterList, &MasterList::ReadOwnList, bytes);
    ASSERT_NE(reader.OwnBlocks(), nullptr);
    EXPECT_EQ(Contents(*reader.OwnBlocks()), (Listing{":0", "okno:3"}));
  }
}

TEST_F(LibraryTest, ADrawingWithoutAnOwnLibraryWritesAnEmptyOne) {
  const Bytes bytes = Section(drawing_.masterList, &MasterList::WriteOwnList);
  // With no own library the writer still writes a zero count, and the reader still makes an own
  // library, left empty.
  EXPECT_EQ(bytes, (Bytes{0, 0}));
  ReadSection(other_.masterList, &MasterList::ReadOwnList, bytes);
  ASSERT_NE(other_.OwnBlocks(), nullptr);
  EXPECT_EQ(other_.OwnBlocks()->Count(), 0);
}

TEST_F(LibraryTest, EnsureOwnLibraryMakesExactlyOne) {
  EXPECT_EQ(drawing_.OwnBlocks(), nullptr);
  IntXBlockList& own = drawing_.masterList.EnsureOwnLibrary();
  // A second EnsureOwnLibrary returns the same list, and the master list holds only that one.
  EXPECT_EQ(&drawing_.masterList.EnsureOwnLibrary(), &own);
  EXPECT_EQ(drawing_.OwnBlocks(), &own);
  EXPECT_EQ(drawing_.masterList.Lists().Count(), 1);
}

TEST_F(LibraryTest, TheLibraryCountIsThatOfTheExternalLibraries) {
  MasterList& master = drawing_.masterList;
  // Without any library the count is zero.
  EXPECT_EQ(Section(master, &MasterList::WriteExtLists), (Bytes{0, 0}));
  master.Append(std::make_unique<ExtXBlockList>("a.dft", "", FakeStream));
  Bytes bytes = Section(master, &MasterList::WriteExtLists);
  // The count covers only external libraries, so with a.dft alone it is 1.
  EXPECT_EQ(bytes[0], 1) << "no own library";
  master.EnsureOwnLibrary();
  master.Append(std::make_unique<ExtXBlockList>("b.dft", "", FakeStream));
  bytes = Section(master, &MasterList::WriteExtLists);
  // The own library appended between a.dft and b.dft is neither counted nor written in this
  // section.
  EXPECT_EQ(bytes[0], 2) << "own library between the external ones";
  // The count's high byte.
  EXPECT_EQ(bytes[1], 0);

  ReadSection(other_.masterList, &MasterList::ReadExtLists, bytes);
  // Only the two external libraries come back, in the order they were appended.
  EXPECT_EQ(LibraryNames(other_.masterList), (std::vector<std::string>{"a.dft", "b.dft"}));
}

// An external library "C:\Knjiznice\okna.dft" with stored copies of "a" (2
// marks) and "b" (1 mark), from a protected drawing.
class ExtLibraryTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    auto library = std::make_unique<ExtXBlockList>(LibraryName, "", FakeStream);
    AddBlock(*library, "a", 2);
    AddBlock(*library, "b", 1);
    // Protection and password are set so that the tests can see whether they came through from the
    // stored copy.
    library->SetProtected(1);
    library->SetPassword("\x15\x7f\x02");
    library_ = static_cast<ExtXBlockList*>(drawing_.masterList.Append(std::move(library)));
  }

  // What other_ holds after reading the section bytes; its only library.
  ExtXBlockList& ReadBack(const Bytes& bytes, int32_t version = CurrentVersion) {
    ReadSection(other_.masterList, &MasterList::ReadExtLists, bytes, version);
    // Reading into other_ must give exactly one library, and the returned reference is that
    // library.
    EXPECT_EQ(other_.masterList.Lists().Count(), 1);
    return *dynamic_cast<ExtXBlockList*>(other_.masterList.Lists().Head());
  }

  // Its 21 characters are the 2 + 21 of the name counted in Table.
  static constexpr const char* LibraryName = "C:\\Knjiznice\\okna.dft";
  // Count (2), end (4), name (2 + 21), type (2), headers (2 + 35 + 35).
  static constexpr size_t Table = 103;
  ExtXBlockList* library_ = nullptr;
};

TEST_F(ExtLibraryTest, ALibraryWhoseFileIsGoneIsReadFromTheStoredCopies) {
  // No library file is created in this test, so the file is not found: ResolvedPath stays empty
  // and the fake format is never asked.
  const Bytes bytes = Section(drawing_.masterList, &MasterList::WriteExtLists);
  // The int32 after the two-byte count is the record end, counted from the start of the file, so
  // it equals HeaderSize plus the whole section.
  EXPECT_EQ(Int32At(bytes, 2), HeaderSize + static_cast<int32_t>(bytes.size()));

  const ExtXBlockList& read = ReadBack(bytes);
  EXPECT_EQ(Contents(read), (Listing{"a:2", "b:1"}));
  EXPECT_STREQ(read.NameAsEntered().CStr(), LibraryName);
  EXPECT_TRUE(read.ResolvedPath().IsEmpty());
  EXPECT_EQ(read.FileType(), FakeStream);
  EXPECT_TRUE(read.IsProtected());
  EXPECT_STREQ(read.Password().CStr(), "\x15\x7f\x02");
  EXPECT_TRUE(file_.paths.empty());
}

TEST_F(ExtLibraryTest, FilesBeforeVersion10003CarryNoProtection) {
  const Bytes current = Section(drawing_.masterList, &MasterList::WriteExtLists, CurrentVersion);
  const Bytes older = Section(drawing_.masterList, &MasterList::WriteExtLists, 0x10002);
  // The current form is 1 + 2 + 3 = 6 bytes longer; the password set in SetUp has three
  // characters.
  EXPECT_EQ(current.size(), older.size() + 1 + 2 + 3);
  // Read back as the older version, the blocks still come through but the library is unprotected.
  const ExtXBlockList& read = ReadBack(older, 0x10002);
  EXPECT_EQ(Contents(read), (Listing{"a:2", "b:1"}));
  EXPECT_FALSE(read.IsProtected());
}

TEST_F(ExtLibraryTest, TheStoredCopyStandsInForEveryBlockTheFileDoesNotProvide) {
  const Bytes bytes = Section(drawing_.masterList, &MasterList::WriteExtLists);
  // Per case: what the fake file holds, what ReadBlocks returns, whether it throws after filling,
  // whether it marks blocks loaded, which stream id has a handler, the listing expected and
  // whether protection comes from the stored copy. Worked case: the file holds only a with 5 marks
  // and answers true, so a reads 5 and b keeps its stored 1 mark.
  const struct {
    const char* id;
    std::map<std::string, int> file;
    bool answer;
    bool damaged;
    FakeBlockFile::Marking marking;
    int16_t streamId;
    Listing expected;
    bool protectionFromCopy;
  } cases[] = {
      {"file provides all", {{"a", 5}, {"b", 4}}, true, false, FakeBlockFile::Marking::Loaded, FakeStream,
       {"a:5", "b:4"}, false},
      {"file lacks a block yet answers true", {{"a", 5}}, true, false, FakeBlockFile::Marking::Loaded, FakeStream,
       {"a:5", "b:1"}, false},
      {"file cannot be read", {}, false, false, FakeBlockFile::Marking::Loaded, FakeStream, {"a:2", "b:1"}, true},
      {"damaged file", {{"a", 5}}, true, true, FakeBlockFile::Marking::Loaded, FakeStream, {"a:2", "b:1"}, true},
      {"format that does not mark its blocks", {{"a", 5}}, true, false, FakeBlockFile::Marking::Unmarked,
       FakeStream, {"a:5", "b:1"}, false},
      {"no handler for the file type", {{"a", 5}}, true, false, FakeBlockFile::Marking::Loaded, 300,
       {"a:2", "b:1"}, true},
  };
  // The file now exists in the blocks folder, so every case resolves to this path whether or not a
  // handler reads it.
  const std::string path = LibraryFile("okna.dft");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // Resetting file_ drops the paths and requests the previous case recorded.
    file_ = FakeBlockFile();
    file_.contents = c.file;
    file_.answer = c.answer;
    file_.throwAfterFilling = c.damaged;
    file_.marking = c.marking;
    // Only the case's stream id gets the fake handler; with 300 the library's own type FakeStream
    // has none, so the stored copies are all there is.
    SetBlockReaderLookup([&](int16_t id) -> BlockFileReader* { return id == c.streamId ? &file_ : nullptr; });
    Drawing reader;
    ReadSection(reader.masterList, &MasterList::ReadExtLists, bytes);
    const auto& read = *dynamic_cast<ExtXBlockList*>(reader.masterList.Lists().Head());
    EXPECT_EQ(Contents(read), c.expected);
    // Protection is taken from the stored copy only where the file read returned false, threw, or
    // had no handler.
    EXPECT_EQ(read.IsProtected(), c.protectionFromCopy);
    EXPECT_EQ(read.ResolvedPath().CStr(), path);
    if (c.streamId == FakeStream) {
      // Both names are asked for together in one ReadBlocks call.
      EXPECT_EQ(file_.requests, (std::vector<std::vector<std::string>>{{"a", "b"}}));
    }
  }
}

TEST_F(ExtLibraryTest, ASaveAfterTheFileLostABlockKeepsItsStoredCopy) {
  LibraryFile("okna.dft");
  file_.contents = {{"a", 5}};
  // other_ now holds a with the file's 5 marks and b with its stored 1 mark.
  ReadBack(Section(drawing_.masterList, &MasterList::WriteExtLists));

  file_.contents.clear();
  // The file now gives nothing and fails, so the next read depends only on what other_ stored.
  file_.answer = false;
  Drawing later;
  ReadSection(later.masterList, &MasterList::ReadExtLists, Section(other_.masterList, &MasterList::WriteExtLists));
  // The save from other_ stored both the file's a and the copy of b it had kept.
  EXPECT_EQ(Contents(*later.masterList.Lists().Head()), (Listing{"a:5", "b:1"}));
}

TEST_F(ExtLibraryTest, ADamagedStoredBodyOffsetStopsTheStoredCopies) {
  const Bytes written = Section(drawing_.masterList, &MasterList::WriteExtLists);
  // The first body offset sits just after the two table entries, at HeaderSize + 103 + 8.
  ASSERT_EQ(Int32At(written, Table), HeaderSize + static_cast<int32_t>(Table) + 8);
  const struct {
    const char* id;
    size_t entry;
    int32_t offset;
    Listing expected;
  } cases[] = {
      {"first beyond the record", 0, 0x7FFFFFF0, {"a:0", "b:0"}},
      {"first into the headers", 0, HeaderSize + 10, {"a:0", "b:0"}},
      {"second negative", 1, -1, {"a:2", "b:0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    Bytes bytes = written;
    // Entry 0 is a's offset and entry 1 is b's, four bytes apart.
    PutInt32At(bytes, Table + 4 * c.entry, c.offset);
    Drawing reader;
    ReadSection(reader.masterList, &MasterList::ReadExtLists, bytes);
    const auto& read = *dynamic_cast<ExtXBlockList*>(reader.masterList.Lists().Head());
    // Stored copies are read in order up to the bad entry; that block and every one after it stay
    // empty, so a bad second entry still leaves a with 2 marks.
    EXPECT_EQ(Contents(read), c.expected);
    EXPECT_FALSE(read.IsProtected()) << "the protection data was not reached";
  }
}

TEST_F(ExtLibraryTest, ARecordEndOutsideTheSectionIsADamagedFile) {
  const Bytes written = Section(drawing_.masterList, &MasterList::WriteExtLists);
  // 0 and -1 lie before the section, HeaderSize + 6 ends right after the count and the end field
  // themselves, and the last is one byte past the section.
  for (int32_t end : {0, -1, HeaderSize + 6, HeaderSize + static_cast<int32_t>(written.size()) + 1}) {
    SCOPED_TRACE(end);
    Bytes bytes = written;
    PutInt32At(bytes, 2, end);
    Drawing reader;
    // Unlike a bad body offset, a bad record end makes the reader throw EOFException.
    EXPECT_THROW(ReadSection(reader.masterList, &MasterList::ReadExtLists, bytes), Vexa::EOFException);
  }
}

TEST_F(ExtLibraryTest, AStoredLibraryAlreadyHeldIsMergedNotAddedTwice) {
  LibraryFile("okna.dft");
  file_.contents = {{"a", 5}};
  // A library the new document took up before the file was read.
  XBlock* held = other_.masterList.FindOrLoadBlock(LibraryName, "a", FakeStream);
  ASSERT_NE(held, nullptr);

  // The section as a save wrote it twice over, from two runs.
  drawing_.masterList.Append(std::make_unique<ExtXBlockList>(LibraryName, "", FakeStream));
  // The second copy of the same library carries c, a block the first one lacks.
  AddBlock(*drawing_.masterList.Lists().Tail(), "c", 1);
  const ExtXBlockList& read = ReadBack(Section(drawing_.masterList, &MasterList::WriteExtLists));
  // Both stored records merge into one library: a keeps the file's 5 marks, while b and c come
  // from the stored copies.
  EXPECT_EQ(Contents(read), (Listing{"a:5", "b:1", "c:1"}));
  // The block other_ held before the read is the one kept, not a new one.
  EXPECT_EQ(read.FindHeldBlock("a"), held);
}

}  // namespace
