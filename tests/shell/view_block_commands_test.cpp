// Join into a block (627) and break blocks and symbols (628) in the
// drawing view.
#include <string>
#include <vector>

#include "model/blocks/ext_x_block_list.h"
#include "model/blocks/library_password.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/catalog/point_params.h"
#include "model/ini_file.h"
#include "model/objects/d_block.h"
#include "model/objects/d_ref_point.h"
#include "model/objects/d_symbol.h"
#include "model/objects/point_symbol_descriptors.h"
#include "shell/editing_lock.h"
#include "tests/common/temp_folder.h"
#include "tests/shell/drawing_view_fixture.h"

namespace view_test {
namespace {

constexpr UINT kJoin = 627;
constexpr UINT kBreak = 628;

class ViewBlockCommands : public DrawingViewTest {
 protected:
  void SetUp() override {
    DrawingViewTest::SetUp();
    AddDBlockMethods(*DBlockDescriptor());
    AddDLineMethods(*DLineDescriptor());
    AddDSymbolMethods(*DSymbolDescriptor());
    supervisor.Register(DSymbolDescriptor());
    savedIni_ = Vexa::IniFile();
    Vexa::IniSetFile(folder_.File("VEXACAD.INI").c_str());
  }
  void TearDown() override {
    DrawingViewTest::TearDown();
    Vexa::IniSetFile(savedIni_.c_str());
  }
  void Command(UINT id) {
    view->HandleMessage(WM_COMMAND, id, 0);
    platform::ProcessPendingMessages();
    UpdateWindow(Hwnd());
    platform::ProcessPendingMessages();
  }
  // Whether the back bitmap shows something at a drawing point.
  bool Shows(VPt p) {
    const owl::TPoint s = view->WorldToScreen(p);
    return BackPixel(s.x, s.y) != RGB(255, 255, 255);
  }
  // A symbol at (100, 50), turned by 90 degrees, of a block holding the
  // line (0, 0)-(20, 0): its picture runs from (100, 50) to (100, 70).
  DSymbol* AddSymbol(XBlock* block) {
    block->Add(std::make_unique<DLine>(VPt(0, 0), VPt(20, 0)));
    auto symbol = std::make_unique<DSymbol>();
    symbol->SetBlock(block);
    symbol->position = VPt(100, 50);
    symbol->rotation = Angle(90, true);
    return static_cast<DSymbol*>(sheet->Add(std::move(symbol)));
  }
  static const DLine* OnlyLine(const DBlock& block) {
    return block.Count() == 1 ? dynamic_cast<const DLine*>(block.First()) : nullptr;
  }

  TempFolder folder_;
  std::string savedIni_;
};

TEST_F(ViewBlockCommands, JoinedObjectsBecomeOneMarkedBlockThatBreaksBackIntoThem) {
  DLine* a = AddLine(VPt(20, 20), VPt(60, 20));
  DLine* b = AddLine(VPt(20, 40), VPt(60, 40));
  DLine* c = AddLine(VPt(20, 60), VPt(60, 60));
  Open(401, 200);
  view->marked.Append(a);
  Command(kJoin);
  EXPECT_EQ(sheet->Count(), 3) << "one object is no block";

  view->marked.Append(c);
  doc->SetDirty(false);
  Command(kJoin);
  ASSERT_EQ(sheet->Count(), 2);
  DBlock* block = sheet->Members().Tail()->AsBlock();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->First(), a);
  EXPECT_EQ(block->First()->Next(), c) << "in marking order";
  EXPECT_EQ(a->Owner(), block);
  EXPECT_EQ(view->marked.Count(), 1);
  EXPECT_TRUE(view->marked.Contains(block));
  EXPECT_FALSE(a->IsMarked());
  EXPECT_TRUE(doc->IsDirty());
  EXPECT_EQ(view->PickAt(view->WorldToScreen(VPt(40, 60))), block) << "a click picks the whole block";

