// An object browser open while the commands that change a drawing run:
// delete, undo, the selection and two-object modifiers, join into a block
// and break up. After each the tree lists the drawing as it now is, and
// the nodes of objects that were destroyed leave the tree.
#include <gtest/gtest.h>

#include <string>

#include "commands/browser_picker.h"
#include "commands/cut_commands.h"
#include "commands/sel_delete.h"
#include "commands/sel_move.h"
#include "dialogs/object_browser.h"
#include "shell/command_group_list.h"
#include "model/properties/property_frame.h"
#include "shell/palette_lists.h"
#include "tests/commands/commands_fixture.h"

namespace {

constexpr UINT kUndoDelete = 600;
constexpr UINT kJoinIntoBlock = 627;
constexpr UINT kBreakBlock = 628;
constexpr UINT kProperties = 635;

// A child window of the view that is not a pop-up (as the page navigator
// is): counts the commands it is sent.
class CountingChild : public owl::TWindow {
 public:
  using owl::TWindow::TWindow;
  bool EvCommand(UINT, HWND, UINT) override {
    ++commands;
    return true;
  }
  int commands = 0;
};

class BrowserNoticesTest : public commands_test::CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    // h crossed by v and v2; a block of two lines off to the side.
    h = AddLine(VPt(20, 40), VPt(140, 40));
    v = AddLine(VPt(80, 10), VPt(80, 70));
    v2 = AddLine(VPt(110, 10), VPt(110, 70));
    block = static_cast<DBlock*>(sheet->Add(std::make_unique<DBlock>(doc.get())));
    AddLineTo(block, VPt(150, 80), VPt(190, 80));
    member = AddLineTo(block, VPt(190, 80), VPt(190, 95));
    Open(401, 200);
    SetFocus(Hwnd());
    EditingStencils stencils;
    stencils.move = new SelMoveStencil(CM_MOVE_SELECTION, "Linearen premik");
    stencils.erase = new SelDeleteStencil(CM_DELETE_SELECTION, "Brisanje");
    stencils.interrupt = new InterruptStencil(CM_INTERRUPT, "Prekinitev");
    lists.Adopt(MakeEditingCommandList(stencils))->SetTarget(view.get());
    VexaView::CommandLists() = &lists;
    doc->switches.fastIsection = 0;
    view->RedrawObjects(true, DObject::Live);
    browser = std::make_unique<TVexaDebuggerForm>(nullptr);
    SetBrowserNotices(browser.get());
    browser->Show(*view);
  }
  void TearDown() override {
    SetBrowserNotices(nullptr);
    browser.reset();
    lists.QuitAll();
    VexaView::CommandLists() = nullptr;
    platform::ProcessPendingMessages();
    CommandsTest::TearDown();
  }

  void Command(UINT id) {
    view->HandleMessage(WM_COMMAND, id, 0);
    platform::ProcessPendingMessages();
  }
  void Mark(std::initializer_list<DObject*> objects) {
    for (DObject* object : objects) view->marked.Append(object);
  }
  // The tree as "level:address" in tree order.
  std::string Tree() const {
    std::string text;
    for (int i = 1; i <= browser->ObjectTree->ItemCount(); ++i) {
      const vcl::TOutlineNode* node = browser->ObjectTree->Item(i);
      text += std::to_string(node->Level()) + ":" + std::to_string(reinterpret_cast<uintptr_t>(node->Data)) + " ";
    }
    return text;
  }
  // The tree a refresh gives: the live members, blocks opened.
  static void Listed(const DBlock& block, int level, std::string& text) {
    for (const DObject* m = block.First(); m; m = m->Next()) {
      if (!m->IsLive() || (m->flags & DObject::NotSaved)) continue;
      text += std::to_string(level) + ":" + std::to_string(reinterpret_cast<uintptr_t>(m)) + " ";
      if (typeid(*m) == typeid(DBlock)) Listed(static_cast<const DBlock&>(*m), level + 1, text);
    }
  }
  std::string Drawing() const {
    std::string text;
    Listed(*sheet, 1, text);
    return text;
  }

  MCommandGroupList lists;
  DLine *h = nullptr, *v = nullptr, *v2 = nullptr;
  DBlock* block = nullptr;
  DLine* member = nullptr;
  std::unique_ptr<TVexaDebuggerForm> browser;
};

