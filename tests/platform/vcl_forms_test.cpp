// Forms of the form library in real windows, driven by simulated input
// while they run modally: layouts from the module or built in, aligned
// panels, pages, the default and cancel buttons, OnCloseQuery, tab order,
// radio groups, the track bar and timers.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/simulated_input.h"
#include "platform/toolkit.h"
#include "platform/vcl/form.h"
#include "platform/vcl/page_control.h"
#include "platform/vcl/panels.h"
#include "platform/vcl/std_controls.h"
#include "platform/vcl/timer.h"
#include "platform/vcl/track_bar.h"
#include "platform/win/windows.h"

namespace {

namespace sim = platform::simulated;

// Posting this private message from FormShow delays the script until the modal loop is pumping
// messages, so the script runs after the form has finished showing and not inside the OnShow
// handler.
constexpr UINT kRunScript = WM_USER + 77;

// The built-in layout. Every handler name in it matches a name the constructor passes to table.On.
// The right-aligned Side panel is 88 wide, so Pages, aligned to the client area, gets the
// remaining 320 - 88 = 232 pixels.
const char* const kTestForm = R"(object TestForm: TTestForm
  Caption = 'Test'
  BorderStyle = bsDialog
  ClientWidth = 320
  ClientHeight = 200
  Position = poScreenCenter
  ActiveControl = NameE
  OnShow = FormShow
  OnCloseQuery = FormCloseQuery
  object Side: TPanel
    Align = alRight
    Width = 88
    BevelOuter = bvNone
    object OkBtn: TButton
      Left = 8
      Top = 32
      Caption = 'OK'
      Default = True
      ModalResult = mrOk
    end
    object CancelBtn: TButton
      Left = 8
      Top = 72
      Caption = 'Cancel'
      Cancel = True
      ModalResult = mrCancel
    end
  end
  object Pages: TPageControl
    Align = alClient
    object FirstTab: TTabSheet
      Caption = 'First'
      object NameE: TEdit
        Left = 8
        Top = 8
        OnChange = NameEChange
        OnExit = NameEExit
      end
      object OneRB: TRadioButton
        Left = 8
        Top = 40
        Caption = 'One'
        Checked = True
        OnClick = RadioClick
      end
      object TwoRB: TRadioButton
        Left = 8
        Top = 64
        Caption = 'Two'
        OnClick = RadioClick
      end
    end
    object SecondTab: TTabSheet
      Caption = 'Second'
      object Track: TTrackBar
        Left = 8
        Top = 8
        Max = 20
        OnChange = TrackChange
      end
    end
  end
end
)";

// The form runs `script` inside its modal loop once it shows.
class TTestForm : public vcl::TForm {
 public:
  // Each field and handler is registered under the name the layouts use. InitializeForm then uses
  // the resource module's layout for className if it fits, or else this form's built-in text.
  explicit TTestForm(const char* className = "TTestForm") : TForm(nullptr) {
    vcl::TFormTable table;
    table.Add("OkBtn", OkBtn);
    table.Add("CancelBtn", CancelBtn);
    table.Add("Pages", Pages);
    table.Add("FirstTab", FirstTab);
    table.Add("SecondTab", SecondTab);
    table.Add("NameE", NameE);
    table.Add("OneRB", OneRB);
    table.Add("TwoRB", TwoRB);
    table.Add("Track", Track);
    table.On("FormShow", this, &TTestForm::FormShow);
    table.On("FormCloseQuery", this, &TTestForm::FormCloseQuery);
    table.On("NameEChange", this, &TTestForm::NameEChange);
    table.On("NameEExit", this, &TTestForm::NameEExit);
    table.On("RadioClick", this, &TTestForm::RadioClick);
    table.On("TrackChange", this, &TTestForm::TrackChange);
    // The built-in layout names the class the form is made as.
    builtIn_ = kTestForm;
    // The first "TTestForm" (9 characters) is the class after the colon, since "TestForm" alone
    // does not match. For className "TBadTestForm" the first line becomes "object TestForm:
    // TBadTestForm".
    builtIn_.replace(builtIn_.find("TTestForm"), 9, className);
    InitializeForm(className, builtIn_, table);
  }

