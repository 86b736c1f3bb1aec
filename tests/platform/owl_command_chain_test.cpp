/*
 * Tests how WM_COMMAND and command-enable messages sent to a frame are routed. Routing runs from
 * the focused view to its parent pane, then the frame, the application and the document manager.
 * SetUp builds the frame, pane and view tree, hands the frame to the application as its main
 * window, creates it and focuses the view. Each handler appends its name to the shared `trail`,
 * which the tests clear and compare, and `Enabled` asks the chain whether an id is enabled. A
 * separate test records cleanup order in `teardown` and checks that a finished application leaves
 * a later message loop able to run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/owl/application.h"
#include "platform/owl/command_enabler.h"
#include "platform/owl/doc_manager.h"
#include "platform/owl/frame_window.h"
#include "platform/toolkit.h"

namespace {

using owl::TCommandEnabler;
using owl::TWindow;

// One command per level of the chain, and one that nobody handles.
constexpr UINT CM_VIEW = 301, CM_PANE = 302, CM_FRAME = 303, CM_APP = 304, CM_MANAGER = 305, CM_NOBODY = 306;
// Has both a handler and an enabler that disables it, so a command whose handler exists can still
// be reported greyed.
constexpr UINT CM_GREYED = 307;

// Each handler pushes its own name here, so a dispatch that leaves exactly one entry proves
// exactly one handler ran.
std::vector<std::string> trail;

// The focused leaf of the chain: its CM_VIEW entry is found before the frame's entry for the same
// id.
class TView : public TWindow {
 public:
  explicit TView(TWindow* parent) : TWindow(parent, "view") { Attr.W = Attr.H = 50; }

 private:
  void CmView() { trail.push_back("view"); }
  // Answers the query as handled but disabled, so `Enabled(CM_GREYED)` is false even though
  // `CmGreyed` is in the table.
  void CmGreyedEnable(TCommandEnabler& ce) { ce.Enable(false); }
  void CmGreyed() { trail.push_back("greyed ran"); }
  DECLARE_RESPONSE_TABLE(TView);
};
DEFINE_RESPONSE_TABLE1(TView, TWindow)
  EV_COMMAND(CM_VIEW, CmView),
  EV_COMMAND(CM_GREYED, CmGreyed),
  EV_COMMAND_ENABLE(CM_GREYED, CmGreyedEnable),
END_RESPONSE_TABLE;

// The view's parent: answers its own command and declines the view's.
class TPane : public TWindow {
 public:
  explicit TPane(TWindow* parent) : TWindow(parent, "pane") { Attr.W = Attr.H = 80; }

 private:
  void CmPane() { trail.push_back("pane"); }
  DECLARE_RESPONSE_TABLE(TPane);
};
DEFINE_RESPONSE_TABLE1(TPane, TWindow)
  EV_COMMAND(CM_PANE, CmPane),
END_RESPONSE_TABLE;

// The top window of the chain; its own CM_VIEW handler leaves "frame view", which only shows up
// when the focus is outside the frame.
class TFrame : public owl::TFrameWindow {
 public:
  TFrame() : TFrameWindow(nullptr, "frame") {}

 private:
  void CmFrame() { trail.push_back("frame"); }
  void CmView() { trail.push_back("frame view"); }
  DECLARE_RESPONSE_TABLE(TFrame);
};
DEFINE_RESPONSE_TABLE1(TFrame, owl::TFrameWindow)
  EV_COMMAND(CM_FRAME, CmFrame),
  EV_COMMAND(CM_VIEW, CmView),
END_RESPONSE_TABLE;

// A document manager in dmMDI mode with no templates; its table is consulted for CM_MANAGER once
// no window or the application has answered.
class TManager : public owl::TDocManager {
 public:
  TManager() : TDocManager(owl::dmMDI, NoTemplates()) {}

 private:
  void CmManager() { trail.push_back("manager"); }
  // The base constructor takes a reference to a template pointer, so a function-local static gives
  // it an lvalue that outlives the manager; it starts null, so the list it names starts empty.
  static owl::TDocTemplate*& NoTemplates() {
    static owl::TDocTemplate* none = nullptr;
    return none;
  }
  DECLARE_RESPONSE_TABLE(TManager);
};
DEFINE_RESPONSE_TABLE1(TManager, owl::TDocManager)
  EV_COMMAND(CM_MANAGER, CmManager),
END_RESPONSE_TABLE;

class TApp : public owl::TApplication {
 public:
  TApp() : TApplication("vexaCAD") {}

 private:
  void CmApp() { trail.push_back("app"); }
  DECLARE_RESPONSE_TABLE(TApp);
};
DEFINE_RESPONSE_TABLE1(TApp, owl::TApplication)
  EV_COMMAND(CM_APP, CmApp),
END_RESPONSE_TABLE;

class CommandChain : public testing::Test {
 protected:
  void SetUp() override {
    trail.clear();
    // The manager is installed before the main window so both are in place when the chain is first
    // walked.
    app.SetDocManager(std::make_unique<TManager>());
    auto owned = std::make_unique<TFrame>();
    // A raw pointer is kept for the tests; the frame stays alive because the application holds the
    // unique_ptr moved in below.
    frame = owned.get();
    pane = new TPane(frame);
    view = new TView(pane);
    app.SetMainWindow(std::move(owned));
    // Creating the frame creates the pane and view too, so the view has a handle to focus.
    ASSERT_TRUE(frame->Create());
    // With the focus on the view, routing starts at the view rather than at the frame.
    SetFocus(view->GetHandle());
  }

  // Every query must come back handled, even CM_NOBODY's, which the chain answers with disabled
  // rather than leaving unanswered.
  bool Enabled(UINT id) {
    TCommandEnabler ce(id);
    frame->SendMessage(owl::WM_COMMAND_ENABLE, 0, reinterpret_cast<LPARAM>(&ce));
    EXPECT_TRUE(ce.GetHandled()) << id;
    return ce.IsEnabled();
  }

  TApp app;
  TFrame* frame = nullptr;
  TPane* pane = nullptr;
  TView* view = nullptr;
};

TEST_F(CommandChain, AMenuCommandReachesTheFirstLevelThatHandlesIt) {
  const struct {
    UINT id;
    const char* taker;
  } cases[] = {{CM_VIEW, "view"},   {CM_PANE, "pane"}, {CM_FRAME, "frame"},
               {CM_APP, "app"},     {CM_MANAGER, "manager"}};
  for (const auto& c : cases) {
    // Cleared per case so each id is checked for exactly its one taker.
    trail.clear();
    frame->SendMessage(WM_COMMAND, c.id, 0);
    EXPECT_EQ(trail, std::vector<std::string>{c.taker}) << c.id;
  }
  // The view's entry hides the frame's entry for the same id.
  trail.clear();
  // A high word of 1 marks the command as coming from an accelerator; it must route like a menu
  // command.
  frame->SendMessage(WM_COMMAND, MAKEWPARAM(CM_VIEW, 1), 0);  // from a key
  EXPECT_EQ(trail, std::vector<std::string>{"view"});
}

TEST_F(CommandChain, WithoutTheFocusInsideTheFrameOnlyTheFrameAndBeyondAnswer) {
  // With no focus, routing starts at the frame: CM_VIEW goes to the frame's own handler, CM_PANE
  // reaches nobody because the pane is off the chain, and CM_APP still reaches the application.
  SetFocus(nullptr);
  frame->SendMessage(WM_COMMAND, CM_VIEW, 0);
  frame->SendMessage(WM_COMMAND, CM_PANE, 0);
  frame->SendMessage(WM_COMMAND, CM_APP, 0);
  EXPECT_EQ(trail, (std::vector<std::string>{"frame view", "app"}));
}

TEST_F(CommandChain, EnablersAnswerAlongTheSameChainAndUnhandledCommandsAreDisabled) {
  EXPECT_TRUE(Enabled(CM_VIEW));
  EXPECT_TRUE(Enabled(CM_PANE));
  EXPECT_TRUE(Enabled(CM_FRAME));
  EXPECT_TRUE(Enabled(CM_APP));
  EXPECT_TRUE(Enabled(CM_MANAGER));
  // Handled by the base TDocManager table that TManager's table chains to.
  EXPECT_TRUE(Enabled(owl::CM_FILEOPEN));  // the platform manager's own command
  EXPECT_FALSE(Enabled(CM_NOBODY));
  EXPECT_FALSE(Enabled(CM_GREYED));
}

TEST_F(CommandChain, ACommandNobodyTakesGetsDefaultProcessing) {
  // With no taker, the default processing returns 0 and no handler leaves a trace.
  EXPECT_EQ(frame->SendMessage(WM_COMMAND, CM_NOBODY, 0), 0);
  EXPECT_TRUE(trail.empty());
}

std::vector<std::string> teardown;

// Records the frame's cleanup so its place in the order can be checked.
class TCleanFrame : public owl::TFrameWindow {
 public:
  TCleanFrame() : TFrameWindow(nullptr, "frame") {}

 protected:
  void CleanupWindow() override { teardown.push_back("frame cleaned up"); }
};

class TCleanPane : public TWindow {
 public:
  explicit TCleanPane(TWindow* parent) : TWindow(parent, "pane") {}

 protected:
  void CleanupWindow() override { teardown.push_back("pane cleaned up"); }
};

// Records when the manager object is destroyed, after every window's cleanup.
class TCleanManager : public TManager {
 public:
  ~TCleanManager() override { teardown.push_back("manager gone"); }
};

// The whole window tree is cleaned up, frame first and then its child, before the manager goes.
// All of this happens when the application leaves the inner scope.
TEST(Teardown, WindowsEndWholeBeforeTheDocumentManagerGoes) {
  teardown.clear();
  {
    owl::TApplication app("vexaCAD");
    app.SetDocManager(std::make_unique<TCleanManager>());
    auto frame = std::make_unique<TCleanFrame>();
    new TCleanPane(frame.get());
    // Keeps the frame hidden during the test.
    frame->Attr.Style &= ~WS_VISIBLE;
    ASSERT_TRUE(frame->Create());
    app.SetMainWindow(std::move(frame));
  }
  EXPECT_EQ(teardown, (std::vector<std::string>{"frame cleaned up", "pane cleaned up", "manager gone"}));
  // The main window's end asked for no quit: a later loop still runs.
  struct App : owl::TApplication {
    // Posts quit code 3 at the first idle pass and returns false, so `Run` returning 3 shows the
    // loop reached idle time and ended on this post.
    App() : TApplication("vexaCAD") {}
    bool IdleAction(long) override {
      PostQuitMessage(3);
      return false;
    }
  } next;
  next.SetMainWindow(std::make_unique<TCleanFrame>());
  EXPECT_EQ(next.Run(), 3);
}

}  // namespace
