#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/owl/application.h"
#include "platform/simulated_input.h"
#include "platform/toolkit.h"
#include "platform/win/accelerators.h"
#include "shell/cehowindow.h"
#include "shell/program_messages.h"

namespace {

constexpr UINT UM_PING = WM_USER + 77;
constexpr UINT CM_DRAW = 600;

std::vector<std::string> journal;

class TreeWindow : public CEHOWindow {
 public:
  TreeWindow() : CEHOWindow(nullptr) { Attr = {WS_VISIBLE, 0, 0, 0, 100, 100, 0}; }
  LRESULT done = -1;  // result of the last UM_HANDLER_DONE

 private:
  LRESULT UmPing(WPARAM, LPARAM) {
    journal.push_back("window");
    return 100;
  }
  void CmDraw() { journal.push_back("window draw"); }
  LRESULT UmDone(WPARAM wParam, LPARAM lParam) {
    done = UmHandlerDone(wParam, lParam);
    return done;
  }

  DECLARE_RESPONSE_TABLE(TreeWindow);
};

DEFINE_RESPONSE_TABLE1(TreeWindow, CEHOWindow)
  EV_MESSAGE(UM_PING, UmPing),
  EV_COMMAND(CM_DRAW, CmDraw),
  EV_MESSAGE(UM_HANDLER_DONE, UmDone),
END_RESPONSE_TABLE;

class Handler : public CEventHandler {
 public:
  Handler(std::string name, CEHOwner* owner, CEventHandler* before = nullptr)
      : CEventHandler(owner, before), name_(std::move(name)) {}
  ~Handler() override { journal.push_back("delete " + name_); }
  bool decline = false;

 private:
  LRESULT UmPing(WPARAM, LPARAM) {
    journal.push_back(name_);
    if (decline) Decline();
    return 1;
  }
  void CmDraw() { journal.push_back(name_ + " draw"); }

  std::string name_;

  DECLARE_RESPONSE_TABLE(Handler);
};

DEFINE_RESPONSE_TABLE1(Handler, CEventHandler)
  EV_MESSAGE(UM_PING, UmPing),
  EV_COMMAND(CM_DRAW, CmDraw),
END_RESPONSE_TABLE;

// A handler that acts on one character, as a running command on its keys.
class KeyHandler : public CEventHandler {
 public:
  KeyHandler(UINT key, CEHOwner* owner) : CEventHandler(owner), key_(key) {}
  bool TakesCharacter(UINT key) override { return key == key_; }

 private:
  void EvChar(UINT key, UINT, UINT) {
    if (key != key_) return Decline();
    journal.push_back(std::string("key ") + static_cast<char>(key));
  }

  UINT key_;

  DECLARE_RESPONSE_TABLE(KeyHandler);
};

DEFINE_RESPONSE_TABLE1(KeyHandler, CEventHandler)
  EV_WM_CHAR,
END_RESPONSE_TABLE;

class HandlerTree : public testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
    ASSERT_TRUE(window.Create());
  }
  void TearDown() override { platform::ProcessPendingMessages(); }

  // Closes what a test left open, so the window deletes it.
  void CloseAll() {
    for (CEventHandler* h = window.Handlers().Head(); h; h = h->Next()) {
      if (h->IsActive()) h->Close();
    }
    platform::ProcessPendingMessages();
  }

  LRESULT Ping() { return window.SendMessage(UM_PING); }

  TreeWindow window;
};

TEST_F(HandlerTree, AWindowWithoutHandlersHandlesTheMessageItself) {
  EXPECT_EQ(Ping(), 100);
  EXPECT_EQ(journal, (std::vector<std::string>{"window"}));
}

TEST_F(HandlerTree, TheNewestSiblingIsAskedFirstAndOnlyTheFirstTakerRuns) {
  auto* older = new Handler("older", &window);
  auto* newer = new Handler("newer", &window);
  EXPECT_EQ(window.Handlers().Head(), newer);
  EXPECT_EQ(Ping(), 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"newer"}));
  (void)older;
  CloseAll();
}

TEST_F(HandlerTree, AHandlerCreatedBeforeAnotherIsAskedJustBeforeIt) {
  auto* first = new Handler("first", &window);
  auto* second = new Handler("second", &window);  // front: second, first
  auto* between = new Handler("between", &window, first);
  EXPECT_EQ(second->Next(), between);
  EXPECT_EQ(between->Next(), first);
  CloseAll();
}

TEST_F(HandlerTree, ChildrenAreAskedBeforeTheirParent) {
  auto* parent = new Handler("parent", &window);
  new Handler("child", parent);
  Ping();
  EXPECT_EQ(journal, (std::vector<std::string>{"child"}));
  CloseAll();
}

TEST_F(HandlerTree, ADecliningHandlerLetsTheMessageGoOnToTheNextAndTheWindow) {
  auto* back = new Handler("back", &window);
  auto* front = new Handler("front", &window);
  front->decline = true;
  EXPECT_EQ(Ping(), 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"front", "back"}));
  journal.clear();
  back->decline = true;
  EXPECT_EQ(Ping(), 100);
  EXPECT_EQ(journal, (std::vector<std::string>{"front", "back", "window"}));
  CloseAll();
}

