// EDIT: single and multi-line text with selection, limit, modify flag,
// undo of the last change, read-only and password forms and the
// clipboard keys.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <optional>

#include "platform/win/charcase.h"
#include "platform/win/controls/controls.h"
#include "platform/win/wingdi.h"
#include "platform/win/wingdi_text.h"

namespace platform::controls {
namespace {

// The table is built once from cp1250::ToLower: every byte first maps to itself, then each byte
// whose lower form differs becomes the upper form of that lower byte. If two bytes lower to the
// same byte, the higher one wins, since the loop runs upward and overwrites.
char ToUpper(char c) {
  static const std::array<char, 256> upper = [] {
    std::array<char, 256> table{};
    for (int i = 0; i < 256; ++i) table[static_cast<size_t>(i)] = static_cast<char>(i);
    for (int i = 0; i < 256; ++i) {
      char lower = cp1250::ToLower(static_cast<char>(i));
      if (lower != static_cast<char>(i)) table[static_cast<unsigned char>(lower)] = static_cast<char>(i);
    }
    return table;
  }();
  return upper[static_cast<unsigned char>(c)];
}

// The high bit of GetKeyState is set while the key is down as of the message being handled, so
// Shift and Ctrl match the keystroke being processed.
bool ShiftDown() { return (GetKeyState(VK_SHIFT) & 0x8000) != 0; }
bool ControlDown() { return (GetKeyState(VK_CONTROL) & 0x8000) != 0; }

// WM_CHAR delivers these control codes for the clipboard and undo keys; Type routes them before
// its read-only check.
constexpr unsigned char kCtrlC = 0x03;
constexpr unsigned char kCtrlV = 0x16;
constexpr unsigned char kCtrlX = 0x18;
constexpr unsigned char kCtrlZ = 0x1A;

}  // namespace

namespace {

// Pixels of padding: the usable text width is the client width less twice this, and the
// visible-row count subtracts it from the height.
constexpr int kMargin = 2;

// Pixel width in the DC's selected font; empty text returns 0 without calling GDI.
int Width(HDC dc, std::string_view text) {
  if (text.empty()) return 0;
  SIZE size{};
  GetTextExtentPoint32(dc, text.data(), static_cast<int>(text.size()), &size);
  return size.cx;
}

// A DC on the control for measuring, with its font selected.
class MeasureDC {
 public:
  // Selects the font on construction and puts the previous object back before releasing the DC, so
  // the DC is returned as it was found; copying is deleted so the release happens once.
  MeasureDC(HWND hwnd, HFONT font) : hwnd_(hwnd), dc_(GetDC(hwnd)), old_(SelectObject(dc_, font)) {}
  ~MeasureDC() {
    SelectObject(dc_, old_);
    ReleaseDC(hwnd_, dc_);
  }
  MeasureDC(const MeasureDC&) = delete;
  MeasureDC& operator=(const MeasureDC&) = delete;
  operator HDC() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
  HGDIOBJ old_;
};

}  // namespace

// Password style starts with '*' as the mask; a single-line control takes
// TextBuffer::kDefaultLimit, while a multi-line one leaves the buffer's limit as it is.
EditControl::EditControl(HWND hwnd) : Control(hwnd) {
  if (Style() & ES_PASSWORD) passwordChar_ = '*';
  if (!Multiline()) buffer_.SetLimit(TextBuffer::kDefaultLimit);
}

// Rows are cached and laid out again only when the text was marked changed (rowsValid_ false), the
// wrapping width moved or the font changed. Without WordWrap room stays -1, so only CRLF breaks
// rows.
const std::vector<EditControl::Row>& EditControl::Rows() {
  int room = -1;
  if (WordWrap()) {
    RECT client;
    GetClientRect(Handle(), &client);
    room = std::max<int>(client.right - 2 * kMargin, 1);
  }
  if (!rowsValid_ || room != rowsRoom_ || Font() != rowsFont_) LayOutRows(room);
  return rows_;
}

// Splits the text at each CRLF into lines and each line into one or more rows; no row includes the
// CRLF. Widths come from Shown() so password masks are measured, while spaces are looked for in
// the real text; both have the same length. The do-while gives an empty line one row of length 0,
// so text ending in CRLF has a final empty row.
void EditControl::LayOutRows(int room) {
  rows_.clear();
  rowsValid_ = true;
  rowsRoom_ = room;
  rowsFont_ = Font();
  const std::string& text = buffer_.Text();
  const std::string shown = Shown();
  std::optional<MeasureDC> dc;
  // No DC is opened without wrapping; the width lambda is only called behind the dc check.
  if (room > 0) dc.emplace(Handle(), rowsFont_);
  auto width = [&](int from, int count) {
    return Width(*dc, std::string_view(shown).substr(static_cast<size_t>(from), static_cast<size_t>(count)));
  };
  size_t lineStart = 0;
  for (;;) {
    const size_t found = text.find("\r\n", lineStart);
    const int start = static_cast<int>(lineStart);
    const int end = static_cast<int>(found == std::string::npos ? text.size() : found);
    int at = start;
    do {
      int rowEnd = end;
      // high starts one short of the remainder because the whole remainder is known not to fit.
      // Example: room 50, 10-pixel characters and 8 left gives low 5, so the row takes 5
      // characters before the space adjustment.
      if (dc && width(at, end - at) > room) {
        // The most characters that fit (at least one), found by halving
        // since the widths of prefixes grow with them.
        int low = 1, high = end - at - 1;
        while (low < high) {
          const int middle = (low + high + 1) / 2;
          if (width(at, middle) <= room) {
            low = middle;
          } else {
            high = middle - 1;
          }
        }
        rowEnd = at + low;
        // rowEnd is the first character that did not fit and always lies before end.
        if (text[static_cast<size_t>(rowEnd)] == ' ') {
          // Spaces hang past the edge rather than start a row.
          while (rowEnd < end && text[static_cast<size_t>(rowEnd)] == ' ') ++rowEnd;
        } else {
          // After the last space that fits; a word longer than the row is cut.
          const size_t space = text.rfind(' ', static_cast<size_t>(rowEnd) - 1);
          // A space before at belongs to an earlier row and is ignored, which leaves the cut at
          // low characters.
          if (space != std::string::npos && static_cast<int>(space) >= at) rowEnd = static_cast<int>(space) + 1;
        }
      }
      // wrapped is set only for rows ending before their line's end; RowEnd uses it to keep the
      // caret off the break.
      rows_.push_back(Row{at, rowEnd - at, rowEnd < end});
      at = rowEnd;
    } while (at < end);
    if (found == std::string::npos) break;
    // Skips both bytes of the CRLF.
    lineStart = found + 2;
  }
}

// -1 for a row outside the layout.
int EditControl::RowIndex(int row) {
  const std::vector<Row>& rows = Rows();
  return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row)].start : -1;
}

