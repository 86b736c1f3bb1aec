#include "commands/sel_move.h"

#include "commands/point_server.h"
#include "commands/snap_point.h"
#include "document/constr_doc.h"
#include "model/catalog/method_ids.h"
#include "model/catalog/transform_params.h"
#include "model/objects/d_block.h"
#include "platform/win/winuser.h"  // before window_dc.h, which needs it
#include "platform/owl/window_dc.h"
#include "shell/constructing_window.h"
#include "shell/program_messages.h"

DEFINE_RESPONSE_TABLE1(SelMove, ConstWinCommand)
  EV_MESSAGE(UM_PS_ACCEPTED, UmPsAccepted),
  EV_MESSAGE(UM_PS_CANCELLED, UmPsCancelled),
  EV_MESSAGE(UM_PS_MOVED, UmPsMoved),
  EV_MESSAGE(UM_PS_GETREFPOINT, UmPsGetRefPoint),
  EV_MESSAGE(UM_FEEDBACK_REDRAW, UmFeedbackRedraw),
  EV_MESSAGE(UM_FEEDBACK_RESET, UmFeedbackReset),
  EV_MESSAGE(UM_FEEDBACK_ERASE, UmFeedbackErase),
  EV_WM_CHAR,
  EV_WM_KILLFOCUS,
  EV_WM_SETFOCUS,
END_RESPONSE_TABLE;

SelMove::SelMove(CommandOrigin& stencil, CEventHandler* before) : ConstWinCommand(stencil, before) {
  // Nothing marked: done at once, nothing changed.
  if (!window || window->marked.IsEmpty()) {
    SetDoneAtOnce();
    return;
  }
  Start();
}

SelMove::~SelMove() { DropClones(); }

const StepRecord* SelMove::StepTable() {
  static const StepRecord steps[] = {
      MakeStep(&SelMove::AskBase, 0, false),
      MakeStep(&SelMove::AskTarget, 1, false),
  };
  return steps;
}

bool SelMove::Mine(LPARAM owner) const {
  return reinterpret_cast<const CEHOwner*>(owner) == static_cast<const CEHOwner*>(this);
}

PointServer* SelMove::RequestPoint(VPt* point) {
  return PointServerStencil::Current().CreateServer(this, window, point, nullptr, nullptr);
}

void SelMove::AskBase() {
  if (PendingMovePoint) {
    base = *PendingMovePoint;
    PendingMovePoint.reset();
    SnapPoint(*window, base);
    NextStep();
    return;
  }
  RequestPoint(&base);
}

void SelMove::AskTarget() {
  Begin();
  target = base;
  RequestPoint(&target);
}

void SelMove::Begin() {
  if (!clones_.empty() || !window) return;
  owl::TColor modify = window->document ? window->document->switches.modifyColor : owl::TColor(0, 0, 0);
  // Objects in the background colour would vanish while they are moved.
  if (static_cast<COLORREF>(modify) == window->BackgroundRGB()) modify = window->selectedColor;
  owl::TClientDC dc(window->GetHandle());
  DrawEnv env(window, &dc, &window->coordSystem, modify);
  window->marked.ForEach([&](DObject* source) {
    source->Draw(env);
    DObject* clone = nullptr;
    if (window->CallMethod(method::Clone, source, &clone) <= 0 || !clone) return;
    clone->flags = static_cast<uint16_t>(clone->flags & ~(DObject::Live | DObject::Marked));
    GetBlock()->Add(clone);
    sources_.push_back(source);
    clones_.push_back(clone);
  });
  ComputeClones();
  DrawPreviewIfFocused();
}

void SelMove::ComputeClones() {
  const VPt vector(target.x - base.x, target.y - base.y);
  for (size_t i = 0; i < clones_.size(); ++i) {
    VectorMoveParam move;
    move.target = clones_[i];
    move.vector = vector;
    window->CallMethod(method::VectorMove, sources_[i], &move);
    if (factorX_ != 1.0 || factorY_ != 1.0) {
      ScaleParam scale;
      scale.target = clones_[i];
      scale.sx = factorX_;
      scale.sy = factorY_;
      scale.centre = target;
      scale.view = window;
      window->CallMethod(method::Scale, clones_[i], &scale);
    }
    if (rotation_.Degrees() != 0.0) {
      VPt centre = target;
      RotateParam rotate;
      rotate.target = clones_[i];
      rotate.angle = &rotation_;
      rotate.centre = &centre;
      rotate.view = window;
      window->CallMethod(method::Rotate, clones_[i], &rotate);
    }
  }
}

