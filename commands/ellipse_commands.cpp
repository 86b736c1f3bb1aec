/*
 * Builds an ellipse or elliptic arc step by step on an unfinished DEllipse that the command adopts
 * at construction and again on each restart. DOCEllipse holds what both commands share: the arc
 * step run twice when arcs are on (arcStart first, then arcEnd with arcPhase set), Space reversing
 * the arc, and stepping back on cancelled input. DOCEllipse3Pts takes centre, axis point and a
 * second point. DOCEllipseEdit edits the semi-axes and rotation in a property list and then asks
 * only the centre.
 */
#include "commands/ellipse_commands.h"

#include <cmath>

#include "commands/construction_geometry.h"
#include "commands/inverted_guides.h"
#include "commands/report_owner.h"
#include "commands/typed_rows.h"
#include "commands/unfinished_object.h"
#include "model/geometry_constants.h"
#include "model/objects/d_block.h"
#include "model/objects/d_ellipse.h"
#include "model/properties/property_box.h"
#include "model/vexa_string.h"
#include "shell/constructing_window.h"
#include "shell/program_messages.h"

// DOCEllipse

DEFINE_RESPONSE_TABLE1(DOCEllipse, DObjectConstructor)
  EV_WM_KEYDOWN,
END_RESPONSE_TABLE;

DOCEllipse::DOCEllipse(CommandOrigin& stencil, CEventHandler* before) : DObjectConstructor(stencil, before) {
  auto made = std::make_unique<DEllipse>();
  made->end = Angle360;
  // Adopt takes the object; ellipse keeps a typed pointer to it.
  ellipse = static_cast<DEllipse*>(Adopt(std::move(made)));
}

DOCEllipse::~DOCEllipse() { TakeOutUnfinished(object); }

bool DOCEllipse::ArcsOn() const { return window && window->document->switches.arc; }

// Magnitudes are compared, so negative semi-axes typed into the rows still count.
bool DOCEllipse::HasBothAxes() const {
  return ellipse && std::fabs(ellipse->a) >= MinSemiAxis && std::fabs(ellipse->b) >= MinSemiAxis;
}

bool DOCEllipse::IsValid() {
  return HasBothAxes() && construction::IsFinite(ellipse->centre) && std::isfinite(ellipse->a) &&
         std::isfinite(ellipse->b) && std::isfinite(ellipse->rotation.Degrees());
}

void DOCEllipse::ArcStep() {
  // The last point may have been typed, without a move that built it.
  ErasePreview();
  Build();
  if (ArcsOn()) {
    DrawPreviewIfFocused();
    RequestPoint(arcPhase ? &arcEnd : &arcStart);
  } else if (HasBothAxes()) {
    NextStep();
  } else {
    Back();
  }
}

void DOCEllipse::SetArcAngles(int lastInputStep) {
  // While the start is asked the preview stays whole, with arcEnd equal to arcStart as Build set
  // it.
  if (ArcsOn() && CurrentStep() > lastInputStep && arcPhase) {
    construction::EllipseArcBetween(ellipse->centre, ellipse->rotation, arcStart, arcEnd, reversed, ellipse->start,
                                    ellipse->end);
  } else {
    ellipse->start = Angle0;
    ellipse->end = Angle360;
  }
}

void DOCEllipse::Accepted(int arcStep) {
  if (CurrentStep() == arcStep) {
    if (!arcPhase) {
      // A is given: the arc step runs again for B.
      arcPhase = true;
      // StandAt one step earlier and the NextStep below land on the arc step again, so ArcStep now
      // asks arcEnd.
      StandAt(arcStep - 1);
    } else {
      ErasePreview();
      Build();
      if (!HasBothAxes()) {
        Back();
        return;
      }
    }
  }
  NextStep();
}

int DOCEllipse::Restart() {
  if (const DEllipse* finished = ellipse) {
    // The next ellipse: the finished one's geometry and properties, whole,
    // and never the marking automatic marking has just set.
    auto copy = std::make_unique<DEllipse>(*finished);
    // The copy would otherwise start out marked.
    copy->flags = static_cast<uint16_t>(copy->flags & ~DObject::Marked);
    copy->start = Angle0;
    copy->end = Angle360;
    ellipse = static_cast<DEllipse*>(Adopt(std::move(copy)));
  }
  arcPhase = false;
  return DObjectConstructor::Restart();
}

LRESULT DOCEllipse::BackOnReport(WPARAM, LPARAM owner) {
  if (!IsReportFor(this, owner)) return Decline(), 0;
  Back();
  return 1;
}

