/*
 * Implements the four circle commands on one base. The base constructor adopts a whole circle,
 * each subclass's step table asks for points or a typed radius, and Build turns the gathered
 * values into the circle's centre, radius and arc angles. Point reports (accepted, cancelled,
 * moved) arrive as messages and are handled only when IsReportFor matches this command; otherwise
 * they are declined for other handlers. Restart replaces the finished circle with an unmarked
 * whole copy, so the next circle starts at the same size. The arc step runs only while the
 * document's arc switch is on, and arcPhase decides whether it asks for A or B.
 */
#include "commands/circle_commands.h"

#include <cmath>

#include "commands/construction_geometry.h"
#include "commands/inverted_guides.h"
#include "commands/report_owner.h"
#include "commands/typed_rows.h"
#include "commands/unfinished_object.h"
#include "model/geometry_constants.h"
#include "model/objects/d_block.h"
#include "model/objects/d_circle.h"
#include "model/properties/property_box.h"
#include "model/vexa_string.h"
#include "shell/constructing_window.h"
#include "shell/program_messages.h"

// DOCCircle

DEFINE_RESPONSE_TABLE1(DOCCircle, DObjectConstructor)
  EV_MESSAGE(UM_CIRCLE_STEP, UmCircleStep),
  EV_WM_KEYDOWN,
END_RESPONSE_TABLE;

// The circle starts whole, with its end at Angle360; Adopt takes ownership and the returned
// pointer is kept as circle.
DOCCircle::DOCCircle(CommandOrigin& stencil, CEventHandler* before) : DObjectConstructor(stencil, before) {
  auto made = std::make_unique<DCircle>();
  made->end = Angle360;
  circle = static_cast<DCircle*>(Adopt(std::move(made)));
}

DOCCircle::~DOCCircle() { TakeOutUnfinished(object); }

// False without a window, so ArcStep then goes straight to the next step.
bool DOCCircle::ArcsOn() const { return window && window->document->switches.arc; }

void DOCCircle::ArcStep() {
  if (!ArcsOn()) {
    NextStep();
    return;
  }
  // arcPhase picks which end the requested point fills: false fills A (arcStart), true fills B
  // (arcEnd).
  RequestPoint(arcPhase ? &arcEnd : &arcStart);
}

void DOCCircle::SetArc(const VPt& from, const VPt& to) {
  // The start and end angles are written straight into the circle; reversed is the Space toggle,
  // which exchanges the ends.
  construction::ArcBetween(circle->centre, from, to, reversed, circle->start, circle->end);
}

void DOCCircle::SetWhole() {
  circle->start = Angle0;
  circle->end = Angle360;
}

// A missing circle is invalid, and so is a radius of exactly ZeroRadius or less, a NaN or infinite
// radius, or a non-finite centre.
bool DOCCircle::IsValid() {
  return circle && circle->radius > ZeroRadius && std::isfinite(circle->radius) &&
         construction::IsFinite(circle->centre);
}

int DOCCircle::Restart() {
  if (const DCircle* finished = circle) {
    // The next circle: the finished one's geometry and properties, whole,
    // and never the marking automatic marking has just set.
    auto copy = std::make_unique<DCircle>(*finished);
    copy->flags = static_cast<uint16_t>(copy->flags & ~DObject::Marked);
    copy->start = Angle0;
    copy->end = Angle360;
    circle = static_cast<DCircle*>(Adopt(std::move(copy)));
  }
  // The arc step of the next circle asks for A first again.
  arcPhase = false;
  return DObjectConstructor::Restart();
}

void DOCCircle::AskRadius() {
  previewDrawable = false;
  const Vexa::String caption(852, "Krog");
  const Vexa::String row(830, "Polmer : ");
  // The row writes the typed value straight into radius; if the pop-up cannot be opened, the step
  // is undone with Back.
  if (!OpenParams(caption.CStr(), new PropertyList({new TypedNumberRow(1, row.CStr(), &radius)}))) Back();
}

LRESULT DOCCircle::RadiusClosed(WPARAM ok, LPARAM opener) {
  // Closings of a pop-up this command did not open are declined with 0. An ok of 0 (cancel) steps
  // back; a radius at or below ZeroRadius, or a non-finite one, reopens the same step.
  if (!TakeParamsClosed(opener)) return Decline(), 0;
  if (!ok) Back();
  else if (radius > ZeroRadius && std::isfinite(radius)) NextStep();
  else GotoStep(CurrentStep());  // no circle has that radius: the pop-up again
  return 1;
}

LRESULT DOCCircle::NextOnReport(WPARAM, LPARAM owner) {
  // All three report handlers have this shape: a report for another owner is declined and returns
  // 0, so other handlers can take it.
  if (!IsReportFor(this, owner)) return Decline(), 0;
  NextStep();
  return 1;
}

