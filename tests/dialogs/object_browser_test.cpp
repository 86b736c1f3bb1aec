// The object browser on a drawing window: the tree a refresh builds under
// each filter, navigation, moving objects within and between blocks, the
// objects committed while it is open, and nodes whose objects are gone.
#include "dialogs/object_browser.h"
#include "dialogs/object_filter.h"
#include "document/password.h"
#include "model/blocks/ext_x_block_list.h"
#include "model/blocks/int_x_block_list.h"
#include "model/objects/d_symbol.h"
#include "model/objects/point_symbol_descriptors.h"
#include "shell/browser_notices.h"
#include "tests/dialogs/dialogs_fixture.h"
#include "tests/shell/drawing_view_fixture.h"

namespace {

// A drawing view holding a fixed nested drawing, with the browser shown on it. The line and block
// fields let the tests name objects and rebuild the drawing.
class ObjectBrowserTest : public view_test::DrawingViewTest {
 protected:
  // The drawing is built before Open() and the browser is shown on the view last. Tests that never
  // refresh therefore find the fixture objects already listed.
  void SetUp() override {
    DrawingViewTest::SetUp();
    BuildDrawing();
    Open();
    browser = std::make_unique<TVexaDebuggerForm>(nullptr);
    browser->Show(*view);
  }
  // The browser goes before the base teardown removes the view and document it lists.
  void TearDown() override {
    browser.reset();
    DrawingViewTest::TearDown();
  }
  // sheet: l1, b1 { l2, b2 { l3 }, l4 }, l5
  void BuildDrawing() {
    while (DObject* first = sheet->First()) sheet->Remove(first);
    // The sheet is emptied first, so a test may call this once per case. l1 and l5 go on the
    // sheet, and the rest are added to their block.
    l1 = AddLine(VPt(0, 0), VPt(10, 0));
    b1 = static_cast<DBlock*>(sheet->Add(std::make_unique<DBlock>(doc.get())));
    l2 = NewLine(*b1);
    b2 = static_cast<DBlock*>(b1->Add(std::make_unique<DBlock>(doc.get())));
    l3 = NewLine(*b2);
    l4 = NewLine(*b1);
    l5 = AddLine(VPt(0, 5), VPt(10, 5));
  }
  // Every member line has the same points; the tests only care about identity.
  static DLine* NewLine(DBlock& block) {
    return static_cast<DLine*>(block.Add(std::make_unique<DLine>(VPt(1, 1), VPt(2, 2))));
  }
  // The tree as "level:object" in tree order, objects named by the test.
  std::string Tree() const {
    // The tree's items are numbered from 1. The fixture gives "1:l1 1:b1 2:l2 2:b2 3:l3 2:l4
    // 1:l5".
    std::string text;
    for (int i = 1; i <= browser->ObjectTree->ItemCount(); ++i) {
      const vcl::TOutlineNode* node = browser->ObjectTree->Item(i);
      text += (text.empty() ? "" : " ") + std::to_string(node->Level()) + ":" + Name(node->Data);
    }
    return text;
  }
  std::string Members(const DBlock& block) const {
    // Lists a block's members in order and marks any whose Owner is not the block, so a move that
    // leaves a stale owner shows up.
    std::string text;
    for (const DObject* m = block.First(); m; m = m->Next()) {
      text += (text.empty() ? "" : " ") + Name(m);
      if (m->Owner() != &block) text += "(wrong owner)";
    }
    return text;
  }
  std::string Name(const void* object) const {
    const std::pair<const void*, const char*> names[] = {{l1, "l1"}, {l2, "l2"}, {l3, "l3"}, {l4, "l4"},
                                                         {l5, "l5"}, {b1, "b1"}, {b2, "b2"}};
    // Null names "", as for no selection, and an object the test did not make, such as a block
    // made by wrapping, is "?".
    if (!object) return "";
    for (auto [o, n] : names) {
      if (o == object) return n;
    }
    return "?";
  }
  void SelectObject(const void* object) {
    // GetDataItem finds the node listing the object; the tests treat 0 as "not listed".
    browser->ObjectTree->SetSelectedItem(browser->ObjectTree->GetDataItem(object));
  }

