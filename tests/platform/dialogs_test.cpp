// Dialogs from the language module's templates: navigation by keys, modal
// runs, the default button and the dialog-item helpers.
#include <gtest/gtest.h>

#include <QWindow>

#include <map>
#include <string>
#include <vector>

#include "platform/beep_log.h"
#include "platform/qt/peer_widget.h"
#include "platform/qt/window_system.h"
#include "platform/simulated_input.h"
#include "platform/win/dialog_template.h"
#include "platform/win/window_tree.h"
#include "platform/win/windows.h"
#include "window_fixture.h"

namespace {

using platform::simulated::KeyPress;
using platform::simulated::KeyRelease;

// Commands that reached the dialog procedure, by id.
std::vector<int> commands;
// What the procedure does with a command: 0 nothing, else EndDialog with it.
bool endOnCommand = false;
HWND ownerOfModal = nullptr;
bool ownerWasEnabled = true;

INT_PTR RecordingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return FALSE;
  commands.push_back(LOWORD(wParam));
  if (ownerOfModal) ownerWasEnabled = IsWindowEnabled(ownerOfModal) != FALSE;
  if (endOnCommand && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) EndDialog(dialog, LOWORD(wParam));
  return TRUE;
}

class Dialogs : public vexa_test::RecordingWindows {
 protected:
  void SetUp() override {
    RecordingWindows::SetUp();
    commands.clear();
    endOnCommand = false;
    ownerOfModal = nullptr;
    previousBeeps_ = platform::SetBeepLog(&beeps_);
    owner = MakeWindow(RECT{0, 0, 600, 400});
    ASSERT_NE(module, nullptr);
  }
  void TearDown() override {
    if (dialog && IsWindow(dialog)) DestroyWindow(dialog);
    platform::SetBeepLog(previousBeeps_);
    RecordingWindows::TearDown();
    if (module) FreeLibrary(module);
  }

  HWND Open(int id) {
    dialog = CreateDialog(module, MAKEINTRESOURCE(id), owner, &RecordingProc);
    if (dialog) ShowWindow(dialog, SW_SHOW);
    platform::ProcessPendingMessages();
    return dialog;
  }

  // A key typed into the window that has the focus, with the modifier held
  // down first when given.
  static void Press(const char* key, const char* text = "", const char* modifier = nullptr) {
    HWND focus = GetFocus();
    if (modifier) KeyPress(focus, modifier);
    KeyPress(focus, key, text);
    KeyRelease(focus, key);
    if (modifier) KeyRelease(focus, modifier);
    platform::ProcessPendingMessages();
  }

  static int FocusId() { return GetDlgCtrlID(GetFocus()); }

  // A dialog (not shown yet) of buttons one below the other: id and style.
  void MakeButtons(const std::vector<std::pair<int, DWORD>>& buttons) {
    platform::DialogTemplate made;
    made.style = WS_POPUP | WS_CAPTION;
    made.bounds = RECT{0, 0, 100, 80};
    int top = 4;
    for (const auto& [id, style] : buttons) {
      platform::DialogItemTemplate item;
      item.className = "Button";
      item.style = style | WS_VISIBLE;
      item.bounds = RECT{4, top, 90, top + 10};
      item.id = id;
      item.text = "x";
      made.items.push_back(item);
      top += 12;
    }
    dialog = CreateDialogIndirectParam(module, made, owner, &RecordingProc, 0);
  }

  HINSTANCE module = LoadLibrary("vexacad.SLV");
  HWND owner = nullptr;
  HWND dialog = nullptr;
  std::vector<UINT> beeps_;

 private:
  std::vector<UINT>* previousBeeps_ = nullptr;
};

// "Nastavitve pisav": every tab stop in template order, then round again.
TEST_F(Dialogs, TabAndShiftTabVisitTheTabStopsInOrder) {
  ASSERT_NE(Open(653), nullptr);
  EXPECT_EQ(FocusId(), 101);  // the first tab stop has the focus
  std::vector<int> forward;
  for (int i = 0; i < 13; ++i) {
    Press("Tab", "\t");
    forward.push_back(FocusId());
  }
  EXPECT_EQ(forward, (std::vector<int>{-1, 102, 103, 104, 105, 106, 107, 110, 108, 109, 1, 2, 101}));
  Press("Shift+Tab", "\t", "Shift");
  EXPECT_EQ(FocusId(), 2);
  EXPECT_TRUE(commands.empty());
}

