// The symbol commands in a drawing window: the chooser names the block, the
// symbol follows the cursor held at a reference point, keys turn, scale and
// mirror it and move the handle, and each placement starts the next copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commands/symbol_commands.h"
#include "document/block_choosers/block_use.h"
#include "document/block_choosers/select_block.h"
#include "model/objects/d_node.h"
#include "model/objects/d_ref_point.h"
#include "model/objects/d_symbol.h"
#include "model/objects/point_symbol_descriptors.h"
#include "model/properties/picture_rows.h"
#include "platform/owl/application.h"
#include "platform/win/accelerators.h"
#include "shell/command_group_list.h"
#include "shell/property_editors_setup.h"
#include "tests/commands/commands_fixture.h"
#include "tests/common/block_chains.h"
#include "tests/platform/recorded_boxes.h"

namespace {

namespace sim = platform::simulated;

// Answers the block chooser from a timer its modal loop runs: the block
// named, or Cancel when the name is empty.
// With remove set, the block named is removed ("Izloči") and the chooser
// cancelled.
struct ChooserAnswer {
  static inline std::string block;
  static inline bool remove = false;
  static inline int shown = 0;
  static void Answer(HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = GetFocus();
    while (dialog && !GetDlgItem(dialog, SelectBlock::kList)) dialog = GetParent(dialog);
    if (!dialog) return;
    ++shown;
    HWND list = GetDlgItem(dialog, SelectBlock::kList);
    const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count && !block.empty(); ++i) {
      char text[256] = {};
      SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      if (block == text) {
        SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
        if (remove) break;
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
        return;
      }
    }
    if (remove) SendMessage(dialog, WM_COMMAND, SelectBlock::kRemove, 0);
    SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
  }
};

