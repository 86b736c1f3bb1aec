/*
 * Runs the cutter export as one command. An object input lets the user pick a line or a circle,
 * and the contour followed from that pick is turned into every text record before anything is
 * written. A file replacement is then opened and the size and init records are written. After that
 * a timer writes one step record per tick and lights the step's element. Finish writes the end
 * record, commits the replacement and starts the configured program. StopOutput is the shared
 * teardown for the timer, the file handle and the temporary file, and it runs from Cancel, a
 * failed write and the destructor.
 */
#include "commands/stiro_command.h"

#include <sys/stat.h>

#include <cmath>
#include <typeindex>

#include "commands/cutter_record.h"
#include "commands/cutter_settings.h"
#include "commands/object_server.h"
#include "model/blocks/x_block.h"
#include "model/objects/d_block.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_line.h"
#include "model/vexa_string.h"
#include "platform/owl/dc.h"
#include "platform/owl/validators.h"
#include "platform/owl/window_dc.h"
#include "platform/win/file_replacement.h"
#include "platform/win/paths.h"
#include "platform/win/shellapi.h"
#include "shell/constructing_window.h"
#include "shell/program_messages.h"

namespace {

// Records end as in the program's other text exports, whatever the system.
constexpr const char* kLineEnd = "\r\n";

// The export's own messages, by string id with their built-in texts.
constexpr int kStringSettingUnusable = 2008;
constexpr int kStringSettingMissing = 2009;
constexpr int kStringBadCoordinates = 2010;
constexpr int kStringProgramFailed = 2011;

bool Finite(double v) { return std::isfinite(v); }

Vexa::String ErrorCaption() { return Vexa::String(151, "Napaka"); }

// The message of the string id with the value in place of its conversion.
std::string Message(int id, const char* builtIn, const std::string& value) {
  // Fill puts value where the text has its conversion, so for a missing setting the %s becomes the
  // key ReadCutterSettings named.
  return owl::TValidator::Fill(Vexa::String(id, builtIn).CStr(), {value});
}

}  // namespace

DEFINE_RESPONSE_TABLE1(StiroCommand, ConstWinCommand)
  EV_MESSAGE(UM_OS_PICKED, UmOsPicked),
  EV_MESSAGE(UM_OS_CANCELLED, UmOsCancelled),
  EV_WM_TIMER,
  EV_WM_CHAR,
END_RESPONSE_TABLE;

StiroCommand::StiroCommand(CommandOrigin& stencil, CEventHandler* before)
    : ConstWinCommand(stencil, before), classes_{std::type_index(typeid(DLine)), std::type_index(typeid(DCircle))} {
  // Without a window or a block there is nothing to pick from, so the command quits before any
  // object input is made.
  if (!window || !GetBlock()) {
    Quit();
    return;
  }
  // The input offers only the classes in classes_ (lines and circles) and writes its result into
  // element and pick; its messages come back to UmOsPicked and UmOsCancelled.
  new OSList(this, window, &element, &pick, classes_);
}

StiroCommand::~StiroCommand() { StopOutput(); }

bool StiroCommand::Mine(LPARAM owner) const {
  // The sender travels in LPARAM; comparing through CEHOwner makes both sides point at the same
  // base.
  return reinterpret_cast<const CEHOwner*>(owner) == static_cast<const CEHOwner*>(this);
}

void StiroCommand::StopOutput() {
  // The window may be going: the timer is stopped by the handle it ran on.
  if (timerWindow_) ::KillTimer(timerWindow_, IDT_CUTTER);
  timerWindow_ = nullptr;
  writing_ = false;
  if (output_) std::fclose(output_);
  output_ = nullptr;
  replacement_.reset();  // removes the temporary file
}

void StiroCommand::Cancel() {
  StopOutput();
  ConstWinCommand::Cancel();
}

LRESULT StiroCommand::UmOsCancelled(WPARAM, LPARAM owner) {
  // A message from another object input is declined and answered with 0.
  if (!Mine(owner)) return Decline(), 0;
  Quit();
  return 1;
}

LRESULT StiroCommand::UmOsPicked(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  DBlock* block = GetBlock();
  if (!element || !block) {
    Quit();
    return 1;
  }
  contour_ = FollowCutterContour(*block, *element, pick);
  // An empty contour leaves nothing to cut, so the command ends before the settings are read.
  if (contour_.steps.empty()) {
    Quit();
    return 1;
  }
  // StartOutput has already told the user why it failed, so quitting is all that remains.
  if (!StartOutput()) Quit();
  return 1;
}

