// The private clipboard block: its layout, a copy that pastes into another
// drawing as equal objects, and damaged blocks, which paste only objects
// read whole and never read outside the block.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "document/doc_templates.h"
#include "document/dwg_stream.h"
#include "model/blocks/placement_bounds.h"
#include "model/model_messages.h"
#include "model/objects/d_symbol.h"
#include "model/objects/point_symbol_descriptors.h"
#include "shell/clipboard_block.h"
#include "tests/common/block_chains.h"
#include "tests/common/temp_folder.h"
#include "tests/shell/drawing_view_fixture.h"

namespace {

using clipboard_block::ReadEnd;

class ClipboardBlockTest : public view_test::DrawingViewTest {
 protected:
  void SetUp() override {
    DrawingViewTest::SetUp();
    supervisor.Register(DSymbolDescriptor());
    target = std::make_unique<VexaDoc>(nullptr);
    targetSheet = target->masterList.EnsureOwnLibrary().NewBlock(nullptr);
    targetSheet->extent = BoundingBox(VPt(0, 0), VPt(200, 100));
  }
  void TearDown() override {
    target.reset();
    DrawingViewTest::TearDown();
  }
  // Pastes into the target drawing; the objects that joined it.
  std::vector<DObject*> Paste(const std::vector<unsigned char>& block, ReadEnd expected) {
    std::vector<DObject*> added;
    const std::optional<clipboard_block::Areas> areas = clipboard_block::Check(block);
    if (!areas) return added;
    const clipboard_block::ReadResult read =
        clipboard_block::ReadObjects(*areas, *targetSheet, [&](DObject* object) { added.push_back(object); });
    EXPECT_EQ(read.end, expected);
    return added;
  }
  int Members() const { return targetSheet->Count(); }

  AutoMarkMarkedObjects noneMarked;
  std::unique_ptr<VexaDoc> target;
  XBlock* targetSheet = nullptr;
};

std::vector<unsigned char> Sized(std::vector<unsigned char> block, uint32_t total, uint32_t header, uint32_t data) {
  const uint32_t sizes[3] = {total, header, data};
  std::memcpy(block.data(), sizes, sizeof sizes);
  return block;
}

TEST_F(ClipboardBlockTest, AnEmptySheetGivesTheThirtyByteBlock) {
  const std::vector<unsigned char> block = clipboard_block::Make(*sheet, noneMarked);
  const std::vector<unsigned char> expected = {
      30, 0, 0, 0, 28, 0, 0, 0, 2, 0, 0, 0,           // total, header, data
      0, 0, 0, 0, 0, 0, 0x69, 0x40,                   // 200.0: the sheet's corner x
      0, 0, 0, 0, 0, 0, 0x59, 0x40,                   // 100.0: its y
      0xFF, 0xFF};                                    // the end marker
  EXPECT_EQ(block, expected);
  EXPECT_TRUE(Paste(block, ReadEnd::EndMarker).empty());
}

TEST_F(ClipboardBlockTest, ACopyPastesAsEqualObjectsInAnotherDrawing) {
  AddLine(VPt(1, 2), VPt(3, 4));
  XBlock* own = doc->masterList.EnsureOwnLibrary().NewBlock("VIJAK");
  own->Add(std::make_unique<DLine>(VPt(0, 0), VPt(5, 5)));
  auto symbol = std::make_unique<DSymbol>();
  symbol->position = VPt(50, 60);
  symbol->SetBlock(own);
  sheet->Add(std::move(symbol));
  auto nested = std::make_unique<DBlock>();
  nested->Add(std::make_unique<DLine>(VPt(7, 7), VPt(8, 9)));
  sheet->Add(std::move(nested));

  const std::vector<unsigned char> block = clipboard_block::Make(*sheet, noneMarked);
  const std::optional<clipboard_block::Areas> areas = clipboard_block::Check(block);
  ASSERT_TRUE(areas.has_value());
  EXPECT_GT(areas->header.size(), 0u) << "the symbol's block body travels in the header area";
  EXPECT_EQ(areas->corner, VPt(200, 100));

  const std::vector<DObject*> pasted = Paste(block, ReadEnd::EndMarker);
  ASSERT_EQ(pasted.size(), 3u);
  EXPECT_EQ(static_cast<DLine*>(pasted[0])->t2, VPt(3, 4));
  auto* copy = dynamic_cast<DSymbol*>(pasted[1]);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->position, VPt(50, 60));
  ASSERT_NE(copy->Block(), nullptr) << "rebuilt in the target drawing";
  EXPECT_NE(copy->Block(), own);
  EXPECT_EQ(copy->Block()->Count(), 1);
  ASSERT_NE(pasted[2]->AsBlock(), nullptr);
  EXPECT_EQ(pasted[2]->AsBlock()->Count(), 1);

