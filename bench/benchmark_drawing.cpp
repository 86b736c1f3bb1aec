/*
 * Builds the benchmark drawing, registers the classes it needs and times reading the drawing back.
 * BenchmarkDocument::SetUp creates the registries, then a supervisor that knows blocks, lines and
 * circles, then a document whose new block is filled with the grid; TearDown releases these in
 * reverse and deletes the per-process file. TimeOpening saves once through the stream found by the
 * fixture's id and reads the file back on each iteration. TimeOpeningInFreshProcesses instead
 * spawns this program with OpenOnceArgument, whose OpenNativeOnce reads the file and prints its
 * wall and processor seconds on stdout for the parent to parse.
 */
#include "bench/benchmark_drawing.h"

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/model_registries.h"
#include "bench/process_seconds.h"
#include "document/document_module.h"
#include "document/dwg_stream.h"
#include "document/vexa_doc.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/catalog/app_supervisor.h"
#include "model/catalog/method_catalog.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_line.h"
#include "model/objects/line_descriptors.h"
#include "model/objects/object_descriptors.h"
#include "model/vpt.h"
#include "platform/win/c_locale.h"

int BenchmarkObjects() {
  const char* text = std::getenv("BENCH_OBJECTS");
  // An unset or empty variable falls back to the default that ShortBenchRun chooses.
  if (!text || !*text) return ShortBenchRun() ? 5000 : 200000;
  char* end = nullptr;
  errno = 0;
  // errno is cleared first, so an overflow reported by strtol is not mixed up with a value left
  // over from an earlier call.
  const long count = std::strtol(text, &end, 10);
  // Far more than a drawing can hold in memory is a mistyped size.
  constexpr long Largest = 100000000;
  // Trailing characters, overflow, fewer than two rows (1 000 objects with rows of 500) or more
  // than Largest all end the program with status 2.
  if (errno != 0 || *end != '\0' || count < 2 * BenchmarkRowLength || count > Largest) {
    std::fprintf(stderr, "BENCH_OBJECTS=%s: a number of objects from %d to %ld is expected\n", text,
                 2 * BenchmarkRowLength, Largest);
    std::exit(2);
  }
  return static_cast<int>(count);
}

std::unique_ptr<DLine> MakeBenchmarkLine(const VPt& at) {
  // The line runs diagonally from the grid point to half a unit right and up, so it stays inside
  // its own 1 x 1 cell.
  return std::make_unique<DLine>(at, VPt(at.x + 0.5, at.y + 0.5));
}

std::unique_ptr<DCircle> MakeBenchmarkCircle(const VPt& at) {
  auto circle = std::make_unique<DCircle>();
  circle->centre = at;
  circle->radius = 0.25;
  // A new circle's start and end are both 0: an empty arc.
  circle->end = Angle(360, true);
  return circle;
}

void FillBenchmarkDrawing(XBlock& top) {
  // The extent is the row length by the number of full rows, 500 by 400 for 200 000 objects; a
  // partial last row (1 250 objects puts 250 at y = 2) lies on the extent's top edge.
  top.extent = BoundingBox(VPt(0, 0), VPt(BenchmarkRowLength, BenchmarkObjectCount / BenchmarkRowLength));
  for (int i = 0; i < BenchmarkObjectCount; ++i) {
    // Object i sits at column i % 500 and row i / 500, and even indices are lines; i = 1 001 is a
    // circle at (1, 2).
    const VPt at(i % BenchmarkRowLength, i / BenchmarkRowLength);
    if (i % 2 == 0)
      top.Add(MakeBenchmarkLine(at));
    else
      top.Add(MakeBenchmarkCircle(at));
  }
}

// Passed to posix_spawn so the child inherits BENCH_OBJECTS and the display settings, and so
// expects the same object count as the parent.
extern char** environ;

