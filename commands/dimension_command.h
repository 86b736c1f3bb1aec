#pragma once
// DOCDimensionBase: the base of the dimension commands of the group
// "Kotiranje". It makes each new dimension from the document's dimension
// defaults, inserts it unfinished into the shown block, shows it as an
// inverted rubber band while the layout follows the input, switches the
// orientation with Space and places finished dimensions (system group 2,
// back bitmap, live, committed). Cancelling, however and whenever it
// comes, takes the unfinished dimension out of its own block.

#include <memory>

#include "commands/overlay_command.h"
#include "model/vpt.h"

class DDimension;
class DObject;
class ListObjId;
namespace Info {
class DimInfo;
}

class DOCDimensionBase : public OverlayCommand {
 public:
  // Quits at once when the window gives no dimension defaults.
  explicit DOCDimensionBase(CommandOrigin& stencil, CEventHandler* before = nullptr);
  // A command deleted without quitting (its window went) leaves no
  // unfinished dimension behind.
  ~DOCDimensionBase() override;

  // Erases the rubber band and drops the unfinished dimension.
  void Cancel() override;
  // Each dimension is built in its block and Commit tells the block of it.
  bool TellsShapeChanges() const override { return true; }

  DDimension* Dimension() const { return dimension_; }
  Info::DimInfo* Defaults() const { return defaults_; }
  int Orientation() const { return orientation_; }
  int State() const { return state_; }

  VPt second;    // the second measured point
  VPt position;  // where the dimension line or arc goes

 protected:
  // A new dimension with the window's and the document's defaults, in the
  // shown block, under construction. False without a block or defaults.
  bool NewDimension();
  // Space: aligned, horizontal, vertical, aligned. True for Space.
  bool CycleOrientation(UINT key);
  // Joins system group 2, draws into the back bitmap, turns live, commits.
  // A dimension left in a block the window no longer shows goes to the
  // shown one, where the user placed it.
  // The dimension stays the command's (chains lay the next one out
  // against it) but is no longer under construction.
  DDimension* Place();
  // The last layout from the input as it is now, then Place. A layout
  // that is not finite (points far beyond any drawing) is not placed:
  // input is asked for again, and null answered.
  DDimension* BuildAndPlace(VPt* input);
  // A point of the current default snap mode into target.
  void RequestPoint(VPt* target);
  // An object of the classes into object, its pick point into pick.
  void RequestObject(DObject** object, VPt* pick, const ListObjId& classes);
  bool Mine(LPARAM owner) const;
  // Whether Ctrl is held as of the input being processed.
  static bool SlideHeld();

  void DrawOverlay(owl::TDC& dc) override;

  int orientation_ = 0;
  // Progress; counts chain and baseline points without bound.
  int state_ = 0;

 private:
  void DropDimension();
  LRESULT PointCancelled(WPARAM, LPARAM owner);
  void EvChar(UINT key, UINT repeat, UINT flags);

  DDimension* dimension_ = nullptr;  // unfinished, owned by its block
  Info::DimInfo* defaults_ = nullptr;  // the document's own record

  DECLARE_RESPONSE_TABLE(DOCDimensionBase);
};
