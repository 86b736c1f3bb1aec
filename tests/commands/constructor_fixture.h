#pragma once
// A construction window whose drawing commands start from their groups as
// the palette starts them, driven by clicks, keys and pop-up text, with
// the checks every drawing command must pass after any sequence.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <vector>

#include "commands/object_constructor.h"
#include "model/objects/d_ellipse.h"
#include "model/properties/property_frame.h"
#include "model/properties/property_list_box.h"
#include "model/properties/text_property.h"
#include "shell/command_group_list.h"
#include "shell/constructing_window.h"
#include "tests/commands/commands_fixture.h"

namespace commands_test {

class ConstructorTest : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    AddDEllipseMethods(*DEllipseDescriptor());
    supervisor.Register(DEllipseDescriptor());
    Open();
    view->autoMark = false;
    DODList::Instance().SetTarget(view.get());
    SetFocus(Hwnd());
    platform::ProcessPendingMessages();
  }
  void TearDown() override {
    if (group_) DODList::Instance().Stop(group_);
    platform::ProcessPendingMessages();
    ExpectNothingUnfinished();
    DODList::Instance().SetTarget(nullptr);
    doc->switches = ConstructionSwitches();
    CommandsTest::TearDown();
  }

  // Starts the stencil with the id from the group, as its palette button.
  template <class C>
  C* Start(DObjectConstDesc& group, uint32_t id) {
    group_ = &group;
    for (CommandStencil* s = group.Stencils().Head(); s; s = s->Next())
      if (s->GetId() == id) group.SetCurrentStencil(s);
    auto* command = dynamic_cast<C*>(DODList::Instance().Start(&group));
    platform::ProcessPendingMessages();
    return command;
  }
  Command* Running() const { return group_ ? group_->RunningCommand() : nullptr; }
  void Stop() {
    if (group_) DODList::Instance().Stop(group_);
    platform::ProcessPendingMessages();
  }
  void ClickAt(VPt p) { Click(At(p)); }
  void MoveTo(VPt p) { Move(At(p)); }
  // The drawing point a click at p gives (the pixel grid rounds it).
  VPt Clicked(VPt p) const { return World(At(p)); }
  void Key(const char* key, const char* text) {
    platform::simulated::KeyPress(Hwnd(), key, text);
    platform::ProcessPendingMessages();
  }
  void Escape() { Key("Esc", ""); }
  void Space() { Key("Space", " "); }
  PropertyFrame* Params(DObjectConstructor* command) {
    return command ? dynamic_cast<PropertyFrame*>(owl::TWindow::FromHandle(command->ParamsFrame())) : nullptr;
  }
  // The pop-up's rows 1, 2, ... take the texts; OK. False when a text is
  // refused by its row.
  bool AnswerParams(DObjectConstructor* command, std::initializer_list<const char*> texts) {
    PropertyFrame* frame = Params(command);
    if (!frame) return false;
    int16_t id = 1;
    for (const char* text : texts) {
      auto* row = static_cast<TextProperty*>(frame->ListBox()->List()->Find(id++));
      if (!row || !row->SetText(text)) return false;
      row->SetModified(true);
    }
    frame->ListBox()->CloseWithOk();
    platform::ProcessPendingMessages();
    return true;
  }
  void CancelParams(DObjectConstructor* command) {
    if (PropertyFrame* frame = Params(command)) frame->PostMessage(WM_COMMAND, PropertyFrame::kCancel);
    platform::ProcessPendingMessages();
  }

  // The objects of a class in the shown block, live or unfinished.
  template <class T>
  std::vector<T*> Objects(bool live) const {
    std::vector<T*> found;
    for (DObject* o = sheet->First(); o; o = o->Next())
      if (auto* t = dynamic_cast<T*>(o); t && o->IsLive() == live) found.push_back(t);
    return found;
  }
  template <class T>
  T* Last() const {
    const std::vector<T*> live = Objects<T>(true);
    return live.empty() ? nullptr : live.back();
  }
  // What stays after a command ended: no unfinished object in any block,
  // and every marked flag equal to membership of the marked list.
  void ExpectNothingUnfinished(const DBlock* block = nullptr) {
    for (DObject* o = (block ? block : static_cast<DBlock*>(sheet))->First(); o; o = o->Next()) {
      EXPECT_TRUE(o->IsLive()) << "an unfinished object stayed";
      if (view) {
        EXPECT_EQ(o->IsMarked(), view->marked.Contains(o)) << "marked flag without the list";
      }
      if (const DBlock* inner = o->AsBlock()) ExpectNothingUnfinished(inner);
    }
  }
  // Whether the screen shows the back bitmap along a segment.
  bool ScreenIsBackBitmap(VPt a, VPt b) {
    for (int i = 0; i <= 60; ++i) {
      const POINT s = At(VPt(a.x + (b.x - a.x) * i / 60, a.y + (b.y - a.y) * i / 60));
      if (ScreenPixel(s.x, s.y) != BackPixel(s.x, s.y)) return false;
    }
    return true;
  }
  // Every pixel of the box of two drawing points (a few pixels around it)
  // shows the back bitmap.
  bool BoxIsBackBitmap(VPt a, VPt b) {
    const POINT p = At(a), q = At(b);
    const RECT client = Client();
    const int left = std::max<int>(0, std::min(p.x, q.x) - 3);
    const int right = std::min<int>(client.right, std::max(p.x, q.x) + 4);
    const int top = std::max<int>(0, std::min(p.y, q.y) - 3);
    const int bottom = std::min<int>(client.bottom, std::max(p.y, q.y) + 4);
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if (ScreenPixel(x, y) != BackPixel(x, y)) return false;
    return true;
  }
  // The preview invariant: once the preview is erased the box where it
  // was drawn shows the back bitmap again (the cursor's own overlay is
  // erased with it); a redraw shows it again.
  bool ErasedPreviewLeavesBackBitmap(VPt a, VPt b) {
    if (BoxIsBackBitmap(a, b)) return false;  // nothing was shown
    SendMessage(Hwnd(), UM_FEEDBACK_ERASE, 0, 0);
    const bool clean = BoxIsBackBitmap(a, b);
    SendMessage(Hwnd(), UM_FEEDBACK_REDRAW, 0, 0);
    return clean;
  }
  static void ExpectNear(VPt got, VPt want, double tolerance = 1e-9) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
  }

  DObjectConstDesc* group_ = nullptr;
};

}  // namespace commands_test
