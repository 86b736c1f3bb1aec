/*
 * Exercises owl::TMenuDescr and owl::TFrameWindow menus running on the Qt toolkit. It covers
 * merging descriptors by group counts, changing items through the Win32 menu calls, and frames
 * whose response tables enable, check and run menu commands. Each fixture loads test_module.so,
 * whose menu resources 501 and 601 supply the menus. FrameMenu builds a TMenuFrame with menu 501
 * and Ctrl+N/Ctrl+O accelerators, hands it to a TApplication and shows it. Tests then drive it
 * with simulated keys, mouse events and pop-up calls from platform, and read back the menu text,
 * the state flags, the frame's `ran` and `selected` logs, or the Qt widgets.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

#include <memory>
#include <string>
#include <vector>

#include "platform/owl/application.h"
#include "platform/owl/frame_window.h"
#include "platform/owl/menu.h"
#include "platform/simulated_input.h"
#include "platform/toolkit.h"
#include "platform/win/accelerators.h"
#include "platform/win/codepage.h"

namespace {

using owl::TMenuDescr;

// The menu as lines: pop-ups by their text, items indented with their id
// and their state.
void Describe(HMENU menu, const std::string& indent, std::vector<std::string>& lines) {
  // GetMenuItemCount is read again on each pass, so the loop follows the menu as it is at that
  // moment.
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    char text[100] = {};
    // The 100-byte buffer is zeroed first, so a separator or a failed read leaves an empty string
    // rather than garbage.
    GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    // Separators are tested before sub-menus because a separator has no text and no id worth
    // printing.
    if (state & MF_SEPARATOR) {
      lines.push_back(indent + "-");
    } else if (HMENU sub = GetSubMenu(menu, i)) {
      lines.push_back(indent + text);
      Describe(sub, indent + "  ", lines);
    } else {
      // A plain item prints its id and then only the grey and checked flags; other state bits are
      // not shown.
      std::string line = indent + text + " [" + std::to_string(GetMenuItemID(menu, i)) + "]";
      if (state & MF_GRAYED) line += " grey";
      if (state & MF_CHECKED) line += " checked";
      lines.push_back(line);
    }
  }
}

// Flattens a whole menu from the top so a test can compare it with one golden vector of lines.
std::vector<std::string> Describe(HMENU menu) {
  std::vector<std::string> lines;
  Describe(menu, "", lines);
  return lines;
}

class MenuTest : public testing::Test {
 protected:
  void SetUp() override {
    // Every test in this file reads its menu resources from this module, so a missing module stops
    // the test at once.
    module_ = LoadLibrary("test_module.so");
    ASSERT_NE(module_, nullptr);
  }
  void TearDown() override { FreeLibrary(module_); }

  // The child's descriptor as a drawing view builds it: menu 601 in the
  // container group, merged with a built pop-up in the edit group.
  TMenuDescr ChildMenu() {
    // Group counts 0, 0, 3 put all three of menu 601's pop-ups in the third (container) group.
    TMenuDescr own(module_, 601, 0, 0, 3);
    owl::TMenu bar;
    HMENU popup = CreatePopupMenu();
    AppendMenu(popup, MF_STRING, 650, "Črta");
    HMENU circles = CreatePopupMenu();
    AppendMenu(circles, MF_STRING, 660, "3 točke");
    AppendMenu(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(circles), "Krog");
    // The built bar holds one pop-up, "Konstruiranje", with a nested "Krog" pop-up, so merging
    // must keep sub-menus as well as plain items.
    bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "Konstruiranje");
    // Release hands the bar's handle to the descriptor, with file count 0 and edit count 1.
    TMenuDescr built(bar.Release(), 0, 1);
    // Own has {0,0,3} and built has {0,1}, so the merge gives {0,1,3}: Konstruiranje in edit, then
    // the three container pop-ups.
    return own.Merge(built);
  }

  HINSTANCE module_ = nullptr;
};

TEST_F(MenuTest, AChildsMenuJoinsTheFramesByGroupCounts) {
  // Menu 501 holds three pop-ups, counted 1 in file, 1 in window and 1 in help.
  TMenuDescr frameMenu(module_, 501, 1, 0, 0, 0, 1, 1);
  ASSERT_TRUE(frameMenu.IsOK());
  // Frame {1,0,0,0,1,1} merged with child {0,1,3,0,0,0} takes each group from the side that has
  // pop-ups in it, giving {1,1,3,0,1,1} in group order.
  const TMenuDescr merged = frameMenu.Merge(ChildMenu());
  const std::vector<std::string> golden = {
      "&Datoteka",
      "  &Nova...\bCtrl-N [24331]",
      "  &Odpri...\bCtrl-O [24332]",
      "  -",
      "  Iz&hod\bAlt-F4 [24310]",
      "Konstruiranje",
      "  Črta [650]",
      "  Krog",
      "    3 točke [660]",
      "&Uredi",
      "  Briši\bDel [616]",
      "Po&gled",
      "  &Osveži\bF2 [402]",
      "&Nastavitve",
      "  &Mreža\bF7 [607]",
      "&Okno",
      "  &Po vrsti [24361]",
      "  &Razporedi [24362]",
      "\b&Pomoč",
      "  &O programu... [103]",
  };
  EXPECT_EQ(Describe(merged), golden);
  const int counts[] = {1, 1, 3, 0, 1, 1};
  // Each of the NumGroups counts is checked, including the object group, which neither side fills.
  for (int group = 0; group < TMenuDescr::NumGroups; ++group) EXPECT_EQ(merged.GetGroupCount(group), counts[group]);
  // Merging copies: the frame's own descriptor is untouched.
  EXPECT_EQ(frameMenu.GetMenuItemCount(), 3);
}

TEST_F(MenuTest, ItemsChangeByCommandAndByPosition) {
  TMenuDescr menu(module_, 501, 1, 0, 0, 0, 1, 1);
  HMENU file = menu.GetSubMenu(0);
  // EnableMenuItem returns the previous state, so MF_ENABLED shows the item was enabled before it
  // was greyed.
  EXPECT_EQ(EnableMenuItem(menu, 24332, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
  EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION), MF_GRAYED);
  // CheckMenuItem likewise returns the old check state. ModifyMenu below sets "Nova"'s flags anew,
  // so this check is gone from the final description.
  EXPECT_EQ(CheckMenuItem(file, 0, MF_BYPOSITION | MF_CHECKED), MF_UNCHECKED);
  // By command, the new item goes in before Iz&hod, which puts it after the separator.
  EXPECT_TRUE(InsertMenu(file, 24310, MF_BYCOMMAND | MF_STRING, 24333, "&Shrani"));
  EXPECT_TRUE(DeleteMenu(menu, 2, MF_BYPOSITION));  // the help pop-up with its items
  // The new text has no accelerator part, so the line loses "\bCtrl-N" along with its ampersand.
  EXPECT_TRUE(ModifyMenu(file, 24331, MF_BYCOMMAND | MF_STRING, 24331, "Nova"));
  EXPECT_EQ(Describe(menu), (std::vector<std::string>{"&Datoteka", "  Nova [24331]", "  &Odpri...\bCtrl-O [24332] grey",
                                                       "  -", "  &Shrani [24333]", "  Iz&hod\bAlt-F4 [24310]",
                                                       "&Okno", "  &Po vrsti [24361]", "  &Razporedi [24362]"}));
  // An id found nowhere in the menu gives -1 and not a state.
  EXPECT_EQ(EnableMenuItem(menu, 9999, MF_BYCOMMAND), static_cast<UINT>(-1));
  // After the delete only two top-level items remain, so position 7 does not exist and nothing is
  // removed.
  EXPECT_FALSE(RemoveMenu(menu, 7, MF_BYPOSITION));
}

// These ids are the Nova, Odpri and Po vrsti items of menu 501, so its items and accelerators
// reach these handlers.
constexpr UINT CM_TURN_ON = 24331, CM_TURN_OFF = 24332, CM_CHECKED = 24361;

// Logs which command handlers ran and which menu messages arrived, and sets its items' states
// through command enablers.
class TMenuFrame : public owl::TFrameWindow {
 public:
  TMenuFrame() : TFrameWindow(nullptr, "frame") {}
  std::vector<std::string> ran;
  std::vector<std::string> selected;

 private:
  void CmOn() { ran.push_back("on"); }
  void CmOff() { ran.push_back("off"); }
  // Greys CM_TURN_OFF both in the menu and for its accelerator, so Odpri never runs CmOff.
  void CeOff(owl::TCommandEnabler& ce) { ce.Enable(false); }
  void CmChecked() {}
  void CmAbout() { ran.push_back("about"); }
  void CeChecked(owl::TCommandEnabler& ce) { ce.SetCheck(owl::TCommandEnabler::Checked); }
  // LOWORD of wParam is the highlighted item's id. A zero lParam (no menu) means the menu closed,
  // which is logged as "closed".
  LRESULT MenuSelect(WPARAM w, LPARAM l) {
    selected.push_back("select " + std::to_string(LOWORD(w)) + (l ? "" : " closed"));
    return 0;
  }
  // Logs wParam as a number, so a test can tell which kind of modal loop went idle.
  LRESULT EnterIdle(WPARAM w, LPARAM) {
    selected.push_back("idle " + std::to_string(w));
    return 0;
  }
  DECLARE_RESPONSE_TABLE(TMenuFrame);
};
// CM_TURN_OFF has a handler and an enabler that greys it. Razporedi has neither, and it shows grey
// when its pop-up opens.
DEFINE_RESPONSE_TABLE1(TMenuFrame, owl::TFrameWindow)
  EV_COMMAND(CM_TURN_ON, CmOn),
  EV_COMMAND(CM_TURN_OFF, CmOff),
  EV_COMMAND_ENABLE(CM_TURN_OFF, CeOff),
  EV_COMMAND(CM_CHECKED, CmChecked),
  EV_COMMAND(103, CmAbout),
  EV_COMMAND_ENABLE(CM_CHECKED, CeChecked),
  EV_MESSAGE(WM_MENUSELECT, MenuSelect),
  EV_MESSAGE(WM_ENTERIDLE, EnterIdle),
END_RESPONSE_TABLE;

class FrameMenu : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // The frame is owned by the application once it is set as main window, so the test keeps only
    // a raw pointer.
    auto owned = std::make_unique<TMenuFrame>();
    frame = owned.get();
    // The menu and accelerators are set before Create, so the created window starts with both.
    frame->SetMenuDescr(TMenuDescr(module_, 501, 1, 0, 0, 0, 1, 1));
    const ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'N', CM_TURN_ON}, {FVIRTKEY | FCONTROL, 'O', CM_TURN_OFF}};
    frame->SetAcceleratorTable(CreateAcceleratorTable(keys, 2));
    app.SetMainWindow(std::move(owned));
    ASSERT_TRUE(frame->Create());
    frame->Show(SW_SHOW);
    // Lets the show and its layout messages finish before the test starts.
    platform::ProcessPendingMessages();
  }

  // Sends a full Control chord, with the key's presses and releases nested inside Control's, then
  // pumps messages so any command runs before the call returns.
  void CtrlKey(const char* key) {
    namespace sim = platform::simulated;
    sim::KeyPress(frame->GetHandle(), "Control");
    sim::KeyPress(frame->GetHandle(), key);
    sim::KeyRelease(frame->GetHandle(), key);
    sim::KeyRelease(frame->GetHandle(), "Control");
    platform::ProcessPendingMessages();
  }

  owl::TApplication app{"vexaCAD"};
  TMenuFrame* frame = nullptr;
};

TEST_F(FrameMenu, OpeningAPopUpAsksTheChainForEachItem) {
  HMENU bar = GetMenu(frame->GetHandle());
  ASSERT_NE(bar, nullptr);
  // Opening a pop-up makes the frame's chain report each item's state, so the enablers grey Odpri
  // and check Po vrsti.
  platform::OpenMenuPopup(frame->GetHandle(), GetSubMenu(bar, 0), 0, true);
  // Only these two pop-ups are opened, so the help item keeps the state it had from the resource.
  platform::OpenMenuPopup(frame->GetHandle(), GetSubMenu(bar, 1), 1, false);
  EXPECT_EQ(Describe(bar), (std::vector<std::string>{"&Datoteka", "  &Nova...\bCtrl-N [24331]",
                                                      "  &Odpri...\bCtrl-O [24332] grey", "  -",
                                                      "  Iz&hod\bAlt-F4 [24310]",  // the frame's own
                                                      "&Okno", "  &Po vrsti [24361] checked",
                                                      "  &Razporedi [24362] grey", "\b&Pomoč",
                                                      "  &O programu... [103]"}));
}

TEST_F(FrameMenu, AGreyedItemsKeyRunsNothingWhileAnEnabledOnesRuns) {
  // Ctrl+O maps to CM_TURN_OFF, whose enabler greys it, so the accelerator runs nothing and only
  // Ctrl+N's "on" is logged.
  CtrlKey("Ctrl+O");
  CtrlKey("Ctrl+N");
  EXPECT_EQ(frame->ran, std::vector<std::string>{"on"});
}

// Releases that never reach the program as key messages must not leave a
// key held: the toolkit's menu keeps Alt's (Alt+letter opened it), a
// disabled window gets Ctrl's while a modal dialog comes up.
TEST_F(FrameMenu, KeysReleasedOutOfTheProgramsSightAreNotHeldAfterwards) {
  namespace sim = platform::simulated;
  HWND hwnd = frame->GetHandle();
  sim::KeyPress(hwnd, "Alt");
  platform::ProcessPendingMessages();
  // Alt must be seen as down first, or the test would not show that it is released later.
  ASSERT_TRUE(GetKeyState(VK_MENU) & 0x8000);
  CtrlKey("Ctrl+N");  // no Alt with it: Ctrl+N, not Ctrl+Alt+N
  EXPECT_EQ(frame->ran, std::vector<std::string>{"on"});
  EXPECT_FALSE(GetKeyState(VK_MENU) & 0x8000);
  EXPECT_FALSE(GetAsyncKeyState(VK_MENU) & 0x8000);

  sim::KeyPress(hwnd, "Control");
  platform::ProcessPendingMessages();
  // The Control release comes while the window is disabled, the way it does while a modal dialog
  // is up.
  EnableWindow(hwnd, FALSE);
  sim::KeyRelease(hwnd, "Control");
  platform::ProcessPendingMessages();
  EnableWindow(hwnd, TRUE);
  EXPECT_FALSE(GetKeyState(VK_CONTROL) & 0x8000);
  EXPECT_FALSE(GetAsyncKeyState(VK_CONTROL) & 0x8000);
  // A press reaches no disabled window.
  EnableWindow(hwnd, FALSE);
  CtrlKey("Ctrl+N");
  EnableWindow(hwnd, TRUE);
  EXPECT_EQ(frame->ran, std::vector<std::string>{"on"});
}

// Escape out of a pop-up leaves the menu bar with the toolkit's keys (its
// keyboard mode); a click in a window gives them back to the focus window.
TEST_F(FrameMenu, AClickEndsTheMenuBarsKeyboardMode) {
  namespace sim = platform::simulated;
  // The frame deletes its children, so the raw new is not freed here.
  auto* child = new owl::TWindow(frame, nullptr);
  child->Attr.Style = WS_CHILD | WS_VISIBLE;
  child->Attr.W = 40;
  child->Attr.H = 40;
  ASSERT_TRUE(child->Create());
  SetFocus(child->GetHandle());
  platform::ProcessPendingMessages();
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr);
  QMenuBar* bar = focused->window()->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  // Moves keyboard focus to the bar the way Escape out of a pop-up leaves it.
  bar->setFocus(Qt::MenuBarFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), bar);
  sim::MousePress(child->GetHandle(), {5, 5}, sim::Button::Left);
  sim::MouseRelease(child->GetHandle(), {5, 5}, sim::Button::Left);
  platform::ProcessPendingMessages();
  EXPECT_EQ(QApplication::focusWidget(), focused);
  EXPECT_EQ(GetFocus(), child->GetHandle());
}

// Alt with a letter that no accelerator takes opens the pop-up whose
// mnemonic it is, on the bar or in its corner; one an accelerator takes
// runs the command and opens nothing.
TEST_F(FrameMenu, AltWithALetterOpensItsPopUpUnlessAnAcceleratorTakesIt) {
  namespace sim = platform::simulated;
  // This table replaces the Ctrl+N/Ctrl+O one, so only Alt+D is an accelerator in these cases.
  const ACCEL keys[] = {{FVIRTKEY | FALT, 'D', CM_TURN_ON}};
  frame->SetAcceleratorTable(CreateAcceleratorTable(keys, 1));
  // Each case gives the key, the text it types, the pop-up title expected, and the commands
  // expected to run.
  const struct {
    const char* key;
    const char* text;
    const char* popup;  // the pop-up's title, or none
    std::vector<std::string> ran;
  } cases[] = {
      {"Alt+D", "d", nullptr, {"on"}},  // also the mnemonic of "&Datoteka"
      {"Alt+O", "o", "&Okno", {}},
      {"Alt+Shift+O", "O", "&Okno", {}},
      {"Alt+P", "p", "&Pomoč", {}},
      {"Alt+X", "x", nullptr, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    frame->ran.clear();
    sim::KeyPress(frame->GetHandle(), "Alt");
    sim::KeyPress(frame->GetHandle(), c.key, c.text);
    sim::KeyRelease(frame->GetHandle(), c.key);
    sim::KeyRelease(frame->GetHandle(), "Alt");
    platform::ProcessPendingMessages();
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // Titles are narrow strings in code page 1250, so they are converted to UTF-16 before being
    // compared with Qt's title; "none" stands for no open pop-up.
    EXPECT_EQ(popup ? popup->title().toStdU16String() : u"none", cp1250::ToUtf16(c.popup ? c.popup : "none"));
    if (popup) {
      EXPECT_NE(popup->activeAction(), nullptr) << "its first item highlighted";
      // Closes the pop-up and pumps messages, so the next case starts with no pop-up open.
      popup->close();
      platform::ProcessPendingMessages();
    }
    EXPECT_EQ(frame->ran, c.ran);
  }
}

TEST_F(FrameMenu, ChoosingAndHighlightingItemsSendsTheMenuMessages) {
  HMENU file = GetSubMenu(GetMenu(frame->GetHandle()), 0);
  platform::OpenMenuPopup(frame->GetHandle(), file, 0, true);
  // Highlighting the second item sends WM_MENUSELECT with Odpri's id 24332.
  platform::HighlightMenuItem(frame->GetHandle(), file, 1);
  // A greyed item cannot be chosen, so the call fails and runs nothing.
  EXPECT_FALSE(platform::ChooseMenuItem(frame->GetHandle(), file, 1));  // greyed
  EXPECT_TRUE(platform::ChooseMenuItem(frame->GetHandle(), file, 0));
  platform::ProcessPendingMessages();
  EXPECT_EQ(frame->ran, std::vector<std::string>{"on"});
  // The log runs highlight, then an idle with the menu kind, then the close with a null menu.
  EXPECT_EQ(frame->selected, (std::vector<std::string>{"select 24332", "idle 2", "select 0 closed"}));
}

TEST_F(FrameMenu, TheToolkitsMenuBarAsksForStatesAndSendsTheChosenCommand) {
  namespace sim = platform::simulated;
  // Items are found by their bar and item text, ampersands included, and Odpri is refused while
  // its enabler greys it.
  EXPECT_FALSE(sim::ChooseMenuBarItem(frame->GetHandle(), "&Datoteka", "&Odpri..."));  // greyed by its enabler
  EXPECT_TRUE(sim::ChooseMenuBarItem(frame->GetHandle(), "&Datoteka", "&Nova..."));
  EXPECT_TRUE(sim::ChooseMenuBarItem(frame->GetHandle(), "&Pomoč", "&O programu..."));  // on the right
  // No item has that text, so nothing is chosen.
  EXPECT_FALSE(sim::ChooseMenuBarItem(frame->GetHandle(), "&Datoteka", "Nothing"));
  platform::ProcessPendingMessages();
  EXPECT_EQ(frame->ran, (std::vector<std::string>{"on", "about"}));
  EXPECT_EQ(frame->selected.back(), "select 0 closed");
}

// A command chosen in a menu finds the pointer where it chose, not where it
// last was over a window: pop-ups open beside the item.
TEST_F(FrameMenu, ThePointerOverAnOpenMenuIsWhereTheProgramFindsIt) {
  namespace sim = platform::simulated;
  // Puts the pointer over the frame first, so the later position is clearly somewhere else.
  sim::MouseMove(frame->GetHandle(), POINT{5, 5});
  POINT before{};
  GetCursorPos(&before);
  QMenu* file = nullptr;
  // Pop-up menus exist as QMenu widgets while closed, so the File menu can be found by its title.
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->title() == "&Datoteka") file = menu;
  ASSERT_NE(file, nullptr);
  const QPoint over(before.x + 300, before.y + 200);
  // The event is sent straight to the menu with a global point 300, 200 past the first one,
  // without moving the real pointer.
  QMouseEvent move(QEvent::MouseMove, file->mapFromGlobal(over).toPointF(), over.toPointF(), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(file, &move);
  POINT after{};
  GetCursorPos(&after);
  // GetCursorPos has to report the event's global point, not the earlier position over the frame.
  EXPECT_EQ(after.x, over.x());
  EXPECT_EQ(after.y, over.y());
}

// A bar that gains right-aligned items (a maximised child's boxes) shows
// them all at the right end, the earlier ones included.
TEST_F(FrameMenu, RightAlignedItemsAddedLaterAllShowAtTheRightEnd) {
  HMENU bar = GetMenu(frame->GetHandle());
  // A leading "\b" marks a bar item as right-aligned, like "\b&Pomoč".
  AppendMenu(bar, MF_STRING, 0xF020, "\b_");
  AppendMenu(bar, MF_STRING, 0xF060, "\bx");
  // DrawMenuBar makes the toolkit rebuild the bar from the changed menu.
  DrawMenuBar(frame->GetHandle());
  platform::ProcessPendingMessages();
  QMenuBar* corner = nullptr;
  for (QWidget* widget : QApplication::allWidgets()) {
    auto* candidate = qobject_cast<QMenuBar*>(widget);
    // The corner bar is a QMenuBar inside the main QMenuBar in a visible window. It has three
    // actions: Pomoč and the two new items.
    if (candidate && qobject_cast<QMenuBar*>(candidate->parentWidget()) &&
        candidate->parentWidget()->window()->isVisible() && candidate->actions().size() == 3)
      corner = candidate;
  }
  ASSERT_NE(corner, nullptr);
  EXPECT_TRUE(corner->isVisible());
  const QWidget* main = corner->parentWidget();
  // The corner must be at least as wide as it asks to be, or some of its three items would be cut
  // off.
  EXPECT_GE(corner->width(), corner->sizeHint().width()) << "room for every item";
  EXPECT_LE(corner->geometry().right(), main->width());
  // A left edge past half the bar's width shows the items sit at the right end, not after the
  // left-hand pop-ups.
  EXPECT_GT(corner->geometry().left(), main->width() / 2);
}

// The menu bar lies above the client area: a child window at the client's
// top shows there, not under the bar.
TEST_F(FrameMenu, ChildWindowsShowWhereTheirRectanglesSayBelowTheMenuBar) {
  namespace sim = platform::simulated;
  auto* child = new owl::TWindow(frame, nullptr);
  child->Attr.Style = WS_CHILD | WS_VISIBLE;
  child->Attr.W = 40;
  child->Attr.H = 10;
  child->SetBkgndColor(RGB(255, 0, 0));
  ASSERT_TRUE(child->Create());
  platform::ProcessPendingMessages();
  // The child is 10 pixels tall at the client's top, so rows 2 and 8 are red and row 14 lies below
  // it.
  EXPECT_EQ(sim::ShownPixel(frame->GetHandle(), POINT{5, 2}), RGB(255, 0, 0));
  EXPECT_EQ(sim::ShownPixel(frame->GetHandle(), POINT{5, 8}), RGB(255, 0, 0));
  EXPECT_NE(sim::ShownPixel(frame->GetHandle(), POINT{5, 14}), RGB(255, 0, 0));
}

TEST_F(FrameMenu, AMergedMenuShowsUntilTheFrameRestoresItsOwn) {
  // Menu 601 adds three container pop-ups to the frame's three, so the bar has 6.
  EXPECT_TRUE(frame->MergeMenu(TMenuDescr(module_, 601, 0, 0, 3)));
  EXPECT_EQ(GetMenuItemCount(GetMenu(frame->GetHandle())), 6);
  // RestoreMenu puts back the frame's own descriptor, with its 3 pop-ups.
  EXPECT_TRUE(frame->RestoreMenu());
  EXPECT_EQ(GetMenuItemCount(GetMenu(frame->GetHandle())), 3);
}

}  // namespace