  std::string builtIn_;

  vcl::TButton* OkBtn = nullptr;
  vcl::TButton* CancelBtn = nullptr;
  vcl::TPageControl* Pages = nullptr;
  vcl::TTabSheet* FirstTab = nullptr;
  vcl::TTabSheet* SecondTab = nullptr;
  vcl::TEdit* NameE = nullptr;
  vcl::TRadioButton* OneRB = nullptr;
  vcl::TRadioButton* TwoRB = nullptr;
  vcl::TTrackBar* Track = nullptr;

  // This is run once, from WndProc, after the form shows. If it is left empty, FormShow posts
  // nothing.
  std::function<void()> script;
  // Each handler appends one entry here as it fires, and the tests compare the whole sequence in
  // order.
  std::vector<std::string> events;
  // This many close queries are refused before one is allowed.
  int refuseCloses = 0;

  void FormShow(vcl::TObject*) {
    events.push_back("show");
    if (script) PostMessage(Handle(), kRunScript, 0, 0);
  }
  void FormCloseQuery(vcl::TObject*, bool& canClose) {
    events.push_back("closequery");
    // With refuseCloses = 1, the first query sets canClose to false and drops the count to 0, and
    // the second query lets the form close. Both queries are still logged.
    if (refuseCloses > 0) {
      --refuseCloses;
      canClose = false;
    }
  }
  void NameEChange(vcl::TObject*) { events.push_back("change:" + NameE->Text()); }
  void NameEExit(vcl::TObject*) { events.push_back("exit"); }
  // Any sender other than OneRB is logged as "two".
  void RadioClick(vcl::TObject* sender) { events.push_back(sender == OneRB ? "one" : "two"); }
  void TrackChange(vcl::TObject*) { events.push_back("track:" + std::to_string(Track->Position())); }

  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == kRunScript) {
      script();
      // A script that stopped early must not leave the form running.
      if (Modal() && ModalResult() == vcl::mrNone) SetModalResult(vcl::mrAbort);
      return 0;
    }
    return TForm::WndProc(msg, wParam, lParam);
  }
};

// The module is loaded fresh for each test. SetUp clears ResourceModule, so a form gets its
// built-in layout unless the test sets the module.
class VclForms : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(module_, nullptr);
    vcl::Application->ResourceModule = nullptr;
  }
  void TearDown() override {
    // The application's reference to the module is cleared, and queued messages are handled,
    // before FreeLibrary unloads the module.
    vcl::Application->ResourceModule = nullptr;
    platform::ProcessPendingMessages();
    FreeLibrary(module_);
  }
  // This runs as each fixture is constructed. It yields null if the library is not found, and
  // SetUp then fails the test.
  HINSTANCE module_ = LoadLibrary("test_module.so");
};

// The point is in the control's own coordinates, using integer halves. For example, a 75×25
// control gives (37, 12).
POINT Middle(const vcl::TControl& control) { return POINT{control.Width() / 2, control.Height() / 2}; }

// Input a script gives, handled before the script goes on.
void Click(const vcl::TControl& control, POINT at) {
  // A press and a release at the same point make one click. Pumping messages afterwards lets
  // handlers such as OnClick run before the script checks state.
  sim::MousePress(control.Handle(), at, sim::Button::Left);
  sim::MouseRelease(control.Handle(), at, sim::Button::Left);
  platform::ProcessPendingMessages();
}

// text is the character the key types, and it stays empty for keys such as the arrows that type
// nothing.
void Key(HWND hwnd, const char* key, const char* text = "") {
  sim::KeyPress(hwnd, key, text);
  sim::KeyRelease(hwnd, key);
  platform::ProcessPendingMessages();
}

