/*
 * Implements the group window's list boxes: a label list of group names, a grid of group property
 * values, the grid's column header and its horizontal scroll bar. Both lists derive from GroupLB,
 * which stores each Group pointer as item data, draws rows as raised or pressed cells, and hosts
 * one in-place editor at a time through a PropertyBox row. Messages that can change the top row
 * pass through KeepingRowsInStep, so the GroupWindow can scroll the other list to match. The grid
 * keeps column right edges in columns_ and a horizontal offset that the header and scroll bar
 * share.
 */
#include "dialogs/group_lists.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "dialogs/group_window.h"
#include "document/vexa_doc.h"
#include "model/blocks/x_block.h"
#include "model/blocks/x_block_list.h"
#include "model/catalog/object_supervisor.h"
#include "model/groups/group_list.h"
#include "model/objects/group_followers.h"
#include "model/objects/group_membership.h"
#include "model/properties/pd_list.h"
#include "model/properties/property_box.h"
#include "model/properties/property_ids.h"
#include "model/properties/property_messages.h"
#include "model/properties/text_property.h"
#include "platform/owl/dc.h"
#include "platform/win/charcase.h"
#include "platform/win/winctrl.h"
#include "platform/win/wingdi.h"
#include "shell/group_removal.h"

namespace {

// Property id whose accepted edit makes the document recompute its frozen state in EditorAccepted.
constexpr int16_t kFrozen = 12;

void Line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

void TextIn(HDC dc, const owl::TRect& inner, const char* text) {
  // ETO_OPAQUE fills the whole cell with the background colour, so an empty text clears a cell.
  // ETO_CLIPPED keeps long text inside the cell.
  ExtTextOut(dc, inner.left, inner.top, ETO_CLIPPED | ETO_OPAQUE, &inner, text, static_cast<UINT>(std::strlen(text)),
             nullptr);
}

// Messages after which a list may show other rows: the wheel, its own
// scrolling, keys and the mouse moving the selection, a new size or row
// height, and the program's requests.
bool MayMoveTop(UINT msg) {
  switch (msg) {
    case WM_MOUSEWHEEL:
    case WM_VSCROLL:
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_SIZE:
    case LB_SETTOPINDEX:
    case LB_SETCURSEL:
    case LB_SETCARETINDEX:
    case LB_SELECTSTRING:
    case LB_DELETESTRING:
    case LB_SETITEMHEIGHT: return true;
    default: return false;
  }
}

// Every block of every block list of the drawing.
template <class F>
void ForEachBlock(VexaDoc& document, F visit) {
  for (XBlockList* list = document.masterList.Lists().Head(); list; list = list->Next())
    for (const auto& block : list->GetBlocks()) visit(*block);
}

// A group's name as the name editor edits it: a name must be there and be
// no other group's, or groups written by name would merge on reading.
class GroupNameProperty : public StringProperty {
 public:
  GroupNameProperty(Group& group, GroupList& groups)
      : StringProperty(0, "", &name_, 0), group_(group), groups_(groups), name_(group.Name().CStr()) {}
  bool SetText(const char* text) override {
    // A name is refused before StringProperty::SetText runs, which leaves name_ unchanged. The
    // group is renamed only after the base class accepts the text.
    if (!text || !*text) return false;
    for (const Group* other = groups_.Head(); other; other = other->Next())
      if (other != &group_ && std::strcmp(other->Name().CStr(), text) == 0) return false;
    if (!StringProperty::SetText(text)) return false;
    group_.SetName(name_.CStr());
    return true;
  }

 private:
  Group& group_;
  GroupList& groups_;
  Vexa::String name_;
};

}  // namespace

