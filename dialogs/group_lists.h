#pragma once
// The two lists of the groups window: the names on the left, a grid with
// one column per group property on the right, under its column header and
// above its horizontal scroll bar. Both paint their rows themselves, one
// group per row, and open an editor over a cell on request; accepted edits
// go straight into the groups.

#include <vector>

#include "model/vexa_string.h"
#include "platform/owl/controls/list_box.h"
#include "platform/owl/controls/scroll_bar.h"
#include "platform/owl/geometry.h"
#include "platform/owl/window.h"

class Group;
class GroupList;
class GroupWindow;
class PropertyBox;

// The 3-D cell of a row or header; returns the inner rectangle.
owl::TRect DrawCell(HDC dc, int left, int top, int right, int bottom, bool pressed);

class GroupLB : public owl::TListBox {
 public:
  static constexpr int kRowHeight = 25;

  GroupLB(GroupWindow* window, int id);
  ~GroupLB() override;

  Group* GroupAt(int index) const;
  // Asks the open editor to commit (UM_EDITOR_COMMIT) or cancel
  // (UM_EDITOR_CANCEL); true when it closed or none was open.
  bool CloseEditor(UINT message);
  bool EditorOpen() const { return editor_ != nullptr; }
  // Set while the editor is asked to close.
  bool Closing() const { return closing_; }
  owl::TWindow* Editor() const { return editor_; }
  Group* EditedGroup() const { return editGroup_; }
  // The property of the open editor's row; -1 with no editor open.
  int EditedProperty() const;
  // Whether hwnd is the open editor or a part of it.
  bool IsEditorWindow(HWND hwnd) const;

  void DrawItem(DRAWITEMSTRUCT& draw) override;
  bool PreProcessMsg(MSG& msg) override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 protected:
  virtual void DrawRow(const Group& group, DRAWITEMSTRUCT& draw) = 0;
  // An editor closed by a commit it took.
  virtual void EditorAccepted() {}
  // An editor closed without a commit.
  virtual void EditorCancelled() {}
  void SetupWindow() override;
  // Shows the row's editor over rect; false (row deleted) when none opens.
  bool OpenEditor(Group* group, PropertyBox* row, const owl::TRect& rect);
  // The row under a client y, or -1.
  int RowAtY(int y) const;
  // Selects the row in both lists.
  void SelectInBoth(int row);

  GroupWindow* window_;
  PropertyBox* editRow_ = nullptr;
  owl::TWindow* editor_ = nullptr;
  HWND editorHandle_ = nullptr;
  Group* editGroup_ = nullptr;

 private:
  void DropClosedEditor();
  // Runs a message that may scroll the list; when the top row moved, the
  // other list and the shared bar follow.
  LRESULT KeepingRowsInStep(UINT msg, WPARAM wParam, LPARAM lParam);
  bool closing_ = false;
  bool watchingTop_ = false;
};

class GroupLabelLB : public GroupLB {
 public:
  static constexpr int kId = 100;
  explicit GroupLabelLB(GroupWindow* window) : GroupLB(window, kId) {}
  // The name editor over the row; a taken or empty name is refused.
  void EditName(int row);

 protected:
  void DrawRow(const Group& group, DRAWITEMSTRUCT& draw) override;
  void EditorAccepted() override;
  void EvKeyDown(UINT key, UINT repeatCount, UINT flags);
  void EvRButtonDown(UINT keys, const owl::TPoint& point);

  DECLARE_RESPONSE_TABLE(GroupLabelLB);
};

struct Column {
  int16_t id;
  int right;  // pixels from the grid content's left
  Vexa::String title;
};

class GroupHeader;
class GroupHScrollBar;

class GroupPropLB : public GroupLB {
 public:
  static constexpr int kId = 101;
  explicit GroupPropLB(GroupWindow* window);

  const std::vector<Column>& Columns() const { return columns_; }
  int CurrentColumn() const { return current_; }
  int ScrollOffset() const { return offset_; }
  void SetScrollOffset(int offset);
  void SetHeader(GroupHeader* header) { header_ = header; }
  void SetHScrollBar(GroupHScrollBar* bar) { hscroll_ = bar; }
  // The left edge of column i (0 for the first).
  int LeftEdge(int i) const { return i > 0 ? columns_[static_cast<size_t>(i) - 1].right : 0; }
  // The column under a client x, or -1.
  int ColumnAt(int x) const;
  // The cell editor of the current column on the row.
  void EditCell(int row);
  HFONT HeaderFont() const { return font_; }

 protected:
  void DrawRow(const Group& group, DRAWITEMSTRUCT& draw) override;
  void EditorAccepted() override;
  void EditorCancelled() override;
  void EvMouseMove(UINT keys, const owl::TPoint& point);
  void EvLButtonDown(UINT keys, const owl::TPoint& point);
  void EvLButtonUp(UINT keys, const owl::TPoint& point);
  void EvRButtonDown(UINT keys, const owl::TPoint& point);
  void EvKeyDown(UINT key, UINT repeatCount, UINT flags);
  LRESULT EvSetFont(WPARAM font, LPARAM redraw);

 private:
  void StepColumn(int step);
  void RepaintSelection();
  // The column whose right edge lies within 2 pixels of x, or -1.
  int EdgeNear(int x) const;
  void DrawDragLines();

  GroupHeader* header_ = nullptr;
  GroupHScrollBar* hscroll_ = nullptr;
  int offset_ = 0;
  int current_ = 0;
  std::vector<Column> columns_;
  int dragX_ = 0;
  int dragMin_ = 0;
  bool dragging_ = false;
  bool dragged_ = false;  // the last button-down started a drag
  int dragColumn_ = -1;
  bool addedValue_ = false;  // the open editor's value was made for it
  HFONT font_ = nullptr;

  DECLARE_RESPONSE_TABLE(GroupPropLB);
};

class GroupHeader : public owl::TWindow {
 public:
  static constexpr int kHeight = 20;
  GroupHeader(owl::TWindow* parent, GroupPropLB* grid);

 protected:
  void Paint(owl::TDC& dc, bool erase, owl::TRect& rect) override;

 private:
  GroupPropLB* grid_;
};

class GroupHScrollBar : public owl::TScrollBar {
 public:
  static constexpr int kId = 120;
  GroupHScrollBar(owl::TWindow* parent, GroupPropLB* grid);
  // Shows the bar when the columns are wider than it.
  void Relayout();
  void MoveTo(int position);

  void SBLineUp() override { MoveTo(GetPosition() - 10); }
  void SBLineDown() override { MoveTo(GetPosition() + 10); }
  void SBPageUp() override { MoveTo(GetPosition() - page_); }
  void SBPageDown() override { MoveTo(GetPosition() + page_); }
  void SBThumbPosition(int thumb) override { MoveTo(thumb); }
  void SBThumbTrack(int thumb) override { MoveTo(thumb); }
  int Page() const { return page_; }

 protected:
  void EvSize(UINT kind, const owl::TSize& size);
  void EvSetFocus(HWND lost);

 private:
  GroupPropLB* grid_;
  int page_ = 0;

  DECLARE_RESPONSE_TABLE(GroupHScrollBar);
};
