// Copy (Ctrl+C), cut (Ctrl+X) and paste (Ctrl+V) in drawing views driven by
// keys: the private block goes through the clipboard, the pasted objects
// are marked and follow the cursor with the move command until a click
// places them, and a cut deletes only what reached the clipboard.
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "commands/sel_delete.h"
#include "commands/sel_move.h"
#include "document/block_choosers/block_use.h"
#include "document/block_file_lookups.h"
#include "document/block_choosers/select_block.h"
#include "document/doc_templates.h"
#include "document/dwg_stream.h"
#include "model/blocks/ext_x_block_list.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/library_password.h"
#include "model/groups/group_list.h"
#include "model/model_messages.h"
#include "model/objects/d_symbol.h"
#include "model/objects/group_followers.h"
#include "model/objects/point_symbol_descriptors.h"
#include "model/setup.h"
#include "platform/owl/application.h"
#include "platform/owl/command_enabler.h"
#include "platform/win/clipboard.h"
#include "shell/clipboard_block.h"
#include "shell/command_group_list.h"
#include "shell/group_removal.h"
#include "shell/palette_lists.h"
#include "tests/commands/commands_fixture.h"
#include "tests/common/block_chains.h"
#include "tests/common/temp_folder.h"
#include "tests/platform/recorded_boxes.h"
#include "tests/common/cpu_clock.h"

namespace {

namespace sim = platform::simulated;

class ScriptedPassword : public PasswordPrompt {
 public:
  explicit ScriptedPassword(bool confirm) : confirm_(confirm) { SetPasswordPrompt(this); }
  ~ScriptedPassword() override { SetPasswordPrompt(nullptr); }
  bool Confirm(const char*) override {
    ++asked;
    return confirm_;
  }
  int asked = 0;

 private:
  bool confirm_;
};

// Puts bytes on the clipboard as the private block, as another program would.
void PutBlock(const std::vector<unsigned char>& bytes) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
  GlobalUnlock(memory);
  SetClipboardData(CF_OWNERDISPLAY, memory);
  CloseClipboard();
}

void ClearClipboard() {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
}

class ClipboardCommandsTest : public commands_test::CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    a = AddLine(VPt(20, 20), VPt(60, 20));
    b = AddLine(VPt(20, 50), VPt(60, 50));
    AddCircle(VPt(150, 50), 10);
    Open(401, 200);
    SetFocus(Hwnd());
    EditingStencils stencils;
    stencils.move = new SelMoveStencil(CM_MOVE_SELECTION, "Linearen premik");
    stencils.erase = new SelDeleteStencil(CM_DELETE_SELECTION, "Brisanje");
    lists.Adopt(MakeEditingCommandList(stencils))->SetTarget(view.get());
    VexaView::CommandLists() = &lists;
    ClearClipboard();
  }
  void TearDown() override {
    lists.QuitAll();
    VexaView::CommandLists() = nullptr;
    platform::ProcessPendingMessages();
    view2.reset();
    doc2.reset();
    PendingMovePoint.reset();
    CommandsTest::TearDown();
  }

  // A key with Control or Shift held, through the view's accelerators.
  void Key(HWND window, const char* name, const char* modifier = "Control") {
    const std::string shortcut = std::string(std::strcmp(modifier, "Control") == 0 ? "Ctrl+" : "Shift+") + name;
    sim::KeyPress(window, modifier);
    sim::KeyPress(window, shortcut.c_str(), "");
    sim::KeyRelease(window, shortcut.c_str());
    sim::KeyRelease(window, modifier);
    platform::ProcessPendingMessages();
  }
  void Mark(std::initializer_list<DObject*> objects) {
    for (DObject* object : objects) view->marked.Append(object);
    view->RedrawObjects(true, DObject::Live);
  }
  bool Enabled(VexaView& target, UINT id) {
    owl::TCommandEnabler e(id, target.GetHandle());
    target.HandleMessage(owl::WM_COMMAND_ENABLE, id, reinterpret_cast<LPARAM>(&e));
    return e.IsEnabled();
  }
  static std::vector<DObject*> Live(const XBlock& block) {
    std::vector<DObject*> live;
    for (DObject* m = block.First(); m; m = m->Next())
      if (m->IsLive()) live.push_back(m);
    return live;
  }
  static std::vector<DLine*> Lines(const XBlock& block) {
    std::vector<DLine*> lines;
    for (DObject* m = block.First(); m; m = m->Next())
      if (auto* line = dynamic_cast<DLine*>(m); line && m->IsLive()) lines.push_back(line);
    return lines;
  }
  // A second drawing of the same size in its own view.
  void OpenSecondDrawing() {
    doc2 = std::make_unique<VexaDoc>(nullptr);
    sheet2 = doc2->masterList.EnsureOwnLibrary().NewBlock(nullptr);
    sheet2->extent = BoundingBox(VPt(0, 0), VPt(200, 100));
    view2 = std::make_unique<VexaView>(*doc2);
    view2->background = owl::TColor(255, 255, 255);
    view2->selectedColor = owl::TColor(255, 0, 0);
    view2->Attr.Style = WS_POPUP | WS_VISIBLE;
    view2->Attr.W = 401;
    view2->Attr.H = 200;
    ASSERT_TRUE(view2->Create());
    platform::ProcessPendingMessages();
    UpdateWindow(view2->GetHandle());
    platform::ProcessPendingMessages();
  }

  owl::TApplication app{"vexaCAD"};  // keys pass its accelerator filter
  MCommandGroupList lists;
  DLine *a = nullptr, *b = nullptr;
  std::unique_ptr<VexaDoc> doc2;
  XBlock* sheet2 = nullptr;
  std::unique_ptr<VexaView> view2;
};

