/*
 * Each line command walks its step table, asking for points, objects, or an angle and length,
 * rebuilding its adopted DLine in Build and committing it in Finish. DOCLine, the shared base,
 * handles chaining. A finished line's end becomes the window's chain point, where the next line
 * starts. The second line of a chain moves the first into a new block, which collects the lines
 * that follow. Server messages are answered only when they name this command as owner.
 * LineCommandGroup builds one stencil per kind.
 */
#include "commands/line_commands.h"

#include <cmath>
#include <typeinfo>

#include "commands/object_server.h"
#include "commands/point_server.h"
#include "model/catalog/method_ids.h"
#include "model/objects/d_block.h"
#include "model/objects/d_line.h"
#include "model/pairs/class_pair_tables.h"
#include "model/pairs/pair_params.h"
#include "model/pairs/tangent_params.h"
#include "model/properties/property_box.h"
#include "model/properties/text_property.h"
#include "model/vexa_string.h"
#include "shell/constructing_window.h"
#include "shell/program_messages.h"

namespace {

// A pick counts when world distance times scale is under this; 0.5 units at scale 20 is 10 pixels,
// which counts.
constexpr double PickPixels = 16.0;
// The pop-up rows edit copies and write them back on OK only.
constexpr unsigned char RowFlags = PropertyBox::kOwnCopy | PropertyBox::kWriteBack;

// For example, from (1, 2) with length 3 and direction 90 degrees, this gives (1, 5).
VPt PolarPoint(const VPt& from, double length, const Angle& direction) {
  return VPt(from.x + length * direction.Cos(), from.y + length * direction.Sin());
}

}  // namespace

// DOCLine

DEFINE_RESPONSE_TABLE1(DOCLine, DObjectConstructor)
  EV_MESSAGE(UM_PEN_UP, UmPenUp),
END_RESPONSE_TABLE;

DOCLine::DOCLine(CommandOrigin& stencil, CEventHandler* before) : DObjectConstructor(stencil, before) {
  // line is the adopted object, which Build fills in place.
  line = static_cast<DLine*>(Adopt(std::make_unique<DLine>()));
}

bool DOCLine::Mine(LPARAM owner) const {
  // The owner comes in lParam and must be this command seen as its CEHOwner base.
  return reinterpret_cast<const CEHOwner*>(owner) == static_cast<const CEHOwner*>(this);
}

bool DOCLine::WithinPick(const DObject* object, const VPt& point) const {
  // A missing object or window makes every pick miss.
  return object && window && object->Distance(window->coordSystem, point) * window->scale < PickPixels;
}

// Non-finite ends, or ends within 1e-6 of each other, are refused.
bool DOCLine::IsValid() {
  if (!line) return false;
  const bool finite = std::isfinite(line->t1.x) && std::isfinite(line->t1.y) && std::isfinite(line->t2.x) &&
                      std::isfinite(line->t2.y);
  return finite && line->t1.Distance(line->t2) > 1e-6;
}

bool DOCLine::Quit() {
  if (window) window->ClearChain(true);
  return DObjectConstructor::Quit();
}

// On refusal, closing is cleared so the failed close does not end the chain in Restart. Otherwise
// the line is linked into any chain, its end becomes the chain point, and it is committed.
bool DOCLine::Finish() {
  ErasePreview();
  Build();
  if (!IsValid()) {
    closing = false;
    return Refuse();
  }
  if (window) {
    if (DLine* chained = window->IsChaining() ? window->LiveChainLine() : nullptr) {
      // Only the first continuation makes the block; chainBlock then stays set, so later lines are
      // added straight to the owner of the live line.
      if (!window->chainBlock) {
        // The second line of a chain: both go into a new block where the
        // first one stood.
        DBlock* holder = chained->Owner();
        auto* block = static_cast<DBlock*>(holder->Add(std::make_unique<DBlock>(holder->GetDrawing())));
        block->Add(chained);
        window->chainBlock = true;
      }
      chained->Owner()->Add(line);
    }
    window->penDown = true;
    window->chainPoint = line->t2;
    window->lastChainLine = line;
    // This builds a construction aid for the line when the document's switch asks for one.
    if (window->document->switches.constAid) window->CallMethod(method::MakeConstructionAid, line, nullptr);
  }
  DrawFinished();
  Commit(line);
  return Command::Finish();
}