owl::TRect DrawCell(HDC dc, int left, int top, int right, int bottom, bool pressed) {
  // The text rectangle is inset 3 px left and right, 1 px at the top and 3 px at the bottom. A
  // pressed cell shifts it one pixel right and down. With a null dc only this rectangle is
  // computed, which the editors use for their position. Example: cell (0,0,100,20) gives inner
  // (3,1,97,17), or (4,2,98,18) when pressed.
  owl::TRect inner(left + 3, top + 1, right - 3, bottom - 3);
  if (pressed) inner.Offset(1, 1);
  if (!dc) return inner;
  COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
  // Swapping the colours turns the raised bevel into a sunken one.
  if (pressed) std::swap(light, dark);
  HPEN lightPen = CreatePen(PS_SOLID, 1, light);
  HPEN darkPen = CreatePen(PS_SOLID, 1, dark);
  HGDIOBJ old = SelectObject(dc, lightPen);
  // The light pen draws the left and top edges, and the dark pen the bottom and right edges.
  Line(dc, left, bottom - 2, left, top);
  LineTo(dc, right, top);
  SelectObject(dc, darkPen);
  Line(dc, left + 1, bottom - 1, right, bottom - 1);
  LineTo(dc, right, top);
  SelectObject(dc, old);
  DeleteObject(lightPen);
  DeleteObject(darkPen);
  return inner;
}

// ---- GroupLB ----------------------------------------------------------------------

GroupLB::GroupLB(GroupWindow* window, int id) : owl::TListBox(window, id, 0, 0, 10, 10), window_(window) {
  // Owner-drawn with a fixed row height; LBS_NOINTEGRALHEIGHT lets the list take any height rather
  // than a whole number of rows.
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY;
  SetBkgndColor(GetSysColor(COLOR_BTNFACE));
}

GroupLB::~GroupLB() {
  // The editor is a child window: it goes with the list; the row is ours.
  delete editRow_;
}

void GroupLB::SetupWindow() {
  owl::TListBox::SetupWindow();
  // The row height is set before any rows are inserted. RowAtY relies on every row being
  // kRowHeight high.
  SendMessage(LB_SETITEMHEIGHT, 0, kRowHeight);
  for (Group* group = window_->Groups().Head(); group; group = group->Next())
    SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(group));
  if (GetCount() > 0) SetSelIndex(0);
}

Group* GroupLB::GroupAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  const ULONG_PTR data = GetItemData(index);
  // 0 and -1 (LB_ERR) both count as no group.
  return data == 0 || data == static_cast<ULONG_PTR>(-1) ? nullptr : reinterpret_cast<Group*>(data);
}

int GroupLB::RowAtY(int y) const {
  if (y < 0) return -1;
  // Example: if kRowHeight were 20, y 45 with top index 3 would give row 5. A row past the last
  // one gives -1.
  const int row = y / kRowHeight + GetTopIndex();
  return row < GetCount() ? row : -1;
}

void GroupLB::SelectInBoth(int row) {
  SetSelIndex(row);
  // SyncRows lets the window give the other list the same selection.
  window_->SyncRows(*this);
}

void GroupLB::DrawItem(DRAWITEMSTRUCT& draw) {
  // Owner-draw notices of other child controls arrive here too, and are passed on to that
  // control's own DrawItem.
  if (draw.hwndItem != GetHandle()) {
    if (owl::TWindow* other = owl::TWindow::FromHandle(draw.hwndItem))
      if (auto* control = dynamic_cast<owl::TControl*>(other)) control->DrawItem(draw);
    return;
  }
  const ULONG_PTR data = draw.itemData;
  if (data == 0 || data == static_cast<ULONG_PTR>(-1)) return;
  // The DC's colours and alignment are restored after the row is drawn.
  const COLORREF text = SetTextColor(draw.hDC, GetSysColor(COLOR_BTNTEXT));
  const COLORREF back = SetBkColor(draw.hDC, GetSysColor(COLOR_BTNFACE));
  const UINT align = SetTextAlign(draw.hDC, TA_LEFT | TA_TOP);
  DrawRow(*reinterpret_cast<const Group*>(data), draw);
  SetTextAlign(draw.hDC, align);
  SetBkColor(draw.hDC, back);
  SetTextColor(draw.hDC, text);
}

