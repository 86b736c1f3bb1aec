// Whole commands as the user waits for them: the program started with the
// benchmark drawing (WholeCommands) or the drawing of every kind
// (EveryKindCommands, on one paint worker and on as many as the process
// may use: /workers:N), the keys and clicks given to its drawing window,
// each timed from the input to the program's next answer, the window's
// repaint included (see program_session.h), with the processor time of
// every thread of the program meanwhile (cpu_ms). Marking everything, a
// move (its base point, a step of its preview, its commit), the step that
// starts the previews of rotate, scale and mirror and a step of each,
// delete, undo, copy, paste and the paste's commit, each with every object
// of the drawing marked; and a drag of each preview for 3 seconds, a
// pointer motion every 8 ms, with the pictures shown per second (fps) and
// how long the picture kept changing after the pointer stopped (lag_ms).
//
// And the open of each drawing, saved as a native file and exported as DXF
// (which carries less of the drawing of every kind: no hatches, reference
// points or widths, dimensions in their parts), in the program started on
// an empty sheet, as a file dropped on it opens: timed to its first
// picture, with the program's processor time, all its threads'. With
// BENCH_DRAWING, the open of that file too (DrawingFileOpen).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>

#include "bench/benchmark_drawing.h"
#include "bench/every_kind_drawing.h"
#include "bench/paint_workers.h"
#include "bench/program_session.h"
#include "bench/short_run.h"
#include "commands/sel_modifier.h"
#include "document/dwg_stream.h"
#include "model/blocks/x_block.h"
#include "model/objects/d_block.h"
#include "model/properties/property_frame.h"
#include "model/properties/property_list_box.h"
#include "model/properties/text_property.h"
#include "platform/win/winuser.h"
#include "shell/command_group_list.h"
#include "shell/vexa_view.h"

namespace {

class CommandsFixture : public benchmark::Fixture {
 public:
  // byWorkers: the benchmark's argument is the paint's number of workers.
  CommandsFixture(ProgramSession::DrawingMaker fill, bool byWorkers) : fill_(std::move(fill)), byWorkers_(byWorkers) {}
  void SetUp(benchmark::State& state) override {
    const unsigned workers = byWorkers_ ? static_cast<unsigned>(state.range(0)) : AllPaintWorkers();
    UsePaintWorkers(workers);
    state.counters["workers"] = workers;
    session_ = std::make_unique<ProgramSession>(fill_);
    if (!session_->Failure().empty()) {
      state.SkipWithError(session_->Failure().c_str());
      return;
    }
    RECT client{};
    GetClientRect(session_->ViewWindow(), &client);
    state.counters["window_px"] = static_cast<double>(client.right) * client.bottom;
    const BoundingBox sheet = View().Sheet();
    const owl::TPoint middle =
        View().WorldToScreen(VPt((sheet.min.x + sheet.max.x) / 2, (sheet.min.y + sheet.max.y) / 2));
    base_ = POINT{middle.x, middle.y};
    // What marking all marks: the visible objects.
    objects_ = Live();
    MarkAll();
    markable_ = Marked();
    state.counters["marked"] = markable_;
    Unmark();
  }
  void TearDown(benchmark::State& state) override {
    if (fastest_ < HUGE_VAL) state.counters["fastest_ms"] = fastest_ * 1e3;
    // The processor time of every thread of the program per command: the
    // firmer figure on a busy machine.
    if (timed_ > 0) {
      state.counters["cpu_ms"] = processor_ / timed_ * 1e3;
      state.counters["least_cpu_ms"] = leastProcessor_ * 1e3;
    }
    session_.reset();
    UsePaintWorkers(AllPaintWorkers());
  }

 protected:
  // Whether the program started with its drawing: a session that did not
  // has skipped the benchmark with its reason, and takes no input.
  bool Started() const { return session_ && session_->Failure().empty(); }
  VexaView& View() const { return session_->View(); }
  int Marked() const { return static_cast<int>(View().marked.Count()); }
  int Live() const {
    int count = 0;
    for (const DObject* member = View().shownBlock->First(); member; member = member->Next())
      count += member->IsLive() ? 1 : 0;
    return count;
  }

  // One timed input: the iteration's time, and the fastest of them (the
  // machine's other work makes the others slower), with the processor time
  // the program took meanwhile.
  void Took(benchmark::State& state, double seconds) { Took(state, seconds, session_->AnswerProcessorTime()); }
  void Took(benchmark::State& state, double seconds, double processor) {
    state.SetIterationTime(seconds);
    fastest_ = std::min(fastest_, seconds);
    processor_ += processor;
    leastProcessor_ = std::min(leastProcessor_, processor);
    ++timed_;
  }

