#pragma once
// The predefined controls' state and message handling. Private to the
// layer: the program only sends them messages.

#include <string>
#include <vector>

#include "platform/win/controls/control.h"
#include "platform/win/controls/item_list.h"
#include "platform/win/controls/text_buffer.h"
#include "platform/win/windlg.h"

namespace platform::controls {

class ButtonControl : public Control {
 public:
  explicit ButtonControl(HWND hwnd);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
  using Control::Handle;

 private:
  DWORD Kind() const;
  bool IsCheckable() const;
  void SetPushed(bool pushed);
  void SetCheck(UINT check);
  void UncheckGroup();
  void ShowAsDefault(bool focused, HWND other);
  void Click();
  LRESULT DialogCode() const;
  void Paint();
  void PaintFace(HDC dc, const RECT& client);

  UINT check_ = BST_UNCHECKED;
  bool pushed_ = false;
  bool tracking_ = false;
};

class StaticControl : public Control {
 public:
  explicit StaticControl(HWND hwnd) : Control(hwnd) {}
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
  using Control::Handle;

 private:
  void Paint();
  HANDLE image_ = nullptr;
};

// The state of one scroll bar: a control's or one of a window's two.
struct ScrollState {
  int min = 0;
  int max = 100;
  UINT page = 0;
  int pos = 0;
  int trackPos = 0;

  int MaxPos() const;
  // Applies the parts named by info->fMask and keeps pos in range;
  // returns the new position.
  int Set(const SCROLLINFO& info);
  void Get(SCROLLINFO& info) const;
};

// A scroll bar control's parts as the toolkit draws its own scroll bars,
// so that both look and answer alike (platform/qt/scroll_bar_look.cpp).
struct ScrollBarLook {
  bool vertical = true;
  int min = 0;
  int maxPos = 0;  // the last position the thumb can take
  int page = 0;
  int pos = 0;
  bool enabled = true;
  UINT pressed = SB_ENDSCROLL;  // the part held down: SB_LINEUP ... SB_THUMBTRACK
};
enum class ScrollBarPart { None, LineUp, LineDown, PageUp, PageDown, Thumb };
ScrollBarPart ScrollBarPartAt(const ScrollBarLook& look, SIZE size, POINT point);
// Start and end along the bar: of the thumb, and of the track it runs in.
std::pair<int, int> ScrollBarThumb(const ScrollBarLook& look, SIZE size);
std::pair<int, int> ScrollBarTrack(const ScrollBarLook& look, SIZE size);
void PaintScrollBar(HDC dc, const ScrollBarLook& look, SIZE size);

class ScrollBarControl : public Control {
 public:
  explicit ScrollBarControl(HWND hwnd);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
  using Control::Handle;

  ScrollState state;

 private:
  bool Vertical() const { return (Style() & SBS_VERT) != 0; }
  ScrollBarLook Look() const;
  SIZE Size() const;
  int PositionAt(int along) const;
  void Scroll(UINT code, int pos = 0);
  void Paint();

  bool dragging_ = false;
  UINT repeatCode_ = SB_ENDSCROLL;
  int dragOffset_ = 0;
};

// The scroll bar state of a window's own bars (SB_HORZ, SB_VERT).
ScrollState* WindowScrollState(HWND hwnd, int bar, bool create);
void ForgetWindowScrollState(HWND hwnd);

}  // namespace platform::controls

namespace platform {
// Shows (or hides) a window's own bar as its state now says; the toolkit's
// part (window_scroll_bars.cpp).
void ShowWindowScrollBar(HWND hwnd, int bar, bool show);
}  // namespace platform

namespace platform::controls {

class EditControl : public Control {
 public:
  explicit EditControl(HWND hwnd);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
  using Control::Handle;

  const std::string& Text() const { return buffer_.Text(); }

 private:
  bool Multiline() const { return (Style() & ES_MULTILINE) != 0; }
  bool ReadOnly() const { return (Style() & ES_READONLY) != 0; }
  void Changed();
  void ReplaceSelection(std::string_view text, bool byUser);
  void Type(unsigned char c);
  void Key(WPARAM key);
  void Copy() const;
  void Paint();
  void SetSelection(int anchor, int caret);
  // What shows: the text, or as many password characters.
  std::string Shown() const;
  // Scrolls so that the caret shows; answers the text's origin.
  POINT Scroll(HDC dc, const RECT& client, int lineHeight);
  // The text offset nearest to a point of the client area.
  int OffsetAt(POINT point);
  void PaintLine(HDC dc, const std::string& shown, int start, int length, POINT at, bool showSelection);

