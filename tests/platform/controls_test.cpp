// The predefined controls, driven by messages and by simulated input, with
// a recording window as their parent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QKeyEvent>
#include <QWidget>

#include "platform/beep_log.h"
#include "platform/qt/peer_widget.h"
#include "platform/qt/window_system.h"
#include "platform/simulated_input.h"
#include "platform/win/non_client.h"
#include "platform/win/window_kinds.h"
#include "platform/win/windows.h"
#include "window_fixture.h"

namespace {

using platform::simulated::Button;

// Presses the mouse on a row of a dropped list, as a user picks it.
void PressListRow(HWND list, int index) {
  // The row's rectangle is in the list's client coordinates. The press lands at x 5, one pixel
  // below the row's top, so it hits that row even where rows touch. Only a press is sent, and the
  // callers expect that press alone to choose the row and close a dropped list. Pending messages
  // are then processed so the caller's checks see their effects.
  RECT row;
  SendMessage(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&row));
  platform::simulated::MousePress(list, POINT{5, row.top + 1}, Button::Left);
  platform::ProcessPendingMessages();
}

// Builds on RecordingWindows, whose MakeWindow, On, Seen and ClearLog the tests use to make
// windows, answer the parent's messages and read what reached the parent.
class Controls : public vexa_test::RecordingWindows {
 protected:
  void SetUp() override {
    RecordingWindows::SetUp();
    // SetBeepLog returns the log that was active before, so TearDown can put it back. Until then
    // every beep lands in the member beeps.
    previousBeeps_ = platform::SetBeepLog(&beeps);
    // Each control made by Make is a child of this 400 by 300 window, which also receives the
    // WM_COMMAND notifications that Notifications reads.
    parent = MakeWindow(RECT{0, 0, 400, 300});
  }
  void TearDown() override {
    // The beep log is restored before the base tears down. Otherwise a beep sent while windows are
    // destroyed could still be written into beeps, a member of this fixture.
    platform::SetBeepLog(previousBeeps_);
    RecordingWindows::TearDown();
  }

  // Turns the rectangle into position and size, so the default is 140 by 100 at (10, 10), and
  // passes the id through HMENU as child ids are. WS_CHILD and WS_VISIBLE are always added to the
  // given style.
  HWND Make(const char* cls, DWORD style, RECT r = RECT{10, 10, 150, 110}, int id = 100, const char* text = "") {
    return CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                        parent, reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  }

  // Notification codes that reached the parent from the control, in order.
  std::vector<UINT> Notifications(HWND control) const {
    // Keeps only WM_COMMAND records whose lParam is this control and takes the code from the high
    // word of wParam. Tests that compare a whole sequence call ClearLog first so earlier codes
    // don't appear.
    std::vector<UINT> codes;
    for (const vexa_test::Recorded& r : Seen(WM_COMMAND)) {
      if (reinterpret_cast<HWND>(r.lParam) == control) codes.push_back(HIWORD(r.wParam));
    }
    return codes;
  }

  void Forget(UINT message) {
    // A handler answering std::nullopt replaces the test's earlier one for this message. Tests
    // call this before they return so no later message reaches a lambda that captured their locals
    // by reference.
    On(message, [](HWND, WPARAM, LPARAM) -> std::optional<LRESULT> { return std::nullopt; });
  }

  static std::string Text(HWND hwnd) {
    // One extra character makes room for the terminator. The resize keeps only the count
    // GetWindowText reports: for "abc" the buffer holds 4, the call returns 3 and the string is
    // "abc".
    std::string text(static_cast<size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowText(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
  }

  static void Type(HWND hwnd, const char* text) {
    // Sends one WM_CHAR for each byte, with a repeat count of 1 in lParam. The cast to unsigned
    // char keeps bytes above 0x7F from becoming negative values in wParam.
    for (const char* p = text; *p; ++p) SendMessage(hwnd, WM_CHAR, static_cast<unsigned char>(*p), 1);
  }

  HWND parent = nullptr;
  // Every beep code recorded while the fixture runs, in order. Tests clear it between cases.
  std::vector<UINT> beeps;

 private:
  // The log that was active before SetUp, restored in TearDown.
  std::vector<UINT>* previousBeeps_ = nullptr;
};

TEST_F(Controls, PredefinedClassesAnswerByNameAndCanBeSubclassed) {
  // Class lookup ignores case: the names are given in mixed case and each must still be found with
  // a window procedure.
  for (const char* name : {"EDIT", "listbox", "ComboBox", "BUTTON", "Static", "scrollbar"}) {
    WNDCLASS info;
    EXPECT_TRUE(GetClassInfo(nullptr, name, &info)) << name;
    EXPECT_NE(info.lpfnWndProc, nullptr) << name;
  }
  HWND edit = Make("edit", 0);
  char name[3];
  EXPECT_EQ(GetClassName(edit, name, sizeof name), 2);  // cut to the buffer
  EXPECT_STREQ(name, "Ed");

  // These are static because the unary plus turns a lambda without captures into a plain WNDPROC.
  // The forwarding procedure can therefore reach the original procedure and the counter only
  // through statics.
  static WNDPROC original = nullptr;
  static int seen = 0;
  // Statics outlive the test, so the counter is reset each time the test runs.
  seen = 0;
  original = reinterpret_cast<WNDPROC>(GetWindowLongPtr(edit, GWLP_WNDPROC));
  // The replacement counts each message and forwards it through CallWindowProc, so the edit must
  // keep working as before. SetWindowText, EM_SETSEL, EM_GETSEL and the text reads all pass
  // through it, hence at least 3.
  SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) {
                     ++seen;
                     return CallWindowProc(original, h, m, w, l);
                   }));
  SetWindowText(edit, "abc");
  SendMessage(edit, EM_SETSEL, 1, 2);
  DWORD start = 0, end = 0;
  SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 1u);
  EXPECT_EQ(end, 2u);
  EXPECT_EQ(Text(edit), "abc");
  EXPECT_GE(seen, 3);
}

TEST_F(Controls, EditTextIsBoundedByLimitAndBuffer) {
  HWND edit = Make("EDIT", ES_AUTOHSCROLL);
  // With a limit of 5, even text set by the program is cut: "abcdefgh" becomes "abcde".
  SendMessage(edit, EM_LIMITTEXT, 5, 0);
  SetWindowText(edit, "abcdefgh");
  EXPECT_EQ(Text(edit), "abcde");
  char buffer[8];
  std::memset(buffer, '#', sizeof buffer);
  // A count of 4 copies 3 characters and puts the terminator in buffer[3].
  EXPECT_EQ(GetWindowText(edit, buffer, 4), 3);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(buffer[4], '#');  // nothing past the terminator
  // A zero-size buffer gets nothing and the call returns 0.
  EXPECT_EQ(GetWindowText(edit, buffer, 0), 0);
  EXPECT_FALSE(SendMessage(edit, EM_GETMODIFY, 0, 0));  // set by the program, not the user

  ClearLog();
  // The caret goes to the end of the full text. The typed x is refused with exactly one EN_MAXTEXT
  // and one beep, and no change notifications.
  SendMessage(edit, EM_SETSEL, 5, 5);
  Type(edit, "x");  // full: refused
  EXPECT_EQ(Text(edit), "abcde");
  EXPECT_EQ(Notifications(edit), std::vector<UINT>{EN_MAXTEXT});
  EXPECT_EQ(beeps.size(), 1u);
}

TEST_F(Controls, EditTypingSelectionUndoAndNotifications) {
  HWND edit = Make("EDIT", ES_AUTOHSCROLL);
  ClearLog();
  // Each of the five characters yields EN_UPDATE then EN_CHANGE, so 5 × 2 = 10 notifications, with
  // EN_UPDATE first.
  Type(edit, "hello");
  EXPECT_EQ(Text(edit), "hello");
  EXPECT_TRUE(SendMessage(edit, EM_GETMODIFY, 0, 0));
  std::vector<UINT> typed = Notifications(edit);
  ASSERT_EQ(typed.size(), 10u);
  EXPECT_EQ(typed[0], EN_UPDATE);
  EXPECT_EQ(typed[1], EN_CHANGE);

  // Selects "el" (characters 1 to 3), and typing A replaces it, giving "hAlo". The caret is left
  // after the A, so the backspace removes that A and leaves "hlo".
  SendMessage(edit, EM_SETSEL, 1, 3);
  Type(edit, "A");
  EXPECT_EQ(Text(edit), "hAlo");
  SendMessage(edit, WM_CHAR, VK_BACK, 1);
  EXPECT_EQ(Text(edit), "hlo");
  EXPECT_TRUE(SendMessage(edit, EM_CANUNDO, 0, 0));
  // Undo brings back the text from before the backspace.
  SendMessage(edit, EM_UNDO, 0, 0);
  EXPECT_EQ(Text(edit), "hAlo");
  // An end of -1 selects to the end. EM_GETSEL with no pointers packs the start in the low word
  // and the end in the high word: 0 and 4.
  SendMessage(edit, EM_SETSEL, 0, -1);
  EXPECT_EQ(LOWORD(SendMessage(edit, EM_GETSEL, 0, 0)), 0);
  EXPECT_EQ(HIWORD(SendMessage(edit, EM_GETSEL, 0, 0)), 4);
  // TRUE makes the replacement undoable.
  SendMessage(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("Žaba"));
  EXPECT_EQ(Text(edit), "Žaba");

  // The whole text is copied with Ctrl+C. The caret then goes to 4, the end of the four-character
  // text, and Ctrl+V pastes it there, doubling the text.
  SendMessage(edit, EM_SETSEL, 0, -1);
  SendMessage(edit, WM_CHAR, 0x03, 1);  // Ctrl+C
  SendMessage(edit, EM_SETSEL, 4, 4);
  SendMessage(edit, WM_CHAR, 0x16, 1);  // Ctrl+V
  EXPECT_EQ(Text(edit), "ŽabaŽaba");
}

