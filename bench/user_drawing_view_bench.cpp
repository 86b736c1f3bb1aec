// The drawing view on drawings as users have them, in a 1600 x 1000
// window: the drawing of every kind (every_kind_drawing.h) of
// BENCH_OBJECTS objects, as EveryKindView, and, when BENCH_DRAWING names a
// drawing file (native or DXF, by its extension), that drawing as the
// program reads it, as DrawingFileView. A full re-render into the back
// bitmap fitted, and at 16x and 64x about the sheet's middle; the mouse
// move of an object server following the cursor, also the first one after
// each change of the drawing; and a cursor step of a rotate with every
// object marked.
//
// The drawing's heap bytes per object, and what the view adds to them with
// its first paint (its back bitmap, the display list), show as counters.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "bench/benchmark_drawing.h"
#include "bench/every_kind_drawing.h"
#include "bench/full_hd_view.h"
#include "bench/heap_in_use.h"
#include "commands/object_server.h"
#include "commands/sel_rotate.h"
#include "document/dwg_stream.h"
#include "document/vexa_doc.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/file_exceptions.h"
#include "model/catalog/method_ids.h"
#include "model/ini_file.h"
#include "model/properties/property_frame.h"
#include "model/properties/property_list_box.h"
#include "model/properties/text_property.h"
#include "platform/message_box.h"
#include "platform/simulated_input.h"
#include "platform/toolkit.h"
#include "platform/win/winuser.h"
#include "shell/command_group_list.h"
#include "shell/palette_lists.h"
#include "shell/vexa_view.h"

namespace {

constexpr int ViewWidth = 1600;
constexpr int ViewHeight = 1000;
constexpr UINT kRotateCommand = 613, kSelectAllCommand = 625;

enum class Source { EveryKind, File };

const char* DrawingFile() {
  const char* path = std::getenv("BENCH_DRAWING");
  return path && *path ? path : nullptr;
}

// The handler that reads a file of that name; 0 for none.
int16_t StreamOf(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (extension == ".DFT") return NativeDrawingStreamId;
  if (extension == ".TPL") return NativeTemplateStreamId;
  if (extension == ".DXF") return DxfStreamId;
  return 0;
}

// Notes what the readers tell the user, and answers OK.
class NotedMessages : public platform::MessageBoxResponder {
 public:
  NotedMessages() : previous_(platform::SetMessageBoxResponder(this)) {}
  ~NotedMessages() override { platform::SetMessageBoxResponder(previous_); }
  int Answer(HWND, std::string_view text, std::string_view, UINT) override {
    if (!noted.empty()) noted += "; ";
    noted += text;
    return IDOK;
  }
  std::string noted;

 private:
  platform::MessageBoxResponder* previous_;
};

// While it lives, the settings file lets a window zoom in 64 times on its
// sheet (16 times without it): a settings file of its own, which holds
// that alone.
class DeepZoomSettings {
 public:
  DeepZoomSettings()
      : saved_(Vexa::IniFile()),
        file_(std::filesystem::temp_directory_path() / ("vexa-bench-zoom-" + std::to_string(getpid()) + ".ini")) {
    Vexa::IniSetFile(file_.c_str());
    Vexa::IniWriteInt("Defaults", "max_zoom_factor", 64);
  }
  ~DeepZoomSettings() {
    Vexa::IniSetFile(saved_.c_str());
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);
  }
  DeepZoomSettings(const DeepZoomSettings&) = delete;
  DeepZoomSettings& operator=(const DeepZoomSettings&) = delete;

 private:
  std::string saved_;
  std::filesystem::path file_;
};

// Stands for a command: the servers report to it.
class CommandOwner : public CEventHandler {
 public:
  explicit CommandOwner(CEHOwner* owner) : CEventHandler(owner) {}
};

// A drawing in a 1600 x 1000 view, fitted, as a window shows it after it
// opened, with its first paint done.
class DrawingInView {
 public:
  // False, with the benchmark skipped and why, when there is no drawing.
  bool Open(benchmark::State& state, Source source) {
    classes_ = std::make_unique<ProgramClasses>();
    const size_t before = HeapInUse();
    if (!(source == Source::EveryKind ? MakeEveryKind(state) : ReadFile(state))) return false;
    sheet_ = doc_->OwnBlocks()->First();
    const size_t made = HeapInUse();
    view_ = OpenViewOfSize(*doc_, ViewWidth, ViewHeight);
    Paint();
    const size_t painted = HeapInUse();
    made_ = made;
    objects_ = sheet_->Count() > 0 ? static_cast<double>(sheet_->Count()) : 1;
    state.counters["objects"] = static_cast<double>(sheet_->Count());
    if (kHeapStatistics) {
      state.counters["drawing_bytes/object"] = static_cast<double>(made - before) / objects_;
      state.counters["view_bytes/object"] = static_cast<double>(painted - made) / objects_;
    }
    return true;
  }
  ~DrawingInView() {
    if (lists_) {
      lists_->QuitAll();
      VexaView::CommandLists() = nullptr;
      platform::ProcessPendingMessages();
      lists_.reset();
    }
    view_.reset();
    platform::ProcessPendingMessages();
    doc_.reset();
    classes_.reset();
  }