  // Untimed steps between the timed ones.
  void MarkAll() { session_->TimedKey("Ctrl+A"); }
  void Unmark() { session_->TimedClick(session_->Empty()); }
  bool EverythingMarked(benchmark::State& state) {
    if (Marked() == markable_ && markable_ > 0) return true;
    state.SkipWithError(
        ("marked " + std::to_string(Marked()) + " of the drawing's " + std::to_string(markable_) + " visible objects")
            .c_str());
    return false;
  }
  // Takes what a paste added (the marked objects) out of the drawing again.
  void RemovePasted() {
    std::vector<DObject*> pasted;
    View().marked.ForEach([&](DObject* object) { pasted.push_back(object); });
    View().marked.Flush();
    for (DObject* object : pasted) View().shownBlock->Remove(object);
    InvalidateRect(session_->ViewWindow(), nullptr, TRUE);
    session_->Answer();
  }

  // The running rotate, scale or mirror, or null.
  static SelModifier* RunningModifier() {
    for (CommandGroupList* list = VexaView::CommandLists()->Head(); list; list = list->Next())
      for (CommandGroup* group = list->Head(); group; group = group->Next())
        if (auto* modifier = dynamic_cast<SelModifier*>(group->RunningCommand())) return modifier;
    return nullptr;
  }
  // Starts the modifier as its menu item does, and answers its pop-up's
  // rows with the values, if it asks for any; false when it did not start.
  // begun: the seconds of the step that made the clones and showed them
  // (the pop-up's OK, or the command itself without one), and the
  // processor time then.
  struct Begun {
    double seconds = 0, processor = 0;
  };
  bool StartModifier(UINT command, std::initializer_list<const char*> values, Begun* begun = nullptr) {
    session_->InputNow();
    PostMessage(session_->ViewWindow(), WM_COMMAND, command, 0);
    double seconds = session_->Answer();
    SelModifier* modifier = RunningModifier();
    if (!modifier) return false;
    if (values.size() != 0) {
      auto* frame = dynamic_cast<PropertyFrame*>(owl::TWindow::FromHandle(modifier->ParamsFrame()));
      if (!frame) return false;
      int16_t id = 1;
      for (const char* value : values) {
        auto* row = dynamic_cast<TextProperty*>(frame->ListBox()->List()->Find(id++));
        if (!row || !row->SetText(value)) return false;
        row->SetModified(true);
      }
      session_->InputNow();
      frame->ListBox()->CloseWithOk();
      seconds = session_->Answer();
    }
    if (begun) *begun = Begun{seconds, session_->AnswerProcessorTime()};
    return RunningModifier() == modifier;
  }
  // The drag's figures as the benchmark's.
  void Dragged(benchmark::State& state, const ProgramSession::Drag& drag) {
    state.SetIterationTime(drag.seconds);
    state.counters["fps"] = drag.seconds > 0 ? drag.pictures / drag.seconds : 0;
    state.counters["lag_ms"] = drag.lag * 1e3;
    state.counters["pictures"] = drag.pictures;
    state.counters["motions"] = drag.motions;
    state.counters["cpu_ms"] = drag.processor * 1e3;
  }
  // A hand going round the middle of the window, a turn every 1.5 s.
  ProgramSession::Drag DragRound() {
    const POINT middle = base_;
    const double seconds = ShortBenchRun() ? 0.2 : 3.0;
    return session_->DragPointer(
        [middle](double t) {
          const double turn = 2 * std::numbers::pi * t / 1.5;
          return POINT{middle.x + static_cast<LONG>(std::lround(120 * std::cos(turn))),
                       middle.y + 10 + static_cast<LONG>(std::lround(80 * std::sin(turn)))};
        },
        seconds, 0.008);
  }

