#include "commands/line_commands.h"

#include <cmath>

#include "commands/point_server.h"
#include "model/objects/d_line.h"
#include "shell/program_messages.h"

DOCLine::DOCLine(CommandOrigin& stencil, CEventHandler* before) : DObjectConstructor(stencil, before) {
  line = static_cast<DLine*>(Adopt(std::make_unique<DLine>()));
}

bool DOCLine::IsValid() {
  if (!line) return false;
  const bool finite = std::isfinite(line->t1.x) && std::isfinite(line->t1.y) && std::isfinite(line->t2.x) &&
                      std::isfinite(line->t2.y);
  return finite && line->t1.Distance(line->t2) > 1e-6;
}

int DOCLine::Restart() {
  line = static_cast<DLine*>(Adopt(std::make_unique<DLine>()));
  return DObjectConstructor::Restart();
}

DEFINE_RESPONSE_TABLE1(DOCLine2Pts, DObjectConstructor)
  EV_MESSAGE(UM_PS_ACCEPTED, UmPsAccepted),
  EV_MESSAGE(UM_PS_CANCELLED, UmPsCancelled),
  EV_MESSAGE(UM_PS_MOVED, UmPsMoved),
  EV_MESSAGE(UM_PS_GETREFPOINT, UmPsGetRefPoint),
END_RESPONSE_TABLE;

DOCLine2Pts::DOCLine2Pts(CommandOrigin& stencil, CEventHandler* before) : DOCLine(stencil, before) { Start(); }

const StepRecord* DOCLine2Pts::StepTable() {
  static const StepRecord table[] = {
      MakeStep(&DOCLine2Pts::AskFirstPoint, 0, true),
      MakeStep(&DOCLine2Pts::AskSecondPoint, 1, false),
  };
  return table;
}

void DOCLine2Pts::AskFirstPoint() { RequestPoint(&first); }
void DOCLine2Pts::AskSecondPoint() {
  second = first;
  RequestPoint(&second);
}

void DOCLine2Pts::Build() {
  if (!line) return;
  line->t1 = first;
  line->t2 = second;
  previewDrawable = true;
}

bool DOCLine2Pts::Mine(LPARAM owner) const {
  return reinterpret_cast<const CEHOwner*>(owner) == static_cast<const CEHOwner*>(this);
}

LRESULT DOCLine2Pts::UmPsAccepted(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  NextStep();
  return 1;
}

LRESULT DOCLine2Pts::UmPsCancelled(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  Back();
  return 1;
}

LRESULT DOCLine2Pts::UmPsMoved(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  if (CurrentStepValue() == 1) UpdatePreview();
  return 1;
}

// The stored first point, not the line's: a click before the first preview
// rebuild is constrained against the right point.
LRESULT DOCLine2Pts::UmPsGetRefPoint(WPARAM, LPARAM target) {
  if (CurrentStepValue() != 1) return Decline(), 0;
  *reinterpret_cast<VPt*>(target) = first;
  return 1;
}

DObjectConstDesc& LineCommandGroup() {
  static DObjectConstDesc group("Črta", CM_LINE_2PTS, {new DOCSLine2Pts});
  return group;
}