// The module's layout is used only while ResourceModule is set. It comes with translated captions
// but binds the same fields.
TEST_F(VclForms, TakesTheModuleLayoutThatFitsAndFallsBackOtherwise) {
  TTestForm builtIn;
  EXPECT_EQ(builtIn.LayoutSource(), vcl::TLayoutSource::BuiltIn);
  EXPECT_EQ(builtIn.Caption(), "Test");

  vcl::Application->ResourceModule = module_;
  TTestForm localised;
  EXPECT_EQ(localised.LayoutSource(), vcl::TLayoutSource::Module);
  EXPECT_EQ(localised.Caption(), "Preizkus");
  EXPECT_EQ(localised.OkBtn->Caption(), "V redu");
  // Both bind the same components and events.
  ASSERT_NE(localised.NameE, nullptr);
  ASSERT_NE(localised.Track, nullptr);

  // The module's layout of this class binds a handler the form lacks.
  TTestForm refused("TBadTestForm");
  // Because the module's layout is refused as a whole, the form falls back to the built-in text
  // and keeps the untranslated caption.
  EXPECT_EQ(refused.LayoutSource(), vcl::TLayoutSource::BuiltIn);
  EXPECT_EQ(refused.Caption(), "Test");
}

TEST_F(VclForms, AlignsPanelsAndPagesInTheClientArea) {
  TTestForm form;
  EXPECT_EQ(form.ClientWidth(), 320);
  EXPECT_EQ(form.ClientHeight(), 200);
  RECT client;
  GetClientRect(form.Handle(), &client);
  EXPECT_EQ(client.right, 320);
  EXPECT_EQ(client.bottom, 200);
  auto* side = dynamic_cast<vcl::TPanel*>(form.FindComponent("Side"));
  ASSERT_NE(side, nullptr);
  // Side is aligned to the right edge of the 320-wide client area, so its Left is 320 - 88 = 232
  // and its height is the full 200.
  EXPECT_EQ(side->Left(), 320 - 88);
  EXPECT_EQ(side->Height(), 200);
  EXPECT_EQ(form.Pages->Width(), 320 - 88);
  EXPECT_EQ(form.Pages->ActivePage(), form.FirstTab);
  // The form has not been shown here, so the first page's window only has to be visible once the
  // form itself is.
  EXPECT_TRUE(IsWindowVisible(form.FirstTab->Handle()) || !IsWindowVisible(form.Handle()));
  // Only the active page, FirstTab, is visible.
  EXPECT_FALSE(form.SecondTab->Visible());
}

// No "exit" event is expected, because the focus stays in NameE through both presses of Enter.
TEST_F(VclForms, EnterPressesTheDefaultButtonAndCloseQueryCanRefuse) {
  TTestForm form;
  form.refuseCloses = 1;
  form.script = [&] {
    ASSERT_TRUE(form.NameE->Focused()) << "the first tab stop has the focus";
    // Each keystroke fires OnChange with the new text, which gives "change:a" and then
    // "change:ab".
    Key(form.NameE->Handle(), "A", "a");
    Key(form.NameE->Handle(), "B", "b");
    // Enter presses OkBtn, the Default button. Its mrOk starts a close, FormCloseQuery refuses it,
    // and the modal result goes back to mrNone.
    Key(form.NameE->Handle(), "Return", "\r");
    EXPECT_TRUE(IsWindowVisible(form.Handle())) << "the first close was refused";
    EXPECT_EQ(form.ModalResult(), vcl::mrNone);
    EXPECT_EQ(form.NameE->Text(), "ab") << "Enter typed nothing";
    // The second Enter is not refused, so ShowModal returns OK's mrOk.
    Key(form.NameE->Handle(), "Return", "\r");
  };
  EXPECT_EQ(form.ShowModal(), vcl::mrOk);
  EXPECT_FALSE(IsWindowVisible(form.Handle()));
  EXPECT_EQ(form.events, (std::vector<std::string>{"show", "change:a", "change:ab", "closequery", "closequery"}));
}

