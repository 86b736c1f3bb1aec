#pragma once
// The text command (700, keys "b" and "B"): the group "Tekst". A pop-up
// asks for the text and its angle; after OK the text follows the cursor
// inverted and lands where a point is accepted, in system group 4 when the
// drawing has it. The command repeats; Cancel in the pop-up or in the
// point input ends it and takes the unfinished text out of its block.

#include "commands/object_constructor.h"
#include "commands/overlay_command.h"
#include "commands/param_popup.h"
#include "model/vpt.h"

class DText;

constexpr uint32_t CM_TEXT_REFPOINT = 700;

class DOCTextRefPnt : public OverlayCommand {
 public:
  // Quits at once when the window gives no text defaults or the pop-up
  // cannot be shown.
  explicit DOCTextRefPnt(CommandOrigin& stencil, CEventHandler* before = nullptr);
  // A command deleted without quitting (its window went) leaves no
  // unfinished text behind.
  ~DOCTextRefPnt() override;

  // The pop-up goes with the command, unwritten.
  LRESULT Close() override;
  // Erases the rubber band and drops the unfinished text.
  void Cancel() override;
  // The text follows the reference point.
  void Build() override;
  // The text is built in its block and Commit tells the block of it.
  bool TellsShapeChanges() const override { return true; }

  DText* Text() const { return text_; }
  HWND ParamsFrame() const { return params_.Frame(); }

  VPt refPoint;  // written by the point input

 protected:
  void DrawOverlay(owl::TDC& dc) override;

 private:
  bool Mine(LPARAM owner) const;
  void DropText();
  LRESULT ParamsClosed(WPARAM ok, LPARAM opener);
  LRESULT PointReady(WPARAM, LPARAM owner);
  LRESULT PointMoved(WPARAM, LPARAM owner);
  LRESULT PointCancelled(WPARAM, LPARAM owner);

  DText* text_ = nullptr;  // unfinished, owned by its block
  ParamPopup params_;

  DECLARE_RESPONSE_TABLE(DOCTextRefPnt);
};

// The group "Tekst", made on first use; it stands in the DODList.
DObjectConstDesc& TextCommandGroup();