  VexaView& View() { return *view_; }
  VexaDoc& Doc() { return *doc_; }
  HWND Hwnd() const { return view_->GetHandle(); }

  void Paint() {
    InvalidateRect(Hwnd(), nullptr, TRUE);
    UpdateWindow(Hwnd());
  }
  // zoom times closer than the sheet fitted, about the sheet's middle; the
  // counter shown: how many of the drawing's objects have a box that meets
  // the area shown. False, with the benchmark skipped, when the window
  // shows more.
  bool ZoomAboutMiddle(benchmark::State& state, double zoom) {
    const BoundingBox sheet = view_->Sheet();
    const VPt middle((sheet.min.x + sheet.max.x) / 2, (sheet.min.y + sheet.max.y) / 2);
    const VPt half((sheet.max.x - sheet.min.x) / zoom / 2, (sheet.max.y - sheet.min.y) / zoom / 2);
    view_->ZoomToBox(BoundingBox(middle - half, middle + half));
    platform::ProcessPendingMessages();
    // The window's shape may add to one side, never to both.
    const BoundingBox& shown = view_->world;
    if (shown.max.x - shown.min.x > 2 * half.x * 1.1 && shown.max.y - shown.min.y > 2 * half.y * 1.1) {
      state.SkipWithError("the view did not zoom in as far as asked");
      return false;
    }
    int meeting = 0;
    for (const DObject* member = sheet_->First(); member; member = member->Next())
      if (member->GetBoundingRect(view_->coordSystem).Meets(shown)) ++meeting;
    state.counters["shown"] = meeting;
    return true;
  }
  // The view_bytes counter then says the most the view held after its
  // first paint or after these: what the workers keep from a paint to the
  // next shows only once they have drawn.
  void ReRender(benchmark::State& state) {
    for (auto _ : state) {
      view_->reRender = true;
      Paint();
    }
    if (kHeapStatistics) {
      const double repainted = (static_cast<double>(HeapInUse()) - static_cast<double>(made_)) / objects_;
      state.counters["view_bytes/object"] = std::max<double>(state.counters["view_bytes/object"], repainted);
    }
  }
  void Command(UINT id) {
    view_->HandleMessage(WM_COMMAND, id, 0);
    SettleWindow(Hwnd());
  }
  // The rotate command with its editing list, started on the marked
  // objects, its angle given.
  SelModifier* StartRotate() {
    EditingStencils stencils;
    stencils.rotate = new SelRotateStencil(kRotateCommand, "Zasuk");
    lists_ = std::make_unique<MCommandGroupList>();
    lists_->Adopt(MakeEditingCommandList(stencils))->SetTarget(view_.get());
    VexaView::CommandLists() = lists_.get();
    Command(kRotateCommand);
    auto* rotate = dynamic_cast<SelModifier*>(lists_->Head()->Head()->RunningCommand());
    auto* frame = rotate ? dynamic_cast<PropertyFrame*>(owl::TWindow::FromHandle(rotate->ParamsFrame())) : nullptr;
    auto* angle = frame ? static_cast<TextProperty*>(frame->ListBox()->List()->Find(1)) : nullptr;
    if (!angle || !angle->SetText("30")) return nullptr;
    angle->SetModified(true);
    frame->ListBox()->CloseWithOk();
    SettleWindow(Hwnd());
    return rotate;
  }

 private:
  bool MakeEveryKind(benchmark::State& state) {
    doc_ = std::make_unique<VexaDoc>(nullptr);
    XBlock& top = *doc_->masterList.EnsureOwnLibrary().NewBlock(nullptr);
    FillEveryKindDrawing(top, BenchmarkObjectCount);
    // The drawing must hold what it stands for, or its figures mean
    // something else.
    const std::string missing = MissingKinds(top);
    if (!missing.empty()) {
      state.SkipWithError(("the drawing of every kind holds no " + missing).c_str());
      return false;
    }
    return true;
  }

  bool ReadFile(benchmark::State& state) {
    const char* path = DrawingFile();
    const int16_t stream = path ? StreamOf(path) : 0;
    DwgStream* handler = stream ? FindDwgStream(stream) : nullptr;
    if (!handler) {
      state.SkipWithError("BENCH_DRAWING names no drawing file (.DFT, .TPL or .DXF)");
      return false;
    }
    if (!std::filesystem::is_regular_file(path)) {
      state.SkipWithError((std::string("BENCH_DRAWING names no file: ") + path).c_str());
      return false;
    }
    doc_ = std::make_unique<VexaDoc>(nullptr);
    NotedMessages messages;
    // A file read in part opens as the part read, as the program opens it.
    bool read = true;
    try {
      read = handler->Read(path, doc_.get());
    } catch (const Vexa::EOFException&) {
      messages.Answer(nullptr, "read in part", "", 0);
    }
    if (!read || !doc_->OwnBlocks() || !doc_->OwnBlocks()->First()) {
      state.SkipWithError(("BENCH_DRAWING was not read: " + messages.noted).c_str());
      return false;
    }
    state.SetLabel(messages.noted.empty() ? std::filesystem::path(path).filename().string()
                                          : "read with messages: " + messages.noted);
    return true;
  }

