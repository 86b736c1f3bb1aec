/*
 * Runs one disabled test of this executable again in a child process on an X display and judges
 * how it ended. RunTestOnDisplay makes a temporary folder, SpawnTestOnDisplay starts the child
 * with its output in a log there and with the parent's environment, display variables replaced,
 * WaitForChild polls until the child ends or its time runs out, and then the log is read and the
 * folder removed. RunByParent is the child's own check for the marker the spawn sets, a display
 * and the xcb platform.
 */
#include "tests/common/real_x_driver.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace real_x {
namespace {

// Set to 1 in every child's environment; RunByParent requires it.
constexpr const char* kChildMarker = "VEXA_DISPLAY_CHILD";

// Text before the first '='; an entry without one is its whole text, since find gives npos and
// substr takes the rest.
std::string NameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

}  // namespace

pid_t SpawnTestOnDisplay(const std::string& display, const std::string& test, const std::filesystem::path& log,
                         const std::vector<std::string>& environment) {
  // Sits beside the log, so when RunTestOnDisplay removes the log's folder this goes with it.
  const std::filesystem::path settings = log.string() + ".config";
  std::error_code ignored;
  std::filesystem::create_directories(settings, ignored);
  std::vector<std::string> variables{"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb",
                                     "XDG_CONFIG_HOME=" + settings.string(), std::string(kChildMarker) + "=1",
                                     "LSAN_OPTIONS=suppressions=" VEXA_DISPLAY_LEAKS};
  variables.insert(variables.end(), environment.begin(), environment.end());
  std::vector<std::string> entries;
  for (char** variable = environ; *variable; ++variable) {
    const std::string text = *variable;
    bool replaced = false;
    // An inherited entry is dropped when any set variable has its name, e.g. an inherited
    // DISPLAY=:0 gives way to DISPLAY=:99.
    for (const std::string& own : variables) replaced = replaced || NameOf(own) == NameOf(text);
    if (!replaced) entries.push_back(text);
  }
  entries.insert(entries.end(), variables.begin(), variables.end());
  std::vector<char*> envp;
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);

  std::vector<std::string> arguments{"/proc/self/exe", "--gtest_also_run_disabled_tests", "--gtest_filter=" + test};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard output truncates the log; descriptor 2 is then made a copy of 1, so errors and the
  // test report land in the one file in order.
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t child = 0;
  // A failed spawn reports 0, the value callers test for.
  if (posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), envp.data()) != 0) child = 0;
  posix_spawn_file_actions_destroy(&actions);
  return child;
}

int WaitForChild(pid_t pid, std::chrono::seconds patience) {
  const auto end = std::chrono::steady_clock::now() + patience;
  int status = 0;
  while (std::chrono::steady_clock::now() < end) {
    // WNOHANG returns at once while the child still runs, so the deadline is checked every 20 ms.
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  // Reaping after the kill leaves no zombie; the status it gives is not reported.
  waitpid(pid, &status, 0);
  return -1;
}

ChildRun RunTestOnDisplay(const std::string& display, const std::string& test,
                          const std::vector<std::string>& environment, std::chrono::seconds patience) {
  std::string folder = (std::filesystem::temp_directory_path() / "vexa-real-x-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place, which is why folder is a mutable string.
  if (!mkdtemp(folder.data())) return {false, "no folder for the test's files"};
  const std::filesystem::path log = std::filesystem::path(folder) / "child.log";
  const pid_t child = SpawnTestOnDisplay(display, test, log, environment);
  ChildRun run{false, "the test could not be started"};
  if (child != 0) {
    const int status = WaitForChild(child, patience);
    std::ifstream in(log, std::ios::binary);
    std::stringstream output;
    output << in.rdbuf();
    // Exit 0 alone is not enough: a filter matching no test also exits 0 but reports 0 tests, so
    // the single-pass line is required too.
    run.passed = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                 output.str().find("[  PASSED  ] 1 test") != std::string::npos;
    run.report = (status == -1 ? "the program did not finish in time\n" : "") + output.str();
  }
  std::error_code ignored;
  // Errors are ignored so that a leftover folder never turns a result into an exception.
  std::filesystem::remove_all(folder, ignored);
  return run;
}

bool RunByParent() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  return std::getenv(kChildMarker) && std::getenv("DISPLAY") && platform && std::string(platform) == "xcb";
}

}  // namespace real_x