int EditControl::RowOf(int offset) {
  const std::vector<Row>& rows = Rows();
  offset = std::clamp(offset, 0, buffer_.Length());
  // The last row that starts at or before the offset: where a wrapped row
  // ends, the next one begins.
  auto after = std::upper_bound(rows.begin(), rows.end(), offset, [](int at, const Row& row) { return at < row.start; });
  // Example: rows starting at 0, 10 and 20 give row 1 for offset 10 and row 2 for offset 25.
  return std::max(static_cast<int>(after - rows.begin()) - 1, 0);
}

int EditControl::RowLength(int row) {
  const std::vector<Row>& rows = Rows();
  return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row)].length : 0;
}

// For a wrapped row the last caret position is one before the next row's start: a row 'word ' at 0
// with length 5 ends at 4, which RowOf still maps to this row. Rows out of range give the end of
// the text.
int EditControl::RowEnd(int row) {
  const std::vector<Row>& rows = Rows();
  if (row < 0 || row >= static_cast<int>(rows.size())) return buffer_.Length();
  const Row& r = rows[static_cast<size_t>(row)];
  return r.start + r.length - (r.wrapped && r.length > 0 ? 1 : 0);
}

// Whole rows that fit below the top margin, never fewer than 1.
int EditControl::VisibleLines() const {
  RECT client;
  GetClientRect(Handle(), &client);
  return std::max<int>((client.bottom - kMargin) / LineHeight(), 1);
}