// The next line is adopted with the finished one's ends copied. After a closed polyline, the chain
// ends and the preview is turned off.
int DOCLine::Restart() {
  const DLine* finished = line;
  auto next = std::make_unique<DLine>();
  if (finished) {
    next->t1 = finished->t1;
    next->t2 = finished->t2;
  }
  line = static_cast<DLine*>(Adopt(std::move(next)));
  if (closing) {
    if (window) window->ClearChain(true);
    previewDrawable = false;
  }
  return DObjectConstructor::Restart();
}

// The rows edit the caller's fields on OK, and ParamsClosed moves on from there; if the box cannot
// open, the command goes back a step.
void DOCLine::AskAngleAndLength(Angle* direction, double* length) {
  const Vexa::String caption(833, "Črta");
  const Vexa::String angle(825, "Kot : ");
  const Vexa::String size(835, "Dolžina : ");
  auto* rows = new PropertyList({new AngleProperty(1, angle.CStr(), direction, RowFlags),
                                 new DoubleProperty(2, size.CStr(), length, RowFlags)});
  if (!OpenParams(caption.CStr(), rows)) Back();
}

LRESULT DOCLine::UmPenUp(WPARAM, LPARAM) {
  Quit();
  return 1;
}

// Each report handler declines another command's message, and otherwise steps forward, steps back,
// or refreshes the preview.
LRESULT DOCLine::NextOnReport(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  NextStep();
  return 1;
}

LRESULT DOCLine::BackOnReport(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  Back();
  return 1;
}

LRESULT DOCLine::PreviewOnReport(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  UpdatePreview();
  return 1;
}

// Only the params box this command opened is handled here.
LRESULT DOCLine::ParamsClosed(WPARAM ok, LPARAM opener) {
  if (!TakeParamsClosed(opener)) return Decline(), 0;
  if (ok) NextStep();
  else Back();
  return 1;
}

// DOCLine2Pts

DEFINE_RESPONSE_TABLE1(DOCLine2Pts, DOCLine)
  EV_MESSAGE(UM_PS_ACCEPTED, NextOnReport),
  EV_MESSAGE(UM_PS_CANCELLED, UmPsCancelled),
  EV_MESSAGE(UM_PS_MOVED, UmPsMoved),
  EV_MESSAGE(UM_PS_GETREFPOINT, UmPsGetRefPoint),
  EV_WM_CHAR,
END_RESPONSE_TABLE;

DOCLine2Pts::DOCLine2Pts(CommandOrigin& stencil, CEventHandler* before) : DOCLine(stencil, before) { Start(); }

// The step values 0 and 1 are what the handlers test through CurrentStepValue.
const StepRecord* DOCLine2Pts::StepTable() {
  static const StepRecord table[] = {
      MakeStep(&DOCLine2Pts::AskFirstPoint, 0, true),
      MakeStep(&DOCLine2Pts::AskSecondPoint, 1, false),
  };
  return table;
}

// While chaining, the chain point is the start and this step is skipped; otherwise no preview
// shows until the end moves.
void DOCLine2Pts::AskFirstPoint() {
  closing = false;
  if (window && window->IsChaining()) {
    first = window->chainPoint;
    NextStep();
    return;
  }
  previewDrawable = false;
  RequestPoint(&first);
}

void DOCLine2Pts::AskSecondPoint() {
  // The end starts on the first point, so an early Build gives a zero-length line.
  second = first;
  if (window) {
    window->penDown = true;
    window->chainPoint = first;
  }
  RequestPoint(&second);
}

void DOCLine2Pts::Build() {
  if (!line) return;
  line->t1 = first;
  line->t2 = second;
  previewDrawable = true;
}

