/*
 * Lays out and runs the groups window: a names list and a property grid side by side, with a
 * header and horizontal bar over and under the grid, a vertical bar shared by both lists, a button
 * panel on the right and a draggable splitter between the lists. Each GroupWindow registers itself
 * in a process-wide list, which lets editors on one group be closed across windows and lets new
 * frames open offset from earlier ones. Add, delete and move commands first commit any open cell
 * editor, then change the list rows and the document's groups in the same order. SyncRows and
 * FollowTop keep both lists and the vertical bar on the same top row and selection. GroupFrame
 * hosts the window, picks its opening corner and bounds its size by the grid's columns and the row
 * count.
 */
#include "dialogs/group_window.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "dialogs/group_lists.h"
#include "document/vexa_doc.h"
#include "model/groups/group_list.h"
#include "model/language_module.h"
#include "model/properties/property_messages.h"
#include "platform/owl/dc.h"
#include "platform/win/window_kinds.h"
#include "platform/win/wingdi.h"
#include "shell/group_removal.h"
#include "shell/program_messages.h"
#include "shell/vexa_view.h"

namespace {

// A function-local static, built on first use; each GroupWindow adds itself in its constructor and
// removes itself in its destructor, so the list holds the live windows in creation order.
std::vector<GroupWindow*>& Registry() {
  static std::vector<GroupWindow*> windows;
  return windows;
}

int Metric(int index) { return GetSystemMetrics(index); }

// The thumbs of the scroll bars are as long as the bars are thick.
int HorizontalThumb() { return Metric(SM_CYHSCROLL); }
int VerticalThumb() { return Metric(SM_CXVSCROLL); }

// The top-level window a window lies in.
HWND TopLevel(HWND hwnd) {
  while (hwnd && (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CHILD)) hwnd = GetParent(hwnd);
  // Climbs parents while the window has WS_CHILD; the first popup or overlapped window ends the
  // climb, and a missing parent ends it with null.
  return hwnd;
}

// The first "Skupina n" no group is called.
std::string UniqueGroupName(const GroupList& groups) {
  // Starts one past the group count and counts up; with 3 groups it tries the number 4 first, then
  // 5, and so on until no group has the name.
  for (int n = groups.Count() + 1;; ++n) {
    const std::string name = "Skupina " + std::to_string(n);
    if (!FindGroupByName(groups, name.c_str())) return name;
  }
}

}  // namespace

const std::vector<GroupWindow*>& OpenGroupWindows() { return Registry(); }

void CloseGroupValueEditors(VexaDoc& document, const Group& group, int16_t propertyId) {
  // A window an editor's cancel closes leaves the registry meanwhile.
  const std::vector<GroupWindow*> windows = Registry();
  for (GroupWindow* window : windows) {
    // Skips windows on other documents and any window the live registry no longer holds, so a
    // window destroyed during an earlier cancel is never touched.
    if (&window->Document() != &document || std::find(Registry().begin(), Registry().end(), window) == Registry().end())
      continue;
    GroupPropLB& grid = window->Grid();
    // EditedProperty is -1 without an open editor, so a list with nothing open never matches a
    // real property id.
    if (grid.EditedGroup() == &group && grid.EditedProperty() == propertyId) grid.CloseEditor(UM_EDITOR_CANCEL);
  }
}

// ---- ButtonWindow -----------------------------------------------------------------

