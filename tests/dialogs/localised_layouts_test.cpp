// The language module's layouts of every form: each form takes its module's
// layout, which holds the built-in layout's objects and events and words
// every text in Slovenian;
// the settings form's messages name a refused field as its label does.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/about.h"
#include "dialogs/bmp_settings.h"
#include "dialogs/object_browser.h"
#include "dialogs/object_filter.h"
#include "dialogs/page_navigator.h"
#include "dialogs/preview_form.h"
#include "dialogs/protection_edit.h"
#include "dialogs/pwd_check.h"
#include "dialogs/settings_form.h"
#include "platform/vcl/form_layout.h"
#include "platform/vcl/layout_text.h"
#include "tests/dialogs/dialogs_fixture.h"

namespace dialogs_test {
namespace {

class LocalisedLayouts : public DialogsTest {};

// Properties whose values are wording. Compare does not require these to match; it only checks
// them for English copied over unchanged.
bool IsText(const std::string& property) {
  return property == "Caption" || property == "Hint" || property == "Items.Strings" || property == "Filter" ||
         property == "DialogTitle" || property == "Text";
}
// Position, size and a smaller face may follow the longer Slovenian words.
bool IsGeometry(const std::string& property) {
  // Compare lets these properties differ freely, and lets the module's layout add them where the
  // built-in object lacks them.
  return property == "Left" || property == "Top" || property == "Width" || property == "Height" ||
         property == "Font.Name" || property == "Font.Height";
}
// A text of fewer than three letters is a sign (">>>", "Y:", "|<"), no word;
// the hatch line types are Slovenian in the built-in layout too.
bool IsEnglishWord(const std::string& text) {
  // The About form's names, dates and labels are the same in both.
  for (const char* slovenian : {"Polna", "Črtkana", "Pikčasta", "Črta/pika", "Črta/pika/pika", "vexaCAD", "v2.5 SP3",
                                "Program:", "Okolje:", "APP_DATE", "DLL_DATE"}) {
    // Only exact matches are exempt. A longer text that merely contains one of these is judged by
    // its letters below.
    if (text == slovenian) return false;
  }
  // Addresses ("info@...", "vexacad.example") are no words.
  const size_t dot = text.find('.');
  // Any text with an '@' counts as an address. So does a single token with a dot that is neither
  // first nor last and has a letter after it: in "vexacad.example" the dot is at index 7 and 'e'
  // follows.
  if (text.find('@') != std::string::npos ||
      (text.find(' ') == std::string::npos && dot != std::string::npos && dot > 0 && dot + 1 < text.size() &&
       std::isalpha(static_cast<unsigned char>(text[dot + 1]))))
    return false;
  // Each byte is tested with isalpha on its own. So ">>>" has 0 letters and "OK" has 2, and
  // neither is a word; "Yes" has 3 and is one.
  int letters = 0;
  for (unsigned char c : text) letters += std::isalpha(c) ? 1 : 0;
  return letters >= 3;
}
// A string list yields its items, and any other kind yields a one-entry vector of its text. Single
// texts and lists are then compared entry by entry alike.
std::vector<std::string> Texts(const vcl::LayoutValue& value) {
  return value.kind == vcl::LayoutValue::Kind::StringList ? value.items : std::vector<std::string>{value.text};
}

// Where the module's object differs from the built-in one beyond its
// wording and geometry, or keeps an English word.
void Compare(const vcl::LayoutObject& local, const vcl::LayoutObject& builtIn, const std::string& path,
             const std::vector<std::string>& leftOut, std::vector<std::string>& faults) {
  // The path grows by one "/name" per level, as in "TSettingsFrm/SettingsFrm". A leftOut entry
  // must equal such a path followed by ".Property".
  const std::string at = path + "/" + builtIn.name;
  // A renamed or retyped object makes its properties and children incomparable. The fault is
  // recorded and the whole subtree is skipped.
  if (local.name != builtIn.name || local.className != builtIn.className) {
    faults.push_back(at + ": is " + local.name + ": " + local.className);
    return;
  }
  // Linear search by name: the first property so named wins, and nullptr means the object lacks
  // it.
  auto find = [](const vcl::LayoutObject& object, const std::string& name) -> const vcl::LayoutProperty* {
    for (const vcl::LayoutProperty& property : object.properties) {
      if (property.name == name) return &property;
    }
    return nullptr;
  };
  // First pass, over the properties only the module's layout has. Only geometry and the
  // Hint/ShowHint pair may be added.
  for (const vcl::LayoutProperty& property : local.properties) {
    // A hint of its own may help where the built-in layout shows a glyph.
    const bool hint = property.name == "Hint" || property.name == "ShowHint";
    if (!find(builtIn, property.name) && !IsGeometry(property.name) && !hint)
      faults.push_back(at + "." + property.name + ": not built in");
  }
  // Second pass, over the built-in properties. A missing one is a fault unless leftOut lists its
  // path. A text keeps its entry count and may not repeat an English word. Every other
  // non-geometry property, events included, must match in kind, text, integer and items.
  for (const vcl::LayoutProperty& mine : builtIn.properties) {
    const vcl::LayoutProperty* theirs = find(local, mine.name);
    const std::string name = at + "." + mine.name;
    if (!theirs) {
      if (std::find(leftOut.begin(), leftOut.end(), name) == leftOut.end()) faults.push_back(name + ": missing");
    } else if (IsText(mine.name)) {
      const std::vector<std::string> english = Texts(mine.value);
      const std::vector<std::string> slovenian = Texts(theirs->value);
      if (english.size() != slovenian.size()) faults.push_back(name + ": another count of entries");
      // Entries pair by index up to the shorter list, so a count mismatch still lets copied
      // English among the paired entries be reported.
      for (size_t i = 0; i < english.size() && i < slovenian.size(); ++i) {
        if (IsEnglishWord(english[i]) && english[i] == slovenian[i]) faults.push_back(name + ": '" + english[i] + "' is English");
      }
    } else if (!IsGeometry(mine.name) &&
               (theirs->value.kind != mine.value.kind || theirs->value.text != mine.value.text ||
                theirs->value.integer != mine.value.integer || theirs->value.items != mine.value.items)) {
      faults.push_back(name + ": another value");
    }
  }
  // Children are matched by position, so a different count would misalign every later pair. Only
  // the count is reported, and the children go unchecked.
  if (local.children.size() != builtIn.children.size()) {
    faults.push_back(at + ": " + std::to_string(local.children.size()) + " children, built in " +
                     std::to_string(builtIn.children.size()));
    return;
  }
  for (size_t i = 0; i < builtIn.children.size(); ++i) Compare(local.children[i], builtIn.children[i], at, leftOut, faults);
}

// For each form, the module's layout text and the built-in one are parsed and compared, so every
// fault is listed. Then, where a factory exists, the form is built to check that it loaded the
// module's layout and shows the Slovenian caption.
TEST_F(LocalisedLayouts, EachFormTakesItsSlovenianLayoutWithTheBuiltInObjectsAndEvents) {
  struct Case {
    const char* className;
    std::string_view builtIn;
    std::function<std::unique_ptr<vcl::TForm>()> make;  // null: the form needs a drawing window
    const char* caption;
    std::vector<std::string> leftOut = {};  // events the module's layout does not wire
  };
  // The group navigator has no factory, so only its layout is compared. Its two listed events are
  // allowed to be absent from the module's layout.
  const Case cases[] = {
      {"TVexaDebuggerForm", TVexaDebuggerForm::BuiltInLayout(),
       [] { return std::make_unique<TVexaDebuggerForm>(nullptr); }, "Objekti"},
      {"TVexaDebuggerSelObj", TVexaDebuggerSelObj::BuiltInLayout(),
       [] { return std::make_unique<TVexaDebuggerSelObj>(nullptr); }, "Prikaži objekte"},
      {"TSettingsFrm", TSettingsFrm::BuiltInLayout(), [] { return std::make_unique<TSettingsFrm>(nullptr); },
       "Nastavitve"},
      {"TAboutForm", TAboutForm::BuiltInLayout(),
       [this] { return std::make_unique<TAboutForm>(nullptr, language, nullptr); }, "O programu"},
      {"TGroupNavigatorFrm", TGroupNavigatorFrm::BuiltInLayout(), nullptr, "",
       {"TGroupNavigatorFrm/GroupNavigatorFrm.OnKeyDown", "TGroupNavigatorFrm/GroupNavigatorFrm.OnActivate"}},
      {"TProtectionFrm", TProtectionFrm::BuiltInLayout(), [] { return std::make_unique<TProtectionFrm>(nullptr); },
       "Zaščita"},
      {"TPwdCheckFrm", TPwdCheckFrm::BuiltInLayout(),
       [] { return std::make_unique<TPwdCheckFrm>(nullptr, PasswordChecker::Scrambled("")); }, "Preverjanje gesla"},
      {"TBmpSettingsFrm", TBmpSettingsFrm::BuiltInLayout(),
       [] { return std::make_unique<TBmpSettingsFrm>(nullptr, 1.0); }, "Nastavitve bitne slike"},
      {"TPreviewForm", TPreviewForm::BuiltInLayout(),
       [] { return std::make_unique<TPreviewForm>(nullptr, vcl::TBitmap()); }, "Predogled"},
  };
  for (const Case& c : cases) {
    // The layout is looked up by class name in the fixture's language module; an empty text means
    // the module has none.
    const std::string text = vcl::ModuleLayoutText(language, c.className);
    ASSERT_FALSE(text.empty()) << c.className << ": no layout in the module";
    const std::optional<vcl::LayoutObject> local = vcl::ParseLayout(text);
    const std::optional<vcl::LayoutObject> builtIn = vcl::ParseLayout(c.builtIn);
    // A layout that fails to parse stops the test, since Compare dereferences both.
    ASSERT_TRUE(local && builtIn) << c.className;
    std::vector<std::string> faults;
    Compare(*local, *builtIn, c.className, c.leftOut, faults);
    // Comparing with an empty vector makes a failure print every fault path at once.
    EXPECT_EQ(faults, std::vector<std::string>{}) << c.className;

    if (!c.make) continue;
    std::unique_ptr<vcl::TForm> form = c.make();
    EXPECT_EQ(form->LayoutSource(), vcl::TLayoutSource::Module) << c.className;
    EXPECT_EQ(form->Caption(), c.caption);
  }
}

// The forms' refusals are titled as the program's errors are.
TEST_F(LocalisedLayouts, TheFormsRefusalsAreTitledNapaka) {
  struct Case {
    const char* name;
    std::function<void()> refuse;
  };
  // Each case drives a form into one refusal. The fixture's boxes records the text and title of
  // every message box shown.
  const Case cases[] = {
      {"wrong password",
       [] {
         Scripted<TPwdCheckFrm> prompt(nullptr, PasswordChecker::Scrambled(""));
         // Inside the modal loop, OK with "x" is refused against the prompt's password, and the
         // following Cancel ends the loop so the case returns.
         prompt.RunModal([&] {
           prompt.PwdE->SetText("x");
           prompt.SetModalResult(vcl::mrOk);
           prompt.SetModalResult(vcl::mrCancel);
         });
       }},
      {"protection pages",
       [] {
         Scripted<TProtectionFrm> form(nullptr);
         form.RunModal([&] {
           // The protection option with two new-password entries that differ, "a" and "b".
           form.SProtectRB->SetChecked(true);
           form.SNovo1E->SetText("a");
           form.SNovo2E->SetText("b");
           form.SetModalResult(vcl::mrOk);
           form.SetModalResult(vcl::mrCancel);
         });
       }},
      {"settings field",
       [] {
         TSettingsFrm form(nullptr);
         // Every edit gets "1" and the line type its first item, so DwgSizeXE's "abc" is the only
         // bad field.
         for (int i = 0; i < form.ComponentCount(); ++i) {
           if (auto* edit = dynamic_cast<vcl::TEdit*>(form.Component(i))) edit->SetText("1");
         }
         form.HLTypeCB->SetItemIndex(0);
         form.DwgSizeXE->SetText("abc");
         form.CheckFields();
       }},
  };
  for (const Case& c : cases) {
    boxes.texts.clear();
    boxes.titles.clear();
    c.refuse();
    // Exactly one box per case. Its text is printed on failure to show which refusal it was.
    ASSERT_EQ(boxes.titles.size(), 1u) << c.name;
    EXPECT_EQ(boxes.titles[0], "Napaka") << c.name << ": " << boxes.texts[0];
  }
}

TEST_F(LocalisedLayouts, TheSettingsFormsMessagesAndChoosersAreSlovenian) {
  TSettingsFrm form(nullptr);
  // The expected words below come from the module's layout, so that layout must be the one the
  // form loaded.
  ASSERT_EQ(form.LayoutSource(), vcl::TLayoutSource::Module);
  // Every field good but the one a case fills.
  for (int i = 0; i < form.ComponentCount(); ++i) {
    if (auto* edit = dynamic_cast<vcl::TEdit*>(form.Component(i))) edit->SetText("1");
  }
  form.HLTypeCB->SetItemIndex(0);
  // With every field good, CheckFields passes and shows no box. Each case below then spoils one
  // field from this baseline.
  ASSERT_TRUE(form.CheckFields());
  EXPECT_EQ(form.textFont.align->Items(), (std::vector<std::string>{"Levo", "Desno", "Centrirano"}));
  EXPECT_EQ(form.DwgDirE->DialogTitle, "Imenik slik");
  EXPECT_EQ(form.SymDirE->DialogTitle, "Imenik simbolov");
  EXPECT_EQ(form.TplDirE->DialogTitle, "Imenik predlog");
  EXPECT_EQ(form.DefTplFileE->DialogTitle, "Privzeta predloga");
  struct Case {
    // A pointer to member lets each case name the edit it spoils.
    vcl::TEdit* TSettingsFrm::*edit;
    std::string text;
    std::string message;
  };
  // One case per refusal: not a number, not above 0, and out of range (70000 is above 32767).
  const Case cases[] = {
      {&TSettingsFrm::DwgSizeXE, "abc", "\"Velikost risbe X\": \"abc\" ni veljavno število."},
      {&TSettingsFrm::DwgSizeYE, "0", "\"Velikost risbe Y\": Vrednost mora biti večja od 0."},
      {&TSettingsFrm::AutosaveE, "70000", "\"Samodejno shranjevanje\": Vrednost ni med 0 in 32767."},
  };
  // Each case expects its single message, quoting the field as its label does, then sets the edit
  // back to "1". Later cases therefore meet only their own bad field.
  for (const Case& c : cases) {
    boxes.texts.clear();
    (form.*c.edit)->SetText(c.text);
    EXPECT_FALSE(form.CheckFields()) << c.text;
    EXPECT_EQ(boxes.texts, std::vector<std::string>{c.message});
    (form.*c.edit)->SetText("1");
  }
  boxes.texts.clear();
  // A text not among the combo's items is refused, again named by its label.
  form.HLTypeCB->SetText("Valovita");
  EXPECT_FALSE(form.CheckFields());
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"\"Tip črte\": Vrednost ni v seznamu veljavnih"});
}

}  // namespace
}  // namespace dialogs_test
