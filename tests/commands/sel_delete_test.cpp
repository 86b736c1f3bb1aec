// Delete (616) and undo of the last delete (600) in a drawing view: the
// marked objects leave the picture and the drawing, but stay in their
// blocks for undo, which brings back the last delete's objects together.
#include <gtest/gtest.h>

#include "commands/sel_delete.h"
#include "shell/command_group_list.h"
#include "shell/palette_lists.h"
#include "tests/commands/commands_fixture.h"

namespace {

class SelDeleteTest : public commands_test::CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    a = AddLine(VPt(20, 20), VPt(180, 20));
    b = AddLine(VPt(20, 50), VPt(180, 50));
    c = AddLine(VPt(20, 80), VPt(180, 80));
    Open(401, 200);
    EditingStencils stencils;
    stencils.erase = new SelDeleteStencil(CM_DELETE_SELECTION, "Brisanje");
    lists.Adopt(MakeEditingCommandList(stencils))->SetTarget(view.get());
    VexaView::CommandLists() = &lists;
    doc->SetDirty(false);
  }
  void TearDown() override {
    lists.QuitAll();
    VexaView::CommandLists() = nullptr;
    platform::ProcessPendingMessages();
    CommandsTest::TearDown();
  }

  bool Enabled(UINT id) {
    owl::TCommandEnabler e(id, Hwnd());
    view->HandleMessage(owl::WM_COMMAND_ENABLE, id, reinterpret_cast<LPARAM>(&e));
    return e.IsEnabled();
  }
  void Command(UINT id) {
    view->HandleMessage(WM_COMMAND, id, 0);
    platform::ProcessPendingMessages();
    UpdateWindow(Hwnd());
    platform::ProcessPendingMessages();
  }
  void Mark(std::initializer_list<DObject*> objects) {
    for (DObject* object : objects) view->marked.Append(object);
  }
  // Whether the picture shows the line at its middle, a pixel either way.
  bool Shows(const DLine* line) {
    const owl::TPoint p = view->WorldToScreen(VPt((line->t1.x + line->t2.x) / 2, (line->t1.y + line->t2.y) / 2));
    for (int dy = -1; dy <= 1; ++dy)
      if (BackPixel(p.x, p.y + dy) != RGB(255, 255, 255)) return true;
    return false;
  }
  static bool Deleted(const DObject* object) {
    return !object->IsLive() && (object->flags & DObject::NotSaved) != 0;
  }

  MCommandGroupList lists;
  DLine *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(SelDeleteTest, DeletedObjectsLeaveThePictureAndUndoBringsBackTheLastDelete) {
  EXPECT_FALSE(Enabled(CM_DELETE_SELECTION)) << "nothing marked";
  EXPECT_FALSE(Enabled(kUndoDelete)) << "nothing deleted";
  ASSERT_TRUE(Shows(a) && Shows(b) && Shows(c));

  Mark({a, b});
  EXPECT_TRUE(Enabled(CM_DELETE_SELECTION));
  Command(CM_DELETE_SELECTION);
  EXPECT_TRUE(Deleted(a) && Deleted(b));
  EXPECT_FALSE(Deleted(c));
  EXPECT_EQ(a->Owner(), sheet) << "kept for undo";
  EXPECT_FALSE(Shows(a) || Shows(b));
  EXPECT_TRUE(Shows(c));
  EXPECT_TRUE(view->marked.IsEmpty());
  EXPECT_FALSE(a->IsMarked());
  EXPECT_TRUE(doc->IsDirty());
  EXPECT_EQ(view->PickAt(view->WorldToScreen(VPt(100, 50))), nullptr) << "a deleted line is not picked";
  EXPECT_FALSE(Enabled(CM_DELETE_SELECTION));
  EXPECT_TRUE(Enabled(kUndoDelete));

  Mark({c});
  Command(CM_DELETE_SELECTION);
  ASSERT_EQ(doc->undoList.Count(), 3);
  EXPECT_EQ(doc->undoList.Head()->number, doc->undoList.Head()->Next()->number);
  EXPECT_EQ(doc->undoList.Tail()->number, doc->undoList.Head()->number + 1) << "the next delete, the next number";

  doc->SetDirty(false);
  Command(kUndoDelete);
  EXPECT_FALSE(Deleted(c));
  EXPECT_TRUE(Shows(c));
  EXPECT_TRUE(Deleted(a) && Deleted(b));
  EXPECT_TRUE(doc->IsDirty()) << "what came back must be saved";
  Command(kUndoDelete);
  EXPECT_TRUE(Shows(a) && Shows(b));
  EXPECT_TRUE(a->IsLive() && (a->flags & DObject::NotSaved) == 0);
  EXPECT_TRUE(doc->undoList.IsEmpty());
  EXPECT_FALSE(Enabled(kUndoDelete));
  Command(kUndoDelete);  // with nothing to undo, nothing happens
  EXPECT_TRUE(Shows(a) && Shows(b) && Shows(c));
}

// A delete with nothing marked (asked for by id all the same) changes
// nothing and leaves no command running.
TEST_F(SelDeleteTest, NothingMarkedNothingDeleted) {
  Command(CM_DELETE_SELECTION);
  EXPECT_TRUE(doc->undoList.IsEmpty());
  EXPECT_FALSE(doc->IsDirty());
  EXPECT_TRUE(a->IsLive() && b->IsLive() && c->IsLive());
  for (CommandGroupList* list = lists.Head(); list; list = list->Next())
    for (CommandGroup* group = list->Head(); group; group = group->Next()) EXPECT_EQ(group->RunningCommand(), nullptr);
}

// A deleted object leaves the selection of every window on the drawing:
// marked there, a move would bring it back into the drawing.
TEST_F(SelDeleteTest, ADeletedObjectLeavesTheSelectionOfEveryWindow) {
  VexaView second(*doc);
  second.Attr.Style = WS_POPUP | WS_VISIBLE;
  second.Attr.W = 201;
  second.Attr.H = 100;
  ASSERT_TRUE(second.Create());
  platform::ProcessPendingMessages();
  second.marked.Append(a);
  second.marked.Append(c);
  Mark({a, b});
  Command(CM_DELETE_SELECTION);
  EXPECT_TRUE(Deleted(a));
  EXPECT_FALSE(second.marked.Contains(a));
  EXPECT_TRUE(second.marked.Contains(c));
  EXPECT_FALSE(a->IsMarked());
  second.marked.Flush();
}

}  // namespace