LRESULT DOCCircle::BackOnReport(WPARAM, LPARAM owner) {
  if (!IsReportFor(this, owner)) return Decline(), 0;
  Back();
  return 1;
}

LRESULT DOCCircle::PreviewOnReport(WPARAM, LPARAM owner) {
  if (!IsReportFor(this, owner)) return Decline(), 0;
  UpdatePreview();
  return 1;
}

LRESULT DOCCircle::UmCircleStep(WPARAM next, LPARAM) {
  // A nonzero next goes forward; zero steps back.
  if (next) NextStep();
  else Back();
  return 1;
}

void DOCCircle::EvKeyDown(UINT key, UINT, UINT) {
  // Space reverses the arc only while B is asked (arcPhase), and the preview redraws at once; any
  // other key, or Space before that point, is declined.
  if (key == VK_SPACE && arcPhase) {
    reversed = !reversed;
    UpdatePreview();
    return;
  }
  Decline();
}

// DOCCircleCenterPnt

DEFINE_RESPONSE_TABLE1(DOCCircleCenterPnt, DOCCircle)
  EV_MESSAGE(UM_PS_ACCEPTED, NextOnReport),
  EV_MESSAGE(UM_PS_CANCELLED, BackOnReport),
  EV_MESSAGE(UM_PS_MOVED, UmPsMoved),
END_RESPONSE_TABLE;

DOCCircleCenterPnt::DOCCircleCenterPnt(CommandOrigin& stencil, CEventHandler* before) : DOCCircle(stencil, before) {
  Start();
}

const StepRecord* DOCCircleCenterPnt::StepTable() {
  // Step values 0, 1 and ArcStepValue; the third entry is the arc step, which ArcStep skips when
  // arcs are off.
  static const StepRecord table[] = {
      MakeStep(&DOCCircleCenterPnt::AskCentre, 0, true),
      MakeStep(&DOCCircleCenterPnt::AskPoint, 1, false),
      MakeStep(&DOCCircleCenterPnt::ArcStep, ArcStepValue, false),
  };
  return table;
}

void DOCCircleCenterPnt::AskCentre() {
  previewDrawable = false;
  RequestPoint(&centre);
}

void DOCCircleCenterPnt::AskPoint() {
  // arcPhase is set here, so the arc step after the radius point asks directly for B, and the
  // radius point itself serves as A.
  arcPhase = true;
  RequestPoint(&cursor);
}

void DOCCircleCenterPnt::Build() {
  if (!circle) return;
  radiusPoint = cursor;
  circle->centre = centre;
  circle->radius = centre.Distance(radiusPoint);
  // Past the point step with arcs on, the arc runs from the radius point to B; otherwise the
  // circle is whole. For example, centre (0,0) and cursor (3,4) give radius 5.
  if (ArcsOn() && CurrentStep() > 1) {
    SetArc(radiusPoint, arcEnd);
  } else {
    arcPhase = true;
    SetWhole();
  }
  previewDrawable = true;
}

void DOCCircleCenterPnt::TogglePreview() {
  // The radius line is toggled together with the circle, and only while the circle is not yet
  // live.
  if (previewDrawable && circle && !circle->IsLive() && window) {
    const VPt radiusLine[] = {circle->centre, radiusPoint};
    DrawInvertedPolyline(*window, radiusLine, 2);
  }
  DOCCircle::TogglePreview();
}

LRESULT DOCCircleCenterPnt::UmPsMoved(WPARAM, LPARAM owner) {
  if (!IsReportFor(this, owner)) return Decline(), 0;
  // At step value 0 only the centre is being placed, so there is nothing to preview.
  if (CurrentStepValue() != 0) UpdatePreview();
  return 1;
}

// DOCCircle3Pts

DEFINE_RESPONSE_TABLE1(DOCCircle3Pts, DOCCircle)
  EV_MESSAGE(UM_PS_ACCEPTED, NextOnReport),
  EV_MESSAGE(UM_PS_CANCELLED, BackOnReport),
  EV_MESSAGE(UM_PS_MOVED, UmPsMoved),
END_RESPONSE_TABLE;

DOCCircle3Pts::DOCCircle3Pts(CommandOrigin& stencil, CEventHandler* before) : DOCCircle(stencil, before) { Start(); }

const StepRecord* DOCCircle3Pts::StepTable() {
  static const StepRecord table[] = {
      MakeStep(&DOCCircle3Pts::AskP1, 0, true),
      MakeStep(&DOCCircle3Pts::AskP2, 1, false),
      MakeStep(&DOCCircle3Pts::AskP3, 2, false),
  };
  return table;
}

