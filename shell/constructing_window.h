#pragma once
// ConstructingWindow: the drawing window in construction mode, bound to its
// construction document. It switches the document's construction settings,
// draws and edits the grid, and keeps the state the drawing commands share
// in one window (the last accepted point, an open line chain).

#include "document/constr_doc.h"
#include "shell/command_group_list.h"
#include "shell/drawing_window.h"

class DLine;
class DObject;

// Commands of the construction window.
constexpr UINT CM_TOGGLE_POLYLINE = 601;
constexpr UINT CM_TOGGLE_CONSTAID = 602;
constexpr UINT CM_TOGGLE_GEOPOINTS = 606;
constexpr UINT CM_TOGGLE_GRID = 607;
constexpr UINT CM_SHOW_GRID = 608;
constexpr UINT CM_TOGGLE_ORTHO = 609;
constexpr UINT CM_TOGGLE_COPY = 610;
constexpr UINT CM_PEN_UP = 626;
constexpr UINT CM_TOGGLE_ARCS = 629;
constexpr UINT CM_TOGGLE_FAST_ISECT = 630;
constexpr UINT CM_TOGGLE_DRAG = 631;
constexpr UINT CM_GRID_PARAMS = 755;
constexpr UINT CM_COLOR_PALETTE = 756;

class ConstructingWindow : public DrawingWindow, public LineChainOwner {
 public:
  ConstructingWindow(ConstrDoc* document, XBlock* shownBlock, owl::TWindow* parent);

  // A line chain is open and the polyline setting is on.
  bool IsChaining() const { return penDown && document->switches.polyline; }
  // The pen, kept while another drawing command quits a line command.
  bool LineChaining() const override { return penDown; }
  void SetLineChaining(bool chaining) override { penDown = chaining; }
  // The last chain line while it is still a live line of the shown block
  // or of a block in it; otherwise the chain is forgotten and null.
  DLine* LiveChainLine();
  // No last chain line, no chain block; with liftPen also pen up.
  void ClearChain(bool liftPen);

  // The grid dots over the client area: in the grid colour, or with draw
  // false in the background colour. Nothing is drawn unless both steps are
  // usable and at least 2 pixels apart on the screen, so a fine grid on a
  // large sheet costs nothing.
  void DrawGrid(owl::TDC& dc, bool draw);

  // Gives a new object the document's default groups, colour, visibility,
  // line width and line type (asked with UM_GETDEFAULTVALUE), and the page
  // shown as a group.
  void ApplyDefaults(DObject& object);

  // Applies the working copy of the grid pop-up (its OK), then re-renders.
  void ApplyGrid(const GridSettings& grid);

  // The object methods of the commands run through the application's
  // catalog unless the window was given another.
  ObjectSupervisor* GetSupervisor() override;

  // The font of the property pop-ups, asked from the main window; null
  // without one.
  static HFONT PropertyFont();

  ConstrDoc* document;
  VPt lastPoint;
  bool chainBlock = false;
  DLine* lastChainLine = nullptr;
  bool penDown = false;
  VPt chainPoint;
  GridSettings gridCopy;  // edited by the grid pop-up

  // Grid, settings and other whole-picture changes: the next paint renders
  // again.
  void RenderAgain();

 protected:
  bool IsLocked() const override { return !document->editingAllowed; }
  bool DragEnabled() const override { return document->switches.dragEnabled != 0; }

  void EvSetFocus(HWND lost);
  void EvKillFocus(HWND gaining);
  void CmRefresh();
  void CmPolyline();
  void CePolyline(owl::TCommandEnabler& ce);
  void CmPenUp();
  void CePenUp(owl::TCommandEnabler& ce);
  void CmConstAid();
  void CeConstAid(owl::TCommandEnabler& ce);
  void CmGeoPoints();
  void CeGeoPoints(owl::TCommandEnabler& ce);
  void CmGridActive();
  void CeGridActive(owl::TCommandEnabler& ce);
  void CmGridVisible();
  void CeGridVisible(owl::TCommandEnabler& ce);
  void CmOrtho();
  void CeOrtho(owl::TCommandEnabler& ce);
  void CmCopy();
  void CeCopy(owl::TCommandEnabler& ce);
  void CmArcs();
  void CeArcs(owl::TCommandEnabler& ce);
  void CmFastIsect();
  void CeFastIsect(owl::TCommandEnabler& ce);
  void CmDrag();
  void CeDrag(owl::TCommandEnabler& ce);
  void CmColorPalette();
  // The grid pop-up: its rows edit the working copy until OK.
  void CmGridSettings();
  LRESULT EvGridParamsClosed(WPARAM, LPARAM);

 private:
  void Toggle(unsigned char& setting) { setting = setting ? 0 : 1; }

  DECLARE_RESPONSE_TABLE(ConstructingWindow);
};
