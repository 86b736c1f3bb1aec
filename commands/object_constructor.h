#pragma once
// DObjectConstructor: the interactive constructor of one drawing object.
// The object lies unfinished (not live) in the window's shown block while
// the steps gather its data; an inverted preview follows the cursor; Finish
// makes it live, draws it into the back bitmap and commits it.
//
// The preview follows the overlay rule of OverlayCommand.

#include <memory>

#include "commands/overlay_command.h"
#include "commands/param_popup.h"
#include "model/view/draw_env.h"
#include "shell/command_group.h"
#include "shell/command_stencil.h"

class DObject;
class PointServer;
class PropertyList;
class VPt;

class DObjectConstructor : public OverlayCommand {
 public:
  explicit DObjectConstructor(CommandOrigin& stencil, CEventHandler* before = nullptr);

  // Completes the object; false when IsValid refuses it, and then the last
  // input is asked for again (see Refuse) so the command never stands past
  // its table.
  bool Finish() override;
  // A constructor adds objects, and Commit tells the block of the one it
  // built in place.
  bool TellsShapeChanges() const override { return true; }
  // Its parameter pop-up goes with it, unwritten.
  LRESULT Close() override;
  int Back() override;
  // Puts a never-committed object back into the block, unfinished; a
  // committed one stays as it is. Then back to the last back-stop.
  int Restart() override;
  // Takes the unfinished object out of the block; committed ones stay.
  void Cancel() override;
  virtual bool IsValid() { return true; }
  // Computes the object from what the steps gathered; sets previewDrawable.
  void Build() override = 0;
  // Draws the object once through a DOCDrawEnv: inverted while it is
  // unfinished, in its colours once live.
  void TogglePreview() override;
  // A point server of the current default snap mode filling target.
  PointServer* RequestPoint(VPt* target);

  DObject* Object() const { return object; }
  // The frame of the open parameter pop-up, or null.
  HWND ParamsFrame() const { return params_.Frame(); }

 protected:
  // Inserts a new object, not live, with the window's defaults into the
  // shown block; it becomes the object under construction. Null (and
  // nothing kept) without a window.
  DObject* Adopt(std::unique_ptr<DObject> made);
  // After a refused Finish: the last step runs again. When it finishes at
  // once without input (and is refused again), the command goes back to
  // the back-stop before it, or quits without one. Answers false.
  bool Refuse();
  // Makes the object live and draws it on the window and into the back
  // bitmap, unless it is not drawable or not visible.
  void DrawFinished();
  // Closes every input server (or other child) still open.
  void CloseInputs();
  // Opens the parameter pop-up of this command over rows bound to its fields.
  bool OpenParams(const char* caption, PropertyList* rows);
  void CloseParams() { params_.Destroy(); }
  // Whether a UM_PARAMS_CLOSED is this command's; forgets the closed frame.
  bool TakeParamsClosed(LPARAM opener);

  DObject* object = nullptr;

 private:
  LRESULT UmDefaultsPopupClosed(WPARAM, LPARAM);
  // Draws the object once into dc through a DOCDrawEnv.
  void DrawInto(owl::TDC& dc);

  ParamPopup params_;
  bool reasking_ = false;
  bool fellThrough_ = false;

  DECLARE_RESPONSE_TABLE(DObjectConstructor);
};

// The drawing context of a constructor: the window's view and coordinate
// system, copying for a live object and inverting (R2_NOT) for an
// unfinished one, so that drawing a preview twice restores the screen.
class DOCDrawEnv : public DrawEnv {
 public:
  DOCDrawEnv(DObjectConstructor& constructor, owl::TDC& dc);
  DObjectConstructor& constructor;
};

// A stencil of a drawing command: the drawing masks, repeatable.
class DObjectConstructorStencil : public CommandStencil {
 public:
  DObjectConstructorStencil(uint32_t id, const char* label) : CommandStencil(id, static_cast<int>(id), label, kDrawingMasks) {}
  bool IsRepeatable() override { return true; }
};

// A group of drawing commands; it joins the DODList when made.
class DObjectConstDesc : public CommandGroup {
 public:
  DObjectConstDesc(const char* caption, uint32_t currentId, std::initializer_list<CommandStencil*> stencils);
};
