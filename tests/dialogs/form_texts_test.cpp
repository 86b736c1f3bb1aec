// Every text of every form and dialog fits its control in the face the
// program draws it with: no caption runs over a button's edge or past a
// check box, no label over its neighbour or out of its container.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dialogs/about.h"
#include "dialogs/bmp_settings.h"
#include "dialogs/object_browser.h"
#include "dialogs/object_filter.h"
#include "dialogs/page_navigator.h"
#include "dialogs/protection_edit.h"
#include "dialogs/pwd_check.h"
#include "dialogs/settings_form.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/page_control.h"
#include "platform/vcl/panels.h"
#include "platform/vcl/std_controls.h"
#include "platform/win/windlg.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "tests/dialogs/groups_fixture.h"

namespace {

// Room a control's frame and glyph take beside its text.
constexpr int kButtonEdges = 4;  // a bevel of two pixels on either side
constexpr int kCheckGlyph = 17;  // the box and the gap after it
constexpr int kGroupIndent = 10;

int TextWidth(HWND hwnd, HFONT font, const std::string& text) {
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, font);
  RECT rect{0, 0, 0, 0};
  DrawText(dc, text.c_str(), -1, &rect, DT_CALCRECT | DT_SINGLELINE);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return rect.right - rect.left;
}

// More than a sliver in common: a label's cell may touch the frame of the
// box under it without its letters doing so.
bool Overlap(const vcl::TControl& a, const vcl::TControl& b) {
  const int across = std::min(a.Left() + a.Width(), b.Left() + b.Width()) - std::max(a.Left(), b.Left());
  const int down = std::min(a.Top() + a.Height(), b.Top() + b.Height()) - std::max(a.Top(), b.Top());
  return across > 2 && down > 2;
}

// What does not fit among the controls the form shows, one line per control.
void AddUnfitting(vcl::TForm& form, std::set<std::string>& faults) {
  for (int i = 0; i < form.ComponentCount(); ++i) {
    auto* control = dynamic_cast<vcl::TControl*>(form.Component(i));
    if (!control || !control->Showing()) continue;
    const std::string text = control->Caption();
    if (text.empty() || dynamic_cast<vcl::TTabSheet*>(control) || dynamic_cast<vcl::TEdit*>(control) ||
        dynamic_cast<vcl::TComboBox*>(control) || dynamic_cast<vcl::TPanel*>(control))
      continue;
    const int width = TextWidth(control->Handle(), control->Font().Handle(), text);
    int room = control->Width();
    if (dynamic_cast<vcl::TButton*>(control) || dynamic_cast<vcl::TBitBtn*>(control) ||
        dynamic_cast<vcl::TSpeedButton*>(control)) {
      room -= kButtonEdges;
      if (auto* bit = dynamic_cast<vcl::TBitBtn*>(control); bit && !bit->Glyph.Empty()) room -= bit->Glyph.Width() + 4;
    } else if (dynamic_cast<vcl::TCheckBox*>(control) || dynamic_cast<vcl::TRadioButton*>(control)) {
      room -= kCheckGlyph;
    } else if (dynamic_cast<vcl::TGroupBox*>(control)) {
      room -= 2 * kGroupIndent;
    } else if (auto* label = dynamic_cast<vcl::TLabel*>(control)) {
      if (label->WordWrap) continue;
      // A label sized to its text must keep to its container and clear of
      // the controls beside it.
      if (label->AutoSize && label->Parent()) {
        const vcl::TWinControl& parent = *label->Parent();
        if (label->Left() + label->Width() > parent.ClientRect().right)
          faults.insert(label->Name() + " '" + text + "': out of its container");
        for (const vcl::TControl* other : parent.Controls()) {
          if (other != label && other->Visible() && Overlap(*label, *other))
            faults.insert(label->Name() + " '" + text + "': over " + other->Name());
        }
        continue;
      }
    }
    if (width > room)
      faults.insert(control->Name() + " '" + text + "': " + std::to_string(width) + " px in " + std::to_string(room));
  }
}

// Every page of the form's page controls is looked at as it shows.
std::set<std::string> Unfitting(vcl::TForm& form) {
  std::set<std::string> faults;
  AddUnfitting(form, faults);
  for (int i = 0; i < form.ComponentCount(); ++i) {
    auto* pages = dynamic_cast<vcl::TPageControl*>(form.Component(i));
    if (!pages) continue;
    for (vcl::TTabSheet* page : pages->Pages()) {
      if (!page->TabVisible()) continue;
      pages->SetActivePage(page);
      platform::ProcessPendingMessages();
      AddUnfitting(form, faults);
    }
  }
  return faults;
}

// The same for the windows of the ObjectWindows dialogs: buttons, check
// boxes and texts, each within its own rectangle and clear of the controls
// beside it.
std::vector<RECT> Siblings(HWND parent, HWND except) {
  std::vector<RECT> rects;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char className[32] = "";
    GetClassName(child, className, sizeof className);
    const DWORD type = static_cast<DWORD>(GetWindowLongPtr(child, GWL_STYLE)) & 0x0F;
    if (child == except || !IsWindowVisible(child) || (std::string(className) == "Button" && type == BS_GROUPBOX)) continue;
    RECT rect{};
    GetWindowRect(child, &rect);
    rects.push_back(rect);
  }
  return rects;
}

