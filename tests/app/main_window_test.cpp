/*
 * Tests of the main window: each test starts the program through AppFixture, drives the frame by
 * sending it messages directly or by simulated input, and checks the windows, status-bar gadgets,
 * message boxes captured in `boxes` and settings that result. A test that starts the program more
 * than once resets `application` and processes pending messages before the next start. The About
 * test reads its modal form from a timer callback, since the command that opens the form runs the
 * form's loop before it returns.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

#include "app_fixture.h"
#include "dialogs/about.h"
#include "model/vpt.h"
#include "platform/owl/frames/layout_window.h"
#include "platform/owl/gadgets/gadget.h"
#include "platform/simulated_input.h"
#include "platform/win/menu.h"
#include "platform/win/wingdi.h"
#include "platform/win/wingdi_text.h"
#include "platform/win/winuser.h"
#include "shell/command_panel.h"
#include "shell/constructing_window.h"
#include "shell/control_bar_owner.h"
#include "shell/program_messages.h"
#include "shell/status_bar.h"
#include "shell/vexa_frame.h"
#include "shell/vexa_mdi.h"

namespace {

using MainWindow = AppFixture;

// Keeps only the palette column's children that are CommandPanel, in child order, so the indexes
// line up with ScreenCase::visible.
std::vector<CommandPanel*> Panels(const VexaApp& app) {
  std::vector<CommandPanel*> panels;
  for (owl::TWindow* window : app.PaletteColumn()->GetChildren()) {
    if (auto* panel = dynamic_cast<CommandPanel*>(window)) panels.push_back(panel);
  }
  return panels;
}

// `height` is handed to the program as the screen height, `warned` says whether one message box is
// expected, `shown` is compared with ShownPanels() and `visible` holds each panel's visibility in
// column order.
struct ScreenCase {
  int height;
  bool warned;
  const char* shown;
  std::vector<bool> visible;
};

TEST_F(MainWindow, LowScreensWarnAndShowOnlyTheDrawingPalette) {
  // The two heights sit on either side of the limit: 480 shows all three panels without a warning,
  // and 479 warns once and leaves only the middle panel visible.
  for (const ScreenCase& c : {ScreenCase{480, false, "0,1,2,3", {true, true, true}},
                              ScreenCase{479, true, "1,3", {false, true, false}}}) {
    SCOPED_TRACE(c.height);
    boxes.boxes.clear();
    VexaAppOptions options;
    options.serveDde = false;
    // The lambda holds `c` by reference, which stays valid because the program started here is
    // reset at the end of the same iteration.
    options.screenHeight = [&c] { return c.height; };
    TestApp& app = Start(std::move(options));
    EXPECT_EQ(app.ShownPanels(), c.shown);
    // Asserted rather than expected, so boxes[0] is read only when a box exists.
    ASSERT_EQ(boxes.boxes.size(), c.warned ? 1u : 0u);
    if (c.warned) {
      EXPECT_EQ(boxes.boxes[0].text, "Nizka ločljivost!");
      EXPECT_EQ(boxes.boxes[0].caption, "Pozor !");
    }
    std::vector<CommandPanel*> panels = Panels(app);
    ASSERT_EQ(panels.size(), 3u);
    std::vector<bool> visible;
    for (CommandPanel* panel : panels) visible.push_back(IsWindowVisible(panel->GetHandle()) != FALSE);
    EXPECT_EQ(visible, c.visible);
    // The first shown panel sits 3 pixels below the top of the column.
    CommandPanel* first = c.warned ? panels[1] : panels[0];
    RECT column, panel;
    GetWindowRect(app.PaletteColumn()->GetHandle(), &column);
    GetWindowRect(first->GetHandle(), &panel);
    EXPECT_EQ(panel.top - column.top, 3);
    // The program is destroyed and its pending messages handled before the next case starts a
    // fresh one.
    application.reset();
    platform::ProcessPendingMessages();
  }
}

TEST_F(MainWindow, FrameHasMenuStatusBarAndTheClientsButtons) {
  TestApp& app = StartLocal();
  VexaFrame* frame = app.Frame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(app.GetMainWindow(), frame);
  char title[64];
  GetWindowText(frame->GetHandle(), title, sizeof title);
  EXPECT_STREQ(title, "vexaCAD");
  EXPECT_EQ(app.nCmdShow, SW_SHOWMAXIMIZED);
  HMENU menu = GetMenu(frame->GetHandle());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(GetMenuItemCount(menu), 3);  // Datoteka, Okno, Pomoč
  // Status bar: the hint field, the coordinates and bitmap 161.
  StatusBar* bar = StatusBar::Instance();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->NumGadgets(), 3);
  EXPECT_EQ(bar->GadgetAt(1), CoordGadget::Instance());
  EXPECT_EQ(bar->GadgetAt(2)->GetId(), 161);
  // The context bar shows the About and home-page buttons while no drawing is open.
  TVarControlBar* context = TVarControlBar::Instance();
  ASSERT_NE(context, nullptr);
  ASSERT_EQ(context->NumGadgets(), 3);
  EXPECT_EQ(context->GadgetAt(0)->GetId(), 103);
  EXPECT_EQ(context->GadgetAt(2)->GetId(), 106);
  // Application-wide objects are fetched from the main window.
  const LRESULT font = frame->HandleMessage(UM_GETPROPFONT);
  EXPECT_EQ(font, reinterpret_cast<LRESULT>(&app.PropertyFont()));
  // Asking twice gives the same address, so the frame hands out one font object and does not make
  // a new one per request.
  EXPECT_EQ(frame->HandleMessage(UM_GETPROPFONT), font);
  EXPECT_EQ(frame->HandleMessage(UM_GETPRINTER), reinterpret_cast<LRESULT>(&app.Printer()));
}

// The pop-ups of the commands and the choosers are given the font the main
// window hands out, as a font handle: the frame answers with the font
// object's address.
TEST_F(MainWindow, PopupsAreGivenTheApplicationsPropertyFont) {
  TestApp& app = StartLocal();
  const HFONT font = app.PropertyFont();
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(ConstructingWindow::PropertyFont(), font);
  LOGFONT described{};
  // GetObject returns the number of bytes it filled; a full LOGFONT means the handle really is a
  // font.
  ASSERT_EQ(GetObject(ConstructingWindow::PropertyFont(), sizeof described, &described), static_cast<int>(sizeof described));
  EXPECT_STREQ(described.lfFaceName, "MS Sans Serif");
}

TEST_F(MainWindow, CoordinatesShowInTheStatusBar) {
  TestApp& app = StartLocal();
  VPt point(12.5, -3);
  // Each coordinate is padded to six characters with two decimals: 12.5 becomes " 12.50" and -3
  // becomes " -3.00". An lParam of 0 clears the field.
  EXPECT_EQ(app.Frame()->HandleMessage(UM_SHOWCOORDS, 0, reinterpret_cast<LPARAM>(&point)), 1);
  EXPECT_STREQ(CoordGadget::Instance()->GetText(), "( 12.50, -3.00)");
  EXPECT_EQ(app.Frame()->HandleMessage(UM_SHOWCOORDS, 0, 0), 1);
  EXPECT_STREQ(CoordGadget::Instance()->GetText(), "");
}

TEST_F(MainWindow, CoordinateClickSwitchesOnlyWhileAPointIsAsked) {
  // Static because the click action is a capture-less lambda; it is reset here so a repeated run
  // starts from zero.
  static int clicks = 0;
  clicks = 0;
  CoordGadget::SetClickAction([] { ++clicks; });
  TestApp& app = StartLocal();
  CoordGadget* gadget = CoordGadget::Instance();
  // No point has been shown yet, so this click must not reach the action.
  gadget->LButtonDown(0, {1, 1});
  EXPECT_EQ(clicks, 0);
  VPt point(1, 2);
  app.Frame()->HandleMessage(UM_SHOWCOORDS, 0, reinterpret_cast<LPARAM>(&point));
  gadget->LButtonDown(0, {1, 1});
  EXPECT_EQ(clicks, 1);
  // The action is removed so that later tests do not run this test's counter.
  CoordGadget::SetClickAction(nullptr);
}

TEST_F(MainWindow, MenuHintsGoToTheFirstFieldAndTheCoordinatesStay) {
  TestApp& app = StartLocal();
  VPt point(1, 2);
  app.Frame()->HandleMessage(UM_SHOWCOORDS, 0, reinterpret_cast<LPARAM>(&point));
  StatusBar* bar = StatusBar::Instance();
  bar->SetHintText("Odpri nov");
  // The hint field is checked only after a mouse move has reached the frame.
  app.Frame()->HandleMessage(WM_MOUSEMOVE, 0, 0);
  EXPECT_STREQ(static_cast<owl::TTextGadget*>(bar->GadgetAt(0))->GetText(), "Odpri nov");
  EXPECT_STREQ(CoordGadget::Instance()->GetText(), "(  1.00,  2.00)");
  bar->SetHintText(nullptr);
  app.Frame()->HandleMessage(WM_MOUSEMOVE, 0, 0);
  EXPECT_STREQ(static_cast<owl::TTextGadget*>(bar->GadgetAt(0))->GetText(), "");
}

// Traced: interval 2 gives countdown 2; a tick leaves 1; setting 2 again keeps 1; the next tick
// saves and reloads 2; a new value of 5 restarts at 5; -3 turns the timer off with both minutes
// and countdown at 0.
TEST_F(MainWindow, AutosaveIntervalStartsStopsAndIgnoresTheSameValue) {
  TestApp& app = StartLocal();
  VexaFrame* frame = app.Frame();
  VexaFrame::SetAutoSaveInterval(frame, 2);
  EXPECT_EQ(frame->Countdown(), 2);
  frame->HandleMessage(WM_TIMER, IDT_AUTOSAVE, 0);
  EXPECT_EQ(frame->Countdown(), 1);
  VexaFrame::SetAutoSaveInterval(frame, 2);  // the same: the countdown runs on
  EXPECT_EQ(frame->Countdown(), 1);
  frame->HandleMessage(WM_TIMER, IDT_AUTOSAVE, 0);
  EXPECT_EQ(frame->Countdown(), 2);  // saved, counting again
  VexaFrame::SetAutoSaveInterval(frame, 5);
  EXPECT_EQ(frame->Countdown(), 5);
  // Zero and below are off: no tick saves.
  VexaFrame::SetAutoSaveInterval(frame, -3);
  EXPECT_EQ(VexaFrame::AutoSaveMinutes(), 0);
  EXPECT_EQ(frame->Countdown(), 0);
}

}  // namespace

namespace {

// "Mmm dd yyyy", as the compiler writes a build date.
bool IsBuildDate(const std::string& text) {
  // Checks only the length, an upper-case first letter, the spaces at positions 3 and 6 and a
  // digit at the end; the other characters are not checked.
  return text.size() == 11 && std::isupper(static_cast<unsigned char>(text[0])) && text[3] == ' ' &&
         text[6] == ' ' && std::isdigit(static_cast<unsigned char>(text[10]));
}

// What the About form showed, read from its own modal loop, which it then
// leaves with Escape.
struct AboutSeen {
  // Fires every 10 ms and returns until the focus sits in a modal TAboutForm. It then kills its
  // own timer, records the two date captions, the form's caption and whether its owner is enabled,
  // and presses Escape to end the form's loop.
  static void Read(HWND, UINT, UINT_PTR timer, DWORD) {
    vcl::TControl* focused = vcl::TControl::FromHandle(GetFocus());
    auto* about = focused ? dynamic_cast<TAboutForm*>(focused->ParentForm()) : nullptr;
    if (!about || !about->Modal()) return;
    KillTimer(nullptr, timer);
    seen = {about->lAppDate->Caption(), about->lDllDate->Caption(), about->Caption(),
            IsWindowEnabled(about->ParentWindow()) != FALSE};
    platform::simulated::KeyPress(GetFocus(), "Esc", "\x1b");
    platform::simulated::KeyRelease(GetFocus(), "Esc");
  }
  std::string program, language, caption;
  bool ownerEnabled = true;
  static AboutSeen seen;
};
// The single instance that Read fills and the test reads.
AboutSeen AboutSeen::seen;

TEST_F(MainWindow, AboutShowsTheBuildDatesOfTheProgramAndTheLanguageModule) {
  TestApp& app = StartLocal();
  // Armed before the command, because HandleMessage returns only after the form's modal loop has
  // ended.
  UINT_PTR timer = SetTimer(nullptr, 0, 10, &AboutSeen::Read);
  app.Frame()->HandleMessage(WM_COMMAND, 103, 0);
  // Killed again here in case Read never found the form.
  KillTimer(nullptr, timer);
  EXPECT_TRUE(boxes.boxes.empty()) << "a form, not a message box";
  EXPECT_TRUE(IsBuildDate(AboutSeen::seen.program)) << AboutSeen::seen.program;
  EXPECT_TRUE(IsBuildDate(AboutSeen::seen.language)) << AboutSeen::seen.language;
  EXPECT_EQ(AboutSeen::seen.caption, "O programu");
  EXPECT_FALSE(AboutSeen::seen.ownerEnabled) << "the main window waits for the form";
  EXPECT_TRUE(IsWindowEnabled(app.Frame()->GetHandle()));
}

}  // namespace

namespace {

TEST_F(MainWindow, ThePaletteColumnIsButtonFaceBelowThePalettes) {
  TestApp& app = StartLocal();
  platform::ProcessPendingMessages();
  HWND column = app.PaletteColumn()->GetHandle();
  RECT area;
  GetClientRect(column, &area);
  // The column must be tall enough for the pixel 135 above its foot to lie inside it.
  ASSERT_GT(area.bottom, 300);
  // Between the editing palette and the snap-mode palette at the foot of
  // the column (four rows of buttons).
  EXPECT_EQ(platform::simulated::ShownPixel(column, {2, area.bottom - 135}), GetSysColor(COLOR_BTNFACE));
}

}  // namespace

namespace {

// The widest case: both coordinates have four integer digits and one of them has a sign, and the
// text must fit the gadget with 2 pixels to spare.
TEST_F(MainWindow, TheCoordinatesOfALargeSheetFitTheirField) {
  TestApp& app = StartLocal();
  VPt point(-1234.56, 1234.56);
  app.Frame()->HandleMessage(UM_SHOWCOORDS, 0, reinterpret_cast<LPARAM>(&point));
  platform::ProcessPendingMessages();
  CoordGadget* gadget = CoordGadget::Instance();
  StatusBar* bar = StatusBar::Instance();
  HDC dc = GetDC(bar->GetHandle());
  // The bar's font is selected so the measured width matches the drawn text, and the old object is
  // put back before the DC is released.
  HGDIOBJ old = SelectObject(dc, bar->GetFontHandle());
  SIZE text{};
  GetTextExtentPoint32(dc, gadget->GetText(), static_cast<int>(std::strlen(gadget->GetText())), &text);
  SelectObject(dc, old);
  ReleaseDC(bar->GetHandle(), dc);
  EXPECT_GT(text.cx, 0);
  EXPECT_LE(text.cx, gadget->GetBounds().Width() - 2);
}

}  // namespace

namespace {

// Help that is not installed: the message names the file, or the setting
// that should name it, and why. The cutter's help, where File -> Rezalnik
// sends the user, goes the same way.
TEST_F(MainWindow, HelpThatCannotBeShownIsNamedWithTheReason) {
  TestApp& app = StartLocal();
  const std::string missing = (folder / "pomoc.chm").string();
  struct Case {
    std::string help;
    UINT command;  // contents, or the cutter's help
    std::vector<std::string> said;
  };
  // An empty setting names the settings file, the section and the key; a missing file names its
  // path with the not-found text; a folder names the folder with its own text. Command 102 asks
  // for the contents and 105 for the cutter's help.
  const Case cases[] = {
      {"", 102, {"Datoteke s pomočjo ni mogoče odpreti:", "VEXACAD.INI", "[Files]", "help"}},
      {missing, 105, {"Datoteke s pomočjo ni mogoče odpreti:", missing, "Datoteka ali mapa ne obstaja."}},
      {folder.string(), 102, {"Datoteke s pomočjo ni mogoče odpreti:", folder.string(), "To je mapa, ne datoteka."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.help);
    // The setting is rewritten before each case, so each command finds that case's value.
    Vexa::IniWriteString("Files", "help", c.help.c_str());
    boxes.boxes.clear();
    app.Frame()->HandleMessage(WM_COMMAND, c.command, 0);
    platform::ProcessPendingMessages();
    // Asserted so that boxes[0] exists for the text checks below.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    for (const std::string& part : c.said) EXPECT_NE(boxes.boxes[0].text.find(part), std::string::npos) << boxes.boxes[0].text;
    EXPECT_EQ(boxes.boxes[0].caption, "Napaka");
  }
}

}  // namespace
