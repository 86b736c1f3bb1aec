#pragma once
// Texts in the block tests' drawing: the text module with the generated
// start-up fonts, the text class registered with its methods, file and
// memory records of texts, and sample texts.

#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "annotation/fonts/font_lists.h"
#include "annotation/text/d_text.h"
#include "annotation/text/text_module.h"
#include "model/memory_record.h"
#include "tests/model/objects/block_fixture.h"

class TextTest : public BlockTest {
 protected:
  void SetUp() override {
    BlockTest::SetUp();
    BuildTextModule();
    app_.Register(DTextDescriptor());
    AddDTextMethods(*DTextDescriptor());
  }
  void TearDown() override {
    ReleaseTextModule();
    BlockTest::TearDown();
  }

  // Files of the version from which TrueType texts are kept as they are.
  static constexpr int32_t TextVersion = DText::ConvertedTrueTypeVersion;

  Bytes FileRecord(const DObject& object, int32_t version = TextVersion) {
    return Written([&](DwgFile& file) { object.Write(file); }, version);
  }
  DText* ReadRecord(const Bytes& record, int32_t version = TextVersion) {
    auto* text = static_cast<DText*>(root_.Add(std::make_unique<DText>()));
    EXPECT_EQ(text->Read(Reading(record, version)), 1);
    return text;
  }
  // The memory record; its size is what StoreSize announced.
  Bytes Stored(const DObject& object) {
    Bytes buffer;
    Vexa::MemoryWriter out(buffer);
    object.Store(out);
    size_t size = 0;
    object.StoreSize(size);
    EXPECT_EQ(size, buffer.size());
    return buffer;
  }
  DText* Restored(const Bytes& record) {
    auto* text = static_cast<DText*>(root_.Add(std::make_unique<DText>()));
    Vexa::MemoryReader in(record.data(), record.size());
    EXPECT_EQ(text->Restore(in), 1);
    EXPECT_EQ(in.Position(), record.size());
    return text;
  }

  // A vector text in "SIMP_SLO": height 10, character width 60 %, spacing
  // 80 %, fixed pitch, upright, left-aligned at the origin, line pitch 1.5.
  static DText VectorText(const char* content) {
    DText text;
    text.height = 10;
    text.charWidth = 60;
    text.spacing = 80;
    text.lineSpacing = 1.5;
    text.SetFontName("SIMP_SLO");
    char name[DText::FontNameSize] = "SIMP_SLO";
    text.fontElement = ObtainFontElement(name);
    text.text.Assign(content);
    return text;
  }
};

// Little-endian record bytes.
class Record {
 public:
  Record& U8(unsigned char v) {
    bytes.push_back(v);
    return *this;
  }
  Record& U16(uint16_t v) {
    bytes.push_back(static_cast<unsigned char>(v));
    bytes.push_back(static_cast<unsigned char>(v >> 8));
    return *this;
  }
  Record& Doubles(std::initializer_list<double> values) {
    for (double v : values) {
      auto raw = std::bit_cast<std::array<unsigned char, 8>>(v);
      bytes.insert(bytes.end(), raw.begin(), raw.end());
    }
    return *this;
  }
  // A fixed field of n bytes: the text and zeros after it.
  Record& Chars(const std::string& text, size_t n) {
    Bytes field(n, 0);
    std::copy(text.begin(), text.end(), field.begin());
    bytes.insert(bytes.end(), field.begin(), field.end());
    return *this;
  }
  // A 16-bit length and the characters.
  Record& String(const std::string& text) {
    U16(static_cast<uint16_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }
  Bytes bytes;
};