bool GroupLB::OpenEditor(Group* group, PropertyBox* row, const owl::TRect& rect) {
  // Only where the keys are: a click in this window while another window's
  // editor kept the focus opens nothing here.
  if (!window_->HoldsFocus()) {
    // The list owns the row from this call on: every failed path deletes it.
    delete row;
    return false;
  }
  row->SetWindow(this);
  owl::TWindow* editor = row->CreateEditor(rect);
  if (!editor) {
    delete row;
    return false;
  }
  editRow_ = row;
  editor_ = editor;
  editGroup_ = group;
  // Scroll bars are off while an editor is open, so the rows under the editor cannot move.
  window_->EnableScrollBars(false);
  editor->Create();
  // The handle is kept apart from editor_, so DropClosedEditor can tell when the editor window
  // went away on its own.
  editorHandle_ = editor->GetHandle();
  SetFocus(editorHandle_);
  return true;
}

void GroupLB::DropClosedEditor() {
  if (!editor_ || !editorHandle_ || IsWindow(editorHandle_)) return;
  // The editor closed itself (its window went): nothing was committed here.
  editor_ = nullptr;
  editorHandle_ = nullptr;
  EditorCancelled();
  delete editRow_;
  editRow_ = nullptr;
  editGroup_ = nullptr;
  window_->EnableScrollBars(true);
}

int GroupLB::EditedProperty() const { return editRow_ ? editRow_->Id() : -1; }

bool GroupLB::IsEditorWindow(HWND hwnd) const {
  if (!editor_ || !editorHandle_ || !hwnd) return false;
  return hwnd == editorHandle_ || IsChild(editorHandle_, hwnd);
}

bool GroupLB::CloseEditor(UINT message) {
  // A nested call during the SendMessage below is answered as closed.
  if (closing_) return true;
  DropClosedEditor();
  if (!editor_) return true;
  closing_ = true;
  // The editor closes only on a nonzero answer. A zero answer leaves the editor, its row and its
  // group in place.
  const bool closed = editor_->SendMessage(message) != 0;
  if (closed) {
    editor_ = nullptr;
    editorHandle_ = nullptr;
    // EditorAccepted and EditorCancelled run while editRow_ and editGroup_ are still set, because
    // the overrides read them.
    if (message == UM_EDITOR_COMMIT)
      EditorAccepted();
    else
      EditorCancelled();
    delete editRow_;
    editRow_ = nullptr;
    editGroup_ = nullptr;
    Invalidate();
  }
  window_->EnableScrollBars(true);
  closing_ = false;
  return closed;
}

bool GroupLB::PreProcessMsg(MSG& msg) {
  if (editor_ && IsEditorWindow(msg.hwnd)) {
    // F2 and Enter commit and Escape (27) cancels, all caught before the editor sees them. The
    // focus returns to the list only when the editor really closed.
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_F2) {
      if (CloseEditor(UM_EDITOR_COMMIT)) SetFocus(GetHandle());
      return true;
    }
    if (msg.message == WM_CHAR && (msg.wParam == '\r' || msg.wParam == 27)) {
      if (CloseEditor(msg.wParam == '\r' ? UM_EDITOR_COMMIT : UM_EDITOR_CANCEL)) SetFocus(GetHandle());
      return true;
    }
  }
  return owl::TListBox::PreProcessMsg(msg);
}