// The template's font (8-point "MS Sans Serif") reaches the dialog and
// each of its controls.
TEST_F(Dialogs, TheTemplateFontIsTheDialogsAndItsControls) {
  ASSERT_NE(Open(653), nullptr);
  auto font = reinterpret_cast<HGDIOBJ>(SendMessage(dialog, WM_GETFONT, 0, 0));
  ASSERT_NE(font, nullptr);
  LOGFONT logFont{};
  ASSERT_EQ(GetObject(font, sizeof logFont, &logFont), static_cast<int>(sizeof logFont));
  EXPECT_STREQ(logFont.lfFaceName, "MS Sans Serif");
  EXPECT_EQ(logFont.lfHeight, -11);
  for (int id : {101, 102, IDOK}) {
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(SendDlgItemMessage(dialog, id, WM_GETFONT, 0, 0)), font) << id;
  }
}

TEST_F(Dialogs, AnEditReachedByTabHasItsTextSelectedAndKeepsItsCharacters) {
  ASSERT_NE(Open(653), nullptr);
  SetDlgItemText(dialog, 102, "12,5");
  Press("Tab", "\t");
  Press("Tab", "\t");
  ASSERT_EQ(FocusId(), 102);
  EXPECT_EQ(SendDlgItemMessage(dialog, 102, EM_GETSEL, 0, 0), MAKELPARAM(0, 4));
  Press("7", "7");
  char text[16];
  GetDlgItemText(dialog, 102, text, sizeof text);
  EXPECT_STREQ(text, "7");
}

TEST_F(Dialogs, EnterPressesTheDefaultButtonAndEscapeCancels) {
  ASSERT_NE(Open(653), nullptr);
  EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELPARAM(IDOK, DC_HASDEFID));
  Press("Return", "\r");
  Press("Esc", "\x1b");
  EXPECT_EQ(commands, (std::vector<int>{IDOK, IDCANCEL}));
  // Enter on a push button presses that button.
  SetFocus(GetDlgItem(dialog, IDCANCEL));
  Press("Return", "\r");
  EXPECT_EQ(commands.back(), IDCANCEL);
  // Another default button; a disabled one beeps instead.
  SendMessage(dialog, DM_SETDEFID, IDCANCEL, 0);
  EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELPARAM(IDCANCEL, DC_HASDEFID));
  EXPECT_EQ(SendDlgItemMessage(dialog, IDOK, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON, 0);
  SetFocus(GetDlgItem(dialog, 101));
  EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
  size_t before = commands.size();
  Press("Return", "\r");
  EXPECT_EQ(commands.size(), before);
  EXPECT_EQ(beeps_.size(), 1u);
}

