// A holder that was missed when a group value, a group, a block or a
// library left the drawing still reads what it held until the drawing
// closes: the drawing keeps them, detached, and frees them with itself.
// Under the sanitizers a read of freed memory, or anything left unfreed at
// the close, fails the test.
#include <memory>
#include <vector>

#include "document/block_choosers/block_use.h"
#include "document/block_file_lookups.h"
#include "document/doc_templates.h"
#include "document/dwg_stream.h"
#include "model/setup.h"
#include "shell/clipboard_block.h"
#include "shell/marked_objects.h"
#include "tests/common/temp_folder.h"

#include "model/blocks/ext_x_block_list.h"
#include "model/groups/group_list.h"
#include "model/objects/d_symbol.h"
#include "model/objects/group_followers.h"
#include "model/objects/point_symbol_descriptors.h"
#include "tests/shell/drawing_view_fixture.h"

namespace {

constexpr int16_t kColor = 10;
constexpr int16_t kWidth = 256;

class KeptUntilClose : public view_test::DrawingViewTest {
 protected:
  void SetUp() override {
    DrawingViewTest::SetUp();
    supervisor.Register(DSymbolDescriptor());
    AddDSymbolMethods(*DSymbolDescriptor());
  }
  DSymbol* Place(XBlock* block, VPt at) {
    auto symbol = std::make_unique<DSymbol>();
    symbol->SetBlock(block);
    symbol->position = at;
    return static_cast<DSymbol*>(sheet->Add(std::move(symbol)));
  }
};

TEST_F(KeptUntilClose, WhatLeftTheDrawingStaysReadableForHoldersThatWereMissed) {
  auto* widths = new Group("Debeline");
  widths->SetProperty(kWidth, new double(2.5), true);
  auto* colours = new Group("Barve");
  colours->SetProperty(kColor, new int16_t(7), true);
  doc->groups.Append(widths);
  doc->groups.Append(colours);
  DLine* thick = AddLine(VPt(10, 10), VPt(90, 10));
  thick->AddToGroup(typeid(DLine), widths, &supervisor);
  DLine* coloured = AddLine(VPt(10, 30), VPt(90, 30));
  coloured->AddToGroup(typeid(DLine), colours, &supervisor);
  XBlock* own = doc->masterList.OwnList()->NewBlock("VRATA");
  own->Add(std::make_unique<DLine>(VPt(0, 0), VPt(10, 0)));
  XBlockList* library = doc->masterList.Append(std::make_unique<ExtXBlockList>("POHISTVO.DFT", "", 256));
  XBlock* fromLibrary = library->NewBlock("MIZA");
  fromLibrary->Add(std::make_unique<DLine>(VPt(0, 0), VPt(0, 10)));
  DSymbol* door = Place(own, VPt(20, 60));
  DSymbol* table = Place(fromLibrary, VPt(60, 60));
  Open(400, 200);

  // Each leaves without its holders letting go.
  ASSERT_TRUE(widths->RemoveProperty(kWidth));
  doc->groups.Remove(colours, Vexa::RemoveDelete);
  doc->masterList.OwnList()->Remove(own);
  doc->masterList.Remove(library);
  ASSERT_EQ(doc->groups.Count(), 1);
  ASSERT_EQ(doc->masterList.Lists().Count(), 1);

  EXPECT_EQ(*thick->width.Value(), 2.5);
  EXPECT_STREQ(coloured->Groups()[0]->Name().CStr(), "Barve");
  EXPECT_EQ(*coloured->color.Value(), 7);
  EXPECT_STREQ(door->Block()->name.CStr(), "VRATA");
  EXPECT_EQ(door->Block()->First()->Next(), nullptr);
  EXPECT_STREQ(table->Block()->name.CStr(), "MIZA");
  view->RenderAgain();
  Repaint();
  // The walk still tells what the user would see wrongly.
  EXPECT_EQ(FindStrayFollower(*doc), thick);

  view.reset();
  doc.reset();
}

// A library block that left the drawing is kept; taken again by a paste
// that is then refused, it is kept again rather than freed, so the holder
// missed when it first left still reads it; taken once more, the same copy
// comes back.
TEST_F(KeptUntilClose, AKeptLibraryBlockTakenAgainByARefusedPasteIsKeptAgain) {
  TempFolder folder;
  if (!DocTemplates()) BuildDocumentTemplates();
  InstallBlockFileLookups();
  Vexa::String savedBlocksDir(Vexa::BlocksDir);
  Vexa::BlocksDir.Assign(folder.File("").c_str());
  {
    VexaDoc library(nullptr);
    IntXBlockList& own = library.masterList.EnsureOwnLibrary();
    own.NewBlock(nullptr);
    own.NewBlock("MIZA")->Add(std::make_unique<DLine>(VPt(0, 0), VPt(8, 0)));
    ASSERT_TRUE(FindDwgStream(NativeDrawingStreamId)->Write(folder.File("lib.DFT").c_str(), &library));
  }
  XBlock* table = doc->masterList.FindOrLoadBlock("lib.DFT", "MIZA", NativeDrawingStreamId);
  ASSERT_NE(table, nullptr);
  DSymbol missed;  // held where the removal does not look
  missed.SetBlock(table);
  ASSERT_EQ(RemoveBlock(*doc, table, nullptr, false), BlockRemoval::Removed);

  // A copy of a symbol of the block, scaled beyond any drawing.
  VexaDoc source(nullptr);
  XBlock* sourceSheet = source.masterList.EnsureOwnLibrary().NewBlock(nullptr);
  XBlockList* sourceLibrary =
      source.masterList.Append(std::make_unique<ExtXBlockList>("lib.DFT", folder.File("lib.DFT").c_str(), NativeDrawingStreamId));
  auto endless = std::make_unique<DSymbol>();
  endless->SetBlock(sourceLibrary->NewBlock("MIZA"));
  sourceLibrary->First()->Add(std::make_unique<DLine>(VPt(0, 0), VPt(8, 8)));
  endless->scaleX = endless->scaleY = 1e308;
  AutoMarkMarkedObjects marked;
  marked.Append(sourceSheet->Add(std::move(endless)));
  const std::vector<unsigned char> block = clipboard_block::Make(*sourceSheet, marked);
  const std::optional<clipboard_block::Areas> areas = clipboard_block::Check(block);
  ASSERT_TRUE(areas.has_value());
  const clipboard_block::ReadResult read = clipboard_block::ReadObjects(*areas, *sheet, [](DObject*) {});
  EXPECT_EQ(read.end, clipboard_block::ReadEnd::Damaged);
  EXPECT_EQ(doc->masterList.Lists().Count(), 1) << "the library went again";

  ASSERT_EQ(missed.Block(), table);
  EXPECT_STREQ(table->name.CStr(), "MIZA");
  EXPECT_EQ(table->First(), nullptr) << "kept without what the refused paste read into it";
  EXPECT_EQ(doc->masterList.FindOrLoadBlock("lib.DFT", "MIZA", NativeDrawingStreamId), table);
  EXPECT_EQ(table->Count(), 1);

  Vexa::BlocksDir = savedBlocksDir;
  RemoveBlockFileLookups();
}

}  // namespace
