/*
 * DObjectConstructor carries one drawing object from creation to commit. Adopt puts it into the
 * shown block without the Live flag. TogglePreview draws it through a DOCDrawEnv whose inverting
 * pen lets a second draw erase the first. Finish erases the preview, builds and checks IsValid;
 * then DrawFinished makes the object live and paints it before Commit. A refused Finish goes
 * through Refuse, which reruns the last step and steps back when that step is refused again
 * without input; Restart and Cancel decide what becomes of an object that never went live.
 */
#include "commands/object_constructor.h"

#include "commands/point_server.h"
#include "model/objects/d_block.h"
#include "model/objects/d_object.h"
#include "platform/owl/dc.h"
#include "platform/owl/window_dc.h"
#include "shell/command_group_list.h"
#include "shell/constructing_window.h"
#include "shell/program_messages.h"

DEFINE_RESPONSE_TABLE1(DObjectConstructor, OverlayCommand)
  EV_MESSAGE(UM_DEFAULTSPOPUP_CLOSED, UmDefaultsPopupClosed),
END_RESPONSE_TABLE;

DOCDrawEnv::DOCDrawEnv(DObjectConstructor& owner, owl::TDC& dc)
    : DrawEnv(owner.window, &dc, &owner.window->coordSystem, DrawMode::Normal), constructor(owner) {
  const DObject* object = owner.Object();
  // Without an object, the env inverts.
  dc.SetROP2(object && object->IsLive() ? R2_COPYPEN : R2_NOT);
}

DObjectConstructor::DObjectConstructor(CommandOrigin& stencil, CEventHandler* before)
    : OverlayCommand(stencil, before) {}

DObject* DObjectConstructor::Adopt(std::unique_ptr<DObject> made) {
  DBlock* block = GetBlock();
  if (!block) return object = nullptr;  // no window: nothing is built
  // Cleared so that the block holds the object as unfinished and DOCDrawEnv inverts it;
  // DrawFinished sets it again. The cast is needed because ~ promotes to int.
  made->flags = static_cast<uint16_t>(made->flags & ~DObject::Live);
  window->ApplyDefaults(*made);
  // The block takes ownership, and the pointer it returns becomes the object under construction.
  return object = block->Add(std::move(made));
}

void DObjectConstructor::DrawInto(owl::TDC& dc) {
  DOCDrawEnv env(*this, dc);
  object->Draw(env);
}

void DObjectConstructor::TogglePreview() {
  if (!previewDrawable || !object) return;
  // A finished object that is not visible (a hidden construction aid) is
  // not drawn; an unfinished one is inverted whatever its visibility.
  if (!object->IsLive() || object->IsVisible()) {
    owl::TClientDC dc(window->GetHandle());
    DrawInto(dc);
  }
  // Flipped even when nothing was drawn, so the shown state stays paired with the calls.
  previewShown = !previewShown;
}

bool DObjectConstructor::Finish() {
  // The old image is erased before Build changes the shape; otherwise its inverted pixels would
  // stay on screen.
  ErasePreview();
  Build();
  if (!IsValid()) return Refuse();
  DrawFinished();
  Commit(object);
  return Command::Finish();
}

bool DObjectConstructor::Refuse() {
  ErasePreview();
  // A call nested in GotoStep below means that the last step finished at once and was refused
  // again; flagging it here stops the recursion.
  if (reasking_) {
    fellThrough_ = true;
    return false;
  }
  const int last = StepCount() - 1;
  // With no steps, or an inactive command, there is nothing to ask again.
  if (last < 0 || !IsActive()) return false;
  reasking_ = true;
  fellThrough_ = false;
  GotoStep(last);
  reasking_ = false;
  // With StepCount 2, last is 1. If GotoStep(1) calls Finish, which is refused again, fellThrough_
  // is set; the command then stands at step 1 and goes back one step.
  if (fellThrough_ && IsActive()) {
    StandAt(last);
    BackStep(1);
  }
  return false;
}

void DObjectConstructor::DrawFinished() {
  if (!object) return;
  // Live is set before drawing, so the env copies the object in its colours instead of inverting
  // it.
  object->flags |= DObject::Live;
  TogglePreview();
  // The back bitmap is drawn only when the window has one.
  if (previewDrawable && object->IsVisible() && window && window->GetBackBitmap()) {
    owl::TMemoryDC dc(*window->GetBackBitmap());
    DrawInto(dc);
  }
}

LRESULT DObjectConstructor::Close() {
  params_.Destroy();
  return ConstWinCommand::Close();
}

void DObjectConstructor::CloseInputs() {
  // Only the children still active are closed.
  for (CEventHandler* child = Handlers().Head(); child; child = child->Next())
    if (child->IsActive()) child->Close();
}

bool DObjectConstructor::OpenParams(const char* caption, PropertyList* rows) {
  return window && params_.ShowAtCursor(*window, caption, rows);
}

bool DObjectConstructor::TakeParamsClosed(LPARAM opener) {
  if (!params_.Closed(opener)) return false;
  // Drawing goes on in the window: the preview needs its focus.
  if (window && IsActive()) ::SetFocus(window->GetHandle());
  return true;
}

int DObjectConstructor::Back() {
  ErasePreview();
  // The preview is erased before stepping back, while it still shows the current shape.
  return BackStep(1);
}

int DObjectConstructor::Restart() {
  previewShown = false;
  previewDrawable = false;
  if (object && !object->IsLive()) {
    if (DBlock* block = GetBlock()) block->Add(object);
  }
  // Back two steps, to the start of the next object.
  return BackStep(2);
}

void DObjectConstructor::Cancel() {
  if (object && !object->IsLive()) {
    // The inverted image leaves the screen before the object leaves the block; object is nulled so
    // that no later call reaches it.
    ErasePreview();
    if (DBlock* holder = object->Owner()) holder->Remove(object);
    object = nullptr;
  }
  ConstWinCommand::Cancel();
}

PointServer* DObjectConstructor::RequestPoint(VPt* target) {
  return PointServerStencil::Current().CreateServer(this, window, target, nullptr, nullptr);
}

LRESULT DObjectConstructor::UmDefaultsPopupClosed(WPARAM ok, LPARAM) {
  // The new defaults are applied only on OK. The preview is erased first because the defaults
  // change how the object draws; the report is then declined so that other handlers see it too.
  if (ok && object && window) {
    ErasePreview();
    window->ApplyDefaults(*object);
  }
  Decline();
  return 1;
}

DObjectConstDesc::DObjectConstDesc(const char* caption, uint32_t currentId,
                                   std::initializer_list<CommandStencil*> stencils)
    : CommandGroup(caption, currentId, stencils) {
  // Each group joins the DODList as soon as it is constructed.
  DODList::Instance().Append(this);
}