  // The timed commands, each on every drawing.
  void TimeMarkAll(benchmark::State& state);
  void TimeMoveBasePoint(benchmark::State& state);
  void TimeMoveStep(benchmark::State& state);
  void TimeMoveCommit(benchmark::State& state);
  void TimeTransformStep(benchmark::State& state, UINT command, std::initializer_list<const char*> values);
  void TimeRotateStep(benchmark::State& state) { TimeTransformStep(state, 613, {"30"}); }
  void TimeScaleStep(benchmark::State& state) { TimeTransformStep(state, 615, {"1.5", "0.5"}); }
  // Mirrored across the line under the pointer, of the many there.
  void TimeMirrorStep(benchmark::State& state) { TimeTransformStep(state, 614, {}); }
  // The step that makes the clones and shows them first.
  void TimeTransformStart(benchmark::State& state, UINT command, std::initializer_list<const char*> values);
  void TimeRotateStart(benchmark::State& state) { TimeTransformStart(state, 613, {"30"}); }
  void TimeScaleStart(benchmark::State& state) { TimeTransformStart(state, 615, {"1.5", "0.5"}); }
  void TimeMirrorStart(benchmark::State& state) { TimeTransformStart(state, 614, {}); }
  // The previews dragged.
  void TimeMoveDrag(benchmark::State& state);
  void TimeTransformDrag(benchmark::State& state, UINT command, std::initializer_list<const char*> values);
  void TimeRotateDrag(benchmark::State& state) { TimeTransformDrag(state, 613, {"30"}); }
  void TimeScaleDrag(benchmark::State& state) { TimeTransformDrag(state, 615, {"1.5", "0.5"}); }
  void TimeMirrorDrag(benchmark::State& state) { TimeTransformDrag(state, 614, {}); }
  void TimeDelete(benchmark::State& state);
  void TimeUndo(benchmark::State& state);
  void TimeCopy(benchmark::State& state);
  void TimePaste(benchmark::State& state);
  void TimePasteCommit(benchmark::State& state);

