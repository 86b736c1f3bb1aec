/*
 * Tests how Drawing, ConstrDoc and VexaDoc resolve section ids through their static section
 * tables, and that only VexaDoc reports a write order. ScopedSections adds sections to the shared
 * tables for one test and removes them when it is destroyed. Later tests therefore see the tables
 * as they were.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/constr_doc.h"
#include "document/vexa_doc.h"
#include "model/document/drawing.h"
#include "tests/document/document_fixture.h"

namespace doc_test {
namespace {

// Sections registered for one test and taken out of the tables again.
class ScopedSections {
 public:
  // Removes by pointer identity and stops at the first hit. A test section is removed even when
  // another section with the same id sits in the same table.
  ~ScopedSections() {
    for (auto& [table, section] : sections_) {
      for (int i = 0; i < table->Count(); ++i) {
        if ((*table)[i] == section.get()) {
          table->RemoveAt(i);
          break;
        }
      }
    }
  }
  Vexa::FileSection* Add(Vexa::FileSectionTable& table, uint16_t id) {
    // The vector owns each section. The destructor body runs before the members are freed, so each
    // section leaves its table before its unique_ptr deletes it.
    sections_.emplace_back(&table, std::make_unique<Vexa::FileSection>(table, id, nullptr, nullptr));
    return sections_.back().second.get();
  }

 private:
  std::vector<std::pair<Vexa::FileSectionTable*, std::unique_ptr<Vexa::FileSection>>> sections_;
};

using SectionChain = DocumentTest;

TEST_F(SectionChain, EachLevelLooksInItsOwnTableFirstThenBelow) {
  Start();
  ScopedSections sections;
  Vexa::FileSection* title = sections.Add(Drawing::SectionTable(), 0x7005);
  Vexa::FileSection* ortho = sections.Add(ConstrDoc::SectionTable(), 0x7003);
  Vexa::FileSection* drawingShared = sections.Add(Drawing::SectionTable(), 0x7100);
  Vexa::FileSection* constrShared = sections.Add(ConstrDoc::SectionTable(), 0x7100);

  Drawing drawing;
  ConstrDoc constr;
  VexaDoc doc;
  EXPECT_EQ(drawing.FindSection(0x7005), title);
  // Drawing sees only its own table: 0x7003 lives in the ConstrDoc table, and 0x3001 is reachable
  // only through VexaDoc.
  EXPECT_EQ(drawing.FindSection(0x7003), nullptr);
  EXPECT_EQ(drawing.FindSection(0x3001), nullptr);
  EXPECT_EQ(constr.FindSection(0x7005), title);
  EXPECT_EQ(constr.FindSection(0x7003), ortho);
  EXPECT_EQ(constr.FindSection(0x3001), nullptr);
  EXPECT_EQ(doc.FindSection(0x7005), title);
  EXPECT_EQ(doc.FindSection(0x7003), ortho);
  // 0x3001 is not added here, so VexaDoc must supply it from its own registered sections.
  ASSERT_NE(doc.FindSection(0x3001), nullptr);
  EXPECT_EQ(doc.FindSection(0x3001)->Id(), 0x3001);
  // The more derived level wins.
  EXPECT_EQ(drawing.FindSection(0x7100), drawingShared);
  // Both tables hold a 0x7100 section; VexaDoc reaches the ConstrDoc one before the Drawing one.
  EXPECT_EQ(doc.FindSection(0x7100), constrShared);
  EXPECT_EQ(doc.FindSection(0x7777), nullptr);
}

TEST_F(SectionChain, OnlyTheDocumentAnswersAWriteOrder) {
  Start();
  Drawing drawing;
  ConstrDoc constr;
  VexaDoc doc;
  EXPECT_EQ(drawing.SectionOrder(), nullptr);
  EXPECT_EQ(constr.SectionOrder(), nullptr);
  std::vector<uint16_t> order;
  // The order array ends with a zero id, which stops the walk.
  for (const uint16_t* id = doc.SectionOrder(); *id; ++id) order.push_back(*id);
  EXPECT_EQ(order, (std::vector<uint16_t>{0x1005, 0x1004, 0x1001, 0x1010, 0x1006, 0x1007, 0x1011, 0x2001, 0x1008,
                                          0x1009, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x2010,
                                          0x2011, 0x2012, 0x3001, 0x2014, 0x2016, 0x2018, 0x2019, 0x2020, 0x2021}));
}

}  // namespace
}  // namespace doc_test
