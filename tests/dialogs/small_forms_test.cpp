// The password prompt, the bitmap size form, the About form and the
// integer character filter, each driven in its real window.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <thread>

#include "dialogs/about.h"
#include "dialogs/bmp_settings.h"
#include "dialogs/char_filters.h"
#include "dialogs/protection_edit.h"
#include "dialogs/pwd_check.h"
#include "document/password.h"
#include "shell/bitmap_size_prompt.h"
#include "platform/beep_log.h"
#include "platform/win/shellapi.h"
#include "tests/dialogs/dialogs_fixture.h"

namespace dialogs_test {
namespace {

class SmallForms : public DialogsTest {};

TEST_F(SmallForms, EveryFormTakesItsLocalisedLayoutAndHasABuiltInOne) {
  // With the language module and then with none, each form's layout source follows the resource
  // module, and the caption follows the layout.
  for (HINSTANCE module : {language, static_cast<HINSTANCE>(nullptr)}) {
    vcl::Application->ResourceModule = module;
    auto expected = module ? vcl::TLayoutSource::Module : vcl::TLayoutSource::BuiltIn;
    TPwdCheckFrm pwd(nullptr, PasswordChecker::Scrambled(""));
    TBmpSettingsFrm bmp(nullptr, 1.0);
    TProtectionFrm protection(nullptr);
    TAboutForm about(nullptr, module, nullptr);
    EXPECT_EQ(pwd.LayoutSource(), expected);
    EXPECT_EQ(bmp.LayoutSource(), expected);
    EXPECT_EQ(protection.LayoutSource(), expected);
    EXPECT_EQ(about.LayoutSource(), expected);
    EXPECT_EQ(pwd.Caption(), module ? "Preverjanje gesla" : "Password check");
  }
}

TEST_F(SmallForms, ThePasswordPromptClosesWithOkOnlyForTheMatchingPassword) {
  struct Case {
    const char* id;
    std::string stored;  // scrambled
    std::string typed;
    int result;
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases = {
      {"right", ScramblePassword("Geslo1"), "Geslo1", vcl::mrOk, {}},
      {"wrong case", ScramblePassword("Geslo1"), "geslo1", vcl::mrAbort, {"Napačno geslo!"}},
      {"empty for none", ScramblePassword(""), "", vcl::mrOk, {}},
      {"empty for some", ScramblePassword("x"), "", vcl::mrAbort, {"Napačno geslo!"}},
  };
  for (const Case& c : cases) {
    boxes.texts.clear();
    Scripted<TPwdCheckFrm> prompt(nullptr, PasswordChecker::Scrambled(c.stored));
    std::string left;
    // The script types the password and presses Return, then reads the edit before the prompt
    // closes.
    int result = prompt.RunModal([&] {
      Type(prompt.PwdE->Handle(), c.typed);
      Key(prompt.PwdE->Handle(), "Return", "\r");
      left = prompt.PwdE->Text();
    });
    EXPECT_EQ(result, c.result) << c.id;
    EXPECT_EQ(boxes.texts, c.messages) << c.id;
    // A wrong entry stays for correcting; every close empties it.
    if (c.result != vcl::mrOk) {
      EXPECT_EQ(left, c.typed) << c.id;
    }
    EXPECT_EQ(prompt.PwdE->Text(), "") << c.id;
  }
}

TEST_F(SmallForms, ThePasswordPromptChecksArgonHashes) {
  // The check is case sensitive and tells accented letters apart.
  PasswordChecker hashed = PasswordChecker::Hashed(HashPassword("Čaj s sladkorjem"));
  EXPECT_TRUE(hashed.Matches("Čaj s sladkorjem"));
  EXPECT_FALSE(hashed.Matches("Caj s sladkorjem"));
  // FromStored tells a hash from a scrambled password and still matches the scrambled one.
  EXPECT_TRUE(PasswordChecker::FromStored(HashPassword("a")).IsHash());
  EXPECT_FALSE(PasswordChecker::FromStored(ScramblePassword("a")).IsHash());
  EXPECT_TRUE(PasswordChecker::FromStored(ScramblePassword("a")).Matches("a"));
}

// Leaves an edit of the form with Tab after setting its text.
void Leave(vcl::TEdit& edit, const std::string& text) {
  edit.SetFocus();
  edit.SetText(text);
  // Tab moves the focus away, so the form's handling for leaving the field runs.
  Key(edit.Handle(), "Tab", "\t");
}

TEST_F(SmallForms, TheBitmapSizeKeepsTheProportionAsAFieldIsLeft) {
  struct Case {
    const char* id;
    double ratio;
    bool width;  // leave WidthE, else HeightE
    std::string typed;
    std::string other;  // the other field afterwards (it starts as "7")
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // At ratio 1.5, a width of 200 gives a height of 300, and a height of 100 gives 66.67, shown
  // rounded as 67. Empty text, a bare sign, a zero, NaN or infinite ratio leave the other field at
  // "7". The huge case gives 16384000000, which is shown even though it is beyond int range.
  const Case cases[] = {
      {"width 200 at 1.5", 1.5, true, "200", "300"},
      {"height 100 at 1.5", 1.5, false, "100", "67"},
      {"empty width", 1.5, true, "", "7"},
      {"no number", 1.5, true, "-", "7"},
      {"ratio 0", 0.0, true, "200", "7"},
      {"ratio NaN", nan, false, "200", "7"},
      {"ratio infinite", std::numeric_limits<double>::infinity(), true, "200", "7"},
      {"huge width", 1e6, true, "16384", "16384000000"},
  };
  for (const Case& c : cases) {
    Scripted<TBmpSettingsFrm> form(nullptr, c.ratio);
    vcl::TEdit& left = c.width ? *form.WidthE : *form.HeightE;
    vcl::TEdit& other = c.width ? *form.HeightE : *form.WidthE;
    other.SetText("7");
    form.RunModal([&] {
      Leave(left, c.typed);
      // Cancelled after the field is left, so only the exit handling is tested.
      form.SetModalResult(vcl::mrCancel);
    });
    EXPECT_EQ(other.Text(), c.other) << c.id;
  }
}

TEST_F(SmallForms, TheBitmapSizeTakesOkOnlyForSizesTheExportCanMake) {
  struct Case {
    const char* id;
    std::string width, height;
    bool accepted;
    bool widthFocused;  // where a refused OK leaves the focus
  };
  // 8192 by 8192 is 67108864 pixels and passes, while 16384 by 4097 is above that. A bad width on
  // its own moves the focus to the width field, and a product that is too large leaves the focus
  // where it was.
  const Case cases[] = {
      {"ordinary", "800", "600", true, false},
      {"smallest", "1", "1", true, false},
      {"64 Mpixels", "8192", "8192", true, false},
      {"above 64 Mpixels", "16384", "4097", false, false},
      {"zero", "0", "600", false, true},
      {"negative", "-3", "600", false, true},
      {"too wide", "16385", "1", false, true},
      {"empty", "", "600", false, true},
  };
  for (const Case& c : cases) {
    std::vector<UINT> beeps;
    // The beep log is swapped in for one round and restored after the form closes.
    std::vector<UINT>* previous = platform::SetBeepLog(&beeps);
    Scripted<TBmpSettingsFrm> form(nullptr, 0.75);
    form.WidthE->SetText(c.width);
    form.HeightE->SetText(c.height);
    bool widthFocused = false;
    int result = form.RunModal([&] {
      ClickOn(form.Button1->Handle());
      widthFocused = form.WidthE->Focused();
      // A refused OK leaves the form modal with no result, so it is cancelled to end the loop.
      if (form.Modal() && form.ModalResult() == vcl::mrNone) form.SetModalResult(vcl::mrCancel);
    });
    platform::SetBeepLog(previous);
    EXPECT_EQ(result, c.accepted ? vcl::mrOk : vcl::mrCancel) << c.id;
    EXPECT_EQ(beeps.size(), c.accepted ? 0u : 1u) << c.id;
    if (!c.accepted) {
      EXPECT_EQ(widthFocused, c.widthFocused) << c.id;
    }
  }
}

TEST_F(SmallForms, TheExportsSizePromptIsTheBitmapSizeForm) {
  InstallBitmapSizePrompt();
  ASSERT_NE(GetBitmapSizePrompt(), nullptr);
  int width = 200;
  int height = 300;
  Later later;
  // The prompt opens with the width focused. Width 400 at the 300/200 proportion gives a height of
  // 600 once Tab leaves the field.
  later.Do([] {
    HWND widthE = GetFocus();
    SetWindowText(widthE, "");
    Type(widthE, "400");
    Key(widthE, "Tab", "\t");
    Key(GetFocus(), "Return", "\r");
  });
  EXPECT_TRUE(GetBitmapSizePrompt()->Ask(width, height));
  EXPECT_EQ(width, 400);
  EXPECT_EQ(height, 600);
  // Esc cancels, so Ask returns false and the width stays 400.
  later.Do([] { Key(GetFocus(), "Esc", "\x1b"); });
  EXPECT_FALSE(GetBitmapSizePrompt()->Ask(width, height));
  EXPECT_EQ(width, 400);
  RemoveBitmapSizePrompt();
  EXPECT_EQ(GetBitmapSizePrompt(), nullptr);
}

TEST(CharFilters, TheIntegerAndRealFiltersKeepOnlyWhatMayStandThere) {
  struct Case {
    const char* id;
    std::string text;
    int caret;
    NumberKind kind;
    std::string filtered;
    int filteredCaret;
  };
  // Each text is the field after one typed character, with the caret just after it. A refused
  // character is removed and the caret steps back one place. A caret at 0 means nothing was typed,
  // so the text is kept. A sign right after E stays even in an integer field.
  const Case cases[] = {
      {"digit", "12", 2, NumberKind::Integer, "12", 2},
      {"letter", "1a2", 2, NumberKind::Integer, "12", 1},
      {"leading sign", "-5", 1, NumberKind::Integer, "-5", 1},
      {"sign inside", "5-", 2, NumberKind::Integer, "5", 1},
      {"sign after E", "1E-", 3, NumberKind::Integer, "1E-", 3},
      {"letter E typed", "1E", 2, NumberKind::Integer, "1", 1},
      {"caret at start", "x", 0, NumberKind::Integer, "x", 0},
      {"point in integer", "1.", 2, NumberKind::Integer, "1", 1},
      {"comma becomes point", "1,", 2, NumberKind::Real, "1.", 2},
      {"second point", "1.5.", 4, NumberKind::Real, "1.5", 3},
      {"point after E", "1E5.", 4, NumberKind::Real, "1E5", 3},
  };
  for (const Case& c : cases) {
    FilteredText result = FilterTypedCharacter(c.text, c.caret, c.kind);
    EXPECT_EQ(result.text, c.filtered) << c.id;
    EXPECT_EQ(result.caret, c.filteredCaret) << c.id;
  }
}

TEST_F(SmallForms, TheBitmapSizeFieldsFilterTypedCharacters) {
  Scripted<TBmpSettingsFrm> form(nullptr, 1.0);
  form.RunModal([&] {
    form.WidthE->SetFocus();
    // The letter and the comma are refused in an integer field, leaving "123".
    Type(form.WidthE->Handle(), "1x2,3");
    form.SetModalResult(vcl::mrCancel);
  });
  EXPECT_EQ(form.WidthE->Text(), "123");
}

// A stand-in for the desktop's opener that records its argument.
class Opener {
 public:
  // The shell script appends its first argument as one line to a file named after the script with
  // .out. The script is made executable and set as the desktop opener, and the destructor clears
  // it again.
  explicit Opener(const std::filesystem::path& folder) : script_(folder / "opener.sh") {
    std::ofstream(script_) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$0.out\"\n";
    std::filesystem::permissions(script_, std::filesystem::perms::owner_all);
    platform::SetDesktopOpener(script_.c_str());
  }
  ~Opener() { platform::SetDesktopOpener(nullptr); }
  // Rereads the output up to 3000 times, 1 ms apart, until it has count lines, and returns
  // whatever it has at the end. A count of 0 reads only once.
  std::vector<std::string> Opened(size_t count) const {
    std::vector<std::string> lines;
    for (int i = 0; i < 3000; ++i) {
      lines.clear();
      std::ifstream in(script_.string() + ".out");
      for (std::string line; std::getline(in, line);) lines.push_back(line);
      if (lines.size() >= count) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return lines;
  }

 private:
  std::filesystem::path script_;
};

TEST_F(SmallForms, AboutShowsBothBuildDatesAndOpensOnlyWebAndMailLinks) {
  Opener opener(Folder());
  // This module has no GetDate, so the language date label shows N/A.
  HINSTANCE withoutDate = LoadLibrary("test_module.so");
  Scripted<TAboutForm> about(nullptr, withoutDate, language);
  EXPECT_EQ(about.lDllDate->Caption(), "N/A") << "a language module without GetDate";
  EXPECT_EQ(about.lAppDate->Caption(), *ModuleBuildDate(language));
  EXPECT_EQ(about.Caption(), "O programu");
  about.RunModal([&] {
    ClickOn(about.Label6->Handle());
    ClickOn(about.Label7->Handle());
    // A layout may carry any hint: only web pages and mail open.
    about.Label6->Hint = "file:///etc/passwd";
    ClickOn(about.Label6->Handle());
    about.Label6->Hint = "/usr/bin/xterm";
    ClickOn(about.Label6->Handle());
    Key(about.Button1->Handle(), "Return", "\r");
  });
  // Each link starts its own opener: they may finish in either order.
  std::vector<std::string> opened = opener.Opened(2);
  std::sort(opened.begin(), opened.end());
  EXPECT_EQ(opened, (std::vector<std::string>{"https://vexacad.example/", "mailto:info@vexacad.example"}));
  // After a short wait, one more read checks that no third line has been written.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(opener.Opened(0).size(), 2u) << "nothing else was opened";
  if (withoutDate) FreeLibrary(withoutDate);

  // With no modules at all, both labels fall back to texts built into the form.
  TAboutForm fallback(nullptr, nullptr, nullptr);
  EXPECT_EQ(fallback.lAppDate->Caption(), "Aug 21 2002");
  EXPECT_EQ(fallback.lDllDate->Caption(), "N/A");
}

// The stand-in for the layout's bitmap face is wider: labels keep their
// places and take a size that runs into nothing, neither the next label nor
// the picture that reaches down beside the first link.
TEST_F(SmallForms, AboutLabelsKeepTheirPlacesAndRunIntoNothing) {
  for (HINSTANCE module : {language, static_cast<HINSTANCE>(nullptr)}) {
    vcl::Application->ResourceModule = module;
    TAboutForm about(nullptr, module, language);
    const std::string layout = module ? "module" : "built-in";
    // Fixed left edges, in pixels, that both layouts must keep.
    const std::pair<vcl::TControl*, int> places[] = {{about.Label1, 8},   {about.Label2, 56},    {about.Label6, 104},
                                                     {about.Label7, 104}, {about.lAppDate, 64}, {about.lDllDate, 192}};
    for (const auto& [label, left] : places) EXPECT_EQ(label->Left(), left) << layout << " " << label->Name();
    // Every visible label on the form and on Panel1 must end at least 2 pixels inside the client
    // edge and 2 pixels before any visible control to its right on an overlapping row.
    for (vcl::TWinControl* container : {static_cast<vcl::TWinControl*>(&about), static_cast<vcl::TWinControl*>(about.Panel1)}) {
      for (vcl::TControl* control : container->Controls()) {
        auto* label = dynamic_cast<vcl::TLabel*>(control);
        if (!label || !label->Visible()) continue;
        const int right = label->Left() + label->Width();
        EXPECT_LE(right, container->ClientRect().right - 2) << layout << " " << label->Name() << " touches the edge";
        for (vcl::TControl* other : container->Controls()) {
          // Two controls share a line when their vertical spans overlap.
          const bool sameLine = other->Top() < label->Top() + label->Height() && label->Top() < other->Top() + other->Height();
          if (other == label || !other->Visible() || !sameLine || other->Left() <= label->Left()) continue;
          EXPECT_LE(right, other->Left() - 2) << layout << " " << label->Name() << " runs into " << other->Name();
        }
      }
    }
    // Labels with room must keep the layout's face and the form's font height.
    for (vcl::TLabel* roomy : {about.Label2, about.Label6, about.Label7}) {
      EXPECT_EQ(roomy->Font().Name, "MS Sans Serif") << layout << " " << roomy->Name() << " has room: it keeps its face";
      EXPECT_EQ(roomy->Font().Height, about.Font().Height) << layout << " " << roomy->Name() << " is squeezed";
    }
    // The links read as links: blue and underlined.
    for (vcl::TLabel* link : {about.Label6, about.Label7}) {
      EXPECT_TRUE(link->Font().Style & vcl::fsUnderline) << layout << " " << link->Name();
      EXPECT_EQ(link->Font().Color, vcl::clBlue) << layout << " " << link->Name();
    }
  }
}

TEST(AboutLinks, OnlyWholeWebAndMailAddressesOpen) {
  // Only http, https and mailto with something after the scheme are accepted. The scheme must be
  // lower case, and no space may follow the address.
  EXPECT_TRUE(OpensAsLink("https://vexacad.example/"));
  EXPECT_TRUE(OpensAsLink("http://a.example"));
  EXPECT_TRUE(OpensAsLink("mailto:info@vexacad.example"));
  EXPECT_FALSE(OpensAsLink("https://"));
  EXPECT_FALSE(OpensAsLink("ftp://a.example"));
  EXPECT_FALSE(OpensAsLink("file:///etc/passwd"));
  EXPECT_FALSE(OpensAsLink("https://a.example x"));
  EXPECT_FALSE(OpensAsLink("Https://a.example"));
}

}  // namespace
}  // namespace dialogs_test