TEST_F(Controls, EditStylesFilterTyping) {
  struct Case {
    const char* name;
    DWORD style;
    const char* typed;
    const char* text;
    size_t beeps;
  };
  // ES_NUMBER refuses the letter with one beep. The case styles convert letters beyond ASCII too.
  // Read-only refuses both characters, so two beeps. A single-line edit drops the carriage return
  // silently, while a multi-line edit stores it as "\r\n".
  const Case cases[] = {
      {"number", ES_NUMBER, "1a2", "12", 1},
      {"upper", ES_UPPERCASE, "ačb", "AČB", 0},
      {"lower", ES_LOWERCASE, "AČB", "ačb", 0},
      {"read-only", ES_READONLY, "ab", "", 2},
      {"single line ignores Enter", 0, "a\rb", "ab", 0},
      {"multi-line", ES_MULTILINE, "a\rb", "a\r\nb", 0},
  };
  for (const Case& c : cases) {
    // Each case starts with an empty beep count and a fresh edit, which is destroyed before the
    // next one is made in the same place.
    beeps.clear();
    HWND edit = Make("EDIT", c.style);
    Type(edit, c.typed);
    EXPECT_EQ(Text(edit), c.text) << c.name;
    EXPECT_EQ(beeps.size(), c.beeps) << c.name;
    DestroyWindow(edit);
  }
}

// Keys reach the edit through the toolkit: a character outside the code
// page is refused with a beep, never dropped silently or typed as another.
TEST_F(Controls, EditTypedCharactersTheCodePageLacksBeep) {
  struct Case {
    const char16_t* typed;  // one key each
    const char* text;       // CP1250
    size_t beeps;
  };
  const Case cases[] = {
      {u"č", "č", 0},
      {u"€", "€", 0},
      {u"²", "", 1},
      {u"日", "", 1},
  };
  for (const Case& c : cases) {
    beeps.clear();
    HWND edit = Make("EDIT", ES_AUTOHSCROLL);
    // The focus goes to the edit so that the key events sent to its toolkit widget are handled as
    // typing into it.
    SetFocus(edit);
    // Find maps the window handle to its toolkit window, whose peer widget receives the simulated
    // key events.
    platform::qt::Window* window = platform::qt::WindowSystem::Get().Find(edit);
    ASSERT_TRUE(window && window->peer) << c.text;
    // The key code is 0 and only the event's text carries the character, so the edit must get what
    // it types from that text.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf16(c.typed));
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString::fromUtf16(c.typed));
    QCoreApplication::sendEvent(window->peer, &press);
    QCoreApplication::sendEvent(window->peer, &release);
    // Anything the key events posted is processed before the text and beeps are checked.
    platform::ProcessPendingMessages();
    // The typed character converted to UTF-8, used only to label failures.
    const std::string shown = QString::fromUtf16(c.typed).toStdString();
    EXPECT_EQ(Text(edit), c.text) << shown;
    EXPECT_EQ(beeps.size(), c.beeps) << shown;
    DestroyWindow(edit);
  }
}

TEST_F(Controls, MultiLineEditLines) {
  // The text has three lines with CRLF breaks: "one\r\n" and "two\r\n" take 5 characters each.
  HWND edit = Make("EDIT", ES_MULTILINE, RECT{10, 10, 200, 100}, 100, "one\r\ntwo\r\nthree");
  EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessage(edit, EM_LINEINDEX, 2, 0), 10);
  EXPECT_EQ(SendMessage(edit, EM_LINEINDEX, 3, 0), -1);
  EXPECT_EQ(SendMessage(edit, EM_LINEFROMCHAR, 6, 0), 1);
  EXPECT_EQ(SendMessage(edit, EM_LINELENGTH, 10, 0), 5);
  char line[8];
  // EM_GETLINE reads the buffer's size from its first WORD. With 3 it copies only "thr", without a
  // terminator, which is why the check reads exactly 3 characters.
  WORD size = 3;
  std::memcpy(line, &size, sizeof size);
  EXPECT_EQ(SendMessage(edit, EM_GETLINE, 2, reinterpret_cast<LPARAM>(line)), 3);
  EXPECT_EQ(std::string(line, 3), "thr");
}

TEST_F(Controls, MultiLineEditsWrapWordsUnlessTheyScrollSideways) {
  const std::string text = "ena dva tri štiri pet šest sedem osem devet deset enajst dvanajst\r\n" + std::string(60, 'x');
  // Lists the rows as shown. For each row it reads the start index and the length of the row
  // holding that index, then cuts that span out of the window text.
  auto rows = [](HWND edit) {
    std::vector<std::string> shown;
    for (int row = 0; row < SendMessage(edit, EM_GETLINECOUNT, 0, 0); ++row) {
      const auto start = static_cast<size_t>(SendMessage(edit, EM_LINEINDEX, row, 0));
      shown.push_back(Text(edit).substr(start, static_cast<size_t>(SendMessage(edit, EM_LINELENGTH, start, 0))));
    }
    return shown;
  };
  // The client area is only about 120 pixels wide, so the long first line must wrap into several
  // rows, and the 60 x's can't fit in one.
  HWND edit = Make("EDIT", ES_MULTILINE, RECT{10, 10, 130, 200}, 100, text.c_str());
  // The same stock font is selected into the test's DC so the measured widths match what the edit
  // lays out.
  SendMessage(edit, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
  RECT client;
  GetClientRect(edit, &client);
  const int room = client.right - 4;  // the text's margins
  HDC dc = GetDC(edit);
  SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  const std::vector<std::string> wrapped = rows(edit);
  ASSERT_GT(wrapped.size(), 4u);
  std::string joined;
  for (size_t i = 0; i < wrapped.size(); ++i) {
    const std::string& row = wrapped[i];
    // Trailing spaces are left out of the measure. A row that breaks after a space may end in a
    // space wider than the room that is left.
    const std::string ink = row.substr(0, row.find_last_not_of(' ') + 1);
    SIZE size{};
    GetTextExtentPoint32(dc, ink.c_str(), static_cast<int>(ink.size()), &size);
    EXPECT_LE(size.cx, room) << row;
    // Rows of words break after a space; the long word is cut at the edge.
    const bool words = row[0] != 'x';
    const bool moreWords = i + 1 < wrapped.size() && wrapped[i + 1][0] != 'x';
    if (words && moreWords) {
      EXPECT_EQ(row.back(), ' ') << row;
    }
    // Putting the rows back together, with the hard break after the last row of words, must give
    // the original text. So wrapping loses and adds no characters.
    joined += row + (words && !moreWords ? "\r\n" : "");
  }
  ReleaseDC(edit, dc);
  EXPECT_EQ(joined, text);
  // The long word needs more than one row, so it is cut at the edge rather than left running past
  // it.
  EXPECT_GT(std::count_if(wrapped.begin(), wrapped.end(), [](const std::string& r) { return r[0] == 'x'; }), 1);

  // The caret moves by rows: Down from the start lands in the second row,
  // End stays in the row it is in.
  SendMessage(edit, WM_KEYDOWN, VK_DOWN, 0);
  DWORD caret = 0;
  // Only the start pointer is given, which is the caret when nothing is selected.
  SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
  EXPECT_EQ(SendMessage(edit, EM_LINEFROMCHAR, caret, 0), 1);
  SendMessage(edit, WM_KEYDOWN, VK_END, 0);
  SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
  EXPECT_EQ(SendMessage(edit, EM_LINEFROMCHAR, caret, 0), 1);

  // A wider edit needs fewer rows.
  MoveWindow(edit, 10, 10, 300, 190, TRUE);
  // The wrap is redone after the resize, and 290 pixels need fewer rows than 120.
  EXPECT_LT(rows(edit).size(), wrapped.size());
  DestroyWindow(edit);

  // ES_AUTOHSCROLL stops wrapping: only the two hard lines remain, whatever their width.
  HWND scrolling = Make("EDIT", ES_MULTILINE | ES_AUTOHSCROLL, RECT{10, 10, 130, 200}, 100, text.c_str());
  EXPECT_EQ(rows(scrolling), (std::vector<std::string>{text.substr(0, text.find('\r')), std::string(60, 'x')}));
  DestroyWindow(scrolling);
}

TEST_F(Controls, ListBoxMessages) {
  HWND list = Make("LISTBOX", LBS_SORT | LBS_NOTIFY);
  for (const char* item : {"Rdeča", "modra", "Zelena", "črna", "bela"}) {
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  }
  std::vector<std::string> order;
  for (int i = 0; i < SendMessage(list, LB_GETCOUNT, 0, 0); ++i) {
    // The length plus 1 leaves room for the terminator. Pushing text.c_str() then drops the
    // padding NUL.
    std::string text(static_cast<size_t>(SendMessage(list, LB_GETTEXTLEN, i, 0)) + 1, '\0');
    SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    order.push_back(text.c_str());
  }
  // Without regard to case; "č" sorts by its code after the ASCII letters.
  EXPECT_EQ(order, (std::vector<std::string>{"bela", "modra", "Rdeča", "Zelena", "črna"}));

  struct Case {
    UINT message;
    WPARAM wParam;
    const char* text;
    LRESULT result;
  };
  // Start index -1 searches from the top. Any other start searches after that item and wraps
  // round, so from 1 the search for "m" goes through items 2, 3, 4 and 0 and comes back to 1.
  // Matching ignores case: prefixes for FINDSTRING, whole texts for FINDSTRINGEXACT, so "zel"
  // fails there. SELECTSTRING from 0 finds bela only after wrapping.
  const Case cases[] = {
      {LB_FINDSTRING, static_cast<WPARAM>(-1), "m", 1},
      {LB_FINDSTRING, 1, "m", 1},   // wraps round to the start item
      {LB_FINDSTRING, 0, "ZE", 3},
      {LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), "zel", LB_ERR},
      {LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), "ZELENA", 3},
      {LB_SELECTSTRING, 0, "b", 0},
      {LB_SELECTSTRING, static_cast<WPARAM>(-1), "x", LB_ERR},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SendMessage(list, c.message, c.wParam, reinterpret_cast<LPARAM>(c.text)), c.result)
        << std::hex << c.message << " " << c.text;
  }
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);  // the failed select kept it
  // An index past the last item fails and also clears the selection.
  EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 7, 0), LB_ERR);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
  // Item 2 is the third in sorted order. After item 0 is deleted, LB_DELETESTRING returns the 4
  // items left and the data has moved with its item to index 1.
  EXPECT_EQ(SendMessage(list, LB_SETITEMDATA, 2, 77), TRUE);
  EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 2, 0), 77);
  EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT, 0, 0), LB_ERR);  // single selection
  EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 0, 0), 4);
  EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 1, 0), 77);

  RECT item;
  ASSERT_EQ(SendMessage(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item)), 1);
  // The low word is the item under the point. A high word of 0 says the point lies inside the
  // client area.
  LRESULT hit = SendMessage(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, item.top + 1));
  EXPECT_EQ(LOWORD(hit), 1);
  EXPECT_EQ(HIWORD(hit), 0);

  // The user clicks: selection change; a double click: LBN_DBLCLK.
  ClearLog();
  // The click also gives the list the focus, so LBN_SETFOCUS comes first in the expected codes.
  platform::simulated::MousePress(list, POINT{5, item.top + 1}, Button::Left);
  platform::simulated::MouseRelease(list, POINT{5, item.top + 1}, Button::Left);
  platform::ProcessPendingMessages();
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
  // The double click is on the item already selected, so only LBN_DBLCLK follows. VK_DOWN then
  // moves to item 2 with a second LBN_SELCHANGE.
  SendMessage(list, WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, item.top + 1));
  SendMessage(list, WM_KEYDOWN, VK_DOWN, 1);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
  std::vector<UINT> expected{LBN_SETFOCUS, LBN_SELCHANGE, LBN_DBLCLK, LBN_SELCHANGE};
  EXPECT_EQ(Notifications(list), expected);
}

