#pragma once
// Move (612, F8): the marked objects of a construction window go from a
// base point to a target point. While the target is chosen, clones of the
// marked objects follow the cursor inverted, and "*", "/", "+", "-", "X"
// and "Y" scale, turn or mirror them about the cursor. On the click the
// clones take the places of their sources (with copy mode on they are
// added beside them) and become the selection. A move started by dragging
// a marked object takes its base point from the drag.

#include <cstdint>
#include <vector>

#include "commands/const_win_command.h"
#include "model/angle.h"
#include "model/vpt.h"
#include "shell/command_stencil.h"

class DObject;
class PointServer;

constexpr uint32_t CM_MOVE_SELECTION = 612;

class SelMove : public ConstWinCommand {
 public:
  explicit SelMove(CommandOrigin& stencil, CEventHandler* before = nullptr);
  // A move deleted without ending (its window went) leaves no clones.
  ~SelMove() override;

  int StepCount() override { return 2; }
  const StepRecord* StepTable() override;
  // The clones take their sources' places; the command ends.
  bool Finish() override;
  // Takes the clones out again; the selection stays as it was.
  void Cancel() override;

  VPt base;    // written by the first point input
  VPt target;  // written by the second

 private:
  void AskBase();
  void AskTarget();
  // Clones of the marked objects, unfinished, in the shown block.
  void Begin();
  void ComputeClones();
  void TogglePreview();
  void ErasePreview();
  void DrawPreviewIfFocused();
  void Update();
  void DropClones();
  PointServer* RequestPoint(VPt* point);
  bool Mine(LPARAM owner) const;

  LRESULT UmPsAccepted(WPARAM, LPARAM owner);
  LRESULT UmPsCancelled(WPARAM, LPARAM owner);
  LRESULT UmPsMoved(WPARAM, LPARAM owner);
  LRESULT UmPsGetRefPoint(WPARAM, LPARAM point);
  LRESULT UmFeedbackRedraw(WPARAM, LPARAM);
  LRESULT UmFeedbackReset(WPARAM, LPARAM);
  LRESULT UmFeedbackErase(WPARAM, LPARAM);
  void EvChar(UINT key, UINT repeat, UINT flags);
  void EvKillFocus(HWND);
  void EvSetFocus(HWND);

  std::vector<DObject*> sources_;
  std::vector<DObject*> clones_;
  bool previewShown_ = false;
  double factorX_ = 1.0, factorY_ = 1.0;
  Angle rotation_;

  DECLARE_RESPONSE_TABLE(SelMove);
};

class SelMoveStencil : public CommandStencil {
 public:
  SelMoveStencil();
  Command* CreateCommand() override;
  // Only in a construction window with marked objects.
  bool IsEnabled(owl::TWindow* window) override;
};
