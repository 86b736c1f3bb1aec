/*
 * Base of commands that edit two picked objects together. PickStep starts an intersection input,
 * and each input move calls UpdatePreview. UpdatePreview erases the old preview and calls the
 * subclass's Build, which clones the picked pair into clone1 and clone2 and edits the clones.
 * Finish builds once more and asks ApplyToObjects to move the result onto the real objects, mostly
 * through TakeShape and AddPiece. It then commits; if the edit fails, it returns to the last step
 * instead. Cancel, Restart and a failed Finish all drop the clones, so the picked objects change
 * only in ApplyToObjects.
 */
#include "commands/two_object_modifier.h"

#include <typeinfo>

#include "commands/every_view.h"
#include "commands/nearest_object.h"
#include "model/catalog/method_ids.h"
#include "model/objects/d_block.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"
#include "model/objects/object_geometry.h"
#include "model/view/draw_env.h"
#include "platform/win/winuser.h"  // before window_dc.h, which needs it
#include "platform/owl/window_dc.h"
#include "shell/browser_notices.h"
#include "shell/constructing_window.h"
#include "shell/program_messages.h"

// Both the point input (PS) and the object input (OS) report through the same three handlers.
DEFINE_RESPONSE_TABLE1(MyBase, OverlayCommand)
  EV_MESSAGE(UM_PS_ACCEPTED, UmInputAccepted),
  EV_MESSAGE(UM_OS_PICKED, UmInputAccepted),
  EV_MESSAGE(UM_PS_CANCELLED, UmInputCancelled),
  EV_MESSAGE(UM_OS_CANCELLED, UmInputCancelled),
  EV_MESSAGE(UM_PS_MOVED, UmInputMoved),
  EV_MESSAGE(UM_OS_MOVED, UmInputMoved),
  EV_MESSAGE(UM_PARAMS_CLOSED, UmParamsClosed),
  EV_WM_CHAR,
END_RESPONSE_TABLE;

namespace {

// Runs assign on the pair when both are of class T and the source's shape
// is finite; answers whether the pair was of class T at all.
template <class T>
bool ShapeOf(DObject& target, const DObject& source, bool assign, bool& done) {
  auto* to = dynamic_cast<T*>(&target);
  auto* from = dynamic_cast<const T*>(&source);
  // The typeid test also rejects a subclass that dynamic_cast would accept, for example a class
  // derived from DLine paired with a plain DLine.
  if (!to || !from || typeid(target) != typeid(source)) return false;
  // done reports finiteness even when assign is false, which is the answer CanTakeShape returns.
  done = HasFiniteGeometry(*from);
  if (done && assign) {
    AssignGeometry(*to, *from);
    // The block is told only after the new geometry is in place.
    if (DBlock* holder = target.Owner()) holder->MemberChanged(&target);
  }
  return true;
}

bool Shape(DObject& target, const DObject& source, bool assign) {
  bool done = false;
  // The chain stops at the first class that matches and returns its done. If no class matches, the
  // result is false.
  if (ShapeOf<DLine>(target, source, assign, done) || ShapeOf<DCircle>(target, source, assign, done) ||
      ShapeOf<DEllipse>(target, source, assign, done))
    return done;
  return false;
}

}  // namespace

bool TakeShape(DObject& target, const DObject& source) { return Shape(target, source, true); }

bool CanTakeShape(const DObject& target, const DObject& source) {
  // With assign false, nothing is written to target.
  return Shape(const_cast<DObject&>(target), source, false);
}

void AddPiece(DObject& object, std::unique_ptr<DObject> piece) {
  DBlock* holder = object.Owner();
  // A null piece or an object in no block adds nothing, and the unique_ptr destroys the piece.
  if (!piece || !holder) return;
  // The piece is set Live and its Marked bit cleared, and the result is narrowed back to the
  // 16-bit flags.
  piece->flags = static_cast<uint16_t>((piece->flags | DObject::Live) & ~DObject::Marked);
  holder->Add(std::move(piece));
}

MyBase::MyBase(CommandOrigin& stencil, uint8_t modeBits, CEventHandler* before)
    : OverlayCommand(stencil, before), modeBits(modeBits) {}

MyBase::~MyBase() = default;

bool MyBase::Mine(LPARAM owner) const {
  return reinterpret_cast<const CEHOwner*>(owner) == static_cast<const CEHOwner*>(this);
}

void MyBase::PickStep() {
  picked = PickedPair();
  DropClones();
  previewDrawable = false;
  // The new input is not kept in a member here. It reports to this command, and its owner check
  // goes through Mine.
  new PSIntersection(this, window, &intersection, &picked, modeBits);
}