void DOCCircle3Pts::AskP1() {
  previewDrawable = false;
  RequestPoint(&p1);
}

void DOCCircle3Pts::AskP2() {
  // p2 and p3 start at p1, so Build gives a zero-radius circle at p1 until the cursor moves.
  p2 = p3 = p1;
  RequestPoint(&p2);
}

void DOCCircle3Pts::AskP3() {
  // With p3 equal to p2 the determinant is 0 and CircleThrough gives radius 0, so Build stops
  // early until the third point moves off.
  p3 = p2;
  RequestPoint(&p3);
}

void DOCCircle3Pts::Build() {
  if (!circle) return;
  q1 = p1;
  q2 = p2;
  q3 = p3;
  // At the second point, P1P2 is the circle's diameter: P1 (0,0) and P2 (4,0) give centre (2,0)
  // and radius 2.
  if (CurrentStep() == 1) {
    circle->centre = VPt((q1.x + q2.x) / 2, (q1.y + q2.y) / 2);
    circle->radius = q1.Distance(q2) / 2;
    SetWhole();
    previewDrawable = true;
    return;
  }
  const construction::Circle through = construction::CircleThrough(q1, q2, q3);
  circle->centre = through.centre;
  circle->radius = through.radius;
  if (through.radius == 0) return;  // on one line: no circle
  if (ArcsOn() && CurrentStep() > 1) {
    construction::ArcThrough(circle->centre, q1, q2, q3, circle->start, circle->end);
  } else {
    SetWhole();
  }
  previewDrawable = true;
}

void DOCCircle3Pts::TogglePreview() {
  if (previewDrawable && circle && !circle->IsLive() && window) {
    // When any two points coincide, only the segment q1-q2 is drawn.
    const bool triangle = !(q1 == q2) && !(q2 == q3) && !(q3 == q1);
    const VPt sides[] = {q1, q2, q3, q1};
    DrawInvertedPolyline(*window, sides, triangle ? 4 : 2);
  }
  DOCCircle::TogglePreview();
}

LRESULT DOCCircle3Pts::UmPsMoved(WPARAM, LPARAM owner) {
  if (!IsReportFor(this, owner)) return Decline(), 0;
  if (CurrentStepValue() != 0) UpdatePreview();
  return 1;
}

// DOCCirclePtsRadius

DEFINE_RESPONSE_TABLE1(DOCCirclePtsRadius, DOCCircle)
  EV_MESSAGE(UM_PARAMS_CLOSED, RadiusClosed),
  EV_MESSAGE(UM_PS_ACCEPTED, UmPsAccepted),
  EV_MESSAGE(UM_PS_CANCELLED, BackOnReport),
  EV_MESSAGE(UM_PS_MOVED, UmPsMoved),
END_RESPONSE_TABLE;

DOCCirclePtsRadius::DOCCirclePtsRadius(CommandOrigin& stencil, CEventHandler* before) : DOCCircle(stencil, before) {
  Start();
}

const StepRecord* DOCCirclePtsRadius::StepTable() {
  // The radius comes first, through the pop-up, and its value then holds for both points.
  static const StepRecord table[] = {
      MakeStep(&DOCCirclePtsRadius::AskRadius, 0, true),
      MakeStep(&DOCCirclePtsRadius::AskP1, 1, true),
      MakeStep(&DOCCirclePtsRadius::AskP2, 2, false),
  };
  return table;
}

void DOCCirclePtsRadius::AskP1() {
  previewDrawable = false;
  RequestPoint(&p1);
}

void DOCCirclePtsRadius::AskP2() {
  // P2 starts at P1, so the first Build finds coincident points and valid stays false until the
  // cursor moves.
  p2 = p1;
  RequestPoint(&p2);
}

void DOCCirclePtsRadius::Build() {
  if (!circle) return;
  l1 = p1;
  l2 = p2;
  construction::Circle found;
  // The centre is written even when there is no circle (it is then P1), and the radius only when
  // there is one. For example, radius 5 through (0,0) and (6,0) gives half chord 3, rise 4 and
  // centre (3,4), left of P1->P2.
  valid = construction::CircleOfRadiusThrough(l1, l2, radius, found);
  circle->centre = found.centre;
  if (!valid) return;
  circle->radius = found.radius;
  // CurrentStep() above 1 means the second point is being placed; the arc then lies between the
  // two points.
  if (ArcsOn() && CurrentStep() > 1) {
    arcPhase = true;
    SetArc(l1, l2);
  } else {
    SetWhole();
  }
  previewDrawable = true;
}