TEST_F(VclForms, EscapeTheCloseBoxAndTheCancelButtonCancel) {
  // A fresh form is used for each way: 0 presses Escape, 1 uses the close box and 2 clicks Cancel.
  // Every way must return mrCancel, and streaming `way` names the case that fails.
  for (int way = 0; way < 3; ++way) {
    TTestForm form;
    form.script = [&] {
      if (way == 0) Key(form.NameE->Handle(), "Esc", "\x1b");
      if (way == 1) sim::CloseBox(form.Handle());
      // This pumps the messages the close box produced before the script returns, so they are
      // handled while the form is still modal.
      platform::ProcessPendingMessages();
      if (way == 2) Click(*form.CancelBtn, Middle(*form.CancelBtn));
    };
    EXPECT_EQ(form.ShowModal(), vcl::mrCancel) << way;
  }
}

TEST_F(VclForms, TabMovesThroughTheTabStopsAndLeavingAnEditIsAnExit) {
  TTestForm form;
  std::vector<vcl::TWinControl*> visited;
  form.script = [&] {
    for (int i = 0; i < 5; ++i) {
      // The active control is recorded before each Tab, so the five entries are where the focus
      // was as each key was pressed.
      visited.push_back(form.ActiveControl());
      Key(GetFocus(), "Tab", "\t");
    }
    // Shift is held down around the Shift+Tab key, so the modifier state matches a real key chord.
    // The recording taken afterwards is the sixth entry.
    sim::KeyPress(GetFocus(), "Shift");
    Key(GetFocus(), "Shift+Tab", "\t");
    sim::KeyRelease(GetFocus(), "Shift");
    visited.push_back(form.ActiveControl());
    form.SetModalResult(vcl::mrCancel);
  };
  form.ShowModal();
  // Hidden pages are skipped; the order runs by creation within a parent.
  std::vector<vcl::TWinControl*> expected{form.NameE,    form.OneRB, form.TwoRB, form.OkBtn,
                                          form.CancelBtn, form.CancelBtn};
  EXPECT_EQ(visited, expected);
  // Only one move during the script took focus out of NameE.
  EXPECT_EQ(std::count(form.events.begin(), form.events.end(), "exit"), 1);
}

