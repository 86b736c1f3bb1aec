// The previews of rotate, scale and mirror show their clones inverted on
// the window, drawn once per step into a picture that also takes them off
// again. At every step the screen must be what drawing each clone inverted
// in turn on the window shows, whatever its kind: lines wide, dashed,
// coincident, crossing and reaching past the window, arcs, circles down to
// below a pixel, many short lines that show as a pixel, a block, and random
// ellipses, reference points, nodes, symbols, stroke and TrueType texts,
// dimensions and hatches.
#include <gtest/gtest.h>

#include <cfloat>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "annotation/dimension/dimension_module.h"
#include "annotation/fonts/font_lists.h"
#include "annotation/hatch/hatch_module.h"
#include "annotation/text/text_module.h"
#include "commands/sel_delete.h"
#include "commands/sel_mirror.h"
#include "commands/sel_move.h"
#include "commands/sel_rotate.h"
#include "commands/sel_scale.h"
#include "model/objects/d_block.h"
#include "model/objects/display_list.h"
#include "model/objects/point_symbol_descriptors.h"
#include "model/properties/property_frame.h"
#include "model/properties/property_list_box.h"
#include "model/properties/text_property.h"
#include "model/view/draw_env.h"
#include "platform/owl/gdi_objects.h"
#include "platform/owl/window_dc.h"
#include "platform/toolkit.h"
#include "shell/command_group_list.h"
#include "shell/palette_lists.h"
#include "tests/annotation/random_objects.h"
#include "tests/commands/commands_fixture.h"

namespace {

namespace sim = platform::simulated;

class SelPreviewTest : public commands_test::CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    BuildTextModule();
    BuildDimensionModule();
    BuildHatchModule();
    supervisor.Register(DEllipseDescriptor());
    supervisor.Register(DRefPointDescriptor());
    supervisor.Register(DNodeDescriptor());
    supervisor.Register(DSymbolDescriptor());
    supervisor.Register(DTextDescriptor());
    supervisor.Register(DDimensionDescriptor());
    supervisor.Register(DSrafDescriptor());
    AddDEllipseMethods(*DEllipseDescriptor());
    AddDRefPointMethods(*DRefPointDescriptor());
    AddDNodeMethods(*DNodeDescriptor());
    AddDSymbolMethods(*DSymbolDescriptor());
    AddDTextMethods(*DTextDescriptor());
    AddDDimensionMethods(*DDimensionDescriptor());
    AddDSrafMethods(*DSrafDescriptor());
  }
  void TearDown() override {
    lists_.QuitAll();
    VexaView::CommandLists() = nullptr;
    platform::ProcessPendingMessages();
    view.reset();
    platform::ProcessPendingMessages();
    doc.reset();
    ReleaseHatchModule();
    ReleaseDimensionModule();
    ReleaseTextModule();
    CommandsTest::TearDown();
  }

  void OpenWithModifiers() {
    Open(401, 200);
    SetFocus(Hwnd());
    EditingStencils stencils;
    stencils.move = new SelMoveStencil(CM_MOVE_SELECTION, "Linearen premik");
    stencils.rotate = new SelRotateStencil(CM_ROTATE_SELECTION, "Zasuk");
    stencils.mirror = new SelMirrorStencil(CM_MIRROR_SELECTION, "Zrcaljenje");
    stencils.scale = new SelScaleStencil(CM_SCALE_SELECTION, "Povečava");
    stencils.erase = new SelDeleteStencil(CM_DELETE_SELECTION, "Brisanje");
    lists_.Adopt(MakeEditingCommandList(stencils))->SetTarget(view.get());
    VexaView::CommandLists() = &lists_;
  }
  void Command(UINT id) {
    view->HandleMessage(WM_COMMAND, id, 0);
    platform::ProcessPendingMessages();
  }
  SelModifier* RunningModifier() const {
    for (CommandGroupList* list = lists_.Head(); list; list = list->Next())
      for (CommandGroup* group = list->Head(); group; group = group->Next())
        if (auto* m = dynamic_cast<SelModifier*>(group->RunningCommand())) return m;
    return nullptr;
  }
  // The pop-up's rows take the texts and it closes with OK.
  void AnswerParams(std::initializer_list<const char*> texts) {
    SelModifier* modifier = RunningModifier();
    ASSERT_NE(modifier, nullptr);
    auto* frame = dynamic_cast<PropertyFrame*>(owl::TWindow::FromHandle(modifier->ParamsFrame()));
    ASSERT_NE(frame, nullptr);
    int16_t id = 1;
    for (const char* text : texts) {
      auto* row = static_cast<TextProperty*>(frame->ListBox()->List()->Find(id++));
      ASSERT_TRUE(row->SetText(text));
      row->SetModified(true);
    }
    frame->ListBox()->CloseWithOk();
    platform::ProcessPendingMessages();
  }
  // The client area as the window shows it.
  std::vector<COLORREF> Screen() {
    platform::ProcessPendingMessages();
    return ScreenNow();
  }
  // The same, nothing taken from the queue first.
  std::vector<COLORREF> ScreenNow() {
    const RECT r = Client();
    owl::TMemoryDC reference;
    owl::TBitmap bitmap(reference, r.right, r.bottom);
    owl::TMemoryDC copy(bitmap);
    HDC window = GetDC(Hwnd());
    BitBlt(copy.GetHDC(), 0, 0, r.right, r.bottom, window, 0, 0, SRCCOPY);
    ReleaseDC(Hwnd(), window);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < r.bottom; ++y)
      for (int x = 0; x < r.right; ++x) pixels.push_back(copy.GetPixel(owl::TPoint(x, y)));
    return pixels;
  }
  // The message handled by the running modifier alone: not by the point
  // input, which shows the cursor.
  void ToModifier(UINT message) {
    owl::TEventHandler* modifier = RunningModifier();
    ASSERT_NE(modifier, nullptr);
    owl::TEventInfo info(message);
    LRESULT result = 0;
    modifier->DispatchEvent(info, 0, 0, result);
  }
  // Draws each clone inverted on the window in turn, each through its own
  // Draw, the members of blocks too: the clones are the members that the
  // shown block holds after its first count.
  void InvertClonesInTurn(int32_t count) {
    const DisplayList::MembersInTurn inTurn;
    owl::TClientDC dc(Hwnd());
    DrawEnv env(view.get(), &dc, &view->coordSystem, DrawMode::Normal);
    dc.SetROP2(R2_NOT);
    DObject* member = sheet->First();
    for (int32_t i = 0; member && i < count; ++i) member = member->Next();
    for (; member; member = member->Next()) member->Draw(env);
  }

  MCommandGroupList lists_;
};

