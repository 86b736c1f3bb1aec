// Whole commands as the user waits for them: the program started with the
// benchmark drawing (WholeCommands) or the drawing of every kind
// (EveryKindCommands), the keys and clicks given to its drawing window, each
// timed from the input to the program's next answer, the window's repaint
// included (see program_session.h). Marking everything, a move (its base
// point, a step of its preview, its commit), a step of the previews of
// rotate, scale and mirror, delete, undo, copy, paste and the paste's
// commit, each with every object of the drawing marked.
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
#include <string>

#include "bench/benchmark_drawing.h"
#include "bench/every_kind_drawing.h"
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
  explicit CommandsFixture(ProgramSession::DrawingMaker fill) : fill_(std::move(fill)) {}
  void SetUp(benchmark::State& state) override {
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
    session_.reset();
  }

 protected:
  VexaView& View() const { return session_->View(); }
  int Marked() const { return static_cast<int>(View().marked.Count()); }
  int Live() const {
    int count = 0;
    for (const DObject* member = View().shownBlock->First(); member; member = member->Next())
      count += member->IsLive() ? 1 : 0;
    return count;
  }

  // One timed input: the iteration's time, and the fastest of them (the
  // machine's other work makes the others slower).
  void Took(benchmark::State& state, double seconds) {
    state.SetIterationTime(seconds);
    fastest_ = std::min(fastest_, seconds);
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
  bool StartModifier(UINT command, std::initializer_list<const char*> values) {
    PostMessage(session_->ViewWindow(), WM_COMMAND, command, 0);
    session_->Answer();
    SelModifier* modifier = RunningModifier();
    if (!modifier) return false;
    if (values.size() == 0) return true;
    auto* frame = dynamic_cast<PropertyFrame*>(owl::TWindow::FromHandle(modifier->ParamsFrame()));
    if (!frame) return false;
    int16_t id = 1;
    for (const char* value : values) {
      auto* row = dynamic_cast<TextProperty*>(frame->ListBox()->List()->Find(id++));
      if (!row || !row->SetText(value)) return false;
      row->SetModified(true);
    }
    frame->ListBox()->CloseWithOk();
    session_->Answer();
    return RunningModifier() == modifier;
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
  void TimeDelete(benchmark::State& state);
  void TimeUndo(benchmark::State& state);
  void TimeCopy(benchmark::State& state);
  void TimePaste(benchmark::State& state);
  void TimePasteCommit(benchmark::State& state);

  ProgramSession::DrawingMaker fill_;
  std::unique_ptr<ProgramSession> session_;
  POINT base_{0, 0};
  int objects_ = 0;            // live objects in the drawing
  int markable_ = 0;           // of them visible
  double fastest_ = HUGE_VAL;  // seconds
};

class WholeCommands : public CommandsFixture {
 public:
  WholeCommands() : CommandsFixture([](XBlock& top) { FillBenchmarkDrawing(top); }) {}
};

class EveryKindCommands : public CommandsFixture {
 public:
  EveryKindCommands() : CommandsFixture([](XBlock& top) { FillEveryKindDrawing(top, BenchmarkObjectCount); }) {}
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

}  // namespace

// Each command several times, a move's preview step many times; on each
// drawing.
#define WHOLE_COMMAND(name, count)                                                             \
  BENCHMARK_DEFINE_F(WholeCommands, name)(benchmark::State & state) { Time##name(state); }     \
  BENCHMARK_DEFINE_F(EveryKindCommands, name)(benchmark::State & state) { Time##name(state); } \
  BENCHMARK_REGISTER_F(WholeCommands, name)                                                    \
      ->Unit(benchmark::kMillisecond)                                                          \
      ->UseManualTime()                                                                        \
      ->Iterations(BenchIterations(count));                                                    \
  BENCHMARK_REGISTER_F(EveryKindCommands, name)                                                \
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
WHOLE_COMMAND(Delete, 5);
WHOLE_COMMAND(Undo, 5);
WHOLE_COMMAND(Copy, 5);
WHOLE_COMMAND(Paste, 5);
WHOLE_COMMAND(PasteCommit, 5);