  // Marked objects travel in marking order.
  AutoMarkMarkedObjects marked;
  marked.Append(pasted[2]);
  marked.Append(pasted[0]);
  const std::vector<DObject*> again = Paste(clipboard_block::Make(*targetSheet, marked), ReadEnd::EndMarker);
  ASSERT_EQ(again.size(), 2u);
  EXPECT_NE(again[0]->AsBlock(), nullptr);
  EXPECT_FALSE(again[1]->IsMarked()) << "the marking stays in the window it came from";
}

TEST_F(ClipboardBlockTest, DamagedBlocksPasteOnlyObjectsReadWhole) {
  AddLine(VPt(1, 2), VPt(3, 4));
  AddLine(VPt(1, 2), VPt(3, 4));
  const std::vector<unsigned char> good = clipboard_block::Make(*sheet, noneMarked);
  const uint32_t total = static_cast<uint32_t>(good.size());
  const uint32_t data = total - 28;
  const size_t record = (data - 2) / 2;  // class id and line, twice, then the end marker
  auto cut = [&](size_t dataBytes) {
    std::vector<unsigned char> block(good.begin(), good.begin() + 28 + dataBytes);
    return Sized(block, static_cast<uint32_t>(28 + dataBytes), 28, static_cast<uint32_t>(dataBytes));
  };
  auto patched = [&](size_t dataAt, const void* bytes, size_t n) {
    std::vector<unsigned char> block = good;
    std::memcpy(block.data() + 28 + dataAt, bytes, n);
    return block;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const int16_t unknownClass = 12345;

  struct Case {
    const char* name;
    std::vector<unsigned char> block;
    bool passesChecks;
    ReadEnd end;
    size_t pasted;
  };
  const Case cases[] = {
      {"whole", good, true, ReadEnd::EndMarker, 2},
      {"sizes that wrap in 32 bits", Sized(good, 0x10, 0xFFFFFFF0u, 0x20), false, ReadEnd::EndMarker, 0},
      {"header shorter than its fixed part", Sized(good, total, 12, total - 12), false, ReadEnd::EndMarker, 0},
      {"header beyond the total", Sized(good, total, total + 4, 0xFFFFFFFCu), false, ReadEnd::EndMarker, 0},
      {"total beyond the block", Sized(good, total + 1, 29, data), false, ReadEnd::EndMarker, 0},
      {"shorter than the sizes", std::vector<unsigned char>(good.begin(), good.begin() + 20), false, ReadEnd::EndMarker, 0},
      {"second record cut short", cut(record + record / 2), true, ReadEnd::Damaged, 1},
      {"no end marker", cut(2 * record), true, ReadEnd::Damaged, 2},
      {"not a number as a coordinate", patched(record - 8, &nan, 8), true, ReadEnd::Damaged, 0},
      {"class id of no class", patched(record, &unknownClass, 2), true, ReadEnd::UnknownClass, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = Members();
    EXPECT_EQ(clipboard_block::Check(c.block).has_value(), c.passesChecks);
    const std::vector<DObject*> pasted = Paste(c.block, c.end);
    EXPECT_EQ(pasted.size(), c.pasted);
    EXPECT_EQ(Members() - before, static_cast<int>(c.pasted)) << "nothing half read stays";
  }
}

// A symbol of 25 blocks each placing the next twice, 2^24 placements in a
// few kilobytes, pasted into a drawing without those blocks: the paste is
// refused whole, as into a drawing that has them, leaves none of the blocks
// it rebuilt, and tells how many objects the symbol would have shown.
TEST_F(ClipboardBlockTest, APasteBeyondTheBoundIsRefusedWholeAndTold) {
  test_chains::AddBlockChain(*doc, 25, 2);
  const std::vector<unsigned char> block = clipboard_block::Make(*sheet, noneMarked);
  ASSERT_LT(block.size(), 8000u);
  ModelMessageCollector told;
  EXPECT_TRUE(Paste(block, ReadEnd::EndMarker).empty());
  EXPECT_EQ(Members(), 0);
  EXPECT_EQ(target->OwnBlocks()->FindHeldBlock("B0"), nullptr);
  EXPECT_EQ(target->OwnBlocks()->FindHeldBlock("B24"), nullptr);
  EXPECT_EQ(told.Texts(), "Elementov, ki niso prikazani, ker bi bila risba z njimi prevelika: 16777216.");
  EXPECT_TRUE(test_chains::WithinTheBounds(*target));
}

// A symbol whose block fans out twice over 18 levels, pasted again and
// again: each paste is judged with what the drawing holds already, as a
// reading of the saved drawing judges the whole of it, so what the pastes
// keep reads back whole, and the paste beyond is refused and told.
TEST_F(ClipboardBlockTest, WhatPastesKeepReadsBackWhole) {
  if (!DocTemplates()) BuildDocumentTemplates();
  test_chains::AddBlockChain(*doc, 18, 2);
  const std::vector<unsigned char> block = clipboard_block::Make(*sheet, noneMarked);
  ModelMessageCollector told;
  size_t kept = 0;
  for (int paste = 0; paste < 6; ++paste) kept += Paste(block, ReadEnd::EndMarker).size();
  EXPECT_GE(kept, 3u);
  EXPECT_LT(kept, 6u);
  EXPECT_NE(told.Texts().find("prevelika"), std::string::npos) << told.Texts();

  TempFolder folder;
  const std::string path = folder.File("pasted.DFT");
  ASSERT_TRUE(FindDwgStream(NativeDrawingStreamId)->Write(path.c_str(), target.get()));
  VexaDoc again(nullptr);
  EXPECT_NO_THROW(FindDwgStream(NativeDrawingStreamId)->Read(path.c_str(), &again)) << "read whole";
  ASSERT_NE(again.OwnBlocks(), nullptr);
  EXPECT_EQ(static_cast<size_t>(again.OwnBlocks()->First()->Count()), kept);
}

// The drawing pasted into is left as it is, although its own block of the
// name the copy places expands beyond what a reading may: the pasted symbol
// is left out instead.
TEST_F(ClipboardBlockTest, APasteLeavesTheDrawingItJoinsAsItIs) {
  test_chains::AddBlockChain(*target, 25, 2);
  XBlock* own = doc->masterList.EnsureOwnLibrary().NewBlock("B0");
  own->Add(std::make_unique<DLine>(VPt(0, 0), VPt(5, 5)));
  auto symbol = std::make_unique<DSymbol>();
  symbol->SetBlock(own);
  sheet->Add(std::move(symbol));
  ModelMessageCollector told;
  EXPECT_TRUE(Paste(clipboard_block::Make(*sheet, noneMarked), ReadEnd::EndMarker).empty());
  EXPECT_EQ(Members(), 1) << "the symbol the drawing had";
  for (const char* name : {"B0", "B12", "B23"}) EXPECT_EQ(target->OwnBlocks()->FindHeldBlock(name)->Count(), 2) << name;
  // The objects that would have shown: the 2^24 lines of the drawing's B0.
  EXPECT_NE(told.Texts().find("prevelika: 16777216."), std::string::npos) << told.Texts();
}

TEST_F(ClipboardBlockTest, ANestedBlockCutShortLeavesAsAWhole) {
  auto nested = std::make_unique<DBlock>();
  nested->Add(std::make_unique<DLine>(VPt(1, 1), VPt(2, 2)));
  nested->Add(std::make_unique<DLine>(VPt(3, 3), VPt(4, 4)));
  sheet->Add(std::move(nested));
  std::vector<unsigned char> block = clipboard_block::Make(*sheet, noneMarked);
  const uint32_t data = static_cast<uint32_t>(block.size() - 28 - 6);
  block.resize(28 + data);
  block = Sized(block, 28 + data, 28, data);
  EXPECT_TRUE(Paste(block, ReadEnd::Damaged).empty());
  EXPECT_EQ(Members(), 0);
}

}  // namespace