  DLine *l1, *l2, *l3, *l4, *l5;
  DBlock *b1, *b2;
  std::unique_ptr<TVexaDebuggerForm> browser;
};

TEST(ObjectBrowserNames, SymbolNodesShowAShortBlockName) {
  // The text before '@' when there is any. Otherwise the file name after '@' without directory or
  // extension, and a text with no '@' unchanged.
  EXPECT_EQ(ShortBlockName("blk@lib.dft"), "blk");
  EXPECT_EQ(ShortBlockName("@C:\\dir\\lib.DFT"), "lib");
  EXPECT_EQ(ShortBlockName("@/home/u/bloki/lib.dft"), "lib");
  EXPECT_EQ(ShortBlockName("@lib"), "lib");
  EXPECT_EQ(ShortBlockName("plain"), "plain");
}

TEST_F(ObjectBrowserTest, TheTreeFollowsTheFilter) {
  struct Case {
    std::vector<BrowserClass> hidden;
    std::string tree;
  };
  const Case cases[] = {
      {{}, "1:l1 1:b1 2:l2 2:b2 3:l3 2:l4 1:l5"},
      {{BrowserClass::Line}, "1:b1 2:l2 2:b2 3:l3 2:l4"},  // members are not filtered
      {{BrowserClass::Block}, "1:l1 1:l5"},                 // a hidden block hides its members
      {{BrowserClass::Symbol, BrowserClass::Text}, "1:l1 1:b1 2:l2 2:b2 3:l3 2:l4 1:l5"},
  };
  for (const Case& c : cases) {
    // visibleClasses is indexed by BrowserClass: all bits set, then the case's classes cleared.
    browser->visibleClasses.set();
    for (BrowserClass hidden : c.hidden) browser->visibleClasses.reset(static_cast<size_t>(hidden));
    browser->RefreshButtonClick(nullptr);
    EXPECT_EQ(Tree(), c.tree);
  }
  // The first node's text is the line's title in the module's language.
  EXPECT_EQ(browser->ObjectTree->Item(1)->Text, "Črta");
  // Built without painting, the tree still scrolls over its rows: l1, b1
  // and l5, the blocks closed.
  int low = -1, high = -1;
  GetScrollRange(browser->ObjectTree->Handle(), SB_VERT, &low, &high);
  // A range of 0 to 2 covers the three top-level rows, since both blocks start closed.
  EXPECT_EQ(high, 2);
}

TEST_F(ObjectBrowserTest, SymbolNodesShowTheirLibraryBlocksShortName) {
  supervisor.Register(DSymbolDescriptor());
  // Each call appends a library holding one block under the given name and puts a symbol of that
  // block on the sheet.
  auto symbolOf = [&](const char* file, const char* block) {
    auto library = std::make_unique<ExtXBlockList>(file, "/bloki/lib.DFT", 256);
    XBlock* source = library->Append(std::make_unique<XBlock>(doc.get(), Vexa::String(block)));
    doc->masterList.Append(std::move(library));
    auto symbol = std::make_unique<DSymbol>();
    symbol->SetBlock(source);
    return sheet->Add(std::move(symbol));
  };
  const DObject* named = symbolOf("lib.dft", "blk");
  const DObject* whole = symbolOf("C:\\dir\\lib.DFT", "");
  const std::string title = DSymbolDescriptor()->GetTitle();
  browser->RefreshButtonClick(nullptr);
  // A symbol's node shows the class title, two spaces and the short name. A symbol whose block
  // name is empty gets the library file's name, "lib".
  EXPECT_EQ(browser->ObjectTree->Item(browser->ObjectTree->GetDataItem(named))->Text, title + "  blk");
  EXPECT_EQ(browser->ObjectTree->Item(browser->ObjectTree->GetDataItem(whole))->Text, title + "  lib");
  browser->visibleClasses.reset(static_cast<size_t>(BrowserClass::Symbol));
  browser->RefreshButtonClick(nullptr);
  // With symbols hidden, neither symbol has a node left.
  EXPECT_EQ(browser->ObjectTree->GetDataItem(named), 0);
  EXPECT_EQ(browser->ObjectTree->GetDataItem(whole), 0);
}

TEST_F(ObjectBrowserTest, NavigationFollowsTheVisibleRows) {
  // Expanded, all seven rows are visible. GoNext on the last row stays there, hence the second
  // "l5".
  browser->ObjectTree->FullExpand();
  browser->GoFirstClick(nullptr);
  std::string walked = Name(browser->ObjectTree->Selected()->Data);
  for (int i = 0; i < 7; ++i) {
    browser->GoNextClick(nullptr);
    walked += " " + Name(browser->ObjectTree->Selected()->Data);
  }
  EXPECT_EQ(walked, "l1 b1 l2 b2 l3 l4 l5 l5");
  browser->GoPrevClick(nullptr);
  EXPECT_EQ(Name(browser->ObjectTree->Selected()->Data), "l4");
  // A collapsed block's members are passed over.
  browser->ObjectTree->FullCollapse();
  // Collapsed, the last row is l5, and the row above it is b1, not l4.
  browser->GoLastClick(nullptr);
  browser->GoPrevClick(nullptr);
  EXPECT_EQ(Name(browser->ObjectTree->Selected()->Data), "b1");
  // A click marks the node's object in the drawing.
  EXPECT_EQ(view->marked.Count(), 1);
  EXPECT_EQ(view->marked.Head()->object, b1);
}

TEST_F(ObjectBrowserTest, ReorderingMovesObjectsInTheirOwnersLists) {
  struct Case {
    const char* id;
    void (TVexaDebuggerForm::*button)(vcl::TObject*);
    bool expandB2;
    std::string sheet, b1, b2;
  };
  // Each case starts from the fixture drawing.
  const Case cases[] = {
      {"first in block", &TVexaDebuggerForm::FirstButtonClick, false, "l1 b1 l5", "l4 l2 b2", "l3"},
      {"last at top", &TVexaDebuggerForm::LastButtonClick, false, "b1 l5 l1", "l2 b2 l4", "l3"},
      {"up out of block", &TVexaDebuggerForm::UpButtonClick, false, "l1 l2 b1 l5", "b2 l4", "l3"},
      {"up past collapsed", &TVexaDebuggerForm::UpButtonClick, false, "l1 b1 l5", "l2 l4 b2", "l3"},
      {"up into expanded", &TVexaDebuggerForm::UpButtonClick, true, "l1 b1 l5", "l2 b2", "l3 l4"},
      {"down out of block", &TVexaDebuggerForm::DownButtonClick, false, "l1 b1 l4 l5", "l2 b2", "l3"},
      {"only member stays", &TVexaDebuggerForm::UpButtonClick, false, "l1 b1 l5", "l2 b2 l4", "l3"},
  };
  // One subject per case, by index. l4 Up past a collapsed b2 lands before it in b1, while into an
  // expanded b2 it becomes b2's last member. l3 is b2's only member, so it stays put.
  const void* subjects[] = {l4, l1, l2, l4, l4, l4, l3};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // Each case relists and expands, then closes b2 unless it asks otherwise.
    browser->RefreshButtonClick(nullptr);
    browser->ObjectTree->FullExpand();
    if (!c.expandB2) browser->ObjectTree->Item(browser->ObjectTree->GetDataItem(b2))->Collapse();
    // Cleared so that only the move itself can set the dirty flag.
    doc->SetDirty(false);
    SelectObject(subjects[i]);
    (browser.get()->*c.button)(nullptr);
    EXPECT_EQ(Members(*sheet), c.sheet) << c.id;
    EXPECT_EQ(Members(*b1), c.b1) << c.id;
    EXPECT_EQ(Members(*b2), c.b2) << c.id;
    // The tree shows the drawing as a refresh would.
    const std::string shown = Tree();
    browser->RefreshButtonClick(nullptr);
    EXPECT_EQ(shown, Tree()) << c.id;
    // The case where nothing moves leaves the drawing unchanged, so it is not checked for
    // dirtiness.
    if (std::string(c.id) != "only member stays") {
      EXPECT_TRUE(doc->IsDirty()) << c.id;
    }
    // Back to the fixture order.
    sheet->AddFirst(l1);
    // Puts every object back in the fixture order, whatever the case moved.
    sheet->InsertAfter(l1, b1);
    sheet->Add(l5);
    b1->AddFirst(l2);
    b1->InsertAfter(l2, b2);
    b1->Add(l4);
    b2->Add(l3);
  }
}