LRESULT GroupLB::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // watchingTop_ stops the recursion: KeepingRowsInStep calls WindowProc again with the flag on,
  // and that call takes the normal path.
  if (!watchingTop_ && MayMoveTop(msg)) return KeepingRowsInStep(msg, wParam, lParam);
  switch (msg) {
    case WM_SETFOCUS: {
      LRESULT result = owl::TListBox::WindowProc(msg, wParam, lParam);
      // The window learns which window lost the focus (the wParam of WM_SETFOCUS).
      window_->ListGotFocus(reinterpret_cast<HWND>(wParam));
      return result;
    }
    case UM_EDITOR_FOCUSLOST:
      // Ignored while CloseEditor runs on this list.
      if (!closing_) window_->EditorFocusLost(*this, reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_DESTROY:
      // An editor still open when the list is destroyed is cancelled, not committed.
      CloseEditor(UM_EDITOR_CANCEL);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
      // A press whose window was refused the keys (another window's editor
      // kept them, with a beep) does nothing more here: it neither tries
      // again, with another beep, nor selects.
      if (!window_->HoldsFocus()) return 0;
      break;
    default: break;
  }
  return owl::TListBox::WindowProc(msg, wParam, lParam);
}

LRESULT GroupLB::KeepingRowsInStep(UINT msg, WPARAM wParam, LPARAM lParam) {
  // An open editor stays over its row: the wheel moves nothing then.
  if (msg == WM_MOUSEWHEEL && window_->EditorOpen()) return 0;
  // Watch clears the flag on every way out of this function.
  struct Watch {
    bool& on;
    ~Watch() { on = false; }
  } watch{watchingTop_};
  watchingTop_ = true;
  const int top = GetTopIndex();
  const LRESULT result = WindowProc(msg, wParam, lParam);
  // GetHandle is checked again because the message may have destroyed the window. Only a real
  // change of the top row makes the window follow.
  if (GetHandle() && GetTopIndex() != top) window_->FollowTop(*this);
  return result;
}

// ---- GroupLabelLB -----------------------------------------------------------------

DEFINE_RESPONSE_TABLE1(GroupLabelLB, GroupLB)
  EV_WM_KEYDOWN,
  EV_WM_RBUTTONDOWN,
END_RESPONSE_TABLE;

void GroupLabelLB::DrawRow(const Group& group, DRAWITEMSTRUCT& draw) {
  const owl::TRect item(draw.rcItem);
  // Selected or focused rows are drawn pressed.
  const bool pressed = (draw.itemState & (ODS_SELECTED | ODS_FOCUS)) != 0;
  const owl::TRect inner = DrawCell(draw.hDC, item.left, item.top, item.right - 1, item.bottom, pressed);
  TextIn(draw.hDC, inner, group.Name().CStr());
}

void GroupLabelLB::EditName(int row) {
  Group* group = GroupAt(row);
  // Only one editor at a time; a row without a group does nothing.
  if (!group || editor_) return;
  RECT item{};
  SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  const owl::TRect inner = DrawCell(nullptr, item.left, item.top, item.right - 1, item.bottom, true);
  // OpenEditor takes ownership of the new row and deletes it if the editor does not open.
  OpenEditor(group, new GroupNameProperty(*group, window_->Groups()), inner);
}

void GroupLabelLB::EditorAccepted() {
  // Only a changed name marks the drawing changed; the list repaints either way.
  if (editRow_ && editRow_->IsModified()) window_->DrawingChanged();
  Invalidate();
}

void GroupLabelLB::EvKeyDown(UINT key, UINT repeatCount, UINT flags) {
  switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_INSERT:
    case VK_DELETE:
    case VK_F2:
      // The column, insert, delete and F2 keys belong to the grid, so the label list forwards
      // them.
      window_->RightList()->SendMessage(WM_KEYDOWN, key, MAKELPARAM(repeatCount, flags));
      return;
    default: DefaultProcessing();
  }
}

void GroupLabelLB::EvRButtonDown(UINT, const owl::TPoint& point) {
  // Any open editor must commit first; if it refuses, the right-click does nothing.
  if (!window_->CommitEditors()) return;
  const int row = RowAtY(point.y);
  if (row < 0) return;
  // Both lists select the row before the name editor opens on it.
  SelectInBoth(row);
  EditName(row);
}

// ---- GroupPropLB ------------------------------------------------------------------

DEFINE_RESPONSE_TABLE1(GroupPropLB, GroupLB)
  EV_WM_MOUSEMOVE,
  EV_WM_LBUTTONDOWN,
  EV_WM_LBUTTONUP,
  EV_WM_RBUTTONDOWN,
  EV_WM_KEYDOWN,
  EV_MESSAGE(WM_SETFONT, EvSetFont),
