#pragma once
// One test of this test program run again in a child process on an X
// display, with the toolkit's X platform (xcb): the tests of a real window
// system. The child gets a folder of its own for the toolkit's settings, so
// that what the toolkit's dialogs remember stays out of the user's; its
// output is kept for the report. A test that only such a child should run
// is disabled and checks OnDisplayForParent() first.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace display_child {

constexpr const char* kMarker = "VEXA_DISPLAY_CHILD";

// True in the child that RunTest started.
inline bool OnDisplayForParent() { return std::getenv(kMarker) != nullptr; }

struct Result {
  int status = -1;  // the wait status; -1 when the child did not end in time
  std::string output;
  bool Passed() const { return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0; }
};

// Runs `test` ("Suite.DISABLED_Name") on display, with the child's files in
// folder; the child is killed when it runs longer than patience.
inline Result RunTest(const std::string& display, const std::string& test, const std::filesystem::path& folder,
                      std::chrono::seconds patience, const std::vector<std::string>& moreEnvironment = {}) {
  Result result;
  std::filesystem::create_directories(folder / "config");
  const std::filesystem::path log = folder / "child.log";
  auto replaced = [](const std::string& variable) {
    for (const char* name : {"DISPLAY=", "QT_QPA_PLATFORM=", "XDG_CONFIG_HOME=", "LSAN_OPTIONS="})
      if (variable.rfind(name, 0) == 0) return true;
    return false;
  };
  std::vector<std::string> environment;
  for (char** variable = environ; *variable; ++variable)
    if (!replaced(*variable)) environment.emplace_back(*variable);
  environment.push_back("DISPLAY=" + display);
  environment.push_back("QT_QPA_PLATFORM=xcb");
  environment.push_back("XDG_CONFIG_HOME=" + (folder / "config").string());
  environment.push_back(std::string(kMarker) + "=1");
#ifdef VEXA_DISPLAY_LEAKS
  environment.push_back("LSAN_OPTIONS=suppressions=" VEXA_DISPLAY_LEAKS);
#endif
  environment.insert(environment.end(), moreEnvironment.begin(), moreEnvironment.end());
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::vector<std::string> arguments{self, "--gtest_also_run_disabled_tests", "--gtest_filter=" + test};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return result;

  const auto end = std::chrono::steady_clock::now() + patience;
  int status = 0;
  bool ended = false;
  while (!ended && std::chrono::steady_clock::now() < end) {
    ended = waitpid(child, &status, WNOHANG) == child;
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (ended) {
    result.status = status;
  } else {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  std::ifstream in(log, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  result.output = text.str();
  return result;
}

}  // namespace display_child