ButtonWindow::ButtonWindow(DLBFrame* frame) : owl::TWindow(frame), frame_(frame) {
  Attr.Style = WS_CHILD | WS_VISIBLE;
  SetBkgndColor(GetSysColor(COLOR_BTNFACE));
  struct Item {
    int id;
    int y;
    UINT text;
    const char* fallback;
  };
  // Five buttons stacked 30 pixels apart at x 25, each 100 by 25; the caption comes from the
  // language module by number, with the literal as fallback.
  const Item buttons[] = {{kClose, 0, 820, "Zapri"},
                          {kAdd, 30, 821, "Dodaj"},
                          {kDelete, 60, 822, "Briši"},
                          {kUp, 90, 980, "Premakni gor"},
                          {kDown, 120, 981, "Premakni dol"}};
  for (const Item& item : buttons)
    new owl::TButton(this, item.id, Vexa::LanguageText(item.text, item.fallback).c_str(), 25, item.y, 100, 25);
  // Wider than the buttons: the box and its words take more than 100 pixels
  // in the face the layer draws "MS Sans Serif" with; the window is 150 wide.
  check_ = new owl::TCheckBox(this, kApplyToMembers, Vexa::LanguageText(823, "Popravi elemente").c_str(), 25, 150, 120, 25);
  // Toggled here, so that a click that also commits a cell edit toggles it
  // once, before the commit.
  check_->Attr.Style = (check_->Attr.Style & ~BS_AUTOCHECKBOX) | BS_CHECKBOX;
}

void ButtonWindow::ToggleForClick() {
  check_->Toggle();
  // GetKeyState is negative while the left button is down; the BN_CLICKED sent when the button is
  // released then sees the flag and does not toggle a second time.
  clickToggled_ = GetKeyState(VK_LBUTTON) < 0;
}

// The frame's minimum height is built from this value.
int ButtonWindow::PreferredHeight() const { return HorizontalThumb() + 196; }

void ButtonWindow::SetupWindow() {
  owl::TWindow::SetupWindow();
  // Starts checked, so ApplyToMembers is true until the user clears the box.
  check_->SetCheck(BST_CHECKED);
}

bool ButtonWindow::EvCommand(UINT id, HWND hWndCtl, UINT notifyCode) {
  // Only button clicks from a control are handled here; everything else goes to the base class.
  if (!hWndCtl || notifyCode != BN_CLICKED) return owl::TWindow::EvCommand(id, hWndCtl, notifyCode);
  GroupLB* names = frame_->LeftList();
  // -1 when there is no names list or no selection; the row methods receive it as is.
  const int row = names ? names->GetSelIndex() : -1;
  switch (id) {
    // Posted, so the close runs after this handler has returned.
    case kClose: frame_->PostMessage(WM_CLOSE); return true;
    case kAdd: frame_->AddRow(); return true;
    case kDelete: frame_->DeleteRow(row); return true;
    case kUp: frame_->MoveRowUp(row); return true;
    case kDown: frame_->MoveRowDown(row); return true;
    case kApplyToMembers:
      // The box is a plain BS_CHECKBOX, so the toggle happens here; a click already toggled by
      // ToggleForClick only clears the flag.
      if (!clickToggled_) check_->Toggle();
      clickToggled_ = false;
      return true;
    default: return owl::TWindow::EvCommand(id, hWndCtl, notifyCode);
  }
}

// ---- VScrollBarDLB ----------------------------------------------------------------

DEFINE_RESPONSE_TABLE1(VScrollBarDLB, owl::TScrollBar)
  EV_WM_SIZE,
  EV_WM_SETFOCUS,
END_RESPONSE_TABLE;

// Created hidden; Relayout shows it only when there are more rows than fit.
VScrollBarDLB::VScrollBarDLB(DLBFrame* frame)
    : owl::TScrollBar(frame, kId, 0, 0, GetSystemMetrics(SM_CXVSCROLL), 10, false), frame_(frame) {
  Attr.Style &= ~WS_VISIBLE;
}

void VScrollBarDLB::MoveTo(int position) {
  int low = 0;
  int high = 0;
  GetRange(low, high);
  // max(low, high) keeps clamp's range ordered even if the bar reports a reversed range; with
  // range 0 to 4, position 7 becomes 4 and -10 becomes 0.
  position = std::clamp(position, low, std::max(low, high));
  SetPosition(position);
  // Both lists get the same top index, so their rows stay side by side.
  for (GroupLB* list : {frame_->LeftList(), frame_->RightList()})
    if (list) list->SetTopIndex(position);
}

void VScrollBarDLB::EvSize(UINT, const owl::TSize&) {
  // The bar is resized first, so Relayout reads its new client height.
  DefaultProcessing();
  frame_->Relayout();
}