TEST_F(ClipboardCommandsTest, CopyAndPasteInOneDrawingPlacesTheCopyWhereTheUserClicks) {
  Mark({a});
  EXPECT_FALSE(Enabled(*view, CM_EDIT_PASTE)) << "nothing copied yet";
  Key(Hwnd(), "C");
  EXPECT_TRUE(Enabled(*view, CM_EDIT_PASTE));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE)) << "the picture goes beside the block";

  Key(Hwnd(), "V");
  const std::vector<DLine*> lines = Lines(*sheet);
  ASSERT_EQ(lines.size(), 3u);
  DLine* pasted = lines.back();  // until the move replaces it
  EXPECT_EQ(pasted->t1, a->t1) << "the copy starts on its original";
  EXPECT_EQ(view->marked.Count(), 1);
  EXPECT_TRUE(view->marked.Contains(pasted)) << "only the pasted object is marked";
  EXPECT_FALSE(a->IsMarked());
  EXPECT_EQ(PendingMovePoint, nullptr) << "the move took its base point: the lower left corner";

  const POINT target = At(VPt(100, 70));
  Move(target);
  Click(target);
  const VPt placed = World(target);
  // The move put a moved copy in the pasted line's place.
  const std::vector<DLine*> after = Lines(*sheet);
  ASSERT_EQ(after.size(), 3u);
  pasted = after.back();
  EXPECT_NEAR(pasted->t1.x, placed.x, 1e-9);
  EXPECT_NEAR(pasted->t1.y, placed.y, 1e-9);
  EXPECT_NEAR(pasted->t2.x - pasted->t1.x, 40, 1e-9);
  EXPECT_EQ(a->t1, VPt(20, 20)) << "the original stays";
  EXPECT_EQ(Live(*sheet).size(), 4u);
}

TEST_F(ClipboardCommandsTest, WithNothingMarkedCopyTakesEveryVisibleObjectIntoAnotherDrawing) {
  b->visibility.SetOwn(0);
  Key(Hwnd(), "Ins");
  OpenSecondDrawing();
  for (CommandGroupList* list = lists.Head(); list; list = list->Next()) list->SetTarget(view2.get());
  SetFocus(view2->GetHandle());
  Key(view2->GetHandle(), "Ins", "Shift");
  const std::vector<DObject*> pasted = Live(*sheet2);
  ASSERT_EQ(pasted.size(), 2u) << "the hidden line stays behind";
  EXPECT_EQ(static_cast<DLine*>(pasted[0])->t2, a->t2);
  EXPECT_NE(dynamic_cast<DCircle*>(pasted[1]), nullptr);
  EXPECT_EQ(view2->marked.Count(), 2);
  EXPECT_EQ(pasted[0]->GetDrawing(), doc2.get());
}

