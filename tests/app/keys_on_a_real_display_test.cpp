// Keys typed on a real display (an X server the test starts, the program on
// the toolkit's X11 platform, keys pressed through XTest): the drawing
// view's and the frame's accelerators come before the menu bar, so an
// accelerator with Alt and a letter runs its command even where that letter
// is a mnemonic of the menu bar, and every other mnemonic opens its pop-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "app_fixture.h"
#include "dialogs/object_browser.h"
#include "model/language_module.h"
#include "platform/owl/doc_manager.h"
#include "platform/win/accelerators.h"
#include "platform/win/menu.h"
#include "platform/win/mnemonic.h"
#include "platform/win/winuser.h"
#include "shell/vexa_frame.h"
#include "shell/vexa_manager.h"
#include "shell/vexa_mdi.h"
#include "tests/common/real_x_driver.h"
#include "tests/common/x_input.h"
#include "tests/common/x_screen.h"
#include "tests/common/xvfb_server.h"

namespace keys_test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr UINT kFrameAccelerators = 501;
constexpr UINT kViewAccelerators = 601;
// Runs the program until done() or the time is up.
template <class Done>
bool RunUntil(Done done, std::chrono::milliseconds limit) {
  const auto end = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() > end) return false;
    platform::ProcessPendingMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

void Settle(std::chrono::milliseconds time) {
  RunUntil([] { return false; }, time);
}

// The entries of an accelerator table of the language module that press
// Alt with a letter, the keys a menu bar's mnemonic can have.
std::vector<ACCEL> AltLetters(UINT id) {
  HACCEL table = LoadAccelerators(Vexa::LanguageModule(), MAKEINTRESOURCE(id));
  std::vector<ACCEL> entries(static_cast<size_t>(CopyAcceleratorTable(table, nullptr, 0)));
  CopyAcceleratorTable(table, entries.data(), static_cast<int>(entries.size()));
  DestroyAcceleratorTable(table);
  std::erase_if(entries, [](const ACCEL& e) {
    return (e.fVirt & (FVIRTKEY | FALT | FSHIFT | FCONTROL)) != (FVIRTKEY | FALT) || e.key < 'A' || e.key > 'Z';
  });
  return entries;
}

struct Case {
  char letter;             // lower case, typed with Alt
  UINT command = 0;        // the accelerator's, or 0 for a mnemonic of the bar
  std::string popupTitle;  // the mnemonic's pop-up
};

class KeysOnARealDisplay : public AppFixture {
 protected:
  // What a command of an accelerator with Alt shows when it has run.
  bool Ran(UINT command) {
    if (command == kObjectBrowser) return ObjectBrowser() && ObjectBrowser()->Visible();
    ADD_FAILURE() << "no check for command " << command << "; add one";
    return false;
  }
};

// Run by the test below in a process of its own on the test X server.
TEST_F(KeysOnARealDisplay, DISABLED_AcceleratorsComeBeforeTheMenuBarsMnemonics) {
  if (!real_x::RunByParent()) GTEST_SKIP() << "run by AcceleratorsComeBeforeTheMenuBarsMnemonics";
  StartLocal();
  NewNativeDrawing(*application->GetDocManager());
  platform::ProcessPendingMessages();
  owl::TWindow* view = CurrentDrawingView();
  ASSERT_NE(view, nullptr);
  const HWND frame = application->Frame()->GetHandle();
  ASSERT_TRUE(platform::WaitUntilOnScreen(frame, 20000));

  // Every mnemonic of the bar with the view's menu merged in, and every
  // accelerator with Alt and a letter; the commands last, as one of them
  // opens a form.
  std::vector<Case> cases;
  std::vector<ACCEL> accelerators = AltLetters(kViewAccelerators);
  for (const ACCEL& entry : AltLetters(kFrameAccelerators)) accelerators.push_back(entry);
  HMENU bar = GetMenu(frame);
  for (int i = 0; i < GetMenuItemCount(bar); ++i) {
    char title[128] = "";
    GetMenuString(bar, static_cast<UINT>(i), title, sizeof title, MF_BYPOSITION);
    const char letter = platform::MnemonicOf(title);
    if (letter < 'a' || letter > 'z') continue;
    const bool taken = std::any_of(accelerators.begin(), accelerators.end(),
                                   [&](const ACCEL& e) { return e.key == letter - 'a' + 'A'; });
    if (!taken) cases.push_back({letter, 0, title});
  }
  for (const ACCEL& entry : accelerators) cases.push_back({static_cast<char>(entry.key - 'A' + 'a'), entry.cmd, ""});
  ASSERT_TRUE(std::any_of(cases.begin(), cases.end(), [](const Case& c) { return c.command == kObjectBrowser; }));
  ASSERT_TRUE(std::any_of(cases.begin(), cases.end(), [](const Case& c) { return c.command == 0; }));

  XInput input;
  XScreen shown;
  ASSERT_TRUE(input.Ok() && shown.Ok());
  // Far from the menu bar, so that no pop-up opens under the pointer.
  RECT client{};
  GetClientRect(view->GetHandle(), &client);
  POINT inView{client.right - 30, client.bottom - 30};
  ClientToScreen(view->GetHandle(), &inView);
  const int popupsBefore = shown.Popups();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("Alt+") + c.letter + (c.command ? "" : " for " + c.popupTitle));
    // A click in the drawing, as the user works: the frame is the active
    // window, whose menu bar takes its mnemonics.
    input.ClickAt(inView.x, inView.y);
    Settle(std::chrono::milliseconds(150));
    ASSERT_EQ(GetFocus(), view->GetHandle());

    input.Key(std::string("alt+") + c.letter);
    const bool opened = RunUntil([&] { return shown.Popups() > popupsBefore; }, std::chrono::seconds(c.command ? 1 : 5));
    if (c.command) {
      EXPECT_FALSE(opened) << "a menu opened";
      EXPECT_TRUE(RunUntil([&] { return Ran(c.command); }, std::chrono::seconds(5))) << "command " << c.command;
    } else {
      EXPECT_TRUE(opened);
    }
    if (opened) {
      Settle(std::chrono::milliseconds(200));  // the pop-up takes the keys once it is up
      input.Key("Escape");
      EXPECT_TRUE(RunUntil([&] { return shown.Popups() == popupsBefore; }, std::chrono::seconds(5)));
      Settle(std::chrono::milliseconds(300));  // a user's pause before the next click
    }
  }
}

TEST(KeysOnARealDisplayRun, AcceleratorsComeBeforeTheMenuBarsMnemonics) {
  XvfbServer server("1024x768x24", true);
  if (server.Display().empty()) GTEST_SKIP() << "no test X server (Xvfb, see tools/install-deps.sh)";
  const real_x::ChildRun run = real_x::RunTestOnDisplay(
      server.Display(), "KeysOnARealDisplay.DISABLED_*",
      {},
      std::chrono::seconds(150));
  EXPECT_TRUE(run.passed) << run.report;
}

}  // namespace
}  // namespace keys_test
