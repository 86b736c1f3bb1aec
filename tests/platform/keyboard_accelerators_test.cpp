/*
 * These tests check that keys matching a frame's accelerator table arrive at the frame as
 * WM_COMMAND, while all other keys reach the focused client as ordinary key and character
 * messages. Both windows log what they receive, through Record, into separate vectors held by the
 * fixture. SetUp builds the table, frame and client, then moves the focus to the client. Each case
 * clears the logs, sends a simulated press to the client's handle, pumps messages and compares the
 * two logs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/owl/application.h"
#include "platform/owl/frame_window.h"
#include "platform/simulated_input.h"
#include "platform/toolkit.h"

namespace {

namespace sim = platform::simulated;

constexpr WORD CM_SAVE = 301;
constexpr WORD CM_REDRAW = 302;
constexpr WORD CM_REDRAW_SHADOWED = 303;
constexpr WORD CM_LOWER_A = 304;

// Writes down what reaches a window, leaving out the modifier keys themselves.
void Record(std::vector<std::string>& log, UINT msg, WPARAM wParam, LPARAM lParam) {
  // A command is logged as its id, notification code and lParam. Commands produced by the table
  // come out as "command <id> 1 0".
  if (msg == WM_COMMAND) {
    log.push_back("command " + std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)) + " " +
                  std::to_string(lParam));
  } else if (msg == WM_KEYDOWN && wParam != VK_CONTROL && wParam != VK_SHIFT) {
    log.push_back("keydown " + std::to_string(wParam));
  } else if (msg == WM_CHAR) {
    log.push_back(std::string("char ") + static_cast<char>(wParam));
  }
}

class TRecordingClient : public owl::TWindow {
 public:
  // Only a reference to the log is held, so the fixture's vectors must outlive the window.
  explicit TRecordingClient(std::vector<std::string>& log) : log_(log) {}

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    Record(log_, msg, wParam, lParam);
    // The message is logged before the base class handles it, so it appears however it is then
    // handled.
    return owl::TWindow::WindowProc(msg, wParam, lParam);
  }

 private:
  std::vector<std::string>& log_;
};

class TRecordingFrame : public owl::TFrameWindow {
 public:
  TRecordingFrame(std::vector<std::string>& log, owl::TWindow* client)
      : owl::TFrameWindow(nullptr, "frame", client), log_(log) {
    Attr.X = Attr.Y = 0;
    Attr.W = 300;
    Attr.H = 200;
  }

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    Record(log_, msg, wParam, lParam);
    return owl::TFrameWindow::WindowProc(msg, wParam, lParam);
  }

 private:
  std::vector<std::string>& log_;
};

// A frame with the table and a client that has the focus, as in the
// program: keys reach the client unless the frame's table takes them.
class Accelerators : public testing::Test {
 protected:
  void SetUp() override {
    // F2 has two entries, and the first one decides: the case expects 302. The 'a' entry lacks
    // FVIRTKEY, so it matches the typed character 'a'. A Shift-typed "A" does not match it.
    const ACCEL entries[] = {
        {FVIRTKEY | FCONTROL, 'S', CM_SAVE},
        {FVIRTKEY, VK_F2, CM_REDRAW},
        {FVIRTKEY, VK_F2, CM_REDRAW_SHADOWED},
        {0, 'a', CM_LOWER_A},
    };
    auto* client = new TRecordingClient(clientLog);
    auto frame = std::make_unique<TRecordingFrame>(frameLog, client);
    frame->SetAcceleratorTable(CreateAcceleratorTable(entries, std::size(entries)));
    // The raw pointer is kept before ownership of the frame moves to the application.
    frame_ = frame.get();
    app_.SetMainWindow(std::move(frame));
    ASSERT_TRUE(frame_->Create());
    frame_->Show(SW_SHOW);
    SetFocus(frame_->GetHandle());
    platform::ProcessPendingMessages();
    // The focus is given to the frame, and pending messages are processed first. The assertion
    // then checks that the focus has passed on to the client, as in the program.
    ASSERT_EQ(GetFocus(), client->GetHandle());
    clientHandle_ = client->GetHandle();
  }

  // Presses the key (with the modifier held down first when given) and
  // releases it, as a keyboard does.
  void Press(const char* modifier, const char* key, const char* text) {
    if (modifier) sim::KeyPress(clientHandle_, modifier);
    sim::KeyPress(clientHandle_, key, text);
    sim::KeyRelease(clientHandle_, key);
    if (modifier) sim::KeyRelease(clientHandle_, modifier);
    // Pumping here finishes translation and dispatch before the logs are read.
    platform::ProcessPendingMessages();
  }

  std::vector<std::string> frameLog;
  std::vector<std::string> clientLog;

 private:
  owl::TApplication app_{"vexaCAD"};
  TRecordingFrame* frame_ = nullptr;
  HWND clientHandle_ = nullptr;
};

struct AcceleratorCase {
  const char* id;
  const char* modifier;
  const char* key;
  const char* text;
  std::vector<std::string> frame;   // commands sent to the table's window
  std::vector<std::string> client;  // what the focused window still sees
};

TEST_F(Accelerators, KeysInTheTableBecomeCommandsAndTheRestReachTheFocusWindow) {
  // Virtual-key codes for letters are their upper-case characters, so typing a and typing A both
  // log the keydown of 'A'.
  const std::string s = std::to_string('S');
  const std::string a = std::to_string('A');
  const std::string f2 = std::to_string(VK_F2);
  const std::string f3 = std::to_string(VK_F3);
  const AcceleratorCase cases[] = {
      {"ctrl+s, no control character typed", "Control", "Ctrl+S", "", {"command 301 1 0"}, {}},
      {"s without ctrl", nullptr, "S", "s", {}, {"keydown " + s, "char s"}},
      {"f2: the first of two entries", nullptr, "F2", "", {"command 302 1 0"}, {}},
      {"shift+f2: modifiers must match exactly", "Shift", "Shift+F2", "", {}, {"keydown " + f2}},
      {"f3: no entry", nullptr, "F3", "", {}, {"keydown " + f3}},
      {"typed a", nullptr, "A", "a", {"command 304 1 0"}, {"keydown " + a}},
      {"typed capital a", "Shift", "Shift+A", "A", {}, {"keydown " + a, "char A"}},
  };
  for (const AcceleratorCase& c : cases) {
    // Clearing the logs makes each case see only its own messages.
    frameLog.clear();
    clientLog.clear();
    Press(c.modifier, c.key, c.text);
    EXPECT_EQ(frameLog, c.frame) << c.id;
    EXPECT_EQ(clientLog, c.client) << c.id;
  }
}

}  // namespace
