#pragma once
// The groups window: the groups of one drawing with their names, order
// and property values. DLBFrame is its generic part: two row-synchronised
// lists with a splitter between them, a vertical scroll bar both share and
// a column of buttons; GroupWindow fills it with the groups. GroupFrame is
// the frame each opener creates. Any number may be open; deleting a group
// drops its row from every one of them.

#include <cstdint>
#include <vector>

#include "platform/owl/controls/button.h"
#include "platform/owl/controls/scroll_bar.h"
#include "platform/owl/font.h"
#include "platform/owl/frame_window.h"
#include "platform/owl/window.h"

class Group;
class GroupHeader;
class GroupHScrollBar;
class GroupLB;
class GroupLabelLB;
class GroupList;
class GroupPropLB;
class VexaDoc;
class DLBFrame;

// The buttons: close, add, delete, up, down and "Popravi elemente".
class ButtonWindow : public owl::TWindow {
 public:
  enum : int { kClose = 1, kAdd = 2, kDelete = 3, kUp = 10, kDown = 11, kApplyToMembers = 4 };

  explicit ButtonWindow(DLBFrame* frame);
  int PreferredHeight() const;
  owl::TCheckBox& CheckBox() { return *check_; }
  // Toggles the box for a click that is under way: the click itself then
  // leaves it alone.
  void ToggleForClick();

 protected:
  void SetupWindow() override;
  bool EvCommand(UINT id, HWND hWndCtl, UINT notifyCode) override;

 private:
  DLBFrame* frame_;
  owl::TCheckBox* check_;
  bool clickToggled_ = false;
};

// Moves both lists together.
class VScrollBarDLB : public owl::TScrollBar {
 public:
  static constexpr int kId = 3;
  explicit VScrollBarDLB(DLBFrame* frame);
  void MoveTo(int position);

  void SBLineUp() override { MoveTo(GetPosition() - 1); }
  void SBLineDown() override { MoveTo(GetPosition() + 1); }
  void SBPageUp() override { MoveTo(GetPosition() - PageMagnitude); }
  void SBPageDown() override { MoveTo(GetPosition() + PageMagnitude); }
  void SBThumbPosition(int thumb) override { MoveTo(thumb); }
  void SBThumbTrack(int thumb) override { MoveTo(thumb); }

 protected:
  void EvSize(UINT kind, const owl::TSize& size);
  void EvSetFocus(HWND lost);

 private:
  DLBFrame* frame_;

  DECLARE_RESPONSE_TABLE(VScrollBarDLB);
};

class DLBFrame : public owl::TWindow {
 public:
  static constexpr int kHeaderHeight = 20;
  static constexpr int kButtonWidth = 150;

  explicit DLBFrame(owl::TWindow* parent);

  virtual void AddRow() {}
  virtual void DeleteRow(int /*row*/) {}
  virtual void MoveRowUp(int /*row*/) {}
  virtual void MoveRowDown(int /*row*/) {}

  GroupLB* LeftList() const { return left_; }
  GroupLB* RightList() const { return right_; }
  ButtonWindow& Buttons() { return *buttons_; }
  VScrollBarDLB* VScroll() const { return vscroll_; }
  owl::TScrollBar* HScroll() const { return hscroll_; }
  int SplitterX() const { return splitterX_; }
  int SplitterMin() const { return splitterMin_; }
  int SplitterMax() const { return splitterMax_; }
  bool Dragging() const { return dragging_; }
  // Rows per page and the vertical bar's range from the lists' rows.
  void Relayout();
  // The lists take the left list's top row and its selected row; the bar
  // follows the top row.
  void SyncRows(GroupLB& from);
  // A list scrolled: the other list takes its top row, the bar follows.
  void FollowTop(GroupLB& from);
  // Whether either list has a cell or name editor open.
  bool EditorOpen() const;
  // Both bars off while a cell editor is open.
  void EnableScrollBars(bool enable);
  HFONT ListFont() const { return font_; }

