// The layout reader: what it takes, and the malformed layouts it refuses
// so that a form falls back to its built-in one.
#include <gtest/gtest.h>

#include <string>

#include "platform/vcl/form_layout.h"
#include "platform/vcl/layout_text.h"
#include "platform/vcl/std_controls.h"

namespace {

using vcl::LayoutValue;

// One form exercises string escapes and concatenation, negative integers, reals with exponents,
// sets, dotted names, string lists, identifiers and nested objects. Nested objects become
// children, not properties, so only 7 properties are counted.
TEST(VclLayoutText, ReadsObjectsPropertiesAndEveryKindOfValue) {
  auto layout = vcl::ParseLayout(
      "object F: TForm\n"
      "  Caption = 'It''s'#13#10'two' +\n"
      "    ' lines'\n"
      "  Left = -12\n"
      "  Ratio = 1.5E2\n"
      "  Font.Style = [fsBold, fsItalic]\n"
      "  Empty = []\n"
      "  Items.Strings = (\n    'a'\n    'b')\n"
      "  OnShow = FormShow\n"
      "  object P: TPanel\n    object L: TLabel\n    end\n  end\n"
      "end\n");
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->name, "F");
  EXPECT_EQ(layout->className, "TForm");
  ASSERT_EQ(layout->properties.size(), 7u);
  // 'It''s' reads as It's and #13#10 adds CR LF. The '+' joins 'two' to ' lines' across a line
  // break, giving "It's\r\ntwo lines".
  EXPECT_EQ(layout->properties[0].value.text, "It's\r\ntwo lines");
  EXPECT_EQ(layout->properties[1].value.integer, -12);
  EXPECT_EQ(layout->properties[2].value.kind, LayoutValue::Kind::Real);
  EXPECT_DOUBLE_EQ(layout->properties[2].value.real, 150.0);
  EXPECT_EQ(layout->properties[3].name, "Font.Style");
  EXPECT_EQ(layout->properties[3].value.items, (std::vector<std::string>{"fsBold", "fsItalic"}));
  EXPECT_TRUE(layout->properties[4].value.items.empty());
  EXPECT_EQ(layout->properties[5].value.items, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(layout->properties[6].value.kind, LayoutValue::Kind::Identifier);
  ASSERT_EQ(layout->children.size(), 1u);
  ASSERT_EQ(layout->children[0].children.size(), 1u);
  EXPECT_EQ(layout->children[0].children[0].className, "TLabel");
}

// depth headers come first and then depth closing lines. For example, Nested(2) is "object P0:
// TPanel\nobject P1: TPanel\nend\nend\n".
std::string Nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "object P" + std::to_string(i) + ": TPanel\n";
  for (int i = 0; i < depth; ++i) text += "end\n";
  return text;
}

TEST(VclLayoutText, RefusesMalformedLayouts) {
  struct Case {
    const char* id;
    std::string text;
  };
  const Case cases[] = {
      {"empty", ""},
      {"truncated", "object F: TForm\n  Caption = 'x'\n"},
      {"truncated string", "object F: TForm\n  Caption = 'x\nend\n"},
      {"no colon", "object F TForm\nend\n"},
      {"text after end", "object F: TForm\nend\nobject G: TForm\nend\n"},
      {"missing value", "object F: TForm\n  Left =\nend\n"},
      {"character zero", "object F: TForm\n  Caption = #0\nend\n"},
      {"character above 255", "object F: TForm\n  Caption = #256\nend\n"},
      {"integer overflow", "object F: TForm\n  Left = 99999999999999999999999\nend\n"},
      {"binary data", "object F: TForm\n  Data = {0102}\nend\n"},
      {"collection", "object F: TForm\n  Items = <>\nend\n"},
      {"10 kB value", "object F: TForm\n  Caption = '" + std::string(10000, 'x') + "'\nend\n"},
      {"10 kB list", "object F: TForm\n  Items.Strings = (" + std::string(2000, ' ') + [] {
         std::string items;
         for (int i = 0; i < 2000; ++i) items += "'abcd' ";
         return items;
       }() + ")\nend\n"},
      {"deep nesting", Nested(100)},
      {"long name", "object " + std::string(200, 'N') + ": TForm\nend\n"},
  };
  // Every case must parse to nothing. The cases cover truncation, bad syntax, character codes
  // outside 1 to 255, overflow, binary and collection values, and limits on one value, one list,
  // nesting depth and name length.
  for (const Case& c : cases) EXPECT_FALSE(vcl::ParseLayout(c.text)) << c.id;
  // Depth 10 is accepted while depth 100 is refused, so the nesting limit lies somewhere between
  // them.
  EXPECT_TRUE(vcl::ParseLayout(Nested(10))) << "within the depth limit";
}

