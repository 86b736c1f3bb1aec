/*
 * Join and Trim work on clones of the two picked objects. Build asks the pair method on a clone to
 * reshape it against the other clone, DrawPreview draws the clones, and ApplyToObjects copies the
 * clones' shapes back onto the picked objects. Join reshapes both clones, while Trim reshapes only
 * the second. Build sets previewDrawable from whether its pair calls succeed.
 */
#include "commands/join_commands.h"

#include "model/objects/d_object.h"
#include "model/pairs/class_pair_tables.h"
#include "model/pairs/pair_params.h"
#include "model/view/draw_env.h"
#include "shell/constructing_window.h"

// The public constructor starts the command; the protected one does not, so ATrim passes its mode
// bits and calls Start itself.
Join::Join(CommandOrigin& stencil, CEventHandler* before) : Join(stencil, 0, before) { Start(); }

Join::Join(CommandOrigin& stencil, uint8_t modeBits, CEventHandler* before) : MyBase(stencil, modeBits, before) {}

const StepRecord* Join::StepTable() {
  static const StepRecord steps[] = {MakeStep(&Join::PickStep, 0, false)};
  return steps;
}

bool Join::CallPairMethod(DObject* object, DObject* other, const VPt& ownPick, const VPt& otherPick) {
  // An id of zero means this pair of classes has no join method.
  const int32_t id = FindPairMethodId(ListJoin(), object, other);
  if (!id) return false;
  // The method may move what it is given; the command's values stay.
  VPt own = ownPick, theirs = otherPick, point = intersection;
  PairEditParam param;
  param.pick1 = &own;
  param.pick2 = &theirs;
  param.other = other;
  param.client = window->GetSupervisor();
  param.point = &point;
  return window->CallMethod(id, object, &param) > 0;
}

void Join::Build() {
  if (!HasCrossingPair() || !CloneBoth()) return;
  // The && short-circuits: clone2 is reshaped only when the call on clone1 succeeded.
  previewDrawable = CallPairMethod(clone1.get(), clone2.get(), picked.firstPick, picked.secondPick) &&
          CallPairMethod(clone2.get(), clone1.get(), picked.secondPick, picked.firstPick);
}

void Join::DrawPreview(DrawEnv& env) {
  if (clone1) clone1->Draw(env);
  if (clone2) clone2->Draw(env);
}

bool Join::ApplyToObjects() {
  // Both change or neither.
  if (!CanTakeShape(*picked.first, *clone1) || !CanTakeShape(*picked.second, *clone2)) return false;
  TakeShape(*picked.first, *clone1);
  TakeShape(*picked.second, *clone2);
  return true;
}

ATrim::ATrim(CommandOrigin& stencil, CEventHandler* before) : Join(stencil, PSIntersectPoint::FrozenFirst, before) {
  Start();
}

void ATrim::Build() {
  if (!HasCrossingPair() || !CloneBoth()) return;
  previewDrawable = CallPairMethod(clone2.get(), clone1.get(), picked.secondPick, picked.firstPick);
}

bool ATrim::ApplyToObjects() { return TakeShape(*picked.second, *clone2); }