void DOCEllipse::EvKeyDown(UINT key, UINT, UINT) {
  // Other keys, and Space outside the arc phase, are declined and pass on.
  if (key == VK_SPACE && arcPhase) {
    reversed = !reversed;
    UpdatePreview();
    return;
  }
  Decline();
}

// DOCEllipse3Pts

DEFINE_RESPONSE_TABLE1(DOCEllipse3Pts, DOCEllipse)
  EV_MESSAGE(UM_PS_ACCEPTED, UmPsAccepted),
  EV_MESSAGE(UM_PS_CANCELLED, BackOnReport),
  EV_MESSAGE(UM_PS_MOVED, UmPsMoved),
  EV_MESSAGE(UM_PS_GETREFPOINT, UmPsGetRefPoint),
END_RESPONSE_TABLE;

DOCEllipse3Pts::DOCEllipse3Pts(CommandOrigin& stencil, CEventHandler* before) : DOCEllipse(stencil, before) {
  Start();
}

const StepRecord* DOCEllipse3Pts::StepTable() {
  static const StepRecord table[] = {
      MakeStep(&DOCEllipse3Pts::AskCentre, 0, true),
      MakeStep(&DOCEllipse3Pts::AskAxis, 1, false),
      MakeStep(&DOCEllipse3Pts::AskSecond, 2, false),
      MakeStep(&DOCEllipse3Pts::ArcStep, ArcStepValue, false),
  };
  return table;
}

void DOCEllipse3Pts::AskCentre() {
  previewDrawable = false;
  RequestPoint(&centre);
}

void DOCEllipse3Pts::AskAxis() {
  // Zero axes until the second point gives them, so HasBothAxes fails meanwhile.
  if (ellipse) ellipse->a = ellipse->b = 0;
  second = axisPoint = centre;
  RequestPoint(&axisPoint);
}

void DOCEllipse3Pts::AskSecond() {
  // Stepping back from the arc step clears the arc phase, so the arc is asked from its start
  // again.
  arcPhase = false;
  second = axisPoint;
  UpdatePreview();
  RequestPoint(&second);
}

void DOCEllipse3Pts::Build() {
  if (!ellipse) return;
  // TogglePreview draws from these copies, so the erasing call repeats exactly the strokes the
  // drawing call made, however the inputs changed since.
  shownCentre_ = centre;
  shownAxis_ = axisPoint;
  shownStep_ = CurrentStep();
  shownArcPhase_ = arcPhase;
  if (!arcPhase) arcEnd = arcStart;
  shownStart = arcStart;
  shownEnd = arcEnd;
  ellipse->centre = centre;
  // The axes exist only from the second-point step on.
  if (shownStep_ >= 2) {
    const construction::EllipseAxes axes = construction::EllipseFromPoints(centre, axisPoint, second);
    ellipse->rotation = axes.inclination;
    ellipse->a = axes.a;
    ellipse->b = axes.b;
  }
  SetArcAngles(2);
  previewDrawable = true;
}

void DOCEllipse3Pts::TogglePreview() {
  if (!previewDrawable || !ellipse) return;
  if (!ellipse->IsLive() && window) {
    // At the arc step the guides are rays from the centre: to the start point alone, then in the
    // arc phase to both ends.
    if (shownStep_ == 3) {
      const VPt rays[] = {shownEnd, shownCentre_, shownStart};
      if (shownArcPhase_) DrawInvertedPolyline(*window, rays, 3);
      else DrawInvertedPolyline(*window, rays + 1, 2);
    } else {
      // The major axis runs from the axis point through the centre to its mirror. At step 2 the
      // minor axis follows perpendicular to the rotation, half-length b: rotation 0 and b 3 give
      // ±(0,3).
      const VPt major[] = {shownAxis_, shownCentre_, shownCentre_ + (shownCentre_ - shownAxis_)};
      DrawInvertedPolyline(*window, major, 3);
      if (shownStep_ == 2) {
        const double b = ellipse->b;
        const VPt across(-b * ellipse->rotation.Sin(), b * ellipse->rotation.Cos());
        const VPt minor[] = {shownCentre_ - across, shownCentre_ + across};
        DrawInvertedPolyline(*window, minor, 2);
      }
    }
  }
  // Before step 2 the ellipse is not drawn, but previewShown still flips so it stays paired with
  // the guides.
  if (shownStep_ >= 2) DOCEllipse::TogglePreview();
  else previewShown = !previewShown;
}

LRESULT DOCEllipse3Pts::UmPsAccepted(WPARAM, LPARAM owner) {
  if (!IsReportFor(this, owner)) return Decline(), 0;
  Accepted(3);
  return 1;
}