// Only a chain already held in a block can close. The end snaps to the start of the block's first
// line, and closing marks the finish for Restart.
void DOCLine2Pts::ClosePolyline() {
  if (!window || !window->IsChaining() || !window->chainBlock) return;
  DLine* chained = window->LiveChainLine();
  DBlock* chain = chained ? chained->Owner() : nullptr;
  auto* start = chain ? dynamic_cast<DLine*>(chain->First()) : nullptr;
  if (!start) return;
  CloseInputs();
  second = start->t1;
  closing = true;
  Finish();
}

LRESULT DOCLine2Pts::UmPsCancelled(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  // Cancelling the end while chaining ends the chain and returns to the first point with no
  // preview.
  if (CurrentStepValue() == 1 && window && window->IsChaining()) {
    window->ClearChain(true);
    Back();
    previewDrawable = false;
  } else {
    Back();
  }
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
  // Only answered while the end point is asked.
  if (CurrentStepValue() != 1) return Decline(), 0;
  *reinterpret_cast<VPt*>(target) = first;
  return 1;
}

void DOCLine2Pts::EvChar(UINT key, UINT, UINT) {
  // Space while the end is asked closes the polyline, and the key is declined in every case.
  if (key == ' ' && CurrentStepValue() == 1) ClosePolyline();
  Decline();
}

// DOCLinePtAngLen

DEFINE_RESPONSE_TABLE1(DOCLinePtAngLen, DOCLine)
  EV_MESSAGE(UM_PS_ACCEPTED, NextOnReport),
  EV_MESSAGE(UM_PS_CANCELLED, BackOnReport),
  EV_MESSAGE(UM_PS_MOVED, PreviewOnReport),
  EV_MESSAGE(UM_PARAMS_CLOSED, ParamsClosed),
END_RESPONSE_TABLE;

DOCLinePtAngLen::DOCLinePtAngLen(CommandOrigin& stencil, CEventHandler* before) : DOCLine(stencil, before) {
  Start();
}

// The angle and length are asked first, then the start, which a chain supplies without asking.
const StepRecord* DOCLinePtAngLen::StepTable() {
  static const StepRecord table[] = {
      MakeStep(&DOCLinePtAngLen::AskParams, 0, true),
      MakeStep(&DOCLinePtAngLen::AskStart, 1, false),
  };
  return table;
}

void DOCLinePtAngLen::AskParams() { AskAngleAndLength(&direction, &length); }

void DOCLinePtAngLen::AskStart() {
  if (window && window->IsChaining()) {
    start = window->chainPoint;
    NextStep();
    return;
  }
  RequestPoint(&start);
}

void DOCLinePtAngLen::Build() {
  if (!line) return;
  line->t1 = start;
  line->t2 = PolarPoint(start, length, direction);
  previewDrawable = true;
}

// DOCLineObjectPoint

DEFINE_RESPONSE_TABLE1(DOCLineObjectPoint, DOCLine)
  EV_MESSAGE(UM_PS_ACCEPTED, NextOnReport),
  EV_MESSAGE(UM_PS_CANCELLED, BackOnReport),
  EV_MESSAGE(UM_PS_MOVED, PreviewOnReport),
  EV_MESSAGE(UM_OS_PICKED, NextOnReport),
  EV_MESSAGE(UM_OS_CANCELLED, BackOnReport),
END_RESPONSE_TABLE;

// methodId both filters which objects the server offers and is the method Build calls on the pick.
DOCLineObjectPoint::DOCLineObjectPoint(int32_t method, CommandOrigin& stencil, CEventHandler* before)
    : DOCLine(stencil, before), methodId(method) {}

const StepRecord* DOCLineObjectPoint::StepTable() {
  static const StepRecord table[] = {
      MakeStep(&DOCLineObjectPoint::AskObject, 0, true),
      MakeStep(&DOCLineObjectPoint::AskPoint, 1, true),
  };
  return table;
}