// The chord always; the circle only while there is one.
void DOCCirclePtsRadius::TogglePreview() {
  if (!previewDrawable || !circle) return;
  if (!circle->IsLive() && window) {
    const VPt chord[] = {l1, l2};
    DrawInvertedPolyline(*window, chord, 2);
  }
  if (valid) {
    DOCCircle::TogglePreview();
  } else {
    // Without a circle the base toggle is skipped, but previewShown still flips, keeping the shown
    // state in step with the chord just toggled.
    previewShown = !previewShown;
  }
}

LRESULT DOCCirclePtsRadius::UmPsAccepted(WPARAM, LPARAM owner) {
  if (!IsReportFor(this, owner)) return Decline(), 0;
  // On accepting the second point, the preview is erased and the circle is rebuilt from the final
  // point before the command goes on.
  if (CurrentStepValue() == 2) {
    ErasePreview();
    Build();
    if (!valid) {
      GotoStep(CurrentStep());  // no such circle: the second point again
      return 1;
    }
  }
  NextStep();
  return 1;
}

LRESULT DOCCirclePtsRadius::UmPsMoved(WPARAM, LPARAM owner) {
  if (!IsReportFor(this, owner)) return Decline(), 0;
  // Only the second point has a preview; before it there is no chord.
  if (CurrentStepValue() == 2) UpdatePreview();
  return 1;
}

// DOCCircleCenterRadius

DEFINE_RESPONSE_TABLE1(DOCCircleCenterRadius, DOCCircle)
  EV_MESSAGE(UM_PARAMS_CLOSED, RadiusClosed),
  EV_MESSAGE(UM_PS_ACCEPTED, UmPsAccepted),
  EV_MESSAGE(UM_PS_CANCELLED, BackOnReport),
  EV_MESSAGE(UM_PS_MOVED, PreviewOnReport),
END_RESPONSE_TABLE;

DOCCircleCenterRadius::DOCCircleCenterRadius(CommandOrigin& stencil, CEventHandler* before)
    : DOCCircle(stencil, before) {
  Start();
}

const StepRecord* DOCCircleCenterRadius::StepTable() {
  // The steps are the radius, the centre, then the arc step, which UmPsAccepted runs a second time
  // for B.
  static const StepRecord table[] = {
      MakeStep(&DOCCircleCenterRadius::AskRadius, 0, true),
      MakeStep(&DOCCircleCenterRadius::AskCentre, 1, true),
      MakeStep(&DOCCircleCenterRadius::ArcStep, ArcStepValue, false),
  };
  return table;
}

// Back from the arc's end the arc is asked from its start again.
void DOCCircleCenterRadius::AskCentre() {
  arcPhase = false;
  RequestPoint(&centre);
}

void DOCCircleCenterRadius::Build() {
  if (!circle) return;
  circle->radius = radius;
  circle->centre = centre;
  // The arc is built only once A is given (arcPhase); while A is asked, the circle previews whole.
  if (ArcsOn() && CurrentStep() > 1 && arcPhase) {
    SetArc(arcStart, arcEnd);
  } else {
    arcPhase = false;
    SetWhole();
  }
  previewDrawable = true;
}

LRESULT DOCCircleCenterRadius::UmPsAccepted(WPARAM, LPARAM owner) {
  if (!IsReportFor(this, owner)) return Decline(), 0;
  // Step 2 is the arc step. StandAt(1) followed by NextStep brings the command back to step 2, now
  // asking for B.
  if (!arcPhase && CurrentStep() == 2) {
    // A is given: the arc step runs again for B.
    arcPhase = true;
    StandAt(1);
  }
  NextStep();
  return 1;
}

// The group

namespace {

// One stencil type per command class; CreateCommand makes a new command of that class bound to
// this stencil.
template <class C>
class CircleStencil : public DObjectConstructorStencil {
 public:
  CircleStencil(uint32_t id, int labelId, const char* label)
      : DObjectConstructorStencil(id, Vexa::String(labelId, label).CStr()) {}
  Command* CreateCommand() override { return new C(*this); }
};

}  // namespace

DObjectConstDesc& CircleCommandGroup() {
  // A function-local static, so the group is built once, on the first call; its first command id
  // is the centre + point command.
  static DObjectConstDesc group(
      Vexa::String(852, "Krog").CStr(), CM_CIRCLE_CENTER_PNT,
      {new CircleStencil<DOCCircleCenterPnt>(CM_CIRCLE_CENTER_PNT, 853, "center + točka"),
       new CircleStencil<DOCCircle3Pts>(CM_CIRCLE_3PTS, 854, "3 točke"),
       new CircleStencil<DOCCirclePtsRadius>(CM_CIRCLE_PTS_RADIUS, 855, "Polmer + 2 točki"),
       new CircleStencil<DOCCircleCenterRadius>(CM_CIRCLE_CENTER_RADIUS, 856, "Polmer + središče")});
  return group;
}
