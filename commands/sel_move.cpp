#include "commands/sel_move.h"

#include <cmath>

#include "commands/snap_point.h"
#include "model/catalog/method_ids.h"
#include "model/catalog/transform_params.h"
#include "shell/constructing_window.h"
#include "shell/program_messages.h"

DEFINE_RESPONSE_TABLE1(SelMove, SelModifier)
  EV_MESSAGE(UM_PS_GETREFPOINT, UmPsGetRefPoint),
  EV_WM_CHAR,
END_RESPONSE_TABLE;

SelMove::SelMove(CommandOrigin& stencil, CEventHandler* before) : SelModifier(stencil, before) { StartIfMarked(); }

const StepRecord* SelMove::StepTable() {
  static const StepRecord steps[] = {
      MakeStep(&SelMove::AskBase, 0, false),
      MakeStep(&SelMove::AskTarget, 1, false),
  };
  return steps;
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
  target = base;
  Begin();
  RequestPoint(&target);
}

void SelMove::ComputeClones() {
  const VPt vector(target.x - base.x, target.y - base.y);
  for (size_t i = 0; i < clones_.size(); ++i) {
    VectorMoveParam move;
    move.target = clones_[i];
    move.vector = vector;
    Transform(method::VectorMove, sources_[i], &move);
    if (factorX_ != 1.0 || factorY_ != 1.0) {
      ScaleParam scale;
      scale.target = clones_[i];
      scale.sx = factorX_;
      scale.sy = factorY_;
      scale.centre = target;
      scale.view = window;
      Transform(method::Scale, clones_[i], &scale);
    }
    if (rotation_.Degrees() != 0.0) {
      VPt centre = target;
      RotateParam rotate;
      rotate.target = clones_[i];
      rotate.angle = &rotation_;
      rotate.centre = &centre;
      rotate.view = window;
      Transform(method::Rotate, clones_[i], &rotate);
    }
  }
}

LRESULT SelMove::UmPsGetRefPoint(WPARAM, LPARAM point) {
  if (CurrentStepValue() != 1) return Decline(), 0;
  *reinterpret_cast<VPt*>(point) = base;
  return 1;
}

bool SelMove::TakesCharacter(UINT key) {
  if (clones_.empty()) return false;
  switch (key) {
    case '*': case '/': case '+': case '-': case 'X': case 'x': case 'Y': case 'y': return true;
    default: return false;
  }
}

void SelMove::EvChar(UINT key, UINT, UINT) {
  if (clones_.empty()) return Decline();
  // Key repeat must not drive the size to infinity or to nothing: a key
  // that would leave the range does nothing.
  constexpr double kLargest = 0x1p30, kSmallest = 0x1p-30;
  switch (key) {
    case '*':
      if (std::abs(factorX_) * 2 > kLargest) return;
      factorX_ *= 2;
      factorY_ *= 2;
      break;
    case '/':
      if (std::abs(factorX_) * 0.5 < kSmallest) return;
      factorX_ *= 0.5;
      factorY_ *= 0.5;
      break;
    case '+': rotation_ = Angle(rotation_.Degrees() + 45, true); break;
    case '-': rotation_ = Angle(rotation_.Degrees() - 45, true); break;
    case 'X': case 'x': factorY_ = -factorY_; break;
    case 'Y': case 'y': factorX_ = -factorX_; break;
    default: return Decline();
  }
  Update();
}
