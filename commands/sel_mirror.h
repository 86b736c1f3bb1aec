#pragma once
// Mirror (614): the marked objects are mirrored across a line of the
// drawing. The image shows while the cursor is near a line and follows it
// from line to line; the click on a line applies it.

#include <cstdint>

#include "commands/sel_modifier.h"

constexpr uint32_t CM_MIRROR_SELECTION = 614;

class SelMirror : public SelModifier {
 public:
  explicit SelMirror(CommandOrigin& stencil, CEventHandler* before = nullptr);

  int StepCount() override { return 1; }
  const StepRecord* StepTable() override;

  DObject* line = nullptr;  // written by the line pick
  VPt pick;

 private:
  void PickLine();
  void ComputeClones() override;

  LRESULT UmOsPicked(WPARAM, LPARAM owner);
  LRESULT UmOsCancelled(WPARAM, LPARAM owner);
  LRESULT UmOsMoved(WPARAM, LPARAM owner);

  DECLARE_RESPONSE_TABLE(SelMirror);
};

using SelMirrorStencil = ModifierStencil<SelMirror>;
