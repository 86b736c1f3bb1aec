// Removing a block in the symbol chooser after its symbols were deleted in
// a drawing view: the deleted symbols kept for undo do not keep the block,
// and the undo of the delete brings back the run's other objects but
// nothing that would place the removed block.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "annotation/hatch/d_sraf.h"
#include "annotation/hatch/hatch_module.h"
#include "annotation/hatch/sraf_typ_property.h"
#include "commands/sel_delete.h"
#include "document/block_choosers/block_use.h"
#include "document/block_choosers/select_block.h"
#include "model/objects/d_symbol.h"
#include "model/objects/point_symbol_descriptors.h"
#include "shell/command_group_list.h"
#include "shell/palette_lists.h"
#include "shell/property_editors_setup.h"
#include "tests/commands/commands_fixture.h"
#include "tests/platform/recorded_boxes.h"

namespace {

// A view on a drawing with the own blocks VRATA and OKNO, each a line.
class BlockRemovalTest : public commands_test::CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    BuildHatchModule();
    supervisor.Register(DSymbolDescriptor());
    AddDSymbolMethods(*DSymbolDescriptor());
    supervisor.Register(DSrafDescriptor());
    AddDSrafMethods(*DSrafDescriptor());
    IntXBlockList& own = doc->masterList.EnsureOwnLibrary();
    door = own.NewBlock("VRATA");
    door->Add(std::make_unique<DLine>(VPt(0, 0), VPt(10, 0)));
    window = own.NewBlock("OKNO");
    window->Add(std::make_unique<DLine>(VPt(0, 0), VPt(0, 10)));
    Open(401, 200);
    EditingStencils stencils;
    stencils.erase = new SelDeleteStencil(CM_DELETE_SELECTION, "Brisanje");
    lists.Adopt(MakeEditingCommandList(stencils))->SetTarget(view.get());
    VexaView::CommandLists() = &lists;
  }
  void TearDown() override {
    chooser.reset();
    lists.QuitAll();
    VexaView::CommandLists() = nullptr;
    view.reset();
    platform::ProcessPendingMessages();
    doc.reset();
    ReleaseHatchModule();
    CommandsTest::TearDown();
  }

  DSymbol* AddSymbol(DBlock* block, XBlock* placed, VPt at) {
    auto symbol = std::make_unique<DSymbol>();
    symbol->SetBlock(placed);
    symbol->position = at;
    return static_cast<DSymbol*>(block->Add(std::move(symbol)));
  }
  DBlock* AddGroup() { return static_cast<DBlock*>(sheet->Add(std::make_unique<DBlock>(doc.get()))); }
  // A hatch filled with symbols of the block.
  DSraf* AddHatch(XBlock* placed) {
    auto templ = std::make_unique<DSymbol>();
    templ->SetBlock(placed);
    auto* hatch = static_cast<DSraf*>(sheet->Add(std::make_unique<DSraf>()));
    hatch->SetFillType(DSraf::Symbols, std::move(templ));
    return hatch;
  }
  void Command(UINT id) {
    view->HandleMessage(WM_COMMAND, id, 0);
    platform::ProcessPendingMessages();
  }
  void Delete(std::initializer_list<DObject*> objects) {
    for (DObject* object : objects) view->marked.Append(object);
    Command(CM_DELETE_SELECTION);
  }
  // The chooser over the view, with "Izloči" pressed on the block.
  void RemoveInChooser(XBlock* block) {
    chooser = std::make_unique<SelectBlock>(view.get(), *doc, sheet, &doc->srafInfo);
    ASSERT_TRUE(chooser->Create());
    HWND items = GetDlgItem(chooser->GetHandle(), SelectBlock::kList);
    const int count = static_cast<int>(SendMessage(items, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count && chooser->SelectedBlock() != block; ++i)
      SendMessage(items, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
    ASSERT_EQ(chooser->SelectedBlock(), block);
    chooser->SendMessage(WM_COMMAND, SelectBlock::kRemove, 0);
    platform::ProcessPendingMessages();
  }
  void CloseChooser() {
    chooser->SendMessage(WM_COMMAND, IDCANCEL, 0);
    platform::ProcessPendingMessages();
    chooser.reset();
  }
  // Every symbol in the drawing, live or deleted, at any depth, hatch
  // templates included, places a block the chooser still offers: nothing
  // the undo can reach names a removed block.
  void ExpectEverySymbolPlacesAListedBlock() {
    const std::vector<XBlock*> listed = ChooserBlocks(*doc, nullptr);
    for (XBlock* block : listed) ExpectPlacesListedBlocks(*block, listed);
    ExpectPlacesListedBlocks(*sheet, listed);
  }
  static void ExpectPlacesListedBlocks(const DBlock& block, const std::vector<XBlock*>& listed) {
    for (DObject* member = block.First(); member; member = member->Next()) {
      const DSymbol* symbol = dynamic_cast<const DSymbol*>(member);
      if (auto* hatch = dynamic_cast<const DSraf*>(member)) symbol = dynamic_cast<const DSymbol*>(hatch->Template());
      if (symbol) {
        EXPECT_NE(std::find(listed.begin(), listed.end(), symbol->Block()), listed.end());
      }
      if (const DBlock* nested = member->AsBlock()) ExpectPlacesListedBlocks(*nested, listed);
    }
  }
  static bool Deleted(const DObject* object) { return !object->IsLive() && (object->flags & DObject::NotSaved); }

  MCommandGroupList lists;
  RecordedBoxes boxes;
  XBlock* door = nullptr;
  XBlock* window = nullptr;
  std::unique_ptr<SelectBlock> chooser;
};

TEST_F(BlockRemovalTest, DeletedUsersGoWithTheBlockAndUndoBringsBackTheRestOfTheirDelete) {
  DLine* earlier = AddLine(VPt(20, 90), VPt(180, 90));
  Delete({earlier});
  DSymbol* symbol = AddSymbol(sheet, door, VPt(20, 20));
  // A deleted block takes its live symbol with it; a deleted symbol leaves
  // its live block behind.
  DBlock* deletedGroup = AddGroup();
  DSymbol* inDeletedGroup = AddSymbol(deletedGroup, door, VPt(40, 20));
  DLine* groupLine = AddLineTo(deletedGroup, VPt(40, 40), VPt(60, 40));
  // Deeper in the deleted block, a block of nothing but symbols of the
  // block goes whole; a deleted block of nothing else goes with its undo.
  DBlock* symbolsOnly = static_cast<DBlock*>(deletedGroup->Add(std::make_unique<DBlock>(doc.get())));
  AddSymbol(symbolsOnly, door, VPt(50, 20));
  DBlock* onlyASymbol = AddGroup();
  AddSymbol(onlyASymbol, door, VPt(45, 25));
  DBlock* liveGroup = AddGroup();
  DSymbol* nested = AddSymbol(liveGroup, door, VPt(60, 20));
  DLine* kept = AddLineTo(liveGroup, VPt(60, 60), VPt(80, 60));
  DSraf* hatch = AddHatch(door);
  DSymbol* otherBlock = AddSymbol(sheet, window, VPt(100, 20));
  DLine* line = AddLine(VPt(20, 70), VPt(180, 70));
  // Selected in another window, the symbol of the deleted group leaves that
  // selection with its group: no selection names what the removal destroys.
  VexaView second(*doc);
  second.marked.Append(inDeletedGroup);
  Delete({symbol, deletedGroup, onlyASymbol, nested, hatch, otherBlock, line});
  ASSERT_EQ(doc->undoList.Count(), 8);
  ASSERT_TRUE(second.marked.IsEmpty());

  EXPECT_FALSE(BlockInUse(*doc, door));
  EXPECT_EQ(RemoveBlock(*doc, door, &doc->srafInfo, false), BlockRemoval::Removed);
  EXPECT_EQ(ChooserBlocks(*doc, nullptr), std::vector<XBlock*>{window});
  ExpectEverySymbolPlacesAListedBlock();
  ASSERT_EQ(doc->undoList.Count(), 4) << "the earlier line, the deleted group, the other symbol and the line";
  EXPECT_EQ(sheet->Count(), 5) << "the symbol, the group of only a symbol and the hatch are gone";
  EXPECT_EQ(deletedGroup->First(), groupLine);
  EXPECT_EQ(deletedGroup->Count(), 1);
  EXPECT_EQ(liveGroup->First(), kept);
  EXPECT_EQ(liveGroup->Count(), 1);

  Command(kUndoDelete);
  EXPECT_TRUE(otherBlock->IsLive() && line->IsLive());
  EXPECT_TRUE(deletedGroup->IsLive()) << "the group comes back with the rest of its delete";
  EXPECT_EQ(deletedGroup->First(), groupLine);
  EXPECT_TRUE(Deleted(earlier)) << "the earlier delete is undone on its own";
  Command(kUndoDelete);
  EXPECT_TRUE(earlier->IsLive());
  EXPECT_TRUE(doc->undoList.IsEmpty());
  ExpectEverySymbolPlacesAListedBlock();
  Repaint();
}

// A live symbol keeps the block and its deleted symbols; once it is deleted
// too, "Izloči" removes the block with every symbol the undo kept.
TEST_F(BlockRemovalTest, TheChooserRemovesTheBlockOnceItsLastLiveSymbolIsDeleted) {
  DSymbol* first = AddSymbol(sheet, door, VPt(20, 20));
  DSymbol* last = AddSymbol(sheet, door, VPt(40, 20));
  DLine* line = AddLine(VPt(20, 70), VPt(180, 70));
  Delete({first});
  RemoveInChooser(door);
  EXPECT_EQ(boxes.shown, std::vector<std::string>{"Brisanje bloka: Blok VRATA\nje zaseden!"});
  EXPECT_EQ(chooser->SelectedBlock(), door);
  EXPECT_EQ(doc->undoList.Count(), 1) << "a refused removal destroys nothing";
  EXPECT_TRUE(Deleted(first));
  CloseChooser();

  Delete({last, line});
  RemoveInChooser(door);
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(chooser->SelectedBlock(), nullptr);
  EXPECT_EQ(SendMessage(GetDlgItem(chooser->GetHandle(), SelectBlock::kList), LB_GETCOUNT, 0, 0), 1);
  EXPECT_EQ(ChooserBlocks(*doc, nullptr), std::vector<XBlock*>{window});
  CloseChooser();

  Command(kUndoDelete);
  EXPECT_TRUE(line->IsLive());
  EXPECT_TRUE(doc->undoList.IsEmpty()) << "the first delete held only the symbol";
  EXPECT_EQ(sheet->Count(), 1);
  ExpectEverySymbolPlacesAListedBlock();
}

// What was deleted inside a block goes with the block: the undo forgets it.
TEST_F(BlockRemovalTest, TheUndoForgetsWhatWasDeletedInsideARemovedBlock) {
  view->shownBlock = window;
  Delete({window->First()});
  view->shownBlock = sheet;
  DLine* line = AddLine(VPt(20, 70), VPt(180, 70));
  Delete({line});
  ASSERT_EQ(doc->undoList.Count(), 2);
  EXPECT_EQ(RemoveBlock(*doc, window, &doc->srafInfo, false), BlockRemoval::Removed);
  ASSERT_EQ(doc->undoList.Count(), 1);
  EXPECT_EQ(doc->undoList.Head()->object, line);
  Command(kUndoDelete);
  EXPECT_TRUE(line->IsLive());
  EXPECT_TRUE(doc->undoList.IsEmpty());
}

// The fill-type row of an open pop-up, after "Simbol" was chosen in it,
// holds a copy of the defaults' template symbol: its block stays while the
// pop-up is open, even when the defaults name another block meanwhile, so
// that applying the row never gives the hatch a removed block.
TEST_F(BlockRemovalTest, APopupsFillTypeRowHoldsTheSymbolBlockChosenInIt) {
  InstallShellPropertyEditors();
  doc->srafInfo.symbol.SetBlock(door);
  auto* hatch = static_cast<DSraf*>(sheet->Add(std::make_unique<DSraf>()));
  view->marked.Append(hatch);
  Command(635);  // Lastnosti
  ASSERT_NE(view->OpenPopupList(), nullptr);
  auto* fill = dynamic_cast<SrafTypProperty*>(view->OpenPopupList()->Find(305));
  ASSERT_NE(fill, nullptr);
  fill->Choose(DSraf::Symbols);
  ASSERT_EQ(static_cast<DSymbol*>(fill->Value().Template())->Block(), door);
  doc->srafInfo.symbol.SetBlock(window);

  RemoveInChooser(door);
  EXPECT_EQ(boxes.shown, std::vector<std::string>{"Brisanje bloka: Blok VRATA\nje zaseden!"});
  EXPECT_EQ(chooser->SelectedBlock(), door);
  CloseChooser();
  RemoveShellPropertyEditors();
}

}  // namespace