END_RESPONSE_TABLE;

GroupPropLB::GroupPropLB(GroupWindow* window) : GroupLB(window, kId) {
  // Columns follow the order of GroupPDList, and each stores its right edge as the running sum of
  // the widths. Example: widths 60 and 80 give right edges 60 and 140.
  int right = 0;
  for (const PropertyDescriptor* kind = GroupPDList().Head(); kind; kind = kind->Next()) {
    right += kind->Width();
    columns_.push_back(Column{kind->Id(), right, kind->Name()});
  }
}

void GroupPropLB::SetScrollOffset(int offset) {
  // An unchanged offset repaints nothing. Otherwise grid and header repaint together, so they stay
  // aligned.
  if (offset == offset_) return;
  offset_ = offset;
  Invalidate();
  if (header_) header_->Invalidate();
}

int GroupPropLB::ColumnAt(int x) const {
  for (size_t i = 0; i < columns_.size(); ++i) {
    const int left = LeftEdge(static_cast<int>(i)) - offset_;
    // The offset is subtracted so the edges are in client coordinates. Each column spans from its
    // left edge up to, but not including, its right edge.
    if (x >= left && x < columns_[i].right - offset_) return static_cast<int>(i);
  }
  return -1;
}

int GroupPropLB::EdgeNear(int x) const {
  for (size_t i = 0; i < columns_.size(); ++i)
    if (std::abs(columns_[i].right - offset_ - x) < 3) return static_cast<int>(i);
  return -1;
}

void GroupPropLB::DrawRow(const Group& group, DRAWITEMSTRUCT& draw) {
  const owl::TRect item(draw.rcItem);
  const bool rowPressed = (draw.itemState & (ODS_SELECTED | ODS_FOCUS)) != 0;
  for (size_t i = 0; i < columns_.size(); ++i) {
    // Columns are one pixel apart. Cells wholly outside the item rectangle are skipped.
    const int left = (i == 0 ? 0 : columns_[i - 1].right + 1) - offset_;
    const int right = columns_[i].right - offset_ - 1;
    if (right < item.left || left > item.right) continue;
    const bool pressed = rowPressed && static_cast<int>(i) == current_;
    const owl::TRect inner = DrawCell(draw.hDC, left, item.top, right, item.bottom, pressed);
    void* value = group.GetProperty(columns_[i].id);
    // A temporary editor row paints each value and is deleted at once. A group without the
    // property shows an empty cell.
    PropertyBox* row = value ? GroupPDList().CreateEditor(columns_[i].id, value, 0, window_) : nullptr;
    if (!row) {
      TextIn(draw.hDC, inner, "");
      continue;
    }
    owl::TDC dc(draw.hDC);
    row->PaintValue(dc, inner, false);
    delete row;
  }
}

void GroupPropLB::EditCell(int row) {
  Group* group = GroupAt(row);
  // Does nothing while an editor is open or when no column is current.
  if (!group || editor_ || current_ < 0 || current_ >= static_cast<int>(columns_.size())) return;
  const int16_t id = columns_[static_cast<size_t>(current_)].id;
  // A value made for the editor is the group's only once it is accepted.
  bool added = false;
  if (!group->GetProperty(id)) {
    const PropertyDescriptor* kind = GroupPDList().Find(id);
    void* fresh = kind ? kind->NewValue() : nullptr;
    if (!fresh) return;
    // If the group does not take the new value, it is freed here, because nothing else holds it.
    if (!group->SetProperty(id, fresh, true)) {
      kind->DeleteValue(fresh);
      return;
    }
    added = true;
  }
  PropertyBox* cell = GroupPDList().CreateEditor(id, group->GetProperty(id), 0, window_);
  if (!cell) {
    if (added) group->RemoveProperty(id);
    return;
  }
  const int left = LeftEdge(current_);
  // A column that lies partly left of the view is scrolled into sight first.
  if (left < offset_ && hscroll_) hscroll_->MoveTo(left);
  RECT item{};
  SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  // The same cell rectangle as in DrawRow, drawn pressed, gives the editor's place.
  const int cellLeft = (current_ == 0 ? 0 : LeftEdge(current_) + 1) - offset_;
  const int cellRight = columns_[static_cast<size_t>(current_)].right - offset_ - 1;
  const owl::TRect inner = DrawCell(nullptr, cellLeft, item.top, cellRight, item.bottom, true);
  // Set before OpenEditor, because a failed open is undone right below.
  addedValue_ = added;
  if (!OpenEditor(group, cell, inner)) {
    if (added) group->RemoveProperty(id);
    addedValue_ = false;
  }
}