TEST_F(Dialogs, APushButtonWithTheFocusShowsItselfAsTheDefault) {
  ASSERT_NE(Open(653), nullptr);
  auto isDefault = [&](int id) { return (SendDlgItemMessage(dialog, id, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0; };
  EXPECT_TRUE(isDefault(IDOK));
  SetFocus(GetDlgItem(dialog, IDCANCEL));
  EXPECT_TRUE(isDefault(IDCANCEL));
  EXPECT_FALSE(isDefault(IDOK));
  EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELPARAM(IDOK, DC_HASDEFID));
  SetFocus(GetDlgItem(dialog, 102));
  EXPECT_TRUE(isDefault(IDOK));
  EXPECT_FALSE(isDefault(IDCANCEL));
  Press("Return", "\r");
  EXPECT_EQ(commands, std::vector<int>{IDOK});
}

TEST_F(Dialogs, MnemonicsReachTheirControls) {
  ASSERT_NE(Open(654), nullptr);
  // "Število &decimalnih mest:" labels edit 101, "Po&daljšek pomožnih
  // črt:" edit 105; from the focus in 101 the next one is 105.
  Press("Alt+D", "d", "Alt");
  EXPECT_EQ(FocusId(), 105);
  Press("Alt+D", "d", "Alt");
  EXPECT_EQ(FocusId(), 101);
  ASSERT_NE(Open(653), nullptr);
  Press("Alt+P", "p", "Alt");  // "&Prekini"
  EXPECT_EQ(commands, (std::vector<int>{IDCANCEL}));
}

// Labels that share a mnemonic take turns: the search starts at the focus.
TEST_F(Dialogs, ControlsSharingAMnemonicTakeTurns) {
  platform::DialogTemplate made;
  made.style = WS_POPUP | WS_CAPTION;
  made.bounds = RECT{0, 0, 100, 80};
  auto item = [](const char* className, const char* text, int id, DWORD style, int top) {
    platform::DialogItemTemplate control;
    control.className = className;
    control.text = text;
    control.id = id;
    control.style = style | WS_VISIBLE;
    control.bounds = RECT{4, top, 90, top + 10};
    return control;
  };
  made.items = {item("Static", "&X :", -1, 0, 4), item("Edit", "", 101, WS_TABSTOP, 16),
                item("Static", "&X2 :", -1, 0, 28), item("Edit", "", 102, WS_TABSTOP, 40)};
  dialog = CreateDialogIndirectParam(module, made, owner, &RecordingProc, 0);
  ASSERT_NE(dialog, nullptr);
  ShowWindow(dialog, SW_SHOW);
  platform::ProcessPendingMessages();
  EXPECT_EQ(FocusId(), 101);
  Press("Alt+X", "x", "Alt");
  EXPECT_EQ(FocusId(), 102);
  Press("Alt+X", "x", "Alt");
  EXPECT_EQ(FocusId(), 101);
}

TEST_F(Dialogs, ArrowKeysMoveWithinAGroupOfRadioButtons) {
  MakeButtons({{10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
               {11, BS_AUTORADIOBUTTON},
               {12, BS_AUTORADIOBUTTON},
               {20, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP}});
  ASSERT_NE(dialog, nullptr);
  ShowWindow(dialog, SW_SHOW);
  platform::ProcessPendingMessages();
  EXPECT_EQ(FocusId(), 10);
  Press("Down");
  Press("Down");
  EXPECT_EQ(FocusId(), 12);
  EXPECT_EQ(IsDlgButtonChecked(dialog, 12), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dialog, 11), BST_UNCHECKED);
  Press("Down");  // round within the group, never to 20
  EXPECT_EQ(FocusId(), 10);
}

// The checked radio button of a group is its tab stop: Tab into the group
// lands on it, wherever the template put the stop and however the check
// moved (arrow keys, a click, the program).
TEST_F(Dialogs, TabEntersARadioGroupAtItsCheckedButton) {
  MakeButtons({{10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
               {11, BS_AUTORADIOBUTTON},
               {12, BS_AUTORADIOBUTTON},
               {20, BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP}});
  ASSERT_NE(dialog, nullptr);
  CheckRadioButton(dialog, 10, 12, 12);
  ShowWindow(dialog, SW_SHOW);
  platform::ProcessPendingMessages();
  SetFocus(GetDlgItem(dialog, 20));
  Press("Tab");
  EXPECT_EQ(FocusId(), 12);
  Press("Up");
  EXPECT_EQ(IsDlgButtonChecked(dialog, 11), BST_CHECKED);
  Press("Tab");
  EXPECT_EQ(FocusId(), 20);
  Press("Tab", "", "Shift");
  EXPECT_EQ(FocusId(), 11);
  // A click moves the stop as well.
  SendMessage(GetDlgItem(dialog, 10), BM_CLICK, 0, 0);
  SetFocus(GetDlgItem(dialog, 20));
  Press("Tab");
  EXPECT_EQ(FocusId(), 10);
}

TEST_F(Dialogs, ModalDialogEndsFromItsButtonAndFromEscape) {
  endOnCommand = true;
  ownerOfModal = owner;
  // The button is pressed once the dialog runs.
  auto clickOk = [](HWND d, UINT message, WPARAM wParam, LPARAM lParam) -> INT_PTR {
    if (message == WM_INITDIALOG) PostMessage(GetDlgItem(d, IDOK), BM_CLICK, 0, 0);
    return RecordingProc(d, message, wParam, lParam);
  };
  EXPECT_EQ(DialogBox(module, MAKEINTRESOURCE(653), owner, clickOk), IDOK);
  EXPECT_FALSE(ownerWasEnabled);  // disabled while the dialog ran
  EXPECT_TRUE(IsWindowEnabled(owner));

  auto pressEscape = [](HWND d, UINT message, WPARAM wParam, LPARAM lParam) -> INT_PTR {
    if (message == WM_INITDIALOG) PostMessage(GetDlgItem(d, 102), WM_KEYDOWN, VK_ESCAPE, 1);
    return RecordingProc(d, message, wParam, lParam);
  };
  EXPECT_EQ(DialogBox(module, MAKEINTRESOURCE(653), owner, pressEscape), IDCANCEL);
  EXPECT_EQ(commands, (std::vector<int>{IDOK, IDCANCEL}));
  // Ended already during WM_INITDIALOG: no loop runs.
  auto endAtOnce = [](HWND d, UINT message, WPARAM, LPARAM) -> INT_PTR {
    if (message == WM_INITDIALOG) EndDialog(d, 42);
    return FALSE;
  };
  EXPECT_EQ(DialogBox(module, MAKEINTRESOURCE(652), owner, endAtOnce), 42);
  EXPECT_EQ(DialogBox(module, MAKEINTRESOURCE(9999), owner, endAtOnce), -1);
}

// A dialog opened over a window inside the frame (a drawing view) waits
// with the frame disabled and still takes real clicks.
TEST_F(Dialogs, AModalDialogOverAnInnerWindowTakesClicks) {
  endOnCommand = true;
  ownerOfModal = owner;
  HWND inner = MakeWindow(RECT{10, 10, 300, 300}, owner, WS_CHILD | WS_VISIBLE);
  auto clickOkLater = [](HWND d, UINT message, WPARAM wParam, LPARAM lParam) -> INT_PTR {
    if (message == WM_INITDIALOG) SetTimer(d, 1, 1, nullptr);
    if (message == WM_TIMER && wParam == 1) {
      KillTimer(d, 1);
      HWND ok = GetDlgItem(d, IDOK);
      platform::simulated::MousePress(ok, POINT{3, 3}, platform::simulated::Button::Left);
      platform::simulated::MouseRelease(ok, POINT{3, 3}, platform::simulated::Button::Left);
      SetTimer(d, 2, 300, nullptr);
    }
    if (message == WM_TIMER && wParam == 2) EndDialog(d, 99);  // the click never arrived
    return RecordingProc(d, message, wParam, lParam);
  };
  EXPECT_EQ(DialogBox(module, MAKEINTRESOURCE(653), inner, clickOkLater), IDOK);
  EXPECT_FALSE(ownerWasEnabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_TRUE(IsWindowEnabled(inner));
}

// An owned window is a toolkit window transient for its owner's top-level
// window, whichever window inside that names the owner, of a kind the window
// manager keeps above it; it keeps its screen place. A window without an
// owner is transient for nothing.
TEST_F(Dialogs, AnOwnedWindowIsTransientForItsOwnersTopLevelWindow) {
  using platform::qt::WindowSystem;
  auto qtWindowOf = [](HWND hwnd) -> QWindow* {
    platform::qt::Window* window = WindowSystem::Get().Find(hwnd);
    return window && window->peer ? window->peer->windowHandle() : nullptr;
  };
  ShowWindow(owner, SW_SHOW);
  HWND inner = MakeWindow(RECT{10, 10, 300, 300}, owner, WS_CHILD | WS_VISIBLE);
  for (HWND named : {owner, inner}) {
    HWND made = CreateDialog(module, MAKEINTRESOURCE(504), named, &RecordingProc);
    ASSERT_NE(made, nullptr);
    SetWindowPos(made, nullptr, 70, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(made, SW_SHOW);
    platform::ProcessPendingMessages();
    QWindow* shown = qtWindowOf(made);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->transientParent(), qtWindowOf(owner));
    EXPECT_EQ(shown->type(), Qt::Dialog);
    EXPECT_EQ(WindowSystem::Get().Find(made)->peer->parentWidget(), WindowSystem::Get().Find(owner)->peer.data());
    EXPECT_EQ(GetParent(made), named);
    RECT place;
    GetWindowRect(made, &place);
    EXPECT_EQ(place.left, 70);
    EXPECT_EQ(place.top, 90);
    EXPECT_EQ(WindowSystem::Get().Find(made)->peer->geometry().topLeft(), QPoint(70, 90));
    DestroyWindow(made);
  }
  HWND alone = CreateDialog(module, MAKEINTRESOURCE(504), nullptr, &RecordingProc);
  ASSERT_NE(alone, nullptr);
  ShowWindow(alone, SW_SHOW);
  ASSERT_NE(qtWindowOf(alone), nullptr);
  EXPECT_EQ(qtWindowOf(alone)->transientParent(), nullptr);
  DestroyWindow(alone);
}

// "Velikost risbe": the template's size is the client area, and the
// toolkit's window is just that big and cannot be resized by the window
// manager, whose frame would otherwise add a sizing strip below it.
TEST_F(Dialogs, ATemplatesSizeIsItsFixedClientArea) {
  const std::optional<platform::DialogTemplate> made = platform::LoadDialogTemplate(module, MAKEINTRESOURCE(504));
  ASSERT_TRUE(made.has_value());
  ASSERT_NE(Open(504), nullptr);
  RECT size{0, 0, made->bounds.right - made->bounds.left, made->bounds.bottom - made->bounds.top};
  MapDialogRect(dialog, &size);
  RECT client, whole;
  GetClientRect(dialog, &client);
  GetWindowRect(dialog, &whole);
  EXPECT_EQ(client.right, size.right);
  EXPECT_EQ(client.bottom, size.bottom);
  EXPECT_EQ(whole.right - whole.left, size.right);
  EXPECT_EQ(whole.bottom - whole.top, size.bottom);
  const QWidget* peer = platform::qt::WindowSystem::Get().Find(dialog)->peer;
  EXPECT_EQ(peer->size(), QSize(size.right, size.bottom));
  EXPECT_EQ(peer->minimumSize(), peer->size());
  EXPECT_EQ(peer->maximumSize(), peer->size());
  EXPECT_FALSE(peer->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(peer->windowFlags() & Qt::WindowCloseButtonHint);
}

// An ended dialog gives the focus back to the window that had it, or to
// its owner when that window went while the dialog ran.
TEST_F(Dialogs, AnEndedDialogGivesTheFocusBack) {
  static HWND doomed = nullptr;
  HWND view = MakeWindow(RECT{10, 10, 110, 110}, owner);
  SetFocus(view);
  auto endAtOnce = [](HWND d, UINT message, WPARAM, LPARAM) -> INT_PTR {
    if (message == WM_INITDIALOG) {
      if (doomed) DestroyWindow(doomed);
      EndDialog(d, IDCANCEL);
    }
    return FALSE;
  };
  EXPECT_EQ(DialogBox(module, MAKEINTRESOURCE(653), owner, endAtOnce), IDCANCEL);
  EXPECT_EQ(GetFocus(), view);
  doomed = view;
  EXPECT_EQ(DialogBox(module, MAKEINTRESOURCE(653), owner, endAtOnce), IDCANCEL);
  doomed = nullptr;
  EXPECT_FALSE(IsWindow(view));
  EXPECT_EQ(GetFocus(), owner);
}

TEST_F(Dialogs, ATemplateWithAnUnknownControlClassMakesNoDialog) {
  // Template 150 uses a button class nobody registered.
  EXPECT_EQ(CreateDialog(module, MAKEINTRESOURCE(150), owner, &RecordingProc), nullptr);
}

TEST_F(Dialogs, ADialogDestroyedFromItsOwnButtonStaysSound) {
  auto destroyOnCommand = [](HWND d, UINT message, WPARAM, LPARAM) -> INT_PTR {
    if (message == WM_COMMAND) DestroyWindow(d);
    return message == WM_COMMAND;
  };
  dialog = CreateDialog(module, MAKEINTRESOURCE(652), owner, destroyOnCommand);
  ASSERT_NE(dialog, nullptr);
  ShowWindow(dialog, SW_SHOW);
  HWND cancel = GetDlgItem(dialog, IDCANCEL);
  platform::simulated::MousePress(cancel, POINT{3, 3}, platform::simulated::Button::Left);
  platform::simulated::MouseRelease(cancel, POINT{3, 3}, platform::simulated::Button::Left);
  platform::ProcessPendingMessages();
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_FALSE(IsWindow(cancel));
}

// Dark pixels in a window's screen image: the text it shows.
int InkIn(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  HDC dc = GetDC(hwnd);
  int ink = 0;
  for (int y = 0; y < client.bottom; ++y) {
    for (int x = 0; x < client.right; ++x) {
      COLORREF c = GetPixel(dc, x, y);
      if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 200) ++ink;
    }
  }
  ReleaseDC(hwnd, dc);
  return ink;
}

TEST_F(Dialogs, ControlsShowTheirTextsInTheTemplatesFont) {
  ASSERT_NE(Open(654), nullptr);
  auto font = reinterpret_cast<HFONT>(SendMessage(dialog, WM_GETFONT, 0, 0));
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(SendDlgItemMessage(dialog, 101, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));
  LOGFONT logFont;
  ASSERT_EQ(GetObject(font, sizeof logFont, &logFont), static_cast<int>(sizeof logFont));
  EXPECT_STREQ(logFont.lfFaceName, "MS Sans Serif");

  HWND edit = GetDlgItem(dialog, 101);
  SetWindowText(edit, "");
  UpdateWindow(edit);
  int empty = InkIn(edit);
  SetWindowText(edit, "12345");
  UpdateWindow(edit);
  EXPECT_GT(InkIn(edit), empty + 20);
  // A click right of the text puts the caret at its end.
  SendMessage(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(70, 5));
  SendMessage(edit, WM_LBUTTONUP, 0, MAKELPARAM(70, 5));
  EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELPARAM(5, 5));
  SendMessage(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 5));
  EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELPARAM(0, 0));
  SendMessage(edit, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(70, 5));
  SendMessage(edit, WM_LBUTTONUP, 0, MAKELPARAM(70, 5));
  EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELPARAM(0, 5));

  // Labels, buttons and check boxes draw their texts too.
  for (HWND control : {GetDlgItem(dialog, IDOK), GetDlgItem(dialog, IDCANCEL)}) {
    UpdateWindow(control);
    EXPECT_GT(InkIn(control), 20);
  }
}

