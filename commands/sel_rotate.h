#pragma once
// Rotate (613): the marked objects turn by an angle typed in a pop-up
// about a centre point chosen after it.

#include <cstdint>

#include "commands/sel_modifier.h"
#include "model/angle.h"

constexpr uint32_t CM_ROTATE_SELECTION = 613;

class SelRotate : public SelModifier {
 public:
  explicit SelRotate(CommandOrigin& stencil, CEventHandler* before = nullptr);

  int StepCount() override { return 2; }
  const StepRecord* StepTable() override;

  Angle angle;

 private:
  void AskAngle();
  void AskCentre();
  void ComputeClones() override;
};

using SelRotateStencil = ModifierStencil<SelRotate>;