void GroupPropLB::EditorCancelled() {
  // Only a value that EditCell made for this editor is dropped; cancelling an edit of an existing
  // value keeps it.
  if (!addedValue_ || !editGroup_ || !editRow_) return;
  addedValue_ = false;
  // While the editor was open, objects joining the group took up the value,
  // other windows may edit it and pop-ups show it: it goes the road of a
  // cleared value, this editor being closed already.
  DropDocumentGroupValue(window_->Document(), *editGroup_, editRow_->Id());
}

void GroupPropLB::EditorAccepted() {
  addedValue_ = false;
  Group* group = editGroup_;
  PropertyBox* row = editRow_;
  if (!group || !row) return;
  const int16_t id = row->Id();
  VexaDoc& document = window_->Document();
  ObjectSupervisor* supervisor = CurrentSupervisor();
  // There are three outcomes. A cleared cell drops the value everywhere. With ApplyToMembers,
  // every member object in every block is bound to the value. Otherwise, only the followers of a
  // changed value are told.
  if (row->IsClear()) {
    // Nobody may go on following the value that is dropped.
    // Marks the drawing modified and paints it again.
    ClearDocumentGroupValue(document, *group, id);
  } else if (window_->ApplyToMembers()) {
    ForEachBlock(document, [&](DBlock& block) { BindMembersToGroupValue(block, group, id, supervisor); });
    // The members that took the value up and those that followed it
    // already may lie elsewhere now: their blocks hear of them.
    TellFollowersOfGroupValue(document, id, group->GetProperty(id));
    window_->DrawingChanged();
  } else {
    // The frozen state is recomputed whether or not the row reports a change.
    if (id == kFrozen) document.UpdateFrozen();
    // Followers show the new value at once; the change is the drawing's.
    if (row->IsModified()) {
      TellFollowersOfGroupValue(document, id, group->GetProperty(id));
      window_->DrawingChanged();
    }
  }
  Invalidate();
}

void GroupPropLB::StepColumn(int step) {
  const int next = current_ + step;
  if (next < 0 || next >= static_cast<int>(columns_.size())) return;
  current_ = next;
  const int page = hscroll_ ? hscroll_->Page() : 0;
  // Moving left scrolls to the new column's left edge when that edge is out of sight. Moving right
  // scrolls so the right edge plus 3 px fits the page. Example: right edge 500, offset 0, page 300
  // gives MoveTo(203).
  if (step < 0 && LeftEdge(current_) < offset_ && hscroll_) hscroll_->MoveTo(LeftEdge(current_));
  const int right = columns_[static_cast<size_t>(current_)].right;
  if (step > 0 && page > 0 && right > offset_ + page && hscroll_) hscroll_->MoveTo(right - page + 3);
  RepaintSelection();
}

void GroupPropLB::RepaintSelection() {
  Invalidate();
  if (header_) header_->Invalidate();
}

