// The start-up box: the rolling logo's steps and picture swaps, its rows,
// and the sound that closing it may start.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/ini_file.h"
#include "model/language_module.h"
#include "platform/simulated_input.h"
#include "platform/sound.h"
#include "platform/toolkit.h"
#include "platform/win/paths.h"
#include "shell/about_dlg.h"

namespace {

// Each test points the settings file at its own folder, named by the process id, and sends played
// sounds into a list, so sound requests are checked without playing; TearDown restores the
// previous log and removes the folder.
class StartupBox : public testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("vexa-box-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    ini = (folder / "VEXACAD.INI").string();
    Vexa::IniSetFile(ini.c_str());
    previousLog = platform::SetSoundLog(&played);
  }
  void TearDown() override {
    TAboutDlg::SetOnShown(nullptr);
    platform::SetSoundLog(previousLog);
    std::filesystem::remove_all(folder);
  }
  // Binary mode keeps the \r\n line ends exactly as written.
  void WriteIni(const std::string& text) { std::ofstream(ini, std::ios::binary) << text; }
  // Runs the box; action runs once it is shown and should close it.
  void Run(const std::function<void(TAboutDlg&)>& action) {
    TAboutDlg::SetOnShown(action);
    TAboutDlg box(nullptr, 700, Vexa::LanguageModuleForTexts());
    const int result = box.Execute();
    // A result of -1 counts as a failed run of the box.
    EXPECT_NE(result, -1);
  }
  void RunAndClose() {
    Run([](TAboutDlg& box) { box.PostMessage(WM_COMMAND, IDOK, 0); });
  }

  std::filesystem::path folder;
  std::string ini;
  std::vector<std::string> played;
  std::vector<std::string>* previousLog = nullptr;
};

TEST_F(StartupBox, TheLogoSwapsOnTheTenthTickAndEveryEighteenAfter) {
  std::vector<int> swaps;
  std::vector<int> steps;
  Run([&](TAboutDlg& box) {
    ASSERT_NE(box.roller->Picture(), nullptr);
    int picture = box.roller->PictureId();
    EXPECT_EQ(picture, Roller::kFirstPicture);
    // Steps climb 1 to 9 over ticks 1 to 9, fall 8 to 0 over ticks 10 to 18, then climb again; the
    // picture swaps on the tick after step 9 is reached, so at ticks 10, 28 (10 + 18) and 46.
    for (int tick = 1; tick <= 50; ++tick) {
      box.HandleMessage(WM_TIMER, TAboutDlg::kLogoTimer, 0);
      if (tick <= 20) steps.push_back(box.roller->CurrentStep());
      if (box.roller->PictureId() != picture) swaps.push_back(tick);
      picture = box.roller->PictureId();
    }
    box.PostMessage(WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(swaps, (std::vector<int>{10, 28, 46}));
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2}));
}

TEST_F(StartupBox, TheLogoShrinksTowardsItsMiddleLine) {
  // Rows gives the first and past-last shown row out of 40: all rows at step 0, an empty band at
  // the middle row 20 at step 9, and 7 to 33 at step 5, since 0.179 × 40 rounds to 7.
  EXPECT_EQ(Roller::Rows(0, 40), std::make_pair(0, 40));
  EXPECT_EQ(Roller::Rows(5, 40), std::make_pair(7, 33));  // 0.5 - 0.5 cos 50 degrees = 0.179
  EXPECT_EQ(Roller::Rows(9, 40), std::make_pair(20, 20));  // gone
  // On the screen: the whole picture at step 0, none of it at step 9.
  int inkAtFirst = 0, inkAtLast = 0;
  auto ink = [](TAboutDlg& box) {
    HWND roller = box.roller->GetHandle();
    UpdateWindow(roller);
    platform::ProcessPendingMessages();
    RECT client{};
    GetClientRect(roller, &client);
    int count = 0;
    for (int y = 0; y < client.bottom; ++y)
      for (int x = 0; x < client.right; ++x)
        if (platform::simulated::ShownPixel(roller, POINT{x, y}) != RGB(255, 255, 255)) ++count;
    return count;
  };
  Run([&](TAboutDlg& box) {
    // The timer is stopped so no tick moves the logo while its pixels are counted, and the box is
    // shown so the roller paints.
    KillTimer(box.GetHandle(), TAboutDlg::kLogoTimer);
    ShowWindow(box.GetHandle(), SW_SHOW);
    inkAtFirst = ink(box);
    // Nine steps bring the logo to step 9, whose band of rows is empty.
    for (int i = 0; i < 9; ++i) box.roller->Step();
    inkAtLast = ink(box);
    box.PostMessage(WM_COMMAND, IDOK, 0);
  });
  EXPECT_GT(inkAtFirst, 100);
  EXPECT_EQ(inkAtLast, 0);
}

TEST_F(StartupBox, OnlyPlayOneExactlyPlaysAndAMissingFileIsSilent) {
  const std::string sound = (folder / "zvok.wav").string();
  std::ofstream(sound) << "RIFF";
  struct Row {
    const char* play;
    std::string file;
    bool plays;
  };
  // Only the exact value 1 plays; a quoted 1 with a trailing space, yes and 0 stay silent, as does
  // 1 with a file that does not exist.
  const Row rows[] = {
      {"1", sound, true},
      {"\"1 \"", sound, false},
      {"yes", sound, false},
      {"0", sound, false},
      {"1", (folder / "missing.wav").string(), false},
  };
  for (const Row& row : rows) {
    played.clear();
    WriteIni(std::string("[USER]\r\nplay=") + row.play + "\r\nmmFile=" + row.file + "\r\n");
    RunAndClose();
    EXPECT_EQ(played, row.plays ? std::vector<std::string>{sound} : std::vector<std::string>{}) << row.play;
  }
}

TEST_F(StartupBox, ANameWithoutFolderIsFoundBesideTheProgram) {
  // The name has no folder part and holds the process id and a space, so the box must find it in
  // the program's folder.
  const std::string name = "vexa-box-" + std::to_string(getpid()) + " long name.wav";
  const std::filesystem::path beside = std::filesystem::path(platform::ProgramFolder()) / name;
  std::ofstream(beside) << "RIFF";
  WriteIni("[USER]\r\nplay=1\r\nmmFile=" + name + "\r\n");
  RunAndClose();
  // The file is removed before the check so a failing expectation does not leave it behind.
  std::filesystem::remove(beside);
  EXPECT_EQ(played, std::vector<std::string>{beside.string()});
}

}  // namespace
