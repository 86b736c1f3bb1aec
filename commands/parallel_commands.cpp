/*
 * Implements the two parallel commands. Both clone the picked object into the shown block as an
 * unfinished copy, let the object's parallel method reshape that copy, and show it as an overlay
 * while the method accepts. DOCParallel holds the copy and its source: CloneSource replaces the
 * copy, DropCopy removes it, and the destructor takes out whatever copy is still unfinished.
 * DOCParallelDist runs a two-step table, distance then object, and commits through the step
 * machinery. DOCParallelPoint is driven by an object server and point requests and commits each
 * parallel itself. ParallelCommandGroup builds the command group once.
 */
#include "commands/parallel_commands.h"

#include <cmath>

#include "commands/construction_geometry.h"
#include "commands/object_server.h"
#include "commands/report_owner.h"
#include "commands/typed_rows.h"
#include "commands/unfinished_object.h"
#include "model/catalog/method_ids.h"
#include "model/catalog/parallel_params.h"
#include "model/objects/d_block.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"
#include "model/properties/property_box.h"
#include "model/vexa_string.h"
#include "shell/constructing_window.h"
#include "shell/program_messages.h"

namespace {

constexpr double PickPixels = 16.0;

// The parallel methods write finite numbers for any finite input but a
// huge distance; such a parallel is not made.
bool HasFiniteGeometry(const DObject* object) {
  using construction::IsFinite;
  // A line, circle or ellipse passes only when all of its numbers are finite; any other class
  // passes when it is not null.
  if (auto* line = dynamic_cast<const DLine*>(object)) return IsFinite(line->t1) && IsFinite(line->t2);
  if (auto* circle = dynamic_cast<const DCircle*>(object))
    return IsFinite(circle->centre) && std::isfinite(circle->radius);
  if (auto* ellipse = dynamic_cast<const DEllipse*>(object))
    return IsFinite(ellipse->centre) && std::isfinite(ellipse->a) && std::isfinite(ellipse->b);
  return object != nullptr;
}

}  // namespace

// DOCParallel

DOCParallel::DOCParallel(CommandOrigin& stencil, CEventHandler* before) : DObjectConstructor(stencil, before) {}

DOCParallel::~DOCParallel() { TakeOutUnfinished(object); }

bool DOCParallel::CloneSource() {
  DropCopy();
  DBlock* shown = GetBlock();
  DObject* clone = nullptr;
  // CallMethod must answer positive and hand back a clone; on any failure no copy remains, because
  // DropCopy has already run.
  if (!picked || !shown || window->CallMethod(method::Clone, picked, &clone) <= 0 || !clone) return false;
  // Clearing Live makes the copy unfinished, which is what lets DropCopy remove it later.
  clone->flags = static_cast<uint16_t>(clone->flags & ~(DObject::Live | DObject::Marked));
  shown->Add(clone);
  object = clone;
  source = picked;
  accepted_ = false;
  return true;
}

void DOCParallel::DropCopy() {
  // A live object belongs to the drawing by now and is left in place; only the pointers are
  // forgotten.
  if (object && !object->IsLive()) {
    ErasePreview();
    if (DBlock* holder = object->Owner()) holder->Remove(object);
  }
  object = nullptr;
  source = nullptr;
  accepted_ = false;
  // The preview flags are cleared even when nothing was erased, so the next copy starts without an
  // image.
  previewShown = false;
  previewDrawable = false;
}

// DOCParallelDist

DEFINE_RESPONSE_TABLE1(DOCParallelDist, DObjectConstructor)
  EV_MESSAGE(UM_PARAMS_CLOSED, ParamsClosed),
  EV_MESSAGE(UM_OS_PICKED, UmOsPicked),
  EV_MESSAGE(UM_OS_MOVED, UmOsMoved),
  EV_MESSAGE(UM_OS_CANCELLED, UmOsCancelled),
END_RESPONSE_TABLE;