// The copies that follow the cursor belong to the move alone: neither
// live nor marked, whatever the pasted symbol they move from is, so that
// marking everything while they follow the cursor leaves them out and the
// move takes them away unseen by any selection.
TEST_F(ClipboardCommandsTest, ASymbolFollowingTheCursorStaysOutOfTheSelection) {
  supervisor.Register(DSymbolDescriptor());
  AddDSymbolMethods(*DSymbolDescriptor());
  XBlock* door = doc->masterList.EnsureOwnLibrary().NewBlock("VRATA");
  door->Add(std::make_unique<DLine>(VPt(0, 0), VPt(10, 0)));
  auto placed = std::make_unique<DSymbol>();
  placed->SetBlock(door);
  placed->position = VPt(100, 80);
  DObject* symbol = sheet->Add(std::move(placed));
  Mark({symbol});
  Key(Hwnd(), "C");
  Key(Hwnd(), "V");
  Move(At(VPt(120, 30)));
  ASSERT_NE(view->Handlers().Head(), nullptr) << "the pasted symbol follows the cursor";
  Key(Hwnd(), "A");
  EXPECT_EQ(view->marked.Count(), 5) << "two lines, the circle, the symbol and the pasted one";
  for (DObject* member = sheet->First(); member; member = member->Next()) {
    if (!member->IsLive()) {
      EXPECT_FALSE(member->IsMarked());
    }
  }
  view_test::sim::KeyPress(Hwnd(), "Esc", "\x1b");
  platform::ProcessPendingMessages();
  EXPECT_EQ(view->Handlers().Head(), nullptr);
  view->marked.ForEach([](DObject* object) { EXPECT_TRUE(object->IsLive()); });
  view.reset();
}

TEST_F(ClipboardCommandsTest, CutDeletesWhatReachedTheClipboardAndPasteBringsItBack) {
  Mark({a, b});
  Key(Hwnd(), "X");
  EXPECT_FALSE(a->IsLive());
  EXPECT_FALSE(b->IsLive());
  EXPECT_TRUE(view->marked.IsEmpty());
  Key(Hwnd(), "V");
  EXPECT_EQ(Lines(*sheet).size(), 2u);
  EXPECT_EQ(view->marked.Count(), 2);
}

TEST_F(ClipboardCommandsTest, CutKeepsTheObjectsWhenTheClipboardCannotBeHad) {
  Mark({a});
  ASSERT_TRUE(OpenClipboard(nullptr)) << "another window holds the clipboard";
  Key(Hwnd(), "X");
  CloseClipboard();
  EXPECT_TRUE(a->IsLive());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_OWNERDISPLAY));
}

TEST_F(ClipboardCommandsTest, PastedObjectsLeaveTheirGroupsForThePageShown) {
  Group* old = new Group("Stara");
  Group* page = new Group("Stran 2");
  doc->groups.Append(old);
  doc->groups.Append(page);
  a->Groups().Append(old);
  Mark({a});
  Key(Hwnd(), "C");
  view->pageFilter = page;
  Key(Hwnd(), "V");
  view->pageFilter = nullptr;
  ASSERT_EQ(view->marked.Count(), 1);
  const DObject* pasted = view->marked.Head()->object;
  ASSERT_EQ(pasted->Groups().Count(), 1);
  EXPECT_EQ(pasted->Groups()[0], page);
  EXPECT_TRUE(a->Groups().Contains(old)) << "the original keeps its group";
}

// Pasted onto another page, a line and the members of a block leave the
// group whose colour and width they followed: they hold their own values
// again, and deleting the group afterwards touches none of them.
TEST_F(ClipboardCommandsTest, PastedObjectsLetGoOfTheValuesOfTheGroupsTheyLeave) {
  constexpr int16_t kColor = 10, kWidth = 256;
  Group* old = new Group("Stara");
  old->SetProperty(kColor, new int16_t(5), true);
  old->SetProperty(kWidth, new double(2.0), true);
  Group* page = new Group("Stran 2");
  doc->groups.Append(old);
  doc->groups.Append(page);
  a->width.SetOwn(0.5);
  auto block = std::make_unique<DBlock>(doc.get());
  DLine* member = static_cast<DLine*>(block->Add(std::make_unique<DLine>(VPt(80, 80), VPt(120, 80))));
  DBlock* grouped = static_cast<DBlock*>(sheet->Add(std::move(block)));
  for (DLine* line : {a, member}) line->AddToGroup(typeid(DLine), old, &supervisor);
  ASSERT_EQ(a->color.Value(), old->GetProperty(kColor));
  Mark({a, grouped});
  Key(Hwnd(), "C");
  view->pageFilter = page;
  Key(Hwnd(), "V");
  ASSERT_EQ(view->marked.Count(), 2);
  EXPECT_EQ(FindStrayFollower(*doc), nullptr);
  const DLine* pastedLine = dynamic_cast<const DLine*>(view->marked.Head()->object);
  ASSERT_NE(pastedLine, nullptr);
  EXPECT_TRUE(pastedLine->color.IsOwn());
  EXPECT_EQ(*pastedLine->width.Value(), 0.5) << "its own width shows again";
  const DBlock* pastedBlock = view->marked.Head()->Next()->object->AsBlock();
  ASSERT_NE(pastedBlock, nullptr);
  EXPECT_TRUE(pastedBlock->First()->color.IsOwn());
  EXPECT_EQ(pastedBlock->First()->Groups()[0], page);
  DeleteDocumentGroup(*doc, old);
  view->pageFilter = nullptr;
  Repaint();
  EXPECT_EQ(FindStrayFollower(*doc), nullptr);
  EXPECT_TRUE(a->color.IsOwn()) << "the original let go with the deleted group";
}

