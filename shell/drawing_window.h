#pragma once
// DrawingWindow: the scrollable working window of a drawing. It shows the
// shown block inside its sheet (the block's stored extent) with a red frame,
// keeps the world rectangle inside the sheet while scrolling and zooming,
// and owns the selection with its mouse gestures: a click picks, a rubber
// band marks what lies inside it, and dragging a picked object starts the
// move command.
//
// Pictures: finished and marked objects live in the back bitmap of the
// view (GetBackBitmap); overlays such as the band are inverted (R2_NOT) on
// the screen image only. Every paint replaces the screen image, so after
// each one the window sends UM_FEEDBACK_RESET, and every overlay owner
// forgets what it showed and draws it again when it should be visible.

#include <memory>
#include <optional>

#include "model/view/draw_env.h"
#include "platform/owl/dc.h"
#include "shell/drawing_window_view.h"
#include "shell/marked_objects.h"

class DObject;

// The base point of a pending move, handed from the object drag and from
// paste to the move command; null while no move is pending.
extern std::unique_ptr<VPt> PendingMovePoint;

constexpr UINT CM_VIEW_REFRESH = 402;
constexpr UINT CM_EDIT_COPY = 406;
constexpr UINT CM_EDIT_PASTE = 408;
constexpr UINT CM_EDIT_CUT = 409;
constexpr UINT CM_EXPORT_PICTURE = 514;
constexpr UINT CM_EDIT_MOVE = 612;
constexpr UINT CM_EDIT_DELETE = 616;
constexpr UINT_PTR IDT_AUTOMARK = 1;

// Draws into a window's back bitmap; with no bitmap it draws nothing.
class BackBitmapEnv {
 public:
  // Objects drawn through it show in color while the override is on.
  BackBitmapEnv(DrawingView& view, owl::TColor color);
  DrawEnv& Env() { return *env_; }

 private:
  std::optional<owl::TMemoryDC> dc_;
  std::optional<DrawEnv> env_;
};

class DrawingWindow : public DrawingWindowView {
 public:
  // Above this many objects to draw into the picture (marked, restored,
  // pasted), a command renders the picture again instead: one pass over
  // the drawing costs less than drawing each of them on its own.
  static constexpr size_t kMostDrawnOneByOne = 1024;

  // The selection colour from [Colors] "selected" (black when missing), the
  // picture-export switches from [Defaults]. Every drawing window is in
  // LiveSet<DrawingWindow> while it exists.
  DrawingWindow(owl::TWindow* parent, XBlock* shownBlock);
  ~DrawingWindow() override;

  const owl::TColor* SelectionColor() const override { return &selectedColor; }

  // The sheet: the shown block's stored extent.
  BoundingBox Sheet() const;

  // Fits box into the client area (never narrower than 1/max_zoom_factor of
  // the sheet) and turns fit-whole off. A box that is not finite with a
  // positive size, or an empty client area, changes nothing.
  void ZoomToBox(const BoundingBox& box);
  // Fits the whole sheet again (command 401).
  void ZoomWhole();
  // Zooms about the centre of the view: a factor above 1 shows that much
  // less of the world rectangle, one below 1 that much more of the sheet
  // part of it; 0 or less (a missing setting) changes nothing.
  void ZoomByFactor(double factor);
  // Command 403: a rubber band chooses the box to zoom to.
  void CmZoomWindow();
  // Commands 404 and 405: [Defaults] zoom_in_factor and zoom_out_factor.
  void CmZoomIn();
  void CmZoomOut();
  // Moves the world rectangle inside the sheet on the axes given (bit 1 x,
  // bit 2 y) and sets the thumbs.
  void ClampToDrawing(int axes);
  void UpdateScrollBars();

  // Marks the object (drawn in the environment's override colour) or, with
  // toggle and an object marked already, unmarks it (drawn in its own).
  void SetMarked(DrawEnv& env, DObject* object, bool toggle);
  // Unmarks everything: visible objects are drawn again in their colours,
  // invisible ones painted over in the override (background) colour.
  void ClearSelection(DrawEnv& env);
  // Unmarks one object before it leaves the drawing; false when it was not
  // marked here.
  bool Unmark(DObject* object);
  void CmSelectAll();

