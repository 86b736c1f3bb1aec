/*
 * Builds Zorbo test files in memory and reads exported ones back, on top of a document test
 * fixture. Records appends fields and returns itself, so a file is written as one chain of calls.
 * Each record is a 10-byte header, four int16 fields then a type byte and a body length byte,
 * followed by that many body bytes. RecordsOfDrawing walks the same layout from headers and
 * lengths. ZorboTest creates the object classes and the settings before installing block file
 * lookups, and TearDown undoes these steps in reverse order.
 */
#pragma once
// Zorbo files built byte by byte in a test folder, read and written
// through the program's handlers of stream ids 257 and 258.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "document/block_file_lookups.h"
#include "document/zorbo/zorbo_dwg_stream.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/objects/object_descriptors.h"
#include "tests/document/document_fixture.h"
#include "tests/document/every_object_class.h"

namespace zorbo_test {

// Record bytes, little-endian.
class Records {
 public:
  Records& I16(int16_t v) { return Raw(&v, 2); }
  Records& U8(uint8_t v) { return Raw(&v, 1); }
  Records& D(double v) { return Raw(&v, 8); }
  // A point takes 16 bytes, with y written before x.
  Records& Point(double x, double y) { return D(y).D(x); }
  // size bytes: the text, then zero bytes.
  Records& Chars(const std::string& text, size_t size) {
    // resize cuts a longer text down to size and pads a shorter one with zero bytes, so the field
    // always takes exactly size bytes.
    std::string field = text;
    field.resize(size, '\0');
    bytes.append(field);
    return *this;
  }
  // The length argument is the body size that follows the 10-byte header; the counter is the last
  // int16, after the layer.
  Records& Header(int16_t nesting, int16_t color, int16_t layer, char type, uint8_t length, int16_t counter = 0) {
    return I16(nesting).I16(color).I16(layer).I16(counter).U8(static_cast<uint8_t>(type)).U8(length);
  }
  // Body of 9 bytes: "7.00" followed by five zero bytes.
  Records& Version(const char* text = "7.00") { return Header(0, 0, 0, 'V', 9).Chars(text, 9); }
  Records& Line(double x1, double y1, double x2, double y2, int16_t type = 0, int16_t width = 0, int16_t layer = 1,
                int16_t nesting = 0, int16_t color = 3) {
    // 36 = two points (32 bytes) plus the type and width int16 fields (4 bytes).
    return Header(nesting, color, layer, 'L', 36).Point(x1, y1).Point(x2, y2).I16(type).I16(width);
  }
  Records& RefPoint(double x, double y) { return Header(0, 0, 0, 'X', 16).Point(x, y); }
  Records& Symbol(const std::string& name, double x, double y, int16_t layer = 1) {
    // 49 = one point (16) plus three doubles (24) plus the 9-byte name.
    return Header(0, 1, layer, 'A', 49).Point(x, y).D(0).D(1).D(1).Chars(name, 9);
  }
  // Length 0: the end record has a header and no body.
  Records& End() { return Header(0, 0, 0, 'E', 0); }

  void Save(const std::string& path) const {
    std::ofstream file(path, std::ios::binary);
    // Binary mode and string output write every byte unchanged, embedded zeros included.
    file << bytes;
  }

  std::string bytes;

 private:
  Records& Raw(const void* p, size_t n) {
    bytes.append(static_cast<const char*>(p), n);
    return *this;
  }
};

inline std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// The types and nesting codes of the records of an exported drawing after
// its 'V' and 'Q' records, up to its 'E'.
struct WrittenRecords {
  std::string types;
  std::vector<int16_t> codes;
};
inline WrittenRecords RecordsOfDrawing(const std::string& bytes) {
  WrittenRecords records;
  // Starts at 45, past the 'V' record (10 + 9 bytes) and a 'Q' record (10 + 16 bytes). It stops at
  // an 'E' type byte at offset 8 or when no full header is left, and steps by 10 plus the length
  // byte at offset 9; the uint8_t cast keeps a length above 127 from turning negative.
  for (size_t at = 2 * 10 + 9 + 16; at + 10 <= bytes.size() && bytes[at + 8] != 'E';
       at += 10 + static_cast<uint8_t>(bytes[at + 9])) {
    int16_t code;
    // memcpy reads the nesting code at an offset that may be unaligned.
    std::memcpy(&code, bytes.data() + at, 2);
    records.codes.push_back(code);
    records.types += bytes[at + 8];
  }
  return records;
}

inline std::vector<DObject*> Members(const DBlock& block) {
  std::vector<DObject*> members;
  // Next returns null after the last member, which ends the loop; the pointers are collected
  // without taking ownership.
  for (Vexa::ListIterator<DObject> it(block.Members()); DObject* member = it.Next();) members.push_back(member);
  return members;
}

inline void SaveText(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
}

class ZorboTest : public doc_test::DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    // Created before Start and released only after manager_ in TearDown.
    classes_ = std::make_unique<doc_test::EveryObjectClass>();
    // The settings text in CRLF-separated sections sets the blocks folder inside the test folder,
    // with a trailing slash, and names the default info and layer files.
    Start("[Defaults]\r\nBlocksDir=" + Folder().string() + "/blocks/\r\n[Files]\r\ndefaultInfo=" + File("none.INF") +
          "\r\ndefaultLayerInfo=" + File("none.LAY") + "\r\n");
    InstallBlockFileLookups();
  }
  void TearDown() override {
    RemoveBlockFileLookups();
    manager_.reset();
    classes_.reset();
    DocumentTest::TearDown();
  }

  // The static_cast relies on the handler registered under id being a ZorboDwgStream.
  ZorboDwgStream& Stream(int16_t id) { return *static_cast<ZorboDwgStream*>(FindDwgStream(id)); }

  // A new drawing with the file at path read into it by the handler.
  VexaDoc* ReadDrawing(const std::string& path, int16_t id = ZorboDrawingStreamId) {
    VexaDoc* doc = NewDrawing();
    // EXPECT rather than ASSERT: a failed check is recorded, and the drawing is still returned.
    EXPECT_NE(doc, nullptr);
    EXPECT_TRUE(Stream(id).Read(path.c_str(), doc));
    return doc;
  }
  static XBlock& Top(VexaDoc& doc) { return *doc.OwnBlocks()->First(); }

  std::unique_ptr<doc_test::EveryObjectClass> classes_;
};

}  // namespace zorbo_test