// A drawing locked for editing while the browser is open: every button that
// changes it asks for the drawing's password first. Refused, the drawing
// stays as it was and unmodified; given, the button does its work.
TEST_F(ObjectBrowserTest, ButtonsThatChangeALockedDrawingAskForItsPassword) {
  struct Case {
    const char* id;
    void (TVexaDebuggerForm::*button)(vcl::TObject*);
    const char* subject;
    std::string changed;  // the sheet once the password is given
  };
  // The blocks' nodes are closed: moves pass them by.
  const Case cases[] = {
      {"first", &TVexaDebuggerForm::FirstButtonClick, "l5", "l5 l1 b1"},
      {"last", &TVexaDebuggerForm::LastButtonClick, "l1", "b1 l5 l1"},
      {"up", &TVexaDebuggerForm::UpButtonClick, "l5", "l1 l5 b1"},
      {"down", &TVexaDebuggerForm::DownButtonClick, "l1", "b1 l1 l5"},
      {"wrap", &TVexaDebuggerForm::BlockButtonClick, "l5", "l1 b1 ?"},
      {"explode", &TVexaDebuggerForm::ExplodeButtonClick, "b1", "l1 l5 l2 b2 l4"},
  };
  // The queued answer runs once the button's password prompt is up, typing into whatever window
  // has focus.
  dialogs_test::Later later;
  for (const Case& c : cases) {
    for (const bool given : {false, true}) {
      SCOPED_TRACE(std::string(c.id) + (given ? ", password given" : ", refused"));
      view->marked.Flush();  // wrapping marks its block
      // Each pass rebuilds the drawing and relists it, so a given password's changes don't carry
      // over.
      BuildDrawing();
      browser->RefreshButtonClick(nullptr);
      // The drawing is locked: protected, with the password "abc", and editing not allowed.
      doc->isProtected = 1;
      doc->password.Assign(ScramblePassword("abc").c_str());
      doc->editingAllowed = 0;
      doc->SetDirty(false);
      const void* subject = nullptr;
      // The case names its subject; it is one of the three top-level objects.
      for (const void* object : {static_cast<const void*>(l1), static_cast<const void*>(l5),
                                 static_cast<const void*>(b1)}) {
        if (Name(object) == c.subject) subject = object;
      }
      SelectObject(subject);
      bool asked = false;
      later.Do([&] {
        asked = true;
        if (given) dialogs_test::Type(GetFocus(), "abc");
        // Return accepts the typed password, and Esc refuses the prompt.
        dialogs_test::Key(GetFocus(), given ? "Return" : "Esc", given ? "\r" : "\x1b");
      });
      (browser.get()->*c.button)(nullptr);
      EXPECT_TRUE(asked);
      // Lets the tree's updates and the prompt's messages finish before the drawing is checked.
      platform::ProcessPendingMessages();
      // Wrapping leaves the new block unnamed, hence "?". Exploding puts b1's members at the
      // sheet's end.
      EXPECT_EQ(Members(*sheet), given ? c.changed : "l1 b1 l5");
      EXPECT_EQ(doc->IsDirty(), given);
      EXPECT_EQ(doc->editingAllowed, given ? 1 : 0);
    }
  }
}

