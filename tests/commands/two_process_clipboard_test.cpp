// A copy in one running program pastes in another through the desktop's
// clipboard. Runs only on a real display (the CTest entry starts one with
// Xvfb): this process starts a second copy of the test program, which
// copies two lines and serves the clipboard, then pastes them by key.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/owl/application.h"
#include "platform/toolkit.h"
#include "platform/win/clipboard.h"
#include "tests/commands/commands_fixture.h"
#include "tests/common/temp_folder.h"

// Two test cases in this file work as a pair across processes: the pasting test starts this same
// executable, limited to CopyingPeer, and passes a role variable and a shared temporary folder
// through the environment. The peer adds two lines, copies them and writes a "copied" marker file.
// It then keeps pumping messages so it can answer clipboard requests until a "pasted" marker
// appears. The parent waits for the marker and a clipboard offer, sends Ctrl+V, writes "pasted",
// reaps the peer and checks what was pasted. Marker files in the folder set the order of steps
// between the two processes.
extern char** environ;

namespace {

namespace sim = platform::simulated;
using Clock = std::chrono::steady_clock;

constexpr const char* kRole = "VEXA_CLIPBOARD_PEER";
constexpr const char* kFolder = "VEXA_CLIPBOARD_FOLDER";

// True only when DISPLAY is set and Qt's platform is xcb, so offscreen runs skip.
bool OnDisplay() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  return std::getenv("DISPLAY") && platform && std::string(platform) == "xcb";
}

// Runs the toolkit until done() or the time is up.
template <class Done>
bool RunUntil(Done done, std::chrono::seconds limit) {
  const auto end = Clock::now() + limit;
  // The condition is checked before the clock, so a condition that already holds returns true at
  // once; pumping every 10 ms keeps this process answering toolkit and clipboard traffic while it
  // waits.
  while (!done()) {
    if (Clock::now() > end) return false;
    platform::ProcessPendingMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

class TwoProcessClipboard : public commands_test::CommandsTest {};

// The other process: copies and serves the clipboard until told to stop.
TEST_F(TwoProcessClipboard, CopyingPeer) {
  const char* folder = std::getenv(kFolder);
  // Run on its own, without the variables the pasting test sets, this case skips instead of
  // copying.
  if (!std::getenv(kRole) || !folder) GTEST_SKIP() << "started only by the pasting test";
  AddLine(VPt(10, 20), VPt(30, 40));
  // The fractional and exponent coordinates check that values cross processes exactly.
  AddLine(VPt(-5, 7.25), VPt(1e3, 2e-3));
  Open(400, 200);
  ASSERT_EQ(view->CopyToClipboard(), DrawingWindow::CopyResult::Copied);
  std::ofstream(std::filesystem::path(folder) / "copied") << "1";
  EXPECT_TRUE(RunUntil([&] { return std::filesystem::exists(std::filesystem::path(folder) / "pasted"); },
                       std::chrono::seconds(60)));
}

TEST_F(TwoProcessClipboard, ObjectsCopiedInOneProgramPasteInAnother) {
  if (!OnDisplay()) GTEST_SKIP() << "needs a display (QT_QPA_PLATFORM=xcb)";
  TempFolder folder;
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::vector<std::string> env;
  // The child inherits the whole environment, including the display settings, plus the two
  // variables.
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.push_back(std::string(kRole) + "=copy");
  env.push_back(std::string(kFolder) + "=" + folder.Path().string());
  std::vector<char*> envp;
  // These pointers point into env's strings, so env must not grow after this point.
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string filter = "--gtest_filter=TwoProcessClipboard.CopyingPeer";
  char* argv[] = {self.data(), filter.data(), nullptr};
  pid_t peer = 0;
  ASSERT_EQ(posix_spawn(&peer, self.c_str(), nullptr, nullptr, argv, envp.data()), 0);

  Open(400, 200);
  SetFocus(Hwnd());
  const bool copied = RunUntil([&] { return std::filesystem::exists(folder.Path() / "copied"); }, std::chrono::seconds(60));
  // If the peer never copied, the clipboard wait is skipped.
  const bool offered = copied && RunUntil([] { return IsClipboardFormatAvailable(CF_OWNERDISPLAY) != FALSE; },
                                          std::chrono::seconds(20));
  if (offered) {
    owl::TApplication app{"vexaCAD"};
    sim::KeyPress(Hwnd(), "Control");
    sim::KeyPress(Hwnd(), "Ctrl+V", "");
    sim::KeyRelease(Hwnd(), "Ctrl+V");
    sim::KeyRelease(Hwnd(), "Control");
    platform::ProcessPendingMessages();
  }
  // Written even on failure so the peer leaves its wait loop, and waitpid below does not block for
  // the full minute.
  std::ofstream(folder.Path() / "pasted") << "1";
  int status = 0;
  waitpid(peer, &status, 0);
  PendingMovePoint.reset();
  // The asserts come after the peer is reaped, so an early return leaves no child running.
  ASSERT_TRUE(copied) << "the peer did not copy";
  ASSERT_TRUE(offered) << "the peer's block never reached this program";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  std::vector<DLine*> lines;
  // Only DLine objects are kept, in sheet order, which should match the peer's copy order.
  for (DObject* m = sheet->First(); m; m = m->Next())
    if (auto* line = dynamic_cast<DLine*>(m)) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->t1, VPt(10, 20));
  EXPECT_EQ(lines[0]->t2, VPt(30, 40));
  EXPECT_EQ(lines[1]->t1, VPt(-5, 7.25));
  EXPECT_EQ(lines[1]->t2, VPt(1e3, 2e-3));
  EXPECT_EQ(view->marked.Count(), 2);
}

}  // namespace