DOCParallelDist::DOCParallelDist(CommandOrigin& stencil, CEventHandler* before) : DOCParallel(stencil, before) {
  Start();
}

const StepRecord* DOCParallelDist::StepTable() {
  static const StepRecord table[] = {
      MakeStep(&DOCParallelDist::AskDistance, 0, true),
      MakeStep(&DOCParallelDist::AskObject, 1, true),
  };
  return table;
}

void DOCParallelDist::AskDistance() {
  const Vexa::String caption(888, "Vzporednica");
  const Vexa::String offset(889, "Odmik : ");
  // If the distance box cannot open, the command steps back.
  if (!OpenParams(caption.CStr(), new PropertyList({new TypedNumberRow(1, offset.CStr(), &distance)}))) Back();
}

// No pointer to the server is kept; it reports by message with this command as owner and writes
// into picked and pick.
void DOCParallelDist::AskObject() { new OSMethod(this, window, &picked, &pick, method::ParallelAtDistance); }

bool DOCParallelDist::Near() const {
  // The distance is in drawing units, and multiplying by scale gives pixels. At scale 20, a
  // distance of 0.5 is 10 px and counts as near, while 1.0 is 20 px and does not.
  return picked && window && picked->Distance(window->coordSystem, pick) * window->scale < PickPixels;
}

// source == picked checks that the copy was cloned from the object now under the cursor, not from
// one left behind.
bool DOCParallelDist::IsValid() { return Near() && object && source == picked && accepted_; }

void DOCParallelDist::Build() {
  if (!Near()) return;
  if (picked != source) {
    // A clone is made only when the object changes; moving over the same object reuses the copy.
    if (!CloneSource()) return;
    // The copy keeps the picked object's properties while construction
    // aids are made; otherwise it takes the defaults, once per clone.
    if (!window->document->switches.constAid) window->ApplyDefaults(*object);
  }
  ParallelDistParam param{distance, pick, object};
  // accepted_ is recomputed on every Build, so a shown copy can become refused as the pick point
  // moves.
  accepted_ = window->CallMethod(method::ParallelAtDistance, picked, &param) > 0;
  if (accepted_ && window->document->switches.constAid)
    window->CallMethod(method::MakeConstructionAid, object, nullptr);
  // The finite check runs last, on the copy as the parallel method and any construction-aid call
  // left it.
  accepted_ = accepted_ && HasFiniteGeometry(object);
  // A refused parallel is neither shown nor committed.
  previewDrawable = accepted_;
}

int DOCParallelDist::Restart() {
  // The committed copy is the drawing's now.
  object = nullptr;
  picked = nullptr;
  source = nullptr;
  accepted_ = false;
  return DObjectConstructor::Restart();
}

LRESULT DOCParallelDist::ParamsClosed(WPARAM ok, LPARAM opener) {
  if (!TakeParamsClosed(opener)) return Decline(), 0;
  // A zero distance is handled like a cancel: the command goes Back instead of asking for an
  // object.
  if (ok && distance != 0) NextStep();
  else Back();
  return 1;
}

LRESULT DOCParallelDist::UmOsPicked(WPARAM, LPARAM owner) {
  // Reports from servers owned by other commands are declined, so they travel on to their owners.
  if (!IsReportFor(this, owner)) return Decline(), 0;
  NextStep();
  return 1;
}

LRESULT DOCParallelDist::UmOsMoved(WPARAM, LPARAM owner) {
  if (!IsReportFor(this, owner)) return Decline(), 0;
  // A clone is made only when the object under the cursor changes.
  if (object && (!Near() || picked != source)) DropCopy();
  // Far from every object nothing is built, so no preview shows.
  if (Near()) UpdatePreview();
  return 1;
}

LRESULT DOCParallelDist::UmOsCancelled(WPARAM, LPARAM owner) {
  if (!IsReportFor(this, owner)) return Decline(), 0;
  // The copy is dropped before Back, so stepping back to the distance leaves no unfinished object
  // in the block.
  DropCopy();
  Back();
  return 1;
}