// The Delete key hands the marked objects to the view's delete; on a locked
// drawing it asks for the password first, and refused, nothing is handed on.
TEST_F(ObjectBrowserTest, TheDeleteKeyOnALockedDrawingAsksForItsPassword) {
  dialogs_test::Later later;
  for (const bool given : {false, true}) {
    SCOPED_TRACE(given ? "password given" : "refused");
    browser->RefreshButtonClick(nullptr);
    doc->isProtected = 1;
    doc->password.Assign(ScramblePassword("abc").c_str());
    doc->editingAllowed = 0;
    SelectObject(l5);
    bool asked = false;
    later.Do([&] {
      asked = true;
      if (given) dialogs_test::Type(GetFocus(), "abc");
      dialogs_test::Key(GetFocus(), given ? "Return" : "Esc", given ? "\r" : "\x1b");
    });
    // The handler takes the key by reference, so it needs a variable.
    WORD key = VK_DELETE;
    browser->ObjectList2KeyUp(nullptr, key, {});
    EXPECT_TRUE(asked);
    EXPECT_EQ(doc->editingAllowed, given ? 1 : 0);
    // Clears the queue so the next pass starts with nothing pending.
    platform::ProcessPendingMessages();
  }
}

TEST_F(ObjectBrowserTest, CommittedObjectsJoinTheirBlocksNodeAndOthersAreIgnored) {
  DLine* top = AddLine(VPt(0, 9), VPt(5, 9));
  NotifyObjectCommitted(top, *view);  // no browser installed: nowhere
  // A top-level object is appended as the tree's last node.
  browser->ObjectCommitted(top, *view);
  DLine* inner = NewLine(*b2);
  // An object committed into b2 joins b2's node as its last child.
  browser->ObjectCommitted(inner, *view);
  EXPECT_EQ(browser->ObjectTree->Item(browser->ObjectTree->ItemCount())->Data, top);
  const int b2Node = browser->ObjectTree->GetDataItem(b2);
  EXPECT_EQ(browser->ObjectTree->Item(b2Node)->GetLastChild()->Data, inner);

  // An object of another drawing, a dead one and a null one add nothing.
  VexaDoc other;
  // The foreign object belongs to a second document's own sheet.
  XBlock* otherSheet = other.masterList.EnsureOwnLibrary().NewBlock(nullptr);
  DObject* foreign = otherSheet->Add(std::make_unique<DLine>(VPt(0, 0), VPt(1, 1)));
  const int count = browser->ObjectTree->ItemCount();
  browser->ObjectCommitted(foreign, *view);
  browser->ObjectCommitted(nullptr, *view);
  // Clearing Live makes top count as dead; setting it again afterwards leaves it live for
  // teardown.
  top->flags &= static_cast<uint16_t>(~DObject::Live);
  browser->ObjectCommitted(top, *view);
  EXPECT_EQ(browser->ObjectTree->ItemCount(), count);
  top->flags |= DObject::Live;
}

