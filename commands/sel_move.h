#pragma once
// Move (612, F8): the marked objects go from a base point to a target
// point. While the target is chosen "*", "/", "+", "-", "X" and "Y" scale,
// turn or mirror the moving clones about the cursor. A move started by
// dragging a marked object or by pasting takes its base point from there.
//
// Following the target changes nothing of the clones' shape, only their
// place, so the preview is their inverted picture drawn once (an
// InvertedLayer) and shown shifted by the target's offset in whole pixels:
// a step costs the window's area, not the number of clones. The clones
// stay where the picture was drawn until the click computes them at the
// target. The picture is drawn again when the clones' look changes (a
// key), after a paint (the view or the objects' visibility may have
// changed), and when the offset reaches past what it covers. The picture
// is drawn with the target on a pixel's point, so that every target the
// cursor gives lies whole pixels away and the shifted picture is what
// drawing each clone there shows; a target that snapping puts between
// pixels shows the picture at the nearest whole pixel. A hatch's pattern
// stays where it lies when the hatch moves (only its contour goes): such
// clones are left out of the picture and drawn at the target each step,
// into a picture of the window that is inverted again to take them off.

#include <cstdint>
#include <memory>
#include <vector>

#include "commands/inverted_layer.h"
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

  void Update() override;
  bool PreparePreview() override;
  bool PreviewComputesClones() const override { return true; }
  void InvertPreview() override;
  void PreviewPainted() override {
    layerStale_ = true;
    stepwisePictureShown_ = false;
  }
  // The clones computed at the target moved onto its pixel's point, and
  // their picture drawn about it; false when no picture could be drawn.
  bool RenderLayer();
  // Sorts the clones into those the picture shows and those drawn at each
  // step, once they are made.
  void SortClones();
  // The methods a clone is computed with, each class's handler looked up
  // once per run over the clones.
  struct CloneMethods;
  // Clone i computed from its source at the target.
  void ComputeClone(size_t i, CloneMethods& methods);
  // Whether the picture stands for the window as it is now.
  bool LayerFits(const owl::TPoint& offset) const;
  // The target's offset from the picture's target, in whole pixels.
  bool TargetOffset(owl::TPoint& offset) const;

  LRESULT UmPsGetRefPoint(WPARAM, LPARAM point);
  void EvChar(UINT key, UINT repeat, UINT flags);

  double factorX_ = 1.0, factorY_ = 1.0;
  Angle rotation_;

  InvertedLayer layer_;
  bool layerStale_ = true;
  // The preview as each clone inverted, where the picture cannot serve.
  bool drawnObjectByObject_ = false;
  VPt layerTarget_;  // the target at which the clones and the picture stand
  // The view the picture was drawn for.
  double layerScale_ = 0.0;
  owl::TPoint layerOrigin_;
  VPt layerWorldMin_;
  owl::TRect layerClient_;
  owl::TPoint shownOffset_;  // where the shown picture stands
  bool sorted_ = false;
  std::unique_ptr<DisplayList> pictured_;      // the clones the picture shows
  std::vector<size_t> stepwise_;               // the clones drawn at the target each step
  std::unique_ptr<DisplayList> stepwiseList_;  // the same, as they are drawn
  // Their inverted picture at the shown target, drawn once per step and
  // inverted again to take them off, where a bitmap could be had.
  InvertedLayer stepwisePicture_;
  bool stepwisePictureShown_ = false;

  DECLARE_RESPONSE_TABLE(SelMove);
};

using SelMoveStencil = ModifierStencil<SelMove>;