class SymbolCommandTest : public commands_test::CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    supervisor.Register(DSymbolDescriptor());
    supervisor.Register(DRefPointDescriptor());
    supervisor.Register(DNodeDescriptor());
    AddDSymbolMethods(*DSymbolDescriptor());
    AddDRefPointMethods(*DRefPointDescriptor());
    AddDNodeMethods(*DNodeDescriptor());
    Open();
    view->autoMark = false;
    DODList::Instance().SetTarget(view.get());
    SetFocus(Hwnd());
    // A block with R1, a deleted point, a node, R3, and a line.
    block = doc->masterList.EnsureOwnLibrary().NewBlock("ZNAK");
    block->Add(std::make_unique<DLine>(VPt(0, 0), VPt(10, 0)));
    block->Add(std::make_unique<DRefPoint>(VPt(1, 0)));
    auto* gone = static_cast<DRefPoint*>(block->Add(std::make_unique<DRefPoint>(VPt(5, 5))));
    gone->flags = static_cast<uint16_t>((gone->flags | DObject::NotSaved) & ~DObject::Live);
    block->Add(std::make_unique<DNode>(VPt(2, 0)));
    block->Add(std::make_unique<DRefPoint>(VPt(3, 0)));
  }
  void TearDown() override {
    KillTimer(nullptr, timer_);
    DODList::Instance().Stop(&SymbolCommandGroup());
    platform::ProcessPendingMessages();
    DODList::Instance().SetTarget(nullptr);
    view.reset();
    platform::ProcessPendingMessages();
    doc.reset();
    CommandsTest::TearDown();
  }

  DOCSymbol* Start(const std::string& answer) {
    ChooserAnswer::block = answer;
    ChooserAnswer::remove = false;
    ChooserAnswer::shown = 0;
    timer_ = SetTimer(nullptr, 0, 10, &ChooserAnswer::Answer);
    DODList::Instance().Start(&SymbolCommandGroup());
    KillTimer(nullptr, timer_);
    platform::ProcessPendingMessages();
    return Running();
  }
  static DOCSymbol* Running() { return dynamic_cast<DOCSymbol*>(SymbolCommandGroup().RunningCommand()); }
  void Type(const char* key, const char* text) {
    sim::KeyPress(Hwnd(), key, text);
    sim::KeyRelease(Hwnd(), key);
    platform::ProcessPendingMessages();
  }
  std::vector<DSymbol*> Symbols(bool live) const {
    std::vector<DSymbol*> found;
    for (DObject* o = sheet->First(); o; o = o->Next())
      if (auto* s = dynamic_cast<DSymbol*>(o); s && s->IsLive() == live) found.push_back(s);
    return found;
  }

  // "Izloči" on the block in a chooser of its own over the view, as the
  // settings form's hatch symbol or a pop-up's symbol row opens one.
  void RemoveInAnotherChooser(XBlock* removed) {
    SelectBlock chooser(view.get(), *doc, sheet, &doc->srafInfo);
    ASSERT_TRUE(chooser.Create());
    HWND items = GetDlgItem(chooser.GetHandle(), SelectBlock::kList);
    const int count = static_cast<int>(SendMessage(items, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count && chooser.SelectedBlock() != removed; ++i)
      SendMessage(items, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
    ASSERT_EQ(chooser.SelectedBlock(), removed);
    chooser.SendMessage(WM_COMMAND, SelectBlock::kRemove, 0);
    platform::ProcessPendingMessages();
  }
  bool Listed(XBlock* wanted) {
    const std::vector<XBlock*> blocks = ChooserBlocks(*doc, nullptr);
    return std::find(blocks.begin(), blocks.end(), wanted) != blocks.end();
  }

  XBlock* block = nullptr;
  UINT_PTR timer_ = 0;
};

TEST_F(SymbolCommandTest, KeysTurnScaleMirrorAndMoveTheHandleOverLiveReferencePoints) {
  DOCSymbol* command = Start("ZNAK");
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(ChooserAnswer::shown, 1);
  DSymbol* symbol = command->Symbol();
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->Block(), block);
  EXPECT_FALSE(symbol->IsLive());
  EXPECT_EQ(symbol->base, VPt(1, 0));  // held at R1
  Move(At(VPt(50, 50)));
  EXPECT_TRUE(command->PreviewShown());

  for (int i = 0; i < 3; ++i) Type("+", "+");
  EXPECT_DOUBLE_EQ(symbol->rotation.Degrees(), 135.0);
  Type("-", "-");
  EXPECT_DOUBLE_EQ(symbol->rotation.Degrees(), 90.0);
  Type("*", "*");
  EXPECT_EQ(symbol->scaleX, 2.0);
  Type("/", "/");
  Type("*", "*");
  EXPECT_EQ(symbol->scaleX, 2.0);
  EXPECT_EQ(symbol->scaleY, 2.0);
  Type("X", "X");
  EXPECT_EQ(symbol->scaleY, -2.0);
  Type("X", "X");
  EXPECT_EQ(symbol->scaleY, 2.0);
  EXPECT_TRUE(command->PreviewShown());

  // R1, then the node (the deleted point is no handle), R3, and back.
  const VPt handles[] = {VPt(2, 0), VPt(3, 0), VPt(1, 0), VPt(2, 0)};
  for (const VPt& expected : handles) {
    Type("Tab", "\t");
    EXPECT_EQ(symbol->base, expected);
  }

  // Placed: live, where the cursor was; the next copy keeps the turn and
  // the factor with its handle back at R1.
  Click(At(VPt(50, 50)));
  ASSERT_EQ(Symbols(true).size(), 1u);
  DSymbol* placed = Symbols(true)[0];
  EXPECT_EQ(placed, symbol);
  EXPECT_EQ(placed->position, World(At(VPt(50, 50))));
  ASSERT_EQ(Running(), command);
  DSymbol* next = command->Symbol();
  ASSERT_NE(next, placed);
  EXPECT_FALSE(next->IsLive());
  EXPECT_EQ(next->Block(), block);
  EXPECT_DOUBLE_EQ(next->rotation.Degrees(), 90.0);
  EXPECT_EQ(next->scaleX, 2.0);
  EXPECT_EQ(next->base, VPt(1, 0));
  EXPECT_EQ(Symbols(false).size(), 1u);
}

