#pragma once
// Move (612, F8): the marked objects go from a base point to a target
// point. While the target is chosen "*", "/", "+", "-", "X" and "Y" scale,
// turn or mirror the moving clones about the cursor. A move started by
// dragging a marked object takes its base point from the drag.

#include <cstdint>

#include "commands/sel_modifier.h"
#include "model/angle.h"

constexpr uint32_t CM_MOVE_SELECTION = 612;

class SelMove : public SelModifier {
 public:
  explicit SelMove(CommandOrigin& stencil, CEventHandler* before = nullptr);

  int StepCount() override { return 2; }
  const StepRecord* StepTable() override;

  VPt base;  // written by the first point input

  // While the clones follow the cursor, the keys that scale, turn or
  // mirror them are the move's own ("y" and "Y" before the view's key).
  bool TakesCharacter(UINT key) override;

 private:
  void AskBase();
  void AskTarget();
  void ComputeClones() override;

  LRESULT UmPsGetRefPoint(WPARAM, LPARAM point);
  void EvChar(UINT key, UINT repeat, UINT flags);

  double factorX_ = 1.0, factorY_ = 1.0;
  Angle rotation_;

  DECLARE_RESPONSE_TABLE(SelMove);
};

using SelMoveStencil = ModifierStencil<SelMove>;