TEST_F(SelPreviewTest, EachStepShowsWhatDrawingEachCloneInvertedInTurnShows) {
  DLine* axis = AddLine(VPt(150, 10), VPt(170, 110));
  std::vector<DObject*> objects = {AddLine(VPt(20, 30), VPt(60, 30)), AddLine(VPt(20, 30), VPt(60, 30)),
                                   AddLine(VPt(25, 35), VPt(55, 55)), AddLine(VPt(25, 55), VPt(55, 35)),
                                   AddLine(VPt(62, 15), VPt(98, 58)), AddLine(VPt(30, 40), VPt(90, 44)),
                                   AddLine(VPt(-40, 3), VPt(240, 97)), AddCircle(VPt(80, 30), 12),
                                   AddCircle(VPt(45, 45), 0.1)};
  static_cast<DLine*>(objects[4])->width.SetOwn(1.6);
  static_cast<DLine*>(objects[5])->lineType.SetOwn(2);
  DCircle* arc = AddCircle(VPt(75, 45), 8);
  arc->start = Angle(30, true);
  arc->end = Angle(250, true);
  arc->cutOut = 3;
  objects.push_back(arc);
  for (int i = 0; i < 300; ++i) {
    const VPt at(10 + (i * 37) % 120, 60 + (i * 53) % 40);
    if (i % 2) {
      objects.push_back(AddLine(at, at + VPt(0.05, 0.04)));
    } else {
      objects.push_back(AddCircle(at, 0.03 + 0.001 * (i % 7)));
    }
  }
  auto* inner = static_cast<DBlock*>(sheet->Add(std::make_unique<DBlock>()));
  AddLineTo(inner, VPt(35, 15), VPt(95, 25));
  AddLineTo(inner, VPt(35, 25), VPt(95, 15));
  objects.push_back(inner);
  // Two of every other kind, the symbols placing a block of every kind.
  char font[DText::FontNameSize] = "SIMP_SLO";
  XBlock* symbolBlock = doc->masterList.EnsureOwnLibrary().NewBlock("Simbol");
  RandomObjects parts(7, VPt(8, 8), nullptr, ObtainFontElement(font));
  for (int i = 0; i < 8; ++i) symbolBlock->Add(parts.Make(static_cast<RandomObjects::Kind>(i % 5)));
  RandomObjects random(11, VPt(140, 90), symbolBlock, ObtainFontElement(font));
  for (int kind = RandomObjects::Ellipse; kind < RandomObjects::KindCount; ++kind)
    for (int i = 0; i < 2; ++i) objects.push_back(sheet->Add(random.Make(static_cast<RandomObjects::Kind>(kind))));
  auto trueType = std::make_unique<DText>();
  trueType->refPoint = VPt(110, 70);
  trueType->height = 9;
  trueType->angle = Angle(20, true);
  trueType->trueType = 1;
  trueType->SetFontName("Arial");
  trueType->text.Assign("Šrafura");
  objects.push_back(sheet->Add(std::move(trueType)));

  OpenWithModifiers();
  for (DObject* object : objects) view->marked.Append(object);
  view->RedrawObjects(true, DObject::Live);
  platform::ProcessPendingMessages();

  const struct {
    UINT id;
    std::initializer_list<const char*> values;
    std::vector<VPt> cursor;
  } cases[] = {
      {CM_ROTATE_SELECTION, {"33"}, {VPt(30, 30), VPt(101.3, 60.7), VPt(140, 90)}},
      {CM_SCALE_SELECTION, {"1.7", "-0.6"}, {VPt(50, 50), VPt(12.2, 97.9)}},
      {CM_MIRROR_SELECTION, {}, {VPt(160.5, 60), VPt(152.1, 20)}},
  };
  for (const auto& c : cases) {
    const int32_t count = sheet->Count();
    Command(c.id);
    if (c.id != CM_MIRROR_SELECTION) AnswerParams(c.values);
    std::vector<COLORREF> firstBare;
    for (const VPt& at : c.cursor) {
      Move(At(at));
      const std::vector<COLORREF> shown = Screen();
      ToModifier(UM_FEEDBACK_ERASE);
      const std::vector<COLORREF> under = Screen();
      EXPECT_NE(shown, under) << c.id << " at " << at.x << ", " << at.y << ": a preview shows";
      InvertClonesInTurn(count);
      EXPECT_EQ(Screen(), shown) << c.id << " at " << at.x << ", " << at.y;
      InvertClonesInTurn(count);
      ASSERT_EQ(Screen(), under) << "drawing the clones inverted twice changes nothing";
      // Without the cursor's marks too, the window shows what it showed
      // before the preview, step after step.
      view->HandleMessage(UM_FEEDBACK_ERASE, 0, 0);
      const std::vector<COLORREF> bare = Screen();
      if (firstBare.empty()) firstBare = bare;
      EXPECT_EQ(bare, firstBare) << c.id << " at " << at.x << ", " << at.y;
      view->HandleMessage(UM_FEEDBACK_REDRAW, 0, 0);
      EXPECT_EQ(Screen(), shown) << c.id << " at " << at.x << ", " << at.y << ": shown again";
    }
    // The click applies the transform: the window then shows what a redraw
    // of the drawing shows.
    Click(At(c.cursor.back()));
    ASSERT_EQ(RunningModifier(), nullptr) << c.id;
    const std::vector<COLORREF> applied = Screen();
    Repaint();
    view->RenderAgain();
    UpdateWindow(Hwnd());
    EXPECT_EQ(Screen(), applied) << c.id;
    ASSERT_FALSE(view->marked.IsEmpty()) << "the clones became the selection";
  }
  (void)axis;
}