void VScrollBarDLB::EvSetFocus(HWND) {
  // The bar passes focus straight on to the grid and never keeps it.
  if (frame_->RightList()) SetFocus(frame_->RightList()->GetHandle());
}

// ---- DLBFrame ---------------------------------------------------------------------

DEFINE_RESPONSE_TABLE1(DLBFrame, owl::TWindow)
  EV_WM_SIZE,
  EV_WM_MOUSEMOVE,
  EV_WM_LBUTTONDOWN,
  EV_WM_LBUTTONUP,
  EV_MESSAGE(UM_DLB_RELAYOUT, EvRelayout),
  EV_LBN_SELCHANGE(100, EvLeftSelChange),
  EV_LBN_SELCHANGE(101, EvRightSelChange),
END_RESPONSE_TABLE;

DLBFrame::DLBFrame(owl::TWindow* parent)
    : owl::TWindow(parent), buttons_(new ButtonWindow(this)), font_("MS Sans Serif", 8) {
  Attr.Style = WS_CHILD | WS_VISIBLE;
}

void DLBFrame::Place() {
  if (!GetHandle()) return;
  RECT client{};
  GetClientRect(GetHandle(), &client);
  const int width = client.right;
  const int height = client.bottom;
  // Leaves room for the horizontal bar plus one pixel; the list height is never negative on a
  // small window.
  const int bottom = height - (HorizontalThumb() + 1);
  const int top = kHeaderHeight;
  const int listHeight = std::max(bottom - top, 0);
  const int buttonsLeft = width - kButtonWidth;
  auto move = [](owl::TWindow* window, int x, int y, int w, int h) {
    if (window && window->GetHandle()) MoveWindow(window->GetHandle(), x, y, std::max(w, 0), std::max(h, 0), TRUE);
  };
  move(buttons_, buttonsLeft, top, kButtonWidth, listHeight);
  // The left list ends one pixel before the splitter and the grid starts one after it, leaving the
  // two-pixel gap where the splitter line is drawn.
  move(left_, 0, top, splitterX_ - 1, listHeight);
  const int rightLeft = splitterX_ + 1;
  // The grid gets the space up to the buttons minus the vertical bar; with the splitter at 150,
  // the buttons at 450 and a 17-pixel bar, it starts at 151 and is 450 - 15 - 151 = 284 wide.
  const int rightWidth = buttonsLeft - (VerticalThumb() - 2) - rightLeft;
  move(right_, rightLeft, top, rightWidth, listHeight);
  move(header_, rightLeft, 0, rightWidth, kHeaderHeight);
  move(hscroll_, rightLeft, top + listHeight, rightWidth, Metric(SM_CYHSCROLL));
  move(vscroll_, rightLeft + rightWidth, top, Metric(SM_CXVSCROLL), listHeight);
  // The dragged splitter line stops above the horizontal bar.
  lineLength_ = height - HorizontalThumb() - 3;
  splitterMin_ = 50;
  // The splitter stays at least 50 pixels from each edge; on a very narrow window the maximum is
  // held at the minimum.
  splitterMax_ = std::max(width - 50, splitterMin_);
}

void DLBFrame::SetupWindow() {
  owl::TWindow::SetupWindow();
  Place();
  // Posted, so the bar's range is worked out again once the current message is done.
  PostMessage(UM_DLB_RELAYOUT);
  for (owl::TWindow* list : {static_cast<owl::TWindow*>(left_), static_cast<owl::TWindow*>(right_)})
    if (list && list->GetHandle()) list->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(font_)), TRUE);
  for (owl::TWindow* control : buttons_->GetChildren())
    if (control->GetHandle()) control->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(font_)), TRUE);
}

void DLBFrame::EvSize(UINT, const owl::TSize&) {
  // Place must run first, because Relayout reads the vertical bar's client height.
  Place();
  Relayout();
  DefaultProcessing();
}

LRESULT DLBFrame::EvRelayout(WPARAM, LPARAM) {
  Relayout();
  return 0;
}