void DOCLineObjectPoint::AskObject() {
  previewDrawable = false;
  new OSMethod(this, window, &picked, &pick, methodId);
}

void DOCLineObjectPoint::AskPoint() { RequestPoint(&point); }

DOCLinePerpend::DOCLinePerpend(CommandOrigin& stencil, CEventHandler* before)
    : DOCLineObjectPoint(method::PerpendicularProjection, stencil, before) {
  Start();
}

// With no object or a failed projection, the line shrinks to the point and IsValid refuses it;
// otherwise it runs from the foot to the point.
void DOCLinePerpend::Build() {
  if (!line) return;
  line->t1 = line->t2 = point;
  VPt foot = point;
  if (picked && window && window->CallMethod(methodId, picked, &foot) > 0) line->t1 = foot;
  previewDrawable = true;
}

DOCLinePtArc::DOCLinePtArc(CommandOrigin& stencil, CEventHandler* before)
    : DOCLineObjectPoint(method::TangentThroughPoint, stencil, before) {
  Start();
}

// The method writes the touching point into param.point, which becomes t1; if the call fails, the
// line is a point and is refused.
void DOCLinePtArc::Build() {
  if (!line) return;
  line->t1 = line->t2 = point;
  TangentPointParam param{point, pick};
  if (picked && window && window->CallMethod(methodId, picked, &param) > 0) line->t1 = param.point;
  previewDrawable = true;
}

// DOCLineAngLenArc

DEFINE_RESPONSE_TABLE1(DOCLineAngLenArc, DOCLine)
  EV_MESSAGE(UM_OS_PICKED, UmOsPicked),
  EV_MESSAGE(UM_OS_MOVED, PreviewOnReport),
  EV_MESSAGE(UM_OS_CANCELLED, BackOnReport),
  EV_MESSAGE(UM_PARAMS_CLOSED, ParamsClosed),
END_RESPONSE_TABLE;

DOCLineAngLenArc::DOCLineAngLenArc(CommandOrigin& stencil, CEventHandler* before) : DOCLine(stencil, before) {
  Start();
}

const StepRecord* DOCLineAngLenArc::StepTable() {
  static const StepRecord table[] = {
      MakeStep(&DOCLineAngLenArc::AskParams, 0, true),
      MakeStep(&DOCLineAngLenArc::AskCircle, 1, true),
  };
  return table;
}

void DOCLineAngLenArc::AskParams() { AskAngleAndLength(&direction, &length); }

// The preview stays on: it follows the cursor as a free line.
void DOCLineAngLenArc::AskCircle() { new OSMethod(this, window, &picked, &pick, method::TangentAtAngle); }

// Away from the object, the line starts at the cursor. Near it, t1 is given to the method; if that
// call fails, Build returns and leaves previewDrawable as it was.
void DOCLineAngLenArc::Build() {
  if (!line) return;
  line->t1 = line->t2 = pick;
  if (WithinPick(picked, pick)) {
    TangentAngleParam param{&line->t1, &direction, length};
    if (window->CallMethod(method::TangentAtAngle, picked, &param) < 1) return;
  }
  line->t2 = PolarPoint(line->t1, length, direction);
  previewDrawable = true;
}

// A free line following the cursor is never committed.
bool DOCLineAngLenArc::IsValid() { return WithinPick(picked, pick) && DOCLine::IsValid(); }

// A pick too far from the object repeats the current step.
LRESULT DOCLineAngLenArc::UmOsPicked(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  ErasePreview();
  Build();
  if (IsValid()) NextStep();
  else GotoStep(CurrentStep());
  return 1;
}

// DOCLineArcArc

DEFINE_RESPONSE_TABLE1(DOCLineArcArc, DOCLine)
  EV_MESSAGE(UM_OS_PICKED, UmOsPicked),
  EV_MESSAGE(UM_OS_MOVED, UmOsMoved),
  EV_MESSAGE(UM_OS_CANCELLED, BackOnReport),
END_RESPONSE_TABLE;