  DeepZoomSettings settings_;
  std::unique_ptr<ProgramClasses> classes_;
  std::unique_ptr<VexaDoc> doc_;
  XBlock* sheet_ = nullptr;
  std::unique_ptr<VexaView> view_;
  std::unique_ptr<MCommandGroupList> lists_;
  size_t made_ = 0;  // the heap with the drawing made, before the view
  double objects_ = 1;
};

void ReRenderFitted(benchmark::State& state, Source source) {
  DrawingInView drawing;
  if (!drawing.Open(state, source)) return;
  drawing.ReRender(state);
}

void ReRenderAt16x(benchmark::State& state, Source source) {
  DrawingInView drawing;
  if (!drawing.Open(state, source) || !drawing.ZoomAboutMiddle(state, 16)) return;
  drawing.ReRender(state);
}

void ReRenderAt64x(benchmark::State& state, Source source) {
  DrawingInView drawing;
  if (!drawing.Open(state, source) || !drawing.ZoomAboutMiddle(state, 64)) return;
  drawing.ReRender(state);
}

// Client points spread over the window, one per move.
POINT NextPoint(int& step) {
  const int k = step++;
  return POINT{150 + (k * 37) % 1300, 100 + (k * 53) % 800};
}

// One mouse move as the window gets it, with the reports it posts.
void MoveMouse(DrawingInView& drawing, POINT p) {
  SendMessage(drawing.Hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
  platform::ProcessPendingMessages();
}

// An object server for end points following the cursor, fitted.
void SnapMouseMove(benchmark::State& state, Source source) {
  DrawingInView drawing;
  if (!drawing.Open(state, source)) return;
  SetFocus(drawing.Hwnd());
  DObject* object = nullptr;
  VPt pick;
  new OSMethod(new CommandOwner(&drawing.View()), &drawing.View(), &object, &pick, method::EndPoint);
  int step = 0;
  for (auto _ : state) MoveMouse(drawing, NextPoint(step));
}

// The first such move after each change of the drawing that did not say
// what it changed: the search builds its index of the drawing anew.
void FirstSnapAfterAChange(benchmark::State& state, Source source) {
  DrawingInView drawing;
  if (!drawing.Open(state, source)) return;
  SetFocus(drawing.Hwnd());
  DObject* object = nullptr;
  VPt pick;
  new OSMethod(new CommandOwner(&drawing.View()), &drawing.View(), &object, &pick, method::EndPoint);
  int step = 0;
  for (auto _ : state) {
    drawing.Doc().SetDirty();
    MoveMouse(drawing, NextPoint(step));
  }
}

// A cursor move of a rotate with every object marked: the clones turned
// about the cursor, their inverted preview taken off and drawn again.
void RotateCursorStep(benchmark::State& state, Source source) {
  DrawingInView drawing;
  if (!drawing.Open(state, source)) return;
  SetFocus(drawing.Hwnd());
  drawing.Command(kSelectAllCommand);
  if (!drawing.StartRotate()) {
    state.SkipWithError("the rotate's angle was not asked for");
    return;
  }
  MoveMouseTo(drawing.Hwnd(), {600, 520});
  int x = 1;
  for (auto _ : state) MoveMouseTo(drawing.Hwnd(), {600 + (x++ % 200), 520});
  platform::simulated::KeyPress(drawing.Hwnd(), "Esc", "\x1b");
  SettleWindow(drawing.Hwnd());
}

const bool registered = [] {
  struct Case {
    const char* name;
    void (*run)(benchmark::State&, Source);
  };
  static constexpr Case cases[] = {
      {"ReRenderFitted", &ReRenderFitted},
      {"ReRenderAt16x", &ReRenderAt16x},
      {"ReRenderAt64x", &ReRenderAt64x},
      {"SnapMouseMove", &SnapMouseMove},
      {"FirstSnapAfterAChange", &FirstSnapAfterAChange},
      {"RotateCursorStep", &RotateCursorStep},
  };
  // Processor time of all threads: the paint shares itself out over the
  // workers.
  for (const Case& c : cases) {
    benchmark::RegisterBenchmark((std::string("EveryKindView/") + c.name).c_str(), c.run, Source::EveryKind)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime();
    if (DrawingFile())
      benchmark::RegisterBenchmark((std::string("DrawingFileView/") + c.name).c_str(), c.run, Source::File)
          ->Unit(benchmark::kMillisecond)
          ->MeasureProcessCPUTime();
  }
  return true;
}();

}  // namespace