void DLBFrame::Relayout() {
  // Nothing to do until both the bar and the names list have handles.
  if (!vscroll_ || !vscroll_->GetHandle() || !left_ || !left_->GetHandle()) return;
  RECT client{};
  GetClientRect(vscroll_->GetHandle(), &client);
  const int rowHeight = std::max(static_cast<int>(left_->SendMessage(LB_GETITEMHEIGHT)), 1);
  // Whole rows that fit: a 260-pixel bar with 25-pixel rows fits 10.
  const int perPage = client.bottom / rowHeight;
  vscroll_->PageMagnitude = std::max(perPage, 1);
  // With 14 rows and 10 per page the range is 0 to 4 and the bar shows; with 8 rows the range is 0
  // and the bar hides.
  const int overflow = left_->GetCount() - perPage;
  if (overflow > 0) {
    vscroll_->SetRange(0, overflow);
    ShowWindow(vscroll_->GetHandle(), SW_SHOW);
  } else {
    vscroll_->SetRange(0, 0);
    ShowWindow(vscroll_->GetHandle(), SW_HIDE);
  }
  // MoveTo clamps the current top into the new range and moves both lists to it.
  vscroll_->MoveTo(left_->GetTopIndex());
}

void DLBFrame::SyncRows(GroupLB& from) {
  GroupLB* other = &from == left_ ? right_ : left_;
  if (!other || !left_) return;
  const int selected = from.GetSelIndex();
  other->SetTopIndex(from.GetTopIndex());
  if (other->GetSelIndex() != selected) other->SetSelIndex(selected);
  // Set again because changing the selection can scroll the other list to bring that row into
  // view.
  other->SetTopIndex(from.GetTopIndex());
  // The bar always follows the names list's top row.
  if (vscroll_ && vscroll_->GetHandle()) vscroll_->SetPosition(left_->GetTopIndex());
}

void DLBFrame::FollowTop(GroupLB& from) {
  GroupLB* other = &from == left_ ? right_ : left_;
  // Only lists that hold the same rows stand side by side; a row being
  // added or removed is in one of them first.
  if (!other || !other->GetHandle() || other->GetCount() != from.GetCount()) return;
  const int top = from.GetTopIndex();
  if (other->GetTopIndex() != top) other->SetTopIndex(top);
  if (vscroll_ && vscroll_->GetHandle()) vscroll_->SetPosition(top);
}

bool DLBFrame::EditorOpen() const {
  return (left_ && left_->EditorOpen()) || (right_ && right_->EditorOpen());
}

void DLBFrame::EvLeftSelChange() { SyncRows(*left_); }
void DLBFrame::EvRightSelChange() { SyncRows(*right_); }

void DLBFrame::EnableScrollBars(bool enable) {
  for (owl::TWindow* bar : {static_cast<owl::TWindow*>(vscroll_), static_cast<owl::TWindow*>(hscroll_)})
    if (bar && bar->GetHandle()) EnableWindow(bar->GetHandle(), enable ? TRUE : FALSE);
}

void DLBFrame::DrawSplitter() {
  HDC dc = GetDC(GetHandle());
  // R2_NOT inverts the pixels, so drawing the same line twice erases it; the drag relies on this
  // to draw at the old place and then the new one.
  const int mode = SetROP2(dc, R2_NOT);
  HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, splitterX_, 0, nullptr);
  LineTo(dc, splitterX_, lineLength_);
  SelectObject(dc, old);
  DeleteObject(pen);
  SetROP2(dc, mode);
  ReleaseDC(GetHandle(), dc);
}

void DLBFrame::EvMouseMove(UINT, const owl::TPoint& point) {
  if (!dragging_) {
    // Within 2 pixels of the splitter the cursor shows that it can be dragged.
    SetCursor(LoadCursor(nullptr, std::abs(point.x - splitterX_) < 3 ? IDC_SIZEWE : IDC_ARROW));
    return;
  }
  // Pinned at a limit with the pointer further out: the line would be erased and redrawn in the
  // same place, so nothing is drawn.
  if ((splitterX_ <= splitterMin_ && point.x <= splitterMin_) || (splitterX_ >= splitterMax_ && point.x >= splitterMax_))
    return;
  DrawSplitter();
  splitterX_ = std::clamp(point.x, splitterMin_, splitterMax_);
  DrawSplitter();
}