  doc->SetDirty(false);
  Command(kBreak);
  ASSERT_EQ(sheet->Count(), 3);
  EXPECT_EQ(sheet->First(), b);
  EXPECT_EQ(a->Owner(), sheet);
  EXPECT_EQ(sheet->Members().Tail(), c);
  EXPECT_TRUE(view->marked.IsEmpty());
  EXPECT_TRUE(doc->IsDirty());
  EXPECT_TRUE(Shows(VPt(40, 20)) && Shows(VPt(40, 40)) && Shows(VPt(40, 60)));
}

// Breaking up a drawing locked for editing goes through the check that asks
// for its password: refused, or with no check installed, nothing changes;
// marked objects that break into nothing ask nothing.
TEST_F(ViewBlockCommands, ALockedDrawingIsBrokenUpOnlyAfterItsPassword) {
  static int asked = 0;
  static bool answer = false;
  const DrawingUnlocker scripted = [](VexaDoc& document, HWND) {
    ++asked;
    if (answer) document.editingAllowed = 1;
    return document.editingAllowed != 0;
  };
  struct Case {
    const char* id;
    DrawingUnlocker check;
    bool answer, markBlock;
    int asked;
    bool broken;
  };
  const Case cases[] = {
      {"no check installed", nullptr, true, true, 0, false},
      {"refused", scripted, false, true, 1, false},
      {"given", scripted, true, true, 1, true},
      {"only a line marked", scripted, false, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    view.reset();
    while (sheet->First()) sheet->Remove(sheet->First());
    DLine* line = AddLine(VPt(20, 20), VPt(60, 20));
    auto* block = static_cast<DBlock*>(sheet->Add(std::make_unique<DBlock>(doc.get())));
    block->Add(std::make_unique<DLine>(VPt(20, 40), VPt(60, 40)));
    block->Add(std::make_unique<DLine>(VPt(20, 60), VPt(60, 60)));
    Open(401, 200);
    doc->isProtected = 1;
    doc->editingAllowed = 0;
    doc->SetDirty(false);
    asked = 0;
    answer = c.answer;
    SetDrawingUnlocker(c.check);
    view->marked.Append(c.markBlock ? static_cast<DObject*>(block) : line);
    Command(kBreak);
    SetDrawingUnlocker(nullptr);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(sheet->Count(), c.broken ? 3 : 2);
    EXPECT_EQ(doc->IsDirty(), c.broken);
  }
}

// A broken symbol leaves copies of its block's members where it showed
// them, in a block of their own right after it or, with
// BreakSymbolIntoBlock 0, straight after it; the block itself is untouched.
TEST_F(ViewBlockCommands, ABrokenSymbolLeavesItsPictureAsObjects) {
  XBlock* shape = doc->masterList.EnsureOwnLibrary().NewBlock("shape");
  for (int intoBlock : {1, 0}) {
    ASSERT_TRUE(Vexa::IniWriteInt("Constructing", "BreakSymbolIntoBlock", intoBlock));
    view.reset();
    while (sheet->First()) sheet->Remove(sheet->First());
    while (shape->First()) shape->Remove(shape->First());
    DLine* before = AddLine(VPt(10, 10), VPt(20, 10));
    DSymbol* symbol = AddSymbol(shape);
    DLine* after = AddLine(VPt(10, 90), VPt(20, 90));
    Open(401, 200);
    view->marked.Append(symbol);
    Command(kBreak);
    ASSERT_EQ(sheet->Count(), 3) << intoBlock;
    EXPECT_EQ(sheet->First(), before);
    EXPECT_EQ(sheet->Members().Tail(), after);
    const DObject* middle = before->Next();
    const DLine* copy = intoBlock ? OnlyLine(*middle->AsBlock()) : dynamic_cast<const DLine*>(middle);
    ASSERT_NE(copy, nullptr) << intoBlock;
    EXPECT_NEAR(copy->t1.x, 100, 1e-9);
    EXPECT_NEAR(copy->t1.y, 50, 1e-9);
    EXPECT_NEAR(copy->t2.x, 100, 1e-9);
    EXPECT_NEAR(copy->t2.y, 70, 1e-9);
    EXPECT_TRUE(Shows(VPt(100, 60)));
    EXPECT_TRUE(view->marked.IsEmpty());
    ASSERT_NE(OnlyLine(*shape), nullptr) << "the block stays as it was";
    EXPECT_EQ(OnlyLine(*shape)->t2, VPt(20, 0));
  }
}

// The property pop-up of a symbol is open when the menu breaks the symbol
// up: the pop-up goes first, so that none of its rows names the freed
// symbol when it paints or applies.
TEST_F(ViewBlockCommands, BreakingASymbolClosesThePopUpShowingIt) {
  XBlock* shape = doc->masterList.EnsureOwnLibrary().NewBlock("shape");
  DSymbol* symbol = AddSymbol(shape);
  Open(401, 200);
  view->marked.Append(symbol);
  view->HandleMessage(WM_COMMAND, 635, 0);
  platform::ProcessPendingMessages();
  ASSERT_NE(view->OpenPopupList(), nullptr);
  Command(kBreak);
  EXPECT_EQ(view->OpenPopupList(), nullptr);
  EXPECT_EQ(sheet->Count(), 1);
}

// A symbol inside a broken-up one comes out turned and scaled as the
// outer one drew it: its reference point (10, 0), doubled along x and moved
// to (0, 5), lands through the outer symbol (turned 90, factors 1 and 3)
// at (85, 70).
TEST_F(ViewBlockCommands, ASymbolInsideABrokenSymbolKeepsItsPicture) {
  ASSERT_TRUE(Vexa::IniWriteInt("Constructing", "BreakSymbolIntoBlock", 0));
  IntXBlockList& own = doc->masterList.EnsureOwnLibrary();
  XBlock* inner = own.NewBlock("inner");
  inner->Add(std::make_unique<DRefPoint>(VPt(10, 0)));
  XBlock* shape = own.NewBlock("shape");
  auto nested = std::make_unique<DSymbol>();
  nested->SetBlock(inner);
  nested->position = VPt(0, 5);
  nested->scaleX = 2;
  shape->Add(std::move(nested));
  DSymbol* symbol = AddSymbol(shape);
  symbol->scaleY = 3;
  Open(401, 200);
  view->marked.Append(symbol);
  Command(kBreak);
  const DSymbol* copy = nullptr;
  for (const DObject* member = sheet->First(); member; member = member->Next())
    if (auto* found = dynamic_cast<const DSymbol*>(member)) copy = found;
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Block(), inner);
  CharPointParam point;
  ASSERT_EQ(const_cast<DSymbol*>(copy)->FirstCharPoint(&point), 1);
  EXPECT_NEAR(point.point.x, 85, 1e-9);
  EXPECT_NEAR(point.point.y, 70, 1e-9);
}

// A symbol of a protected library is not opened without a prompt to ask
// for its password.
TEST_F(ViewBlockCommands, ASymbolOfAProtectedLibraryStaysWhole) {
  ExtXBlockList library;
  library.SetProtected(1);
  XBlock* secret = library.Append(std::make_unique<XBlock>(nullptr, Vexa::String("secret")));
  DSymbol* symbol = AddSymbol(secret);
  Open(401, 200);
  view->marked.Append(symbol);
  Command(kBreak);
  ASSERT_EQ(sheet->Count(), 1);
  EXPECT_EQ(sheet->First(), symbol);
  view.reset();
  sheet->Remove(symbol);
}

// With the prompt installed the library's password is asked for; only a
// confirmed one breaks the symbol up.
TEST_F(ViewBlockCommands, ASymbolOfAProtectedLibraryIsBrokenUpAfterItsPassword) {
  struct Answering : PasswordPrompt {
    bool Confirm(const char* scrambled) override {
      asked.push_back(scrambled ? scrambled : "");
      return answer;
    }
    bool answer = false;
    std::vector<std::string> asked;
  } prompt;
  SetPasswordPrompt(&prompt);
  ExtXBlockList library;
  library.SetProtected(1);
  library.SetPassword("scrambled");
  XBlock* secret = library.Append(std::make_unique<XBlock>(nullptr, Vexa::String("secret")));
  DSymbol* symbol = AddSymbol(secret);
  Open(401, 200);
  view->marked.Append(symbol);
  Command(kBreak);
  EXPECT_EQ(prompt.asked, std::vector<std::string>{"scrambled"});
  ASSERT_EQ(sheet->First(), symbol) << "cancelled: the symbol stays";
  prompt.answer = true;
  view->marked.Append(symbol);
  Command(kBreak);
  SetPasswordPrompt(nullptr);
  EXPECT_EQ(prompt.asked.size(), 2u);
  ASSERT_EQ(sheet->Count(), 1);
  EXPECT_NE(sheet->First(), symbol);
  EXPECT_NE(sheet->First()->AsBlock(), nullptr) << "broken into a block of its own";
}

}  // namespace
}  // namespace view_test