DOCLineArcArc::DOCLineArcArc(CommandOrigin& stencil, CEventHandler* before) : DOCLine(stencil, before) { Start(); }

const StepRecord* DOCLineArcArc::StepTable() {
  static const StepRecord table[] = {
      MakeStep(&DOCLineArcArc::AskFirst, 0, true),
      MakeStep(&DOCLineArcArc::AskSecond, 1, false),
  };
  return table;
}

void DOCLineArcArc::AskFirst() {
  previewDrawable = false;
  new OSList(this, window, &first, &firstPick, ListCircleTangent());
}

void DOCLineArcArc::AskSecond() {
  // The second pick is limited to the classes paired with the first object's dynamic type.
  const Cl1Node* row = first ? FindPairRow(ListCircleTangent(), typeid(*first)) : nullptr;
  if (!row) {
    // The group still counts this command as running: it must end, not
    // only close.
    Quit();
    return;
  }
  seconds_ = &row->seconds;
  new OSList(this, window, &second, &secondPick, *seconds_);
}

int32_t DOCLineArcArc::PairMethod() const {
  return first && second ? FindPairMethodId(ListCircleTangent(), first, second) : 0;
}

void DOCLineArcArc::Build() {
  if (!line) return;
  line->t1 = firstPick;
  line->t2 = secondPick;
  // Until the second pick is near its object, the preview runs straight between the picks; the
  // call's result is ignored here.
  if (WithinPick(second, secondPick)) {
    if (const int32_t id = PairMethod()) {
      PairParam param{&line->t1, &line->t2, second, window->GetSupervisor()};
      window->CallMethod(id, first, &param);
    }
  }
  previewDrawable = true;
}

// The method runs again on copies of the picks, so only its success is tested. A pair with no
// method quits the command.
bool DOCLineArcArc::IsValid() {
  if (!WithinPick(second, secondPick)) return false;
  const int32_t id = PairMethod();
  if (id == 0) {
    Quit();
    return false;
  }
  VPt a = firstPick, b = secondPick;
  PairParam param{&a, &b, second, window->GetSupervisor()};
  return window->CallMethod(id, first, &param) > 0 && DOCLine::IsValid();
}

LRESULT DOCLineArcArc::UmOsPicked(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  // A refused pick repeats step 1, unless IsValid has already quit the command.
  if (CurrentStepValue() != 1) {
    NextStep();
  } else {
    ErasePreview();
    Build();
    if (IsValid()) NextStep();
    else if (IsActive()) GotoStep(CurrentStep());
  }
  return 1;
}

LRESULT DOCLineArcArc::UmOsMoved(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  if (CurrentStepValue() == 1) UpdatePreview();
  return 1;
}

// The group

namespace {

template <class C>
class LineStencil : public DObjectConstructorStencil {
 public:
  LineStencil(uint32_t id, int labelId, const char* label)
      : DObjectConstructorStencil(id, Vexa::String(labelId, label).CStr()) {}
  Command* CreateCommand() override { return new C(*this); }
};

}  // namespace

// Built once on the first call; the six stencils are created here and handed to the group.
DObjectConstDesc& LineCommandGroup() {
  static DObjectConstDesc group(Vexa::String(833, "Črta").CStr(), CM_LINE_2PTS,
                                {new LineStencil<DOCLine2Pts>(CM_LINE_2PTS, 834, "2 točki"),
                                 new LineStencil<DOCLinePtAngLen>(CM_LINE_PT_ANGLEN, 836, "Točka+kot+dolžina"),
                                 new LineStencil<DOCLinePerpend>(CM_LINE_PERPEND, 837, "Pravokotnica"),
                                 new LineStencil<DOCLinePtArc>(CM_LINE_PT_ARC, 838, "Tangenta skozi točko"),
                                 new LineStencil<DOCLineAngLenArc>(CM_LINE_ANGLEN_ARC, 839, "Tangenta pod kotom"),
                                 new LineStencil<DOCLineArcArc>(CM_LINE_ARC_ARC, 840, "Tangenta med dvema lokoma")});
  return group;
}