TEST_F(Dialogs, AnIconStaticShowsTheModulesIcon) {
  ASSERT_NE(Open(501), nullptr);
  // The about box's first control shows icon 501.
  std::vector<HWND> controls = platform::ChildWindows(dialog);
  ASSERT_FALSE(controls.empty());
  HWND icon = controls.front();
  EXPECT_NE(SendMessage(icon, STM_GETICON, 0, 0), 0);
  UpdateWindow(icon);
  EXPECT_GT(InkIn(icon), 0);
}

TEST_F(Dialogs, ItemNumbersAndTexts) {
  ASSERT_NE(Open(654), nullptr);
  struct Case {
    const char* text;
    BOOL isSigned;
    BOOL translated;
    UINT value;
  };
  const Case cases[] = {
      {"42", FALSE, TRUE, 42},         {" -7 ", TRUE, TRUE, static_cast<UINT>(-7)},
      {"-7", FALSE, FALSE, 0},         {"12a", TRUE, FALSE, 0},
      {"", TRUE, FALSE, 0},            {"99999999999", TRUE, FALSE, 0},
      {"4294967295", FALSE, TRUE, 4294967295u},
  };
  for (const Case& c : cases) {
    SetDlgItemText(dialog, 101, c.text);
    BOOL translated = 7;
    EXPECT_EQ(GetDlgItemInt(dialog, 101, &translated, c.isSigned), c.value) << c.text;
    EXPECT_EQ(translated, c.translated) << c.text;
  }
  SetDlgItemInt(dialog, 101, static_cast<UINT>(-3), TRUE);
  char text[3];
  EXPECT_EQ(GetDlgItemText(dialog, 101, text, sizeof text), 2u);
  EXPECT_STREQ(text, "-3");
  EXPECT_EQ(GetDlgItemText(dialog, 9999, text, sizeof text), 0u);
  EXPECT_STREQ(text, "");
  RECT units{0, 0, 4, 8};
  ASSERT_TRUE(MapDialogRect(dialog, &units));
  EXPECT_GT(units.right, 0);
  EXPECT_GT(units.bottom, 0);
}

}  // namespace
