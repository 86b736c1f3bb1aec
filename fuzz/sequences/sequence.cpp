/*
 * Runs one sequence of simulated user steps against a session and checks every drawing after each
 * step. The constructor writes the seed drawing once. Run then empties the clipboard and deletes
 * the saved file, drops pending messages, and loops over weighted steps, logging each with its
 * note and the program's messages. After each step, windows are repainted and every block is drawn
 * and searched. The first object found following a group value that none of its groups holds ends
 * the loop and skips the final closing. While Run is active its title and log are published so a
 * sanitizer's death callback can print them.
 */
#include "fuzz/sequences/sequence.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <typeinfo>

#include "dialogs/group_lists.h"
#include "dialogs/group_window.h"
#include "document/vexa_doc.h"
#include "fuzz/driver/drawn_drawing.h"
#include "fuzz/sequences/seed_drawing.h"
#include "fuzz/sequences/steps.h"
#include "model/objects/d_object.h"
#include "model/objects/group_followers.h"
#include "model/properties/property_frame.h"
#include "model/properties/property_list_box.h"
#include "platform/win/clipboard.h"
#include "platform/win/codepage.h"
#include "platform/win/winuser.h"
#include "shell/vexa_view.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/common_interface_defs.h>
#endif

namespace sequences {
namespace {

// The sequence running, for the report of a sanitizer that ends the process.
const std::string* runningTitle = nullptr;
// Both pointers are set only for the length of Run and reset to null at its end.
const std::vector<std::string>* runningLog = nullptr;

// Marked maybe_unused because only the address sanitizer build refers to it.
[[maybe_unused]] void PrintRunningLog() {
  if (runningTitle && runningLog) std::fputs(FormatLog(*runningTitle, *runningLog).c_str(), stderr);
}

void Repaint(HWND hwnd) {
  if (!IsWindow(hwnd)) return;
  // Invalidating with erase and then calling UpdateWindow makes the window paint before the call
  // returns.
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
}

// The windows that show group values are painted again, as when they are
// uncovered: the groups windows' lists and the pop-ups' rows read the
// values they show. (The drawing windows paint what the program asks of
// them; every block is drawn besides, below.)
void RepaintWindows(UserSession& session) {
  for (VexaDoc* doc : session.Documents()) {
    for (owl::TView* view : doc->GetViewList()) {
      auto* window = dynamic_cast<VexaView*>(view);
      if (!window) continue;
      for (owl::TWindow* child : window->GetChildren())
        if (auto* frame = dynamic_cast<PropertyFrame*>(child); frame && frame->ListBox())
          Repaint(frame->ListBox()->GetHandle());
    }
  }
  for (GroupWindow* window : OpenGroupWindows()) {
    Repaint(window->LeftList()->GetHandle());
    Repaint(window->RightList()->GetHandle());
  }
  session.Settle();
}

// Returns an empty string when every check passes. Otherwise it stops at the first stray follower
// and names its dynamic type.
std::string CheckDrawings(UserSession& session) {
  RepaintWindows(session);
  for (VexaDoc* doc : session.Documents()) {
    fuzz::DrawEveryBlock(*doc);
    fuzz::SearchEveryBlock(*doc);
    if (const DObject* stray = FindStrayFollower(*doc))
      return std::string("an object (") + typeid(*stray).name() + ") follows a group value none of its groups holds";
  }
  return {};
}

// What a sequence before may have left: the clipboard and the saved file.
void ForgetEarlierSequences(const std::string& savedPath) {
  if (OpenClipboard(nullptr)) {
    EmptyClipboard();
    CloseClipboard();
  }
  std::error_code ignored;
  std::filesystem::remove(savedPath, ignored);
}

const StepKind& ChooseStep(StepContext& context) {
  std::vector<const StepKind*> possible;
  int total = 0;
  // Only steps whose predicate holds now are weighed, so a step is never chosen while its window
  // or editor is absent.
  for (auto steps : {DrawingSteps(), GroupWindowSteps(), PopupSteps()})
    for (const StepKind& step : steps)
      if (step.possible(context)) {
        possible.push_back(&step);
        total += step.weight;
      }
  // For example, with possible weights 4, 12 and 25, the total is 41. A pick of 20 passes 4
  // (leaving 16) and 12 (leaving 4), then 4 < 25 selects the third step.
  int pick = context.Below(total);
  for (const StepKind* step : possible) {
    if (pick < step->weight) return *step;
    pick -= step->weight;
  }
  return *possible.back();
}

}  // namespace

// Tracing is switched on by the mere presence of VEXA_SEQUENCE_TRACE, whatever its value.
SequenceRunner::SequenceRunner(UserSession& session)
    : session_(session),
      seedPath_(session.Folder() + "/ZACETNA.DFT"),
      savedPath_(session.Folder() + "/SHRANJENA.DFT"),
      trace_(std::getenv("VEXA_SEQUENCE_TRACE") != nullptr) {
  WriteSeedDrawing(seedPath_);
#ifdef __SANITIZE_ADDRESS__
  __sanitizer_set_death_callback(PrintRunningLog);
#endif
}

SequenceOutcome SequenceRunner::Run(Choices& choices, int maxSteps, const std::string& title,
                                    std::vector<std::string>& log) {
  runningTitle = &title;
  runningLog = &log;
  ForgetEarlierSequences(savedPath_);
  // Messages pending from before are discarded so they are not charged to the first step.
  session_.TakeMessages();
  StepContext context(session_, choices, seedPath_, savedPath_);
  SequenceOutcome outcome;
  // The loop stops at maxSteps or when the choices run out, whichever comes first.
  while (outcome.steps < maxSteps && !choices.Ended()) {
    const StepKind& step = ChooseStep(context);
    ++outcome.steps;
    // counts_ persists across runs, tallying how often each step name was chosen.
    ++counts_[step.name];
    log.push_back(std::to_string(outcome.steps) + ". " + step.name + ": ");
    if (trace_) std::fprintf(stderr, "%s", cp1250::ToUtf8(log.back()).c_str());
    // A modal dialog that any input of the step opens is answered.
    context.Answered([&] { step.run(context); });
    log.back() += context.TakeNote();
    // What the program told the user belongs to the step.
    for (std::string message : session_.TakeMessages()) {
      // Newlines become spaces so each step stays on a single log line.
      std::replace(message.begin(), message.end(), '\n', ' ');
      log.back() += " {" + message + "}";
    }
    // The trace prints only the part after the step's name, completing the line begun before the
    // step ran.
    if (trace_) std::fprintf(stderr, "%s\n", cp1250::ToUtf8(log.back().substr(log.back().find(": ") + 2)).c_str());
    outcome.failure = CheckDrawings(session_);
    if (!outcome.failure.empty()) break;
  }
  // After a failure the drawings stay open; closing runs only on a clean end.
  if (outcome.failure.empty()) {
    log.push_back("end: every drawing closed");
    session_.CloseEverything();
  }
  runningTitle = nullptr;
  runningLog = nullptr;
  return outcome;
}

std::string FormatLog(const std::string& title, const std::vector<std::string>& log) {
  std::string text = "Steps of " + title + ":\n";
  for (const std::string& line : log) text += "  " + line + "\n";
  // The whole text is converted from code page 1250 to UTF-8 in one pass.
  return cp1250::ToUtf8(text);
}

}  // namespace sequences