void AddUnfittingIn(HWND parent, std::vector<std::string>& faults) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    AddUnfittingIn(child, faults);
    char buffer[256] = "";
    GetWindowText(child, buffer, sizeof buffer);
    const std::string text = buffer;
    char className[32] = "";
    GetClassName(child, className, sizeof className);
    const std::string kind = className;
    if (text.empty() || !IsWindowVisible(child) || (kind != "Button" && kind != "Static")) continue;
    const DWORD type = static_cast<DWORD>(GetWindowLongPtr(child, GWL_STYLE)) & 0x0F;
    RECT rect{};
    GetClientRect(child, &rect);
    int room = rect.right;
    if (kind == "Button" && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON)) room -= kButtonEdges;
    else if (kind == "Button" && type == BS_GROUPBOX) room -= 2 * kGroupIndent;
    else if (kind == "Button") room -= kCheckGlyph;
    else if (type > SS_RIGHT) continue;  // pictures and frames
    const auto font = reinterpret_cast<HFONT>(SendMessage(child, WM_GETFONT, 0, 0));
    const int width = TextWidth(child, font, text);
    if (width > room) faults.push_back("'" + text + "': " + std::to_string(width) + " px in " + std::to_string(room));
    if (kind != "Static") continue;
    // A text that wraps shows only the lines its height holds.
    RECT wrapped{0, 0, rect.right, 0};
    HDC dc = GetDC(child);
    HGDIOBJ old = SelectObject(dc, font);
    DrawText(dc, text.c_str(), -1, &wrapped, DT_CALCRECT | DT_WORDBREAK);
    SelectObject(dc, old);
    ReleaseDC(child, dc);
    if (wrapped.bottom > rect.bottom) faults.push_back("'" + text + "': wraps past its bottom");
    if (type != SS_LEFT) continue;
    // A left-aligned text reaches as far as its letters go.
    RECT letters{};
    GetWindowRect(child, &letters);
    letters.right = letters.left + width;
    for (const RECT& other : Siblings(parent, child)) {
      if (std::min(letters.right, other.right) - std::max(letters.left, other.left) > 0 &&
          std::min(letters.bottom, other.bottom) - std::max(letters.top, other.top) > 2)
        faults.push_back("'" + text + "': under another control");
    }
  }
}

INT_PTR QuietDialog(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

std::vector<std::string> UnfittingInDialog(HINSTANCE module, LPCSTR id) {
  HWND dialog = CreateDialog(module, id, nullptr, &QuietDialog);
  if (!dialog) return {"no dialog"};
  ShowWindow(dialog, SW_SHOW);
  std::vector<std::string> faults;
  AddUnfittingIn(dialog, faults);
  DestroyWindow(dialog);
  return faults;
}

class FormTexts : public groups_test::GroupsWindowTest {};

TEST_F(FormTexts, EveryCaptionFitsItsControl) {
  Open(400, 200);
  HINSTANCE module = vcl::Application->ResourceModule;
  ASSERT_NE(module, nullptr);
  struct Case {
    const char* name;
    std::function<std::unique_ptr<vcl::TForm>()> make;
    std::function<void(vcl::TForm&)> prepare = [](vcl::TForm&) {};
  };
  const Case forms[] = {
      {"object browser", [] { return std::make_unique<TVexaDebuggerForm>(nullptr); }},
      {"object filter", [] { return std::make_unique<TVexaDebuggerSelObj>(nullptr); }},
      {"About", [&] { return std::make_unique<TAboutForm>(nullptr, module, nullptr); }},
      {"page navigator in detail", [&] { return std::make_unique<TGroupNavigatorFrm>(*view); },
       [](vcl::TForm& form) {
         auto& navigator = static_cast<TGroupNavigatorFrm&>(form);
         if (navigator.Height() <= 150) navigator.DetailBtnClick(nullptr);
       }},
      {"protection", [] { return std::make_unique<TProtectionFrm>(nullptr); }},
      {"password", [] { return std::make_unique<TPwdCheckFrm>(nullptr, PasswordChecker::Scrambled("")); }},
      {"settings", [] { return std::make_unique<TSettingsFrm>(nullptr); }},
      {"bitmap size", [] { return std::make_unique<TBmpSettingsFrm>(nullptr, 1.5); }},
  };
  for (const Case& c : forms) {
    std::unique_ptr<vcl::TForm> form = c.make();
    ASSERT_EQ(form->LayoutSource(), vcl::TLayoutSource::Module) << c.name;
    form->Show();
    platform::ProcessPendingMessages();
    c.prepare(*form);
    platform::ProcessPendingMessages();
    EXPECT_EQ(Unfitting(*form), std::set<std::string>{}) << c.name;
    form->Hide();
  }
  const std::pair<const char*, LPCSTR> dialogs[] = {
      {"new drawing", MAKEINTRESOURCE(504)},      {"colour palette", MAKEINTRESOURCE(657)},
      {"choosers", "SELECT_FROM_LIST"},           {"start-up box", MAKEINTRESOURCE(700)},
      {"print settings", MAKEINTRESOURCE(800)},
  };
  for (const auto& [name, id] : dialogs) EXPECT_EQ(UnfittingInDialog(module, id), std::vector<std::string>{}) << name;

  std::vector<std::string> inGroupsWindow;
  AddUnfittingIn(OpenWindow().GetHandle(), inGroupsWindow);
  EXPECT_EQ(inGroupsWindow, std::vector<std::string>{}) << "groups window";
}

}  // namespace