LRESULT DOCEllipse3Pts::UmPsMoved(WPARAM, LPARAM owner) {
  if (!IsReportFor(this, owner)) return Decline(), 0;
  // At step 0 no centre is given yet, so nothing is previewed.
  if (CurrentStep() > 0) UpdatePreview();
  return 1;
}

// Ortho snapping of the axis and the second point works from the centre.
LRESULT DOCEllipse3Pts::UmPsGetRefPoint(WPARAM, LPARAM target) {
  const int32_t step = CurrentStepValue();
  if (step != 1 && step != 2) return Decline(), 0;
  *reinterpret_cast<VPt*>(target) = centre;
  return 1;
}

// DOCEllipseEdit

DEFINE_RESPONSE_TABLE1(DOCEllipseEdit, DOCEllipse)
  EV_MESSAGE(UM_PARAMS_CLOSED, ParamsClosed),
  EV_MESSAGE(UM_PS_ACCEPTED, UmPsAccepted),
  EV_MESSAGE(UM_PS_CANCELLED, BackOnReport),
  EV_MESSAGE(UM_PS_MOVED, UmPsMoved),
END_RESPONSE_TABLE;

DOCEllipseEdit::DOCEllipseEdit(CommandOrigin& stencil, CEventHandler* before) : DOCEllipse(stencil, before) {
  Start();
}

const StepRecord* DOCEllipseEdit::StepTable() {
  static const StepRecord table[] = {
      MakeStep(&DOCEllipseEdit::AskParams, 0, true),
      MakeStep(&DOCEllipseEdit::AskCentre, 1, true),
      MakeStep(&DOCEllipseEdit::ArcStep, ArcStepValue, false),
  };
  return table;
}

// The rows edit the ellipse itself: the values stay for the next one.
void DOCEllipseEdit::AskParams() {
  previewDrawable = false;
  if (!ellipse) return;
  const Vexa::String caption(873, "Elipsa");
  const Vexa::String a(875, "Polos a : ");
  const Vexa::String b(876, "Polos b : ");
  const Vexa::String angle(825, "Kot : ");
  auto* rows = new PropertyList({new TypedNumberRow(1, a.CStr(), &ellipse->a),
                                 new TypedNumberRow(2, b.CStr(), &ellipse->b),
                                 new TypedAngleRow(3, angle.CStr(), &ellipse->rotation)});
  if (!OpenParams(caption.CStr(), rows)) Back();
}

// Back from the arc's end the arc is asked from its start again.
void DOCEllipseEdit::AskCentre() {
  previewDrawable = false;
  arcPhase = false;
  RequestPoint(&centre);
}

void DOCEllipseEdit::Build() {
  if (!ellipse) return;
  // At the parameter step the centre is not asked yet and is left as it is.
  if (CurrentStep() != 0) ellipse->centre = centre;
  if (!arcPhase) arcEnd = arcStart;
  SetArcAngles(1);
  previewDrawable = true;
}

LRESULT DOCEllipseEdit::ParamsClosed(WPARAM ok, LPARAM opener) {
  if (!TakeParamsClosed(opener)) return Decline(), 0;
  // OK moves on to the centre; cancelling steps back.
  if (ok) NextStep();
  else Back();
  return 1;
}

LRESULT DOCEllipseEdit::UmPsAccepted(WPARAM, LPARAM owner) {
  if (!IsReportFor(this, owner)) return Decline(), 0;
  Accepted(2);
  return 1;
}

LRESULT DOCEllipseEdit::UmPsMoved(WPARAM, LPARAM owner) {
  if (!IsReportFor(this, owner)) return Decline(), 0;
  if (CurrentStep() > 0) UpdatePreview();
  return 1;
}

// The group

namespace {

template <class C>
class EllipseStencil : public DObjectConstructorStencil {
 public:
  EllipseStencil(uint32_t id, int labelId, const char* label)
      : DObjectConstructorStencil(id, Vexa::String(labelId, label).CStr()) {}
  Command* CreateCommand() override { return new C(*this); }
};

}  // namespace

DObjectConstDesc& EllipseCommandGroup() {
  // Built once, on the first call, with one stencil per command.
  static DObjectConstDesc group(
      Vexa::String(873, "Elipsa").CStr(), CM_ELLIPSE_3PTS,
      {new EllipseStencil<DOCEllipse3Pts>(CM_ELLIPSE_3PTS, 874, "Središče + polosi a in b"),
       new EllipseStencil<DOCEllipseEdit>(CM_ELLIPSE_EDIT, 877, "Vpis parametrov")});
  return group;
}