TEST_F(ClipboardCommandsTest, ASheetWithoutSizeCopiesTheObjectsWithoutAPicture) {
  sheet->extent = BoundingBox(VPt(0, 0), VPt(0, 0));
  Mark({a});
  Key(Hwnd(), "C");
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_OWNERDISPLAY));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_ENHMETAFILE));
}

TEST_F(ClipboardCommandsTest, AProtectedDrawingCopiesThePictureAloneWithoutItsPassword) {
  doc->isProtected = 1;
  doc->password.Assign("\x12\x34");
  Mark({a});
  {
    ScriptedPassword cancelled(false);
    Key(Hwnd(), "C");
    EXPECT_EQ(cancelled.asked, 1);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_OWNERDISPLAY));
    EXPECT_FALSE(Enabled(*view, CM_EDIT_PASTE));
    Key(Hwnd(), "X");
    EXPECT_FALSE(a->IsLive()) << "a cut without the password still deletes";
  }
  Mark({b});
  ScriptedPassword confirmed(true);
  Key(Hwnd(), "C");
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_OWNERDISPLAY));
}

TEST_F(ClipboardCommandsTest, ThePasteEnablerTakesOnlyBlocksWhoseSizesAgree) {
  RecordedBoxes boxes;
  std::vector<unsigned char> good = clipboard_block::Make(*sheet, view->marked);
  auto with = [](std::vector<unsigned char> bytes, size_t at, uint32_t value) {
    std::memcpy(bytes.data() + at, &value, 4);
    return bytes;
  };
  const uint32_t size = static_cast<uint32_t>(good.size());
  struct Case {
    const char* name;
    std::vector<unsigned char> block;
    bool enabled;
  };
  const Case cases[] = {
      {"a whole copy", good, true},
      {"total larger than the block", with(good, 0, size + 1), false},
      {"sizes that do not add up", with(good, 8, 3), false},
      {"twelve bytes", std::vector<unsigned char>(good.begin(), good.begin() + 12), false},
      {"header under 28 bytes", with(with(good, 4, 12), 8, size - 12), false},
      {"wrapping sum", with(with(with(good, 0, 0x10), 4, 0xFFFFFFF0u), 8, 0x20), false},
  };
  for (const Case& c : cases) {
    PutBlock(c.block);
    EXPECT_EQ(Enabled(*view, CM_EDIT_PASTE), c.enabled) << c.name;
  }
  PutBlock(good);
  doc->editingAllowed = 0;
  EXPECT_FALSE(Enabled(*view, CM_EDIT_PASTE)) << "a drawing locked for viewing";
  Key(Hwnd(), "V");
  EXPECT_EQ(Live(*sheet).size(), 3u) << "nor does a paste by key change it";
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ClipboardCommandsTest, APasteThatAddsNothingStartsNoMove) {
  RecordedBoxes boxes;
  // Sizes 28 + 4, a class id no class has, then the end marker.
  std::vector<unsigned char> block(32, 0);
  const uint32_t sizes[3] = {32, 28, 4};
  std::memcpy(block.data(), sizes, sizeof sizes);
  block[28] = 0x39;
  block[29] = 0x30;
  block[30] = block[31] = 0xFF;
  PutBlock(block);
  Mark({a});
  Key(Hwnd(), "V");
  EXPECT_EQ(boxes.shown, std::vector<std::string>{"Napaka: Prišlo je do napake pri branju: neznan element"});
  EXPECT_EQ(PendingMovePoint, nullptr);
  EXPECT_EQ(view->Handlers().Head(), nullptr) << "no move command runs";
  EXPECT_TRUE(view->marked.IsEmpty()) << "the selection was cleared";
  EXPECT_EQ(Live(*sheet).size(), 3u);
}