bool StiroCommand::StartOutput() {
  CutterSettings settings;
  std::string badKey;
  const HWND hwnd = window->GetHandle();
  switch (ReadCutterSettings(settings, badKey)) {
    case CutterSettingsCheck::Usable: break;
    case CutterSettingsCheck::Missing: {
      const std::string text = Message(kStringSettingMissing, "Manjka nastavitev [Kalinor] %s.", badKey);
      ::MessageBox(hwnd, text.c_str(), ErrorCaption().CStr(), MB_OK | MB_ICONSTOP);
      return false;
    }
    case CutterSettingsCheck::Unusable: {
      const std::string text = Message(kStringSettingUnusable, "Nastavitev [Kalinor] %s ni uporabna.", badKey);
      ::MessageBox(hwnd, text.c_str(), ErrorCaption().CStr(), MB_OK | MB_ICONSTOP);
      return false;
    }
  }
  path_ = settings.file;
  program_ = settings.program;

  // Every record is made before anything is written: a number that is no
  // number must never reach the machine.
  const double f = settings.factor;
  // Without a shown block the extent is a default box. The size record takes width and height
  // scaled by the factor, so an extent 200 wide with factor 0.5 records 100.
  const BoundingBox extent = window->shownBlock ? window->shownBlock->extent : BoundingBox();
  const double width = (extent.max.x - extent.min.x) * f, height = (extent.max.y - extent.min.y) * f;
  bool finite = Finite(width) && Finite(height);
  stepRecords_.clear();
  stepRecords_.reserve(contour_.steps.size());
  for (const CutterStep& step : contour_.steps) {
    // An arc step records its scaled centre and its sweep, which is not scaled; a straight step
    // records its scaled end point.
    if (step.arc) {
      const double x = step.centre.x * f, y = step.centre.y * f;
      // finite gathers every check, so a single non-finite value anywhere stops the export before
      // the file is touched.
      finite = finite && Finite(x) && Finite(y) && Finite(step.sweep);
      stepRecords_.push_back(FormatCutterRecord(settings.arc, x, y, step.sweep) + kLineEnd);
    } else {
      const double x = step.end.x * f, y = step.end.y * f;
      finite = finite && Finite(x) && Finite(y);
      stepRecords_.push_back(FormatCutterRecord(settings.move, x, y) + kLineEnd);
    }
  }
  if (!finite) {
    const Vexa::String text(kStringBadCoordinates, "Kontura ali obseg risbe ima neveljavne koordinate.");
    ::MessageBox(hwnd, text.CStr(), ErrorCaption().CStr(), MB_OK | MB_ICONSTOP);
    return false;
  }
  endRecord_ = FormatCutterRecord(settings.end) + kLineEnd;

  // A folder, a device or a pipe is no file to replace (a pipe without a
  // reader would hang the program).
  const Vexa::String failed(878, "Zapis neuspešen!");
  const std::string file = CutterFilePath(path_);
  const std::string host = platform::HostPath(file);
  struct stat info;
  // A path that does not exist yet (stat fails) is accepted; an existing path must be a regular
  // file, and an empty host path is refused.
  const bool usable = !host.empty() && (stat(host.c_str(), &info) != 0 || S_ISREG(info.st_mode));
  if (usable) replacement_ = std::make_unique<platform::FileReplacement>(file);
  // The temporary file is opened in binary mode, so kLineEnd reaches the file byte for byte.
  if (usable && replacement_->IsReady()) output_ = std::fopen(replacement_->TempHostPath().c_str(), "wb");
  if (!output_) {
    // Dropping the replacement also removes its temporary file, if one was made.
    replacement_.reset();
    ::MessageBox(hwnd, failed.CStr(), path_.c_str(), MB_OK);
    return false;
  }
  if (!Write(FormatCutterRecord(settings.size, width, height) + kLineEnd) ||
      !Write(FormatCutterRecord(settings.init) + kLineEnd)) {
    WriteFailed();
    // WriteFailed has already quit, so returning true keeps UmOsPicked from quitting a second
    // time.
    return true;  // already quit
  }
  next_ = 0;
  writing_ = true;
  timerWindow_ = hwnd;
  ::SetTimer(hwnd, IDT_CUTTER, settings.timeout, nullptr);
  return true;
}