// A symbol of a block that fans out twice over 18 levels, placed again and
// again: each placement is judged with the whole drawing as a reading of
// it judges it. The one that would make the drawing too long to draw is
// refused with a message, and the symbol follows the cursor for another
// point; what was placed reads back whole.
TEST_F(SymbolCommandTest, APlacementBeyondWhatAReadingKeepsIsRefused) {
  RecordedBoxes boxes;
  test_chains::AddBlockChain(*doc, 18, 2);
  DOCSymbol* command = Start("B0");
  ASSERT_NE(command, nullptr);
  for (int i = 0; i < 5; ++i) Click(At(VPt(20 + 20 * i, 50)));
  EXPECT_EQ(Symbols(true).size(), 4u) << "the one the drawing had and three placed";
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0], "Pozor !: Simbola ni mogoče postaviti: risba bi bila z njim prevelika.");
  EXPECT_EQ(Running(), command);
  EXPECT_FALSE(command->Symbol()->IsLive()) << "still following the cursor";
  EXPECT_TRUE(test_chains::WithinTheBounds(*doc));
}

// The view binds "y", "Y", "b" and "B" to commands; while the symbol
// follows the cursor "y" and "Y" mirror it all the same. "b" is no key of
// the symbol's and stays the view's.
TEST_F(SymbolCommandTest, YMirrorsTheSymbolThoughTheViewBindsTheKey) {
  owl::TApplication app{"vexaCAD"};  // keys pass its accelerator filter
  const ACCEL keys[] = {{0, 'y', CM_SYMBOL_FROM_LIST}, {0, 'Y', CM_SYMBOL_FROM_LIST}, {0, 'b', 700}, {0, 'B', 700}};
  view->SetAcceleratorTable(CreateAcceleratorTable(keys, 4));
  DOCSymbol* command = Start("ZNAK");
  ASSERT_NE(command, nullptr);
  DSymbol* symbol = command->Symbol();
  Move(At(VPt(50, 50)));
  Type("Y", "y");
  EXPECT_EQ(symbol->scaleX, -1.0);
  Type("Y", "Y");
  EXPECT_EQ(symbol->scaleX, 1.0);
  EXPECT_EQ(Running(), command);
  EXPECT_EQ(ChooserAnswer::shown, 1) << "no chooser of a new symbol command";
}

TEST_F(SymbolCommandTest, FactorsStayWithinTheirBounds) {
  DOCSymbol* command = Start("ZNAK");
  ASSERT_NE(command, nullptr);
  for (int i = 0; i < 30; ++i) Type("*", "*");
  EXPECT_LE(command->Symbol()->scaleX, DOCSymbol::kMaxFactor);
  EXPECT_GT(command->Symbol()->scaleX, DOCSymbol::kMaxFactor / 2);
  for (int i = 0; i < 80; ++i) Type("/", "/");
  EXPECT_GE(command->Symbol()->scaleX, DOCSymbol::kMinFactor);
  EXPECT_LT(command->Symbol()->scaleX, DOCSymbol::kMinFactor * 2);
  EXPECT_EQ(command->Symbol()->scaleX, command->Symbol()->scaleY);
}

TEST_F(SymbolCommandTest, ACancelledChooserLeavesNothing) {
  const int before = sheet->Count();
  EXPECT_EQ(Start(""), nullptr);
  EXPECT_EQ(ChooserAnswer::shown, 1);
  EXPECT_EQ(sheet->Count(), before);
}