TEST_F(Controls, MultiLineEditScrollsByItsBarAndFollowsTheCaret) {
  HWND edit = Make("EDIT", ES_MULTILINE | WS_VSCROLL, RECT{10, 10, 150, 60});
  std::string text;
  // Thirty lines, each ending in CRLF, leave an empty 31st line. The bar's range is therefore 0 to
  // 30.
  for (int i = 0; i < 30; ++i) text += "vrstica\r\n";
  SetWindowText(edit, text.c_str());
  UpdateWindow(edit);
  int min = 0, max = 0;
  GetScrollRange(edit, SB_VERT, &min, &max);
  EXPECT_EQ(max, 30);
  // Paging down moves the first visible line and the bar's position together.
  SendMessage(edit, WM_VSCROLL, SB_PAGEDOWN, 0);
  int first = static_cast<int>(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0));
  EXPECT_GT(first, 0);
  EXPECT_EQ(GetScrollPos(edit, SB_VERT), first);
  UpdateWindow(edit);  // the view stays where the bar put it
  EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), first);
  // Scrolling up by 100 lines stops at the first line, and the call still reports success.
  EXPECT_TRUE(SendMessage(edit, EM_LINESCROLL, 0, -100));
  EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  // Moving the caret to the end brings the last lines into view.
  SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(-1), -1);
  SendMessage(edit, EM_SETSEL, text.size(), text.size());
  UpdateWindow(edit);
  EXPECT_GT(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 20);
}

TEST_F(Controls, ButtonsWithNotifyTellFocusAndDoubleClicks) {
  HWND button = Make("BUTTON", BS_PUSHBUTTON | BS_NOTIFY, RECT{10, 10, 90, 30}, 4);
  HWND other = Make("BUTTON", BS_PUSHBUTTON, RECT{10, 40, 90, 60}, 5);
  ClearLog();
  // Only the button with BS_NOTIFY reports focus and double clicks. A double click followed by its
  // release gives BN_DOUBLECLICKED then BN_CLICKED. Losing the focus to the other button gives
  // BN_KILLFOCUS, while the other button reports nothing.
  SetFocus(button);
  SendMessage(button, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(3, 3));
  SendMessage(button, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
  SetFocus(other);
  std::vector<UINT> expected{BN_SETFOCUS, BN_DOUBLECLICKED, BN_CLICKED, BN_KILLFOCUS};
  EXPECT_EQ(Notifications(button), expected);
  EXPECT_TRUE(Notifications(other).empty());
}

TEST_F(Controls, DraggingMovesAListsSelection) {
  HWND list = Make("LISTBOX", LBS_NOTIFY, RECT{10, 10, 110, 200});
  for (const char* item : {"a", "b", "c", "d"}) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  RECT row;
  // All rows share one height, so row n starts at n × h and y = n × h + 1 lies in row n.
  SendMessage(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  int h = row.bottom - row.top;
  // Pressing on row 0 and moving with the button held to row 2 drags the selection there. A move
  // without MK_LBUTTON changes nothing, and no window holds the capture once the button is up.
  SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 1));
  SendMessage(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 2 * h + 1));
  SendMessage(list, WM_LBUTTONUP, 0, MAKELPARAM(5, 2 * h + 1));
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
  SendMessage(list, WM_MOUSEMOVE, 0, MAKELPARAM(5, 3 * h + 1));  // no button: nothing
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(GetCapture(), nullptr);

  HWND extended = Make("LISTBOX", LBS_EXTENDEDSEL, RECT{120, 10, 220, 200});
  for (const char* item : {"a", "b", "c", "d"}) SendMessage(extended, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  // In an extended-selection list, dragging from row 1 to row 3 selects the whole span: rows 1, 2
  // and 3.
  SendMessage(extended, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, h + 1));
  SendMessage(extended, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 3 * h + 1));
  SendMessage(extended, WM_LBUTTONUP, 0, MAKELPARAM(5, 3 * h + 1));
  EXPECT_EQ(SendMessage(extended, LB_GETSELCOUNT, 0, 0), 3);
}

TEST_F(Controls, AListScrollsNoFurtherThanItsLastFullPage) {
  for (DWORD drawing : {DWORD{0}, DWORD{LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS}}) {
    // The list is 80 pixels high and LBS_NOINTEGRALHEIGHT keeps it so, which fits four rows of 20.
    // With ten rows the top index can't go past 10 − 4 = 6.
    HWND list = Make("LISTBOX", LBS_NOINTEGRALHEIGHT | drawing, RECT{10, 10, 110, 10 + 4 * 20});
    for (int i = 0; i < 10; ++i) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("row"));
    // Heights are set for every index, so the plain and the owner-drawn variable lists both end up
    // with 20-pixel rows.
    for (int i = 0; i < 10; ++i) SendMessage(list, LB_SETITEMHEIGHT, static_cast<WPARAM>(i), 20);
    // Asking for top 9 stops at 6. Top 3 is allowed. Five line-downs from 3 reach 6 and stay
    // there. At 160 pixels eight rows fit, so the top falls to 10 − 8 = 2. Deleting two rows
    // leaves eight, which all fit, so the top becomes 0.
    const struct {
      const char* id;
      std::function<void()> act;
      int top;
    } steps[] = {
        {"to the last row", [&] { SendMessage(list, LB_SETTOPINDEX, 9, 0); }, 6},
        {"within the list", [&] { SendMessage(list, LB_SETTOPINDEX, 3, 0); }, 3},
        {"a line past the end", [&] { for (int i = 0; i < 5; ++i) SendMessage(list, WM_VSCROLL, SB_LINEDOWN, 0); }, 6},
        {"taller by four rows", [&] { MoveWindow(list, 10, 10, 100, 8 * 20, TRUE); }, 2},
        {"two rows fewer", [&] { for (int i = 0; i < 2; ++i) SendMessage(list, LB_DELETESTRING, 0, 0); }, 0},
    };
    for (const auto& step : steps) {
      step.act();
      EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), step.top) << step.id << " " << drawing;
    }
    DestroyWindow(list);
  }
}

TEST_F(Controls, ALongListScrollsStraightToItsEnd) {
  HWND list = Make("LISTBOX", WS_VSCROLL, RECT{10, 10, 110, 110});
  // Twenty thousand rows in a 100-pixel list that has a vertical bar.
  for (int i = 0; i < 20000; ++i) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("row"));
  SendMessage(list, WM_KEYDOWN, VK_END, 1);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 19999);
  int top = static_cast<int>(SendMessage(list, LB_GETTOPINDEX, 0, 0));
  RECT client;
  GetClientRect(list, &client);
  // The rows that fit whole: the client height divided by the row height, rounded down. VK_END
  // must select the last row and leave exactly that many rows showing, ending with it.
  int rows = client.bottom / static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
  EXPECT_EQ(top, 20000 - rows);
  SendMessage(list, WM_KEYDOWN, VK_HOME, 1);
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 0);
}

// Whatever changes how many rows fit sizes the bar anew: the rows' height,
// the list's height, the font of a list of texts.
TEST_F(Controls, AListsBarFollowsHowManyRowsFit) {
  LOGFONT logFont{};
  // A negative height asks for a character height of 24 pixels.
  logFont.lfHeight = -24;
  std::strcpy(logFont.lfFaceName, "Arial");
  HFONT big = CreateFontIndirect(&logFont);
  const struct {
    const char* id;
    DWORD style;
    std::function<void(HWND)> change;
  } cases[] = {
      {"taller rows", LBS_OWNERDRAWFIXED, [](HWND h) { SendMessage(h, LB_SETITEMHEIGHT, 0, 40); }},
      {"a lower list", 0, [](HWND h) { MoveWindow(h, 10, 10, 100, 50, TRUE); }},
      {"a larger font", 0, [big](HWND h) { SendMessage(h, WM_SETFONT, reinterpret_cast<WPARAM>(big), TRUE); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    HWND list = Make("LISTBOX", WS_VSCROLL | LBS_NOINTEGRALHEIGHT | c.style, RECT{10, 10, 110, 210});
    // Eight rows of 16 take 128 pixels, which fit in the 200-pixel list, so at first there is no
    // bar. Rows of 40, a list 50 pixels high or the larger font each make the rows overflow.
    SendMessage(list, LB_SETITEMHEIGHT, 0, 16);
    for (int i = 0; i < 8; ++i) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("vrstica"));
    RECT client;
    GetClientRect(list, &client);
    ASSERT_EQ(client.right, 100) << "every row fits: no bar";
    c.change(list);
    GetClientRect(list, &client);
    // The bar's strip is taken from the client area.
    EXPECT_EQ(client.right, 100 - GetSystemMetrics(SM_CXVSCROLL)) << "the bar shows";
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    GetScrollInfo(list, SB_VERT, &info);
    const int rowHeight = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    // The range ends at the last row index, 7. The page is the number of whole rows that fit in
    // the new client height.
    EXPECT_EQ(info.nMax, 7);
    EXPECT_EQ(info.nPage, static_cast<UINT>(client.bottom / rowHeight));
    DestroyWindow(list);
  }
  DeleteObject(big);
}

TEST_F(Controls, ListBoxExtendedSelection) {
  HWND list = Make("LISTBOX", LBS_EXTENDEDSEL);
  for (const char* item : {"a", "b", "c", "d", "e"}) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  // A list with extended selection refuses LB_SETCURSEL.
  EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 1, 0), LB_ERR);
  RECT row;
  SendMessage(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
  int h = row.bottom - row.top;
  // A plain click selects row 1 and sets the anchor. Shift-click on row 3 selects rows 1 to 3.
  // Control-click on row 2 takes it out again, leaving rows 1 and 3.
  SendMessage(list, WM_LBUTTONDOWN, 0, MAKELPARAM(5, h * 1 + 1));
  SendMessage(list, WM_LBUTTONDOWN, MK_SHIFT, MAKELPARAM(5, h * 3 + 1));
  SendMessage(list, WM_LBUTTONDOWN, MK_CONTROL, MAKELPARAM(5, h * 2 + 1));
  int selected[5] = {};
  // Up to 5 indexes are written into the buffer, and the count returned is 2.
  ASSERT_EQ(SendMessage(list, LB_GETSELITEMS, 5, reinterpret_cast<LPARAM>(selected)), 2);
  EXPECT_EQ(selected[0], 1);
  EXPECT_EQ(selected[1], 3);
  // An index of -1 applies LB_SETSEL to every item.
  SendMessage(list, LB_SETSEL, TRUE, -1);
  EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT, 0, 0), 5);
}