  // The visible object nearest to a client point within the pick radius
  // (16 pixels, not included); frozen objects are never found.
  DObject* PickAt(const owl::TPoint& point, double* pixels = nullptr) const;
  // The visible object nearest to a client point at any distance, with its
  // distance in pixels; frozen objects are never found.
  DObject* NearestAt(const owl::TPoint& point, double& pixels) const;

  // The clipboard (clipboard_commands.cpp). Copy puts the picture of every
  // page and the private block of the marked objects (or, with none, of
  // every visible object) on the clipboard.
  enum class CopyResult {
    Copied,       // the private block reached the clipboard
    PictureOnly,  // the password of a protected drawing was not given
    Failed,       // the clipboard could not be had, or the copy is too large
  };
  CopyResult CopyToClipboard();
  // Copies the marked objects, then deletes them, unless nothing reached
  // the clipboard.
  void CutToClipboard();
  // Adds the objects of the private block, marks them and starts the move
  // command at the lower left corner of their box.
  void PasteFromClipboard();
  // Whether a readable private block is on the clipboard, in an editable
  // drawing.
  bool CanPaste() const;

  // The picture export (picture_export.cpp): the sheet's current page as an
  // enhanced metafile or a bitmap file. Each tells the user why it failed.
  void SaveAsPicture();
  bool WriteEnhMetafile(const char* fileName);
  bool WriteBitmap(const char* fileName);

  bool fitWhole = true;
  AutoMarkMarkedObjects marked;
  owl::TColor selectedColor;
  bool emfAllToFile = true;
  bool emfAllToClipboard = true;
  // Marking state.
  bool buttonDown = false;
  bool bandShown = false;
  owl::TPoint bandStart;
  owl::TPoint bandEnd;

 protected:
  // Editing, and with it marking, is refused while this says so.
  virtual bool IsLocked() const { return false; }
  // Dragging a picked object starts the move command.
  virtual bool DragEnabled() const { return false; }

  void SetupWindow() override;
  // Draws the picture onto the screen, then asks the overlays back.
  void Paint(owl::TDC& dc, bool erase, owl::TRect& rect) override;
  // The sheet frame and the shown block; no overlays.
  void RenderPicture(owl::TDC& dc);
  // Redraws the band after a paint wiped it.
  virtual void ResetFeedback();
  // Pictures change: invalidates the window after drawing into the bitmap.
  void PictureChanged() { Invalidate(true); }
  // Whether the object lies on the page shown (every object without a page).
  bool InPage(const DObject& object) const;
  // Whether a command runs in the window: the marked objects are its own
  // meanwhile, so nothing else may take them away, add to them or delete
  // them (a cut's delete and a paste's move could not start either).
  bool CommandRunning() const;

  void EvSize(UINT sizeType, const owl::TSize& size);
  LRESULT EvHScroll(WPARAM, LPARAM);
  LRESULT EvVScroll(WPARAM, LPARAM);
  void EvLButtonDown(UINT keys, const owl::TPoint& point);
  void EvLButtonUp(UINT keys, const owl::TPoint& point);
  void EvMouseMove(UINT keys, const owl::TPoint& point);
  LRESULT EvCaptureChanged(WPARAM, LPARAM);
  LRESULT UmFeedbackReset(WPARAM, LPARAM);
  void CmEditCopy() { CopyToClipboard(); }
  void CmEditCut() { CutToClipboard(); }
  void CmEditPaste() { PasteFromClipboard(); }
  void CePaste(owl::TCommandEnabler& ce);

 private:
  void DrawBand();
  // Ends a gesture: no band, no button, no timer, no capture.
  void EndGesture();
  void MarkBand(bool shift);
  void Scroll(bool horizontal, UINT code, UINT thumb);

  DECLARE_RESPONSE_TABLE(DrawingWindow);
};
