#pragma once
// The steps a sequence is made of: what a user can do to the groups, the
// blocks and the pages of a drawing, each through the windows as the user
// does it. A step is chosen among those possible in the program's state,
// takes its further decisions (which window, row, value, button) from the
// same choices, and says what it did for the sequence's log.

#include <functional>
#include <span>
#include <string>

#include "fuzz/sequences/choices.h"
#include "fuzz/sequences/user_session.h"

class DObject;
class VexaView;

namespace sequences {

class StepContext {
 public:
  StepContext(UserSession& session, Choices& choices, std::string seedPath, std::string savedPath)
      : session(session), choices(choices), seedPath(std::move(seedPath)), savedPath(std::move(savedPath)) {}

  int Below(int bound) { return choices.Below(bound); }
  bool Chance(int percent) { return choices.Chance(percent); }
  // Adds to what the step says it did.
  void Say(const std::string& text);
  std::string TakeNote();
  // Runs the input with every modal dialog it opens answered by
  // AnswerDialog from the same choices.
  void Answered(const std::function<void()>& input);

  UserSession& session;
  Choices& choices;
  const std::string seedPath;   // the drawing every sequence can open
  const std::string savedPath;  // where the drawing is saved and read again

 private:
  std::string note_;
};

struct StepKind {
  const char* name;
  int weight;  // how often, among the steps possible at the time
  bool (*possible)(StepContext& context);
  void (*run)(StepContext& context);
};

// Drawings, objects and commands in the drawing window.
std::span<const StepKind> DrawingSteps();
// The groups windows.
std::span<const StepKind> GroupWindowSteps();
// The property pop-ups and the page navigator.
std::span<const StepKind> PopupSteps();

// Answers a modal dialog that a step's input opened: the block choosers
// (choose, remove a block), the groups chooser (move groups across), and
// any other by Cancel.
void AnswerDialog(StepContext& context, owl::TDialog& dialog);

// Shared by the steps: the drawing window and a click on a drawing point.
VexaView* DrawingView(StepContext& context);
POINT ScreenPoint(VexaView& view, double x, double y);
// A point of the object where a click picks it.
POINT PickPoint(VexaView& view, DObject& object);

}  // namespace sequences
