/*
 * Tests the shell layer's file drops, ShellExecute and WinHelp. A drop delivers file names through
 * WM_DROPFILES in the program's encoding, and a name that encoding cannot hold is refused with a
 * message box. ShellExecute passes documents and addresses to the desktop opener, and runs
 * programs with their parameters split into words. The fixture sends message boxes into `boxes`
 * and restores the previous responder in TearDown. Recorder writes a shell script that saves its
 * arguments beside itself, and Recorded waits for that output and reads it back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/message_box.h"
#include "platform/simulated_input.h"
#include "platform/toolkit.h"
#include "platform/win/shellapi.h"
#include "tests/common/temp_folder.h"
#include "tests/platform/recorded_boxes.h"
#include "window_fixture.h"

namespace {

class Shell : public vexa_test::RecordingWindows {
 protected:
  void SetUp() override {
    RecordingWindows::SetUp();
    // SetMessageBoxResponder returns the responder it replaces; it is kept so TearDown can put it
    // back.
    previous_ = platform::SetMessageBoxResponder(&boxes);
  }
  void TearDown() override {
    platform::SetMessageBoxResponder(previous_);
    // Undoes a SetDesktopOpener call a test may have made, before the base fixture tears down.
    platform::SetDesktopOpener(nullptr);
    RecordingWindows::TearDown();
  }

  // A stand-in for the desktop's opener: writes each argument on a line.
  std::string Recorder() {
    // The script redirects its loop to "$0.out", its own path plus ".out", which is exactly the
    // name Recorded reads.
    const std::filesystem::path script = folder.Write("opener.sh", "#!/bin/sh\nfor a; do printf '%s\\n' \"$a\"; done > \"$0.out\"\n");
    // Without execute permission neither the opener call nor ShellExecute could run the script.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script.string();
  }
  std::vector<std::string> Recorded(const std::string& script) {
    const std::string out = script + ".out";
    // The script runs in another process, so this polls every millisecond, up to 2000 times, for
    // its output to appear.
    for (int i = 0; i < 2000 && !std::filesystem::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The file exists as soon as the redirection opens it, before printf is done, so the extra 20
    // ms lets the writes finish.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Removing the output makes the next Recorded call on the same script wait for fresh lines
    // rather than reread these.
    std::filesystem::remove(out);
    return lines;
  }

  BoxTexts boxes;
  TempFolder folder;

 private:
  platform::MessageBoxResponder* previous_ = nullptr;
};

TEST_F(Shell, DroppedFilesArriveByNameAndANameCp1250CannotHoldIsRefusedAloud) {
  HWND frame = MakeWindow(RECT{0, 0, 300, 200});
  // Only the frame accepts drops, yet the drop lands on the child: it reaches the frame with the
  // point in frame coordinates, (10+5, 10+6) = (15, 16).
  HWND child = MakeWindow(RECT{10, 10, 100, 100}, frame);
  DragAcceptFiles(frame, TRUE);
  std::vector<std::string> names;
  POINT at;
  On(WM_DROPFILES, [&](HWND, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    HDROP drop = reinterpret_cast<HDROP>(w);
    // Index 0xFFFFFFFF asks for the number of files rather than a name.
    const UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
      // A null buffer returns the name's length without its terminator; the second call's size
      // adds 1 for that terminator.
      std::string name(DragQueryFile(drop, i, nullptr, 0), '\0');
      DragQueryFile(drop, i, name.data(), static_cast<UINT>(name.size() + 1));
      names.push_back(name);
    }
    DragQueryPoint(drop, &at);
    DragFinish(drop);
    // After DragFinish the handle answers a count of 0.
    EXPECT_EQ(DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0), 0u);  // released
    return 0;
  });
  const std::string dir = folder.Path().string();
  // Host names are UTF-8; the program's are CP1250, which has no Cyrillic.
  auto host = [&](const char8_t* name) { return dir + reinterpret_cast<const char*>(name); };
  // The Cyrillic name has no CP1250 form, so it is left out of the list and reported in the one
  // message box.
  platform::simulated::DropFiles(child, POINT{5, 6}, {host(u8"/Hiša.dft"), host(u8"/Дом.dft"), host(u8"/b.dxf")});
  platform::ProcessPendingMessages();
  EXPECT_EQ(names, (std::vector<std::string>{dir + "/Hiša.dft", dir + "/b.dxf"}));
  EXPECT_EQ(at.x, 15);
  EXPECT_EQ(at.y, 16);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find(".dft"), std::string::npos);
  // Without acceptance nothing arrives.
  names.clear();
  DragAcceptFiles(frame, FALSE);
  platform::simulated::DropFiles(child, POINT{5, 6}, {dir + "/a.dft"});
  platform::ProcessPendingMessages();
  EXPECT_TRUE(names.empty());
}

TEST_F(Shell, DocumentsAndAddressesGoToTheOpenerAsOneArgumentEach) {
  const std::string opener = Recorder();
  platform::SetDesktopOpener(opener.c_str());
  const char* address = "https://example.org/a b?x=1;rm -rf $HOME";
  // ShellExecute reports success with a value above 32.
  EXPECT_GT(reinterpret_cast<intptr_t>(ShellExecute(nullptr, "open", address, nullptr, nullptr, SW_SHOW)), 32);
  EXPECT_EQ(Recorded(opener), std::vector<std::string>{address});
  const std::string hostDocument = folder.Write(std::filesystem::path(u8"Načrt.pdf"), "%PDF").string();
  const std::string document = folder.Path().string() + "/Načrt.pdf";  // as the program holds it
  EXPECT_GT(reinterpret_cast<intptr_t>(ShellExecute(nullptr, nullptr, document.c_str(), nullptr, nullptr, SW_SHOW)), 32);
  EXPECT_EQ(Recorded(opener), std::vector<std::string>{hostDocument});
  // A document that does not exist yields 2, the file-not-found result.
  EXPECT_EQ(reinterpret_cast<intptr_t>(ShellExecute(nullptr, "open", (document + "x").c_str(), nullptr, nullptr, SW_SHOW)), 2);
}

TEST_F(Shell, AProgramGetsItsParametersAsWordsNeverThroughAShell) {
  const std::string program = Recorder();
  // Double quotes group "b c" into one word; ";ls" and "$(id)" arrive literally because no shell
  // interprets them.
  EXPECT_GT(reinterpret_cast<intptr_t>(ShellExecute(nullptr, "open", program.c_str(), "a \"b c\" ;ls $(id)", nullptr, SW_SHOW)), 32);
  EXPECT_EQ(Recorded(program), (std::vector<std::string>{"a", "b c", ";ls", "$(id)"}));
}

TEST_F(Shell, HelpWithoutAFileTellsTheUser) {
  // With an empty file name the contents request fails and shows one box, while HELP_QUIT still
  // succeeds.
  EXPECT_FALSE(WinHelp(nullptr, "", HELP_CONTENTS, 0));
  EXPECT_EQ(boxes.texts.size(), 1u);
  EXPECT_TRUE(WinHelp(nullptr, "", HELP_QUIT, 0));
}

}  // namespace