bool StiroCommand::Write(const std::string& record) {
  // A short write counts as a failure, and so does a file that is not open.
  return output_ && std::fwrite(record.data(), 1, record.size(), output_) == record.size();
}

void StiroCommand::WriteFailed() {
  const std::string path = path_;
  StopOutput();
  ::MessageBox(window ? window->GetHandle() : nullptr, Vexa::String(878, "Zapis neuspešen!").CStr(), path.c_str(),
               MB_OK);
  Quit();
}

void StiroCommand::Highlight(const DObject& lit) {
  if (!window) return;
  owl::TClientDC dc(window->GetHandle());
  dc.SetROP2(R2_COPYPEN);
  DrawEnv env(window, &dc, &window->coordSystem, DrawMode::Normal);
  env.SetColorOverride(window->selectedColor);
  lit.Draw(env);
}

bool StiroCommand::WriteNextStep() {
  const CutterStep& step = contour_.steps[next_];
  // next_ moves on only after a successful write, so a failed step is never counted as written.
  if (!Write(stepRecords_[next_])) return false;
  ++next_;
  if (step.element) Highlight(*step.element);
  return true;
}

void StiroCommand::EvTimer(UINT id) {
  // The window's own timers are not the export's.
  if (id != IDT_CUTTER || !writing_) {
    Decline();
    return;
  }
  // The tick after the last step finishes the export: with 3 steps, the fourth tick sees next_ ==
  // 3 and writes the end record.
  if (next_ >= contour_.steps.size()) {
    Finish();
    return;
  }
  if (!WriteNextStep()) WriteFailed();
}

void StiroCommand::EvChar(UINT, UINT, UINT) {
  if (!writing_) {
    Decline();
    return;
  }
  ::KillTimer(timerWindow_, IDT_CUTTER);
  timerWindow_ = nullptr;
  writing_ = false;
  while (next_ < contour_.steps.size()) {
    if (!WriteNextStep()) {
      WriteFailed();
      return;
    }
  }
  Finish();
}

bool StiroCommand::Finish() {
  if (!output_ || !replacement_) {
    // Nothing was written: nothing can be finished.
    StopOutput();
    return Quit();
  }
  if (timerWindow_) ::KillTimer(timerWindow_, IDT_CUTTER);
  timerWindow_ = nullptr;
  writing_ = false;
  // written needs the end record, a successful flush and no stream error. fclose is evaluated
  // first on the next line, so the handle is closed whatever these gave.
  bool written = Write(endRecord_) && std::fflush(output_) == 0 && !std::ferror(output_);
  written = std::fclose(output_) == 0 && written;
  output_ = nullptr;
  // Only a successful Commit changes the target file; on failure, WriteFailed's StopOutput drops
  // the replacement together with its temporary file.
  if (!written || !replacement_->Commit()) {
    WriteFailed();
    return false;
  }
  // After the commit the replacement is released, so no later StopOutput has anything to remove.
  replacement_.reset();
  // An open contour is still written, but the program is not started and the user is told instead.
  if (!contour_.IsClosed()) {
    ::MessageBox(window->GetHandle(), Vexa::String(879, "Kontura ni sklenjena").CStr(), nullptr, MB_OK);
  } else {
    StartProgram();
  }
  return Command::Finish();
}

void StiroCommand::StartProgram() {
  // An empty program setting, or one of only blanks and tabs, means there is no program to start.
  if (program_.find_first_not_of(" \t") == std::string::npos) return;
  // WinExec returns a value greater than 31 on success.
  if (::WinExec(program_.c_str(), SW_SHOW) > 31) return;
  const std::string text =
      Message(kStringProgramFailed, "Programa ni mogoče zagnati: %s", platform::LastWinExecFailure());
  ::MessageBox(window->GetHandle(), text.c_str(), ErrorCaption().CStr(), MB_OK | MB_ICONSTOP);
}

StiroStencil::StiroStencil() : CommandStencil(CM_CUTTER, -1, "Kalinor", kNoKindMasks) {}
Command* StiroStencil::CreateCommand() { return new StiroCommand(*this); }