void DLBFrame::EvLButtonDown(UINT, const owl::TPoint& point) {
  if (std::abs(point.x - splitterX_) >= 3) return;
  dragging_ = true;
  // Captured, so moves and the button release reach the frame even outside it.
  SetCapture(GetHandle());
  // This first draw shows the line; the draw in EvLButtonUp erases it.
  DrawSplitter();
}

void DLBFrame::EvLButtonUp(UINT, const owl::TPoint&) {
  if (!dragging_) return;
  dragging_ = false;
  ReleaseCapture();
  DrawSplitter();
  // The lists only take the new splitter position once the button is released.
  Place();
  Relayout();
}

// ---- GroupWindow ------------------------------------------------------------------

DEFINE_RESPONSE_TABLE1(GroupWindow, DLBFrame)
  EV_MESSAGE(UM_GETPALETTE, EvGetPalette),
  EV_WM_CLOSE,
END_RESPONSE_TABLE;

GroupWindow::GroupWindow(owl::TWindow* parent, VexaDoc& document)
    : DLBFrame(parent), groups_(&document.groups), document_(document) {
  // The ids 100 and 101 are the ones the response table's selection handlers listen for.
  auto* names = new GroupLabelLB(this);
  auto* grid = new GroupPropLB(this);
  left_ = names;
  right_ = grid;
  auto* header = new GroupHeader(this, grid);
  header_ = header;
  auto* hscroll = new GroupHScrollBar(this, grid);
  hscroll_ = hscroll;
  vscroll_ = new VScrollBarDLB(this);
  grid->SetHeader(header);
  grid->SetHScrollBar(hscroll);
  SetBkgndColor(GetSysColor(COLOR_BTNFACE));
  // Registered so that OpenGroupWindows, CloseGroupValueEditors, DeleteRow and OpeningCorner can
  // find it.
  Registry().push_back(this);
}

GroupWindow::~GroupWindow() { std::erase(Registry(), this); }

GroupLabelLB& GroupWindow::Names() const { return *static_cast<GroupLabelLB*>(left_); }
GroupPropLB& GroupWindow::Grid() const { return *static_cast<GroupPropLB*>(right_); }

bool GroupWindow::ApplyToMembers() { return buttons_->CheckBox().GetCheck() == BST_CHECKED; }

void GroupWindow::SetupWindow() {
  DLBFrame::SetupWindow();
  // Focus starts in the names list.
  if (left_->GetHandle()) SetFocus(left_->GetHandle());
}

LRESULT GroupWindow::EvGetPalette(WPARAM wParam, LPARAM lParam) {
  owl::TWindow* frame = GetParent();
  owl::TWindow* view = frame ? frame->GetParent() : nullptr;
  // Asks the window two levels up for the palette; 0 when that window has no handle.
  return view && view->GetHandle() ? view->SendMessage(UM_GETPALETTE, wParam, lParam) : 0;
}

void GroupWindow::EvClose() {
  // The frame goes with its client.
  if (owl::TWindow* frame = GetParent(); frame && frame->GetHandle()) {
    // The frame's own close then cancels the editors and moves the focus away.
    frame->PostMessage(WM_CLOSE);
    return;
  }
  owl::TWindow::EvClose();
}

void GroupWindow::DrawingChanged() {
  document_.SetDirtyShapesTold();
  // Only views that are VexaView are rendered again; dynamic_cast skips the rest.
  for (owl::TView* view : document_.GetViewList())
    if (auto* drawing = dynamic_cast<VexaView*>(view)) drawing->RenderAgain();
}

bool GroupWindow::CommitEditors() {
  // && stops at the first refusal, so the grid is not asked when the name editor stays open;
  // callers give up on false.
  return left_->CloseEditor(UM_EDITOR_COMMIT) && right_->CloseEditor(UM_EDITOR_COMMIT);
}