TEST_F(VclForms, RadioButtonsOfOneParentExcludeEachOther) {
  TTestForm form;
  EXPECT_TRUE(form.OneRB->Checked());
  form.script = [&] {
    // The point (5, 5) lies inside the radio button near its left edge. The click also moves the
    // focus off NameE, which logs "exit" before "two".
    Click(*form.TwoRB, POINT{5, 5});
    EXPECT_TRUE(form.TwoRB->Checked());
    EXPECT_FALSE(form.OneRB->Checked());
    // The native button state must agree with the Checked property, not just the property alone.
    EXPECT_EQ(SendMessage(form.OneRB->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // Setting Checked in code fires OnClick, which logs "one", and unchecks TwoRB again.
    form.OneRB->SetChecked(true);
    form.SetModalResult(vcl::mrCancel);
  };
  form.ShowModal();
  EXPECT_TRUE(form.OneRB->Checked());
  EXPECT_FALSE(form.TwoRB->Checked());
  EXPECT_EQ(form.events, (std::vector<std::string>{"show", "exit", "two", "one", "closequery"}));
}

TEST_F(VclForms, CtrlTabTurnsThePagesAndArrowsMoveRoundARadioGroup) {
  TTestForm form;
  std::vector<std::string> steps;
  form.script = [&] {
    // Each step: the key, where the focus is then and which page shows.
    const struct {
      bool back;
      vcl::TTabSheet* page;
      vcl::TWinControl* focus;
    } turns[] = {
        {false, form.SecondTab, form.Track},
        {false, form.FirstTab, form.NameE},
        {true, form.SecondTab, form.Track},
        {true, form.FirstTab, form.NameE},
    };
    for (const auto& turn : turns) {
      const HWND focus = GetFocus();
      // The modifiers go down first, as a hand presses them.
      sim::KeyPress(focus, "Control");
      // For backward turns, Shift is added on top of the held Control.
      if (turn.back) sim::KeyPress(focus, "Ctrl+Shift");
      Key(focus, turn.back ? "Ctrl+Shift+Tab" : "Ctrl+Tab", "\t");
      if (turn.back) sim::KeyRelease(focus, "Ctrl+Shift");
      Key(focus, "Control");
      EXPECT_EQ(form.Pages->ActivePage(), turn.page) << turn.back;
      EXPECT_EQ(form.ActiveControl(), turn.focus) << turn.back;
    }
    // The edit had the focus during the turns, yet its text stays empty.
    EXPECT_EQ(form.NameE->Text(), "") << "no tab was typed";
    form.OneRB->SetFocus();
    // There are two buttons in the group, and each arrow both checks and focuses the other one,
    // wrapping around. From One, Down gives Two, Down gives One again, Up gives Two, Right gives
    // One and Left gives Two.
    for (const char* arrow : {"Down", "Down", "Up", "Right", "Left"}) {
      Key(GetFocus(), arrow);
      steps.push_back(std::string(arrow) + (form.OneRB->Checked() ? ":one" : ":two") +
                      (form.ActiveControl() == form.OneRB ? "/one" : "/two"));
    }
    form.SetModalResult(vcl::mrCancel);
  };
  form.ShowModal();
  EXPECT_EQ(steps, (std::vector<std::string>{"Down:two/two", "Down:one/one", "Up:two/two", "Right:one/one",
                                             "Left:two/two"}));
}

TEST_F(VclForms, ATabClickShowsItsPageAndTheTrackBarFollowsMouseAndKeys) {
  TTestForm form;
  form.script = [&] {
    // TabRect gives the tab's header rectangle in Pages' coordinates, and the click lands at its
    // centre.
    RECT tab = form.Pages->TabRect(*form.SecondTab);
    ASSERT_LT(tab.left, tab.right);
    Click(*form.Pages, POINT{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
    EXPECT_EQ(form.Pages->ActivePage(), form.SecondTab);
    EXPECT_TRUE(IsWindowVisible(form.Track->Handle()));
    EXPECT_FALSE(IsWindowVisible(form.NameE->Handle()));
    // A click 8 pixels from the right end of the track jumps to Max, which is 20, and logs
    // "track:20".
    Click(*form.Track, POINT{form.Track->Width() - 8, 10});
    EXPECT_EQ(form.Track->Position(), 20);
    // Left moves the position down by one, to 19. Home then moves it to the minimum, 0, which is
    // checked after ShowModal returns.
    Key(form.Track->Handle(), "Left");
    EXPECT_EQ(form.Track->Position(), 19);
    Key(form.Track->Handle(), "Home");
    form.SetModalResult(vcl::mrOk);
  };
  EXPECT_EQ(form.ShowModal(), vcl::mrOk);
  EXPECT_EQ(form.Track->Position(), 0);
  EXPECT_EQ(form.events,
            (std::vector<std::string>{"show", "exit", "track:20", "track:19", "track:0", "closequery"}));
}

TEST_F(VclForms, ATimerFiresUntilItsHandlerStopsIt) {
  vcl::TTimer timer(nullptr);
  int fired = 0;
  // The interval is 5 ms. The handler disables the timer from inside its own third call.
  timer.SetInterval(5);
  timer.OnTimer = [&](vcl::TObject*) {
    if (++fired == 3) timer.SetEnabled(false);
  };
  timer.SetEnabled(true);
  // The two-second deadline keeps a timer that never fires from hanging the test. The loop pumps
  // messages so that timer messages get delivered.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (fired < 3 && std::chrono::steady_clock::now() < until) {
    platform::ProcessPendingMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(fired, 3);
  // The extra 50 ms of pumping shows that no fourth call arrives after the handler disabled the
  // timer.
  for (int i = 0; i < 5; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    platform::ProcessPendingMessages();
  }
  EXPECT_EQ(fired, 3);
}

}  // namespace