// Rows of 10 + 5i pixels; painting asks for each visible row.
TEST_F(Controls, OwnerDrawnVariableListBoxMeasuresAndDrawsEachRow) {
  std::vector<MEASUREITEMSTRUCT> measured;
  std::vector<DRAWITEMSTRUCT> drawn;
  std::vector<DELETEITEMSTRUCT> deleted;
  On(WM_MEASUREITEM, [&](HWND, WPARAM, LPARAM l) -> std::optional<LRESULT> {
    auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(l);
    // Without LBS_HASSTRINGS the value given to LB_ADDSTRING is the item data, so rows with data 0
    // to 3 are asked for 10, 15, 20 and 25 pixels.
    m->itemHeight = 10 + 5 * static_cast<UINT>(m->itemData);
    measured.push_back(*m);
    return TRUE;
  });
  On(WM_DRAWITEM, [&](HWND, WPARAM, LPARAM l) -> std::optional<LRESULT> {
    drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(l));
    return TRUE;
  });
  On(WM_DELETEITEM, [&](HWND, WPARAM, LPARAM l) -> std::optional<LRESULT> {
    deleted.push_back(*reinterpret_cast<DELETEITEMSTRUCT*>(l));
    return TRUE;
  });
  HWND list = Make("LISTBOX", LBS_OWNERDRAWVARIABLE | LBS_NOTIFY, RECT{10, 10, 110, 60}, 7);
  // Each item is measured once as it is added, and the request carries the list's type and id 7.
  for (LPARAM data = 0; data < 4; ++data) SendMessage(list, LB_ADDSTRING, 0, data);
  ASSERT_EQ(measured.size(), 4u);
  EXPECT_EQ(measured[2].CtlType, ODT_LISTBOX);
  EXPECT_EQ(measured[2].CtlID, 7u);
  EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 3, 0), 25);
  // Row 1 is selected and the list has the focus, so only that row is drawn with ODS_SELECTED and
  // ODS_FOCUS.
  SendMessage(list, LB_SETCURSEL, 1, 0);
  SetFocus(list);
  drawn.clear();
  // The draw records are cleared and the whole list is repainted so that only this paint is
  // counted.
  InvalidateRect(list, nullptr, TRUE);
  UpdateWindow(list);
  // 10 + 15 + 20 fill 45 of the 50 rows of pixels; the fourth row starts at 45.
  ASSERT_EQ(drawn.size(), 4u);
  const int tops[] = {0, 10, 25, 45};
  for (size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_EQ(drawn[i].itemID, i);
    EXPECT_EQ(drawn[i].rcItem.top, tops[i]);
    EXPECT_EQ(drawn[i].itemAction, ODA_DRAWENTIRE);
    EXPECT_EQ(drawn[i].itemData, i);
    EXPECT_NE(drawn[i].hDC, nullptr);
  }
  EXPECT_EQ(drawn[1].itemState, ODS_SELECTED | ODS_FOCUS);
  EXPECT_EQ(drawn[0].itemState, 0u);
  // Destroying the list reports each of its four items with its data.
  DestroyWindow(list);
  ASSERT_EQ(deleted.size(), 4u);
  EXPECT_EQ(deleted[3].itemData, 3u);
  // The three handlers captured locals of this test by reference.
  for (UINT message : {WM_MEASUREITEM, WM_DRAWITEM, WM_DELETEITEM}) Forget(message);
}

TEST_F(Controls, SortedOwnerDrawnListWithoutStringsAsksTheParentToCompare) {
  On(WM_COMPAREITEM, [](HWND, WPARAM, LPARAM l) -> std::optional<LRESULT> {
    auto* c = reinterpret_cast<COMPAREITEMSTRUCT*>(l);
    // Orders items by their data: -1, 0 or 1.
    return c->itemData1 < c->itemData2 ? -1 : (c->itemData1 > c->itemData2 ? 1 : 0);
  });
  HWND list = Make("LISTBOX", LBS_OWNERDRAWFIXED | LBS_SORT);
  // Data 30, 10 and 20 end up sorted as 10, 20, 30. LB_FINDSTRING on a list without strings
  // compares data through the parent too, so 20 is found at 1.
  for (LPARAM data : {30, 10, 20}) SendMessage(list, LB_ADDSTRING, 0, data);
  EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 0, 0), 10);
  EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 2, 0), 30);
  EXPECT_EQ(SendMessage(list, LB_FINDSTRING, static_cast<WPARAM>(-1), 20), 1);
}

TEST_F(Controls, DropDownListComboBox) {
  HWND combo = Make("COMBOBOX", CBS_DROPDOWNLIST, RECT{10, 10, 150, 200});
  // Without CBS_SORT the items keep their order: Arial 0, Courier 1, Arial Black 2, Times 3.
  for (const char* item : {"Arial", "Courier", "Arial Black", "Times"}) {
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  }
  // A select-string request that starts after the first item wraps round.
  EXPECT_EQ(SendMessage(combo, CB_SELECTSTRING, 0, reinterpret_cast<LPARAM>("arial")), 2);
  EXPECT_EQ(Text(combo), "Arial Black");
  // From start 2 the search goes to 3, then wraps to 0 and matches there. The failed search for
  // Verdana leaves the selection at 0.
  EXPECT_EQ(SendMessage(combo, CB_SELECTSTRING, 2, reinterpret_cast<LPARAM>("arial")), 0);
  EXPECT_EQ(SendMessage(combo, CB_SELECTSTRING, 0, reinterpret_cast<LPARAM>("Verdana")), CB_ERR);
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 0);
  // In a drop-down list, setting the text selects the item whose text matches regardless of case.
  EXPECT_EQ(SendMessage(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("times")), TRUE);
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 3);
  // Text that matches no item whole fails and leaves "Times" in place. Read into a 4-character
  // buffer, that gives "Tim" and a count of 3.
  EXPECT_EQ(SendMessage(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Tim")), CB_ERR);
  char text[4];
  EXPECT_EQ(GetWindowText(combo, text, sizeof text), 3);
  EXPECT_STREQ(text, "Tim");

  ClearLog();
  // Up from item 3 selects 2 with CBN_SELCHANGE. Dropping adds CBN_DROPDOWN, and Up while dropped
  // selects 1. Escape then restores item 2, which gives a third CBN_SELCHANGE before
  // CBN_SELENDCANCEL and CBN_CLOSEUP.
  SendMessage(combo, WM_KEYDOWN, VK_UP, 1);
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 2);
  SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  SendMessage(combo, WM_KEYDOWN, VK_UP, 1);
  SendMessage(combo, WM_KEYDOWN, VK_ESCAPE, 1);  // back to the item of the drop
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 2);
  EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  std::vector<UINT> expected{CBN_SELCHANGE, CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELENDCANCEL, CBN_CLOSEUP};
  EXPECT_EQ(Notifications(combo), expected);

  // The user drops the list with the mouse and clicks the last item.
  ClearLog();
  // The click at (5, 5) lies in the box's field. It gives the box the focus and drops the list.
  platform::simulated::MousePress(combo, POINT{5, 5}, Button::Left);
  platform::simulated::MouseRelease(combo, POINT{5, 5}, Button::Left);
  platform::ProcessPendingMessages();
  COMBOBOXINFO info;
  ASSERT_TRUE(GetComboBoxInfo(combo, &info));
  ASSERT_NE(info.hwndList, nullptr);
  EXPECT_EQ(SendMessage(info.hwndList, LB_GETCOUNT, 0, 0), 4);
  // The dropped list shows the box's current item as its own selection.
  EXPECT_EQ(SendMessage(info.hwndList, LB_GETCURSEL, 0, 0), 2);
  HWND list = info.hwndList;
  // Choosing a row reports CBN_SELCHANGE, CBN_SELENDOK and CBN_CLOSEUP. It destroys the list
  // window and leaves the focus on the box.
  PressListRow(list, 3);
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 3);
  EXPECT_FALSE(IsWindow(list));
  EXPECT_EQ(GetFocus(), combo);
  expected = {CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP};
  EXPECT_EQ(Notifications(combo), expected);

  // A press anywhere else puts the list away without a choice.
  ClearLog();
  SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  // A box dropped by message holds the mouse capture, so a press outside it still reaches the box.
  ASSERT_EQ(GetCapture(), combo);
  // The press is near the parent's far corner, well outside both box and list. It cancels the
  // drop, keeps item 3 and releases the capture.
  platform::simulated::MousePress(parent, POINT{390, 290}, Button::Left);
  platform::ProcessPendingMessages();
  EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 3);
  EXPECT_EQ(GetCapture(), nullptr);
  expected = {CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP};
  EXPECT_EQ(Notifications(combo), expected);
}