  ProgramSession::DrawingMaker fill_;
  bool byWorkers_;
  std::unique_ptr<ProgramSession> session_;
  POINT base_{0, 0};
  int objects_ = 0;            // live objects in the drawing
  int markable_ = 0;           // of them visible
  double fastest_ = HUGE_VAL;  // seconds
  double processor_ = 0.0, leastProcessor_ = HUGE_VAL;
  int timed_ = 0;
};

class WholeCommands : public CommandsFixture {
 public:
  WholeCommands() : CommandsFixture([](XBlock& top) { FillBenchmarkDrawing(top); }, false) {}
};

class EveryKindCommands : public CommandsFixture {
 public:
  EveryKindCommands()
      : CommandsFixture([](XBlock& top) { FillEveryKindDrawing(top, BenchmarkObjectCount); }, true) {}
};

constexpr POINT Shifted(POINT p, int dx, int dy) { return POINT{p.x + dx, p.y + dy}; }

void CommandsFixture::TimeMarkAll(benchmark::State& state) {
  for (auto _ : state) {
    Unmark();
    Took(state, session_->TimedKey("Ctrl+A"));
    if (!EverythingMarked(state)) break;
  }
}

void CommandsFixture::TimeMoveBasePoint(benchmark::State& state) {
  MarkAll();
  for (auto _ : state) {
    session_->TimedKey("F8");
    Took(state, session_->TimedClick(base_));
    session_->TimedKey("Esc", "\x1b");
    if (!EverythingMarked(state)) break;
  }
}

void CommandsFixture::TimeMoveStep(benchmark::State& state) {
  MarkAll();
  session_->TimedKey("F8");
  session_->TimedClick(base_);
  int step = 0;
  for (auto _ : state) Took(state, session_->TimedMove(Shifted(base_, 20 + step++ % 40, 10)));
  session_->TimedKey("Esc", "\x1b");
}

void CommandsFixture::TimeMoveCommit(benchmark::State& state) {
  MarkAll();
  for (auto _ : state) {
    session_->TimedKey("F8");
    session_->TimedClick(base_);
    const POINT target = Shifted(base_, 3, 2);
    session_->TimedMove(target);
    Took(state, session_->TimedClick(target));
    if (!EverythingMarked(state)) break;
  }
}

// A step of the preview, the clones following the pointer.
void CommandsFixture::TimeTransformStep(benchmark::State& state, UINT command,
                                        std::initializer_list<const char*> values) {
  MarkAll();
  if (!StartModifier(command, values)) {
    state.SkipWithError("the command did not start");
    return;
  }
  int step = 0;
  for (auto _ : state) Took(state, session_->TimedMove(Shifted(base_, 20 + step++ % 40, 10)));
  session_->TimedKey("Esc", "\x1b");
}

void CommandsFixture::TimeTransformStart(benchmark::State& state, UINT command,
                                         std::initializer_list<const char*> values) {
  MarkAll();
  for (auto _ : state) {
    Begun begun;
    if (!StartModifier(command, values, &begun)) {
      state.SkipWithError("the command did not start");
      break;
    }
    Took(state, begun.seconds, begun.processor);
    session_->TimedKey("Esc", "\x1b");
    if (!EverythingMarked(state)) break;
  }
}

void CommandsFixture::TimeMoveDrag(benchmark::State& state) {
  MarkAll();
  for (auto _ : state) {
    session_->TimedKey("F8");
    session_->TimedClick(base_);
    Dragged(state, DragRound());
    session_->TimedKey("Esc", "\x1b");
    if (!EverythingMarked(state)) break;
  }
}

void CommandsFixture::TimeTransformDrag(benchmark::State& state, UINT command,
                                        std::initializer_list<const char*> values) {
  MarkAll();
  for (auto _ : state) {
    if (!StartModifier(command, values)) {
      state.SkipWithError("the command did not start");
      break;
    }
    Dragged(state, DragRound());
    session_->TimedKey("Esc", "\x1b");
    if (!EverythingMarked(state)) break;
  }
}

void CommandsFixture::TimeDelete(benchmark::State& state) {
  MarkAll();
  for (auto _ : state) {
    Took(state, session_->TimedKey("Del"));
    if (Live() != objects_ - markable_) {
      state.SkipWithError("not everything was deleted");
      break;
    }
    session_->TimedKey("Alt+Backspace");
    MarkAll();
  }
}

void CommandsFixture::TimeUndo(benchmark::State& state) {
  MarkAll();
  for (auto _ : state) {
    session_->TimedKey("Del");
    Took(state, session_->TimedKey("Alt+Backspace"));
    if (Live() != objects_) {
      state.SkipWithError("not everything came back");
      break;
    }
    MarkAll();
  }
}

void CommandsFixture::TimeCopy(benchmark::State& state) {
  MarkAll();
  for (auto _ : state) {
    Took(state, session_->TimedKey("Ctrl+C"));
    if (!session_->Boxes().empty()) {
      state.SkipWithError(session_->Boxes().back().c_str());
      break;
    }
  }
}

// The paste up to the started move, whose preview follows the pointer.
void CommandsFixture::TimePaste(benchmark::State& state) {
  MarkAll();
  session_->TimedKey("Ctrl+C");
  for (auto _ : state) {
    Took(state, session_->TimedKey("Ctrl+V"));
    if (!EverythingMarked(state)) break;
    session_->TimedKey("Esc", "\x1b");
    RemovePasted();
  }
}

// The click that places the pasted objects.
void CommandsFixture::TimePasteCommit(benchmark::State& state) {
  MarkAll();
  session_->TimedKey("Ctrl+C");
  for (auto _ : state) {
    session_->TimedKey("Ctrl+V");
    const POINT target = Shifted(base_, 3, 2);
    session_->TimedMove(target);
    Took(state, session_->TimedClick(target));
    if (!EverythingMarked(state)) break;
    RemovePasted();
  }
}

// The drawings the opens time, each as a native file and as DXF, written
// once for all the runs of the program into a folder of their own,
// removed at its end.
class OpenedFiles {
 public:
  ~OpenedFiles() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  // The file of the drawing fill makes, named name, in the format of
  // streamId; empty when it was not written. A session must stand.
  std::filesystem::path Of(const ProgramSession::DrawingMaker& fill, const std::string& name, int16_t streamId) {
    if (folder_.empty()) {
      std::string pattern = (std::filesystem::temp_directory_path() / "vexa-open-XXXXXX").string();
      if (!mkdtemp(pattern.data())) return {};
      folder_ = pattern;
    }
    const std::filesystem::path path = folder_ / (name + (streamId == DxfStreamId ? ".DXF" : ".DFT"));
    if (!std::filesystem::exists(path) && !ProgramSession::SaveDrawing(fill, path, streamId)) return {};
    return path;
  }

