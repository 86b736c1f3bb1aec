/*
 * Three one-object modifiers share one pattern. A pick step fills picked through an object server.
 * Build clones the picked object and runs a per-class method on the clone to make the preview.
 * ApplyToObjects gives the original the clone's shape and, for interrupt and split, adds the
 * cut-off piece. While the method runs, NotLiveMeanwhile hides the original from the drawing's
 * search. Split has a second step for the cutting line, whose allowed classes come from the
 * pair-table row of the first object's class.
 */
#include "commands/cut_commands.h"

#include <typeinfo>

#include "commands/object_server.h"
#include "commands/point_server.h"
#include "model/catalog/method_ids.h"
#include "model/objects/d_object.h"
#include "model/pairs/class_pair_tables.h"
#include "model/pairs/edit_params.h"
#include "model/view/draw_env.h"
#include "shell/constructing_window.h"

namespace {

// While an edit of a clone searches the drawing, the object it was cloned
// from must not be found there (it would cross the clone everywhere).
class NotLiveMeanwhile {
 public:
  // Whether the flag was set is remembered, so an object that was not live is not made live when
  // the guard ends.
  explicit NotLiveMeanwhile(DObject& object) : object_(object), live_(object.IsLive()) {
    object_.flags = static_cast<uint16_t>(object_.flags & ~DObject::Live);
  }
  NotLiveMeanwhile(const NotLiveMeanwhile&) = delete;
  NotLiveMeanwhile& operator=(const NotLiveMeanwhile&) = delete;
  ~NotLiveMeanwhile() {
    if (live_) object_.flags |= DObject::Live;
  }

 private:
  DObject& object_;
  bool live_;
};

}  // namespace

// AInterrupt

AInterrupt::AInterrupt(CommandOrigin& stencil, CEventHandler* before) : MyBase(stencil, 0, before) { Start(); }

const StepRecord* AInterrupt::StepTable() {
  static const StepRecord steps[] = {MakeStep(&AInterrupt::PickObject, 0, false)};
  return steps;
}

void AInterrupt::PickObject() {
  // picked is reset before the server is made, so no object or point from an earlier round stays
  // in it.
  picked = PickedPair();
  DropClones();
  new OSMethod(this, window, &picked.first, &picked.firstPick, method::Interrupt, nullptr, false);
}

void AInterrupt::Build() {
  DropClones();
  if (!WithinPick(picked.first, picked.firstPick)) return;
  clone1 = CloneOf(picked.first);
  if (!clone1) return;
  NotLiveMeanwhile hidden(*picked.first);
  // The pick is copied, so the method can move its copy without changing the stored pick.
  VPt pick = picked.firstPick;
  DObject* piece = nullptr;
  CutParam param{&pick, &piece, window};
  previewDrawable = window->CallMethod(method::Interrupt, clone1.get(), &param) > 0;
  // clone2 owns the piece the method wrote, or stays empty when the method wrote none.
  clone2.reset(piece);
}

void AInterrupt::DrawPreview(DrawEnv& env) {
  if (clone1) clone1->Draw(env);
  if (clone2) clone2->Draw(env);
}

bool AInterrupt::ApplyToObjects() {
  // A failed TakeShape returns before AddPiece, so no piece is added beside an unchanged original.
  if (!TakeShape(*picked.first, *clone1)) return false;
  AddPiece(*picked.first, std::move(clone2));
  return true;
}

// ADynExtend

ADynExtend::ADynExtend(CommandOrigin& stencil, CEventHandler* before) : MyBase(stencil, 0, before) { Start(); }

const StepRecord* ADynExtend::StepTable() {
  static const StepRecord steps[] = {
      MakeStep(&ADynExtend::PickObject, 0, true),
      MakeStep(&ADynExtend::AskTarget, 1, false),
  };
  return steps;
}

void ADynExtend::PickObject() {
  picked = PickedPair();
  DropClones();
  new OSMethod(this, window, &picked.first, &objectPick, method::DynamicExtend, nullptr, false);
}

void ADynExtend::AskTarget() {
  // The target is set to the object's pick before it is handed to the point server.
  picked.firstPick = objectPick;
  PointServerStencil::Current().CreateServer(this, window, &picked.firstPick, nullptr, nullptr);
}

void ADynExtend::Build() {
  DropClones();
  // No preview while the object is chosen.
  if (CurrentStep() == 0 || !WithinPick(picked.first, objectPick)) return;
  clone1 = CloneOf(picked.first);
  if (!clone1) return;
  NotLiveMeanwhile hidden(*picked.first);
  VPt pick = objectPick, target = picked.firstPick;
  ExtendParam param{&pick, &target};
  previewDrawable = window->CallMethod(method::DynamicExtend, clone1.get(), &param) > 0;
}

void ADynExtend::DrawPreview(DrawEnv& env) {
  if (clone1) clone1->Draw(env);
}

// Dynamic extension makes no piece; only the original's shape changes.
bool ADynExtend::ApplyToObjects() { return TakeShape(*picked.first, *clone1); }

// ASplit

ASplit::ASplit(CommandOrigin& stencil, CEventHandler* before) : MyBase(stencil, 0, before) { Start(); }

const StepRecord* ASplit::StepTable() {
  static const StepRecord steps[] = {
      MakeStep(&ASplit::PickFirst, 0, true),
      MakeStep(&ASplit::PickSecond, 1, false),
  };
  return steps;
}

void ASplit::PickFirst() {
  picked = PickedPair();
  seconds_ = nullptr;
  DropClones();
  new OSList(this, window, &picked.first, &picked.firstPick, ListSplit(), nullptr, false);
}

void ASplit::PickSecond() {
  picked.second = nullptr;
  // The row is looked up by the first object's dynamic class; with no first object there is no
  // row.
  const Cl1Node* row = picked.first ? FindPairRow(ListSplit(), typeid(*picked.first)) : nullptr;
  if (!row) {
    // With no row there is nothing to pick against, so Back() is called instead of making the
    // server.
    Back();
    return;
  }
  seconds_ = &row->seconds;
  new OSList(this, window, &picked.second, &picked.secondPick, *seconds_, nullptr, true);
}

void ASplit::Build() {
  DropClones();
  DObject* first = picked.first;
  DObject* second = picked.second;
  // Step 0 shows no preview, and both picks must pass WithinPick.
  if (CurrentStep() == 0 || !WithinPick(first, picked.firstPick) || !WithinPick(second, picked.secondPick)) return;
  const int32_t id = FindPairMethodId(ListSplit(), first, second);
  // An id of 0 means the pair has no split method.
  if (!id) return;
  clone1 = CloneOf(first);
  if (!clone1) return;
  NotLiveMeanwhile hidden(*first);
  VPt pick = picked.firstPick;
  // The slot holds the cutting line on entry and the new piece (or null)
  // afterwards; never the cutting line, which the command does not own.
  DObject* slot = second;
  CutParam param{&pick, &slot, window};
  previewDrawable = window->CallMethod(id, clone1.get(), &param) > 0;
  // An unchanged slot means the method made no piece.
  if (slot == second) slot = nullptr;
  clone2.reset(slot);
}

void ASplit::DrawPreview(DrawEnv& env) {
  if (clone1) clone1->Draw(env);
}

bool ASplit::ApplyToObjects() {
  if (!TakeShape(*picked.first, *clone1)) return false;
  AddPiece(*picked.first, std::move(clone2));
  return true;
}