// A box told to drop its list before it shows (a property editor drops it
// as it is made) shows the list as it appears, and a click then takes an item.
TEST_F(Controls, AComboBoxDroppedWhileHiddenShowsItsListWhenShown) {
  // Made without WS_VISIBLE, so the drop request arrives while the box is hidden.
  HWND combo = CreateWindow("COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST, 10, 10, 140, 200, parent,
                            reinterpret_cast<HMENU>(static_cast<intptr_t>(100)), nullptr, nullptr);
  for (const char* item : {"Ne", "Da"}) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  SendMessage(combo, CB_SETCURSEL, 0, 0);
  SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  ShowWindow(combo, SW_SHOW);
  platform::ProcessPendingMessages();
  COMBOBOXINFO info;
  ASSERT_TRUE(GetComboBoxInfo(combo, &info));
  ASSERT_NE(info.hwndList, nullptr);
  EXPECT_TRUE(IsWindowVisible(info.hwndList));
  PressListRow(info.hwndList, 1);
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
  EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
}

// The dropped list floats like a menu: no frame from the window manager, not
// activated by showing, the keys staying with the box while clicks on its
// rows choose.
TEST_F(Controls, ADroppedListIsAnUndecoratedPopUpThatLeavesTheKeysWithTheBox) {
  HWND combo = Make("COMBOBOX", CBS_DROPDOWNLIST, RECT{10, 10, 150, 200});
  for (const char* item : {"Ne", "Da", "Morda"}) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  SendMessage(combo, CB_SETCURSEL, 0, 0);
  SetFocus(combo);
  platform::simulated::MousePress(combo, POINT{5, 5}, Button::Left);
  platform::simulated::MouseRelease(combo, POINT{5, 5}, Button::Left);
  platform::ProcessPendingMessages();
  COMBOBOXINFO info;
  ASSERT_TRUE(GetComboBoxInfo(combo, &info));
  ASSERT_NE(info.hwndList, nullptr);
  HWND list = info.hwndList;
  const platform::qt::Window* window = platform::qt::WindowSystem::Get().Find(list);
  ASSERT_TRUE(window && window->peer);
  const QWidget* peer = window->peer;
  EXPECT_TRUE(peer->isWindow());
  // The list's widget is a top-level tool window without a frame, and showing it does not activate
  // it.
  EXPECT_EQ(peer->windowType(), Qt::Tool);
  EXPECT_TRUE(peer->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(peer->testAttribute(Qt::WA_ShowWithoutActivating));

  // Keys typed while the list shows reach the box: Down moves, Escape puts
  // the list away and goes back to the item of the drop.
  platform::simulated::KeyPress(list, "Down");
  platform::simulated::KeyPress(list, "Escape");
  platform::ProcessPendingMessages();
  EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_FALSE(IsWindow(list));
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(GetFocus(), combo);

  // Dropped again, a click on a row chooses it.
  platform::simulated::MousePress(combo, POINT{5, 5}, Button::Left);
  platform::simulated::MouseRelease(combo, POINT{5, 5}, Button::Left);
  platform::ProcessPendingMessages();
  ASSERT_TRUE(GetComboBoxInfo(combo, &info));
  ASSERT_NE(info.hwndList, nullptr);
  PressListRow(info.hwndList, 2);
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 2);
  EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));

  // A click on the row already chosen puts the list away too.
  ClearLog();
  SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  ASSERT_TRUE(GetComboBoxInfo(combo, &info));
  ASSERT_NE(info.hwndList, nullptr);
  // Pressing row 2 again changes nothing, so there is no CBN_SELCHANGE, only the end of the choice
  // and the close.
  PressListRow(info.hwndList, 2);
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 2);
  EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(Notifications(combo), (std::vector<UINT>{CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP}));
}

// Which floating windows the window manager frames: only those with a whole
// caption (a thin border alone is half of WS_CAPTION) and no drawn one.
TEST_F(Controls, FloatingWindowsAreFramedByTheToolkitOnlyForAWholeCaption) {
  struct Case {
    DWORD style;
    DWORD exStyle;
    bool frameless;
  };
  const Case cases[] = {
      {WS_POPUP | WS_BORDER, WS_EX_TOOLWINDOW, true},
      {WS_POPUP, WS_EX_TOOLWINDOW, true},
      {WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW, false},
      {WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW | WS_EX_DRAWNCAPTION, true},
  };
  for (const Case& c : cases) {
    // Made with the recording class and owned by the parent. The flags are read through PeerFlags
    // and compared only for FramelessWindowHint.
    HWND hwnd = CreateWindowEx(c.exStyle, kClass, "", c.style, 0, 0, 50, 50, parent, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    const platform::qt::Window* window = platform::qt::WindowSystem::Get().Find(hwnd);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(platform::qt::PeerFlags(*window).testFlag(Qt::FramelessWindowHint), c.frameless)
        << std::hex << c.style << " " << c.exStyle;
    DestroyWindow(hwnd);
  }
}

// An owned window is a dialog to the toolkit (kept above its owner) that
// still offers the minimise and maximise boxes its style asks for.
TEST_F(Controls, TopLevelFramesShowTheBoxesAndSizingTheirStyleAsksFor) {
  struct Case {
    DWORD style;
    bool owned;
    Qt::WindowType type;
    bool caption;
    bool close;
    bool minimise;
    bool maximise;
    bool sizable;
  };
  const Case cases[] = {
      // A dialog template's frame: the close box only, and a fixed size.
      {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, true, Qt::Dialog, true, true, false, false, false},
      {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, false, Qt::Window, true, true, false, false, false},
      {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, true, Qt::Dialog, true, true, false, false, true},
      {WS_OVERLAPPEDWINDOW, true, Qt::Dialog, true, true, true, true, true},
      {WS_OVERLAPPEDWINDOW, false, Qt::Window, true, true, true, true, true},
      {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, true, Qt::Dialog, true, true, true, false, false},
      // The boxes come with the system menu only.
      {WS_OVERLAPPED | WS_CAPTION | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, false, Qt::Window, true, false, false, false, false},
      // A pop-up without a caption has no frame at all.
      {WS_POPUP | WS_BORDER, true, Qt::Dialog, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    // With a parent given and no WS_CHILD, the window is owned rather than a child. Owned windows
    // must come out as Qt::Dialog, the others as Qt::Window.
    HWND hwnd = CreateWindowEx(0, kClass, "", c.style, 0, 0, 50, 50, c.owned ? parent : nullptr, nullptr, nullptr,
                               nullptr);
    ASSERT_NE(hwnd, nullptr);
    ShowWindow(hwnd, SW_SHOW);
    const platform::qt::Window* window = platform::qt::WindowSystem::Get().Find(hwnd);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->peer, nullptr);
    const Qt::WindowFlags flags = window->peer->windowFlags();
    // Masking keeps only the window type bits of the flags.
    EXPECT_EQ(flags & Qt::WindowType_Mask, c.type) << std::hex << c.style;
    EXPECT_EQ(flags.testFlag(Qt::FramelessWindowHint), !c.caption) << std::hex << c.style;
    if (c.caption) {
      // Only the hints given count, not the toolkit's defaults for the kind.
      EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << std::hex << c.style;
      EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint)) << std::hex << c.style;
      EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), c.close) << std::hex << c.style;
      EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), c.minimise) << std::hex << c.style;
      EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), c.maximise) << std::hex << c.style;
    }
    // Without a sizing border the window manager gets no room to resize it.
    const QWidget* peer = window->peer;
    EXPECT_EQ(peer->minimumSize() == peer->maximumSize(), !c.sizable) << std::hex << c.style;
    // The program still sizes it as it likes.
    MoveWindow(hwnd, 10, 20, 80, 60, TRUE);
    RECT client;
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 80) << std::hex << c.style;
    EXPECT_EQ(client.bottom, 60) << std::hex << c.style;
    // The client area, and the widget too, take the program's size exactly, even when the window
    // manager may not resize it.
    EXPECT_EQ(peer->size(), QSize(80, 60)) << std::hex << c.style;
    DestroyWindow(hwnd);
  }
}

// A template's COMBOBOX usually carries WS_VSCROLL: a bar is the dropped
// list's business, the box's field keeps its whole width.
TEST_F(Controls, AComboBoxGivesItsScrollBarToItsList) {
  for (DWORD kind : {CBS_DROPDOWNLIST, CBS_DROPDOWN}) {
    // Even though WS_VSCROLL is asked for, the box's client area stays the full 140 pixels for
    // both kinds.
    HWND combo = Make("COMBOBOX", kind | WS_VSCROLL, RECT{10, 10, 150, 200}, 9);
    RECT client;
    GetClientRect(combo, &client);
    EXPECT_EQ(client.right, 140) << kind;
    DestroyWindow(combo);
  }
}

TEST_F(Controls, AComboBoxsListShowsItsRowsInTheBoxsFont) {
  LOGFONT logFont{};
  logFont.lfHeight = -11;
  std::strcpy(logFont.lfFaceName, "MS Sans Serif");
  HFONT font = CreateFontIndirect(&logFont);
  for (DWORD kind : {CBS_DROPDOWNLIST, CBS_SIMPLE}) {
    HWND combo = Make("COMBOBOX", kind | WS_VSCROLL, RECT{10, 10, 150, 200}, 9);
    // FALSE asks for no redraw. The list made later must still take the same font handle, both
    // when dropped and in the simple box's list.
    SendMessage(combo, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("A4"));
    SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    COMBOBOXINFO info;
    GetComboBoxInfo(combo, &info);
    ASSERT_NE(info.hwndList, nullptr) << kind;
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessage(info.hwndList, WM_GETFONT, 0, 0)), font) << kind;
    SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
    DestroyWindow(combo);
  }
  DeleteObject(font);
}

