#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app_fixture.h"
#include "platform/owl/doc_manager.h"
#include "platform/win/dde.h"
#include "platform/win/paths.h"
#include "shell/vexa_frame.h"
#include "shell/vexa_manager.h"

extern char** environ;

namespace {

// The program beside this test, linked into the test's own settings folder
// (the program reads the settings of its own folder).
class SecondInstance : public AppFixture {
 protected:
  std::filesystem::path BaseFolder() override { return platform::ProgramFolder(); }

  void LinkProgram() {
    const std::filesystem::path bin = platform::ProgramFolder();
    for (const char* name : {"vexacad", "vexacad.SLV"}) std::filesystem::create_hard_link(bin / name, folder / name);
    std::filesystem::create_directory_symlink(bin / "fonts", folder / "fonts");
  }

  // Runs the linked program with the arguments while this program serves;
  // its exit status, or -1 when it did not end within the time.
  int RunSecond(const std::vector<std::string>& arguments) {
    const std::string program = (folder / "vexacad").string();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
      platform::ProcessPendingMessages();
      if (waitpid(child, &status, WNOHANG) == child) {
        platform::ProcessPendingMessages();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return -1;
  }

  // A new drawing saved as name in the test's folder and closed.
  void SaveNewDrawing(const std::string& name) {
    NewNativeDrawing(*application->GetDocManager());
    files.answer = [this, name](platform::FileDialogRequest& request) {
      request.chosen = {(folder / name).string()};
      return true;
    };
    application->Frame()->HandleMessage(WM_COMMAND, owl::CM_FILESAVE, 0);
    application->Frame()->HandleMessage(WM_COMMAND, owl::CM_FILECLOSE, 0);
    platform::ProcessPendingMessages();
  }
};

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
// second start hands over; the second start names them instead of ending
// as if they had been opened.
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
  std::thread second([&] { handed = HandOverToRunningInstance({file}, iniPath.c_str()) ? 1 : 0; });
  while (handed < 0) platform::ProcessPendingMessages();
  second.join();
  EnableWindow(application->Frame()->GetHandle(), TRUE);

  EXPECT_EQ(handed, 1);
  EXPECT_TRUE(manager.GetDocList().empty());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, file);
  EXPECT_EQ(boxes.boxes[0].caption, "Problem on command line");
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
