/*
 * Tests of the command groups that start, refuse and grey commands across three lists: a file list
 * aimed at a frame, and drawing and editing lists aimed at a view. TestView sends each WM_COMMAND
 * first to StartCommandById and records only the ids no stencil takes. Enabling goes through
 * EnableCommandById and falls back to the window's own response table. Every end message a command
 * sends is recorded with the command pointer, so tests can see which commands were cancelled or
 * finished. Fake buttons and panels count what their group or list tells them, and the last tests
 * cover the editing list's layout, the line chain and LiveSet.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/owl/application.h"
#include "platform/owl/command_enabler.h"
#include "platform/owl/doc_manager.h"
#include "platform/simulated_input.h"
#include "platform/toolkit.h"
#include "shell/cehowindow.h"
#include "shell/command.h"
#include "shell/command_group_list.h"
#include "shell/commands_by_id.h"
#include "shell/palette_lists.h"
#include "shell/program_messages.h"

namespace {

constexpr uint32_t kLine = 101, kPolyline = 102, kCircle = 103;
constexpr uint32_t kMove = 612, kRotate = 613, kJoin = 627, kCutter = 2007, kUnknown = 999;

struct EndSeen {
  UINT message;
  Command* command;
};

// A window in which commands run, as the drawing view is one: ids go to
// the stencils first, then to its own table.
class TestView : public CEHOWindow {
 public:
  // Visible and 100 by 100 so the window receives keys and messages as a view does.
  TestView(MCommandGroupList& lists) : CEHOWindow(nullptr), lists_(lists) { Attr = {WS_VISIBLE, 0, 0, 0, 100, 100, 0}; }
  bool locked = false;
  std::vector<EndSeen> ends;
  std::vector<UINT> ownCommands;

  bool EvCommand(UINT id, HWND, UINT) override {
    // A false result means no stencil took the id, so it falls to the window's own handling and is
    // recorded in ownCommands.
    if (StartCommandById(lists_, id, Context())) return true;
    ownCommands.push_back(id);
    return true;
  }
  void EvCommandEnable(owl::TCommandEnabler& enabler) override {
    // Ids EnableCommandById does not know get the window's normal enabling through its response
    // table.
    if (!EnableCommandById(lists_, enabler, Context())) CEHOWindow::EvCommandEnable(enabler);
  }
  bool Enabled(UINT id) {
    owl::TCommandEnabler enabler(id);
    EvCommandEnable(enabler);
    return enabler.IsEnabled();
  }

 private:
  // locked stands for a drawing opened only for viewing and is read on every start or enable.
  CommandContext Context() { return {this, locked}; }
  LRESULT Record(UINT message, LPARAM lParam) {
    // The end messages carry the command in lParam; returning 1 marks them handled.
    ends.push_back({message, reinterpret_cast<Command*>(lParam)});
    return 1;
  }
  LRESULT ConstructFinished(WPARAM, LPARAM l) { return Record(UM_CONSTRUCT_FINISHED, l); }
  LRESULT ConstructCancelled(WPARAM, LPARAM l) { return Record(UM_CONSTRUCT_CANCELLED, l); }
  LRESULT CommandFinished(WPARAM, LPARAM l) { return Record(UM_COMMAND_FINISHED, l); }
  LRESULT CommandCancelled(WPARAM, LPARAM l) { return Record(UM_COMMAND_CANCELLED, l); }
  // EvCommand above takes every id; these entries say which commands the
  // window carries out, as a drawing view and the chain above it do.
  void CmOwn() {}

  MCommandGroupList& lists_;

  DECLARE_RESPONSE_TABLE(TestView);
};

DEFINE_RESPONSE_TABLE1(TestView, CEHOWindow)
  EV_MESSAGE(UM_CONSTRUCT_FINISHED, ConstructFinished),
  EV_MESSAGE(UM_CONSTRUCT_CANCELLED, ConstructCancelled),
  EV_MESSAGE(UM_COMMAND_FINISHED, CommandFinished),
  EV_MESSAGE(UM_COMMAND_CANCELLED, CommandCancelled),
  EV_COMMAND(kJoin, CmOwn),
  EV_COMMAND(owl::CM_FILEOPEN, CmOwn),
END_RESPONSE_TABLE;

// A palette button that remembers what its group told it.
class FakeButton : public GroupButton {
 public:
  using GroupButton::GroupButton;
  bool down = false;
  int glyphs = 0;
  void ShowDown(bool d) override { down = d; }
  // Counts each change of the group's current stencil.
  void StencilChanged() override { ++glyphs; }
};

class FakePanel : public ListPanel {
 public:
  using ListPanel::ListPanel;
  int reenabled = 0;
  // Counts how often the list asks its panel to re-check its buttons.
  void ReenableButtons() override { ++reenabled; }
};

CommandStencil* DrawingStencil(uint32_t id) {
  // The stencil's id doubles as its bitmap index, with the drawing kind masks.
  return new CommandStencil(id, static_cast<int>(id), "risanje", kDrawingMasks);
}

// The application's three lists: file buttons on a frame, drawing and
// editing commands on the view.
class CommandGroups : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(frame.Create());
    ASSERT_TRUE(view.Create());
    // Lists are kept in the order file, drawing, editing, which is also the order Running()
    // reports in.
    fileList = lists.Adopt(MakeFileCommandList());
    fileList->SetTarget(&frame);
    drawing.Append(&lines);
    drawing.Append(&circles);
    lists.Append(&drawing);
    drawing.SetTarget(&view);
    // The editing list holds a modifier group of two stencils, the join WinCommandStencil and the
    // cutter. The cutter's kNoKindMasks let it run beside other commands and in a locked drawing.
    editing = lists.Adopt(std::make_unique<CommandGroupList>(std::initializer_list<CommandGroup*>{
        new CommandGroup("Premik", kMove,
                         {new CommandStencil(kMove, kMove, "Linearen premik", kEditingMasks),
                          new CommandStencil(kRotate, kRotate, "Zasuk", kEditingMasks)}),
        new CommandGroup("", kJoin, {new WinCommandStencil(kJoin, kNoBitmap, "Združitev", kEditingMasks)}),
        new CommandGroup("", kCutter, {new CommandStencil(kCutter, kNoBitmap, "", kNoKindMasks)}),
    }));
    editing->SetTarget(&view);
  }
  void TearDown() override {
    // Quits whatever a test left running and drains the end messages while the windows still
    // exist.
    lists.QuitAll();
    platform::ProcessPendingMessages();
  }

  // The group whose command runs, by the id of its running stencil; 0 none.
  std::vector<uint32_t> Running() const {
    std::vector<uint32_t> ids;
    for (CommandGroupList* list = lists.Head(); list; list = list->Next()) {
      for (CommandGroup* group = list->Head(); group; group = group->Next()) {
        // A group reports the id of its current stencil, so starting kPolyline in the lines group
        // gives {kPolyline}, not {kLine}.
        if (group->RunningCommand()) ids.push_back(group->CurrentStencil()->GetId());
      }
    }
    return ids;
  }

  owl::TApplication app{"vexaCAD"};  // keys pass its accelerator filter
  MCommandGroupList lists;
  TestView frame{lists};
  TestView view{lists};
  CommandGroupList* fileList = nullptr;
  CommandGroupList* editing = nullptr;
  DODList drawing;
  CommandGroup lines{"Črte", kLine, {DrawingStencil(kLine), DrawingStencil(kPolyline)}};
  CommandGroup circles{"Krogi", kCircle, {DrawingStencil(kCircle)}};
};

TEST_F(CommandGroups, CommandsStartedByIdAndRefusedByMasks) {
  struct Case {
    const char* name;
    std::vector<uint32_t> before;  // started first, in order
    uint32_t id;
    bool locked;
    bool handled;                   // false: the view's own handling
    std::vector<uint32_t> running;  // afterwards, list by list
    std::vector<UINT> ends;         // end messages of the start
  };
  // running lists ids in list order, so the cutter beside a line gives {kLine, kCutter}. ends
  // holds only messages sent by the tested start, since earlier ones are cleared.
  const std::vector<Case> cases = {
      {"a drawing command starts", {}, kLine, false, true, {kLine}, {}},
      {"another drawing group quits the running one", {kLine}, kCircle, false, true, {kCircle}, {UM_CONSTRUCT_CANCELLED}},
      {"another stencil of the running group", {kLine}, kPolyline, false, true, {kPolyline}, {UM_CONSTRUCT_CANCELLED}},
      {"the running command's own id passes on", {kLine}, kLine, false, false, {kLine}, {}},
      {"no drawing command while a modifier runs", {kMove}, kLine, false, true, {kMove}, {}},
      {"no modifier while a drawing command runs", {kLine}, kMove, false, true, {kLine}, {}},
      {"no file command while a drawing command runs", {kLine}, owl::CM_FILEOPEN, false, true, {kLine}, {}},
      {"another stencil of the running modifier group", {kMove}, kRotate, false, true, {kRotate}, {UM_COMMAND_CANCELLED}},
      {"the cutter runs beside a drawing command", {kLine}, kCutter, false, true, {kLine, kCutter}, {}},
      {"an id of no stencil passes on", {}, kUnknown, false, false, {}, {}},
      {"locked: no drawing command", {}, kLine, true, true, {}, {}},
      {"locked: no modifier", {}, kMove, true, true, {}, {}},
      {"locked: the cutter runs", {}, kCutter, true, true, {kCutter}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The commands in before are started unlocked and directly, so only the tested id meets the
    // locked flag.
    for (uint32_t id : c.before) ASSERT_TRUE(StartCommandById(lists, id, {&view, false}));
    view.ends.clear();
    view.locked = c.locked;
    view.ownCommands.clear();
    view.SendMessage(WM_COMMAND, c.id, 0);
    // handled is true exactly when the id never reached ownCommands.
    EXPECT_EQ(view.ownCommands.empty(), c.handled);
    EXPECT_EQ(Running(), c.running);
    std::vector<UINT> ends;
    for (const EndSeen& e : view.ends) ends.push_back(e.message);
    EXPECT_EQ(ends, c.ends);
    view.locked = false;
    // Each case starts with no command running.
    lists.QuitAll();
    platform::ProcessPendingMessages();
  }
}

TEST_F(CommandGroups, MenusGreyWhatTheKeyboardRefuses) {
  EXPECT_TRUE(view.Enabled(kLine));
  EXPECT_TRUE(view.Enabled(kMove));
  // kMove is a modifier; while it runs, only its own group and the cutter stay enabled.
  ASSERT_TRUE(StartCommandById(lists, kMove, {&view, false}));
  // A modifier greys every command with a kind except its own group's.
  EXPECT_FALSE(view.Enabled(kLine));
  EXPECT_FALSE(view.Enabled(owl::CM_FILENEW));
  EXPECT_TRUE(view.Enabled(kMove));
  EXPECT_TRUE(view.Enabled(kRotate));
  EXPECT_TRUE(view.Enabled(kCutter));
  lists.QuitAll();
  // A drawing command greys files and edits, not other drawing commands.
  ASSERT_TRUE(StartCommandById(lists, kLine, {&view, false}));
  EXPECT_TRUE(view.Enabled(kCircle));
  EXPECT_FALSE(view.Enabled(kMove));
  EXPECT_FALSE(view.Enabled(owl::CM_FILESAVE));
  lists.QuitAll();
  platform::ProcessPendingMessages();

  // In a drawing locked for viewing the key "t" of the line command does
  // nothing, and the menu shows it greyed.
  view.locked = true;
  EXPECT_FALSE(view.Enabled(kLine));
  EXPECT_FALSE(view.Enabled(kMove));
  // File commands stay enabled in a locked drawing; only drawing and editing commands are refused.
  EXPECT_TRUE(view.Enabled(owl::CM_FILEOPEN));
  EXPECT_TRUE(view.Enabled(kCutter));
  ACCEL key{0, 't', static_cast<WORD>(kLine)};
  // The accelerator maps 't' to kLine, so a key press takes the same start path as a menu command.
  // While locked it starts nothing; once unlocked the line command runs.
  view.SetAcceleratorTable(CreateAcceleratorTable(&key, 1));
  platform::simulated::KeyPress(view.GetHandle(), "T", "t");
  platform::ProcessPendingMessages();
  EXPECT_EQ(Running(), std::vector<uint32_t>{});
  view.locked = false;
  platform::simulated::KeyPress(view.GetHandle(), "T", "t");
  platform::ProcessPendingMessages();
  EXPECT_EQ(Running(), std::vector<uint32_t>{kLine});
}

TEST_F(CommandGroups, AWinCommandReachesTheViewsOwnHandlerOnceAndFinishesAtOnce) {
  EXPECT_TRUE(view.Enabled(kJoin));
  view.SendMessage(WM_COMMAND, kJoin, 0);
  // The WinCommand passes kJoin to the view, which records it once. It then sends
  // UM_COMMAND_FINISHED at once, leaving no command running and no mask set.
  EXPECT_EQ(view.ownCommands, std::vector<UINT>{kJoin});
  ASSERT_EQ(view.ends.size(), 1u);
  EXPECT_EQ(view.ends[0].message, UM_COMMAND_FINISHED);
  EXPECT_EQ(Running(), std::vector<uint32_t>{});
  EXPECT_EQ(editing->RunningMask(), 0u);
}

// A button whose menu command nothing along the chain carries out would do
// nothing: it is greyed, and its id starts nothing.
TEST_F(CommandGroups, AWinCommandThatNobodyCarriesOutIsGreyed) {
  // CM_PRINTDRAWING has no entry in TestView's response table, so it is greyed and sending it
  // starts nothing.
  EXPECT_FALSE(view.Enabled(CM_PRINTDRAWING));
  view.SendMessage(WM_COMMAND, CM_PRINTDRAWING, 0);
  EXPECT_EQ(view.ends.size(), 0u);
  EXPECT_EQ(Running(), std::vector<uint32_t>{});
}

TEST_F(CommandGroups, ButtonsPanelsAndMasksFollowTheRunningCommands) {
  FakeButton button(lines);
  FakePanel panel(drawing);
  Command* command = lines.Activate();
  ASSERT_NE(command, nullptr);
  EXPECT_TRUE(button.down);
  // While a line command runs, the drawing list's mask refuses everything but drawing commands,
  // and the mask combined over all lists equals it.
  EXPECT_EQ(drawing.RunningMask(), ~kDrawingCommand);
  EXPECT_EQ(lists.CombinedMask(), ~kDrawingCommand);
  EXPECT_GT(panel.reenabled, 0);
  // An older command ending after a newer one of its group started (it
  // refused to quit) leaves the newer one running.
  Command* newer = new Command(*lines.CurrentStencil());
  // The older command's end leaves the newer one recorded and the button down.
  command->End(0);
  EXPECT_EQ(lines.RunningCommand(), newer);
  EXPECT_TRUE(button.down);
  newer->Quit();
  EXPECT_EQ(lines.RunningCommand(), nullptr);
  EXPECT_FALSE(button.down);
  EXPECT_EQ(lists.CombinedMask(), 0u);
  // Switching to the tail stencil, kPolyline, tells the button once to change its glyph.
  lines.SetCurrentStencil(lines.Stencils().Tail());
  EXPECT_EQ(button.glyphs, 1);
}

TEST_F(CommandGroups, BackPointersAreClearedByWhicheverGoesFirst) {
  {
    // The button and panel go out of scope first, and their destructors must clear the group's and
    // list's pointers to them.
    FakeButton button(lines);
    FakePanel panel(drawing);
  }
  EXPECT_EQ(lines.Button(), nullptr);
  EXPECT_EQ(drawing.Panel(), nullptr);
  ASSERT_NE(lines.Activate(), nullptr);  // no dangling button or panel touched
  // The reverse order: the group is deleted under the button, which must then report no group.
  auto* group = new CommandGroup("x", 1, {DrawingStencil(1)});
  FakeButton orphan(*group);
  delete group;
  EXPECT_EQ(orphan.Group(), nullptr);
}

TEST_F(CommandGroups, NothingStartsWithoutATargetOrACurrentStencil) {
  // Without a target the group cannot start a command.
  drawing.SetTarget(nullptr);
  EXPECT_EQ(lines.Activate(), nullptr);
  // The initial id 12345 names no stencil of the group. The group therefore has no current
  // stencil, and Activate refuses even with a target set.
  CommandGroup none("x", 12345, {DrawingStencil(7)});
  EXPECT_EQ(none.CurrentStencil(), nullptr);
  drawing.SetTarget(&view);
  drawing.Append(&none);
  EXPECT_EQ(none.Activate(), nullptr);
  // The local group is taken off the list before it is destroyed.
  drawing.Remove(&none, Vexa::RemoveKeep);
}

TEST_F(CommandGroups, AViewGoingAwayQuitsItsCommandsAndIsNoLongerATarget) {
  ASSERT_TRUE(StartCommandById(lists, kLine, {&view, false}));
  // ForgetWindow quits the view's running line command, which sends one end message. It also
  // clears the target of every list aimed at the view, while the file list keeps the frame.
  lists.ForgetWindow(&view);
  EXPECT_EQ(view.ends.size(), 1u);
  EXPECT_EQ(lines.RunningCommand(), nullptr);
  EXPECT_EQ(drawing.Target(), nullptr);
  EXPECT_EQ(editing->Target(), nullptr);
  EXPECT_EQ(fileList->Target(), &frame);
  // With no target, a start by id may report the id as taken, but no command may run.
  EXPECT_FALSE(StartCommandById(lists, kLine, {&view, false}) && lines.RunningCommand());
}

TEST(FileCommandList, HoldsTheSixFileButtons) {
  auto list = MakeFileCommandList();
  std::vector<uint32_t> ids;
  for (CommandGroup* group = list->Head(); group; group = group->Next()) {
    EXPECT_TRUE(group->HasBitmap());
    ids.push_back(group->CurrentStencil()->GetId());
  }
  // The six file groups in palette order, each with a bitmap for its button.
  EXPECT_EQ(ids, (std::vector<uint32_t>{24331, 511, 512, 24332, 24333, 24337}));
}

}  // namespace

namespace {

TEST(EditingCommandList, GroupsTheModifiersInPaletteOrderAndKeepsMenuOnlyGroupsOffThePalette) {
  const auto modifier = [](uint32_t id) { return new CommandStencil(id, static_cast<int>(id), "", kEditingMasks); };
  EditingStencils stencils;
  stencils.move = modifier(612);
  stencils.rotate = modifier(613);
  stencils.mirror = modifier(614);
  stencils.scale = modifier(615);
  stencils.erase = modifier(616);
  stencils.join = modifier(618);
  stencils.trim = modifier(619);
  stencils.dynExtend = modifier(623);
  stencils.interrupt = modifier(622);
  stencils.split = modifier(624);
  stencils.chamfer = modifier(621);
  stencils.round = modifier(620);
  // The cutter has no bitmap and no kind masks, as in the fixture.
  stencils.cutter = new CommandStencil(2007, kNoBitmap, "", kNoKindMasks);
  auto list = MakeEditingCommandList(stencils);
  std::vector<std::vector<uint32_t>> groups;
  std::vector<bool> buttons;
  for (CommandGroup* group = list->Head(); group; group = group->Next()) {
    std::vector<uint32_t> ids;
    for (CommandStencil* s = group->Stencils().Head(); s; s = s->Next()) ids.push_back(s->GetId());
    EXPECT_EQ(group->CurrentStencil(), group->Stencils().Head());
    groups.push_back(ids);
    buttons.push_back(group->HasBitmap());
  }
  // MakeEditingCommandList adds groups 635, 627 and 628 itself. The last three groups have no
  // bitmap and so no palette button, and every group starts at its first stencil.
  EXPECT_EQ(groups, (std::vector<std::vector<uint32_t>>{
                        {612, 613, 614, 615}, {616}, {618, 619, 623, 622, 624}, {621, 620}, {635}, {627}, {628}, {2007}}));
  EXPECT_EQ(buttons, (std::vector<bool>{true, true, true, true, true, false, false, false}));
  EXPECT_EQ(list->Head()->Caption().CStr(), std::string("Premik"));
}

}  // namespace

#include "shell/live_set.h"

namespace {

// A construction window whose line chain ends when a line command is
// cancelled.
class ChainWindow : public CEHOWindow, public LineChainOwner {
 public:
  ChainWindow() : CEHOWindow(nullptr) { Attr = {WS_VISIBLE, 0, 0, 0, 100, 100, 0}; }
  bool chaining = true;
  bool LineChaining() const override { return chaining; }
  void SetLineChaining(bool c) override { chaining = c; }

 private:
  LRESULT Cancelled(WPARAM, LPARAM) {
    // A cancelled construction ends the line chain.
    chaining = false;
    return 0;
  }
  DECLARE_RESPONSE_TABLE(ChainWindow);
};

DEFINE_RESPONSE_TABLE1(ChainWindow, CEHOWindow)
  EV_MESSAGE(UM_CONSTRUCT_CANCELLED, Cancelled),
END_RESPONSE_TABLE;

TEST(DrawingCommandList, QuittingACommandLeavesTheLineChainAsItWas) {
  ChainWindow window;
  ASSERT_TRUE(window.Create());
  DODList list;
  CommandGroup lines("Črte", kLine, {DrawingStencil(kLine)});
  CommandGroup circles("Krogi", kCircle, {DrawingStencil(kCircle)});
  list.Append(&lines);
  list.Append(&circles);
  list.SetTarget(&window);
  // Activating circles in the same list ends the lines command, yet the chain flag is still true
  // after the switch.
  ASSERT_NE(lines.Activate(), nullptr);
  ASSERT_NE(circles.Activate(), nullptr);
  EXPECT_EQ(lines.RunningCommand(), nullptr);
  EXPECT_TRUE(window.chaining);
  list.QuitAll();
  EXPECT_FALSE(window.chaining);  // a plain quit does end the chain
  platform::ProcessPendingMessages();
}

TEST(LiveSet, NamesOnlyObjectsThatStillExist) {
  struct View {
    // Each View registers itself on construction and unregisters on destruction, so the set holds
    // only live objects.
    View() { LiveSet<View>::Add(this); }
    ~View() { LiveSet<View>::Remove(this); }
  };
  auto* view = new View;
  const void* posted = view;
  // Find takes an untyped pointer, such as one carried in a message, and returns the object only
  // while it is registered; null finds nothing.
  EXPECT_EQ(LiveSet<View>::Find(posted), view);
  delete view;
  EXPECT_EQ(LiveSet<View>::Find(posted), nullptr);
  EXPECT_EQ(LiveSet<View>::Find(nullptr), nullptr);
}

}  // namespace
