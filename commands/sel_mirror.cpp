/*
 * Mirrors the marked objects over a picked line in one step. PickLine clones the marked objects
 * through Begin and opens a line pick that writes line and pick. Each move of the pick recomputes
 * the clones and updates the preview. A pick moves to the next step and a cancel goes back one.
 */
#include "commands/sel_mirror.h"

#include <typeindex>

#include "commands/object_server.h"
#include "commands/packed_clones.h"
#include "model/catalog/method_dispatch.h"
#include "model/catalog/method_ids.h"
#include "model/catalog/transform_params.h"
#include "model/objects/d_line.h"
#include "shell/constructing_window.h"
#include "shell/program_messages.h"

namespace {

constexpr double kPickPixels = 16.0;

}  // namespace

DEFINE_RESPONSE_TABLE1(SelMirror, SelModifier)
  EV_MESSAGE(UM_OS_PICKED, UmOsPicked),
  EV_MESSAGE(UM_OS_CANCELLED, UmOsCancelled),
  EV_MESSAGE(UM_OS_MOVED, UmOsMoved),
END_RESPONSE_TABLE;

SelMirror::SelMirror(CommandOrigin& stencil, CEventHandler* before) : SelModifier(stencil, before) {
  StartIfMarked();
}

const StepRecord* SelMirror::StepTable() {
  static const StepRecord steps[] = {MakeStep(&SelMirror::PickLine, 0, false)};
  return steps;
}

void SelMirror::PickLine() {
  // Cleared before Begin so nothing counts as drawable until ComputeClones finds a line near the
  // pick.
  drawable_ = false;
  Begin();
  // The pick offers only DLine objects.
  new OSList(this, window, &line, &pick, ListObjId{std::type_index(typeid(DLine))}, nullptr, true);
}

void SelMirror::ComputeClones() {
  auto* axis = dynamic_cast<DLine*>(line);
  // Distance times scale is compared with the pixel limit: a distance of 2 at scale 5 gives 10,
  // within 16, so it is drawable.
  drawable_ = axis && axis->Distance(window->coordSystem, pick) * window->scale <= kPickPixels;
  if (!drawable_) return;
  PackedClones& packed = Packed(method::Mirror);
  // A failed packed mirror marks the step refused, so the clones are neither shown nor applied.
  if (!packed.Mirror(axis->t1, axis->t2)) Refuse();
  MethodDispatch dispatch(window->GetSupervisor(), method::Mirror);
  // The remaining clones are mirrored one by one; a method answer of 0 marks the step refused.
  for (size_t i : packed.Others()) {
    MirrorParam mirror;
    mirror.target = clones_[i];
    mirror.axis1 = axis->t1;
    mirror.axis2 = axis->t2;
    mirror.view = window;
    Transform(dispatch, sources_[i], &mirror);
  }
}

LRESULT SelMirror::UmOsPicked(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  NextStep();
  return 1;
}

LRESULT SelMirror::UmOsCancelled(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  BackStep(1);
  return 1;
}

LRESULT SelMirror::UmOsMoved(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  Update();
  return 1;
}
