/*
 * Builds the object filter form from a layout held in this file, binds its nine class check boxes
 * and three buttons by name, and on show retitles them. Checked and SetChecked convert between the
 * boxes and a nine-bit set whose bit i belongs to box i in Box's order. The two buttons tick or
 * clear every box through SetChecked. FormShow takes the class titles from the view given to
 * SetView; with no view, the boxes keep the captions from the layout.
 */
#include "dialogs/object_filter.h"

#include <string>

#include "dialogs/object_browser.h"
#include "model/catalog/object_descriptor.h"
#include "model/catalog/object_supervisor.h"
#include "model/vexa_string.h"
#include "shell/vexa_view.h"

namespace {

// One layout entry for a 97 by 17 check box at the given position. Every box starts ticked.
std::string Box(const char* name, int left, int top, const char* caption) {
  return std::string("  object ") + name + ": TCheckBox\n    Left = " + std::to_string(left) + "\n    Top = " +
         std::to_string(top) + "\n    Width = 97\n    Height = 17\n    Caption = '" + caption +
         "'\n    Checked = True\n  end\n";
}
// All buttons sit at left 272 and are 65 by 25. The extra text is pasted in unchanged, so each of
// its lines must be indented and end in a newline.
std::string Button(const char* name, int top, const char* caption, const char* extra) {
  return std::string("  object ") + name + ": TButton\n    Left = 272\n    Top = " + std::to_string(top) +
         "\n    Width = 65\n    Height = 25\n    Caption = '" + caption + "'\n" + extra + "  end\n";
}

// Built on the first call and kept in a function-local static. The boxes form two columns, five at
// left 24 and four at left 152, in rows 24 apart from top 8. The handler names written here must
// match the names the constructor registers with table.On.
const std::string& Layout() {
  static const std::string layout =
      "object VexaDebuggerSelObj: TVexaDebuggerSelObj\n"
      "  Caption = 'Visible Objects'\n"
      "  BorderStyle = bsDialog\n"
      "  ClientWidth = 343\n"
      "  ClientHeight = 127\n"
      "  Position = poScreenCenter\n"
      "  OnShow = FormShow\n" +
      Box("Line", 24, 8, "Line") + Box("Circle", 24, 32, "Circle") + Box("Ellipse", 24, 56, "Ellipse") +
      Box("Reference", 24, 80, "Reference") + Box("Block", 24, 104, "Block") + Box("Text", 152, 8, "Text") +
      Box("Dimension", 152, 32, "Dimension") + Box("Symbol", 152, 56, "Symbol") + Box("Hatch", 152, 80, "Hatch") +
      Button("ShowAll", 8, "Show all", "    OnClick = ShowAllClick\n") +
      Button("ShowNone", 40, "Hide all", "    OnClick = ShowNoneClick\n") +
      Button("OK", 96, "Close", "    Default = True\n    Cancel = True\n    ModalResult = mrOk\n") + "end\n";
  return layout;
}

}  // namespace

// The view points into the static string, so it stays valid after the call returns.
std::string_view TVexaDebuggerSelObj::BuiltInLayout() { return Layout(); }

// The table ties each layout object name to its member and each handler name to a method.
// InitializeForm receives the finished table, so every Add and On has to come before it.
TVexaDebuggerSelObj::TVexaDebuggerSelObj(vcl::TComponent* owner) : TForm(owner) {
  vcl::TFormTable table;
  table.Add("Line", Line);
  table.Add("Circle", Circle);
  table.Add("Ellipse", Ellipse);
  table.Add("Reference", Reference);
  table.Add("Block", Block);
  table.Add("Text", Text);
  table.Add("Dimension", Dimension);
  table.Add("Symbol", Symbol);
  table.Add("Hatch", Hatch);
  table.Add("ShowAll", ShowAll);
  table.Add("ShowNone", ShowNone);
  table.Add("OK", OK);
  table.On("FormShow", this, &TVexaDebuggerSelObj::FormShow);
  table.On("ShowAllClick", this, &TVexaDebuggerSelObj::ShowAllClick);
  table.On("ShowNoneClick", this, &TVexaDebuggerSelObj::ShowNoneClick);
  InitializeForm("TVexaDebuggerSelObj", BuiltInLayout(), table);
}

void TVexaDebuggerSelObj::FormShow(vcl::TObject*) {
  // Each text comes from Vexa::String, which takes a number and a fallback text.
  SetCaption(Vexa::String(939, "Prikaži objekte").CStr());
  OK->SetCaption(Vexa::String(820, "Zapri").CStr());
  ShowAll->SetCaption(Vexa::String(940, "Prikaži vse").CStr());
  ShowNone->SetCaption(Vexa::String(941, "Skrij vse").CStr());
  // Without a view or a supervisor, only the four texts above change.
  ObjectSupervisor* supervisor = view_ ? view_->GetSupervisor() : nullptr;
  if (!supervisor) return;
  // Box has exactly nine entries, so this loop relies on BrowserClass listing the same classes, in
  // the same order, as the boxes.
  for (size_t i = 0; i < static_cast<size_t>(BrowserClass::Count); ++i) {
    const ObjectDescriptor* descriptor = supervisor->Descriptors().Find(BrowserClassType(static_cast<BrowserClass>(i)));
    // A class with no descriptor or no title keeps its box's current caption.
    if (descriptor && descriptor->GetTitle()) Box(i)->SetCaption(descriptor->GetTitle());
  }
}

// The array is rebuilt from the current pointers on each call. Nothing checks the index, so
// callers must keep it below nine.
vcl::TCheckBox* TVexaDebuggerSelObj::Box(size_t index) const {
  vcl::TCheckBox* const boxes[] = {Line, Circle, Ellipse, Reference, Block, Text, Dimension, Symbol, Hatch};
  return boxes[index];
}

// For example, if only Circle and Block are ticked, the result has bits 1 and 4 set.
std::bitset<9> TVexaDebuggerSelObj::Checked() const {
  std::bitset<9> classes;
  for (size_t i = 0; i < classes.size(); ++i) classes[i] = Box(i)->Checked();
  return classes;
}

void TVexaDebuggerSelObj::SetChecked(const std::bitset<9>& classes) {
  for (size_t i = 0; i < classes.size(); ++i) Box(i)->SetChecked(classes[i]);
}

// set() turns on all nine bits; the empty set in ShowNoneClick clears every box.
void TVexaDebuggerSelObj::ShowAllClick(vcl::TObject*) { SetChecked(std::bitset<9>().set()); }
void TVexaDebuggerSelObj::ShowNoneClick(vcl::TObject*) { SetChecked({}); }
