#pragma once
// A window manager on a test X server (xvfb_server.h), for the tests of how
// the program's windows sit in the frames a window manager draws: openbox
// with its default settings, started on the display and ready once it
// names itself on the root window; ended with the object. Running() is
// false when it is not installed (see tools/install-deps.sh).

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/common/x_screen.h"

class WindowManager {
 public:
  explicit WindowManager(const std::string& display) {
    std::vector<std::string> environment{"DISPLAY=" + display};
    for (const char* kept : {"PATH", "HOME"})
      if (const char* value = getenv(kept)) environment.push_back(std::string(kept) + "=" + value);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> arguments{"openbox", "--sm-disable"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, "openbox", &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    if (pid_ <= 0) return;
    XScreen screen(display.c_str());
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!(running_ = screen.WindowManaged()) && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ~WindowManager() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  bool Running() const { return running_; }

 private:
  pid_t pid_ = 0;
  bool running_ = false;
};