// The preview's steps leave the clones' block untold: its spatial index,
// built by the snapping search of the first step, stands through the
// steps instead of being built anew for each one's search. The applied
// clones, moved into their sources' places or kept as copies, are found
// where they lie.
TEST_F(SelPreviewTest, StepsLeaveTheIndexStandingAndAppliedClonesAreFound) {
  for (int i = 0; i < 400; ++i) {
    const VPt at(10 + (i % 20) * 5, 10 + (i / 20) * 4);
    AddLine(at, at + VPt(3, 1));
  }
  doc->switches.snap2GeoPoint = 1;  // every move searches
  OpenWithModifiers();
  const VirtCoordSystem identity;
  const BoundingBox everywhere(VPt(-1000, -1000), VPt(1000, 1000));
  for (const bool copy : {false, true}) {
    doc->switches.copy = copy;
    view->marked.Flush();
    for (DObject* member = sheet->First(); member; member = member->Next())
      if (member->IsLive()) view->marked.Append(member);
    Command(CM_ROTATE_SELECTION);
    AnswerParams({"20"});
    for (const VPt& at : {VPt(60, 50), VPt(61.3, 52.1), VPt(75, 40)}) {
      Move(At(at));
      EXPECT_NE(sheet->IndexForArea(identity, everywhere, false), nullptr)
          << "copy " << copy << ", at " << at.x << ", " << at.y << ": the index stands";
    }
    Click(At(VPt(75, 40)));
    ASSERT_EQ(RunningModifier(), nullptr);
    int found = 0;
    view->marked.ForEach([&](DObject* clone) {
      const auto* line = static_cast<const DLine*>(clone);
      const VPt middle((line->t1.x + line->t2.x) / 2, (line->t1.y + line->t2.y) / 2);
      double distance = DBL_MAX;
      // A copy may lie on its source: either is found there.
      const DObject* nearest =
          sheet->FindNearest(identity, middle, distance, nullptr, Nesting::Members, nullptr, FrozenMembers::Include, 0.01);
      found += nearest && distance < 1e-9;
    });
    EXPECT_EQ(found, 400) << "copy " << copy;
  }
}

