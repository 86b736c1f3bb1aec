// Start-up of the program in a new process, phase by phase: the toolkit,
// the program's start-up sequence (settings, language module, registries,
// fonts), the main window with its palettes, and its first paint; with the
// settings of a new installation.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/startup.h"
#include "app/vexa_app.h"
#include "bench/startup_phases.h"
#include "model/ini_file.h"
#include "platform/toolkit.h"

extern char** environ;

namespace {

constexpr const char* kPhases[] = {"toolkit", "startup", "main_window", "first_paint"};
constexpr int kPhaseCount = 4;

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

// Runs this program with StartUpOnceArgument; false when it failed.
bool StartInNewProcess(double (&phases)[kPhaseCount]) {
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
  const bool started = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  std::string output;
  char buffer[256];
  for (ssize_t got; started && (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    output.append(buffer, static_cast<size_t>(got));
  close(pipeEnds[0]);
  int status = 0;
  if (!started || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  std::istringstream in(output);
  for (double& phase : phases)
    if (!(in >> phase)) return false;
  return true;
}

void StartUpInFreshProcess(benchmark::State& state) {
  double total[kPhaseCount] = {};
  int runs = 0;
  for (auto _ : state) {
    double phases[kPhaseCount];
    if (!StartInNewProcess(phases)) {
      state.SkipWithError("the program did not start");
      break;
    }
    double sum = 0;
    for (int i = 0; i < kPhaseCount; ++i) {
      total[i] += phases[i];
      sum += phases[i];
    }
    ++runs;
    state.SetIterationTime(sum);
  }
  for (int i = 0; i < kPhaseCount && runs; ++i) state.counters[std::string(kPhases[i]) + "_ms"] = total[i] / runs * 1e3;
}

BENCHMARK(StartUpInFreshProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int StartUpOnce(int& argc, char** argv) {
  // The settings of a new installation, in a folder of their own.
  char pattern[] = "/tmp/vexa-bench-start-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::filesystem::path folder = pattern;
  const std::string ini = (folder / "VEXACAD.INI").string();
  std::filesystem::copy_file(VEXA_DEFAULT_SETTINGS, ini);
  Vexa::IniSetFile(ini.c_str());

  double phases[kPhaseCount];
  Clock::time_point at = Clock::now();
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
    {
      VexaAppOptions options;
      options.serveDde = false;
      BenchApp application(std::move(options));
      application.Start();
      lap(phases[2]);
      platform::ProcessPendingMessages();
      lap(phases[3]);
    }
    app::ShutDown();
    std::printf("%.9f %.9f %.9f %.9f\n", phases[0], phases[1], phases[2], phases[3]);
    result = 0;
  }
  platform::ShutdownToolkit();
  std::filesystem::remove_all(folder);
  return result;
}