void GroupWindow::AddRow() {
  if (!CommitEditors()) return;
  const std::string name = UniqueGroupName(*groups_);
  auto* group = new Group(name.c_str(), 0);
  groups_->Append(group);
  for (GroupLB* list : {left_, right_}) {
    // Index -1 appends at the end; both lists hold the same group pointer as row data.
    const int row = static_cast<int>(list->SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(-1),
                                                       reinterpret_cast<LPARAM>(group)));
    list->SetSelIndex(row);
  }
  Relayout();
  // Scrolls to the last row, then brings the grid and the bar into step.
  left_->SetTopIndex(std::max(left_->GetCount() - 1, 0));
  SyncRows(*left_);
  // A new group has no values and no members.
  document_.SetDirtyShapesTold();
  // The new row's name editor opens at once.
  Names().EditName(left_->GetCount() - 1);
}

void GroupWindow::RemoveRowAt(int row) {
  for (GroupLB* list : {left_, right_}) list->SendMessage(LB_DELETESTRING, static_cast<WPARAM>(row));
  const int count = left_->GetCount();
  if (count > 0) {
    // The selection stays at the same index, or moves up when the last row went: removing row 4 of
    // 5 leaves 4 rows and selects row 3.
    const int next = std::min(row, count - 1);
    left_->SetSelIndex(next);
    SyncRows(*left_);
  }
  Relayout();
}

void GroupWindow::ForgetGroup(const Group* group) {
  for (GroupLB* list : {left_, right_})
    if (list->EditedGroup() == group) list->CloseEditor(UM_EDITOR_CANCEL);
  for (int row = 0; row < left_->GetCount(); ++row)
    if (left_->GroupAt(row) == group) {
      RemoveRowAt(row);
      return;
    }
}

void GroupWindow::DeleteRow(int row) {
  Group* group = left_->GroupAt(row);
  if (!group) return;
  // Only groups with id 0 may be deleted; any other gets a message and stays.
  if (group->Id() != 0) {
    const std::string text = Vexa::LanguageText(824, "Skupine ni dovoljeno brisati!");
    const std::string caption = Vexa::LanguageText(151, "Napaka");
    ::MessageBox(GetHandle(), text.c_str(), caption.c_str(), MB_OKCANCEL);
    return;
  }
  // Every groups window on the drawing lets go of it, this one too.
  const std::vector<GroupWindow*> windows = Registry();
  for (GroupWindow* window : windows)
    if (&window->document_ == &document_) window->ForgetGroup(group);
  // The group leaves the document only after every window has dropped its row.
  DeleteDocumentGroup(document_, group);
}

void GroupWindow::SwapRows(int a, int b) {
  for (GroupLB* list : {left_, right_}) {
    // Only the row data, the group pointers, are swapped, and the selection follows the moved row
    // to b.
    const ULONG_PTR first = list->GetItemData(a);
    list->SetItemData(a, list->GetItemData(b));
    list->SetItemData(b, first);
    list->SetSelIndex(b);
    list->Invalidate();
  }
  SyncRows(*left_);
}

void GroupWindow::MoveRowUp(int row) {
  Group* group = left_->GroupAt(row);
  if (!group || row == 0 || !CommitEditors()) return;
  Group* before = group->Prev();
  if (!before) return;
  SwapRows(row, row - 1);
  // Taken out and put back after the predecessor of the one before it, which places it ahead of
  // that group, as the rows now show.
  groups_->Remove(group, Vexa::RemoveKeep);
  groups_->InsertAfter(before->Prev(), group);
  // Objects follow the values themselves, wherever their groups stand.
  document_.SetDirtyShapesTold();
}

void GroupWindow::MoveRowDown(int row) {
  Group* group = left_->GroupAt(row);
  if (!group || row + 1 >= left_->GetCount() || !CommitEditors()) return;
  Group* after = group->Next();
  if (!after) return;
  SwapRows(row, row + 1);
  groups_->Remove(group, Vexa::RemoveKeep);
  // Put back after the group that followed it, matching the swapped rows.
  groups_->InsertAfter(after, group);
  document_.SetDirtyShapesTold();
}