void GroupPropLB::DrawDragLines() {
  // The drag line crosses both the grid and its header.
  for (owl::TWindow* target : {static_cast<owl::TWindow*>(this), static_cast<owl::TWindow*>(header_)}) {
    if (!target || !target->GetHandle()) continue;
    HDC dc = GetDC(target->GetHandle());
    RECT client{};
    GetClientRect(target->GetHandle(), &client);
    // R2_NOT inverts pixels, so drawing the same line again erases it. Each move draws once to
    // erase the old line and once at the new place.
    const int mode = SetROP2(dc, R2_NOT);
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    Line(dc, dragX_, 0, dragX_, client.bottom);
    SelectObject(dc, old);
    DeleteObject(pen);
    SetROP2(dc, mode);
    ReleaseDC(target->GetHandle(), dc);
  }
}

void GroupPropLB::EvMouseMove(UINT, const owl::TPoint& point) {
  if (dragging_) {
    SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
    // The drag cannot pass the column's left edge. While both the pointer and the line are at that
    // limit, nothing is redrawn.
    if (dragX_ <= dragMin_ && point.x <= dragMin_) return;
    DrawDragLines();
    dragX_ = std::max(point.x, dragMin_);
    DrawDragLines();
    return;
  }
  if (EdgeNear(point.x) >= 0) {
    SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
    return;
  }
  DefaultProcessing();
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

void GroupPropLB::EvLButtonDown(UINT, const owl::TPoint& point) {
  // dragged_ tells the button-up that this press started a resize, not a cell click.
  dragged_ = false;
  if (!window_->CommitEditors()) return;
  // The default handling selects the row under the pointer before the other list is synced.
  DefaultProcessing();
  window_->SyncRows(*this);
  const int column = EdgeNear(point.x);
  if (column < 0) return;
  dragColumn_ = column;
  dragX_ = columns_[static_cast<size_t>(column)].right - offset_;
  dragMin_ = LeftEdge(column) - offset_;
  dragging_ = true;
  dragged_ = true;
  // The capture keeps mouse messages coming if the pointer leaves the list during the drag.
  SetCapture(GetHandle());
  DrawDragLines();
}

void GroupPropLB::EvLButtonUp(UINT, const owl::TPoint& point) {
  if (dragging_) {
    dragging_ = false;
    ReleaseCapture();
    DrawDragLines();
    // The dragged column and every column to its right move by the same amount. Example: a right
    // edge of 140 dragged to 170 at offset 0 shifts this edge and all later ones by 30.
    const int shift = dragX_ + offset_ - columns_[static_cast<size_t>(dragColumn_)].right;
    for (size_t i = static_cast<size_t>(dragColumn_); i < columns_.size(); ++i) columns_[i].right += shift;
    Invalidate();
    if (header_) header_->Invalidate();
    if (hscroll_) hscroll_->Relayout();
    DefaultProcessing();
    return;
  }
  DefaultProcessing();
  // No cell editor opens after a resize drag or while an editor is open.
  if (dragged_ || editor_) return;
  const int column = ColumnAt(point.x);
  if (column < 0) return;
  current_ = column;
  RepaintSelection();
  // A click on a cell both makes its column current and opens the editor on the selected row.
  EditCell(GetSelIndex());
}

void GroupPropLB::EvRButtonDown(UINT, const owl::TPoint& point) {
  if (!window_->CommitEditors()) return;
  const int column = ColumnAt(point.x);
  const int row = RowAtY(point.y);
  if (column < 0 || row < 0) return;
  current_ = column;
  SelectInBoth(row);
  RepaintSelection();
  EditCell(row);
}

void GroupPropLB::EvKeyDown(UINT key, UINT, UINT) {
  switch (key) {
    case VK_LEFT: StepColumn(-1); return;
    case VK_RIGHT: StepColumn(1); return;
    case VK_INSERT: window_->AddRow(); return;
    case VK_DELETE: window_->DeleteRow(GetSelIndex()); return;
    case VK_F2:
      if (!editor_) EditCell(GetSelIndex());
      return;
    default: DefaultProcessing();
  }
}

LRESULT GroupPropLB::EvSetFont(WPARAM font, LPARAM) {
  // The font given to the list is recorded before the default handling applies it.
  font_ = reinterpret_cast<HFONT>(font);
  return DefaultProcessing();
}

// ---- GroupHeader ------------------------------------------------------------------

GroupHeader::GroupHeader(owl::TWindow* parent, GroupPropLB* grid) : owl::TWindow(parent), grid_(grid) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_BORDER;
  Attr.H = kHeight;
  SetBkgndColor(GetSysColor(COLOR_BTNFACE));
}