TEST_F(BrowserNoticesTest, AnOpenBrowserListsTheDrawingAfterEachCommand) {
  struct Step {
    const char* name;
    std::function<void()> run;
  };
  const Step steps[] = {
      {"delete (616)", [&] {
         Mark({v});
         Command(CM_DELETE_SELECTION);
       }},
      {"undo the delete (600)", [&] { Command(kUndoDelete); }},
      {"move (612): the clone replaces its source", [&] {
         Mark({h});
         Command(CM_MOVE_SELECTION);
         Click(At(VPt(30, 40)));
         Click(At(VPt(30, 45)));
       }},
      {"interrupt (622): a piece is added", [&] {
         view->marked.Flush();
         Command(CM_INTERRUPT);
         Click(At(VPt(95, 45)));
         lists.QuitAll();
         platform::ProcessPendingMessages();
       }},
      {"join into a block (627)", [&] {
         view->marked.Flush();
         Mark({v, block});
         Command(kJoinIntoBlock);
       }},
      {"break up (628)", [&] {
         // The block made by the join is marked; it goes, its members stay.
         Command(kBreakBlock);
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    browser->RefreshButtonClick(nullptr);
    const std::string before = Drawing();
    step.run();
    EXPECT_NE(Drawing(), before) << "the command changed the drawing";
    EXPECT_EQ(Tree(), Drawing());
  }
}

TEST_F(BrowserNoticesTest, TheRefreshButtonEndsTheRunningCommandAndNoticesDoNot) {
  auto running = [&] {
    for (CommandGroupList* list = lists.Head(); list; list = list->Next())
      for (CommandGroup* group = list->Head(); group; group = group->Next())
        if (group->RunningCommand()) return true;
    return false;
  };
  Command(CM_INTERRUPT);
  Click(At(VPt(95, 40)));  // a piece is cut out; the command goes on
  ASSERT_TRUE(running());
  browser->ObjectsChanged();
  EXPECT_TRUE(running());
  browser->RefreshButton->Click();
  platform::ProcessPendingMessages();
  EXPECT_FALSE(running());
  EXPECT_EQ(Tree(), Drawing());
}

TEST_F(BrowserNoticesTest, NodesLeaveAsTheirObjectsAreDestroyed) {
  // The notices of changes are unplugged: only the drawing's notice of
  // destroyed objects takes nodes out of the tree.
  SetBrowserNotices(nullptr);
  struct Case {
    const char* name;
    std::function<void()> destroy;
    std::function<std::string()> gone;  // their nodes must have left
  };
  DObject* source = nullptr;
  const Case cases[] = {
      {"replaced by the move's clone (612)",
       [&] {
         source = h;
         Mark({h});
         Command(CM_MOVE_SELECTION);
         Click(At(VPt(30, 40)));
         Click(At(VPt(30, 45)));
       },
       [&] { return std::to_string(reinterpret_cast<uintptr_t>(source)); }},
      {"deleted (616), then purged from the undo list",
       [&] {
         source = v;
         view->marked.Flush();
         Mark({v});
         Command(CM_DELETE_SELECTION);
         ASSERT_NE(browser->ObjectTree->GetDataItem(v), 0) << "kept for undo, still listed";
         sheet->Remove(v);
       },
       [&] { return std::to_string(reinterpret_cast<uintptr_t>(source)); }},
      {"broken up from the tree (628)",
       [&] {
         source = block;
         browser->ObjectTree->SetSelectedItem(browser->ObjectTree->GetDataItem(block));
         browser->ExplodeButtonClick(nullptr);
       },
       [&] { return std::to_string(reinterpret_cast<uintptr_t>(source)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    browser->RefreshButtonClick(nullptr);
    const int before = browser->ObjectTree->ItemCount();
    c.destroy();
    platform::ProcessPendingMessages();
    const std::string tree = Tree();
    EXPECT_EQ(tree.find(":" + c.gone() + " "), std::string::npos) << tree;
    EXPECT_LT(browser->ObjectTree->ItemCount(), before);
    // No node is left without its object.
    for (int i = 1; i <= browser->ObjectTree->ItemCount(); ++i) {
      EXPECT_NE(browser->ObjectTree->Item(i)->Data, nullptr);
    }
  }
  // The broken block's members went with its node; they are listed again
  // by the next refresh, at the top now.
  EXPECT_EQ(browser->ObjectTree->GetDataItem(member), 0);
  browser->RefreshButtonClick(nullptr);
  EXPECT_EQ(Tree(), Drawing());
  EXPECT_EQ(browser->ObjectTree->Item(browser->ObjectTree->GetDataItem(member))->Level(), 1);
}

}  // namespace

namespace {

TEST_F(BrowserNoticesTest, APickedObjectIsFoundInTheTreeAndMarked) {
  InstallObjectPicker();
  browser->ObjectTree->FullCollapse();
  browser->PickButton->Click();
  EXPECT_EQ(GetFocus(), Hwnd()) << "Esc goes to the pick";
  Click(At(VPt(190, 90)));
  vcl::TOutlineNode* selected = browser->ObjectTree->Selected();
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->Data, member);
  EXPECT_TRUE(selected->Parent()->Expanded()) << "the block's node opened to show it";
  ASSERT_EQ(view->marked.Count(), 1);
  EXPECT_EQ(view->marked.Head()->object, member);

  // One pick, one object: a later click in the drawing is the drawing's.
  browser->ObjectTree->SetSelectedItem(1);
  Click(At(VPt(80, 60)));
  EXPECT_EQ(browser->ObjectTree->Selected()->Data, h);

  // Classes left out of the list cannot be picked; Esc ends the pick.
  browser->visibleClasses.reset(static_cast<size_t>(BrowserClass::Line));
  browser->PickButton->Click();
  Click(At(VPt(80, 60)));
  EXPECT_EQ(browser->ObjectTree->Selected()->Data, h);
  view_test::sim::KeyPress(Hwnd(), "Esc", "\x1b");
  platform::ProcessPendingMessages();
  browser->visibleClasses.set();
  Click(At(VPt(80, 60)));
  EXPECT_EQ(browser->ObjectTree->Selected()->Data, h);

  // A second pick replaces the first: one click, one report.
  browser->PickButton->Click();
  browser->PickButton->Click();
  Click(At(VPt(80, 60)));
  EXPECT_EQ(browser->ObjectTree->Selected()->Data, v);
  Click(At(VPt(190, 90)));
  EXPECT_EQ(browser->ObjectTree->Selected()->Data, v);
  RemoveObjectPicker();
}

TEST_F(BrowserNoticesTest, AClickOnTheBrowserCancelsOnlyTheViewsPopUp) {
  // The first child of the view, ahead of any pop-up.
  auto* other = new CountingChild(view.get());
  other->Attr.Style = WS_CHILD | WS_VISIBLE;
  other->Attr.W = other->Attr.H = 20;
  ASSERT_TRUE(other->Create());
  ASSERT_EQ(view->GetChildren().front(), other);
  auto popUp = [&]() -> owl::TWindow* {
    for (owl::TWindow* child : view->GetChildren())
      if (dynamic_cast<PropertyFrame*>(child)) return child;
    return nullptr;
  };
  browser->FormClick(nullptr);
  EXPECT_EQ(other->commands, 0) << "no pop-up open: the other child is left alone";
  // The pop-up closes as cancelled when another window takes the keys:
  // the browser's showing has settled first.
  platform::ProcessPendingMessages();
  SetFocus(Hwnd());
  Mark({h});
  Command(kProperties);
  ASSERT_NE(popUp(), nullptr);
  browser->FormClick(nullptr);
  platform::ProcessPendingMessages();
  EXPECT_EQ(popUp(), nullptr);
  EXPECT_EQ(other->commands, 0);
  EXPECT_TRUE(IsWindow(other->GetHandle()));
  // A click on a node does the same before it marks.
  Command(kProperties);
  ASSERT_NE(popUp(), nullptr);
  browser->ObjectTree->SetSelectedItem(browser->ObjectTree->GetDataItem(v));
  browser->ObjectList2Click(nullptr);
  platform::ProcessPendingMessages();
  EXPECT_EQ(popUp(), nullptr);
  EXPECT_EQ(view->marked.Head()->object, v);
  delete other;
}

// Delete in the tree hands what is marked in the drawing to the view's
// delete, whether a click on a node marked it or no node is selected.
TEST_F(BrowserNoticesTest, DeleteInTheTreeDeletesTheMarkedObject) {
  const struct {
    const char* name;
    DLine* line;
    bool clickNode;
  } cases[] = {{"a clicked node", v, true}, {"no node selected", h, false}};
  for (const auto& c : cases) {
    browser->SetVisible(true);
    browser->RefreshButtonClick(nullptr);
    if (c.clickNode) {
      browser->ObjectTree->SetSelectedItem(browser->ObjectTree->GetDataItem(c.line));
      browser->ObjectList2Click(nullptr);
    } else {
      browser->ObjectTree->SetSelectedItem(0);
      view->marked.Flush();
      Mark({c.line});
    }
    browser->ObjectTree->SetFocus();
    view_test::sim::KeyPress(browser->ObjectTree->Handle(), "Delete", "");
    view_test::sim::KeyRelease(browser->ObjectTree->Handle(), "Delete");
    platform::ProcessPendingMessages();
    EXPECT_FALSE(c.line->IsLive()) << c.name;
    EXPECT_EQ(browser->ObjectTree->GetDataItem(c.line), 0) << c.name << ": the tree listed the drawing again";
  }
}

}  // namespace
