#include "bench/program_session.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string_view>
#include <thread>

#include "app/startup.h"
#include "app/vexa_app.h"
#include "bench/process_seconds.h"
#include "document/dwg_stream.h"
#include "document/vexa_doc.h"
#include "document/vexa_dwg_stream.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/ini_file.h"
#include "platform/message_box.h"
#include "platform/owl/doc_manager.h"
#include "platform/simulated_input.h"
#include "platform/simulated_motion.h"
#include "platform/toolkit.h"
#include "platform/win/winuser.h"
#include "shell/drawing_files.h"
#include "shell/vexa_frame.h"
#include "shell/vexa_mdi.h"
#include "shell/vexa_view.h"

namespace sim = platform::simulated;

namespace {

constexpr int kOnScreenPatienceMs = 20000;

// The margin between the sheet and the point where a click picks nothing:
// more than the pick radius of 16 pixels.
constexpr int kEmptyMargin = 30;

}  // namespace

// Answers every message box with its default and keeps its text; closing a
// changed drawing asks whether to save it, which the session declines.
class ProgramSession::BoxAnswers final : public platform::MessageBoxResponder {
 public:
  int Answer(HWND, std::string_view text, std::string_view, UINT type) override {
    texts.emplace_back(text);
    switch (type & MB_TYPEMASK) {
      case MB_YESNO:
      case MB_YESNOCANCEL: return IDNO;
      case MB_OKCANCEL:
      case MB_RETRYCANCEL: return IDCANCEL;
      default: return IDOK;
    }
  }
  std::vector<std::string> texts;
};

class ProgramSession::SessionApp final : public VexaApp {
 public:
  using VexaApp::VexaApp;
  void Start() {
    InitApplication();
    InitInstance();
  }
  bool Idle(long count) { return IdleAction(count); }
};

struct ProgramSession::Settings {
  std::filesystem::path folder;
  BoxAnswers boxes;
  platform::MessageBoxResponder* previousBoxes = nullptr;
  bool started = false;
};

ProgramSession::ProgramSession(const DrawingMaker& fill) : settings_(std::make_unique<Settings>()) {
  // The settings of a new installation, in a folder of the session's own;
  // without autosaving, whose timer would save the drawing in the middle of
  // a timed command now and then.
  std::string pattern = (std::filesystem::temp_directory_path() / "vexa-session-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    failure_ = "no folder for the settings";
    return;
  }
  settings_->folder = pattern;
  const std::filesystem::path ini = settings_->folder / "VEXACAD.INI";
  {
    std::ifstream defaults(VEXA_DEFAULT_SETTINGS, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(defaults)), std::istreambuf_iterator<char>());
    const size_t autoSave = text.find("AutoSave=");
    if (autoSave != std::string::npos)
      text.replace(autoSave, text.find_first_of("\r\n", autoSave) - autoSave, "AutoSave=0");
    std::ofstream(ini, std::ios::binary) << text;
  }
  Vexa::IniSetFile(ini.string().c_str());
  settings_->previousBoxes = platform::SetMessageBoxResponder(&settings_->boxes);
  const app::StartupResult started = app::StartUp();
  if (!started.ok) {
    failure_ = "the program did not start: " + started.message;
    return;
  }
  settings_->started = true;

  const std::filesystem::path drawing = settings_->folder / "RISBA.DFT";
  if (!SaveDrawing(fill, drawing, NativeDrawingStreamId)) {
    failure_ = "the drawing was not saved";
    return;
  }

  VexaAppOptions options;
  options.serveDde = false;
  options.files = {drawing.string()};
  application_ = std::make_unique<SessionApp>(std::move(options));
  application_->Start();
  if (!platform::WaitUntilOnScreen(application_->Frame()->GetHandle(), kOnScreenPatienceMs)) {
    failure_ = "the main window did not reach the screen";
    return;
  }
  view_ = first_ = dynamic_cast<VexaView*>(CurrentDrawingView());
  if (!view_) {
    failure_ = "the drawing did not open";
    return;
  }
  inputAt_ = std::chrono::steady_clock::now();
  inputCpu_ = ProcessSeconds();
  Answer();

  RECT client{};
  GetClientRect(ViewWindow(), &client);
  const BoundingBox sheet = view_->Sheet();
  const owl::TPoint high = view_->WorldToScreen(sheet.max);
  // Right of the sheet or above it (a fitted sheet lies in the lower left).
  if (client.right - high.x > 2 * kEmptyMargin)
    empty_ = POINT{(high.x + client.right) / 2, client.bottom / 2};
  else if (high.y > 2 * kEmptyMargin)
    empty_ = POINT{client.right / 2, high.y / 2};
  else
    failure_ = "the sheet fills the window";
}

ProgramSession::~ProgramSession() {
  application_.reset();
  platform::ProcessPendingMessages();
  if (settings_->started) app::ShutDown();
  platform::SetMessageBoxResponder(settings_->previousBoxes);
  std::error_code ignored;
  if (!settings_->folder.empty()) std::filesystem::remove_all(settings_->folder, ignored);
}

bool ProgramSession::SaveDrawing(const DrawingMaker& fill, const std::filesystem::path& path, int16_t streamId) {
  VexaDoc doc(nullptr);
  fill(*doc.masterList.EnsureOwnLibrary().NewBlock(nullptr));
  DwgStream* stream = FindDwgStream(streamId);
  return stream && stream->Write(path.string().c_str(), &doc);
}

HWND ProgramSession::ViewWindow() const { return view_->GetHandle(); }

const std::vector<std::string>& ProgramSession::Boxes() const { return settings_->boxes.texts; }

