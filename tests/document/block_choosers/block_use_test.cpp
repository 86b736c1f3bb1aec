#include <gtest/gtest.h>

#include <memory>

#include "document/block_choosers/block_use.h"
#include "model/blocks/ext_x_block_list.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/master_list.h"
#include "model/blocks/x_block.h"
#include "model/catalog/app_supervisor.h"
#include "model/defaults/sraf_info.h"
#include "model/document/drawing.h"
#include "model/objects/d_block.h"
#include "model/objects/d_symbol.h"
#include "model/objects/point_symbol_descriptors.h"
#include "tests/document/document_fixture.h"

namespace {

// A drawing with its sheet, an own block MIZA and the library POHISTVO.DFT
// holding VRATA and OKNO.
class BlockUse : public doc_test::DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    app.Register(DSymbolDescriptor());
    AddDSymbolMethods(*DSymbolDescriptor());
    app.MakeCurrent();
    IntXBlockList& own = drawing.masterList.EnsureOwnLibrary();
    sheet = own.NewBlock("");
    table = own.NewBlock("MIZA");
    auto library = std::make_unique<ExtXBlockList>("POHISTVO.DFT", "/risbe/POHISTVO.DFT", 256);
    door = library->Append(std::make_unique<XBlock>(&drawing, Vexa::String("VRATA")));
    window = library->Append(std::make_unique<XBlock>(&drawing, Vexa::String("OKNO")));
    drawing.masterList.Append(std::move(library));
  }
  void TearDown() override {
    SetCurrentSupervisor(nullptr);
    DocumentTest::TearDown();
  }
  // A symbol of the block, in a plain block nested in the sheet.
  DSymbol* NestedSymbol(XBlock* block) {
    auto* group = static_cast<DBlock*>(sheet->Add(std::make_unique<DBlock>(&drawing)));
    auto* symbol = static_cast<DSymbol*>(group->Add(std::make_unique<DSymbol>()));
    symbol->SetBlock(block);
    return symbol;
  }
  int Libraries() const { return drawing.masterList.Lists().Count(); }

  AppSupervisor app;
  Drawing drawing;
  XBlock* sheet = nullptr;
  XBlock* table = nullptr;
  XBlock* door = nullptr;
  XBlock* window = nullptr;
};

TEST_F(BlockUse, TheChooserOffersEveryBlockButTheEditedOneAndTheSheet) {
  EXPECT_EQ(ChooserBlocks(drawing, nullptr), (std::vector<XBlock*>{table, door, window}));
  EXPECT_EQ(ChooserBlocks(drawing, door), (std::vector<XBlock*>{table, window}));
}

TEST_F(BlockUse, ASymbolInsideANestedPlainBlockKeepsItsBlock) {
  DSymbol* symbol = NestedSymbol(door);
  EXPECT_TRUE(BlockInUse(drawing, door));
  EXPECT_EQ(RemoveBlock(drawing, door, nullptr, false), BlockRemoval::Busy);
  EXPECT_EQ(symbol->Block(), door);
  EXPECT_EQ(ChooserBlocks(drawing, nullptr).size(), 3u);
}

TEST_F(BlockUse, TheSheetTheHatchTemplateAndBlocksShownElsewhereStay) {
  EXPECT_EQ(RemoveBlock(drawing, sheet, nullptr, false), BlockRemoval::Busy);
  Info::SrafInfo hatch;
  hatch.symbol.SetBlock(table);
  EXPECT_EQ(RemoveBlock(drawing, table, &hatch, false), BlockRemoval::Busy);
  EXPECT_EQ(RemoveBlock(drawing, window, nullptr, true), BlockRemoval::Busy);
  EXPECT_EQ(ChooserBlocks(drawing, nullptr).size(), 3u);
  hatch.symbol.SetBlock(nullptr);
}

// An unfinished symbol (not live, not kept for undo) is one a command is
// building: it keeps its block as a live one does.
TEST_F(BlockUse, AnUnfinishedSymbolKeepsItsBlockAndAnUnusedBlockGoes) {
  DSymbol* unfinished = NestedSymbol(window);
  unfinished->flags &= static_cast<uint16_t>(~DObject::Live);
  EXPECT_TRUE(BlockInUse(drawing, window));
  EXPECT_EQ(RemoveBlock(drawing, window, nullptr, false), BlockRemoval::Busy);
  EXPECT_EQ(unfinished->Block(), window);
  unfinished->SetBlock(nullptr);
  EXPECT_EQ(RemoveBlock(drawing, window, nullptr, false), BlockRemoval::Removed);
  EXPECT_EQ(Libraries(), 2);
  // The library's last block takes the library with it.
  EXPECT_EQ(RemoveBlock(drawing, door, nullptr, false), BlockRemoval::Removed);
  EXPECT_EQ(Libraries(), 1);
  EXPECT_EQ(ChooserBlocks(drawing, nullptr), (std::vector<XBlock*>{table}));
}

// A deleted symbol does not keep its block, and goes with it: the undo
// could not bring it back whole.
TEST_F(BlockUse, ADeletedSymbolKeptForUndoGoesWithItsBlock) {
  DSymbol* deleted = NestedSymbol(door);
  DBlock* group = deleted->Owner();
  deleted->flags = static_cast<uint16_t>((deleted->flags | DObject::NotSaved) & ~DObject::Live);
  EXPECT_FALSE(BlockInUse(drawing, door));
  EXPECT_EQ(RemoveBlock(drawing, door, nullptr, false), BlockRemoval::Removed);
  EXPECT_EQ(group->Count(), 0);
  EXPECT_EQ(ChooserBlocks(drawing, nullptr), (std::vector<XBlock*>{table, window}));
}

}  // namespace