 private:
  std::filesystem::path folder_;
};

// The drawing an open times: the benchmark drawing or the drawing of every
// kind in a format, or the file BENCH_DRAWING names.
struct OpenedDrawing {
  const char* name;
  ProgramSession::DrawingMaker fill;  // null for the named file
  int16_t streamId;
};

// Times opening the drawing in the program started on an empty sheet.
void TimeOpen(benchmark::State& state, const OpenedDrawing& drawing) {
  ProgramSession session([](XBlock& top) {
    top.extent = BoundingBox(VPt(0, 0), VPt(EveryKindSheetWidth, EveryKindSheetHeight));
  });
  if (!session.Failure().empty()) {
    state.SkipWithError(session.Failure().c_str());
    return;
  }
  static OpenedFiles files;
  const std::filesystem::path path = drawing.fill ? files.Of(drawing.fill, drawing.name, drawing.streamId)
                                                  : std::filesystem::path(std::getenv("BENCH_DRAWING"));
  if (path.empty() || !std::filesystem::is_regular_file(path)) {
    state.SkipWithError("the drawing was not saved");
    return;
  }
  double fastest = HUGE_VAL;
  for (auto _ : state) {
    const size_t boxes = session.Boxes().size();
    const VexaView* before = &session.View();
    const double seconds = session.TimedOpen(path);
    state.PauseTiming();
    state.SetIterationTime(seconds);
    fastest = std::min(fastest, seconds);
    const bool opened = &session.View() != before && session.View().shownBlock;
    if (opened) state.counters["objects"] = session.View().shownBlock->Count();
    session.CloseOpened();
    state.ResumeTiming();
    if (!opened) {
      state.SkipWithError("the drawing did not open");
      break;
    }
    // What a user's file tells on opening is part of opening it; the
    // benchmarks' own drawings open without a word.
    if (session.Boxes().size() == boxes) continue;
    if (drawing.fill) {
      state.SkipWithError(session.Boxes().back().c_str());
      break;
    }
    state.SetLabel("with the message: " + session.Boxes().back());
  }
  if (fastest < HUGE_VAL) state.counters["fastest_ms"] = fastest * 1e3;
}

const bool opensRegistered = [] {
  const auto add = [](const std::string& name, const OpenedDrawing& drawing) {
    benchmark::RegisterBenchmark(name.c_str(), TimeOpen, drawing)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->MeasureProcessCPUTime()
        ->Iterations(BenchIterations(3));
  };
  const ProgramSession::DrawingMaker benchmarkDrawing = [](XBlock& top) { FillBenchmarkDrawing(top); };
  const ProgramSession::DrawingMaker everyKind = [](XBlock& top) { FillEveryKindDrawing(top, BenchmarkObjectCount); };
  for (const auto& [format, streamId] : {std::pair{"Native", NativeDrawingStreamId}, std::pair{"Dxf", DxfStreamId}}) {
    add(std::string("WholeCommands/Open") + format, {"RISBA", benchmarkDrawing, streamId});
    add(std::string("EveryKindCommands/Open") + format, {"VSE", everyKind, streamId});
  }
  if (const char* named = std::getenv("BENCH_DRAWING"); named && *named) add("DrawingFileOpen", {"", nullptr, 0});
  return true;
}();

// The drawing of every kind on one paint worker and on all; with a single
// processor, once.
void OnePaintWorkerAndAll(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgName("workers")->Arg(1);
  if (AllPaintWorkers() > 1) benchmark->Arg(AllPaintWorkers());
}

// Each command several times, a preview's step many times, a drag once; on
// each drawing.
#define WHOLE_COMMAND(name, count)                                                             \
  BENCHMARK_DEFINE_F(WholeCommands, name)(benchmark::State & state) {                          \
    if (Started()) Time##name(state);                                                          \
  }                                                                                            \
  BENCHMARK_DEFINE_F(EveryKindCommands, name)(benchmark::State & state) {                      \
    if (Started()) Time##name(state);                                                          \
  }                                                                                            \
  BENCHMARK_REGISTER_F(WholeCommands, name)                                                    \
      ->Unit(benchmark::kMillisecond)                                                          \
      ->UseManualTime()                                                                        \
      ->Iterations(BenchIterations(count));                                                    \
  BENCHMARK_REGISTER_F(EveryKindCommands, name)                                                \
      ->Apply(OnePaintWorkerAndAll)                                                            \
      ->Unit(benchmark::kMillisecond)                                                          \
      ->UseManualTime()                                                                        \
      ->Iterations(BenchIterations(count))
WHOLE_COMMAND(MarkAll, 5);
WHOLE_COMMAND(MoveBasePoint, 5);
WHOLE_COMMAND(MoveStep, 30);
WHOLE_COMMAND(MoveCommit, 5);
WHOLE_COMMAND(RotateStep, 30);
WHOLE_COMMAND(ScaleStep, 30);
WHOLE_COMMAND(MirrorStep, 30);
WHOLE_COMMAND(RotateStart, 5);
WHOLE_COMMAND(ScaleStart, 5);
WHOLE_COMMAND(MirrorStart, 5);
WHOLE_COMMAND(MoveDrag, 1);
WHOLE_COMMAND(RotateDrag, 1);
WHOLE_COMMAND(ScaleDrag, 1);
WHOLE_COMMAND(MirrorDrag, 1);
WHOLE_COMMAND(Delete, 5);
WHOLE_COMMAND(Undo, 5);
WHOLE_COMMAND(Copy, 5);
WHOLE_COMMAND(Paste, 5);
WHOLE_COMMAND(PasteCommit, 5);

}  // namespace
