#pragma once
// VexaView: the window in which a native drawing is edited, the document
// view of a VexaDoc. It paints from a back bitmap that holds the finished
// picture (objects, marked objects, grid, sheet frame): a paint renders into
// it only when the picture must be rendered again, and otherwise copies it
// to the screen. After every copy the window sends UM_FEEDBACK_RESET so the
// overlays (bands, previews, crosshairs) draw themselves again.

#include <memory>
#include <optional>

#include "document/vexa_doc.h"
#include "model/vexa_string.h"
#include "platform/owl/gdi_objects.h"
#include "platform/owl/menu.h"
#include "platform/owl/view.h"
#include "shell/constructing_window.h"
#include "shell/control_bar_owner.h"

class MCommandGroupList;
class PageNavigator;
class PropertyList;

// The object the text, dimension and reference-point commands placed last;
// the view hands it on when their command finishes and clears it.
extern DObject* LastConstructedObject;

// Opens the drawing's page navigator; a drawing saved in its page view asks
// for it as it opens.
constexpr UINT CM_PAGE_NAVIGATOR = 759;
// F5: the page navigator, switched to or from its detail mode.
constexpr UINT CM_PAGE_NAVIGATOR_DETAIL = 760;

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
  // The drawing's title shows on the window's frame.
  bool SetDocTitle(const char* title, int index) override { return owl::TWindow::SetDocTitle(title, index); }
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

  // Set while the destructor takes the view's forms down.
  bool IsClosing() const { return closing_; }
  // The rows of the open property or default-property pop-up, or null.
  PropertyList* OpenPopupList() const { return openList_.get(); }
  // The window's page navigator; null until command 759 or 760 made it.
  PageNavigator* Navigator() const { return navigator_.get(); }

  // A value of a group of the drawing is about to be dropped: the commands
  // running here are quit and the property pop-up is closed unapplied.
  void LetGoOfGroupValues();
  // A group of the drawing is about to be deleted: as above, and a page
  // that shows the group gives way to the whole drawing.
  void LetGoOfGroup(Group* group);
  // Group values changed under the objects: the picture is rendered again.
  void RenderAgain();

  VexaDoc& doc;
  Vexa::String symbolName;  // typed in the pop-up of command 632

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
  // Marks the drawing modified by the command's changes.
  void MarkChangedBy(const Command* command);
  // To the main window, which shows the coordinates.
  LRESULT UmShowCoords(WPARAM, LPARAM);
  void CmSelectAllCommand() { CmSelectAll(); }
  void CmZoomWhole() { ZoomWhole(); }
  void CmExportPicture() { SaveAsPicture(); }
  // Brings back the objects of the last delete, all of them together.
  void CmUndoDelete();
  // A drawing locked for viewing gets nothing back either.
  void CeUndoDelete(owl::TCommandEnabler& ce) { ce.Enable(!doc.undoList.IsEmpty() && !IsLocked()); }
  void CmToggleConstAids();
  void CeToggleConstAids(owl::TCommandEnabler& ce);
  void CmToggleRefPoints();
  void CeToggleRefPoints(owl::TCommandEnabler& ce);

  // The context menu (603) over the object under the cursor.
  void EvRButtonDown(UINT keys, const owl::TPoint& point);
  // 'A' names the marked objects as a symbol.
  void EvChar(UINT key, UINT repeat, UINT flags);
  // The view's enablers decide the items of its context menu.
  LRESULT EvInitMenuPopup(WPARAM, LPARAM);
  void CeMarked(owl::TCommandEnabler& ce) { ce.Enable(!marked.IsEmpty()); }
  // Commands that take the marked objects away wait for a running command,
  // and change nothing in a drawing locked for viewing.
  void CeMarkedAndFree(owl::TCommandEnabler& ce) { ce.Enable(!marked.IsEmpty() && !CommandRunning() && !IsLocked()); }
  void CeUnlocked(owl::TCommandEnabler& ce) { ce.Enable(!IsLocked()); }
  void CeAlways(owl::TCommandEnabler& ce) { ce.Enable(true); }

  // Commands 750, 509, 510 and 754: the settings form on its general, text
  // font, dimension and hatch page.
  void CmSettingsGeneral() { OpenSettings(0); }
  void CmSettingsFonts() { OpenSettings(2); }
  void CmSettingsDimensions() { OpenSettings(3); }
  void CmSettingsHatch() { OpenSettings(5); }
  void OpenSettings(int page);
  // Command 758: the object browser on this view.
  void CmObjectBrowser();
  // Commands 759 and 760: the page navigator, made on first use; 760 also
  // switches its detail mode while the drawing may be edited, and the keys
  // stay with the drawing.
  void CmGroupNavigator();
  void CmGroupNavigatorDetail();

  // Command 635 and its closing: the properties of the marked objects.
  void CmProperties();
  LRESULT EvPropPopupClosed(WPARAM, LPARAM);
  // Command 753 and its closing: the document's default properties.
  void CmDefaultProperties();
  LRESULT EvDefaultsPopupClosed(WPARAM, LPARAM);
  // Command 751: a groups window on the drawing (installed by the forms).
  void CmGroups();
  // Command 627: two or more marked objects become one marked block.
  void CmJoinIntoBlock();
  // Command 628: marked blocks and symbols give way to their members; the
  // pop-ups close first, as their rows may name what goes.
  void CmBreakBlock();
  // Command 632 and its closing: the marked objects become a new block
  // placed as a symbol.
  void CmMakeSymbol();
  LRESULT EvSymbolNameClosed(WPARAM, LPARAM);
  // Commands 752 and 757: the objects of the groups, or of the kinds, that
  // the user chooses become the selection.
  void CmSelectGroups();
  void CmSelectElements();
  // Greyed while the drawing is locked or no chooser is there to ask.
  void CeSelectGroups(owl::TCommandEnabler& ce);
  void CeSelectElements(owl::TCommandEnabler& ce);
  // Command 24337: the print settings with the page's miniature, then the
  // drawing printed as they say.
  void CmPrint();

 private:
  void Walk(DrawEnv& env, const DBlock& block, bool draw, uint16_t mask);
  // Marks, in place of the selection, every member of the shown block
  // that the band could mark and that passes the test.
  template <class Test>
  void MarkWhere(Test test);
  // Shows rows in a pop-up at the cursor; the view keeps the rows.
  void ShowPopup(std::unique_ptr<PropertyList> rows, const char* caption, UINT closeMessage);
  void ClosePopup();
  HFONT PropertyFont() const;

  std::unique_ptr<owl::TBitmap> backBitmap_;
  std::unique_ptr<PropertyList> openList_;
  // The pop-up's frame as a window, taken while it lives: the frame deletes
  // itself before its closing message arrives, and only the address is
  // compared afterwards (a derived pointer would be read to convert it).
  owl::TWindow* popup_ = nullptr;
  std::optional<DObject::BorrowedOwner> defaultsOwner_;
  std::unique_ptr<PageNavigator> navigator_;
  bool closing_ = false;
  bool symbolPopupOpen_ = false;

  DECLARE_RESPONSE_TABLE(VexaView);
};
