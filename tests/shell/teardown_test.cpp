// Shut-down of a drawing window with a running command, its palettes and
// the application's lists, in the defined order and out of it. Run under
// the sanitizers: a dangling pointer or a leak fails the test.
#include <gtest/gtest.h>

#include <memory>

#include "platform/toolkit.h"
#include "shell/cehowindow.h"
#include "shell/command.h"
#include "shell/command_group_list.h"
#include "shell/program_messages.h"

namespace {

int deletedServers = 0;

// A command's input server, a child handler of the command.
class Server : public CEventHandler {
 public:
  explicit Server(CEHOwner* owner) : CEventHandler(owner) {}
  ~Server() override { ++deletedServers; }
};

// A drawing command that opens its server at once.
class DrawCommand : public Command {
 public:
  explicit DrawCommand(CommandStencil& stencil) : Command(stencil) { new Server(this); }
};

class DrawStencil : public CommandStencil {
 public:
  explicit DrawStencil(uint32_t id) : CommandStencil(id, static_cast<int>(id), "Črta", kDrawingMasks) {}
  Command* CreateCommand() override { return new DrawCommand(*this); }
};

class DrawingWindow : public CEHOWindow {
 public:
  DrawingWindow() : CEHOWindow(nullptr) { Attr = {WS_VISIBLE, 0, 0, 0, 100, 100, 0}; }
  int cancelled = 0;

 private:
  LRESULT Cancelled(WPARAM, LPARAM) { return ++cancelled; }
  DECLARE_RESPONSE_TABLE(DrawingWindow);
};

DEFINE_RESPONSE_TABLE1(DrawingWindow, CEHOWindow)
  EV_MESSAGE(UM_CONSTRUCT_CANCELLED, Cancelled),
END_RESPONSE_TABLE;

class Button : public GroupButton {
 public:
  using GroupButton::GroupButton;
  bool down = false;
  void ShowDown(bool d) override { down = d; }
  void StencilChanged() override {}
};

class Panel : public ListPanel {
 public:
  using ListPanel::ListPanel;
  void ReenableButtons() override {}
};

// What the application holds: a static list of drawing groups, its own
// lists, a drawing window and the palettes.
struct Application {
  Application() {
    drawing = std::make_unique<DODList>();
    lines = std::make_unique<CommandGroup>("Črte", 101, std::initializer_list<CommandStencil*>{new DrawStencil(101)});
    drawing->Append(lines.get());
    lists = std::make_unique<MCommandGroupList>();
    lists->Append(drawing.get());
    window = std::make_unique<DrawingWindow>();
    EXPECT_TRUE(window->Create());
    drawing->SetTarget(window.get());
    button = std::make_unique<Button>(*lines);
    panel = std::make_unique<Panel>(*drawing);
    command = lines->Activate();
  }

  std::unique_ptr<DODList> drawing;
  std::unique_ptr<CommandGroup> lines;  // a command module's static group
  std::unique_ptr<MCommandGroupList> lists;
  std::unique_ptr<DrawingWindow> window;
  std::unique_ptr<Button> button;
  std::unique_ptr<Panel> panel;
  Command* command = nullptr;
};

class Teardown : public testing::Test {
 protected:
  void SetUp() override {
    deletedServers = 0;
    ASSERT_NE(app.command, nullptr);
    ASSERT_TRUE(app.button->down);
  }
  void TearDown() override { platform::ProcessPendingMessages(); }

  Application app;
};

TEST_F(Teardown, QuittingFirstThenWindowPalettesAndListsFreesEverythingOnce) {
  app.lists->QuitAll();
  EXPECT_EQ(app.window->cancelled, 1);
  EXPECT_FALSE(app.button->down);
  // The window goes before its closed handlers' notices arrive.
  app.window->Destroy();
  app.window.reset();
  EXPECT_EQ(deletedServers, 1);
  app.drawing->SetTarget(nullptr);
  app.panel.reset();
  app.button.reset();
  // The application's list only links the static list: it deletes nothing
  // of it, and the static list and group go afterwards.
  app.lists.reset();
  EXPECT_EQ(app.drawing->Owner(), nullptr);
  app.drawing.reset();
  app.lines.reset();
}

TEST_F(Teardown, PalettesGoingFirstLeaveNoDanglingButtonOrPanel) {
  app.panel.reset();
  app.button.reset();
  EXPECT_EQ(app.lines->Button(), nullptr);
  EXPECT_EQ(app.drawing->Panel(), nullptr);
  app.lists->QuitAll();
  platform::ProcessPendingMessages();
  EXPECT_EQ(deletedServers, 1);
}

TEST_F(Teardown, AWindowGoingWithARunningCommandTakesItOutOfItsGroup) {
  app.window->Destroy();
  app.window.reset();
  EXPECT_EQ(deletedServers, 1);
  EXPECT_EQ(app.lines->RunningCommand(), nullptr);
  EXPECT_FALSE(app.button->down);
  EXPECT_EQ(app.lists->CombinedMask(), 0u);
}

TEST_F(Teardown, AViewForgottenByTheListsQuitsItsCommandAndIsNoTargetAnyMore) {
  app.lists->ForgetWindow(app.window.get());
  EXPECT_EQ(app.window->cancelled, 1);
  EXPECT_EQ(app.drawing->Target(), nullptr);
  EXPECT_EQ(app.lines->Activate(), nullptr);
  app.window->Destroy();
  app.window.reset();
  EXPECT_EQ(deletedServers, 1);
}

TEST_F(Teardown, StaticListsAndGroupsMayGoInEitherOrder) {
  app.lists->QuitAll();
  platform::ProcessPendingMessages();
  app.window.reset();
  // The group and the static list go before the application's list.
  app.button.reset();
  app.panel.reset();
  app.lines.reset();
  EXPECT_TRUE(app.drawing->IsEmpty());
  app.drawing.reset();
  EXPECT_TRUE(app.lists->IsEmpty());
}

}  // namespace