void GroupHeader::Paint(owl::TDC& dc, bool, owl::TRect&) {
  // The grid's font is used when it has one; otherwise the DC's own font stays.
  HGDIOBJ oldFont = grid_->HeaderFont() ? SelectObject(dc, grid_->HeaderFont()) : nullptr;
  const COLORREF text = SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  const COLORREF back = SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  const int offset = grid_->ScrollOffset();
  const auto& columns = grid_->Columns();
  for (size_t i = 0; i < columns.size(); ++i) {
    // Header cells line up with the grid's columns through the same offset, and the current column
    // is drawn pressed.
    const int left = grid_->LeftEdge(static_cast<int>(i)) - offset + 1;
    const int right = columns[i].right - offset - 1;
    const owl::TRect inner = DrawCell(dc, left, 0, right, kHeight, static_cast<int>(i) == grid_->CurrentColumn());
    TextIn(dc, inner, columns[i].title.CStr());
  }
  SetBkColor(dc, back);
  SetTextColor(dc, text);
  if (oldFont) SelectObject(dc, oldFont);
}

// ---- GroupHScrollBar --------------------------------------------------------------

DEFINE_RESPONSE_TABLE1(GroupHScrollBar, owl::TScrollBar)
  EV_WM_SIZE,
  EV_WM_SETFOCUS,
END_RESPONSE_TABLE;

GroupHScrollBar::GroupHScrollBar(owl::TWindow* parent, GroupPropLB* grid)
    : owl::TScrollBar(parent, kId, 0, 0, 10, GetSystemMetrics(SM_CYHSCROLL), true), grid_(grid) {
  // The bar stays hidden until Relayout finds the columns wider than the bar.
  Attr.Style &= ~WS_VISIBLE;
  // Each arrow step scrolls 10 pixels.
  LineMagnitude = 10;
}

void GroupHScrollBar::Relayout() {
  if (!GetHandle()) return;
  RECT client{};
  GetWindowRect(GetHandle(), &client);
  const int width = client.right - client.left;
  const int last = grid_->Columns().empty() ? 0 : grid_->Columns().back().right;
  // extra is how far the columns, plus 3 px, overrun the bar's width. Example: last edge 500 and
  // width 400 give the range 0..103 and a page of 400.
  const int extra = last + 3 - width;
  if (extra > 0) {
    page_ = width;
    PageMagnitude = width;
    SetRange(0, extra);
    ShowWindow(GetHandle(), SW_SHOW);
    // A position beyond a range that has shrunk is pulled back to the range's end.
    if (GetPosition() > extra) MoveTo(extra);
  } else {
    ShowWindow(GetHandle(), SW_HIDE);
    // When all columns fit, the bar hides and the grid goes back to offset 0.
    page_ = last + 3;
    MoveTo(0);
  }
}

void GroupHScrollBar::MoveTo(int position) {
  int low = 0;
  int high = 0;
  GetRange(low, high);
  // The position is clamped to the range. A hidden bar only takes position 0, but the grid always
  // gets the clamped offset.
  position = std::clamp(position, low, std::max(low, high));
  if (IsWindowVisible(GetHandle()) || position == 0) SetPosition(position);
  grid_->SetScrollOffset(position);
}

void GroupHScrollBar::EvSize(UINT, const owl::TSize&) {
  DefaultProcessing();
  Relayout();
}

// The bar passes the focus straight on to the grid, so keys go to the grid.
void GroupHScrollBar::EvSetFocus(HWND) { SetFocus(grid_->GetHandle()); }