TEST_F(ClipboardCommandsTest, BytesAfterTheEndMarkerAreReportedAndThePasteGoesOn) {
  RecordedBoxes boxes;
  Mark({a});
  std::vector<unsigned char> block = clipboard_block::Make(*sheet, view->marked);
  const uint32_t data = static_cast<uint32_t>(block.size() - 28);
  block.insert(block.end(), {1, 2, 3, 4});  // what no copy of ours writes
  const uint32_t sizes[3] = {static_cast<uint32_t>(block.size()), 28, data + 4};
  std::memcpy(block.data(), sizes, sizeof sizes);
  PutBlock(block);
  Key(Hwnd(), "V");
  const std::string expected = "Opozorilo: Velikosti alociranih blokov se ne izidejo!\nNapaka v kodi.\nhdr = 28/28, data = " +
                               std::to_string(data) + "/" + std::to_string(data + 4);
  EXPECT_EQ(boxes.shown, std::vector<std::string>{expected});
  EXPECT_EQ(Lines(*sheet).size(), 3u) << "the pasted line stays";
  EXPECT_EQ(view->marked.Count(), 1);
  EXPECT_NE(view->Handlers().Head(), nullptr) << "and follows the cursor";
}

// A circle far larger than the picture, with a pen wider than any device
// reaches and a start angle of many turns, all finite, as another program
// may put it on the clipboard: pasted, marked and painted in about the time
// a few screenfuls of pixels take, not a wide line across the whole
// picture for each step of its arc.
TEST_F(ClipboardCommandsTest, AHugeCircleWithAHugePenPastesAndPaintsInBoundedTime) {
  DCircle* huge = AddCircle(VPt(100, 50), 10485760);
  huge->width.SetOwn(4.6e155);
  huge->start = Angle(1.6e240, true);
  huge->end = Angle(90, true);
  huge->cutOut = 5;
  std::vector<unsigned char> block;
  {
    AutoMarkMarkedObjects only;
    only.Append(huge);
    block = clipboard_block::Make(*sheet, only);
  }
  sheet->Remove(huge);
  PutBlock(block);

  const auto started = CpuClock::now();
  Key(Hwnd(), "V");
  InvalidateRect(Hwnd(), nullptr, TRUE);
  UpdateWindow(Hwnd());
  platform::ProcessPendingMessages();
  const std::chrono::duration<double> took = CpuClock::now() - started;

  ASSERT_EQ(Live(*sheet).size(), 4u);
  EXPECT_EQ(view->marked.Count(), 1) << "the pasted circle";
  EXPECT_LT(took.count(), 10.0);
}

// What a target drawing holds that a paste may add to.
struct DrawingState {
  explicit DrawingState(VexaDoc& doc)
      : blocks(ChooserBlocks(doc, nullptr)),
        libraries(doc.masterList.Lists().Count()),
        groups(doc.groups.Count()),
        colours(doc.palette.Count()),
        undo(doc.undoList.Count()),
        modified(doc.IsDirty()) {}
  bool operator==(const DrawingState&) const = default;
  std::vector<XBlock*> blocks;
  int libraries, groups, colours, undo;
  bool modified;
};

