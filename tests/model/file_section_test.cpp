/*
 * Tests the section file format that Vexa::FileSectionClient writes and reads. After a fixed
 * 8-byte header, each section is a 2-byte id, a 4-byte absolute end offset and its payload, all
 * little-endian, and a 2-byte zero ends the list. Doc registers three FileSections in its table
 * and lists their ids in a zero-terminated order; WriteSections walks that order, and ReadSections
 * hands each id it meets to the section that FindSection returns. The fixture saves through a real
 * UFile in a temporary folder, or stores hand-made bytes with Store, then loads them back and
 * checks what each reader recorded in visited.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/file_section.h"
#include "model/file_section_client.h"
#include "model/ufile.h"
#include "model/vexa_string.h"
#include "tests/common/temp_folder.h"

using Bytes = std::vector<unsigned char>;

namespace {

// A document with three sections: 0x1001 holds a 16-bit number, 0x1004 a
// string, 0x1005 one byte per character of a text (nothing when it is
// empty). The readers record what they saw.
class Doc : public Vexa::FileSectionClient {
 public:
  // The order list must end in 0 because SectionOrder hands it out as a bare pointer; the default
  // writes the three sections in id order.
  explicit Doc(std::vector<uint16_t> order = {0x1001, 0x1004, 0x1005, 0}) : order_(std::move(order)) {}

  // The base class finds sections only through the table, so an id that no FileSection registered
  // gives a null section.
  Vexa::FileSection* FindSection(uint16_t id) override { return table_.Find(id); }
  const uint16_t* SectionOrder() override { return order_.data(); }

  // The writers serialise these fields and the readers overwrite them; visited records each reader
  // call in order, so tests can see which sections were read and which were skipped.
  int16_t number = 0;
  std::string name;
  std::string bytes;
  std::vector<uint16_t> visited;

 private:
  void WriteNumber(Vexa::UFile& f) { f.WriteValue(number); }
  // Ignores the end offset and always takes two bytes, so a longer payload shows whether the
  // caller moves on to the section's recorded end.
  void ReadNumber(Vexa::UFile& f, long) {
    visited.push_back(0x1001);
    number = f.ReadValue<int16_t>();
  }
  // The string goes out as a 2-byte length and then its characters, e.g. "ab" as 2, 0, 'a', 'b'.
  void WriteName(Vexa::UFile& f) { f.WriteString(name.c_str()); }
  void ReadName(Vexa::UFile& f, long) {
    visited.push_back(0x1004);
    Vexa::String text;
    f.ReadString(text);
    name = text.CStr();
  }
  // An empty text writes no bytes, which is how the tests get a writer that produces nothing.
  void WriteBytes(Vexa::UFile& f) {
    for (char c : bytes) f.WriteValue(c);
  }
  // The only reader that uses the end offset: it takes characters until the file position reaches
  // it, so the payload length comes from the section header alone.
  void ReadBytes(Vexa::UFile& f, long end) {
    visited.push_back(0x1005);
    bytes.clear();
    while (f.Tell() < end) bytes += f.ReadValue<char>();
  }

  std::vector<uint16_t> order_;
  // Must be declared before the three FileSection members: members are built in declaration order,
  // and each section registers itself in table_ when it is constructed.
  Vexa::FileSectionTable table_;
  Vexa::FileSection number_{table_, 0x1001, &Doc::WriteNumber, &Doc::ReadNumber};
  Vexa::FileSection name_{table_, 0x1004, &Doc::WriteName, &Doc::ReadName};
  Vexa::FileSection bytes_{table_, 0x1005, &Doc::WriteBytes, &Doc::ReadBytes};
};

// Put before every expected and stored body; the end offsets count it, so the first section starts
// at offset 8.
const Bytes kSectionFileHeader = {0x89, 0x19, 0x08, 0x07, 1, 0, 0, 0};

Bytes WithSectionFileHeader(const Bytes& body) {
  Bytes bytes = kSectionFileHeader;
  bytes.insert(bytes.end(), body.begin(), body.end());
  return bytes;
}

class FileSectionTest : public ::testing::Test {
 protected:
  // written_ points into doc's order list at the id where writing stopped, so it is valid only
  // while doc lives.
  void Save(Doc& doc) {
    ASSERT_TRUE(file_.Create(path_.c_str(), 1));
    ASSERT_EQ(file_.Open(path_.c_str()), 1);
    written_ = doc.WriteSections(file_);
    EXPECT_EQ(file_.Close(), 1);
  }
  // Reads the file into doc; throws what the reading throws.
  int Load(Doc& doc, uint16_t onlyId = 0) {
    // The file is left open; ReadSections returns 1 when the sections were read, or 0 when onlyId
    // names a section the file does not hold.
    EXPECT_EQ(file_.Open(path_.c_str()), 1);
    return doc.ReadSections(file_, onlyId);
  }
  // Writes raw bytes after the header without any writer, so the reader can be fed unknown or
  // damaged layouts.
  void Store(const Bytes& body) { TempFolder::WriteBytes(path_, WithSectionFileHeader(body)); }

  TempFolder folder_;
  std::string path_ = folder_.File("doc.dft");
  Vexa::UFile file_;
  const uint16_t* written_ = nullptr;
};

// End offsets are absolute: the number section fills 8..15 (2 id bytes, 4 offset bytes and 2
// payload bytes), so its end reads 16 and the next section starts there.
TEST_F(FileSectionTest, SectionsAreIdEndAndPayloadThenZero) {
  Doc doc;
  doc.number = 0x0102;
  doc.name = "ab";
  doc.bytes = "xyz";
  Save(doc);
  // A zero under written_ means the whole order list was written, terminator included.
  EXPECT_EQ(*written_, 0);
  EXPECT_EQ(TempFolder::ReadBytes(path_), WithSectionFileHeader({
                                              0x01, 0x10, 16, 0, 0, 0, 0x02, 0x01,             // 8..15
                                              0x04, 0x10, 26, 0, 0, 0, 2, 0, 'a', 'b',         // 16..25
                                              0x05, 0x10, 35, 0, 0, 0, 'x', 'y', 'z',          // 26..34
                                              0, 0}));

  Doc read;
  EXPECT_EQ(Load(read), 1);
  EXPECT_EQ(read.number, 0x0102);
  EXPECT_EQ(read.name, "ab");
  EXPECT_EQ(read.bytes, "xyz");
  EXPECT_EQ(read.visited, (std::vector<uint16_t>{0x1001, 0x1004, 0x1005}));
}

TEST_F(FileSectionTest, SectionWhoseWriterWritesNothingLeavesNoTrace) {
  // With 0x1005 first and empty, its header is dropped and the number section still starts at
  // offset 8.
  Doc middle({0x1005, 0x1001, 0});
  middle.number = 9;
  Save(middle);
  EXPECT_EQ(TempFolder::ReadBytes(path_), WithSectionFileHeader({0x01, 0x10, 16, 0, 0, 0, 9, 0, 0, 0}));

  // As the last section, the terminator overwrites the start of its
  // header; the rest stays behind the terminator.
  Doc last({0x1001, 0x1005, 0});
  last.number = 9;
  Save(last);
  // 14 bytes of body: the number section at 8..15, the terminator at 16..17, then the 4 offset
  // bytes left over from the dropped header.
  EXPECT_EQ(TempFolder::ReadBytes(path_), WithSectionFileHeader({0x01, 0x10, 16, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0}));
  Doc read;
  EXPECT_EQ(Load(read), 1);
  EXPECT_EQ(read.visited, (std::vector<uint16_t>{0x1001}));
}

TEST_F(FileSectionTest, WritingToAFullDiskFailsInsteadOfReportingSuccess) {
  // Every write to /dev/full fails, so even a failure that only shows when the buffer is flushed
  // must throw.
  file_.Open("/dev/full");
  ASSERT_TRUE(file_.IsOpen());
  Doc withSections;
  withSections.name = "n";
  EXPECT_THROW(withSections.WriteSections(file_), Vexa::WriteException);
  // The terminator alone stays in the buffer until the end of the list.
  Doc empty({0});
  EXPECT_THROW(empty.WriteSections(file_), Vexa::WriteException);
}

TEST_F(FileSectionTest, HeaderAndTerminatorAloneHoldNoSections) {
  Store({0, 0});
  Doc doc;
  EXPECT_EQ(Load(doc), 1);
  EXPECT_TRUE(doc.visited.empty());
}

TEST_F(FileSectionTest, UnknownSectionsAreSkippedByTheirEnd) {
  // Id 0x7777 has no FileSection, so reading jumps straight to offset 17 and the known section
  // after it is read as usual.
  Store({0x77, 0x77, 17, 0, 0, 0, 1, 2, 3,  // unknown, 8..16
         0x01, 0x10, 25, 0, 0, 0, 5, 0,     // 17..24
         0, 0});
  Doc doc;
  EXPECT_EQ(Load(doc), 1);
  EXPECT_EQ(doc.visited, (std::vector<uint16_t>{0x1001}));
  EXPECT_EQ(doc.number, 5);
}

TEST_F(FileSectionTest, ReaderThatReadsTooLittleOrTooMuchIsMovedToTheEnd) {
  // The first reader stops at 16 against an end of 18, and the string reader runs past 27; both
  // times reading resumes at the recorded end, so the third section at 27 is still found.
  Store({0x01, 0x10, 18, 0, 0, 0, 7, 0, 0xEE, 0xEE,  // two bytes more than the reader takes
         0x04, 0x10, 27, 0, 0, 0, 3, 0, 'a',         // the string runs past the end
         0x01, 0x10, 35, 0, 0, 0, 8, 0,
         0, 0});
  Doc doc;
  EXPECT_EQ(Load(doc), 1);
  EXPECT_EQ(doc.visited, (std::vector<uint16_t>{0x1001, 0x1004, 0x1001}));
  EXPECT_EQ(doc.number, 8);
}

TEST_F(FileSectionTest, OnlyIdReadsOneSectionAndStopsThere) {
  Doc doc;
  doc.number = 1;
  doc.name = "n";
  doc.bytes = "b";
  Save(doc);

  Doc read;
  EXPECT_EQ(Load(read, 0x1004), 1);
  EXPECT_EQ(read.visited, (std::vector<uint16_t>{0x1004}));
  EXPECT_EQ(read.name, "n");
  // 8 + 8 + 6 + 3 = 25 is the name section's end: the file header, the number section, the name's
  // id and offset, then length 1 in two bytes plus 'n'.
  EXPECT_EQ(file_.Tell(), 8 + 8 + 6 + 3);  // where the reader stopped

  Doc none;
  EXPECT_EQ(Load(none, 0x1003), 0);
  EXPECT_TRUE(none.visited.empty());
}

TEST_F(FileSectionTest, IdWithoutSectionEndsTheFileWithoutTerminator) {
  // 0x2222 has no registered section, so writing stops there, returns a pointer to it and leaves
  // the file without a terminator.
  Doc doc({0x1001, 0x2222, 0x1004, 0});
  doc.number = 3;
  doc.name = "x";
  Save(doc);
  EXPECT_EQ(*written_, 0x2222);
  EXPECT_EQ(TempFolder::ReadBytes(path_), WithSectionFileHeader({0x01, 0x10, 16, 0, 0, 0, 3, 0}));

  Doc read;
  // The number section is read first, then the file ends where the next id should be; the value
  // already read stays in read.
  EXPECT_THROW(Load(read), Vexa::EOFException);
  EXPECT_EQ(read.number, 3);
}

TEST_F(FileSectionTest, EndOffsetThatDoesNotMoveForwardIsADamagedFile) {
  // In each case the end offset is not past the 6-byte header, lies outside the file, or is cut
  // off, and each must throw EOFException.
  const struct {
    const char* id;
    Bytes body;
  } cases[] = {
      {"end at the section's own start", {0x77, 0x77, 8, 0, 0, 0, 0, 0}},
      {"end inside the header", {0x77, 0x77, 12, 0, 0, 0, 0, 0}},
      {"end at the file's start", {0x77, 0x77, 0, 0, 0, 0, 0, 0}},
      {"negative end", {0x77, 0x77, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0}},
      {"known section pointing back", {0x01, 0x10, 16, 0, 0, 0, 1, 0, 0x01, 0x10, 8, 0, 0, 0, 2, 0, 0, 0}},
      {"end beyond the file", {0x77, 0x77, 0x00, 0x10, 0, 0, 0, 0}},
      {"no end after the id", {0x77, 0x77, 8}},
  };
  for (const auto& c : cases) {
    Store(c.body);
    Doc doc;
    EXPECT_THROW(Load(doc), Vexa::EOFException) << c.id;
  }
}

TEST_F(FileSectionTest, EmptyPayloadIsAccepted) {
  // An end of 14 is exactly the end of the first section's header: a zero-length payload that is
  // accepted, unlike the end of 12 above.
  Store({0x77, 0x77, 14, 0, 0, 0, 0x01, 0x10, 22, 0, 0, 0, 4, 0, 0, 0});
  Doc doc;
  EXPECT_EQ(Load(doc), 1);
  EXPECT_EQ(doc.number, 4);
}

TEST_F(FileSectionTest, TableFindsTheFirstSectionWithAnId) {
  // Every construction registers, duplicates included, and Find returns the first section
  // registered for an id.
  Vexa::FileSectionTable table;
  Vexa::FileSection first(table, 5, nullptr, nullptr);
  Vexa::FileSection second(table, 5, nullptr, nullptr);
  Vexa::FileSection other(table, 6, nullptr, nullptr);
  EXPECT_EQ(table.Count(), 3);
  EXPECT_EQ(table.Find(5), &first);
  EXPECT_EQ(table.Find(6), &other);
  EXPECT_EQ(table.Find(7), nullptr);
}

TEST_F(FileSectionTest, BaseClientHasNoSectionsAndWritesOnlyTheTerminator) {
  Vexa::FileSectionClient client;
  ASSERT_TRUE(file_.Create(path_.c_str(), 1));
  ASSERT_EQ(file_.Open(path_.c_str()), 1);
  EXPECT_EQ(*client.WriteSections(file_), 0);
  // A client with no sections returns 0 when asked to read 0x1001.
  EXPECT_EQ(client.ReadSection(file_, 0x1001, 20), 0);
  file_.Close();
  EXPECT_EQ(TempFolder::ReadBytes(path_), WithSectionFileHeader({0, 0}));
}

}  // namespace