TEST_F(ObjectBrowserTest, NodesOfObjectsThatAreGoneDoNothing) {
  browser->ObjectTree->FullExpand();
  // l3's node stays selected while b2, and l3 with it, leave the drawing. Every button and the
  // list click must then do nothing to b1 and mark nothing.
  SelectObject(l3);
  // Broken up: the block and its member leave the drawing.
  b1->Remove(b2);
  for (auto button : {&TVexaDebuggerForm::UpButtonClick, &TVexaDebuggerForm::DownButtonClick,
                      &TVexaDebuggerForm::FirstButtonClick, &TVexaDebuggerForm::LastButtonClick,
                      &TVexaDebuggerForm::BlockButtonClick, &TVexaDebuggerForm::ExplodeButtonClick,
                      &TVexaDebuggerForm::ObjectList2Click}) {
    (browser.get()->*button)(nullptr);
  }
  EXPECT_EQ(Members(*b1), "l2 l4");
  EXPECT_EQ(view->marked.Count(), 0);
  // A refresh drops the nodes of the departed block.
  browser->RefreshButtonClick(nullptr);
  EXPECT_EQ(Tree(), "1:l1 1:b1 2:l2 2:l4 1:l5");
  // The window closes: the browser has no view left.
  view.reset();
  // With the window gone, refreshing, selecting and moving do nothing, and the browser reports no
  // view.
  browser->RefreshButtonClick(nullptr);
  SelectObject(l1);
  browser->UpButtonClick(nullptr);
  EXPECT_EQ(browser->ActiveView(), nullptr);
}

TEST_F(ObjectBrowserTest, ANodeWhoseObjectMovedToAnotherBlockDoesNothing) {
  // Nothing is destroyed: l1 only changes blocks behind the tree's back.
  b2->Add(l1);
  // l1's node still sits on the sheet level, but l1 is in b2. NodeObject gives null, and Up leaves
  // l1 last in b2.
  SelectObject(l1);
  EXPECT_EQ(browser->NodeObject(browser->ObjectTree->Selected()), nullptr);
  browser->UpButtonClick(nullptr);
  EXPECT_EQ(Members(*b2), "l3 l1");
  SelectObject(l5);
  // An untouched object's node still gives its object.
  EXPECT_EQ(browser->NodeObject(browser->ObjectTree->Selected()), l5);
}