TEST_F(Controls, OwnerDrawnComboBoxAsksItsParentToDrawFieldAndDroppedRows) {
  std::vector<DRAWITEMSTRUCT> drawn;
  On(WM_DRAWITEM, [&drawn](HWND, WPARAM, LPARAM l) -> std::optional<LRESULT> {
    drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(l));
    return TRUE;
  });
  // With CBS_HASSTRINGS the item data stays separate from the text.
  HWND combo = Make("COMBOBOX", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, RECT{10, 10, 150, 200}, 9);
  for (const char* item : {"rdeča", "zelena"}) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  // With strings, the item data is what the program set, not the text.
  SendMessage(combo, CB_SETITEMDATA, 1, 77);
  SendMessage(combo, CB_SETCURSEL, 1, 0);
  // Painting the field asks the parent for the selected item, item 1, with ODS_COMBOBOXEDIT and
  // the data set for it.
  UpdateWindow(combo);
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back().itemID, 1u);
  EXPECT_EQ(drawn.back().itemState & ODS_COMBOBOXEDIT, ODS_COMBOBOXEDIT);
  EXPECT_EQ(drawn.back().itemData, 77u);
  drawn.clear();
  SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  COMBOBOXINFO info;
  GetComboBoxInfo(combo, &info);
  ASSERT_NE(info.hwndList, nullptr);
  // The dropped list asks for both rows. Each is reported as a row of the combo box, with the
  // box's id and handle rather than the list's, and without ODS_COMBOBOXEDIT. Only row 1, the
  // current item, is selected.
  UpdateWindow(info.hwndList);
  ASSERT_EQ(drawn.size(), 2u);
  for (const DRAWITEMSTRUCT& row : drawn) {
    EXPECT_EQ(row.CtlType, ODT_COMBOBOX);
    EXPECT_EQ(row.CtlID, 9u);
    EXPECT_EQ(row.hwndItem, combo);
    EXPECT_EQ(row.itemState & ODS_COMBOBOXEDIT, 0u);
  }
  EXPECT_EQ(drawn[1].itemState & ODS_SELECTED, ODS_SELECTED);
  SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
  Forget(WM_DRAWITEM);
}

TEST_F(Controls, SimpleComboBoxShowsItsListUnderItsEdit) {
  HWND combo = Make("COMBOBOX", CBS_SIMPLE, RECT{10, 10, 150, 150});
  for (const char* item : {"ena", "dva", "tri"}) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  UpdateWindow(combo);
  COMBOBOXINFO info;
  ASSERT_TRUE(GetComboBoxInfo(combo, &info));
  ASSERT_NE(info.hwndList, nullptr);
  ASSERT_NE(info.hwndItem, nullptr);
  // A simple box keeps its list visible under the edit at all times.
  EXPECT_TRUE(IsWindowVisible(info.hwndList));
  EXPECT_EQ(SendMessage(info.hwndList, LB_GETCOUNT, 0, 0), 3);
  RECT row;
  SendMessage(info.hwndList, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&row));
  ClearLog();
  // Down and up are sent straight to the list. Choosing row 2 puts its text in the edit and
  // reports only CBN_SELCHANGE, with no drop or close, and the list is not destroyed.
  SendMessage(info.hwndList, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, row.top + 1));
  SendMessage(info.hwndList, WM_LBUTTONUP, 0, MAKELPARAM(3, row.top + 1));
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(Text(combo), "tri");
  EXPECT_EQ(Notifications(combo), std::vector<UINT>{CBN_SELCHANGE});
  EXPECT_TRUE(IsWindow(info.hwndList));  // it stays
}

TEST_F(Controls, DropDownComboBoxTypesIntoItsEdit) {
  HWND combo = Make("COMBOBOX", CBS_DROPDOWN, RECT{10, 10, 150, 200});
  SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one"));
  SendMessage(combo, CB_LIMITTEXT, 4, 0);
  // The box's edit is found by its id, 1001.
  HWND edit = GetDlgItem(combo, 1001);
  ASSERT_NE(edit, nullptr);
  ClearLog();
  // CB_LIMITTEXT caps the edit at 4 characters, so "abcdef" becomes "abcd". The first notification
  // the box reports is CBN_EDITUPDATE.
  Type(edit, "abcdef");
  EXPECT_EQ(Text(combo), "abcd");
  EXPECT_EQ(Notifications(combo).front(), CBN_EDITUPDATE);
  // Selecting an item copies its text into the edit.
  SendMessage(combo, CB_SETCURSEL, 0, 0);
  EXPECT_EQ(Text(combo), "one");
  // Arrow keys in the edit choose items.
  SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("two"));
  // VK_DOWN sent to the edit moves the box's selection from item 0 to item 1 and shows that item's
  // text.
  SendMessage(edit, WM_KEYDOWN, VK_DOWN, 1);
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(Text(combo), "two");
}

// A box's dropped list is as wide as it was told, never narrower than the box.
TEST_F(Controls, AComboBoxDropsItsListAtTheWidthItWasTold) {
  HWND combo = Make("COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, RECT{10, 10, 110, 200});
  SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Svetlo siva"));
  const struct {
    int told;
    int width;
  } cases[] = {{180, 180}, {60, 100}};
  for (const auto& c : cases) {
    EXPECT_NE(SendMessage(combo, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(c.told), 0), CB_ERR);
    EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDWIDTH, 0, 0), c.width) << c.told;
    SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    COMBOBOXINFO info;
    ASSERT_TRUE(GetComboBoxInfo(combo, &info));
    ASSERT_NE(info.hwndList, nullptr);
    RECT list;
    GetWindowRect(info.hwndList, &list);
    EXPECT_EQ(list.right - list.left, c.width) << c.told;
    SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
  }
}

// A dropped list opens where it fits on the screen: below its field, above
// it when there is no room below, moved left from the screen's right edge,
// cut to the larger room with a scroll bar when it fits on neither side, and
// no taller than its rows.
TEST_F(Controls, ADroppedListOpensWhereItFitsOnTheScreen) {
  RECT screen{};
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &screen, 0));
  const int rowHeight = 20;
  struct Case {
    const char* name;
    int x, y;  // the field's top-left corner on the screen
    int rows;  // the list's rows; room for 10 is asked
    int width;
    bool above, scrolls;
  };
  // The field in the right-edge case ends 10 pixels short of the screen's right edge, so a
  // 300-pixel list must shift left to fit.
  const int fieldRight = screen.right - 10;
  const Case cases[] = {
      {"room below", screen.left + 50, screen.top + 50, 5, 100, false, false},
      {"more rows than the room asked for", screen.left + 50, screen.top + 50, 30, 100, false, true},
      {"at the bottom", screen.left + 50, screen.bottom - 60, 8, 100, true, false},
      {"at the right edge", fieldRight - 100, screen.top + 50, 5, 300, false, false},
      {"room on neither side", screen.left + 50, screen.bottom - 100, 200, 100, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A visible pop-up at the case's screen position holds the box at (0, 0), so the field's
    // top-left on the screen is (x, y).
    HWND owner = MakeWindow(RECT{c.x, c.y, c.x + 100, c.y + 40}, nullptr, WS_POPUP | WS_VISIBLE);
    // Room for ten rows, as the property editors ask for it.
    const int asked = c.rows == 200 ? 400 * rowHeight : 11 * rowHeight;
    HWND combo = CreateWindow("COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, 0, 0, 100,
                              asked, owner, reinterpret_cast<HMENU>(static_cast<intptr_t>(120)), nullptr, nullptr);
    // Index -1 sets the field's height and index 0 the rows' height, both 20. The rows carry data
    // 1, 2 and so on, since the box has no strings.
    SendMessage(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), rowHeight);
    SendMessage(combo, CB_SETITEMHEIGHT, 0, rowHeight);
    for (int i = 0; i < c.rows; ++i) SendMessage(combo, CB_ADDSTRING, 0, i + 1);
    SendMessage(combo, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(c.width), 0);
    SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    COMBOBOXINFO info;
    ASSERT_TRUE(GetComboBoxInfo(combo, &info));
    ASSERT_NE(info.hwndList, nullptr);
    RECT field, list, client;
    GetWindowRect(combo, &field);
    GetWindowRect(info.hwndList, &list);
    GetClientRect(info.hwndList, &client);
    EXPECT_GE(list.top, screen.top);
    EXPECT_LE(list.bottom, screen.bottom);
    EXPECT_GE(list.left, screen.left);
    EXPECT_LE(list.right, screen.right);
    EXPECT_EQ(list.right - list.left, c.width);
    if (c.above) {
      EXPECT_EQ(list.bottom, field.top);
    } else {
      EXPECT_EQ(list.top, field.bottom);
    }
    // The left edge is clamped to the screen. For the right-edge case field.left is screen.right −
    // 110, and min(screen.right − 110, screen.right − 300) gives screen.right − 300.
    EXPECT_EQ(list.left, std::max<int>(screen.left, std::min<int>(field.left, screen.right - c.width)));
    // The list counts as scrolling when its style has WS_VSCROLL.
    const bool scrolls = (GetWindowLongPtr(info.hwndList, GWL_STYLE) & WS_VSCROLL) != 0;
    EXPECT_EQ(scrolls, c.scrolls);
    if (!c.scrolls) {
      // Without scrolling, the client height is the rows' height exactly: 5 rows give 100 pixels
      // and 8 give 160.
      EXPECT_EQ(client.bottom, c.rows * rowHeight) << "every row shows, and no more";
    }
    // Destroying the owner takes the box and its list with it.
    DestroyWindow(owner);
  }
}

// A box with an edit disables the edit (and a simple box its list) with
// itself, so that they look and act disabled, and enables them again.
TEST_F(Controls, AComboBoxTakesItsEditAndListAlongWhenDisabled) {
  auto shown = [](HWND hwnd) {
    // Grabs what the widget currently shows and converts it to 32-bit RGB so two images can be
    // compared.
    return platform::qt::WindowSystem::Get().Find(hwnd)->peer->grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  for (DWORD kind : {CBS_DROPDOWN, CBS_SIMPLE}) {
    SCOPED_TRACE(kind);
    HWND combo = Make("COMBOBOX", kind, RECT{10, 10, 150, 150}, 100, "besedilo");
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("prva"));
    COMBOBOXINFO info;
    ASSERT_TRUE(GetComboBoxInfo(combo, &info));
    HWND edit = info.hwndItem;
    ASSERT_NE(edit, nullptr);
    std::vector<HWND> parts{edit};
    if (kind == CBS_SIMPLE) parts.push_back(info.hwndList);
    // The box is painted and pending messages processed before the first grab, so the image shows
    // the finished enabled state.
    UpdateWindow(combo);
    platform::ProcessPendingMessages();
    const QImage enabled = shown(edit);
    // Only the box is disabled. Its edit, and a simple box's list, must follow, and restoring the
    // box must bring back the first image exactly.
    EnableWindow(combo, FALSE);
    platform::ProcessPendingMessages();
    for (HWND part : parts) EXPECT_FALSE(IsWindowEnabled(part));
    EXPECT_NE(shown(edit), enabled) << "the edit looks disabled";
    EnableWindow(combo, TRUE);
    platform::ProcessPendingMessages();
    for (HWND part : parts) EXPECT_TRUE(IsWindowEnabled(part));
    EXPECT_EQ(shown(edit), enabled) << "enabled again";
    DestroyWindow(combo);
  }
}