// A step for a position the pointer has left, to rest elsewhere, is given
// up half drawn: the window keeps the picture it showed until the step for
// the rest shows its own. Should the rest bring no step (other input took
// the motion), the given-up step's clones show by themselves.
TEST_F(SelPreviewTest, AStepForAPositionThePointerLeftIsGivenUp) {
  for (int i = 0; i < 3000; ++i) {
    const VPt at(5 + (i * 37) % 170, 5 + (i * 53) % 95);
    AddLine(at, at + VPt(8 + i % 5, 3 - i % 7));
  }
  OpenWithModifiers();
  const int32_t count = sheet->Count();
  for (DObject* member = sheet->First(); member; member = member->Next()) view->marked.Append(member);
  view->RedrawObjects(true, DObject::Live);
  platform::ProcessPendingMessages();

  // Takes the screen when the key comes from the queue, between the steps
  // of the two motions, and may take the motion after it for other input.
  struct Between {
    std::function<std::vector<COLORREF>()> takeScreen;
    bool swallowsRest;
    bool keySeen = false;
    std::vector<COLORREF> screen;
    static bool Filter(void* context, MSG* msg) {
      auto* between = static_cast<Between*>(context);
      if (msg->message == WM_KEYUP) {
        between->keySeen = true;
        between->screen = between->takeScreen();
        return false;
      }
      return msg->message == WM_MOUSEMOVE && between->keySeen && between->swallowsRest;
    }
  };
  for (const bool swallowsRest : {false, true}) {
    const POINT first = At(VPt(60, 50)), left = At(VPt(100, 35)), rest = At(VPt(130, 75));
    Command(CM_ROTATE_SELECTION);
    AnswerParams({"25"});
    Move(first);
    const std::vector<COLORREF> shown = Screen();
    // While the program is busy the pointer leaves, a key is let go (so
    // that the two motions stay two), and the pointer comes to rest.
    sim::MouseMove(Hwnd(), left);
    sim::KeyRelease(Hwnd(), "F12");
    sim::MouseMove(Hwnd(), rest);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    Between between{[this] { return ScreenNow(); }, swallowsRest, false, {}};
    platform::SetMessageFilter(&Between::Filter, &between);
    platform::ProcessPendingMessages();
    platform::SetMessageFilter(nullptr, nullptr);
    ASSERT_TRUE(between.keySeen);
    // The pointer's cross and mark moved with it: the rows and columns
    // they cross are left out.
    const int width = Client().right;
    int changed = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
      const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
      bool nearCursor = false;
      for (const POINT& at : {first, left}) nearCursor = nearCursor || std::abs(x - at.x) <= 5 || std::abs(y - at.y) <= 5;
      changed += !nearCursor && shown[i] != between.screen[i];
    }
    EXPECT_EQ(changed, 0) << "rest swallowed " << swallowsRest << ": the step for the position left showed";

    const VPt expected = World(swallowsRest ? left : rest);
    ASSERT_NE(RunningModifier(), nullptr);
    EXPECT_EQ(RunningModifier()->target.x, expected.x) << "rest swallowed " << swallowsRest;
    EXPECT_EQ(RunningModifier()->target.y, expected.y) << "rest swallowed " << swallowsRest;
    const std::vector<COLORREF> last = Screen();
    ToModifier(UM_FEEDBACK_ERASE);
    InvertClonesInTurn(count);
    EXPECT_EQ(Screen(), last) << "rest swallowed " << swallowsRest << ": the clones show as they stand";
    sim::KeyPress(Hwnd(), "Esc", "\x1b");
    sim::KeyRelease(Hwnd(), "Esc");
    platform::ProcessPendingMessages();
    ASSERT_EQ(RunningModifier(), nullptr);
  }
}