// Only a control created multi-line with WS_VSCROLL keeps a bar; the range is 0 to rows-1, the
// page is the visible rows and the thumb is the first visible row.
void EditControl::UpdateScrollBar() {
  if (!hasScrollBar_) return;
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMax = RowCount() - 1;
  info.nPage = static_cast<UINT>(VisibleLines());
  info.nPos = firstLine_;
  SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
}

// Clamped so the last row can still be the top one; returns false and repaints nothing when the
// first row does not move.
bool EditControl::ScrollLines(int lines) {
  int first = std::clamp(firstLine_ + lines, 0, std::max(RowCount() - 1, 0));
  if (first == firstLine_) return false;
  firstLine_ = first;
  UpdateScrollBar();
  InvalidateRect(Handle(), nullptr, TRUE);
  return true;
}

// followCaret_ makes the next paint scroll the caret into view. EN_CHANGE is sent only if Alive()
// still holds once EN_UPDATE has been handled.
void EditControl::Changed() {
  followCaret_ = true;
  UpdateScrollBar();
  InvalidateRect(Handle(), nullptr, TRUE);
  Notify(EN_UPDATE);
  if (Alive()) Notify(EN_CHANGE);
}

void EditControl::SetSelection(int anchor, int caret) {
  followCaret_ = true;
  buffer_.Select(anchor, caret);
  InvalidateRect(Handle(), nullptr, TRUE);
}

// The whole text before every change is saved as the single undo step, and modified_ is set only
// for user edits. When the buffer reports that the text did not fit, EN_MAXTEXT is sent and the
// rest is skipped if the control is no longer Alive() afterwards.
void EditControl::ReplaceSelection(std::string_view text, bool byUser) {
  undo_ = buffer_.Text();
  canUndo_ = true;
  bool fits = buffer_.ReplaceSelection(text);
  rowsValid_ = false;
  if (byUser) modified_ = true;
  if (!fits) {
    Notify(EN_MAXTEXT);
    if (!Alive()) return;
  }
  Changed();
}

// A password control never copies, and an empty selection leaves the clipboard untouched.
void EditControl::Copy() const {
  if (passwordChar_ || !buffer_.HasSelection()) return;
  SetClipboardText(buffer_.Selected());
}

// The clipboard keys are handled before the read-only check, so copying works in read-only
// controls; cut, paste and undo go through their messages and the checks there.
void EditControl::Type(unsigned char c) {
  switch (c) {
    case kCtrlC: Copy(); return;
    case kCtrlX: ::SendMessage(Handle(), WM_CUT, 0, 0); return;
    case kCtrlV: ::SendMessage(Handle(), WM_PASTE, 0, 0); return;
    case kCtrlZ: ::SendMessage(Handle(), WM_UNDO, 0, 0); return;
    default: break;
  }
  if (ReadOnly()) {
    MessageBeep(MB_SIMPLEBEEP);
    return;
  }
  // With no selection, Backspace selects the character before the caret, or both bytes of a CRLF:
  // caret 7 after a CRLF at 5 selects 5 to 7. Nothing happens at offset 0.
  if (c == VK_BACK) {
    if (!buffer_.HasSelection()) {
      int caret = buffer_.Caret();
      if (caret == 0) return;
      bool lineBreak = caret >= 2 && buffer_.Text().compare(static_cast<size_t>(caret) - 2, 2, "\r\n") == 0;
      buffer_.Select(caret - (lineBreak ? 2 : 1), caret);
    }
    ReplaceSelection("", true);
    return;
  }
  // Enter inserts CRLF only in a multi-line control; a single-line one drops it.
  if (c == '\r') {
    if (Multiline()) ReplaceSelection("\r\n", true);
    return;
  }
  // Remaining control codes and DEL are dropped silently.
  if (c < 0x20 || c == 0x7F) return;
  if ((Style() & ES_NUMBER) && !std::isdigit(c)) {
    MessageBeep(MB_SIMPLEBEEP);
    return;
  }
  char typed = static_cast<char>(c);
  // Case styles apply after the digit check; with both set, lower case is applied last and wins.
  if (Style() & ES_UPPERCASE) typed = ToUpper(typed);
  if (Style() & ES_LOWERCASE) typed = cp1250::ToLower(typed);
  // The length is checked as if the selection were already removed: limit 10, length 10 and 2
  // selected gives 8, so the character is typed.
  if (buffer_.Length() - (buffer_.SelEnd() - buffer_.SelStart()) >= buffer_.Limit()) {
    MessageBeep(MB_SIMPLEBEEP);
    Notify(EN_MAXTEXT);
    return;
  }
  ReplaceSelection(std::string_view(&typed, 1), true);
}