TEST_F(Controls, ButtonsClickCheckAndGroup) {
  HWND push = Make("BUTTON", BS_PUSHBUTTON, RECT{10, 10, 90, 30}, 1);
  ClearLog();
  // While the button is held, BM_GETSTATE reports it pushed. The release inside reports one
  // BN_CLICKED.
  platform::simulated::MousePress(push, POINT{5, 5}, Button::Left);
  platform::ProcessPendingMessages();
  EXPECT_EQ(SendMessage(push, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
  platform::simulated::MouseRelease(push, POINT{5, 5}, Button::Left);
  platform::ProcessPendingMessages();
  EXPECT_EQ(Notifications(push), std::vector<UINT>{BN_CLICKED});
  // Released outside: no click.
  SendMessage(push, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  // Moving to x 200, past the 80-pixel button, before the release leaves only the earlier click.
  SendMessage(push, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 5));
  SendMessage(push, WM_LBUTTONUP, 0, MAKELPARAM(200, 5));
  EXPECT_EQ(Notifications(push).size(), 1u);

  HWND check = Make("BUTTON", BS_AUTO3STATE, RECT{10, 40, 90, 60}, 2);
  std::vector<LRESULT> states;
  // An automatic three-state box cycles from unchecked to checked, then indeterminate, then
  // unchecked again.
  for (int i = 0; i < 3; ++i) {
    SendMessage(check, BM_CLICK, 0, 0);
    states.push_back(SendMessage(check, BM_GETCHECK, 0, 0));
  }
  EXPECT_EQ(states, (std::vector<LRESULT>{BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}));
  HWND two = Make("BUTTON", BS_CHECKBOX, RECT{10, 40, 90, 60}, 3);
  // A two-state box stores an indeterminate request as checked.
  SendMessage(two, BM_SETCHECK, BST_INDETERMINATE, 0);
  EXPECT_EQ(SendMessage(two, BM_GETCHECK, 0, 0), BST_CHECKED);
  SendMessage(two, BM_CLICK, 0, 0);  // not automatic
  EXPECT_EQ(SendMessage(two, BM_GETCHECK, 0, 0), BST_CHECKED);

  // WS_GROUP starts a group: a, b and c form one group and other starts the next. Clicking a and
  // then c leaves only c checked in its group and does not touch other.
  HWND a = Make("BUTTON", BS_AUTORADIOBUTTON | WS_GROUP, RECT{10, 70, 90, 90}, 10);
  HWND b = Make("BUTTON", BS_AUTORADIOBUTTON, RECT{10, 90, 90, 110}, 11);
  HWND c = Make("BUTTON", BS_AUTORADIOBUTTON, RECT{10, 110, 90, 130}, 12);
  HWND other = Make("BUTTON", BS_AUTORADIOBUTTON | WS_GROUP, RECT{10, 130, 90, 150}, 13);
  SendMessage(other, BM_SETCHECK, BST_CHECKED, 0);
  SendMessage(a, BM_CLICK, 0, 0);
  SendMessage(c, BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessage(a, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessage(c, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessage(other, BM_GETCHECK, 0, 0), BST_CHECKED);  // another group
  // Checks id 11 and clears the other ids from 10 to 12.
  CheckRadioButton(parent, 10, 12, 11);
  EXPECT_EQ(IsDlgButtonChecked(parent, 11), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(parent, 12), BST_UNCHECKED);
}

TEST_F(Controls, ScrollBarKeepsItsPositionInRangeAndReportsEveryCode) {
  HWND bar = Make("SCROLLBAR", SBS_VERT, RECT{10, 10, 26, 210}, 5);
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = 99;
  info.nPage = 10;
  info.nPos = 500;
  // Here 99 − 10 + 1 = 90, so the asked position of 500 is clamped to 90 and that is returned.
  EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &info, TRUE), 90);  // max - page + 1
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 90);
  // SetScrollPos returns the old position, 90, and clamps -4 to the minimum 0.
  EXPECT_EQ(SetScrollPos(bar, SB_CTL, -4, TRUE), 90);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);
  // Both start at 1 so the checks prove the call wrote them.
  int low = 1, high = 1;
  GetScrollRange(bar, SB_CTL, &low, &high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 99);

  ClearLog();
  SendMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 2));      // top arrow
  SendMessage(bar, WM_LBUTTONUP, 0, MAKELPARAM(5, 2));
  SendMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 150));    // below the thumb
  SendMessage(bar, WM_LBUTTONUP, 0, MAKELPARAM(5, 150));
  SendMessage(bar, WM_KEYDOWN, VK_END, 1);
  std::vector<UINT> codes;
  // Every code reaches the parent as WM_VSCROLL naming the bar in lParam. Each action is followed
  // by SB_ENDSCROLL, and VK_END gives SB_BOTTOM.
  for (const vexa_test::Recorded& r : Seen(WM_VSCROLL)) {
    EXPECT_EQ(reinterpret_cast<HWND>(r.lParam), bar);
    codes.push_back(LOWORD(r.wParam));
  }
  EXPECT_EQ(codes, (std::vector<UINT>{SB_LINEUP, SB_ENDSCROLL, SB_PAGEDOWN, SB_ENDSCROLL, SB_BOTTOM, SB_ENDSCROLL}));

  // A window's own bars.
  SetScrollRange(parent, SB_HORZ, 10, 20, FALSE);
  SetScrollPos(parent, SB_HORZ, 30, FALSE);
  EXPECT_EQ(GetScrollPos(parent, SB_HORZ), 20);
}

// A scroll bar control looks as the bars of windows do: the toolkit's
// arrows, trough and thumb, pixel for pixel, also while nothing scrolls.
TEST_F(Controls, ScrollBarControlsLookAsTheWindowsBarsDo) {
  struct Case {
    const char* name;
    int max, page, pos;
  };
  const Case cases[] = {
      {"top", 99, 10, 0},
      {"middle", 99, 10, 45},
      {"old style, no page", 20, 0, 20},
      {"nothing to scroll", 0, 0, 0},
  };
  const int width = GetSystemMetrics(SM_CXVSCROLL);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND control = Make("SCROLLBAR", SBS_VERT, RECT{10, 10, 10 + width, 210}, 5);
    HWND window = MakeWindow(RECT{100, 10, 200, 210}, parent, WS_CHILD | WS_VISIBLE | WS_VSCROLL);
    SCROLLINFO info;
    // SIF_DISABLENOSCROLL keeps the window's bar showing, disabled, when nothing scrolls, so every
    // case has a bar to compare.
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    info.nMax = c.max;
    info.nPage = static_cast<UINT>(c.page);
    info.nPos = c.pos;
    SetScrollInfo(control, SB_CTL, &info, TRUE);
    SetScrollInfo(window, SB_VERT, &info, TRUE);
    platform::ProcessPendingMessages();
    platform::qt::Window* shown = platform::qt::WindowSystem::Get().Find(window);
    ASSERT_TRUE(shown && shown->peer);
    // The window's own vertical bar is the peer's child widget with this object name. It must be
    // the bar's width and the window's full 200-pixel height.
    auto* bar = shown->peer->findChild<QWidget*>("vexa-vscroll");
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->size(), QSize(width, 200));
    const QImage expected = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawn = platform::qt::WindowSystem::Get().Find(control)->peer->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(drawn.size(), expected.size());
    int differing = 0;
    // Counts every pixel that differs between the control and the window's bar. It must be none.
    for (int y = 0; y < drawn.height(); ++y)
      for (int x = 0; x < drawn.width(); ++x) differing += drawn.pixel(x, y) != expected.pixel(x, y);
    EXPECT_EQ(differing, 0);
    DestroyWindow(control);
    DestroyWindow(window);
  }
}

TEST_F(Controls, WindowScrollBarsTakeTheirStripFromTheClientArea) {
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  auto clientWidth = [](HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    return client.right;
  };
  HWND list = Make("LISTBOX", WS_VSCROLL, RECT{10, 10, 110, 60});
  // Twenty rows overflow the 50-pixel list, so the bar appears and the client narrows by its
  // width. The range ends at the last row, 19, and a line down moves the top index and the bar's
  // position to 1.
  EXPECT_EQ(clientWidth(list), 100);  // nothing to scroll: no bar
  for (int i = 0; i < 20; ++i) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("row"));
  EXPECT_EQ(clientWidth(list), 100 - bar);
  int min = 0, max = 0;
  GetScrollRange(list, SB_VERT, &min, &max);
  EXPECT_EQ(max, 19);
  SendMessage(list, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 1);
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 1);
  // Emptying the list takes the bar away again. With LBS_DISABLENOSCROLL the bar stays even with
  // no rows.
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(clientWidth(list), 100);
  HWND kept = Make("LISTBOX", WS_VSCROLL | LBS_DISABLENOSCROLL, RECT{10, 70, 110, 120});
  EXPECT_EQ(clientWidth(kept), 100 - bar);

  // Any window: WM_SIZE tells the new client size when a bar comes or goes.
  HWND window = MakeWindow(RECT{0, 0, 200, 100}, parent, WS_VISIBLE | WS_VSCROLL | WS_HSCROLL);
  RECT client;
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, 200 - bar);
  EXPECT_EQ(client.bottom, 100 - GetSystemMetrics(SM_CYHSCROLL));
  GetScrollRange(window, SB_HORZ, &min, &max);
  EXPECT_EQ(max, 100);
  ClearLog();
  // Hiding both bars gives their strips back to the client area, and the last WM_SIZE carries the
  // new 200 by 100.
  ShowScrollBar(window, SB_BOTH, FALSE);
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, 200);
  EXPECT_EQ(client.bottom, 100);
  ASSERT_FALSE(Seen(WM_SIZE).empty());
  EXPECT_EQ(Seen(WM_SIZE).back().lParam, MAKELPARAM(200, 100));
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  info.nMax = 999;
  info.nPage = 100;
  // A range wider than its page brings the horizontal bar back, and the client height shrinks
  // again.
  SetScrollInfo(window, SB_HORZ, &info, TRUE);
  GetClientRect(window, &client);
  EXPECT_EQ(client.bottom, 100 - GetSystemMetrics(SM_CYHSCROLL));
}