TEST_F(SymbolCommandTest, EscapeChoosesAgainAndAnotherCancelEndsWithoutASymbol) {
  DOCSymbol* command = Start("ZNAK");
  ASSERT_NE(command, nullptr);
  ChooserAnswer::block.clear();
  timer_ = SetTimer(nullptr, 0, 10, &ChooserAnswer::Answer);
  sim::KeyPress(Hwnd(), "Esc", "\x1b");
  platform::ProcessPendingMessages();
  KillTimer(nullptr, timer_);
  EXPECT_EQ(Running(), nullptr);
  EXPECT_TRUE(Symbols(false).empty());
  EXPECT_TRUE(Symbols(true).empty());
}

// The block shown in the window is never offered: a symbol placing its
// own block would draw nothing.
TEST_F(SymbolCommandTest, TheShownBlockIsNotOffered) {
  view->shownBlock = block;
  EXPECT_EQ(Start("ZNAK"), nullptr);
  EXPECT_EQ(ChooserAnswer::shown, 1);
  view->shownBlock = sheet;
}

// The symbol following the cursor holds its block: another chooser cannot
// remove it, and Tab still walks its points. Chosen again after Esc, the
// symbol names no block, so the command's own chooser removes it.
TEST_F(SymbolCommandTest, TheBlockOfTheSymbolFollowingTheCursorStaysUntilItIsChosenAgain) {
  RecordedBoxes boxes;
  DOCSymbol* command = Start("ZNAK");
  ASSERT_NE(command, nullptr);
  Move(At(VPt(50, 50)));
  RemoveInAnotherChooser(block);
  EXPECT_EQ(boxes.shown, std::vector<std::string>{"Brisanje bloka: Blok ZNAK\nje zaseden!"});
  ASSERT_TRUE(Listed(block));
  Type("Tab", "\t");
  EXPECT_EQ(command->Symbol()->base, VPt(2, 0)) << "the node after R1";
  Repaint();

  ChooserAnswer::block = "ZNAK";
  ChooserAnswer::remove = true;
  timer_ = SetTimer(nullptr, 0, 10, &ChooserAnswer::Answer);
  sim::KeyPress(Hwnd(), "Esc", "\x1b");
  platform::ProcessPendingMessages();
  KillTimer(nullptr, timer_);
  EXPECT_EQ(boxes.shown.size(), 1u) << "nothing held it";
  EXPECT_FALSE(Listed(block));
  EXPECT_EQ(Running(), nullptr) << "the chooser was cancelled";
  EXPECT_TRUE(Symbols(false).empty());
  Repaint();
}

// A symbol row of an open property pop-up holds the block it names, also
// one chosen in the row and not applied yet.
TEST_F(SymbolCommandTest, APopupsSymbolRowHoldsTheBlockItNames) {
  RecordedBoxes boxes;
  InstallShellPropertyEditors();
  XBlock* other = doc->masterList.EnsureOwnLibrary().NewBlock("DRUGI");
  other->Add(std::make_unique<DLine>(VPt(0, 0), VPt(0, 10)));
  auto placed = std::make_unique<DSymbol>();
  placed->SetBlock(other);
  placed->position = VPt(50, 50);
  DObject* symbol = sheet->Add(std::move(placed));
  view->marked.Append(symbol);
  view->HandleMessage(WM_COMMAND, 635, 0);
  platform::ProcessPendingMessages();
  ASSERT_NE(view->OpenPopupList(), nullptr);
  SybProperty* row = nullptr;
  for (PropertyBox* each = view->OpenPopupList()->Head(); each && !row; each = each->Next())
    row = dynamic_cast<SybProperty*>(each);
  ASSERT_NE(row, nullptr);
  row->Value() = block;  // the user chose ZNAK in the row's chooser
  RemoveInAnotherChooser(block);
  EXPECT_EQ(boxes.shown, std::vector<std::string>{"Brisanje bloka: Blok ZNAK\nje zaseden!"});
  EXPECT_TRUE(Listed(block));
  EXPECT_EQ(static_cast<DSymbol*>(symbol)->Block(), other) << "the row's choice is not applied yet";
  RemoveShellPropertyEditors();
}

}  // namespace
