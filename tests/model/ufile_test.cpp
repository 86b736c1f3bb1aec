/*
 * Checks the drawing-file wrapper UFile against files written and read byte by byte through
 * TempFolder. Create writes an eight-byte header, four signature bytes and a four-byte
 * little-endian version, and leaves the file closed. Open accepts only a file that starts with
 * that header and leaves the position just past it. The Read and Write calls move little-endian
 * numbers and length-prefixed strings; a short read raises EOFException and a failed write
 * WriteException. Every test reuses the one temporary path of the fixture, so each one creates or
 * rewrites the file before opening it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/ufile.h"
#include "model/vexa_string.h"
#include "tests/common/temp_folder.h"

using Bytes = std::vector<unsigned char>;

namespace {

const Bytes kHeader = {0x89, 0x19, 0x08, 0x07, 0x03, 0x00, 0x01, 0x00};  // version 0x00010003

// Puts the header in front of body, so Open accepts the result and reading at offset 8 starts on
// body's first byte.
Bytes WithHeader(const Bytes& body) {
  Bytes bytes = kHeader;
  bytes.insert(bytes.end(), body.begin(), body.end());
  return bytes;
}

class UFileTest : public ::testing::Test {
 protected:
  // A file of the given bytes, opened; the test then reads from offset 8.
  Vexa::UFile& OpenWith(const Bytes& body) {
    TempFolder::WriteBytes(path_, WithHeader(body));
    // EXPECT rather than ASSERT: a failed open is reported, but the helper still returns the file
    // and the caller carries on.
    EXPECT_EQ(file_.Open(path_.c_str()), 1);
    return file_;
  }

  TempFolder folder_;
  // Declared after folder_ because members are initialized in declaration order, so the folder
  // exists when this path is built.
  std::string path_ = folder_.File("a.dft");
  Vexa::UFile file_;
};

TEST_F(UFileTest, CreateWritesSignatureAndVersionAndOpenReadsThem) {
  EXPECT_TRUE(file_.Create(path_.c_str(), 0x00010003));
  EXPECT_FALSE(file_.IsOpen());
  EXPECT_EQ(TempFolder::ReadBytes(path_), kHeader);

  Vexa::UFile reader;
  EXPECT_EQ(reader.Open(path_.c_str()), 1);
  EXPECT_EQ(reader.Version(), 0x00010003);
  // Open has consumed the signature and the version, four bytes each.
  EXPECT_EQ(reader.Tell(), 8);
  EXPECT_EQ(reader.Close(), 1);
  // A second Close on a file that is already closed returns 0 instead of 1.
  EXPECT_EQ(reader.Close(), 0);
}

TEST_F(UFileTest, CreateTruncatesAnExistingFile) {
  TempFolder::WriteBytes(path_, Bytes(100, 0xAA));
  EXPECT_TRUE(file_.Create(path_.c_str(), 7));
  // The 100 old bytes are gone and version 7 is written as four bytes, low byte first, so the file
  // is exactly eight bytes long.
  EXPECT_EQ(TempFolder::ReadBytes(path_), (Bytes{0x89, 0x19, 0x08, 0x07, 7, 0, 0, 0}));
}

TEST_F(UFileTest, OpenRefusesWhatIsNotADrawingFile) {
  const struct {
    const char* id;
    Bytes bytes;
  } cases[] = {
      {"other signature", {0x89, 0x19, 0x08, 0x08, 3, 0, 1, 0}},
      {"big-endian signature", {0x07, 0x08, 0x19, 0x89, 3, 0, 1, 0}},
      {"shorter than signature", {0x89, 0x19, 0x08}},
      {"no version", {0x89, 0x19, 0x08, 0x07, 3, 0}},
      {"empty", {}},
  };
  // Every case reuses file_, and the Close at the end of each loop makes the next Open start from
  // a closed file.
  for (const auto& c : cases) {
    TempFolder::WriteBytes(path_, c.bytes);
    EXPECT_EQ(file_.Open(path_.c_str()), 0) << c.id;
    file_.Close();
  }
  EXPECT_EQ(file_.Open(folder_.File("missing.dft").c_str()), 0);
  EXPECT_FALSE(file_.IsOpen());
  // Create returns false when the parent folder does not exist.
  EXPECT_FALSE(file_.Create(folder_.File("no-such-folder/a.dft").c_str(), 1));
}

TEST_F(UFileTest, ReadOnlyFileOpensAndReads) {
  TempFolder::WriteBytes(path_, WithHeader({0x34, 0x12}));
  // Removing write permission must not make Open fail; the body bytes 0x34, 0x12 read back as
  // 0x1234 because the value is little-endian.
  ASSERT_EQ(chmod(path_.c_str(), 0444), 0);
  ASSERT_EQ(file_.Open(path_.c_str()), 1);
  EXPECT_EQ(file_.ReadValue<int16_t>(), 0x1234);
}

TEST_F(UFileTest, FileThatCannotBeWrittenOpensReadOnlyAndFailsOnWrite) {
  // A running program cannot be opened for writing, not even by root.
  file_.Open("/proc/self/exe");
  // The result of Open is ignored: the program file has no drawing signature, yet it must stay
  // open for reading.
  ASSERT_TRUE(file_.IsOpen());
  char elf[3];
  // Seek(1) skips the first byte of the program file, so the three bytes read next are the letters
  // E, L and F.
  file_.Seek(1);
  file_.Read(elf, 3);
  EXPECT_EQ(std::string(elf, 3), "ELF");
  // Writing to a file that could only be opened for reading throws WriteException.
  EXPECT_THROW(file_.Write("x", 1), Vexa::WriteException);
}

TEST_F(UFileTest, NumbersAreLittleEndian) {
  ASSERT_TRUE(file_.Create(path_.c_str(), 1));
  ASSERT_EQ(file_.Open(path_.c_str()), 1);
  file_.WriteValue<int16_t>(-2);
  file_.WriteValue<uint32_t>(0x11223344);
  file_.WriteValue(1.5);
  file_.WriteValue<char>('A');
  file_.Close();
  // After the header come -2 as FE FF, the uint32 with its low byte first, the double 1.5 as eight
  // bytes with its high-order bytes F8 3F last, and the char as a single byte with no padding.
  EXPECT_EQ(TempFolder::ReadBytes(path_),
            (Bytes{0x89, 0x19, 0x08, 0x07, 1, 0, 0, 0, 0xFE, 0xFF, 0x44, 0x33, 0x22, 0x11, 0, 0, 0, 0, 0, 0,
                   0xF8, 0x3F, 'A'}));

  ASSERT_EQ(file_.Open(path_.c_str()), 1);
  EXPECT_EQ(file_.ReadValue<int16_t>(), -2);
  EXPECT_EQ(file_.ReadValue<uint32_t>(), 0x11223344u);
  EXPECT_EQ(file_.ReadValue<double>(), 1.5);
  EXPECT_EQ(file_.ReadValue<char>(), 'A');
  // The body is 2+4+8+1 = 15 bytes after the 8-byte header, 23 in all, and all of them are
  // consumed, so one more char read reaches the end.
  EXPECT_THROW(file_.ReadValue<char>(), Vexa::EOFException);
}

TEST_F(UFileTest, ShortReadIsTheEndOfTheFile) {
  Vexa::UFile& file = OpenWith({1, 2, 3});
  // Only three body bytes remain, so a four-byte read throws instead of returning a partial value.
  EXPECT_THROW(file.ReadValue<int32_t>(), Vexa::EOFException);

  // Rewriting and reopening puts the position back at offset 8; file refers to file_, so it is
  // still valid.
  OpenWith({1, 2, 3});
  char buffer[4];
  EXPECT_EQ(file.Read(buffer, 2), 2);
  // Only one byte remains for this two-byte read, and it throws EOFException instead of returning
  // a short count.
  EXPECT_THROW(file.Read(buffer, 2), Vexa::EOFException);
}

TEST_F(UFileTest, ExceptionsCarryTheirTexts) {
  EXPECT_STREQ(Vexa::EOFException().what(), "Reading : EOF detected!");
  EXPECT_EQ(Vexa::WriteException().why(), "Writing : Not written properly!");
}

TEST_F(UFileTest, StringsRoundTripWithTheirLength) {
  ASSERT_TRUE(file_.Create(path_.c_str(), 1));
  ASSERT_EQ(file_.Open(path_.c_str()), 1);
  // Each string is written as a two-byte little-endian length followed by its bytes, with no
  // terminator; "Šrafura" is 7 bytes, so 7, 0 comes first.
  file_.WriteString("Šrafura");
  file_.WriteString(nullptr);
  file_.WriteString("");
  file_.Close();
  // "Š" is one CP1250 byte; null and empty write the length 0 alone.
  EXPECT_EQ(TempFolder::ReadBytes(path_),
            (Bytes{0x89, 0x19, 0x08, 0x07, 1, 0, 0, 0, 7, 0, 0x8A, 'r', 'a', 'f', 'u', 'r', 'a', 0, 0, 0, 0}));

  ASSERT_EQ(file_.Open(path_.c_str()), 1);
  Vexa::String text("old");
  // ReadString replaces the earlier contents of text, and each call consumes one length and its
  // bytes.
  file_.ReadString(text);
  EXPECT_STREQ(text.CStr(), "Šrafura");
  file_.ReadString(text);
  EXPECT_TRUE(text.IsEmpty());
  file_.ReadString(text);
  EXPECT_TRUE(text.IsEmpty());
}

TEST_F(UFileTest, LongestStringFitsAndLongerOneIsRefused) {
  ASSERT_TRUE(file_.Create(path_.c_str(), 1));
  ASSERT_EQ(file_.Open(path_.c_str()), 1);
  // 32767 is the longest length that leaves the top bit of the two-byte prefix clear.
  const std::string longest(32767, 'x');
  file_.WriteString(longest.c_str());
  // The 32768-byte string is refused with WriteException; the read that follows finds the end
  // right after the first string, so the refused one wrote nothing.
  EXPECT_THROW(file_.WriteString(std::string(32768, 'y').c_str()), Vexa::WriteException);
  file_.Close();

  ASSERT_EQ(file_.Open(path_.c_str()), 1);
  Vexa::String text;
  file_.ReadString(text);
  EXPECT_EQ(std::strlen(text.CStr()), 32767u);
  EXPECT_THROW(file_.ReadValue<char>(), Vexa::EOFException);
}

TEST_F(UFileTest, DamagedStringLengthIsTheEndOfTheFile) {
  Vexa::String text("old");
  // 0xFFFF and 0x8000 both have the top bit set, and ReadString throws EOFException for them even
  // though bytes follow.
  EXPECT_THROW(OpenWith({0xFF, 0xFF, 'a', 'b'}).ReadString(text), Vexa::EOFException);
  EXPECT_THROW(OpenWith({0x00, 0x80}).ReadString(text), Vexa::EOFException);

  // A length beyond the end of the file leaves a readable text behind.
  EXPECT_THROW(OpenWith({5, 0, 'a', 'b'}).ReadString(text), Vexa::EOFException);
  // Even after the throw, text is still a terminated string no longer than the five bytes the
  // length announced.
  EXPECT_LE(std::strlen(text.CStr()), 5u);
}

TEST_F(UFileTest, FullDiskFailsTheWriteWhenBufferedDataIsFlushed) {
  // /dev/full reads zeros (no signature) but stays open for writing.
  file_.Open("/dev/full");
  ASSERT_TRUE(file_.IsOpen());
  // The four bytes stay in the buffer, so the write itself succeeds and only Flush, which pushes
  // them out to the device, reports the failure.
  file_.WriteValue<int32_t>(1);
  EXPECT_THROW(file_.Flush(), Vexa::WriteException);
}

}  // namespace