// Each movement key computes a target offset; Shift keeps the anchor and moves only the caret,
// otherwise the selection collapses at the target. Delete and Insert act and return without
// moving.
void EditControl::Key(WPARAM key) {
  int caret = buffer_.Caret();
  const std::string& text = buffer_.Text();
  // True only when both bytes of a CRLF start at the given offset and lie inside the text.
  auto lineBreakAt = [&](int at) { return at >= 0 && at + 1 < buffer_.Length() && text.compare(static_cast<size_t>(at), 2, "\r\n") == 0; };
  int to = caret;
  switch (key) {
    // Left and Right step over a CRLF as one unit.
    case VK_LEFT: to = caret - (lineBreakAt(caret - 2) ? 2 : 1); break;
    case VK_RIGHT: to = caret + (lineBreakAt(caret) ? 2 : 1); break;
    // Home and End go to the caret row's bounds, or with Ctrl to the start and end of the text.
    case VK_HOME: to = ControlDown() ? 0 : RowIndex(RowOf(caret)); break;
    case VK_END: to = ControlDown() ? buffer_.Length() : RowEnd(RowOf(caret)); break;
    case VK_UP:
    case VK_DOWN: {
      if (!Multiline()) return;
      int line = RowOf(caret);
      int column = caret - RowIndex(line);
      int target = line + (key == VK_UP ? -1 : 1);
      if (target < 0 || target >= RowCount()) return;
      // The column is a byte count carried across rows and capped at the target row's end: column
      // 12 into a row starting at 20 whose end is 25 lands on 25.
      to = std::min(RowIndex(target) + column, RowEnd(target));
      break;
    }
    case VK_DELETE:
      // Shift+Delete cuts. Plain Delete selects the character or CRLF after the caret and deletes
      // only if the buffer then reports a selection.
      if (ShiftDown()) {
        ::SendMessage(Handle(), WM_CUT, 0, 0);
      } else if (!ReadOnly()) {
        if (!buffer_.HasSelection()) buffer_.Select(caret, caret + (lineBreakAt(caret) ? 2 : 1));
        if (buffer_.HasSelection()) ReplaceSelection("", true);
      }
      return;
    case VK_INSERT:
      // Ctrl+Insert copies and Shift+Insert pastes; with both held, both happen.
      if (ControlDown()) Copy();
      if (ShiftDown()) ::SendMessage(Handle(), WM_PASTE, 0, 0);
      return;
    default: return;
  }
  SetSelection(ShiftDown() ? buffer_.Anchor() : to, to);
}


// In password mode each byte shows as the mask character, so offsets and lengths match the real
// text.
std::string EditControl::Shown() const {
  if (!passwordChar_) return buffer_.Text();
  return std::string(static_cast<size_t>(buffer_.Length()), passwordChar_);
}

