// Files larger than what UFile keeps in memory: patches of bytes written
// long ago or a moment ago, reads that cross into bytes not yet loaded, and
// writes mixed with reads in an existing file.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/ufile.h"
#include "tests/common/temp_folder.h"

using Bytes = std::vector<unsigned char>;

namespace {

constexpr long HeaderSize = 8;
// Well above any buffer a file keeps in memory.
constexpr long LargeSize = 3000000;

void PutLe32(Bytes& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

Bytes Pattern(size_t size) {
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(i * 7 % 251);
  return bytes;
}

class UFileBufferTest : public ::testing::Test {
 protected:
  TempFolder folder_;
  std::string path_ = folder_.File("a.dft");
  Vexa::UFile file_;
};

// Records as block records are written: a placeholder end, the body, then
// the end patched in and the writer back at the end. One far patch goes to
// the first record after the rest is written.
TEST_F(UFileBufferTest, PatchedRecordsReadBackBeforeAndAfterClosing) {
  ASSERT_TRUE(file_.Create(path_.c_str(), 1));
  ASSERT_EQ(file_.Open(path_.c_str()), 1);
  Bytes expected = TempFolder::ReadBytes(path_);
  file_.Seek(HeaderSize);
  for (int i = 0; static_cast<long>(expected.size()) < LargeSize; ++i) {
    const long start = file_.Tell();
    file_.WriteValue(int32_t{-1});
    const Bytes body = Pattern(i % 97);
    file_.Write(body.data(), static_cast<int>(body.size()));
    const long end = file_.Tell();
    ASSERT_TRUE(file_.Seek(start));
    file_.WriteValue(static_cast<int32_t>(end));
    ASSERT_TRUE(file_.Seek(end));

    expected.resize(start + 4);
    PutLe32(expected, start, static_cast<uint32_t>(end));
    expected.insert(expected.end(), body.begin(), body.end());
    ASSERT_EQ(file_.Tell(), static_cast<long>(expected.size()));
  }
  const long end = file_.Tell();
  file_.Seek(HeaderSize);
  file_.WriteValue(uint32_t{0xA1B2C3D4});
  PutLe32(expected, HeaderSize, 0xA1B2C3D4);
  file_.Seek(end);
  file_.WriteValue(int16_t{0});
  expected.insert(expected.end(), {0, 0});

  Bytes read(expected.size());
  file_.Seek(0);
  file_.Read(read.data(), static_cast<int>(read.size()));
  EXPECT_EQ(read, expected);
  EXPECT_THROW(file_.ReadValue<char>(), Vexa::EOFException);
  EXPECT_EQ(file_.Close(), 1);
  EXPECT_EQ(TempFolder::ReadBytes(path_), expected);
}

// Records as saving writes them: the end offset left open and filled in
// behind the record, near or long after it left the buffer, while the
// writing goes on where it was.
TEST_F(UFileBufferTest, EndsFilledInBehindTheirRecordsLeaveThePositionWhereItWas) {
  ASSERT_TRUE(file_.Create(path_.c_str(), 1));
  ASSERT_EQ(file_.Open(path_.c_str()), 1);
  Bytes expected = TempFolder::ReadBytes(path_);
  ASSERT_TRUE(file_.Seek(HeaderSize));
  const long first = file_.OpenEnd();
  expected.insert(expected.end(), 4, 0xFF);
  for (int i = 0; static_cast<long>(expected.size()) < LargeSize; ++i) {
    const long field = file_.OpenEnd();
    expected.insert(expected.end(), 4, 0xFF);
    const Bytes body = Pattern(i % 97);
    file_.Write(body.data(), static_cast<int>(body.size()));
    expected.insert(expected.end(), body.begin(), body.end());
    file_.CloseEnd(field);
    PutLe32(expected, field, static_cast<uint32_t>(expected.size()));
    ASSERT_EQ(file_.Tell(), static_cast<long>(expected.size()));
  }
  file_.CloseEnd(first);
  PutLe32(expected, first, static_cast<uint32_t>(expected.size()));
  EXPECT_EQ(file_.Tell(), static_cast<long>(expected.size()));
  file_.WriteValue(int16_t{0x0102});
  expected.insert(expected.end(), {0x02, 0x01});

  Bytes read(expected.size());
  ASSERT_TRUE(file_.Seek(0));
  file_.Read(read.data(), static_cast<int>(read.size()));
  EXPECT_TRUE(read == expected);
  EXPECT_EQ(file_.Close(), 1);
  EXPECT_TRUE(TempFolder::ReadBytes(path_) == expected);
}

TEST_F(UFileBufferTest, ReadsAndWritesMixInAnExistingFile) {
  Bytes expected = Pattern(LargeSize);
  expected[0] = 0x89, expected[1] = 0x19, expected[2] = 0x08, expected[3] = 0x07;
  TempFolder::WriteBytes(path_, expected);
  ASSERT_EQ(file_.Open(path_.c_str()), 1);

  // Pieces of every size cross from loaded bytes into bytes not loaded yet.
  Bytes read;
  for (int size = 1; static_cast<long>(read.size()) < LargeSize - HeaderSize; size = size % 5000 + 37) {
    Bytes piece(std::min<long>(size, LargeSize - HeaderSize - static_cast<long>(read.size())));
    file_.Read(piece.data(), static_cast<int>(piece.size()));
    read.insert(read.end(), piece.begin(), piece.end());
  }
  EXPECT_EQ(read, Bytes(expected.begin() + HeaderSize, expected.end()));

  // A patch among bytes just read; the bytes behind it are still the file's.
  const auto patchAt = [&](long at) {
    ASSERT_TRUE(file_.Seek(at));
    file_.Write("abc", 3);
    expected[at] = 'a', expected[at + 1] = 'b', expected[at + 2] = 'c';
    unsigned char behind[5];
    file_.Read(behind, 5);
    EXPECT_EQ(Bytes(behind, behind + 5), Bytes(expected.begin() + at + 3, expected.begin() + at + 8)) << at;
  };
  patchAt(LargeSize - 100);

  // Writing behind the end leaves zeros in the gap.
  ASSERT_TRUE(file_.Seek(LargeSize + 5));
  file_.WriteValue<char>('z');
  expected.insert(expected.end(), {0, 0, 0, 0, 0, 'z'});
  ASSERT_TRUE(file_.Seek(LargeSize));
  unsigned char gap[6];
  file_.Read(gap, 6);
  EXPECT_EQ(Bytes(gap, gap + 6), Bytes(expected.end() - 6, expected.end()));

  // A patch far before the bytes just written.
  patchAt(1000);
  EXPECT_EQ(file_.Close(), 1);
  EXPECT_EQ(TempFolder::ReadBytes(path_), expected);
}

TEST_F(UFileBufferTest, FullDiskFailsTheClose) {
  file_.Open("/dev/full");
  ASSERT_TRUE(file_.IsOpen());
  file_.WriteValue<int32_t>(1);
  EXPECT_EQ(file_.Close(), 0);
  EXPECT_FALSE(file_.IsOpen());
}

}  // namespace