namespace {

// The document module and the classes of the benchmark drawing, as the
// program's start-up registers them.
std::unique_ptr<AppSupervisor> RegisterBenchmarkClasses() {
  BuildMethodCatalog();
  BuildDocumentModule();
  auto app = std::make_unique<AppSupervisor>();
  app->Register(DBlockDescriptor());
  app->Register(DLineDescriptor());
  app->Register(DCircleDescriptor());
  app->MakeCurrent();
  return app;
}

void ReleaseBenchmarkClasses(std::unique_ptr<AppSupervisor>& app) {
  // The undoing of RegisterBenchmarkClasses in reverse: no supervisor is current by the time it is
  // destroyed, and the module goes before the catalog is flushed.
  SetCurrentSupervisor(nullptr);
  app.reset();
  ReleaseDocumentModule();
  MethodCatalog().Flush();
}

// A default OpenTimes is the failure value that every error path in OpenInNewProcess returns.
struct OpenTimes {
  double wall = -1;  // negative when the open failed
  double cpu = 0;
};

// Runs this program with OpenOnceArgument; the seconds it printed.
OpenTimes OpenInNewProcess(const std::filesystem::path& file) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's stdout becomes the pipe's write end and the child closes its copy of the read end.
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  // Linux's link to the running executable, so the child is this same benchmark program.
  std::string program = "/proc/self/exe";
  std::string argument = OpenOnceArgument;
  std::string path = file.string();
  char* argv[] = {program.data(), argument.data(), path.data(), nullptr};
  pid_t child = 0;
  const bool started = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  // The parent closes its write end so that read returns 0 once the child exits, which ends the
  // loop below.
  close(pipeEnds[1]);
  std::string output;
  char buffer[64];
  for (ssize_t got; started && (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    output.append(buffer, static_cast<size_t>(got));
  close(pipeEnds[0]);
  int status = 0;
  // A failed start, a failed wait, an abnormal exit or a nonzero status (OpenNativeOnce returns 1
  // on a partial read) all give the failure value.
  if (!started || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  OpenTimes times;
  // Both numbers must parse; the child writes them with "%.9f %.9f".
  if (platform::ScanC(output.c_str(), "%lf %lf", &times.wall, &times.cpu) != 2) return {};
  return times;
}

}  // namespace

int OpenNativeOnce(const char* path) {
  std::unique_ptr<AppSupervisor> app = RegisterBenchmarkClasses();
  int result = 1;
  {
    auto doc = std::make_unique<VexaDoc>(nullptr);
    // Only the Read call is timed; making and destroying the document are left out.
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ProcessSeconds();
    const bool read = FindDwgStream(NativeDrawingStreamId)->Read(path, doc.get());
    const double cpu = ProcessSeconds() - cpuStart;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // Success needs the first own block to hold exactly BenchmarkObjectCount objects, which is why
    // the child must see the same BENCH_OBJECTS.
    if (read && doc->OwnBlocks() && doc->OwnBlocks()->First() &&
        doc->OwnBlocks()->First()->Count() == BenchmarkObjectCount) {
      char line[64];
      platform::FormatC(line, sizeof line, "%.9f %.9f\n", took.count(), cpu);
      std::fputs(line, stdout);
      result = 0;
    }
  }
  // The inner scope has already destroyed the document, so it was torn down while its classes were
  // still registered.
  ReleaseBenchmarkClasses(app);
  return result;
}

BenchmarkDocument::BenchmarkDocument(int16_t streamId, const char* extension)
    : streamId_(streamId), extension_(extension) {}

BenchmarkDocument::~BenchmarkDocument() = default;

void BenchmarkDocument::SetUp(benchmark::State&) {
  registries_ = std::make_unique<ModelRegistries>();
  app_ = RegisterBenchmarkClasses();
  doc_ = std::make_unique<VexaDoc>(nullptr);
  // The grid goes into a new block of the document's own library, the first own block that Open
  // later checks.
  FillBenchmarkDrawing(*doc_->masterList.EnsureOwnLibrary().NewBlock(nullptr));
  // The process id keeps concurrent runs apart, and the extension comes from the fixture's format.
  path_ = std::filesystem::temp_directory_path() / ("vexa-bench-" + std::to_string(getpid()) + extension_);
}

void BenchmarkDocument::TearDown(benchmark::State&) {
  // The document goes before its classes and the registries go last; the error_code overload makes
  // a missing file harmless.
  doc_.reset();
  ReleaseBenchmarkClasses(app_);
  registries_.reset();
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

// Assumes a handler for streamId_ is registered, because the result is dereferenced directly.
DwgStream& BenchmarkDocument::Stream() const { return *FindDwgStream(streamId_); }

bool BenchmarkDocument::Save() { return Stream().Write(path_.c_str(), doc_.get()); }

std::unique_ptr<VexaDoc> BenchmarkDocument::Open() {
  auto doc = std::make_unique<VexaDoc>(nullptr);
  if (!Stream().Read(path_.c_str(), doc.get())) return nullptr;
  const IntXBlockList* own = doc->OwnBlocks();
  // A partial read also yields null, so a truncated file cannot pass as a fast open.
  if (!own || !own->First() || own->First()->Count() != BenchmarkObjectCount) return nullptr;
  return doc;
}

void BenchmarkDocument::TimeOpening(benchmark::State& state) {
  if (!Save()) {
    state.SkipWithError("the drawing was not saved");
    return;
  }
  for (auto _ : state) {
    std::unique_ptr<VexaDoc> read = Open();
    if (!read) {
      state.SkipWithError("the drawing was not read whole");
      break;
    }
    // Closing the drawing is not part of opening it.
    state.PauseTiming();
    read.reset();
    state.ResumeTiming();
  }
}

void BenchmarkDocument::TimeOpeningInFreshProcesses(benchmark::State& state) {
  if (!Save()) {
    state.SkipWithError("the drawing was not saved");
    return;
  }
  double cpu = 0;
  for (auto _ : state) {
    const OpenTimes times = OpenInNewProcess(path_);
    if (times.wall < 0) {
      state.SkipWithError("a new process did not read the drawing whole");
      break;
    }
    // The child's own measured wall seconds are reported as this iteration's time.
    state.SetIterationTime(times.wall);
    cpu += times.cpu;
  }
  // The reading process's own processor time, apart from other load.
  state.counters["process_cpu_ms"] = benchmark::Counter(cpu * 1e3, benchmark::Counter::kAvgIterations);
}
