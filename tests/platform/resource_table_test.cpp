/*
 * Tests ResourceTable on blobs built by BlobWriter. Each entry is a 32-bit data size, a 32-bit
 * header size, a type id and a name id (0xFFFF and a number, or NUL-ended UTF-16), padding to 4
 * bytes, four fixed fields, and then the data padded to 4. The tests check lookup by number or by
 * name without regard to case, FromWin32 ids, the preference for language 0, strings read from
 * blocks of sixteen, and the rejection of any blob whose sizes or ids do not fit inside it.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "platform/win/module.h"
#include "platform/win/resource_table.h"

using platform::ResourceId;
using platform::ResourceTable;
using Bytes = std::vector<unsigned char>;

namespace {

// Writes resource blobs in the binary resource format, entry by entry.
class BlobWriter {
 public:
  using Id = std::variant<WORD, std::u16string>;

  // Type 0 and name 0 take 8 bytes and the fixed fields 16, so the header is 24 bytes and the
  // whole entry 32.
  BlobWriter() { Add(WORD{0}, WORD{0}, 0, {}); }  // the format's leading empty entry

  // The header size counts the two size fields (+8). The padding aligns the fixed fields to 4
  // bytes from the entry's start. Example: type 10 and name "NAME" take 4 + 10 = 14 bytes; 14 + 8
  // = 22 is padded to 24; adding the 16 fixed bytes gives a header size of 40.
  BlobWriter& Add(const Id& type, const Id& name, WORD language, const Bytes& data) {
    Bytes header;
    PutId(header, type);
    PutId(header, name);
    while ((header.size() + 8) % 4 != 0) header.push_back(0);
    Put32(header, 0);         // data version
    Put16(header, 0x1030);    // memory flags
    Put16(header, language);
    Put32(header, 0);         // version
    Put32(header, 0);         // characteristics
    // The data size comes first, then the header size, as the format requires.
    Put32(bytes, static_cast<DWORD>(data.size()));
    Put32(bytes, static_cast<DWORD>(header.size() + 8));
    bytes.insert(bytes.end(), header.begin(), header.end());
    bytes.insert(bytes.end(), data.begin(), data.end());
    while (bytes.size() % 4 != 0) bytes.push_back(0);
    return *this;
  }

  // Values are written little-endian, low byte first.
  static void Put16(Bytes& out, WORD v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
  }
  static void Put32(Bytes& out, DWORD v) {
    Put16(out, static_cast<WORD>(v));
    Put16(out, static_cast<WORD>(v >> 16));
  }

  Bytes bytes;

 private:
  // A numeric id is 0xFFFF followed by the number; a name is its UTF-16 units followed by a 0
  // unit.
  static void PutId(Bytes& out, const Id& id) {
    if (const WORD* number = std::get_if<WORD>(&id)) {
      Put16(out, 0xFFFF);
      Put16(out, *number);
      return;
    }
    for (char16_t c : std::get<std::u16string>(id)) Put16(out, c);
    Put16(out, 0);
  }
};

// A string table block: 16 entries of a length and UTF-16 units.
Bytes StringBlock(const std::vector<std::u16string>& texts) {
  // There are always 16 entries; entries past the given texts have length 0.
  Bytes block;
  for (size_t i = 0; i < 16; ++i) {
    std::u16string text = i < texts.size() ? texts[i] : u"";
    BlobWriter::Put16(block, static_cast<WORD>(text.size()));
    for (char16_t c : text) BlobWriter::Put16(block, c);
  }
  return block;
}

std::string AsText(std::span<const unsigned char> data) { return std::string(data.begin(), data.end()); }

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

}  // namespace

TEST(ResourceTable, FindsByNumberAndByNameWithoutRegardToCase) {
  BlobWriter blob;
  blob.Add(WORD{10}, WORD{7}, 0, Text("seven"))
      .Add(WORD{10}, u"TABOUTFORM", 0, Text("form"))
      .Add(u"LAYOUT", WORD{3}, 0, Text("odd"));  // odd size: the next entry is padded
  blob.Add(WORD{10}, WORD{8}, 0, Text("eight"));
  std::optional<ResourceTable> table = ResourceTable::Parse(blob.bytes);
  ASSERT_TRUE(table);
  // Four entries, so the leading empty entry is not counted.
  EXPECT_EQ(table->size(), 4u);

  struct Case {
    ResourceId type;
    ResourceId name;
    const char* data;
  } cases[] = {
      {ResourceId(10), ResourceId(7), "seven"},
      {ResourceId(10), ResourceId(8), "eight"},
      {ResourceId(10), ResourceId(u"TAboutForm"), "form"},
      {ResourceId::FromWin32(RT_RCDATA), ResourceId::FromWin32("#7"), "seven"},
      {ResourceId::FromWin32("layout"), ResourceId::FromWin32(MAKEINTRESOURCE(3)), "odd"},
  };
  for (const Case& c : cases) {
    const platform::ResourceEntry* entry = table->Find(c.type, c.name);
    ASSERT_NE(entry, nullptr) << c.data;
    EXPECT_EQ(AsText(entry->data), c.data);
  }
  // A missing name, a missing type, and a name longer than the stored one all give null.
  EXPECT_EQ(table->Find(ResourceId(10), ResourceId(9)), nullptr);
  EXPECT_EQ(table->Find(ResourceId(4), ResourceId(7)), nullptr);
  EXPECT_EQ(table->Find(ResourceId(10), ResourceId(u"TABOUTFORMX")), nullptr);
}

TEST(ResourceTable, PrefersTheLanguageNeutralEntry) {
  BlobWriter blob;
  // The English entry is added first, yet the neutral one is returned.
  blob.Add(WORD{10}, WORD{1}, 0x409, Text("english")).Add(WORD{10}, WORD{1}, 0, Text("neutral"));
  blob.Add(WORD{10}, WORD{2}, 0x409, Text("only"));
  std::optional<ResourceTable> table = ResourceTable::Parse(blob.bytes);
  ASSERT_TRUE(table);
  EXPECT_EQ(AsText(table->Find(ResourceId(10), ResourceId(1))->data), "neutral");
  // When no neutral entry exists, the only one is used.
  EXPECT_EQ(AsText(table->Find(ResourceId(10), ResourceId(2))->data), "only");
}

// An empty blob is valid and has no entries, unlike a blob cut inside an entry.
TEST(ResourceTable, AnEmptyBlobHasNoResources) {
  std::optional<ResourceTable> table = ResourceTable::Parse({});
  ASSERT_TRUE(table);
  EXPECT_EQ(table->size(), 0u);
}

// Block n holds the ids from (n-1)*16 up to n*16-1. Id 151 is in block 151/16+1 = 10 at index
// 151%16 = 7, where "Napaka" sits. Id 16 would be in block 2, which is missing.
TEST(ResourceTable, StringsComeFromBlocksOfSixteen) {
  BlobWriter blob;
  blob.Add(WORD{6}, WORD{1}, 0, StringBlock({u"", u"one", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"",
                                             u"", u"", u"fifteen"}));
  blob.Add(WORD{6}, WORD{10}, 0, StringBlock({u"", u"", u"", u"", u"", u"", u"", u"Napaka"}));
  std::optional<ResourceTable> table = ResourceTable::Parse(blob.bytes);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->String(1), u"one");
  EXPECT_EQ(table->String(15), u"fifteen");
  EXPECT_EQ(table->String(151), u"Napaka");
  EXPECT_EQ(table->String(0), u"");
  EXPECT_EQ(table->String(16), u"");
  EXPECT_EQ(table->String(0x10001), u"");  // not a 16-bit id
}

TEST(ResourceTable, DamagedStringBlockReadsAsMissing) {
  Bytes block;
  BlobWriter::Put16(block, 1);
  BlobWriter::Put16(block, u'a');
  // The second entry and every one after it can no longer be read.
  BlobWriter::Put16(block, 100);  // says 100 units, holds one
  BlobWriter::Put16(block, u'b');
  BlobWriter blob;
  blob.Add(WORD{6}, WORD{1}, 0, block);
  std::optional<ResourceTable> table = ResourceTable::Parse(blob.bytes);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->String(0), u"a");
  EXPECT_EQ(table->String(1), u"");
  EXPECT_EQ(table->String(5), u"");  // beyond the block's end
}

TEST(ResourceTable, RejectsMalformedBlobs) {
  const Bytes valid = BlobWriter().Add(WORD{10}, u"NAME", 0, Text("data")).bytes;
  // This is the 32 bytes of the leading entry the constructor writes.
  const size_t second = 32;  // where the entry after the leading empty one starts

  // Overwrites four bytes at offset with value in little-endian order.
  auto patched = [&](size_t offset, DWORD value) {
    Bytes b = valid;
    for (int i = 0; i < 4; ++i) b[offset + i] = static_cast<unsigned char>(value >> (8 * i));
    return b;
  };
  // Reads back the header size stored four bytes into the entry, which is 40 for this blob.
  auto headerSize = [&](size_t entry) {
    return valid[entry + 4] | (valid[entry + 5] << 8) | (valid[entry + 6] << 16) | (valid[entry + 7] << 24);
  };
  // A header that ends after the four letters of "NAME", before its NUL.
  const Bytes nameUnterminated = patched(second + 4, 8 + 4 + 8);

  struct Case {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"shorter than a header's sizes", Bytes(valid.begin(), valid.begin() + 6)},
      {"header cut short", Bytes(valid.begin(), valid.begin() + second + 12)},
      {"data cut short", Bytes(valid.begin(), valid.end() - 2)},
      {"data size past the end", patched(second, 1000)},
      {"data size overflowing", patched(second, 0xFFFFFFFF)},
      {"header size past the end", patched(second + 4, 0x7FFFFFFF)},
      {"header size below its own fields", patched(second + 4, 4)},
      {"header too small for its fixed fields", patched(second + 4, static_cast<DWORD>(headerSize(second) - 4))},
      {"name without its terminator inside the header", nameUnterminated},
  };
  ASSERT_TRUE(ResourceTable::Parse(valid));
  for (const Case& c : cases) {
    // Each case is copied into a vector of its own size, so a read past its end is seen by the
    // address checker.
    Bytes exact(c.bytes.begin(), c.bytes.end());  // no slack after the blob
    EXPECT_FALSE(ResourceTable::Parse(exact)) << c.what;
  }
}

// Run under the address checker: no read may fall outside the cut blob.
TEST(ResourceTable, EveryTruncationStaysInsideTheBlob) {
  BlobWriter blob;
  blob.Add(u"TYPE", u"A NAME", 0, Text("abc")).Add(WORD{6}, WORD{1}, 0, StringBlock({u"x", u"y"}));  // no padding at the end
  for (size_t length = 0; length < blob.bytes.size(); ++length) {
    Bytes cut(blob.bytes.begin(), blob.bytes.begin() + static_cast<std::ptrdiff_t>(length));
    std::optional<ResourceTable> table = ResourceTable::Parse(cut);
    if (table) {  // cut at an entry's end
      // Only the first entry can be complete in a blob shorter than the whole.
      EXPECT_LE(table->size(), 1u) << length;
      // Looks up a string on the partial table so that its block reads are exercised too.
      table->String(1);
    }
  }
  std::optional<ResourceTable> whole = ResourceTable::Parse(blob.bytes);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->String(1), u"y");
}
