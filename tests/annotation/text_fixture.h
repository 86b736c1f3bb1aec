#pragma once
// Texts in the block tests' drawing: the text module with the generated
// start-up fonts, the text class registered with its methods, file and
// memory records of texts, and sample texts.

#include <cstdint>
#include <memory>

#include "annotation/fonts/font_lists.h"
#include "annotation/text/d_text.h"
#include "annotation/text/text_module.h"
#include "model/memory_record.h"
#include "tests/model/objects/line_fixture.h"
#include "tests/model/record_bytes.h"

class TextTest : public LineTest {
 protected:
  void SetUp() override {
    LineTest::SetUp();
    BuildTextModule();
    app_.Register(DTextDescriptor());
    AddDTextMethods(*DTextDescriptor());
  }
  void TearDown() override {
    ReleaseTextModule();
    LineTest::TearDown();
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
  DText* Restored(const Bytes& record) { return LineTest::Restored<DText>(record); }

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

using Record = RecordBytes;