TEST_F(HandlerTree, CommandsAreLookedUpUnderTheWholeWParam) {
  new Handler("h", &window);
  // The handler's entry for the bare id does not match; the window's own
  // table then takes it as the accelerator command it is.
  window.SendMessage(WM_COMMAND, MAKEWPARAM(CM_DRAW, 1));
  EXPECT_EQ(journal, (std::vector<std::string>{"window draw"}));
  journal.clear();
  window.SendMessage(WM_COMMAND, CM_DRAW);
  EXPECT_EQ(journal, (std::vector<std::string>{"h draw"}));
  CloseAll();
}

TEST_F(HandlerTree, AClosedHandlerGetsNothingAndIsDeletedWhenTheNoticeArrives) {
  auto* parent = new Handler("parent", &window);
  new Handler("child", parent);
  parent->Close();
  auto* late = new Handler("late child", parent);  // active, but below a closed handler
  EXPECT_EQ(Ping(), 100);
  EXPECT_EQ(journal, (std::vector<std::string>{"window"}));
  journal.clear();
  platform::ProcessPendingMessages();
  // The child's notice comes first, so the child goes before its parent.
  EXPECT_EQ(journal, (std::vector<std::string>{"delete child", "delete parent"}));
  EXPECT_EQ(window.Handlers().Head(), nullptr);
  EXPECT_EQ(window.done, 1);
  // Deleting a handler does not delete its children; the orphan no longer
  // points at its deleted owner.
  EXPECT_EQ(late->GetOwner(), nullptr);
  delete late;
}

// A command quit and deleted at once (a group value that goes) takes its
// closed input server along: the server's notice names the command, which
// is gone when it arrives.
TEST_F(HandlerTree, AHandlerDeletedAsItClosesTakesItsClosedHandlersAlong) {
  auto* parent = new Handler("parent", &window);
  new Handler("child", parent);
  parent->Close();
  window.DeleteClosedHandlers();
  EXPECT_EQ(journal, (std::vector<std::string>{"delete child", "delete parent"}));
  journal.clear();
  platform::ProcessPendingMessages();
  EXPECT_TRUE(journal.empty()) << "the notices find nothing";
  EXPECT_EQ(window.Handlers().Head(), nullptr);
}

TEST_F(HandlerTree, ClosingTwiceDeletesOnceAndTheSecondNoticeFindsNothing) {
  auto* h = new Handler("h", &window);
  h->Close();
  h->Close();
  platform::ProcessPendingMessages();
  EXPECT_EQ(journal, (std::vector<std::string>{"delete h"}));
  EXPECT_EQ(window.done, 1);  // the window's own owner is always found
}

TEST_F(HandlerTree, ANoticeForAnOwnerOutsideTheTreeDeletesNothing) {
  auto* parent = new Handler("parent", &window);
  auto* child = new Handler("child", parent);
  child->Close();
  Handler stranger("stranger", nullptr);
  EXPECT_EQ(window.SendMessage(UM_HANDLER_DONE, 0, reinterpret_cast<LPARAM>(static_cast<CEHOwner*>(&stranger))), 0);
  EXPECT_EQ(stranger.SendToOwner(UM_PING, 0, 0), 0);
  CloseAll();
}

TEST_F(HandlerTree, WhatAHandlerSendsToItsOwnerArrivesLaterAsAPostedMessage) {
  auto* parent = new Handler("parent", &window);
  auto* child = new Handler("child", parent);
  child->decline = true;
  parent->decline = true;
  EXPECT_EQ(child->SendToOwner(UM_PING, 0, 0), 1);
  EXPECT_TRUE(journal.empty());
  platform::ProcessPendingMessages();
  EXPECT_EQ(journal, (std::vector<std::string>{"child", "parent", "window"}));
  CloseAll();
}

// While a handler (a running command) acts on a character, the character
// reaches it though the window's accelerator table binds it; the keys it
// does not take, and every key once it is gone, still run their commands.
TEST_F(HandlerTree, ACharacterAHandlerTakesReachesItBeforeTheAcceleratorTable) {
  owl::TApplication app{"vexaCAD"};  // keys pass its accelerator filter
  const ACCEL keys[] = {{0, 'y', CM_DRAW}, {0, 'b', CM_DRAW}};
  window.SetAcceleratorTable(CreateAcceleratorTable(keys, 2));
  const auto press = [&](const char* name, const char* text) {
    platform::simulated::KeyPress(window.GetHandle(), name, text);
    platform::ProcessPendingMessages();
  };
  auto* command = new KeyHandler('y', &window);
  press("Y", "y");
  press("B", "b");
  EXPECT_EQ(journal, (std::vector<std::string>{"key y", "window draw"}));
  command->Close();
  platform::ProcessPendingMessages();
  journal.clear();
  press("Y", "y");
  EXPECT_EQ(journal, (std::vector<std::string>{"window draw"}));
}

}  // namespace