void GroupWindow::ListGotFocus(HWND losing) {
  for (GroupLB* list : {left_, right_}) {
    // Lists that are already closing their editor are skipped, and only the first list with an
    // open editor is handled.
    if (!list->EditorOpen() || list->Closing()) continue;
    if (list->IsEditorWindow(losing)) {
      // Focus that left the editor commits it; a refused commit sends the focus back into the
      // editor.
      if (!list->CloseEditor(UM_EDITOR_COMMIT) && list->Editor()) SetFocus(list->Editor()->GetHandle());
    } else {
      // Focus from anywhere else goes back to the open editor.
      SetFocus(list->Editor()->GetHandle());
    }
    return;
  }
}

void GroupWindow::EditorFocusLost(GroupLB& list, HWND gaining) {
  if (!list.EditorOpen() || !gaining) return;
  // A window of another program: the editor waits.
  if (!owl::TWindow::FromHandle(gaining)) return;
  const bool inside = gaining == GetHandle() || IsChild(GetHandle(), gaining);
  const bool hidden = !IsWindowVisible(GetHandle());
  // Focus moving to either list is handled by ListGotFocus.
  if (gaining == left_->GetHandle() || gaining == right_->GetHandle()) return;  // the list decides
  // Focus elsewhere inside this window, or the window being hidden, commits the edit.
  if (inside || hidden) {
    const bool isCheckBox = gaining == buttons_->CheckBox().GetHandle();
    // The box is toggled before the commit, so one click toggles it once.
    if (isCheckBox) buttons_->ToggleForClick();
    list.CloseEditor(UM_EDITOR_COMMIT);
    // Focus goes back to the list instead of staying on the box.
    if (isCheckBox) SetFocus(list.GetHandle());
    return;
  }
  // Focus went to another top-level window of this program: it beeps and takes the focus back into
  // the editor.
  MessageBeep(static_cast<UINT>(-1));
  if (!list.Editor()) return;
  SetFocus(list.Editor()->GetHandle());
  // The focus came back from another window in front: this one comes to
  // the front again, so that the keys go where the user sees the caret.
  HWND top = TopLevel(GetHandle());
  if (top && TopLevel(gaining) != top && GetFocus() == list.Editor()->GetHandle()) SetForegroundWindow(top);
}

bool GroupWindow::HoldsFocus() const {
  HWND focus = GetFocus();
  // True for this window itself or any window inside it.
  return focus && (focus == GetHandle() || IsChild(GetHandle(), focus));
}

// ---- GroupFrame -------------------------------------------------------------------

DEFINE_RESPONSE_TABLE1(GroupFrame, owl::TFrameWindow)
  EV_MESSAGE(WM_GETMINMAXINFO, EvGetMinMaxInfo),
  EV_WM_CLOSE,
END_RESPONSE_TABLE;

void GroupFrame::EvClose() {
  // Open edits are discarded when the frame closes.
  for (GroupLB* list : {window_->LeftList(), window_->RightList()})
    if (list) list->CloseEditor(UM_EDITOR_CANCEL);
  HWND focus = GetFocus();
  owl::TWindow* view = GetParent();
  // Focus that is in the frame, or nowhere, goes to the view before the frame closes.
  if (view && view->GetHandle() && (!focus || focus == GetHandle() || IsChild(GetHandle(), focus)))
    SetFocus(view->GetHandle());
  owl::TFrameWindow::EvClose();
}

GroupFrame::GroupFrame(owl::TWindow* view, VexaDoc& document)
    : owl::TFrameWindow(view, Vexa::LanguageText(485, "Skupine").c_str(), nullptr, true),
      window_(new GroupWindow(nullptr, document)) {
  window_->Attr.W = kClientWidth;
  window_->Attr.H = kClientHeight;
  SetClientWindow(window_);
  Attr.Style |= WS_VISIBLE | WS_MAXIMIZE;
  // Attr.X and Attr.Y are only set here, so they apply when the frame is created.
  const POINT corner = OpeningCorner(view);
  Attr.X = corner.x;
  Attr.Y = corner.y;
  SetDeleteOnClose(true);
}