// A symbol copied from one drawing and pasted into another is refused when
// its block's body, or that of a block nested in it, holds a number that is
// no number, or when its scale makes it endless. The refused paste leaves
// the target drawing as it was: none of the blocks it rebuilt or loaded
// from a library, none of the groups it named; and a later paste of the
// whole symbol rebuilds its blocks whole instead of placing cut-short ones.
TEST_F(ClipboardCommandsTest, ARefusedPasteLeavesTheTargetDrawingAsItWas) {
  RecordedBoxes boxes;
  supervisor.Register(DSymbolDescriptor());
  AddDSymbolMethods(*DSymbolDescriptor());
  // A library file of one block, MIZA, and a group.
  TempFolder folder;
  if (!DocTemplates()) BuildDocumentTemplates();
  InstallBlockFileLookups();
  Vexa::String savedBlocksDir(Vexa::BlocksDir);
  Vexa::BlocksDir.Assign(folder.File("").c_str());
  {
    VexaDoc library(nullptr);
    IntXBlockList& own = library.masterList.EnsureOwnLibrary();
    own.NewBlock(nullptr);
    XBlock* table = own.NewBlock("MIZA");
    table->Add(std::make_unique<DLine>(VPt(0, 0), VPt(8, 0)))->Groups().Append(new Group("Les"));
    library.groups.Append(table->First()->Groups()[0]);
    ASSERT_TRUE(FindDwgStream(NativeDrawingStreamId)->Write(folder.File("lib.DFT").c_str(), &library));
  }
  // VIJAK places MATICA; both own blocks of the copied drawing.
  Group* grouped = new Group("Stara");
  doc->groups.Append(grouped);
  IntXBlockList& own = doc->masterList.EnsureOwnLibrary();
  XBlock* nut = own.NewBlock("MATICA");
  nut->Add(std::make_unique<DLine>(VPt(0, 0), VPt(4, 0)))->Groups().Append(grouped);
  XBlock* screw = own.NewBlock("VIJAK");
  screw->Add(std::make_unique<DLine>(VPt(0, 0), VPt(0, 10)));
  auto inner = std::make_unique<DSymbol>();
  inner->SetBlock(nut);
  screw->Add(std::move(inner));
  auto placed = std::make_unique<DSymbol>();
  placed->SetBlock(screw);
  placed->position = VPt(100, 50);
  auto* symbol = static_cast<DSymbol*>(sheet->Add(std::move(placed)));
  XBlockList* libraries = doc->masterList.Append(std::make_unique<ExtXBlockList>("lib.DFT", folder.File("lib.DFT").c_str(), NativeDrawingStreamId));
  XBlock* table = libraries->NewBlock("MIZA");
  table->Add(std::make_unique<DLine>(VPt(0, 0), VPt(8, 0)));
  auto copy = [&](XBlock* block, double scale) {
    symbol->SetBlock(block);
    symbol->scaleX = symbol->scaleY = scale;
    AutoMarkMarkedObjects only;
    only.Append(symbol);
    return clipboard_block::Make(*sheet, only);
  };
  // Copies write no number that is not one: the copy of a line that ends at
  // a marked value gets no number there, as another program may write it.
  DLine* spoilt = nullptr;
  auto spoilNut = [&] {
    constexpr double kMarked = 12345.678;
    spoilt = static_cast<DLine*>(nut->Add(std::make_unique<DLine>(VPt(0, 0), VPt(kMarked, 1))));
    std::vector<unsigned char> block = copy(screw, 1);
    const auto* marked = reinterpret_cast<const unsigned char*>(&kMarked);
    const auto at = std::search(block.begin(), block.end(), marked, marked + sizeof kMarked);
    EXPECT_NE(at, block.end());
    if (at != block.end()) {
      const double nan = std::nan("");
      std::memcpy(&*at, &nan, sizeof nan);
    }
    return block;
  };
  struct Case {
    const char* name;
    std::vector<unsigned char> block;
  };
  const Case cases[] = {
      {"a number that is no number in a nested block's body", spoilNut()},
      {"an own block scaled by 1e308", (nut->Remove(spoilt), copy(screw, 1e308))},
      {"a library block scaled by 1e308", copy(table, 1e308)},
  };
  OpenSecondDrawing();
  for (CommandGroupList* list = lists.Head(); list; list = list->Next()) list->SetTarget(view2.get());
  SetFocus(view2->GetHandle());
  doc2->SetDirty(false);
  const DrawingState before(*doc2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.shown.clear();
    PutBlock(c.block);
    Key(view2->GetHandle(), "V");
    EXPECT_EQ(boxes.shown, std::vector<std::string>{"Napaka: Prišlo je do napake pri branju: podatki na odložišču so poškodovani."});
    EXPECT_TRUE(Live(*sheet2).empty());
    EXPECT_TRUE(DrawingState(*doc2) == before);
    EXPECT_EQ(view2->Handlers().Head(), nullptr) << "nothing to place";
  }

  boxes.shown.clear();
  PutBlock(copy(screw, 1));
  Key(view2->GetHandle(), "V");
  EXPECT_TRUE(boxes.shown.empty());
  ASSERT_EQ(Live(*sheet2).size(), 1u);
  const XBlock* pastedScrew = static_cast<DSymbol*>(Live(*sheet2)[0])->Block();
  ASSERT_NE(pastedScrew, nullptr);
  EXPECT_EQ(pastedScrew->Count(), 2) << "rebuilt whole";
  const XBlock* pastedNut = doc2->OwnBlocks()->FindHeldBlock("MATICA");
  ASSERT_NE(pastedNut, nullptr);
  EXPECT_EQ(pastedNut->Count(), 1);
  EXPECT_EQ(ChooserBlocks(*doc2, nullptr).size(), 2u);
  view_test::sim::KeyPress(view2->GetHandle(), "Esc", "\x1b");
  platform::ProcessPendingMessages();

  Vexa::BlocksDir = savedBlocksDir;
  RemoveBlockFileLookups();
}