void ProgramSession::Key(const char* key, const char* text) {
  inputAt_ = std::chrono::steady_clock::now();
  inputCpu_ = ProcessSeconds();
  // The modifiers go down first and up last, each a key of its own, as the
  // keyboard sends them. Keys go to the window with the focus, whichever
  // the toolkit hands them.
  static constexpr std::pair<std::string_view, const char*> kModifiers[] = {
      {"Ctrl+", "Control"}, {"Alt+", "Alt"}, {"Shift+", "Shift"}};
  std::vector<const char*> held;
  for (std::string_view rest = key; !rest.empty();) {
    bool found = false;
    for (const auto& [prefix, name] : kModifiers) {
      if (rest.substr(0, prefix.size()) != prefix) continue;
      held.push_back(name);
      rest.remove_prefix(prefix.size());
      found = true;
    }
    if (!found) break;
  }
  for (const char* modifier : held) sim::KeyPress(ViewWindow(), modifier);
  sim::KeyPress(ViewWindow(), key, text);
  sim::KeyRelease(ViewWindow(), key);
  for (auto it = held.rbegin(); it != held.rend(); ++it) sim::KeyRelease(ViewWindow(), *it);
}

void ProgramSession::MoveTo(POINT p) {
  inputAt_ = std::chrono::steady_clock::now();
  inputCpu_ = ProcessSeconds();
  sim::MouseMove(ViewWindow(), p);
}

void ProgramSession::Click(POINT p) {
  inputAt_ = std::chrono::steady_clock::now();
  inputCpu_ = ProcessSeconds();
  sim::MousePress(ViewWindow(), p, sim::Button::Left);
  sim::MouseRelease(ViewWindow(), p, sim::Button::Left);
}

double ProgramSession::TimedOpen(const std::filesystem::path& path) {
  inputAt_ = std::chrono::steady_clock::now();
  inputCpu_ = ProcessSeconds();
  if (owl::TDocManager* manager = application_->GetDocManager()) OpenDrawingFile(*manager, path.string().c_str());
  double seconds = Answer();
  auto* opened = dynamic_cast<VexaView*>(CurrentDrawingView());
  if (!opened || opened == view_) return seconds;
  view_ = opened;
  // On a display the new window draws its picture once the window system
  // has shown it, which may come after the program went idle.
  while (view_->reRender || !view_->GetBackBitmap()) {
    if (seconds * 1e3 > kOnScreenPatienceMs) break;
    usleep(1000);
    platform::ProcessToolkitEvents();
    seconds = Answer();
  }
  return seconds;
}

void ProgramSession::CloseOpened() {
  owl::TDocManager* manager = application_->GetDocManager();
  if (view_ == first_ || !manager) return;
  manager->SetCurrentDoc(&view_->GetDocument());
  manager->CmFileClose();
  view_ = first_;
  Answer();
}

double ProgramSession::Answer() {
  // The program's own loop, which runs the idle work once nothing waits;
  // once that wants no more, the program waits for the user.
  platform::RunMessageLoop(
      [](void* self, long count) {
        if (!static_cast<ProgramSession*>(self)->application_->Idle(count)) PostQuitMessage(0);
        return true;
      },
      this);
  // The toolkit's repaint of what the program drew.
  platform::ProcessPendingMessages();
  answerCpu_ = ProcessSeconds() - inputCpu_;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - inputAt_).count();
}

void ProgramSession::InputNow() {
  inputAt_ = std::chrono::steady_clock::now();
  inputCpu_ = ProcessSeconds();
}

ProgramSession::Drag ProgramSession::DragPointer(const std::function<POINT(double seconds)>& path, double seconds,
                                                 double interval) {
  using Clock = std::chrono::steady_clock;
  const platform::simulated::QueuedPointer pointer(ViewWindow());
  const platform::simulated::ShownPictures pictures(ViewWindow());
  Drag drag;
  if (!pointer.IsValid()) return drag;
  // The positions are worked out ahead, on this thread: the other one only
  // reports them.
  const int motions = std::max(1, static_cast<int>(seconds / interval) + 1);
  std::vector<POINT> points;
  points.reserve(static_cast<size_t>(motions));
  for (int i = 0; i < motions; ++i) points.push_back(path(i * interval));

  const Clock::time_point start = Clock::now();
  const double startCpu = ProcessSeconds();
  std::atomic<bool> done{false};
  Clock::time_point lastMotion = start;
  std::thread hand([&] {
    for (int i = 0; i < motions; ++i) {
      std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                std::chrono::duration<double>(i * interval)));
      pointer.Move(points[static_cast<size_t>(i)]);
      lastMotion = Clock::now();
    }
    done.store(true, std::memory_order_release);
  });

  // The program's own loop; while the hand still moves, an idle program
  // looks for its next motion every millisecond.
  struct Loop {
    ProgramSession* session;
    std::atomic<bool>* done;
    bool idleDone = false;
  } loop{this, &done};
  platform::RunMessageLoop(
      [](void* context, long count) {
        auto* loop = static_cast<Loop*>(context);
        if (count == 0) loop->idleDone = false;
        if (!loop->idleDone && loop->session->application_->Idle(count)) return true;
        loop->idleDone = true;
        if (loop->done->load(std::memory_order_acquire)) {
          PostQuitMessage(0);
        } else {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
      },
      &loop);
  hand.join();
  // What the last motions still started.
  platform::ProcessPendingMessages();
  drag.processor = ProcessSeconds() - startCpu;
  drag.motions = motions;
  drag.pictures = pictures.Count();
  const Clock::time_point end = std::max(pictures.Last(), lastMotion);
  drag.seconds = std::chrono::duration<double>(end - start).count();
  drag.lag = std::chrono::duration<double>(end - lastMotion).count();
  return drag;
}