// Works out the pixel origin of the text and updates scroll_ and firstLine_. The caret is kept
// inside the room: caretX 400 with room 300 and scroll 0 gives scroll 100; moving left of the view
// leaves the caret a third of the room in, so caretX 100 at scroll 150 gives 0.
POINT EditControl::Scroll(HDC dc, const RECT& client, int lineHeight) {
  std::string shown = Shown();
  int caretLine = RowOf(buffer_.Caret());
  int lineStart = RowIndex(caretLine);
  int caretX = Width(dc, std::string_view(shown).substr(static_cast<size_t>(lineStart),
                                                         static_cast<size_t>(buffer_.Caret() - lineStart)));
  int room = std::max<int>(client.right - 2 * kMargin, 1);
  if (caretX - scroll_ > room) scroll_ = caretX - room;
  if (caretX < scroll_) scroll_ = std::max(caretX - room / 3, 0);
  // Wrapped rows fit; only spaces hang past the edge.
  if (WordWrap()) scroll_ = 0;
  // firstLine_ moves to the caret row only while followCaret_ is set, so a manual scroll survives
  // later repaints.
  if (Multiline()) {
    int visible = std::max<int>((client.bottom - kMargin) / lineHeight, 1);
    if (followCaret_) {
      if (caretLine < firstLine_) firstLine_ = caretLine;
      if (caretLine >= firstLine_ + visible) firstLine_ = caretLine - visible + 1;
    }
    firstLine_ = std::clamp(firstLine_, 0, std::max(RowCount() - 1, 0));
    // Rows above firstLine_ get negative y and fall outside the client area.
    return POINT{kMargin - scroll_, 1 - firstLine_ * lineHeight};
  }
  int x = kMargin - scroll_;
  int width = Width(dc, shown);
  // Centre and right alignment apply only when the text is narrower than the room; otherwise the
  // scrolled left position holds.
  if ((Style() & ES_CENTER) && width < room) x = kMargin + (room - width) / 2;
  if ((Style() & ES_RIGHT) && width < room) x = kMargin + room - width;
  return POINT{x, std::max<int>((client.bottom - lineHeight) / 2, 0)};
}

// Draws the whole row, then, when selection is shown, fills the selected part with the highlight
// colour and redraws those characters over it. Selection bounds are clamped to the row: a row from
// 10 of length 8 with selection 12 to 30 highlights columns 2 to 8.
void EditControl::PaintLine(HDC dc, const std::string& shown, int start, int length, POINT at, bool showSelection) {
  std::string_view line = std::string_view(shown).substr(static_cast<size_t>(start), static_cast<size_t>(length));
  TextOut(dc, at.x, at.y, line.data(), static_cast<int>(line.size()));
  int from = std::clamp(buffer_.SelStart() - start, 0, length);
  int to = std::clamp(buffer_.SelEnd() - start, 0, length);
  if (!showSelection || from >= to) return;
  int left = at.x + Width(dc, line.substr(0, static_cast<size_t>(from)));
  std::string_view selected = line.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
  TEXTMETRIC metrics{};
  GetTextMetrics(dc, &metrics);
  RECT highlight{left, at.y, left + Width(dc, selected), at.y + metrics.tmHeight};
  FillRect(dc, &highlight, SystemBrush(COLOR_HIGHLIGHT));
  COLORREF old = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  TextOut(dc, left, at.y, selected.data(), static_cast<int>(selected.size()));
  SetTextColor(dc, old);
}

// The caret is hidden while drawing, and read-only or disabled controls ask for static colours.
// followCaret_ is cleared only after Scroll, so only the first paint after a change chases the
// caret. The scroll bar is updated after EndPaint if Scroll moved the first row.
void EditControl::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(Handle(), &paint);
  bool focused = GetFocus() == Handle();
  if (focused) HideCaret(Handle());
  RECT client;
  GetClientRect(Handle(), &client);
  bool plain = ReadOnly() || !IsWindowEnabled(Handle());
  FillRect(dc, &client, PrepareDC(dc, plain ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, plain ? COLOR_BTNFACE : COLOR_WINDOW));
  SetBkMode(dc, TRANSPARENT);
  int lineHeight = LineHeight();
  int firstBefore = firstLine_;
  POINT origin = Scroll(dc, client, lineHeight);
  followCaret_ = false;
  std::string shown = Shown();
  bool showSelection = focused || (Style() & ES_NOHIDESEL);
  int lines = RowCount();
  // A single-line control always paints from row 0; a row starting below the client area ends the
  // loop.
  for (int line = Multiline() ? firstLine_ : 0; line < lines; ++line) {
    int y = origin.y + line * lineHeight;
    if (y >= client.bottom) break;
    PaintLine(dc, shown, RowIndex(line), RowLength(line), POINT{origin.x, y}, showSelection);
  }
  if (focused) {
    int caretLine = RowOf(buffer_.Caret());
    int lineStart = RowIndex(caretLine);
    int x = origin.x + Width(dc, std::string_view(shown).substr(static_cast<size_t>(lineStart),
                                                                static_cast<size_t>(buffer_.Caret() - lineStart)));
    SetCaretPos(x, origin.y + caretLine * lineHeight);
  }
  DrawBorder(dc);
  if (focused) ShowCaret(Handle());
  EndPaint(Handle(), &paint);
  if (firstLine_ != firstBefore) UpdateScrollBar();
}