TEST_F(Controls, WindowsThatTakeTheFocusBackFromEachOtherStop) {
  HWND a = MakeWindow(RECT{0, 0, 10, 10}, parent);
  HWND b = MakeWindow(RECT{0, 0, 10, 10}, parent);
  SetFocus(a);
  int killed = 0;
  // Each window that loses the focus takes it straight back, which would make the two windows
  // trade it back and forth. The test expects fewer than 20 such calls and the focus left on one
  // of them.
  On(WM_KILLFOCUS, [&](HWND hwnd, WPARAM, LPARAM) -> std::optional<LRESULT> {
    ++killed;
    SetFocus(hwnd);  // keep it
    return 0;
  });
  SetFocus(b);
  EXPECT_LT(killed, 20);
  EXPECT_TRUE(GetFocus() == a || GetFocus() == b);
  Forget(WM_KILLFOCUS);
}

TEST_F(Controls, FocusNeverStaysOnADestroyedWindow) {
  HWND edit = Make("EDIT", 0);
  HWND other = Make("EDIT", 0, RECT{10, 120, 100, 140}, 101);
  SetFocus(edit);
  // The parent moves the focus back to the edit from its kill-focus
  // notification while the edit is being destroyed.
  On(WM_COMMAND, [&](HWND, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    if (HIWORD(w) == EN_KILLFOCUS) SetFocus(edit);
    return 0;
  });
  // The focus must not stay on the edit being destroyed even though the parent asks for it during
  // destruction. Afterwards another window can still take the focus.
  DestroyWindow(edit);
  EXPECT_EQ(GetFocus(), nullptr);
  Forget(WM_COMMAND);
  SetFocus(other);
  EXPECT_EQ(GetFocus(), other);
}

TEST_F(Controls, ControlsDestroyedFromTheirOwnNotificationsStaySound) {
  HWND button = Make("BUTTON", BS_AUTOCHECKBOX, RECT{10, 10, 90, 30}, 1);
  HWND list = Make("LISTBOX", LBS_NOTIFY, RECT{10, 40, 90, 140}, 2);
  HWND combo = Make("COMBOBOX", CBS_DROPDOWNLIST, RECT{10, 150, 90, 250}, 3);
  SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("x"));
  SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("x"));
  SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("y"));
  // Any notification destroys the control that sent it. A click's BN_CLICKED, a double click's
  // LBN_DBLCLK and the box's CBN_SELCHANGE from VK_DOWN must each leave the control destroyed.
  On(WM_COMMAND, [](HWND, WPARAM, LPARAM l) -> std::optional<LRESULT> {
    DestroyWindow(reinterpret_cast<HWND>(l));
    return 0;
  });
  platform::simulated::MousePress(button, POINT{5, 5}, Button::Left);
  platform::simulated::MouseRelease(button, POINT{5, 5}, Button::Left);
  platform::ProcessPendingMessages();
  EXPECT_FALSE(IsWindow(button));
  SendMessage(list, WM_LBUTTONDBLCLK, 0, MAKELPARAM(2, 2));
  EXPECT_FALSE(IsWindow(list));
  SendMessage(combo, WM_KEYDOWN, VK_DOWN, 1);
  EXPECT_FALSE(IsWindow(combo));
}

TEST_F(Controls, CaretInvertsItsRectangleUntilHidden) {
  HWND window = MakeWindow(RECT{0, 0, 40, 40}, parent);
  HDC dc = GetDC(window);
  RECT all{0, 0, 40, 40};
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(dc, &all, white);
  DeleteObject(white);
  ReleaseDC(window, dc);
  // A 2 by 10 caret, which starts hidden. Shown at (5, 5) it covers x 5 and 6, so (5, 5) turns
  // from white to black while (7, 5) stays white.
  ASSERT_TRUE(CreateCaret(window, nullptr, 2, 10));
  SetCaretPos(5, 5);
  POINT pos;
  ASSERT_TRUE(GetCaretPos(&pos));
  EXPECT_EQ(pos.x, 5);
  auto pixel = [&](int x, int y) {
    HDC d = GetDC(window);
    COLORREF c = GetPixel(d, x, y);
    ReleaseDC(window, d);
    return c;
  };
  EXPECT_EQ(pixel(5, 5), RGB(255, 255, 255));  // created hidden
  ShowCaret(window);
  EXPECT_EQ(pixel(5, 5), RGB(0, 0, 0));
  EXPECT_EQ(pixel(7, 5), RGB(255, 255, 255));
  // Hiding counts: after two hides, one show still leaves it hidden, and a second show is needed.
  HideCaret(window);
  HideCaret(window);
  ShowCaret(window);  // still hidden once
  EXPECT_EQ(pixel(5, 5), RGB(255, 255, 255));
  ShowCaret(window);
  // Moving a shown caret restores the old spot and inverts the new one. Destroying it restores
  // (20, 20), and after that the position can't be read.
  SetCaretPos(20, 20);
  EXPECT_EQ(pixel(5, 5), RGB(255, 255, 255));
  EXPECT_EQ(pixel(20, 20), RGB(0, 0, 0));
  DestroyCaret();
  EXPECT_EQ(pixel(20, 20), RGB(255, 255, 255));
  EXPECT_FALSE(GetCaretPos(&pos));
}

// The parent's WM_CTLCOLOR... brush paints each control's background.
TEST_F(Controls, ParentsColourTheirControls) {
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  std::vector<UINT> asked;
  for (UINT message : {WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX, WM_CTLCOLORSTATIC, WM_CTLCOLORBTN}) {
    // Each handler checks that a DC comes with the request, records which message came and answers
    // with the red brush.
    On(message, [&asked, red, message](HWND, WPARAM dc, LPARAM) -> std::optional<LRESULT> {
      EXPECT_NE(dc, 0u);
      asked.push_back(message);
      return reinterpret_cast<LRESULT>(red);
    });
  }
  struct Case {
    const char* cls;
    DWORD style;
    UINT message;
  };
  // A read-only edit asks with WM_CTLCOLORSTATIC rather than WM_CTLCOLOREDIT.
  const Case cases[] = {
      {"EDIT", 0, WM_CTLCOLOREDIT},
      {"EDIT", ES_READONLY, WM_CTLCOLORSTATIC},
      {"LISTBOX", 0, WM_CTLCOLORLISTBOX},
      {"STATIC", SS_LEFT, WM_CTLCOLORSTATIC},
      {"BUTTON", BS_AUTOCHECKBOX, WM_CTLCOLORBTN},
  };
  for (const Case& c : cases) {
    asked.clear();
    HWND control = Make(c.cls, c.style, RECT{10, 10, 110, 60});
    UpdateWindow(control);
    // One paint asks the parent exactly once, with the message for that control's kind.
    EXPECT_EQ(asked, std::vector<UINT>{c.message}) << c.cls;
    HDC dc = GetDC(control);
    // (90, 45) lies near the lower right of the 100 by 50 control, away from any text, so it shows
    // only background.
    EXPECT_EQ(GetPixel(dc, 90, 45), RGB(255, 0, 0)) << c.cls;
    ReleaseDC(control, dc);
    DestroyWindow(control);
  }
  for (UINT message : {WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX, WM_CTLCOLORSTATIC, WM_CTLCOLORBTN}) Forget(message);
  DeleteObject(red);
}

// A control disabled, and enabled again, shows its new look with nothing
// but the change repainting it.
TEST_F(Controls, ControlsRepaintWhenDisabledAndEnabled) {
  auto none = [](HWND) {};
  const struct {
    const char* cls;
    DWORD style;
    const char* text;
    std::function<void(HWND)> fill;
  } cases[] = {
      {"EDIT", WS_BORDER, "besedilo", none},
      {"LISTBOX", WS_BORDER, "", [](HWND h) { SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("prva")); }},
      {"COMBOBOX", CBS_DROPDOWNLIST, "",
       [](HWND h) {
         SendMessage(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("prva"));
         SendMessage(h, CB_SETCURSEL, 0, 0);
       }},
      {"SCROLLBAR", SBS_VERT, "", [](HWND h) { SetScrollRange(h, SB_CTL, 0, 50, TRUE); }},
      {"BUTTON", 0, "Gumb", none},
      {"STATIC", SS_LEFT, "Napis", none},
  };
  auto shown = [](HWND control) {
    return platform::qt::WindowSystem::Get().Find(control)->peer->grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cls);
    // Four bar widths wide, so even the scroll bar has room for its arrows, trough and thumb.
    HWND control = Make(c.cls, c.style, RECT{10, 10, 10 + GetSystemMetrics(SM_CXVSCROLL) * 4, 110}, 100, c.text);
    c.fill(control);
    UpdateWindow(control);
    platform::ProcessPendingMessages();
    const QImage enabled = shown(control);
    // Nothing but the enabling change is done between the grabs. Each change must repaint by
    // itself, and enabling again must restore the first image exactly.
    EnableWindow(control, FALSE);
    platform::ProcessPendingMessages();
    EXPECT_NE(shown(control), enabled) << "disabled";
    EnableWindow(control, TRUE);
    platform::ProcessPendingMessages();
    EXPECT_EQ(shown(control), enabled) << "enabled again";
    DestroyWindow(control);
  }
}

TEST_F(Controls, TheCaretBlinksWhileShown) {
  HWND window = MakeWindow(RECT{0, 0, 40, 40}, parent);
  // A 20 ms blink lets the pixel under the caret change, and then change back, while messages are
  // pumped.
  SetCaretBlinkTime(20);
  ASSERT_TRUE(CreateCaret(window, nullptr, 2, 10));
  ShowCaret(window);
  auto pixel = [&] {
    HDC d = GetDC(window);
    COLORREF c = GetPixel(d, 0, 0);
    ReleaseDC(window, d);
    return c;
  };
  COLORREF shown = pixel();
  EXPECT_TRUE(PumpUntil([&] { return pixel() != shown; }));
  EXPECT_TRUE(PumpUntil([&] { return pixel() == shown; }));
  DestroyCaret();
  // Set back to 530 so later tests don't run with the 20 ms blink.
  SetCaretBlinkTime(530);
}

TEST_F(Controls, MessageBeepIsRecorded) {
  MessageBeep(MB_ICONEXCLAMATION);
  // The all-ones value is recorded as MB_SIMPLEBEEP.
  MessageBeep(static_cast<UINT>(-1));
  EXPECT_EQ(beeps, (std::vector<UINT>{MB_ICONEXCLAMATION, MB_SIMPLEBEEP}));
}

}  // namespace