 protected:
  void SetupWindow() override;
  void Place();
  void EvSize(UINT kind, const owl::TSize& size);
  void EvMouseMove(UINT keys, const owl::TPoint& point);
  void EvLButtonDown(UINT keys, const owl::TPoint& point);
  void EvLButtonUp(UINT keys, const owl::TPoint& point);
  LRESULT EvRelayout(WPARAM, LPARAM);
  void EvLeftSelChange();
  void EvRightSelChange();
  void DrawSplitter();

  GroupLB* left_ = nullptr;
  GroupLB* right_ = nullptr;
  GroupHeader* header_ = nullptr;
  owl::TScrollBar* hscroll_ = nullptr;
  VScrollBarDLB* vscroll_ = nullptr;
  ButtonWindow* buttons_;
  int splitterX_ = 90;
  int lineLength_ = 0;
  int splitterMin_ = 50;
  int splitterMax_ = 50;
  bool dragging_ = false;
  owl::TFont font_;

  DECLARE_RESPONSE_TABLE(DLBFrame);
};

class GroupWindow : public DLBFrame {
 public:
  GroupWindow(owl::TWindow* parent, VexaDoc& document);
  ~GroupWindow() override;

  VexaDoc& Document() { return document_; }
  GroupList& Groups() { return *groups_; }
  GroupLabelLB& Names() const;
  GroupPropLB& Grid() const;
  bool ApplyToMembers();

  // Appends a group named "Skupina n" (the first n not taken), selects its
  // row and opens its name editor.
  void AddRow() override;
  // Deletes the group of the row with everything that holds it; a system
  // group is refused with a message.
  void DeleteRow(int row) override;
  void MoveRowUp(int row) override;
  void MoveRowDown(int row) override;

  // A group of the drawing goes away: its editors close, its row goes.
  void ForgetGroup(const Group* group);
  // Either list got the focus from losing.
  void ListGotFocus(HWND losing);
  // A list's editor lost the focus to gaining.
  void EditorFocusLost(GroupLB& list, HWND gaining);
  // Whether the keyboard focus is in this window.
  bool HoldsFocus() const;
  // Every editor of both lists commits; false when one refused.
  bool CommitEditors();
  // The drawing changed: modified, views painted again. The blocks heard
  // of every object that moved (TellFollowersOfGroupValue), so their
  // spatial indexes stay.
  void DrawingChanged();

 protected:
  void SetupWindow() override;
  LRESULT EvGetPalette(WPARAM, LPARAM);
  void EvClose();

 private:
  void RemoveRowAt(int row);
  void SwapRows(int a, int b);

  GroupList* groups_;
  VexaDoc& document_;

  DECLARE_RESPONSE_TABLE(GroupWindow);
};

class GroupFrame : public owl::TFrameWindow {
 public:
  // The client's size before the frame is maximised.
  static constexpr int kClientWidth = 620;
  static constexpr int kClientHeight = 320;

  // On the view's document; the caller creates it.
  explicit GroupFrame(owl::TWindow* view, VexaDoc& document);
  GroupWindow& Window() { return *window_; }

 protected:
  // Where the frame opens on the screen.
  POINT OpeningCorner(owl::TWindow* view) const;
  LRESULT EvGetMinMaxInfo(WPARAM, LPARAM info);
  // Open editors are cancelled and the drawing window has the keys again.
  void EvClose();

 private:
  GroupWindow* window_;

  DECLARE_RESPONSE_TABLE(GroupFrame);
};

// The open groups windows, for tests and the deletion of groups.
const std::vector<GroupWindow*>& OpenGroupWindows();

// Cancels the cell editor of every groups window on the document that
// edits the group's value of the property (GroupValueEditorsCloser): the
// value is about to go.
void CloseGroupValueEditors(VexaDoc& document, const Group& group, int16_t propertyId);