// The blocks a drawing holds that nothing placed in its sheet reaches.
std::vector<const XBlock*> Unplaced(VexaDoc& doc, const XBlock& sheet) {
  std::vector<const DBlock*> pending{&sheet};
  std::vector<const XBlock*> reached;
  while (!pending.empty()) {
    const DBlock* block = pending.back();
    pending.pop_back();
    for (const DObject* member = block->First(); member; member = member->Next()) {
      if (!member->IsLive()) continue;
      if (const DBlock* nested = member->AsBlock()) pending.push_back(nested);
      const auto* symbol = dynamic_cast<const DSymbol*>(member);
      if (!symbol || !symbol->Block()) continue;
      if (std::find(reached.begin(), reached.end(), symbol->Block()) != reached.end()) continue;
      reached.push_back(symbol->Block());
      pending.push_back(symbol->Block());
    }
  }
  std::vector<const XBlock*> unplaced;
  for (const XBlock* block : ChooserBlocks(doc, nullptr))
    if (std::find(reached.begin(), reached.end(), block) == reached.end()) unplaced.push_back(block);
  return unplaced;
}

// Five symbols, each of its own block that fans out twice over 18 levels,
// copied into a drawing: what the pasted symbols' blocks place would take
// too long to draw once some are there, so the others are left out and the
// user told, and the blocks their copies rebuilt go with them.
TEST_F(ClipboardCommandsTest, ASymbolTheBoundsLeaveOutOfAPasteLeavesNoBlocksBehind) {
  supervisor.Register(DSymbolDescriptor());
  AddDSymbolMethods(*DSymbolDescriptor());
  for (const char* prefix : {"R", "S", "T", "U", "V"}) test_chains::AddBlockChain(*doc, 18, 2, prefix);
  Key(Hwnd(), "C");
  OpenSecondDrawing();
  for (CommandGroupList* list = lists.Head(); list; list = list->Next()) list->SetTarget(view2.get());
  SetFocus(view2->GetHandle());
  ModelMessageCollector told;
  Key(view2->GetHandle(), "V");
  EXPECT_NE(told.Texts().find("ker bi bila risba z njimi prevelika:"), std::string::npos) << told.Texts();
  size_t symbols = 0;
  for (const DObject* member : Live(*sheet2)) symbols += dynamic_cast<const DSymbol*>(member) ? 1 : 0;
  EXPECT_GE(symbols, 1u);
  EXPECT_LT(symbols, 5u);
  EXPECT_TRUE(Unplaced(*doc2, *sheet2).empty()) << Unplaced(*doc2, *sheet2).size() << " blocks left behind";
  view_test::sim::KeyPress(view2->GetHandle(), "Esc", "\x1b");
  platform::ProcessPendingMessages();
}

// A copy whose block's body, rebuilt by the paste, holds an object of a
// class the program does not know: the paste stops there and says so, the
// drawing keeps no block cut short, and the whole copy pasted afterwards
// rebuilds the block whole.
TEST_F(ClipboardCommandsTest, ABlockBodyWithAnUnknownClassLeavesNoBlockCutShort) {
  RecordedBoxes boxes;
  supervisor.Register(DSymbolDescriptor());
  AddDSymbolMethods(*DSymbolDescriptor());
  XBlock* screw = doc->masterList.EnsureOwnLibrary().NewBlock("VIJAK");
  screw->Add(std::make_unique<DLine>(VPt(0, 0), VPt(0, 10)));
  screw->Add(std::make_unique<DLine>(VPt(0, 10), VPt(2, 10)));
  auto placed = std::make_unique<DSymbol>();
  placed->SetBlock(screw);
  placed->position = VPt(100, 50);
  AutoMarkMarkedObjects only;
  only.Append(sheet->Add(std::move(placed)));
  const std::vector<unsigned char> whole = clipboard_block::Make(*sheet, only);
  // The second line of the body in the header area becomes of no class.
  std::vector<unsigned char> unknown = whole;
  const int16_t line = DLine::ClassId, none = 12345;
  const auto* mark = reinterpret_cast<const unsigned char*>(&line);
  auto at = std::search(unknown.begin() + 28, unknown.end(), mark, mark + 2);
  ASSERT_NE(at, unknown.end());
  at = std::search(at + 2, unknown.end(), mark, mark + 2);
  ASSERT_NE(at, unknown.end());
  std::memcpy(&*at, &none, 2);

  OpenSecondDrawing();
  for (CommandGroupList* list = lists.Head(); list; list = list->Next()) list->SetTarget(view2.get());
  SetFocus(view2->GetHandle());
  doc2->SetDirty(false);
  const DrawingState before(*doc2);
  PutBlock(unknown);
  Key(view2->GetHandle(), "V");
  ASSERT_FALSE(boxes.shown.empty());
  EXPECT_EQ(boxes.shown.back(), "Napaka: Prišlo je do napake pri branju: neznan element");
  EXPECT_TRUE(Live(*sheet2).empty());
  EXPECT_TRUE(DrawingState(*doc2) == before) << "no block cut short stays";

  PutBlock(whole);
  Key(view2->GetHandle(), "V");
  ASSERT_EQ(Live(*sheet2).size(), 1u);
  const XBlock* pasted = static_cast<DSymbol*>(Live(*sheet2)[0])->Block();
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->Count(), 2) << "rebuilt whole";
  view_test::sim::KeyPress(view2->GetHandle(), "Esc", "\x1b");
  platform::ProcessPendingMessages();
}

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's runtime, which serves every allocation then.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