TEST_F(ObjectBrowserTest, WrappingAnObjectMakesAMarkedBlock) {
  SelectObject(l5);
  // The new block goes last on the sheet (l1, b1, new), holds l5 and is the marked object.
  browser->BlockButtonClick(nullptr);
  ASSERT_EQ(sheet->Count(), 3);
  auto* made = dynamic_cast<DBlock*>(sheet->Members().Tail());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->First(), l5);
  EXPECT_EQ(l5->Owner(), made);
  EXPECT_EQ(view->marked.Head()->object, made);
  EXPECT_TRUE(doc->IsDirty());
}

TEST_F(ObjectBrowserTest, ADestroyedObjectsNodeLeavesAndTheSelectionStaysNearby) {
  struct Case {
    const char* id;
    std::function<const void*()> selected;
    std::function<void()> destroy;
    const char* tree;
    const char* selection;
  };
  const Case cases[] = {
      {"a member: its next sibling", [&] { return l2; }, [&] { b1->Remove(l2); },
       "1:l1 1:b1 2:b2 3:l3 2:l4 1:l5", "b2"},
      {"a last member: its block", [&] { return l4; }, [&] { b1->Remove(l4); }, "1:l1 1:b1 2:l2 2:b2 3:l3 1:l5",
       "b1"},
      {"the last top-level node: none", [&] { return l5; }, [&] { sheet->Remove(l5); },
       "1:l1 1:b1 2:l2 2:b2 3:l3 2:l4", ""},
      {"in a block that goes: the block's next sibling", [&] { return l3; }, [&] { b1->Remove(b2); },
       "1:l1 1:b1 2:l2 2:l4 1:l5", "l4"},
      {"several in one message", [&] { return l1; },
       [&] {
         sheet->Remove(l1);
         sheet->Remove(b1);
       },
       "1:l5", "l5"},
      {"not the selected one", [&] { return l1; }, [&] { b2->Remove(l3); }, "1:l1 1:b1 2:l2 2:b2 2:l4 1:l5",
       "l1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    BuildDrawing();
    browser->RefreshButtonClick(nullptr);
    browser->ObjectTree->FullExpand();
    // Each case rebuilds, relists and expands before selecting.
    const void* selected = c.selected();
    SelectObject(selected);
    // The selection survives only when the case expects the selected object itself to stay
    // selected.
    const bool survives = Name(selected) == c.selection;
    c.destroy();
    // Until the message that destroyed it is done, the node names nothing.
    EXPECT_EQ(browser->NodeObject(browser->ObjectTree->Selected()), survives ? selected : nullptr);
    // The browser drops the gone nodes only once pending messages run.
    platform::ProcessPendingMessages();
    EXPECT_EQ(Tree(), c.tree);
    // No selection compares as "".
    EXPECT_EQ(Name(browser->ObjectTree->Selected() ? browser->ObjectTree->Selected()->Data : nullptr), c.selection);
    // The tree left is the one a refresh gives.
    const std::string shown = Tree();
    browser->RefreshButtonClick(nullptr);
    EXPECT_EQ(Tree(), shown);
  }
}

TEST_F(ObjectBrowserTest, TheBrowserListensOnlyWhileItListsADrawing) {
  EXPECT_EQ(browser->ListedDrawing(), doc.get());
  // Hidden, it lists nothing: destroying objects costs it nothing.
  browser->CloseButtonClick(nullptr);
  EXPECT_EQ(browser->ObjectTree->ItemCount(), 0);
  EXPECT_EQ(browser->ListedDrawing(), nullptr);
  sheet->Remove(l1);
  platform::ProcessPendingMessages();
  browser->Show(*view);
  EXPECT_EQ(Tree(), "1:b1 2:l2 2:b2 3:l3 2:l4 1:l5");

  // Shown on another drawing, it lists that one; the first one may close.
  auto otherDoc = std::make_unique<VexaDoc>(nullptr);
  // A second drawing with one line and its own 100 by 100 popup window, which must be created
  // before the browser can be shown on it.
  XBlock* otherSheet = otherDoc->masterList.EnsureOwnLibrary().NewBlock(nullptr);
  DObject* foreign = otherSheet->Add(std::make_unique<DLine>(VPt(0, 0), VPt(1, 1)));
  auto otherView = std::make_unique<VexaView>(*otherDoc);
  otherView->Attr.Style = WS_POPUP;
  otherView->Attr.W = otherView->Attr.H = 100;
  ASSERT_TRUE(otherView->Create());
  browser->Show(*otherView);
  EXPECT_EQ(browser->ListedDrawing(), otherDoc.get());
  ASSERT_EQ(browser->ObjectTree->ItemCount(), 1);
  // Closing the first drawing leaves the browser's listing of the second untouched.
  view.reset();
  doc.reset();
  EXPECT_EQ(browser->ObjectTree->ItemCount(), 1);

  // The listed drawing closes: its window first, then the document.
  otherView.reset();
  // Window first, then document. The tree empties and forgets the foreign line; refreshing and
  // going first then leave no selection.
  otherDoc.reset();
  EXPECT_EQ(browser->ObjectTree->ItemCount(), 0);
  EXPECT_EQ(browser->ListedDrawing(), nullptr);
  EXPECT_EQ(browser->ObjectTree->GetDataItem(foreign), 0);
  browser->RefreshButtonClick(nullptr);
  browser->GoFirstClick(nullptr);
  EXPECT_EQ(browser->ObjectTree->Selected(), nullptr);
}

TEST_F(ObjectBrowserTest, TheViewShowsTheBrowserAndHidingStopsItsRefreshes) {
  browser->CloseButtonClick(nullptr);
  EXPECT_FALSE(browser->Visible());
  browser->ObjectTree->Clear();
  // A hidden browser ignores change notices, so the cleared tree stays empty.
  browser->ObjectsChanged();
  EXPECT_EQ(browser->ObjectTree->ItemCount(), 0);
  SetBrowserNotices(browser.get());
  // Once the browser is installed as the notice target, this command to the view shows it, fully
  // listed.
  SendMessage(view->GetHandle(), WM_COMMAND, 758, 0);
  EXPECT_TRUE(browser->Visible());
  EXPECT_EQ(browser->ObjectTree->ItemCount(), 7);
  // Uninstalled, so nothing outside this test sends notices to this browser.
  SetBrowserNotices(nullptr);
}

}  // namespace

