// The language module's layouts of the object browser, its class filter and
// the settings form: each form takes its module's layout, which holds the
// built-in layout's objects and events and words every text in Slovenian;
// the settings form's messages name a refused field as its label does.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/object_browser.h"
#include "dialogs/object_filter.h"
#include "dialogs/settings_form.h"
#include "platform/vcl/form_layout.h"
#include "platform/vcl/layout_text.h"
#include "tests/dialogs/dialogs_fixture.h"

namespace dialogs_test {
namespace {

class LocalisedLayouts : public DialogsTest {};

bool IsText(const std::string& property) {
  return property == "Caption" || property == "Hint" || property == "Items.Strings" || property == "Filter" ||
         property == "DialogTitle";
}
// Position and size may follow the longer Slovenian words.
bool IsGeometry(const std::string& property) {
  return property == "Left" || property == "Top" || property == "Width" || property == "Height";
}
// A text of fewer than three letters is a sign (">>>", "Y:", "|<"), no word;
// the hatch line types are Slovenian in the built-in layout too.
bool IsEnglishWord(const std::string& text) {
  for (const char* slovenian : {"Polna", "Črtkana", "Pikčasta", "Črta/pika", "Črta/pika/pika"}) {
    if (text == slovenian) return false;
  }
  int letters = 0;
  for (unsigned char c : text) letters += std::isalpha(c) ? 1 : 0;
  return letters >= 3;
}
std::vector<std::string> Texts(const vcl::LayoutValue& value) {
  return value.kind == vcl::LayoutValue::Kind::StringList ? value.items : std::vector<std::string>{value.text};
}

// Where the module's object differs from the built-in one beyond its
// wording and geometry, or keeps an English word.
void Compare(const vcl::LayoutObject& local, const vcl::LayoutObject& builtIn, const std::string& path,
             std::vector<std::string>& faults) {
  const std::string at = path + "/" + builtIn.name;
  if (local.name != builtIn.name || local.className != builtIn.className) {
    faults.push_back(at + ": is " + local.name + ": " + local.className);
    return;
  }
  auto find = [](const vcl::LayoutObject& object, const std::string& name) -> const vcl::LayoutProperty* {
    for (const vcl::LayoutProperty& property : object.properties) {
      if (property.name == name) return &property;
    }
    return nullptr;
  };
  for (const vcl::LayoutProperty& property : local.properties) {
    if (!find(builtIn, property.name)) faults.push_back(at + "." + property.name + ": not built in");
  }
  for (const vcl::LayoutProperty& mine : builtIn.properties) {
    const vcl::LayoutProperty* theirs = find(local, mine.name);
    const std::string name = at + "." + mine.name;
    if (!theirs) {
      faults.push_back(name + ": missing");
    } else if (IsText(mine.name)) {
      const std::vector<std::string> english = Texts(mine.value);
      const std::vector<std::string> slovenian = Texts(theirs->value);
      if (english.size() != slovenian.size()) faults.push_back(name + ": another count of entries");
      for (size_t i = 0; i < english.size() && i < slovenian.size(); ++i) {
        if (IsEnglishWord(english[i]) && english[i] == slovenian[i]) faults.push_back(name + ": '" + english[i] + "' is English");
      }
    } else if (!IsGeometry(mine.name) &&
               (theirs->value.kind != mine.value.kind || theirs->value.text != mine.value.text ||
                theirs->value.integer != mine.value.integer || theirs->value.items != mine.value.items)) {
      faults.push_back(name + ": another value");
    }
  }
  if (local.children.size() != builtIn.children.size()) {
    faults.push_back(at + ": " + std::to_string(local.children.size()) + " children, built in " +
                     std::to_string(builtIn.children.size()));
    return;
  }
  for (size_t i = 0; i < builtIn.children.size(); ++i) Compare(local.children[i], builtIn.children[i], at, faults);
}

TEST_F(LocalisedLayouts, EachFormTakesItsSlovenianLayoutWithTheBuiltInObjectsAndEvents) {
  struct Case {
    const char* className;
    std::string_view builtIn;
    std::function<std::unique_ptr<vcl::TForm>()> make;
    const char* caption;
  };
  const Case cases[] = {
      {"TVexaDebuggerForm", TVexaDebuggerForm::BuiltInLayout(),
       [] { return std::make_unique<TVexaDebuggerForm>(nullptr); }, "Objekti"},
      {"TVexaDebuggerSelObj", TVexaDebuggerSelObj::BuiltInLayout(),
       [] { return std::make_unique<TVexaDebuggerSelObj>(nullptr); }, "Prikaži objekte"},
      {"TSettingsFrm", TSettingsFrm::BuiltInLayout(), [] { return std::make_unique<TSettingsFrm>(nullptr); },
       "Nastavitve"},
  };
  for (const Case& c : cases) {
    const std::string text = vcl::ModuleLayoutText(language, c.className);
    ASSERT_FALSE(text.empty()) << c.className << ": no layout in the module";
    const std::optional<vcl::LayoutObject> local = vcl::ParseLayout(text);
    const std::optional<vcl::LayoutObject> builtIn = vcl::ParseLayout(c.builtIn);
    ASSERT_TRUE(local && builtIn) << c.className;
    std::vector<std::string> faults;
    Compare(*local, *builtIn, c.className, faults);
    EXPECT_EQ(faults, std::vector<std::string>{}) << c.className;

    std::unique_ptr<vcl::TForm> form = c.make();
    EXPECT_EQ(form->LayoutSource(), vcl::TLayoutSource::Module) << c.className;
    EXPECT_EQ(form->Caption(), c.caption);
  }
}

TEST_F(LocalisedLayouts, TheSettingsFormsMessagesAndChoosersAreSlovenian) {
  TSettingsFrm form(nullptr);
  ASSERT_EQ(form.LayoutSource(), vcl::TLayoutSource::Module);
  // Every field good but the one a case fills.
  for (int i = 0; i < form.ComponentCount(); ++i) {
    if (auto* edit = dynamic_cast<vcl::TEdit*>(form.Component(i))) edit->SetText("1");
  }
  form.HLTypeCB->SetItemIndex(0);
  ASSERT_TRUE(form.CheckFields());
  EXPECT_EQ(form.textFont.align->Items(), (std::vector<std::string>{"Levo", "Desno", "Centrirano"}));
  EXPECT_EQ(form.DwgDirE->DialogTitle, "Imenik slik");
  EXPECT_EQ(form.SymDirE->DialogTitle, "Imenik simbolov");
  EXPECT_EQ(form.TplDirE->DialogTitle, "Imenik predlog");
  EXPECT_EQ(form.DefTplFileE->DialogTitle, "Privzeta predloga");
  struct Case {
    vcl::TEdit* TSettingsFrm::*edit;
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {&TSettingsFrm::DwgSizeXE, "abc", "\"Velikost risbe X\": \"abc\" ni veljavno število."},
      {&TSettingsFrm::DwgSizeYE, "0", "\"Velikost risbe Y\": Vrednost mora biti večja od 0."},
      {&TSettingsFrm::AutosaveE, "70000", "\"Samodejno shranjevanje\": Vrednost ni med 0 in 32767."},
  };
  for (const Case& c : cases) {
    boxes.texts.clear();
    (form.*c.edit)->SetText(c.text);
    EXPECT_FALSE(form.CheckFields()) << c.text;
    EXPECT_EQ(boxes.texts, std::vector<std::string>{c.message});
    (form.*c.edit)->SetText("1");
  }
  boxes.texts.clear();
  form.HLTypeCB->SetText("Valovita");
  EXPECT_FALSE(form.CheckFields());
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"\"Tip črte\": Vrednost ni v seznamu veljavnih"});
}

}  // namespace
}  // namespace dialogs_test
