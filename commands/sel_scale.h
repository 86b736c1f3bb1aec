#pragma once
// Scale (615): the marked objects grow or shrink by the factors typed in a
// pop-up about a centre point chosen after it.

#include <cstdint>

#include "commands/sel_modifier.h"

constexpr uint32_t CM_SCALE_SELECTION = 615;

class SelScale : public SelModifier {
 public:
  explicit SelScale(CommandOrigin& stencil, CEventHandler* before = nullptr);

  int StepCount() override { return 2; }
  const StepRecord* StepTable() override;

  double factorX = 1.0;
  double factorY = 1.0;

 private:
  void AskFactors();
  void AskCentre();
  void ComputeClones() override;
};

using SelScaleStencil = ModifierStencil<SelScale>;