bool MyBase::WithinPick(const DObject* object, const VPt& point) const {
  // False for a null object or a missing window. Otherwise the distance in window coordinates is
  // compared by WithinPickRadius.
  return object && window && WithinPickRadius(*window, object->Distance(window->coordSystem, point));
}

bool MyBase::HasCrossingPair() const {
  // The input keeps the last objects hovered; only a crossing it found for
  // objects still under their picks counts.
  return picked.crossing && WithinPick(picked.first, picked.firstPick) && WithinPick(picked.second, picked.secondPick);
}

std::unique_ptr<DObject> MyBase::CloneOf(DObject* object) const {
  DObject* clone = nullptr;
  // A method result of 0 or below counts as failure. On success the clone is owned by the returned
  // pointer.
  if (!object || !window || window->CallMethod(method::Clone, object, &clone) <= 0) return nullptr;
  return std::unique_ptr<DObject>(clone);
}

bool MyBase::CloneBoth() {
  DropClones();
  clone1 = CloneOf(picked.first);
  // The second object is cloned only when the first succeeded, and a half-made pair is dropped
  // below.
  if (clone1) clone2 = CloneOf(picked.second);
  if (clone1 && clone2) return true;
  DropClones();
  return false;
}

void MyBase::DropClones() {
  clone1.reset();
  clone2.reset();
}

void MyBase::RenderAgainEverywhere() {
  if (window) ::RenderAgainEverywhere(*window);
}

void MyBase::OpenParams(const char* caption, PropertyList* rows) {
  if (!window || !params_.ShowAtCursor(*window, caption, rows)) Quit();
}

void MyBase::DrawOverlay(owl::TDC& dc) {
  DrawEnv env(window, &dc, &window->coordSystem, DrawMode::Normal);
  // R2_NOT inverts pixels, so drawing the same preview a second time erases it.
  dc.SetROP2(R2_NOT);
  DrawPreview(env);
}

void MyBase::UpdatePreview() {
  ErasePreview();
  previewDrawable = false;
  Build();
  DrawPreviewIfFocused();
}

bool MyBase::Finish() {
  ErasePreview();
  // The click's picks decide, as the last move's did for the preview.
  previewDrawable = false;
  if (window) Build();
  // Both tests must pass: Build must have set previewDrawable again from the click's picks, and
  // the subclass must accept the edit.
  const bool applied = previewDrawable && ApplyToObjects();
  previewDrawable = false;
  DropClones();
  if (!applied) {
    // The objects stay as they were; the last input is asked for again.
    if (IsActive()) GotoStep(StepCount() - 1);
    return false;
  }
  RenderAgainEverywhere();
  // The object passed may be null when the edit makes no new object.
  Commit(Committed());
  const bool finished = Command::Finish();
  // Pieces were added or objects changed: the browser lists again.
  NotifyObjectsChanged();
  return finished;
}

LRESULT MyBase::Close() {
  params_.Destroy();
  return OverlayCommand::Close();
}

void MyBase::VisitHeldObjects(Vexa::FunctionRef<void(DObject&)> visit) {
  if (clone1) visit(*clone1);
  if (clone2) visit(*clone2);
}

void MyBase::Cancel() {
  params_.Destroy();
  ErasePreview();
  previewDrawable = false;
  DropClones();
  OverlayCommand::Cancel();
}

// previewShown is reset as well, so nothing drawn before the restart is erased again later.
int MyBase::Restart() {
  ErasePreview();
  previewDrawable = false;
  previewShown = false;
  DropClones();
  return OverlayCommand::Restart();
}

LRESULT MyBase::UmInputAccepted(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  NextStep();
  return 1;
}

LRESULT MyBase::UmInputCancelled(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  ErasePreview();
  // Going back a step lets the user repeat the input that was cancelled.
  Back();
  return 1;
}

LRESULT MyBase::UmInputMoved(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  UpdatePreview();
  return 1;
}

LRESULT MyBase::UmParamsClosed(WPARAM ok, LPARAM opener) {
  if (!params_.Closed(opener)) return Decline(), 0;
  // Picking goes on in the window: the preview needs its focus.
  if (window && IsActive()) ::SetFocus(window->GetHandle());
  if (ok) {
    NextStep();
  } else {
    Back();
  }
  return 1;
}

void MyBase::EvChar(UINT key, UINT, UINT) {
  // 27 is the Escape character. Every other key is passed on.
  if (key != 27) return Decline();
  ErasePreview();
  // An input still open would stay behind the step gone back to.
  for (CEventHandler* child = Handlers().Head(); child; child = child->Next())
    if (child->IsActive()) child->Close();
  Back();
}