// A click or a key waiting while a step draws makes the step useless: it
// is given up half drawn, the window keeps the picture it showed, and the
// click commits, or Esc quits, without waiting for the step.
TEST_F(SelPreviewTest, AStepIsGivenUpForAClickOrKeyWaiting) {
  for (int i = 0; i < 3000; ++i) {
    const VPt at(5 + (i * 37) % 170, 5 + (i * 53) % 95);
    AddLine(at, at + VPt(8 + i % 5, 3 - i % 7));
  }
  OpenWithModifiers();
  for (DObject* member = sheet->First(); member; member = member->Next()) view->marked.Append(member);
  view->RedrawObjects(true, DObject::Live);
  platform::ProcessPendingMessages();

  // Takes the screen when the press comes from the queue.
  struct AtPress {
    std::function<std::vector<COLORREF>()> takeScreen;
    std::vector<COLORREF> screen;
    static bool Filter(void* context, MSG* msg) {
      auto* at = static_cast<AtPress*>(context);
      if ((msg->message == WM_LBUTTONDOWN || msg->message == WM_KEYDOWN) && at->screen.empty())
        at->screen = at->takeScreen();
      return false;
    }
  };
  for (const bool commits : {true, false}) {
    const POINT first = At(VPt(60, 50)), left = At(VPt(100, 35));
    const VPt probeStart = static_cast<const DLine*>(sheet->First())->t1;
    Command(CM_ROTATE_SELECTION);
    AnswerParams({"25"});
    Move(first);
    const std::vector<COLORREF> shown = Screen();
    // While the program is busy the pointer moves on and a click or Esc
    // follows it.
    sim::MouseMove(Hwnd(), left);
    if (commits) {
      sim::MousePress(Hwnd(), left, sim::Button::Left);
      sim::MouseRelease(Hwnd(), left, sim::Button::Left);
    } else {
      sim::KeyPress(Hwnd(), "Esc", "\x1b");
      sim::KeyRelease(Hwnd(), "Esc");
    }
    AtPress atPress{[this] { return ScreenNow(); }, {}};
    platform::SetMessageFilter(&AtPress::Filter, &atPress);
    platform::ProcessPendingMessages();
    platform::SetMessageFilter(nullptr, nullptr);
    ASSERT_FALSE(atPress.screen.empty());
    // The pointer's cross and mark moved with it: the rows and columns
    // they cross are left out.
    const int width = Client().right;
    int changed = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
      const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
      bool nearCursor = false;
      for (const POINT& at : {first, left}) nearCursor = nearCursor || std::abs(x - at.x) <= 5 || std::abs(y - at.y) <= 5;
      changed += !nearCursor && shown[i] != atPress.screen[i];
    }
    EXPECT_EQ(changed, 0) << (commits ? "click" : "Esc") << ": the step for the position left showed";
    EXPECT_EQ(RunningModifier(), nullptr) << (commits ? "click" : "Esc");
    const auto* probe = static_cast<const DLine*>(sheet->First());
    EXPECT_EQ(probe->t1.x != probeStart.x || probe->t1.y != probeStart.y, commits)
        << (commits ? "the click committed nothing" : "Esc committed");
  }
}

}  // namespace
