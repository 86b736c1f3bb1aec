#pragma once
// MyBase: the base of the two-object modifiers (join, trim, fillet,
// chamfer, interrupt, extend, split). The picked objects are never touched
// while the user chooses: every cursor move rebuilds clones of them, edits
// the clones and shows them inverted. The click builds once more from the
// click's picks and, when that succeeds, the objects take the clones'
// geometry, so they end exactly as the last preview showed them; then the
// command commits and goes back to picking. A failed edit leaves every
// object as it was and asks for the last input again. The preview follows
// the overlay rule of OverlayCommand.

#include <cstdint>
#include <memory>

#include "commands/overlay_command.h"
#include "commands/param_popup.h"
#include "commands/ps_intersection.h"
#include "model/vpt.h"
#include "shell/command_stencil.h"

class DObject;
class DrawEnv;
class PropertyList;

class MyBase : public OverlayCommand {
 public:
  // Mode bits: which of the intersection input's picks may take frozen
  // objects (PSIntersectPoint::FrozenFirst, FrozenSecond).
  MyBase(CommandOrigin& stencil, uint8_t modeBits, CEventHandler* before = nullptr);
  // Deleted without ending (its window went): the clones go with it;
  // nothing of the window is touched.
  ~MyBase() override;

  // Applies the edit to the objects; commits and starts again on success,
  // otherwise the last step runs again.
  bool Finish() override;
  // The parameter pop-up goes with the command, unwritten.
  LRESULT Close() override;
  // The objects take their new shapes through TakeShape, which tells their
  // blocks; the pieces are added to blocks.
  bool TellsShapeChanges() const override { return true; }
  // Drops the clones; the picked objects stay as they are.
  void Cancel() override;
  // The clones.
  void VisitHeldObjects(Vexa::FunctionRef<void(DObject&)> visit) override;
  int Restart() override;

  // Whether the last build succeeded: the preview is drawable.
  bool IsReady() const { return previewDrawable; }
  const DObject* FirstClone() const { return clone1.get(); }
  const DObject* SecondClone() const { return clone2.get(); }
  const PickedPair& Picked() const { return picked; }
  const VPt& Intersection() const { return intersection; }
  HWND ParamsFrame() const { return params_.Frame(); }

 protected:
  // Rebuilds the clones from the objects and the picks; on success sets
  // previewDrawable (the edit is ready to apply).
  void Build() override = 0;
  // Erase, build afresh (not ready until it succeeds), draw when focused.
  void UpdatePreview() override;
  // Draws the preview objects once through env.
  virtual void DrawPreview(DrawEnv& env) = 0;
  // Hands the built edit over to the objects (Build has just succeeded);
  // false when it cannot be applied, with nothing changed.
  virtual bool ApplyToObjects() = 0;
  // The object committed by a successful edit (a new arc or line), or null.
  virtual DObject* Committed() { return nullptr; }

  // The intersection input over both objects (the step of join, trim,
  // fillet and chamfer).
  void PickStep();
  // Whether the object lies within the pick radius of the point.
  bool WithinPick(const DObject* object, const VPt& point) const;
  // The checks of the intersection-picked commands: both objects near
  // their picks and a crossing found by the input.
  bool HasCrossingPair() const;
  // A clone (method 1002) in no block, or null.
  std::unique_ptr<DObject> CloneOf(DObject* object) const;
  // Both objects cloned afresh; false (and no clones) when one fails.
  bool CloneBoth();
  void DropClones();
  // The picture of this window and of every other view of the drawing is
  // rendered again.
  void RenderAgainEverywhere();
  // Opens the pop-up at the cursor; quits when it cannot.
  void OpenParams(const char* caption, PropertyList* rows);
  bool Mine(LPARAM owner) const;

  VPt intersection;
  PickedPair picked;
  std::unique_ptr<DObject> clone1;
  std::unique_ptr<DObject> clone2;  // also the piece of an interrupt or split
  const uint8_t modeBits;

 private:
  void DrawOverlay(owl::TDC& dc) override;

  LRESULT UmInputAccepted(WPARAM, LPARAM owner);
  LRESULT UmInputCancelled(WPARAM, LPARAM owner);
  LRESULT UmInputMoved(WPARAM, LPARAM owner);
  LRESULT UmParamsClosed(WPARAM ok, LPARAM opener);
  void EvChar(UINT key, UINT repeat, UINT flags);

  ParamPopup params_;

  DECLARE_RESPONSE_TABLE(MyBase);
};

// Gives target the shape of source, a clone of it edited by a command:
// lines, circles and ellipses; the object keeps everything else. False,
// with nothing changed, for other classes, a class mismatch or a shape that
// is not finite.
bool TakeShape(DObject& target, const DObject& source);
// Whether TakeShape would take source for target.
bool CanTakeShape(const DObject& target, const DObject& source);
// A piece an edit split off an object joins the object's block, live and
// not marked (no window lists it).
void AddPiece(DObject& object, std::unique_ptr<DObject> piece);

// The stencil of a two-object modifier: the editing masks; the command
// repeats.
template <class C>
class Modify2Stencil : public CommandStencil {
 public:
  Modify2Stencil(uint32_t id, const char* name) : CommandStencil(id, static_cast<int>(id), name, kEditingMasks) {}
  Command* CreateCommand() override { return new C(*this); }
  bool IsRepeatable() override { return true; }
};