TEST(VclLayoutText, BoundsTheWholeText) {
  std::string text = "object F: TForm\n";
  while (text.size() < 300 * 1024) text += "  Tag = 1\n";
  text += "end\n";
  EXPECT_FALSE(vcl::ParseLayout(text));
}

// A form of two edits and a button, checked against layouts that name
// unknown classes, properties and events or leave out what it binds.
class CheckedForm : public vcl::TForm {
 public:
  // The table belongs to the form and is passed straight to CheckLayout. InitializeForm is never
  // called, so nothing is built from the layouts.
  CheckedForm() : TForm(nullptr) {
    table.Add("NameE", NameE);
    table.Add("OkBtn", OkBtn);
    table.On("FormShow", this, &CheckedForm::FormShow);
    table.On("FormCloseQuery", this, &CheckedForm::FormCloseQuery);
  }
  void FormShow(vcl::TObject*) {}
  void FormCloseQuery(vcl::TObject*, bool&) {}
  vcl::TEdit* NameE = nullptr;
  vcl::TButton* OkBtn = nullptr;
  vcl::TFormTable table;
};

// The body is wrapped in a TCheckedForm object. The form-level lines default to OnShow = FormShow,
// and a case can replace them.
std::string Form(const std::string& body, const std::string& form = "  OnShow = FormShow\n") {
  return "object F: TCheckedForm\n" + form + body + "end\n";
}
// These lines bind both registered fields with valid properties, and a case can add to them or
// swap them out.
const std::string kControls =
    "  object NameE: TEdit\n    Left = 8\n  end\n  object OkBtn: TButton\n    ModalResult = mrOk\n  end\n";

TEST(VclLayoutCheck, RefusesWhatTheFormCannotBind) {
  CheckedForm form;
  struct Case {
    const char* id;
    std::string text;
    bool fits;
  };
  const Case cases[] = {
      {"fits", Form(kControls), true},
      {"unknown class", Form(kControls + "  object X: TMystery\n  end\n"), false},
      {"unknown property", Form("  object NameE: TEdit\n    Colour = 5\n  end\n  object OkBtn: TButton\n  end\n"), false},
      {"unknown event handler", Form(kControls, "  OnShow = FormShown\n"), false},
      {"handler of another kind", Form(kControls, "  OnShow = FormCloseQuery\n"), false},
      {"string for an integer", Form("  object NameE: TEdit\n    Left = '8'\n  end\n  object OkBtn: TButton\n  end\n"), false},
      {"identifier out of its choices", Form("  object NameE: TEdit\n  end\n  object OkBtn: TButton\n    ModalResult = mrMaybe\n  end\n"), false},
      {"field missing", Form("  object NameE: TEdit\n  end\n"), false},
      {"field of another class", Form("  object NameE: TButton\n  end\n  object OkBtn: TButton\n  end\n"), false},
      {"name twice", Form(kControls + "  object NameE: TEdit\n  end\n"), false},
      {"control inside a non-container", Form("  object NameE: TEdit\n    object Y: TButton\n    end\n  end\n  object OkBtn: TButton\n  end\n"), false},
      {"another form's layout", "object F: TOtherForm\nend\n", false},
      {"active control unknown", Form(kControls, "  ActiveControl = Nobody\n"), false},
      {"active control known", Form(kControls, "  ActiveControl = NameE\n"), true},
  };
  // Every case must parse, so each refusal comes from CheckLayout, which returns an empty result
  // only when the layout fits the form. "handler of another kind" fails because FormCloseQuery has
  // an extra bool& parameter and cannot serve as OnShow.
  for (const Case& c : cases) {
    auto layout = vcl::ParseLayout(c.text);
    ASSERT_TRUE(layout) << c.id;
    EXPECT_EQ(vcl::CheckLayout(form, "TCheckedForm", *layout, form.table).empty(), c.fits) << c.id;
  }
}

}  // namespace
