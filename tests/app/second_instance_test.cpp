#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/owl/doc_manager.h"
#include "platform/win/dde.h"
#include "second_instance_fixture.h"
#include "shell/vexa_frame.h"

namespace {

TEST_F(SecondInstance, HandsItsFileToTheRunningProgramAndEnds) {
  LinkProgram();
  Start();
  owl::TDocManager& manager = *application->GetDocManager();
  SaveNewDrawing("d.DFT");
  ASSERT_TRUE(manager.GetDocList().empty());

  // A relative name is made absolute by the second program.
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  const int status = RunSecond({"d.DFT"});
  std::filesystem::current_path(previous);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(manager.GetDocList().size(), 1u);
  EXPECT_EQ(std::string(manager.GetDocList()[0]->GetDocPath()), (folder / "d.DFT").string());
}

}  // namespace

namespace {

// While the running program shows a modal dialog it refuses the files a
// second start hands over; the second start says at once, in Slovenian, that
// the program is busy and names the files, instead of ending as if they had
// been opened.
TEST_F(SecondInstance, FilesTheRunningProgramRefusesAreNamedToTheUser) {
  Start();
  owl::TDocManager& manager = *application->GetDocManager();
  SaveNewDrawing("d.DFT");
  ASSERT_TRUE(manager.GetDocList().empty());
  boxes.boxes.clear();

  // A modal dialog of the running program disables its main window.
  EnableWindow(application->Frame()->GetHandle(), FALSE);
  const std::string file = (folder / "d.DFT").string();
  std::atomic<int> handed{-1};
  const auto started = std::chrono::steady_clock::now();
  std::thread second([&] { handed = HandOverToRunningInstance({file}, iniPath.c_str()) ? 1 : 0; });
  while (handed < 0) platform::ProcessPendingMessages();
  second.join();
  const auto waited = std::chrono::steady_clock::now() - started;
  EnableWindow(application->Frame()->GetHandle(), TRUE);

  EXPECT_EQ(handed, 1);
  EXPECT_LT(waited, std::chrono::seconds(3)) << "the second start waited for an answer that was not coming";
  EXPECT_TRUE(manager.GetDocList().empty());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Program vexaCAD je zaseden: čaka na vaš odgovor v svojem oknu. Teh risb ni odprl:\n\n" +
                                     file + "\n\nOdgovorite v oknu programa in risbe odprite znova.");
  EXPECT_EQ(boxes.boxes[0].caption, "Pozor !");
}

// A start without files is answered too: the running program, minimised
// behind another window, comes back to the front.
TEST_F(SecondInstance, AStartWithoutFilesBringsTheRunningProgramToTheFront) {
  Start();
  const HWND frame = application->Frame()->GetHandle();
  const HWND other = CreateWindow("STATIC", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                  nullptr, nullptr);
  RECT maximised{};
  GetWindowRect(frame, &maximised);
  ShowWindow(frame, SW_MINIMIZE);
  SetForegroundWindow(other);
  platform::ProcessPendingMessages();
  ASSERT_TRUE(IsIconic(frame));
  ASSERT_NE(GetForegroundWindow(), frame);

  std::atomic<int> handed{-1};
  std::thread second([&] { handed = HandOverToRunningInstance({}, iniPath.c_str()) ? 1 : 0; });
  while (handed < 0) platform::ProcessPendingMessages();
  second.join();
  platform::ProcessPendingMessages();

  EXPECT_EQ(handed, 1);
  EXPECT_FALSE(IsIconic(frame));
  RECT shown{};
  GetWindowRect(frame, &shown);
  EXPECT_EQ(std::make_pair(shown.right - shown.left, shown.bottom - shown.top),
            std::make_pair(maximised.right - maximised.left, maximised.bottom - maximised.top));
  EXPECT_EQ(GetForegroundWindow(), frame);
  EXPECT_TRUE(application->GetDocManager()->GetDocList().empty());
  EXPECT_TRUE(boxes.boxes.empty());
  DestroyWindow(other);
}

}  // namespace

#include "shell/about_dlg.h"

namespace {

// The start-up box waits for OK before the main window is done: a second
// start meanwhile finds this program serving, and its file is opened here
// once the main window exists.
TEST_F(SecondInstance, ASecondStartWhileTheStartupBoxIsOpenHandsItsFileOver) {
  Start();
  SaveNewDrawing("d.DFT");
  application.reset();
  platform::ProcessPendingMessages();
  const std::string file = (folder / "d.DFT").string();

  std::atomic<int> handed{-1};
  std::thread second;
  bool servedWhileOpen = false;
  TAboutDlg::SetOnShown([&](TAboutDlg& box) {
    servedWhileOpen = platform::dde::IsServed(VexaApp::kDdeService, iniPath.c_str());
    second = std::thread([&] { handed = HandOverToRunningInstance({file}, iniPath.c_str()) ? 1 : 0; });
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < until) platform::ProcessPendingMessages();
    box.PostMessage(WM_COMMAND, IDOK, 0);
  });
  VexaAppOptions options;
  options.startupBox = true;
  Start(std::move(options));
  TAboutDlg::SetOnShown(nullptr);
  while (handed < 0) platform::ProcessPendingMessages();
  second.join();
  platform::ProcessPendingMessages();

  EXPECT_TRUE(servedWhileOpen);
  EXPECT_EQ(handed, 1);
  owl::TDocManager& manager = *application->GetDocManager();
  ASSERT_EQ(manager.GetDocList().size(), 1u);
  EXPECT_EQ(std::string(manager.GetDocList()[0]->GetDocPath()), file);
  EXPECT_TRUE(boxes.boxes.empty());
}

}  // namespace
