#pragma once
// The owner-drawn list of a property window: one item per row with a name
// column and a value column, the keyboard and mouse handling, and the
// editor of the row being edited.

#include <cstdint>

#include "platform/owl/controls/list_box.h"
#include "platform/owl/geometry.h"

class PropertyBox;
class PropertyList;

class PropertyListBox : public owl::TListBox {
 public:
  PropertyListBox(PropertyList* list, owl::TWindow* parent, int id, int x, int y, int w, int h,
                  owl::TModule* module = nullptr);
  ~PropertyListBox() override;

  PropertyList* List() const { return list_; }
  void SetOwnsList(bool owns) { ownsList_ = owns; }
  int NameColumnWidth() const { return nameWidth_; }
  PropertyBox* EditedRow() const { return editRow_; }
  // The open editor, null when none is (or it has closed itself).
  owl::TWindow* Editor() const { return editor_ && (!editorHandle_ || IsWindow(editorHandle_)) ? editor_ : nullptr; }
  bool ClosedWithOk() const { return ok_ != 0; }
  // While a modal editor runs the rows stay: a close that arrives then
  // (one posted before it opened) is held and made once it returns. True
  // when the close is held.
  bool HoldClose();

  // Enter and OK: applies every row and closes the window as OK, unless a
  // row refuses the value it holds.
  void CloseWithOk();
  // Apply on every row in order.
  virtual void ApplyAll();
  // Opens the editor of the caret row (nothing while one is open).
  void OpenEditor();
  // Opens the editor of a row's inner row over the value cell less inset
  // pixels at its left; the outer row counts as the row being edited.
  void OpenInnerEditor(PropertyBox* row, PropertyBox* inner, int inset);
  // Sends a message to the open editor; true when none is open or the
  // editor accepted and closed.
  bool SendToEditor(UINT message);
  // As above; with refocus the list takes the focus back from a closed
  // editor.
  bool SendToEditor(UINT message, bool refocus);
  // The row of item index, null outside the rows.
  PropertyBox* RowAt(int index) const;
  // The value cell of item index as an editor covers it.
  owl::TRect EditorCell(int index) const;

  bool PreProcessMsg(MSG& msg) override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void DrawItem(DRAWITEMSTRUCT& draw) override;
  void MeasureItem(MEASUREITEMSTRUCT& measure) override;

 protected:
  void SetupWindow() override;
  // Adds the rows and sizes the frame to the names and values.
  void FitToContents();

 private:
  // Tab in either direction; false when the caret cannot move.
  bool MoveCaret(bool backwards);
  void ShowEditor(PropertyBox* row, owl::TWindow* editor);
  // Forgets an editor that closed itself without being asked here.
  void DropClosedEditor();
  void PostCloseToFrame();
  // Keys meant for the open editor; true when handled here.
  bool EditorKey(const MSG& msg);
  // Whether hwnd is the editor or one of its parts.
  bool IsEditorWindow(HWND hwnd) const;
  bool IsOwnWindow(HWND hwnd) const;
  void EditorFocusLost(HWND gaining);
  void GotFocus(HWND losing);
  void LostFocus(HWND gaining);
  void ButtonUp(LPARAM point);
  LRESULT Rebind(WPARAM id, LPARAM value);

  PropertyList* list_;
  bool ownsList_ = true;
  int nameWidth_ = 0;
  PropertyBox* editRow_ = nullptr;
  owl::TWindow* editor_ = nullptr;
  HWND editorHandle_ = nullptr;
  unsigned char ok_ = 0;
  bool modal_ = false;  // a modal editor runs
  bool closeHeld_ = false;
};
