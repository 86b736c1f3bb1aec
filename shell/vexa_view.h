#pragma once
// VexaView: the window in which a native drawing is edited, the document
// view of a VexaDoc. It paints from a back bitmap that holds the finished
// picture (objects, marked objects, grid, sheet frame): a paint renders into
// it only when the picture must be rendered again, and otherwise copies it
// to the screen. After every copy the window sends UM_FEEDBACK_RESET so the
// overlays (bands, previews, crosshairs) draw themselves again.

#include <memory>

#include "document/vexa_doc.h"
#include "platform/owl/gdi_objects.h"
#include "platform/owl/menu.h"
#include "platform/owl/view.h"
#include "shell/constructing_window.h"
#include "shell/control_bar_owner.h"

class MCommandGroupList;

// The object the text, dimension and reference-point commands placed last;
// the view hands it on when their command finishes and clears it.
extern DObject* LastConstructedObject;

// Makes VexaView the view of every drawing template (start-up).
void RegisterVexaView();

class VexaView : public ConstructingWindow, public owl::TView, public TControlBarOwner {
 public:
  // Shows the document's main block.
  explicit VexaView(VexaDoc& document, owl::TWindow* parent = nullptr);
  ~VexaView() override;

  static const char* StaticName() { return "VexaCAD View"; }
  const char* GetViewName() override { return StaticName(); }
  owl::TWindow* GetWindow() override { return this; }
  bool CanClose() override;
  owl::TBitmap* GetBackBitmap() override { return backBitmap_.get(); }
  Info::DefaultsRecords Defaults() override { return doc.Defaults(); }
  // The views' shared gadgets of the context tool bar.
  Vexa::List<GadgetItem>& GetGadgets() override;

  // Draws (or with draw false erases, in the background colour) the live
  // members whose flags share a bit with mask, nested blocks included, in
  // the back bitmap; renders everything again when there is no bitmap yet.
  void RedrawObjects(bool draw, uint16_t mask);

  // Unmarks the object in every view of the document; every path that takes
  // an object out of a drawing calls it first, so no selection keeps a
  // pointer to an object that is gone.
  static void UnmarkEverywhere(VexaDoc& document, DObject* object);

  // The view's menu (view_menu.h) from the language module and the drawing
  // commands' list: the second of CommandLists(), when there is one.
  owl::TMenuDescr ViewMenu() const;

  // The lists whose stencils commands by id start; null: none.
  static MCommandGroupList*& CommandLists();

  VexaDoc& doc;

 protected:
  void SetupWindow() override;
  void Paint(owl::TDC& dc, bool erase, owl::TRect& rect) override;
  bool EvCommand(UINT id, HWND hWndCtl, UINT notifyCode) override;
  void EvCommandEnable(owl::TCommandEnabler& enabler) override;

  // Renders the whole picture into the back bitmap.
  void Render(const owl::TDC& reference);

  bool EvEraseBkgnd(HDC) { return true; }
  LRESULT UmGetDefaults(WPARAM, LPARAM);
  LRESULT UmGetDefaultValue(WPARAM, LPARAM);
  LRESULT UmObjectCommitted(WPARAM, LPARAM);
  // A command of the drawing or palette lists ended: the drawing is
  // modified, and a repeatable command starts again.
  LRESULT UmCommandFinished(WPARAM, LPARAM);
  // To the main window, which shows the coordinates.
  LRESULT UmShowCoords(WPARAM, LPARAM);
  void CmSelectAllCommand() { CmSelectAll(); }
  void CmZoomWhole() { ZoomWhole(); }
  void CmToggleConstAids();
  void CeToggleConstAids(owl::TCommandEnabler& ce);
  void CmToggleRefPoints();
  void CeToggleRefPoints(owl::TCommandEnabler& ce);

 private:
  void Walk(DrawEnv& env, const DBlock& block, bool draw, uint16_t mask);
  std::unique_ptr<owl::TBitmap> backBitmap_;

  DECLARE_RESPONSE_TABLE(VexaView);
};