POINT GroupFrame::OpeningCorner(owl::TWindow* view) const {
  // The drawing window's top-left corner, below the menus and tool bars.
  POINT corner{0, 0};
  if (!view || !view->GetHandle()) return corner;
  ClientToScreen(view->GetHandle(), &corner);
  // Below and right of the one opened last on the same drawing window, its
  // caption showing; back at the corner once they reach the screen's middle.
  const int step = Metric(SM_CYCAPTION);
  // Looks from the newest window backwards, skipping this one and frames on other views; the first
  // match decides.
  for (auto open = Registry().rbegin(); open != Registry().rend(); ++open) {
    if (*open == window_) continue;
    owl::TWindow* frame = (*open)->GetParent();
    if (!frame || !frame->GetHandle() || frame->GetParent() != view) continue;
    RECT previous{};
    GetWindowRect(frame->GetHandle(), &previous);
    // With a 20-pixel caption and the previous frame at (300, 200) on a 1024 by 768 screen, 240 <
    // 384 and 340 < 512, so this one opens at (320, 220); otherwise it opens at the view's corner.
    if (previous.top + 2 * step < Metric(SM_CYSCREEN) / 2 && previous.left + 2 * step < Metric(SM_CXSCREEN) / 2)
      corner = POINT{previous.left + step, previous.top + step};
    break;
  }
  return corner;
}

LRESULT GroupFrame::EvGetMinMaxInfo(WPARAM, LPARAM info) {
  // The defaults are filled in first, and only some fields are then replaced.
  DefaultProcessing();
  auto* limits = reinterpret_cast<MINMAXINFO*>(info);
  if (!limits) return 0;
  const GroupPropLB& grid = window_->Grid();
  // Both are 0 with no columns; the minimum width shows the first column, the maximum width shows
  // them all.
  const int first = grid.Columns().empty() ? 0 : grid.Columns().front().right;
  const int last = grid.Columns().empty() ? 0 : grid.Columns().back().right;
  const int splitter = window_->SplitterX();
  // The frame's edges as this window has them: none where the window system
  // draws them outside the window, so that the grid and its bar stay side
  // by side.
  int frames = 2 * Metric(SM_CXFRAME);
  if (GetHandle()) {
    RECT outer{}, inner{};
    GetWindowRect(GetHandle(), &outer);
    GetClientRect(GetHandle(), &inner);
    // The outer width minus the client width; 2 frame widths from the system metrics apply only
    // before there is a handle.
    frames = std::max(0, static_cast<int>(outer.right - outer.left - inner.right));
  }
  limits->ptMinTrackSize.x = first + splitter + Metric(SM_CXVSCROLL) + 4 * Metric(SM_CXBORDER) + frames + 152;
  limits->ptMinTrackSize.y =
      Metric(SM_CYCAPTION) + frames + window_->Buttons().PreferredHeight() + 8;
  const int maxWidth = last + splitter + Metric(SM_CXVSCROLL) + 2 * Metric(SM_CXBORDER) + frames + 152;
  // Room for every row, but never below the smallest size.
  const int rows = window_->LeftList() ? window_->LeftList()->GetCount() : 0;
  // One row height per group: 10 rows add 250 pixels to the captions, bar and margins.
  const int fitted = Metric(SM_CYCAPTION) + 2 * Metric(SM_CYFRAME) + Metric(SM_CYHSCROLL) + 24 + rows * GroupLB::kRowHeight;
  const int screen = Metric(SM_CYFULLSCREEN);
  // Capped at the screen height, but never below the minimum height.
  const int maxHeight = std::max(std::min(fitted, screen), static_cast<int>(limits->ptMinTrackSize.y));
  limits->ptMaxTrackSize = {std::max(maxWidth, static_cast<int>(limits->ptMinTrackSize.x)), maxHeight};
  // The frame opens maximized, so maximizing gives it the size that fits all rows and columns.
  limits->ptMaxSize = limits->ptMaxTrackSize;
  RECT rect{};
  if (GetHandle()) GetWindowRect(GetHandle(), &rect);
  // A maximized frame keeps its current top-left corner.
  limits->ptMaxPosition = {rect.left, rect.top};
  return 0;
}