// The bytes the program holds allocated now.
size_t AllocatedBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

// A block of the drawing's own removed in the chooser ("Izloči") and its
// symbol pasted again, round after round: the drawing keeps the block that
// left it for holders that may have been missed, and the paste takes that
// one again rather than another copy, so the rounds hold one copy.
TEST_F(ClipboardCommandsTest, RemovingAnOwnBlockAndPastingItsSymbolAgainKeepsOneCopy) {
  supervisor.Register(DSymbolDescriptor());
  AddDSymbolMethods(*DSymbolDescriptor());
  XBlock* door = doc->masterList.EnsureOwnLibrary().NewBlock("VRATA");
  for (int i = 0; i < 2000; ++i) door->Add(std::make_unique<DLine>(VPt(0, 0.01 * i), VPt(10, 0.01 * i)));
  auto placed = std::make_unique<DSymbol>();
  placed->SetBlock(door);
  placed->position = VPt(100, 50);
  DObject* symbol = sheet->Add(std::move(placed));
  Mark({symbol});
  Key(Hwnd(), "C");
  auto round = [&] {
    view->marked.Flush();
    Mark({symbol});
    view->HandleMessage(WM_COMMAND, CM_DELETE_SELECTION, 0);
    platform::ProcessPendingMessages();
    XBlock* shown = static_cast<DSymbol*>(symbol)->Block();
    SelectBlock chooser(view.get(), *doc, sheet, &doc->srafInfo);
    ASSERT_TRUE(chooser.Create());
    HWND items = GetDlgItem(chooser.GetHandle(), SelectBlock::kList);
    const int count = static_cast<int>(SendMessage(items, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count && chooser.SelectedBlock() != shown; ++i)
      SendMessage(items, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
    ASSERT_EQ(chooser.SelectedBlock(), shown);
    chooser.SendMessage(WM_COMMAND, SelectBlock::kRemove, 0);
    platform::ProcessPendingMessages();
    ASSERT_EQ(doc->OwnBlocks()->FindHeldBlock("VRATA"), nullptr) << "removed";
    chooser.SendMessage(WM_COMMAND, IDCANCEL, 0);
    platform::ProcessPendingMessages();

    Key(Hwnd(), "V");
    Click(At(VPt(120, 60)));
    const std::vector<DObject*> live = Live(*sheet);
    ASSERT_FALSE(live.empty());
    symbol = live.back();
    ASSERT_NE(dynamic_cast<DSymbol*>(symbol), nullptr);
    ASSERT_NE(doc->OwnBlocks()->FindHeldBlock("VRATA"), nullptr) << "rebuilt";
    EXPECT_EQ(doc->OwnBlocks()->FindHeldBlock("VRATA")->Count(), 2000);
  };
  // What one copy of the block holds.
  size_t oneCopy = AllocatedBytes();
  auto copy = std::make_unique<XBlock>(doc.get());
  for (const DObject* member = door->First(); member; member = member->Next())
    copy->Add(std::make_unique<DLine>(*static_cast<const DLine*>(member)));
  oneCopy = AllocatedBytes() - oneCopy;
  copy.reset();
  // The first round makes what the window keeps for any paste and move.
  round();
  const size_t start = AllocatedBytes();
  for (int i = 0; i < 10; ++i) round();
  EXPECT_LT(AllocatedBytes() - start, oneCopy);
}

}  // namespace