  // The rows the text shows in: its lines, and with word wrap (a
  // multi-line edit without ES_AUTOHSCROLL) the pieces of each that fit the
  // width, broken after spaces. A row of a wrapped line keeps its spaces.
  struct Row {
    int start = 0;
    int length = 0;
    bool wrapped = false;  // the line goes on in the next row
  };
  bool WordWrap() const { return Multiline() && !(Style() & ES_AUTOHSCROLL); }
  const std::vector<Row>& Rows();
  void LayOutRows(int room);
  int RowCount() { return static_cast<int>(Rows().size()); }
  int RowIndex(int row);  // -1 past the last row
  int RowOf(int offset);
  int RowLength(int row);
  // Where End puts the caret in a row: its end, before the space it was
  // wrapped at.
  int RowEnd(int row);

  TextBuffer buffer_;
  std::vector<Row> rows_;
  bool rowsValid_ = false;  // cleared whenever the text changes
  int rowsRoom_ = -1;       // the width the rows were laid out for
  HFONT rowsFont_ = nullptr;
  char passwordChar_ = 0;
  bool modified_ = false;
  std::string undo_;
  bool canUndo_ = false;
  int firstLine_ = 0;
  int scroll_ = 0;  // pixels scrolled to the left
  bool dragging_ = false;
  bool followCaret_ = true;   // the caret moved: the next paint brings it into view
  bool hasScrollBar_ = false;  // a multi-line edit made with WS_VSCROLL
  // Moves the first visible line by `lines`; answers whether it moved.
  bool ScrollLines(int lines);
  int VisibleLines() const;
  void UpdateScrollBar();
};

class ListBoxControl : public Control {
 public:
  explicit ListBoxControl(HWND hwnd);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
  using Control::Handle;

  ItemList& Items() { return items_; }

 private:
  void Paint();
  void DrawItem(HDC dc, int index, UINT action);
  void Click(POINT point, WPARAM keys, bool doubleClick);
  void MoveCaret(int to, WPARAM keys);
  void Key(WPARAM key);
  void EnsureVisible(int index);
  // The top row that shows the row wholly as the last one seen.
  int TopShowingAtBottom(int index) const;
  // Clamped to the last full page, as the system list box does.
  void SetTop(int top);
  int VisibleCount() const;
  void NotifySelChange();
  void UpdateScrollBar();

  ItemList items_;
  bool hasScrollBar_ = false;  // made with WS_VSCROLL: the bar comes and goes with the need
  bool dragging_ = false;
  int horizontalExtent_ = 0;
};

class ComboBoxControl : public Control {
 public:
  explicit ComboBoxControl(HWND hwnd);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
  using Control::Handle;

 private:
  DWORD Kind() const { return Style() & 0x3; }
  bool HasEdit() const { return Kind() == CBS_SIMPLE || Kind() == CBS_DROPDOWN; }
  std::string Text() const;
  void Select(int index, bool byUser);
  void ShowDropDown(bool show);
  void CloseUp(bool accept);
  void Key(WPARAM key);
  void Paint();
  bool OwnsFocus(HWND hwnd) const;
  HWND MakeList(DWORD placement, POINT at, int width, int height);
  // A dropped list's width: as told by CB_SETDROPPEDWIDTH, at least the box's.
  int DroppedWidth() const;
  void FillList();
  void OpenList();
  void CloseList();
  void FitToFont();
  void FitBoxToField();
  bool ForwardToList(UINT message, WPARAM wParam, LPARAM lParam);
  // Drawing requests of the dropped list go to the parent as the box's own.
  LRESULT ForwardOwnerDraw(UINT message, LPARAM lParam);

  ItemList items_;
  HWND edit_ = nullptr;
  HWND list_ = nullptr;  // the dropped list while it shows; a simple box's list always
  bool listStale_ = false;
  bool settingText_ = false;
  std::string text_;  // the selection field of a drop-down list
  bool dropped_ = false;
  int selectionAtDrop_ = -1;
  int droppedHeight_ = 0;
  int droppedWidth_ = 0;
  int fieldHeight_ = 0;
};

}  // namespace platform::controls
