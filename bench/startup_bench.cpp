// Start-up of the program in a new process, phase by phase, with the
// settings of a new installation: the process until its main routine runs
// (loading the libraries, static initialisers), the toolkit, the program's
// start-up sequence (settings, language module, registries, fonts), the
// main window with its palettes, and the main window on the screen (mapped,
// exposed and painted). Once offscreen and once on an X server of its own
// (Xvfb), as a user's desktop shows it.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "app/vexa_app.h"
#include "bench/short_run.h"
#include "bench/startup_phases.h"
#include "model/ini_file.h"
#include "platform/toolkit.h"
#include "platform/win/c_locale.h"
#include "shell/vexa_frame.h"
#include "tests/common/xvfb_server.h"

extern char** environ;

namespace {

constexpr const char* kPhases[] = {"process", "toolkit", "startup", "main_window", "on_screen"};
constexpr int kPhaseCount = 5;
// Phases the started program measures itself: all but the first.
constexpr int kOwnPhases = kPhaseCount - 1;
constexpr int kStartupPatienceMs = 10000;

class BenchApp : public VexaApp {
 public:
  using VexaApp::VexaApp;
  void Start() {
    InitApplication();
    InitInstance();
  }
};

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

// This process's environment with the toolkit on the given display (none:
// as it is, offscreen).
std::vector<std::string> ChildEnvironment(const std::string& display) {
  std::vector<std::string> environment;
  for (char** variable = environ; *variable; ++variable) {
    const std::string text = *variable;
    if (!display.empty() && (text.rfind("DISPLAY=", 0) == 0 || text.rfind("QT_QPA_PLATFORM=", 0) == 0)) continue;
    environment.push_back(text);
  }
  if (!display.empty()) {
    environment.push_back("DISPLAY=" + display);
    environment.push_back("QT_QPA_PLATFORM=xcb");
  }
  return environment;
}

// Runs this program with StartUpOnceArgument; false when it failed. cpu:
// the processor seconds it used, which depend less on what else the
// machine runs than the phases do.
bool StartInNewProcess(const std::string& display, double (&phases)[kPhaseCount], double& cpu) {
  std::vector<std::string> environment = ChildEnvironment(display);
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::string program = "/proc/self/exe";
  std::string argument = StartUpOnceArgument;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  const Clock::time_point spawned = Clock::now();
  const bool started = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  std::string output;
  char buffer[256];
  for (ssize_t got; started && (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    output.append(buffer, static_cast<size_t>(got));
  close(pipeEnds[0]);
  int status = 0;
  rusage usage{};
  if (!started || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  // The steady clock is the system's monotonic one, the same in both
  // processes: the child's entry into main is comparable with the spawn.
  std::istringstream in(output);
  long long enteredNs = 0;
  if (!(in >> enteredNs)) return false;
  phases[0] = Seconds(spawned, Clock::time_point(std::chrono::nanoseconds(enteredNs)));
  for (int i = 1; i < kPhaseCount; ++i)
    if (!(in >> phases[i])) return false;
  return true;
}

void RunStartUps(benchmark::State& state, const std::string& display) {
  double total[kPhaseCount] = {};
  double cpuTotal = 0;
  double slowest = 0;
  int runs = 0;
  for (auto _ : state) {
    double phases[kPhaseCount];
    double cpu = 0;
    if (!StartInNewProcess(display, phases, cpu)) {
      state.SkipWithError("the program did not start or its main window did not reach the screen");
      break;
    }
    double sum = 0;
    for (int i = 0; i < kPhaseCount; ++i) {
      total[i] += phases[i];
      sum += phases[i];
    }
    cpuTotal += cpu;
    slowest = std::max(slowest, sum);
    ++runs;
    state.SetIterationTime(sum);
  }
  if (runs == 0) return;
  for (int i = 0; i < kPhaseCount; ++i) state.counters[std::string(kPhases[i]) + "_ms"] = total[i] / runs * 1e3;
  state.counters["slowest_ms"] = slowest * 1e3;
  // The whole run, shut-down included.
  state.counters["cpu_ms"] = cpuTotal / runs * 1e3;
}

void StartUpInFreshProcess(benchmark::State& state) { RunStartUps(state, ""); }

// Under an X server the window system maps the main window and exposes
// it before it shows, as on a user's desktop.
void StartUpInFreshProcessUnderXvfb(benchmark::State& state) {
  XvfbServer server("1920x1080x24", false);
  if (server.Display().empty()) {
    state.SkipWithError("skipped: Xvfb is not installed (tools/install-deps.sh installs it)");
    return;
  }
  RunStartUps(state, server.Display());
}

BENCHMARK(StartUpInFreshProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(BenchIterations(5));
BENCHMARK(StartUpInFreshProcessUnderXvfb)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(BenchIterations(5));

}  // namespace

int StartUpOnce(int& argc, char** argv, Clock::time_point entered) {
  // The settings of a new installation, in a folder of their own.
  char pattern[] = "/tmp/vexa-bench-start-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::filesystem::path folder = pattern;
  const std::string ini = (folder / "VEXACAD.INI").string();
  std::filesystem::copy_file(VEXA_DEFAULT_SETTINGS, ini);
  Vexa::IniSetFile(ini.c_str());

  double phases[kOwnPhases];
  Clock::time_point at = entered;
  auto lap = [&at](double& phase) {
    const Clock::time_point now = Clock::now();
    phase = Seconds(at, now);
    at = now;
  };
  platform::InitToolkit(argc, argv);
  lap(phases[0]);
  int result = 1;
  if (app::StartUp().ok) {
    lap(phases[1]);
    bool shown = false;
    {
      VexaAppOptions options;
      options.serveDde = false;
      BenchApp application(std::move(options));
      application.Start();
      lap(phases[2]);
      shown = platform::WaitUntilOnScreen(application.Frame()->GetHandle(), kStartupPatienceMs);
      lap(phases[3]);
    }
    app::ShutDown();
    if (shown) {
      // The parent reads the line with the C++ streams' classic locale.
      char line[160];
      platform::FormatC(line, sizeof line, "%lld %.9f %.9f %.9f %.9f\n",
                        static_cast<long long>(
                            std::chrono::duration_cast<std::chrono::nanoseconds>(entered.time_since_epoch()).count()),
                        phases[0], phases[1], phases[2], phases[3]);
      std::fputs(line, stdout);
      result = 0;
    }
  }
  platform::ShutdownToolkit();
  std::filesystem::remove_all(folder);
  return result;
}
