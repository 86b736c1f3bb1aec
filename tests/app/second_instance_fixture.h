#pragma once
// The running program and a second start of it: the program beside the
// tests, linked into the test's own settings folder (the program reads the
// settings of its own folder), started while this one serves.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "platform/owl/doc_manager.h"
#include "platform/win/paths.h"
#include "shell/vexa_frame.h"
#include "shell/vexa_manager.h"

extern char** environ;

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