namespace {

TEST_F(ObjectBrowserTest, TheFilterFormChoosesTheListedClasses) {
  dialogs_test::Later later;
  // The filter runs modally from VisibleButtonClick, and the queued lambda sets it there. "Show
  // none" plus Block hides the lines.
  later.Do([&] {
    browser->Filter->ShowNoneClick(nullptr);
    browser->Filter->Block->SetChecked(true);
    dialogs_test::ClickOn(browser->Filter->OK->Handle());
  });
  browser->VisibleButtonClick(nullptr);
  EXPECT_EQ(Tree(), "1:b1 2:l2 2:b2 3:l3 2:l4");
  later.Do([&] {
    // The filter keeps the last choice, so Line starts unchecked before "show all" turns
    // everything back on.
    EXPECT_FALSE(browser->Filter->Line->Checked());
    browser->Filter->ShowAllClick(nullptr);
    dialogs_test::ClickOn(browser->Filter->OK->Handle());
  });
  browser->VisibleButtonClick(nullptr);
  EXPECT_EQ(Tree(), "1:l1 1:b1 2:l2 2:b2 3:l3 2:l4 1:l5");
}

}  // namespace

namespace {

TEST_F(ObjectBrowserTest, TheFilterFormShowsTheModulesTextsAndTheViewsClassTitles) {
  // With the circle registered, its box takes the descriptor's title, while the hatch, which has
  // none, keeps the layout's caption.
  supervisor.Register(DCircleDescriptor());
  std::vector<std::string> shown;
  dialogs_test::Later later;
  later.Do([&] {
    TVexaDebuggerSelObj& filter = *browser->Filter;
    for (vcl::TControl* control : std::initializer_list<vcl::TControl*>{
             &filter, filter.OK, filter.ShowAll, filter.ShowNone, filter.Line, filter.Circle, filter.Block, filter.Hatch}) {
      shown.push_back(control->Caption());
    }
    dialogs_test::ClickOn(filter.OK->Handle());
  });
  browser->VisibleButtonClick(nullptr);
  // The hatch has no descriptor in this view's registry: its box keeps the
  // layout's caption.
  EXPECT_EQ(shown, (std::vector<std::string>{"Prikaži objekte", "Zapri", "Prikaži vse", "Skrij vse", "Črta", "Krog",
                                             "Blok", "Hatch"}));
}

}  // namespace