// DOCParallelPoint

DEFINE_RESPONSE_TABLE1(DOCParallelPoint, DObjectConstructor)
  EV_MESSAGE(UM_OS_PICKED, UmOsPicked),
  EV_MESSAGE(UM_OS_CANCELLED, QuitOnReport),
  EV_MESSAGE(UM_PS_ACCEPTED, UmPsAccepted),
  EV_MESSAGE(UM_PS_MOVED, UmPsMoved),
  EV_MESSAGE(UM_PS_CANCELLED, QuitOnReport),
END_RESPONSE_TABLE;

DOCParallelPoint::DOCParallelPoint(CommandOrigin& stencil, CEventHandler* before) : DOCParallel(stencil, before) {
  // Without a window no object is asked for.
  if (window) new OSMethod(this, window, &picked, &point, method::ParallelThroughPoint);
}

void DOCParallelPoint::Build() {
  if (!picked || !window) return;
  // One copy is cloned per picked object and then reshaped for every point.
  if (picked != source && !CloneSource()) return;
  ParallelPointParam param{point, object};
  // No defaults: the parallel keeps the picked object's properties.
  accepted_ = window->CallMethod(method::ParallelThroughPoint, picked, &param) > 0 && HasFiniteGeometry(object);
  previewDrawable = accepted_;
}

void DOCParallelPoint::CommitParallel() {
  ErasePreview();
  Build();
  if (!accepted_ || !object) return;  // no parallel through this point: the input waits
  DrawFinished();
  DObject* made = object;
  // Forgotten at once, so that a later cancel cannot take it out again.
  object = nullptr;
  source = nullptr;
  accepted_ = false;
  previewShown = false;
  previewDrawable = false;
  Commit(made);
  if (window) window->Invalidate(true);
}

LRESULT DOCParallelPoint::UmOsPicked(WPARAM, LPARAM owner) {
  if (!IsReportFor(this, owner)) return Decline(), 0;
  // The picked object stays fixed from here on; only points are asked for.
  RequestPoint(&point);
  return 1;
}

LRESULT DOCParallelPoint::UmPsAccepted(WPARAM, LPARAM owner) {
  if (!IsReportFor(this, owner)) return Decline(), 0;
  CommitParallel();
  // A new point is requested only while the command is still active after the commit.
  if (IsActive()) RequestPoint(&point);
  return 1;
}

LRESULT DOCParallelPoint::UmPsMoved(WPARAM, LPARAM owner) {
  if (!IsReportFor(this, owner)) return Decline(), 0;
  UpdatePreview();
  return 1;
}

LRESULT DOCParallelPoint::QuitOnReport(WPARAM, LPARAM owner) {
  if (!IsReportFor(this, owner)) return Decline(), 0;
  // Cancelling either the object server or the point request ends the command; parallels already
  // committed stay.
  Quit();
  return 1;
}

// The group

namespace {

template <class C>
class ParallelStencil : public DObjectConstructorStencil {
 public:
  ParallelStencil(uint32_t id, int labelId, const char* label)
      : DObjectConstructorStencil(id, Vexa::String(labelId, label).CStr()) {}
  // Each use of the stencil makes a fresh command of its class.
  Command* CreateCommand() override { return new C(*this); }
};

}  // namespace

DObjectConstDesc& ParallelCommandGroup() {
  // A function-local static builds the group and its two stencils on the first call only;
  // CM_PARALLEL_DIST is also passed to the group itself.
  static DObjectConstDesc group(Vexa::String(888, "Vzporednica").CStr(), CM_PARALLEL_DIST,
                                {new ParallelStencil<DOCParallelDist>(CM_PARALLEL_DIST, 890, "Na razdalji"),
                                 new ParallelStencil<DOCParallelPoint>(CM_PARALLEL_POINT, 891, "Skozi točko")});
  return group;
}