// Maps a client point to a text offset: the row comes from y, clamped to the rows in multi-line
// mode, then the longest prefix whose width is at most x, rounded to the nearer character
// boundary.
int EditControl::OffsetAt(POINT point) {
  RECT client;
  GetClientRect(Handle(), &client);
  MeasureDC dc(Handle(), Font());
  int lineHeight = LineHeight();
  POINT origin = Scroll(dc, client, lineHeight);
  int line = Multiline() ? std::clamp((point.y - origin.y) / lineHeight, 0, RowCount() - 1) : 0;
  int start = RowIndex(line);
  std::string shown = Shown();
  // A wrapped row's end is the next row's start: the caret stops before it.
  std::string_view row = std::string_view(shown).substr(static_cast<size_t>(start), static_cast<size_t>(RowEnd(line) - start));
  // Prefix widths grow with the prefix: the nearest boundary by halving.
  int x = point.x - origin.x;
  int low = 0;
  int high = static_cast<int>(row.size());
  while (low < high) {
    int middle = (low + high + 1) / 2;
    if (Width(dc, row.substr(0, static_cast<size_t>(middle))) <= x) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  if (low < static_cast<int>(row.size())) {
    int before = Width(dc, row.substr(0, static_cast<size_t>(low)));
    int after = Width(dc, row.substr(0, static_cast<size_t>(low) + 1));
    // Rounds to the closer edge: before 20, after 30 and x 26 gives one more character.
    if (x - before > after - x) ++low;
  }
  return start + low;
}

// Font messages are taken by HandleFont first; anything not listed goes to Default.
LRESULT EditControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (HandleFont(message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_CREATE: {
      // The scroll bar choice is made once, at creation.
      hasScrollBar_ = Multiline() && (Style() & WS_VSCROLL);
      auto* create = reinterpret_cast<CREATESTRUCT*>(lParam);
      buffer_.Set(create && create->lpszName ? create->lpszName : "");
      rowsValid_ = false;
      return 0;
    }
    // Setting the text clears the modify flag and the undo step.
    case WM_SETTEXT:
      buffer_.Set(lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
      rowsValid_ = false;
      modified_ = false;
      canUndo_ = false;
      Changed();
      return TRUE;
    case WM_GETTEXT: return CopyText(buffer_.Text(), wParam, lParam);
    case WM_GETTEXTLENGTH: return buffer_.Length();
    case EM_GETSEL: {
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(buffer_.SelStart());
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(buffer_.SelEnd());
      // Both offsets go through the pointers in full; the return value packs them capped at 0xFFFF
      // each.
      return MAKELPARAM(static_cast<WORD>(std::min(buffer_.SelStart(), 0xFFFF)),
                        static_cast<WORD>(std::min(buffer_.SelEnd(), 0xFFFF)));
    }
    case EM_SETSEL: {
      int start = static_cast<int>(static_cast<intptr_t>(wParam));
      int end = static_cast<int>(lParam);
      // Start -1 collapses the selection at the caret; a negative end means the end of the text.
      if (start == -1) {
        SetSelection(buffer_.Caret(), buffer_.Caret());
      } else {
        SetSelection(start, end < 0 ? buffer_.Length() : end);
      }
      return 0;
    }
    case EM_REPLACESEL:
      ReplaceSelection(lParam ? reinterpret_cast<LPCSTR>(lParam) : "", true);
      // With wParam false the replacement cannot be undone.
      if (!wParam) canUndo_ = false;
      return 0;
    case EM_GETMODIFY: return modified_ ? TRUE : FALSE;
    case EM_SETMODIFY: modified_ = wParam != 0; return 0;
    // Capped at 0x7FFFFFFE so the limit fits in an int.
    case EM_LIMITTEXT: buffer_.SetLimit(static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFE))); return 0;
    case EM_GETLIMITTEXT: return buffer_.Limit();
    case EM_SETREADONLY: {
      DWORD style = wParam ? (Style() | ES_READONLY) : (Style() & ~ES_READONLY);
      SetWindowLongPtr(Handle(), GWL_STYLE, style);
      InvalidateRect(Handle(), nullptr, TRUE);
      return TRUE;
    }
    // Rows are measured on the shown text, so they are laid out again.
    case EM_SETPASSWORDCHAR:
      passwordChar_ = static_cast<char>(wParam);
      rowsValid_ = false;
      InvalidateRect(Handle(), nullptr, TRUE);
      return 0;
    case EM_GETPASSWORDCHAR: return static_cast<unsigned char>(passwordChar_);
    case EM_CANUNDO: return canUndo_ ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER: canUndo_ = false; return 0;
    // Swaps the text with the saved step, so a second undo restores the change; canUndo_ stays
    // set.
    case EM_UNDO:
    case WM_UNDO: {
      if (!canUndo_) return FALSE;
      std::string redo = buffer_.Text();
      buffer_.Set(undo_);
      rowsValid_ = false;
      undo_ = std::move(redo);
      modified_ = true;
      Changed();
      return TRUE;
    }
    // Line messages work on rows, so wrapped rows count as lines; negative arguments mean the
    // caret's row.
    case EM_GETLINECOUNT: return RowCount();
    case EM_LINEINDEX: {
      int line = static_cast<int>(static_cast<intptr_t>(wParam));
      return RowIndex(line < 0 ? RowOf(buffer_.Caret()) : line);
    }
    case EM_LINEFROMCHAR: {
      int offset = static_cast<int>(static_cast<intptr_t>(wParam));
      return RowOf(offset < 0 ? buffer_.Caret() : offset);
    }
    case EM_LINELENGTH: {
      int offset = static_cast<int>(static_cast<intptr_t>(wParam));
      return RowLength(RowOf(offset < 0 ? buffer_.Caret() : offset));
    }
    case EM_GETLINE: {
      // The buffer's first word holds its size; the line is not terminated.
      int start = RowIndex(static_cast<int>(wParam));
      if (start < 0 || !lParam) return 0;
      auto* out = reinterpret_cast<char*>(lParam);
      WORD size = 0;
      std::memcpy(&size, out, sizeof size);
      // Copies at most the size the caller wrote, without the row's line break.
      int count = std::min<int>(RowLength(static_cast<int>(wParam)), size);
      std::memcpy(out, buffer_.Text().data() + start, static_cast<size_t>(count));
      return count;
    }
    case EM_GETFIRSTVISIBLELINE: return firstLine_;
    case EM_SCROLLCARET:
      followCaret_ = true;
      InvalidateRect(Handle(), nullptr, TRUE);
      return TRUE;
    case EM_LINESCROLL:
      if (!Multiline()) return FALSE;
      ScrollLines(static_cast<int>(lParam));
      return TRUE;
    case EM_SCROLL:
    case WM_VSCROLL: {
      if (!Multiline()) return 0;
      // A page keeps one row of overlap. SB_BOTTOM asks for RowCount rows and is clamped to the
      // last row; the thumb position is the 16-bit HIWORD.
      int page = std::max(VisibleLines() - 1, 1);
      int before = firstLine_;
      switch (LOWORD(wParam)) {
        case SB_LINEUP: ScrollLines(-1); break;
        case SB_LINEDOWN: ScrollLines(1); break;
        case SB_PAGEUP: ScrollLines(-page); break;
        case SB_PAGEDOWN: ScrollLines(page); break;
        case SB_TOP: ScrollLines(-firstLine_); break;
        case SB_BOTTOM: ScrollLines(RowCount()); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: ScrollLines(static_cast<int>(HIWORD(wParam)) - firstLine_); break;
        default: break;
      }
      // EM_SCROLL returns the rows moved in the low word and TRUE in the high word.
      return message == EM_SCROLL ? MAKELPARAM(static_cast<WORD>(firstLine_ - before), TRUE) : 0;
    }
    case EM_GETRECT:
      if (lParam) GetClientRect(Handle(), reinterpret_cast<RECT*>(lParam));
      return 0;
    case WM_COPY: Copy(); return 0;
    case WM_CUT:
      // Cutting is refused for password and read-only controls.
      if (passwordChar_ || ReadOnly() || !buffer_.HasSelection()) return 0;
      Copy();
      ReplaceSelection("", true);
      return 0;
    case WM_CLEAR:
      if (!ReadOnly() && buffer_.HasSelection()) ReplaceSelection("", true);
      return 0;
    case WM_PASTE: {
      if (ReadOnly()) return 0;
      // A password must not change unseen: a character the code page
      // lacks would become "?" and match another password.
      if (passwordChar_ && !ClipboardTextFits()) {
        MessageBeep(MB_ICONEXCLAMATION);
        return 0;
      }
      std::string pasted = ClipboardText();
      // A single-line paste keeps the text up to the first CR or LF.
      if (!Multiline()) pasted = pasted.substr(0, pasted.find_first_of("\r\n"));
      if (!pasted.empty()) ReplaceSelection(pasted, true);
      return 0;
    }
    case WM_CHAR: Type(static_cast<unsigned char>(wParam)); return 0;
    case WM_KEYDOWN: Key(wParam); return 0;
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
      // Multi-line with ES_WANTRETURN asks for all keys so a dialog passes Enter through.
      if (Multiline() && (Style() & ES_WANTRETURN)) code |= DLGC_WANTALLKEYS;
      return code;
    }
    case WM_LBUTTONDOWN: {
      // Taking focus runs other handlers, so Alive() is checked before use. Shift extends from the
      // anchor, and capture keeps mouse moves coming while dragging.
      if (GetFocus() != Handle()) SetFocus(Handle());
      if (!Alive()) return 0;
      int at = OffsetAt(PointOf(lParam));
      SetSelection((wParam & MK_SHIFT) ? buffer_.Anchor() : at, at);
      SetCapture(Handle());
      dragging_ = true;
      return 0;
    }
    case WM_MOUSEMOVE:
      if (dragging_ && (wParam & MK_LBUTTON)) SetSelection(buffer_.Anchor(), OffsetAt(PointOf(lParam)));
      return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      // dragging_ is cleared before ReleaseCapture, so the WM_CAPTURECHANGED it sends finds
      // nothing left to release.
      if (dragging_ && GetCapture() == Handle()) {
        dragging_ = false;
        ReleaseCapture();
      }
      dragging_ = false;
      return 0;
    case WM_LBUTTONDBLCLK: {
      // The word under the pointer.
      const std::string& text = buffer_.Text();
      int at = OffsetAt(PointOf(lParam));
      // A word is the run of non-space bytes around the point; double-clicking a space leaves an
      // empty selection there.
      auto isWord = [&](int i) { return i >= 0 && i < buffer_.Length() && !std::isspace(static_cast<unsigned char>(text[static_cast<size_t>(i)])); };
      int start = at;
      while (isWord(start - 1)) --start;
      int end = at;
      while (isWord(end)) ++end;
      SetSelection(start, end);
      return 0;
    }
    case WM_SETFOCUS:
      // The caret is one pixel wide and a row high, made on gaining focus and destroyed on losing
      // it.
      CreateCaret(Handle(), nullptr, 1, LineHeight());
      ShowCaret(Handle());
      InvalidateRect(Handle(), nullptr, TRUE);
      Notify(EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      DestroyCaret();
      InvalidateRect(Handle(), nullptr, TRUE);
      Notify(EN_KILLFOCUS);
      return 0;
    // Paint fills the whole client area itself, so background erasing is skipped.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(); return 0;
    default: return Default(message, wParam, lParam);
  }
}

}  // namespace platform::controls