void SelMove::TogglePreview() {
  if (clones_.empty()) return;
  owl::TClientDC dc(window->GetHandle());
  DrawEnv env(window, &dc, &window->coordSystem, DrawMode::Normal);
  dc.SetROP2(R2_NOT);
  for (DObject* clone : clones_) clone->Draw(env);
  previewShown_ = !previewShown_;
}

void SelMove::ErasePreview() {
  if (previewShown_) TogglePreview();
}

void SelMove::DrawPreviewIfFocused() {
  if (!previewShown_ && window && ::GetFocus() == window->GetHandle()) TogglePreview();
}

void SelMove::Update() {
  ErasePreview();
  ComputeClones();
  DrawPreviewIfFocused();
}

bool SelMove::Finish() {
  if (!window || clones_.empty()) return ConstWinCommand::Finish();
  ErasePreview();
  ComputeClones();
  const bool copy = window->document && window->document->switches.copy;
  // The old entries go while every source still exists.
  window->marked.Flush();
  {
    BackBitmapEnv paint(*window, owl::TColor(window->BackgroundRGB()));
    for (size_t i = 0; i < clones_.size(); ++i) {
      DObject* clone = clones_[i];
      clone->flags |= DObject::Live;
      if (!copy) {
        DObject* source = sources_[i];
        source->Draw(paint.Env());
        // The clone takes the source's place in its block's order.
        DBlock* holder = source->Owner();
        holder->InsertAfter(source, clone);
        holder->Remove(source);
      }
      window->marked.Append(clone);
    }
  }
  sources_.clear();
  clones_.clear();
  window->reRender = true;
  window->Invalidate(true);
  Commit(nullptr);
  return ConstWinCommand::Finish();
}

void SelMove::DropClones() {
  DBlock* block = GetBlock();
  for (DObject* clone : clones_) {
    if (block && clone->Owner() == block) block->Remove(clone);
  }
  clones_.clear();
  sources_.clear();
}

void SelMove::Cancel() {
  if (!clones_.empty()) {
    ErasePreview();
    DropClones();
    // The marked objects lose their modify colour on the screen.
    if (window) window->Invalidate(true);
  }
  ConstWinCommand::Cancel();
}

LRESULT SelMove::UmPsAccepted(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  NextStep();
  return 1;
}

LRESULT SelMove::UmPsCancelled(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  ErasePreview();
  BackStep(1);
  return 1;
}

LRESULT SelMove::UmPsMoved(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  if (CurrentStepValue() == 1) Update();
  return 1;
}

LRESULT SelMove::UmPsGetRefPoint(WPARAM, LPARAM point) {
  if (CurrentStepValue() != 1) return Decline(), 0;
  *reinterpret_cast<VPt*>(point) = base;
  return 1;
}

LRESULT SelMove::UmFeedbackRedraw(WPARAM, LPARAM) {
  DrawPreviewIfFocused();
  Decline();
  return 1;
}

LRESULT SelMove::UmFeedbackReset(WPARAM, LPARAM) {
  // The paint took the old image with it.
  previewShown_ = false;
  DrawPreviewIfFocused();
  Decline();
  return 1;
}

LRESULT SelMove::UmFeedbackErase(WPARAM, LPARAM) {
  ErasePreview();
  Decline();
  return 1;
}

void SelMove::EvKillFocus(HWND) {
  ErasePreview();
  Decline();
}

void SelMove::EvSetFocus(HWND) {
  previewShown_ = false;
  DrawPreviewIfFocused();
  Decline();
}

void SelMove::EvChar(UINT key, UINT, UINT) {
  if (clones_.empty()) return Decline();
  switch (key) {
    case '*': factorX_ *= 2; factorY_ *= 2; break;
    case '/': factorX_ *= 0.5; factorY_ *= 0.5; break;
    case '+': rotation_ = Angle(rotation_.Degrees() + 45, true); break;
    case '-': rotation_ = Angle(rotation_.Degrees() - 45, true); break;
    case 'X': case 'x': factorY_ = -factorY_; break;
    case 'Y': case 'y': factorX_ = -factorX_; break;
    default: return Decline();
  }
  Update();
}

SelMoveStencil::SelMoveStencil() : CommandStencil(CM_MOVE_SELECTION, CM_MOVE_SELECTION, "Linearen premik", kEditingMasks) {}

Command* SelMoveStencil::CreateCommand() { return new SelMove(*this); }

bool SelMoveStencil::IsEnabled(owl::TWindow* window) {
  auto* constructing = dynamic_cast<ConstructingWindow*>(window);
  return constructing && !constructing->marked.IsEmpty();
}
