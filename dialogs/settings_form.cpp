/*
 * Builds and runs the modal settings dialog of a drawing view. Helper functions compose the
 * dialog's text layout, and the constructor binds each control and handler name in it to a member
 * before InitializeForm creates the controls. On show, LoadFromDrawing copies the view, document,
 * global settings and default records into the controls. Apply and OK first require an unlocked
 * drawing, then CheckFields must accept every numeric edit before ApplyToDrawing writes the values
 * back. One form instance lives in runForm and is reused; ShowSettingsForm attaches the view only
 * for the length of one modal run.
 */
#include "dialogs/settings_form.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <tuple>

#include "annotation/fonts/font_names.h"
#include "dialogs/char_filters.h"
#include "dialogs/form_messages.h"
#include "dialogs/protection_edit.h"
#include "dialogs/pwd_check.h"
#include "dialogs/settings_fields.h"
#include "document/block_choosers/select_block.h"
#include "document/doc_templates.h"
#include "model/blocks/x_block.h"
#include "model/defaults/dim_info.h"
#include "model/defaults/sraf_info.h"
#include "model/defaults/text_info.h"
#include "model/setup.h"
#include "model/vexa_string.h"
#include "platform/owl/application.h"
#include "platform/owl/validators.h"
#include "shell/vexa_frame.h"
#include "shell/vexa_view.h"

namespace {

// Commands of the window that the Other page's buttons run.
constexpr UINT kCmColorPalette = 756;
constexpr UINT kCmGrid = 755;
constexpr UINT kCmGroups = 751;
constexpr UINT kCmDefaultProperties = 753;
// Ids of language-module strings; each use passes a built-in text along with the id to
// Vexa::String.
constexpr UINT kStringDrawingFolder = 458;
constexpr UINT kStringTemplateFolder = 459;
constexpr UINT kStringBlocksFolder = 460;
constexpr UINT kStringNoSymbol = 464;
constexpr UINT kStringDrawingProtected = 989;
constexpr UINT kStringOutOfRange = 32522;
constexpr UINT kStringNotListed = 32523;

// Looks the id up through Vexa::String, passing builtIn with it, and copies the result into a
// std::string.
std::string ModuleString(UINT id, const char* builtIn) { return Vexa::String(static_cast<int>(id), builtIn).CStr(); }

// A label's caption as the name of its field: no accelerator marks, colons
// or doubled blanks ("Drawing origin &X:" names "Drawing origin X").
std::string CaptionAsName(const std::string& caption) {
  std::string name;
  for (char c : caption) {
    if (c == '&' || c == ':') continue;
    // A blank is dropped at the start or after another blank, so a run of blanks becomes one. For
    // example "Origin:  X:" loses both colons and one blank and becomes "Origin X".
    if (c == ' ' && (name.empty() || name.back() == ' ')) continue;
    name += c;
  }
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// Why a field's text was refused, in the words of the language module where
// it has them.
std::string RefusalText(const std::string& text, bool integer, IntField range, RealField real) {
  // Picks one of three messages. An integer field whose text is a valid int64 but lies outside the
  // range gets the range message. A Positive real field whose text is a finite number gets the
  // above-zero message. Any other text is called not a number. For example, "40000" in a per-cent
  // field parses as an integer, so the message names -32768 and 32767.
  const IntField anyInteger{std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()};
  if (integer && ReadIntField(text, anyInteger)) {
    // owl::TValidator::Fill puts the decimal texts of the low and high bounds into the module's
    // text.
    return owl::TValidator::Fill(ModuleString(kStringOutOfRange, "Vrednost ni med %ld in %ld."),
                                 {std::to_string(range.low), std::to_string(range.high)});
  }
  // ReadRealField with Any accepts this text, so only the Positive test refused it: the value is 0
  // or negative.
  if (!integer && real == RealField::Positive && ReadRealField(text)) return "Vrednost mora biti večja od 0.";
  // This also covers an integer too large for int64, such as twenty digits, because from_chars
  // reports it out of range and the first test fails.
  return "\"" + text + "\" ni veljavno število.";
}

// A quoted layout string; a quote inside is doubled.
std::string Q(const std::string& text) {
  std::string quoted = "'";
  // Example: Q("it's") gives 'it''s'.
  for (char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return quoted + "'";
}

// Layout pieces: each control at (left, top), children of the page.
std::string Object(const std::string& name, const char* cls, int left, int top, int width, int height,
                   const std::string& props = "") {
  // props must already be indented lines, each ending in a newline. They go between Height and the
  // closing end.
  return "      object " + name + ": " + cls + "\n        Left = " + std::to_string(left) + "\n        Top = " +
         std::to_string(top) + "\n        Width = " + std::to_string(width) + "\n        Height = " +
         std::to_string(height) + "\n" + props + "      end\n";
}
std::string Label(const std::string& name, int top, const char* caption, int left = 8) {
  // The label sits 4 below the row's top, the row of the 21-high edit beside it. Its width is
  // fixed at 160.
  return Object(name, "TLabel", left, top + 4, 160, 13, "        Caption = " + Q(caption) + "\n");
}
std::string RealEdit(const std::string& name, int top, int left = 176, int width = 97) {
  // The OnChange text must match a name registered with table.On in the constructor. The binding
  // goes by this text, so renaming either side breaks it.
  return Object(name, "TEdit", left, top, width, 21, "        OnChange = OnChange_DoubleValidator\n");
}
std::string IntEdit(const std::string& name, int top, int left = 176) {
  return Object(name, "TEdit", left, top, 97, 21, "        OnChange = OnChange_IntValidator\n");
}
std::string Check(const std::string& name, int left, int top, const char* caption, const std::string& more = "") {
  return Object(name, "TCheckBox", left, top, 220, 17, "        Caption = " + Q(caption) + "\n" + more);
}
// style defaults to a pick-only list. The hatch line type passes csDropDown, which lets text
// outside the list be typed, so CheckFields must check it.
std::string Combo(const std::string& name, int top, std::initializer_list<const char*> items,
                  const char* style = "csDropDownList") {
  std::string list = "        Style = " + std::string(style) + "\n        Items.Strings = (";
  for (const char* item : items) list += "\n          " + Q(item);
  return Object(name, "TComboBox", 176, top, 145, 21, list + ")\n");
}
std::string Button(const std::string& name, int left, int top, const char* caption, const char* click,
                   int width = 121) {
  return Object(name, "TButton", left, top, width, 25,
                "        Caption = " + Q(caption) + "\n        OnClick = " + click + "\n");
}
std::string Tab(const char* name, const char* caption, const std::string& body, bool visible = true) {
  // visible false adds TabVisible = False; only the palette page uses it.
  return std::string("    object ") + name + ": TTabSheet\n      Caption = " + Q(caption) + "\n" +
         (visible ? "" : "      TabVisible = False\n") + body + "    end\n";
}

// Builds one font page. The prefix p goes in front of every control name, so the text font page
// has "FontsLB" and the dimension one "DFontsLB". These names must match the two rows of kNames in
// the constructor and the label names in NumberFields.
std::string FontPage(const char* tab, const char* caption, const std::string& p) {
  return Tab(tab, caption,
             Label(p + "FontL", 8, "Font:") +
                 Object(p + "FontsLB", "TListBox", 8, 24, 160, 280, "        Sorted = True\n") +
                 Label(p + "CHeightL", 24, "Character height:", 176) + RealEdit(p + "CHeightE", 40) +
                 Label(p + "LDistL", 64, "Line distance:", 176) + RealEdit(p + "LDistE", 80) +
                 Label(p + "AlignL", 104, "Align:", 176) + Combo(p + "AlignCB", 120, {"Left", "Right", "Center"}) +
                 Label(p + "DirL", 144, "Direction:", 176) + Combo(p + "DirCB", 160, {"Horizontal", "Vertical"}) +
                 Check(p + "ItalicsCheck", 176, 188, "Italics:") +
                 Label(p + "AddonsL", 204, "Addons:", 176) +
                 Combo(p + "AddonsCB", 220, {"None", "Underline", "Overscore", "Frame"}) +
                 Label(p + "CWidthPL", 244, "Char width in % of height:", 176) + IntEdit(p + "CWidthPE", 244, 376) +
                 Label(p + "CDistPL", 268, "Char spacing in % of height:", 176) + IntEdit(p + "CDistPE", 268, 376) +
                 Check(p + "ProportionalCheck", 176, 296, "Proportional:"));
}

const std::string& Layout() {
  // The text is built on the first call and kept in a function-local static, so later calls return
  // the same string. Every name that code binds in the constructor must appear in it.
  static const std::string layout =
      "object SettingsFrm: TSettingsFrm\n"
      "  Caption = 'Settings'\n"
      "  BorderStyle = bsDialog\n"
      "  ClientWidth = 503\n"
      "  ClientHeight = 393\n"
      "  Position = poScreenCenter\n"
      "  OnShow = FormShow\n"
      "  object BottomPanel: TPanel\n"
      "    Align = alBottom\n"
      "    Height = 41\n"
      "    BevelOuter = bvNone\n"
      "    TabOrder = 1\n" +
      Object("Button12", "TButton", 8, 8, 81, 25, "        Caption = '&Set default'\n        OnClick = IniCommitActionExecute\n") +
      Object("Button13", "TButton", 96, 8, 81, 25, "        Caption = '&Get default'\n        OnClick = IniRevertActionExecute\n") +
      Object("Button10", "TButton", 256, 8, 75, 25, "        Caption = 'Ok'\n        Default = True\n        OnClick = OkClick\n") +
      Object("Button11", "TButton", 336, 8, 75, 25, "        Caption = 'Cancel'\n        Cancel = True\n        ModalResult = mrCancel\n") +
      Object("Button7", "TButton", 416, 8, 75, 25, "        Caption = 'Apply'\n        OnClick = ApplyActionExecute\n") +
      "  end\n"
      "  object PageControl1: TPageControl\n"
      "    Align = alClient\n" +
      Tab("GeneralTab", "General",
          Label("DescrL", 8, "&Description:") + Object("DescrE", "TEdit", 176, 8, 305, 21) +
              Object("BkColorGroup", "TGroupBox", 8, 36, 473, 45,
                     "        Caption = '&Background colour'\n" +
                         Object("BkColorDefaultCheck", "TRadioButton", 8, 18, 100, 17,
                                "        Caption = 'Default'\n        Checked = True\n        OnClick = BkColorCheckClick\n") +
                         Object("BkColorUserdefinedCheck", "TRadioButton", 168, 18, 100, 17,
                                "        Caption = 'User defined:'\n        OnClick = BkColorCheckClick\n") +
                         Object("BkColorBtn", "TColorBtn", 280, 14, 57, 25,
                                "        Caption = '>>>'\n        Color = clSilver\n        OnClick = ColorBtnClick\n")) +
              Label("SelColorL", 92, "&Selection colour:") +
              Object("SelColorBtn", "TColorBtn", 176, 88, 57, 25, "        Color = 65280\n        OnClick = ColorBtnClick\n") +
              Label("MoveColorL", 120, "&Move colour:") +
              Object("MoveColorBtn", "TColorBtn", 176, 116, 57, 25, "        Color = 16776960\n        OnClick = ColorBtnClick\n") +
              Label("DwgOriginXL", 148, "Drawing origin &X:") + RealEdit("DwgOriginXE", 148) +
              Label("DwgOriginYL", 172, "Drawing origin &Y:") + RealEdit("DwgOriginYE", 172) +
              Label("DwgSizeXL", 196, "Drawing size &X:") + RealEdit("DwgSizeXE", 196) +
              Label("DwgSizeYL", 220, "Drawing size &Y:") + RealEdit("DwgSizeYE", 220) +
              Label("AutosaveL", 248, "&Autosave time:") + IntEdit("AutosaveE", 248) +
              Check("BackupCheck", 8, 276, "Backup copies (*.bak):")) +
      Tab("PathsTab", "Paths",
          Label("DwgDirL", 8, "Dra&wing directory:") + Object("DwgDirE", "TDirectoryEdit", 176, 8, 305, 21) +
              Label("SymDirL", 36, "Sym&bol directory:") + Object("SymDirE", "TDirectoryEdit", 176, 36, 305, 21) +
              Label("TplDirL", 64, "&Template directory:") + Object("TplDirE", "TDirectoryEdit", 176, 64, 305, 21) +
              Label("DefTplFileL", 92, "De&fault template:") +
              Object("DefTplFileE", "TFilenameEdit", 176, 92, 305, 21,
                     "        Filter = 'vexaCAD templates (*.tpl)|*.tpl|All files (*.*)|*.*'\n"
                     "        DialogTitle = 'Default template'\n") +
              Label("InetHomeSiteL", 120, "&Internet home site:") + Object("InetHomeSiteE", "TEdit", 176, 120, 305, 21)) +
      FontPage("TextFontTab", "Text font", "") +
      Tab("DimensionTab", "Dimension",
          Label("DecimalsL", 8, "Number of &decimal places:") + IntEdit("DecimalsE", 8) +
              Check("CutZeroesCheck", 8, 36, "C&utting decimal zeroes:") +
              Label("ArrowTypeL", 60, "Arrow &type:") +
              Combo("ArrowTypeCB", 60, {"Empty arrow", "Filled arrow", "Slash", "Circle"}) +
              Label("ArrowSizeL", 88, "Arrow &size:") + RealEdit("ArrowSizeE", 88) +
              Label("GuideLTypeL", 116, "&Guiding lines' type:") + Combo("GuideLTypeCB", 116, {"To the object", "Short"}) +
              Label("GuideLOverL", 144, "Guiding lines' &overhang:") + RealEdit("GuideLOverE", 144) +
              Label("RefDimDistL", 172, "&Distance of ref. dimensions:") + RealEdit("RefDimDistE", 172) +
              Label("ScaleL", 200, "&Scale:") + RealEdit("ScaleLeftE", 200, 176, 57) +
              Label("ScaleColonL", 200, ":", 238) + RealEdit("ScaleRightE", 200, 248, 57) +
              Button("Button5", 176, 232, "Font...", "Button5Click", 75)) +
      FontPage("DimTextFontTab", "Dimension text font", "D") +
      Tab("HatchTab", "Hatch",
          Label("HLinesL", 0, "Lines only") + Label("HLWidthL", 16, "Line &width:") + RealEdit("HLWidthE", 16) +
              Label("HLDistL", 40, "Line &distance:") + RealEdit("HLDistE", 40) + Label("HLTypeL", 64, "Line type:") +
              Combo("HLTypeCB", 64, {"Polna", "Črtkana", "Pikčasta", "Črta/pika", "Črta/pika/pika"}, "csDropDown") +
              Label("HBothL", 92, "Lines and symbols") + Label("HAngleL", 108, "Hatch &angle:") + RealEdit("HAngleE", 108) +
              Label("HOrgL", 132, "Origin:  X:") + RealEdit("HOrgXE", 132, 176, 57) + Label("HOrgYL", 132, "Y:", 240) +
              RealEdit("HOrgYE", 132, 256, 57) + Check("HRotateWithObjectCheck", 8, 158, "Rotate with object") +
              Label("HSymbolsL", 180, "Symbols only") + Label("HSDistXL", 196, "Distance &X:") +
              RealEdit("HSDistXE", 196, 176, 57) + Label("HSDistYL", 196, "Distance &Y:", 240) +
              RealEdit("HSDistYE", 196, 320, 57) + Label("HSScaleXL", 220, "Scale &factor X:") +
              RealEdit("HSScaleXE", 220, 176, 57) + Label("HSScaleYL", 220, "Scale fac&tor Y:", 240) +
              RealEdit("HSScaleYE", 220, 320, 57) + Label("HSAngleL", 244, "Sy&mbol angle:") + RealEdit("HSAngleE", 244) +
              Label("HSNameL", 268, "Symbol &name:") +
              Object("HSNameE", "TEdit", 176, 268, 200, 21,
                     "        Enabled = False\n        ReadOnly = True\n        OnChange = OnChange_DoubleValidator\n") +
              Object("SymbolBtn", "TButton", 384, 266, 97, 25, "        Caption = '&Symbol...'\n        OnClick = SymbolBtnClick\n")) +
      Tab("OtherTab", "Other",
          Button("Button1", 8, 8, "Colour palette...", "Button1Click") + Button("Grid", 8, 40, "&Grid...", "GridClick") +
              Button("Group", 8, 72, "Gro&up...", "GroupClick") +
              Button("DefObject", 8, 104, "Default object...", "DefObjectClick") +
              Button("Button6", 8, 136, "Protection...", "ProtectClick") +
              Label("EmfL", 8, "EMF export settings", 144) +
              Check("SelectiveToEmfFileCheck", 144, 28, "Selective export to file") +
              Check("SelectiveToEmfClipboardCheck", 144, 52, "Selective export to clipboard") +
              Label("StartupL", 84, "Document startup settings", 144) +
              Check("OpenInGroupViewCheck", 144, 104, "Open in group/page view") +
              Check("AutoOpenTiledCheck", 144, 128, "Auto-open empty page too", "        OnClick = AutoOpenTiledCheckClick\n") +
              Object("OpenEmptyRadio", "TRadioButton", 160, 152, 200, 17, "        Caption = 'Empty, same dimension'\n") +
              Object("OpenDefaultTemplateRadio", "TRadioButton", 160, 176, 200, 17,
                     "        Caption = 'Default template'\n        Checked = True\n") +
              Object("OpenAnyTemplateRadio", "TRadioButton", 160, 200, 200, 17, "        Caption = 'Ask for template'\n")) +
      Tab("PaletteTab", "Colour palette", Object("PaletteColorsLB", "TListBox", 8, 8, 200, 250), false) +
      "  end\n"
      "  object ColorDlg: TColorDialog\n"
      "  end\n"
      "end\n";
  return layout;
}

// A bare int would be ambiguous between these two overloads, so integer record fields are widened
// to int64_t at each call, as in NumberText(int64_t{dim->precision}).
std::string NumberText(double value) { return RealText(value); }
std::string NumberText(int64_t value) { return std::to_string(value); }

void SelectEntry(vcl::TComboBox* box, int index) {
  // An index outside the items, such as a record value of 7 in a three-entry box, leaves nothing
  // selected (-1) instead of an out-of-range index.
  box->SetItemIndex(index >= 0 && index < static_cast<int>(box->Items().size()) ? index : -1);
}

// The one settings form. ShowSettingsForm creates it on first use, and only FreeSettingsForm
// destroys it.
std::unique_ptr<TSettingsFrm> runForm;

}  // namespace

// One numeric edit: the label that names it in a message, and what it may
// hold.
struct TSettingsFrm::NumberField {
  vcl::TEdit* edit;
  // The tab holding the edit. CheckFields skips fields on a disabled tab and brings this tab
  // forward when it refuses the field.
  vcl::TTabSheet* page;
  // The component name of the label, not its caption. FieldName turns it into the caption text
  // shown in messages.
  std::string label;
  // true reads the text with ReadIntField and range; false reads it with ReadRealField and real.
  // The member not chosen is ignored.
  bool integer;
  IntField range;
  RealField real;
};

std::vector<std::string> ListFontNames() {
  std::vector<std::string> names;
  // Keeps the names that are non-empty and shorter than Info::TextInfo::FontNameSize. It then
  // sorts them and drops duplicates, since std::unique needs sorted input, so the list boxes show
  // each name once, in order.
  FontNames all = CollectFontNames();
  for (int i = 0; i < all.Count(); ++i) {
    std::string name = all[i].CStr();
    if (!name.empty() && name.size() < static_cast<size_t>(Info::TextInfo::FontNameSize)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

int EntryOfText(const vcl::TComboBox* box) {
  // Compares the box's text with each item exactly. With csDropDown the typed text can differ from
  // every item, and then the result is -1.
  const auto& items = box->Items();
  auto found = std::find(items.begin(), items.end(), box->Text());
  return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

// Type 0 means a vector font name and 1 any other. ShowFont passes type == 0 to FindFontName with
// the same meaning.
unsigned char FontTypeOf(const std::string& name) { return IsVectorFontName(name) ? 0 : 1; }

std::string WithTrailingSeparator(const std::string& folder) {
  // A slash is added only when the folder ends in neither separator. An empty folder stays empty,
  // so a bare "/" is never stored.
  if (folder.empty() || folder.back() == '/' || folder.back() == '\\') return folder;
  return folder + "/";
}

std::string_view TSettingsFrm::BuiltInLayout() { return Layout(); }

// The table must hold every control name and handler name before InitializeForm receives it
// together with the layout text.
TSettingsFrm::TSettingsFrm(vcl::TComponent* owner, HWND parentWindow) : TForm(owner, parentWindow) {
  vcl::TFormTable table;
  table.Add("PageControl1", PageControl1);
  table.Add("GeneralTab", GeneralTab);
  table.Add("PathsTab", PathsTab);
  table.Add("TextFontTab", TextFontTab);
  table.Add("DimensionTab", DimensionTab);
  table.Add("DimTextFontTab", DimTextFontTab);
  table.Add("HatchTab", HatchTab);
  table.Add("OtherTab", OtherTab);
  table.Add("PaletteTab", PaletteTab);
  table.Add("DescrE", DescrE);
  table.Add("BkColorDefaultCheck", BkColorDefaultCheck);
  table.Add("BkColorUserdefinedCheck", BkColorUserdefinedCheck);
  table.Add("BkColorBtn", BkColorBtn);
  table.Add("SelColorBtn", SelColorBtn);
  table.Add("MoveColorBtn", MoveColorBtn);
  table.Add("DwgOriginXE", DwgOriginXE);
  table.Add("DwgOriginYE", DwgOriginYE);
  table.Add("DwgSizeXE", DwgSizeXE);
  table.Add("DwgSizeYE", DwgSizeYE);
  table.Add("AutosaveE", AutosaveE);
  table.Add("BackupCheck", BackupCheck);
  table.Add("DwgDirE", DwgDirE);
  table.Add("SymDirE", SymDirE);
  table.Add("TplDirE", TplDirE);
  table.Add("DefTplFileE", DefTplFileE);
  table.Add("InetHomeSiteE", InetHomeSiteE);
  for (auto [p, page] : {std::pair<const char*, FontPageControls*>{"", &textFont}, {"D", &dimFont}}) {
    // The names live as long as the table: static strings per prefix.
    static const char* const kNames[2][10] = {
        {"FontsLB", "CHeightE", "LDistE", "AlignCB", "DirCB", "ItalicsCheck", "AddonsCB", "CWidthPE", "CDistPE",
         "ProportionalCheck"},
        {"DFontsLB", "DCHeightE", "DLDistE", "DAlignCB", "DDirCB", "DItalicsCheck", "DAddonsCB", "DCWidthPE",
         "DCDistPE", "DProportionalCheck"}};
    // *p is the first character of the prefix, zero for the text font page. So "" takes row 0 of
    // kNames and "D" takes row 1.
    const char* const* n = kNames[*p ? 1 : 0];
    table.Add(n[0], page->fonts);
    table.Add(n[1], page->height);
    table.Add(n[2], page->lineDistance);
    table.Add(n[3], page->align);
    table.Add(n[4], page->direction);
    table.Add(n[5], page->italics);
    table.Add(n[6], page->addons);
    table.Add(n[7], page->widthPerCent);
    table.Add(n[8], page->spacingPerCent);
    table.Add(n[9], page->proportional);
  }
  table.Add("DecimalsE", DecimalsE);
  table.Add("CutZeroesCheck", CutZeroesCheck);
  table.Add("ArrowTypeCB", ArrowTypeCB);
  table.Add("ArrowSizeE", ArrowSizeE);
  table.Add("GuideLTypeCB", GuideLTypeCB);
  table.Add("GuideLOverE", GuideLOverE);
  table.Add("RefDimDistE", RefDimDistE);
  table.Add("ScaleLeftE", ScaleLeftE);
  table.Add("ScaleRightE", ScaleRightE);
  table.Add("Button5", Button5);
  table.Add("HLWidthE", HLWidthE);
  table.Add("HLDistE", HLDistE);
  table.Add("HLTypeCB", HLTypeCB);
  table.Add("HAngleE", HAngleE);
  table.Add("HOrgXE", HOrgXE);
  table.Add("HOrgYE", HOrgYE);
  table.Add("HRotateWithObjectCheck", HRotateWithObjectCheck);
  table.Add("HSDistXE", HSDistXE);
  table.Add("HSDistYE", HSDistYE);
  table.Add("HSScaleXE", HSScaleXE);
  table.Add("HSScaleYE", HSScaleYE);
  table.Add("HSAngleE", HSAngleE);
  table.Add("HSNameE", HSNameE);
  table.Add("SymbolBtn", SymbolBtn);
  table.Add("Button1", Button1);
  table.Add("Grid", Grid);
  table.Add("Group", Group);
  table.Add("DefObject", DefObject);
  table.Add("Button6", Button6);
  table.Add("SelectiveToEmfFileCheck", SelectiveToEmfFileCheck);
  table.Add("SelectiveToEmfClipboardCheck", SelectiveToEmfClipboardCheck);
  table.Add("OpenInGroupViewCheck", OpenInGroupViewCheck);
  table.Add("AutoOpenTiledCheck", AutoOpenTiledCheck);
  table.Add("OpenEmptyRadio", OpenEmptyRadio);
  table.Add("OpenDefaultTemplateRadio", OpenDefaultTemplateRadio);
  table.Add("OpenAnyTemplateRadio", OpenAnyTemplateRadio);
  table.Add("BottomPanel", BottomPanel);
  table.Add("Button12", Button12);
  table.Add("Button13", Button13);
  table.Add("Button10", Button10);
  table.Add("Button11", Button11);
  table.Add("Button7", Button7);
  table.Add("ColorDlg", ColorDlg);
  table.On("FormShow", this, &TSettingsFrm::FormShow);
  table.On("ApplyActionExecute", this, &TSettingsFrm::ApplyActionExecute);
  table.On("IniCommitActionExecute", this, &TSettingsFrm::IniCommitActionExecute);
  table.On("IniRevertActionExecute", this, &TSettingsFrm::IniRevertActionExecute);
  table.On("OkClick", this, &TSettingsFrm::OkClick);
  table.On("OnChange_DoubleValidator", this, &TSettingsFrm::OnChange_DoubleValidator);
  table.On("OnChange_IntValidator", this, &TSettingsFrm::OnChange_IntValidator);
  table.On("BkColorCheckClick", this, &TSettingsFrm::BkColorCheckClick);
  table.On("AutoOpenTiledCheckClick", this, &TSettingsFrm::AutoOpenTiledCheckClick);
  table.On("ColorBtnClick", this, &TSettingsFrm::ColorBtnClick);
  table.On("Button5Click", this, &TSettingsFrm::Button5Click);
  table.On("SymbolBtnClick", this, &TSettingsFrm::SymbolBtnClick);
  table.On("Button1Click", this, &TSettingsFrm::Button1Click);
  table.On("GridClick", this, &TSettingsFrm::GridClick);
  table.On("GroupClick", this, &TSettingsFrm::GroupClick);
  table.On("DefObjectClick", this, &TSettingsFrm::DefObjectClick);
  table.On("ProtectClick", this, &TSettingsFrm::ProtectClick);
  // The folder edits are titled only after this call.
  InitializeForm("TSettingsFrm", BuiltInLayout(), table);
  // The folder choosers are titled by the language module.
  DwgDirE->DialogTitle = ModuleString(kStringDrawingFolder, "Imenik slik");
  SymDirE->DialogTitle = ModuleString(kStringBlocksFolder, "Imenik simbolov");
  TplDirE->DialogTitle = ModuleString(kStringTemplateFolder, "Imenik predlog");
}

// Lists every numeric edit in the order CheckFields visits them: General, text font, dimension
// text font, Dimension, then Hatch. The first refused field in that order is the one reported.
std::vector<TSettingsFrm::NumberField> TSettingsFrm::NumberFields() const {
  const RealField any = RealField::Any;
  const RealField positive = RealField::Positive;
  // A placeholder range for the real fields; only integer fields read range.
  const IntField none{0, 0};
  std::vector<NumberField> fields = {
      {DwgOriginXE, GeneralTab, "DwgOriginXL", false, none, any},
      {DwgOriginYE, GeneralTab, "DwgOriginYL", false, none, any},
      {DwgSizeXE, GeneralTab, "DwgSizeXL", false, none, positive},
      {DwgSizeYE, GeneralTab, "DwgSizeYL", false, none, positive},
      {AutosaveE, GeneralTab, "AutosaveL", true, kAutosaveField, any},
  };
  // The two font pages differ only in their controls, their tab and the prefix of their label
  // names.
  for (auto [page, tab, prefix] : {std::tuple{&textFont, TextFontTab, ""}, std::tuple{&dimFont, DimTextFontTab, "D"}}) {
    fields.push_back({page->height, tab, std::string(prefix) + "CHeightL", false, none, any});
    fields.push_back({page->lineDistance, tab, std::string(prefix) + "LDistL", false, none, any});
    fields.push_back({page->widthPerCent, tab, std::string(prefix) + "CWidthPL", true, kPerCentField, any});
    fields.push_back({page->spacingPerCent, tab, std::string(prefix) + "CDistPL", true, kPerCentField, any});
  }
  // Both scale edits name "ScaleL", so a refusal of either uses the caption "Scale". HOrgXE names
  // "HOrgL", whose caption "Origin:  X:" becomes "Origin X".
  std::vector<NumberField> rest = {
      {DecimalsE, DimensionTab, "DecimalsL", true, kDecimalsField, any},
      {ArrowSizeE, DimensionTab, "ArrowSizeL", false, none, any},
      {GuideLOverE, DimensionTab, "GuideLOverL", false, none, any},
      {RefDimDistE, DimensionTab, "RefDimDistL", false, none, any},
      {ScaleLeftE, DimensionTab, "ScaleL", false, none, positive},
      {ScaleRightE, DimensionTab, "ScaleL", false, none, positive},
      {HLWidthE, HatchTab, "HLWidthL", false, none, any},
      {HLDistE, HatchTab, "HLDistL", false, none, any},
      {HAngleE, HatchTab, "HAngleL", false, none, any},
      {HOrgXE, HatchTab, "HOrgL", false, none, any},
      {HOrgYE, HatchTab, "HOrgYL", false, none, any},
      {HSDistXE, HatchTab, "HSDistXL", false, none, any},
      {HSDistYE, HatchTab, "HSDistYL", false, none, any},
      {HSScaleXE, HatchTab, "HSScaleXL", false, none, any},
      {HSScaleYE, HatchTab, "HSScaleYL", false, none, any},
      {HSAngleE, HatchTab, "HSAngleL", false, none, any},
  };
  fields.insert(fields.end(), rest.begin(), rest.end());
  return fields;
}

std::string TSettingsFrm::FieldName(const std::string& label) const {
  // Falls back to the component name itself when no component has that name or the component is
  // not a label.
  auto* shown = dynamic_cast<const vcl::TLabel*>(FindComponent(label));
  return shown ? CaptionAsName(shown->Caption()) : label;
}

void TSettingsFrm::RefuseField(vcl::TTabSheet* page, vcl::TWinControl* field, const std::string& label,
                               const std::string& why) {
  // The page is brought forward first so the field can take focus. Focus is tried only when the
  // form has a window handle and the control can take it.
  PageControl1->SetActivePage(page);
  if (HandleAllocated() && field->CanFocus()) field->SetFocus();
  ShowFormError(Handle(), "\"" + FieldName(label) + "\": " + why);
}

// Stops at the first refused field: it shows that field's page, focuses the field, reports why and
// returns false. Fields on a disabled page are skipped; ApplyToDrawing skips the font, dimension
// and hatch records when their page is disabled.
bool TSettingsFrm::CheckFields() {
  for (const NumberField& field : NumberFields()) {
    if (!field.page->Enabled()) continue;
    const std::string text = field.edit->Text();
    const bool good = field.integer ? ReadIntField(text, field.range).has_value()
                                    : ReadRealField(text, field.real).has_value();
    if (good) continue;
    // SetSelStart(0) puts the caret at the start of the refused text.
    field.edit->SetSelStart(0);
    RefuseField(field.page, field.edit, field.label, RefusalText(text, field.integer, field.range, field.real));
    return false;
  }
  // A hatch line type is one of its entries.
  if (HatchTab->Enabled() && EntryOfText(HLTypeCB) < 0) {
    RefuseField(HatchTab, HLTypeCB, "HLTypeL", ModuleString(kStringNotListed, "Vrednost ni v seznamu veljavnih"));
    return false;
  }
  return true;
}

void FontPageControls::ShowFont(const std::string& name, unsigned char type) {
  // Keeps the record's font name and type as given, even when the list lacks that name. The index
  // FindFontName returns is then selected and remembered in shownEntry_.
  shown_ = {name, type};
  shownEntry_ = FindFontName(fonts->Items(), name.c_str(), type == 0);
  fonts->SetItemIndex(shownEntry_);
}

// If the selection is still the one ShowFont made, the kept name and type come back unchanged. So
// a font missing from the list (-1 on both sides) survives an apply untouched. Any other selection
// gives the listed name with its type from FontTypeOf; no selection gives an empty ChosenFont.
ChosenFont FontPageControls::Font() const {
  const int index = fonts->ItemIndex();
  if (index == shownEntry_) return shown_;
  if (index < 0) return {};
  const std::string& entry = fonts->Items()[static_cast<size_t>(index)];
  return {entry, FontTypeOf(entry)};
}

void TSettingsFrm::LoadFontPage(FontPageControls& page, const Info::TextInfo& text) {
  // The list is filled before ShowFont, because ShowFont searches these items.
  page.fonts->SetItems(fontNames_);
  page.ShowFont(text.CleanFontName().data(), text.type);
  page.height->SetText(NumberText(text.height));
  page.lineDistance->SetText(NumberText(text.lineSpacing));
  // Justification values above 2 show as Center, the last of the three entries.
  SelectEntry(page.align, std::min<int>(text.justification, 2));
  SelectEntry(page.direction, text.direction);
  page.italics->SetChecked(text.italic != 0);
  SelectEntry(page.addons, text.decoration);
  page.widthPerCent->SetText(NumberText(int64_t{text.charWidth}));
  page.spacingPerCent->SetText(NumberText(int64_t{text.charSpacing}));
  page.proportional->SetChecked(text.proportional != 0);
}

void TSettingsFrm::ApplyFontPage(const FontPageControls& page, Info::TextInfo& text) const {
  // Every parsed value is dereferenced without a check, so this must run only after CheckFields
  // has accepted the page's edits.
  const ChosenFont font = page.Font();
  text.SetFontName(font.name.c_str());
  text.type = font.type;
  text.height = *ReadRealField(page.height->Text());
  text.lineSpacing = *ReadRealField(page.lineDistance->Text());
  text.charWidth = static_cast<int16_t>(*ReadIntField(page.widthPerCent->Text(), kPerCentField));
  text.charSpacing = static_cast<int16_t>(*ReadIntField(page.spacingPerCent->Text(), kPerCentField));
  // A combo box with no selection leaves the record's value as it was.
  if (page.align->ItemIndex() >= 0) text.justification = static_cast<unsigned char>(page.align->ItemIndex());
  if (page.direction->ItemIndex() >= 0) text.direction = static_cast<unsigned char>(page.direction->ItemIndex());
  if (page.addons->ItemIndex() >= 0) text.decoration = static_cast<unsigned char>(page.addons->ItemIndex());
  text.italic = page.italics->Checked() ? 1 : 0;
  text.proportional = page.proportional->Checked() ? 1 : 0;
}

void TSettingsFrm::ShowSymbolName() {
  // With no block, the page shows the module's no-symbol text.
  if (!hatchBlock_) {
    HSNameE->SetText(ModuleString(kStringNoSymbol, "(ni simbola)"));
    return;
  }
  // A temporary DSymbol gets the block only so its name can be read; the block is detached again
  // before the probe goes out of scope.
  DSymbol probe;
  probe.SetBlock(hatchBlock_);
  HSNameE->SetText(probe.GetBlockName().CStr());
  probe.SetBlock(nullptr);
}

// Does nothing without a view. Pages whose defaults record is missing are disabled, and their
// controls keep whatever text they held before.
void TSettingsFrm::LoadFromDrawing() {
  if (!view_) return;
  VexaView& view = *view_;
  VexaDoc& doc = view.doc;
  DescrE->SetText(doc.title.CStr());
  BkColorBtn->SetColor(view.BackgroundRGB());
  BkColorDefaultCheck->SetChecked(view.systemBackground);
  BkColorUserdefinedCheck->SetChecked(!view.systemBackground);
  // Called directly so the colour button's enabled state follows the radio choice just loaded.
  BkColorCheckClick(nullptr);
  SelColorBtn->SetColor(static_cast<COLORREF>(view.selectedColor));
  MoveColorBtn->SetColor(static_cast<COLORREF>(doc.switches.modifyColor));
  // The paper is shown as an origin and a size, not as two corners. ApplyToDrawing turns these
  // back into a box.
  const BoundingBox paper = view.Sheet();
  DwgOriginXE->SetText(NumberText(paper.min.x));
  DwgOriginYE->SetText(NumberText(paper.min.y));
  DwgSizeXE->SetText(NumberText(paper.max.x - paper.min.x));
  DwgSizeYE->SetText(NumberText(paper.max.y - paper.min.y));
  AutosaveE->SetText(NumberText(int64_t{VexaFrame::AutoSaveMinutes()}));
  BackupCheck->SetChecked(Vexa::Backup);

  DwgDirE->SetEditText(Vexa::DrawingDir.CStr());
  SymDirE->SetEditText(Vexa::BlocksDir.CStr());
  TplDirE->SetEditText(Vexa::TemplateDir.CStr());
  DefTplFileE->SetEditText(Vexa::Template.CStr());
  InetHomeSiteE->SetText(Vexa::InetHomeSite.CStr());

  // The font list is rebuilt on every load, before either font page is filled.
  fontNames_ = ListFontNames();
  const Info::DefaultsRecords records = view.Defaults();
  TextFontTab->SetEnabled(records.text != nullptr);
  if (records.text) LoadFontPage(textFont, *records.text);
  DimensionTab->SetEnabled(records.dimension != nullptr);
  // The dimension text font page follows the dimension record, because its font lives in
  // dim->text.
  DimTextFontTab->SetEnabled(records.dimension != nullptr);
  if (Info::DimInfo* dim = records.dimension) {
    DecimalsE->SetText(NumberText(int64_t{dim->precision}));
    CutZeroesCheck->SetChecked(dim->cut != 0);
    SelectEntry(ArrowTypeCB, dim->arrowType);
    ArrowSizeE->SetText(NumberText(dim->arrowSize));
    SelectEntry(GuideLTypeCB, dim->extLineType);
    GuideLOverE->SetText(NumberText(dim->extLineOverhang));
    RefDimDistE->SetText(NumberText(dim->offset));
    ScaleLeftE->SetText(NumberText(dim->scaleNom));
    ScaleRightE->SetText(NumberText(dim->scaleDen));
    LoadFontPage(dimFont, dim->text);
  }
  HatchTab->SetEnabled(records.hatch != nullptr);
  SymbolBtn->SetEnabled(records.hatch != nullptr);
  if (Info::SrafInfo* sraf = records.hatch) {
    HLWidthE->SetText(NumberText(*sraf->line.width.Value()));
    HLDistE->SetText(NumberText(sraf->lineDistance));
    SelectEntry(HLTypeCB, *sraf->line.lineType.Value());
    // Angles are shown in degrees and stored back through Angle(value, true).
    HAngleE->SetText(NumberText(sraf->angle.Degrees()));
    HOrgXE->SetText(NumberText(sraf->origin.x));
    HOrgYE->SetText(NumberText(sraf->origin.y));
    HRotateWithObjectCheck->SetChecked(sraf->rotateWithObject != 0);
    HSDistXE->SetText(NumberText(sraf->dx));
    HSDistYE->SetText(NumberText(sraf->dy));
    HSScaleXE->SetText(NumberText(sraf->symbol.scaleX));
    HSScaleYE->SetText(NumberText(sraf->symbol.scaleY));
    HSAngleE->SetText(NumberText(sraf->symbol.rotation.Degrees()));
    // hatchBlock_ holds the block the page shows. The symbol chooser may replace it, and only
    // ApplyToDrawing puts it into the record.
    hatchBlock_ = sraf->symbol.Block();
    ShowSymbolName();
  }
  // Each check shows the opposite of the view's all-to-file or all-to-clipboard flag;
  // ApplyToDrawing inverts them again.
  SelectiveToEmfFileCheck->SetChecked(!view.emfAllToFile);
  SelectiveToEmfClipboardCheck->SetChecked(!view.emfAllToClipboard);
  OpenInGroupViewCheck->SetChecked(doc.openInGroupView != 0);
  AutoOpenTiledCheck->SetChecked(doc.autoOpen != AutoOpenOff);
  OpenEmptyRadio->SetChecked(doc.autoOpen == AutoOpenSameSize);
  OpenAnyTemplateRadio->SetChecked(doc.autoOpen == AutoOpenAskTemplate);
  // Every value other than the two explicit ones, off included, selects the default-template
  // radio. When off, the tiled check is cleared, and the call below disables all three radios.
  OpenDefaultTemplateRadio->SetChecked(doc.autoOpen != AutoOpenSameSize && doc.autoOpen != AutoOpenAskTemplate);
  AutoOpenTiledCheckClick(nullptr);
}

// Writes the controls back into the view, the document, the globals and the defaults records.
// Every numeric edit is parsed with a bare dereference, so CheckFields must have accepted them
// first. Does nothing without a view.
void TSettingsFrm::ApplyToDrawing() {
  if (!view_) return;
  VexaView& view = *view_;
  VexaDoc& doc = view.doc;
  doc.title = DescrE->Text().c_str();
  view.systemBackground = BkColorDefaultCheck->Checked();
  // The default background takes the system window colour. The button keeps the user's colour for
  // the next switch.
  view.background = view.systemBackground ? owl::TColor::SysColor(COLOR_WINDOW)
                                          : owl::TColor(static_cast<COLORREF>(BkColorBtn->Color()));
  view.SetBkgndColor(view.BackgroundRGB());
  view.selectedColor = owl::TColor(static_cast<COLORREF>(SelColorBtn->Color()));
  doc.switches.modifyColor = owl::TColor(static_cast<COLORREF>(MoveColorBtn->Color()));
  // The paper values are read here but applied only at the end, after all other settings are
  // stored.
  const double originX = *ReadRealField(DwgOriginXE->Text());
  const double originY = *ReadRealField(DwgOriginYE->Text());
  const double sizeX = *ReadRealField(DwgSizeXE->Text(), RealField::Positive);
  const double sizeY = *ReadRealField(DwgSizeYE->Text(), RealField::Positive);
  // The frame's countdown follows at once; 0 stops it.
  const auto autosave = static_cast<short>(*ReadIntField(AutosaveE->Text(), kAutosaveField));
  owl::TApplication* app = owl::TApplication::Current();
  // Without a current application, a null main window is passed.
  VexaFrame::SetAutoSaveInterval(app ? app->GetMainWindow() : nullptr, autosave);
  Vexa::Backup = BackupCheck->Checked();

  // The edits are rewritten first so the stored folders and the shown text both end in a
  // separator: "dwg" becomes "dwg/".
  for (vcl::TDirectoryEdit* folder : {DwgDirE, SymDirE, TplDirE}) {
    folder->SetEditText(WithTrailingSeparator(folder->EditText()));
  }
  // Stored before SetNativeTemplateFolders, which the comment below ties to these new folders.
  Vexa::DrawingDir = DwgDirE->EditText().c_str();
  Vexa::BlocksDir = SymDirE->EditText().c_str();
  Vexa::TemplateDir = TplDirE->EditText().c_str();
  // Open and Save start in the new folders.
  SetNativeTemplateFolders();
  Vexa::Template = DefTplFileE->EditText().c_str();
  Vexa::InetHomeSite = InetHomeSiteE->Text().c_str();

  const Info::DefaultsRecords records = view.Defaults();
  // Both the record and an enabled page are required. LoadFromDrawing disables the page when the
  // record is missing.
  if (records.text && TextFontTab->Enabled()) ApplyFontPage(textFont, *records.text);
  if (Info::DimInfo* dim = records.dimension; dim && DimensionTab->Enabled()) {
    // CheckFields held the value between 0 and 15, so the cast to unsigned char keeps it.
    dim->precision = static_cast<unsigned char>(*ReadIntField(DecimalsE->Text(), kDecimalsField));
    dim->arrowSize = *ReadRealField(ArrowSizeE->Text());
    dim->extLineOverhang = *ReadRealField(GuideLOverE->Text());
    dim->offset = *ReadRealField(RefDimDistE->Text());
    dim->scaleNom = *ReadRealField(ScaleLeftE->Text(), RealField::Positive);
    dim->scaleDen = *ReadRealField(ScaleRightE->Text(), RealField::Positive);
    if (ArrowTypeCB->ItemIndex() >= 0) dim->arrowType = static_cast<unsigned char>(ArrowTypeCB->ItemIndex());
    if (GuideLTypeCB->ItemIndex() >= 0) dim->extLineType = static_cast<unsigned char>(GuideLTypeCB->ItemIndex());
    dim->cut = CutZeroesCheck->Checked() ? 1 : 0;
    ApplyFontPage(dimFont, dim->text);
  }
  if (Info::SrafInfo* sraf = records.hatch; sraf && HatchTab->Enabled()) {
    sraf->angle = Angle(*ReadRealField(HAngleE->Text()), true);
    sraf->rotateWithObject = HRotateWithObjectCheck->Checked() ? 1 : 0;
    sraf->origin = VPt(*ReadRealField(HOrgXE->Text()), *ReadRealField(HOrgYE->Text()));
    sraf->dy = *ReadRealField(HSDistYE->Text());
    sraf->dx = *ReadRealField(HSDistXE->Text());
    sraf->lineDistance = *ReadRealField(HLDistE->Text());
    sraf->line.width.SetOwn(*ReadRealField(HLWidthE->Text()));
    // CheckFields made sure the text matches an entry, so the index is at least 0.
    sraf->line.lineType.SetOwn(static_cast<char>(EntryOfText(HLTypeCB)));
    sraf->symbol.rotation = Angle(*ReadRealField(HSAngleE->Text()), true);
    sraf->symbol.scaleX = *ReadRealField(HSScaleXE->Text());
    sraf->symbol.scaleY = *ReadRealField(HSScaleYE->Text());
    // The block chosen through SymbolBtnClick reaches the record only here. A Cancel never gets
    // here, and the next show reloads hatchBlock_ from the record.
    sraf->symbol.SetBlock(hatchBlock_);
  }

  view.emfAllToFile = !SelectiveToEmfFileCheck->Checked();
  view.emfAllToClipboard = !SelectiveToEmfClipboardCheck->Checked();
  doc.openInGroupView = OpenInGroupViewCheck->Checked() ? 1 : 0;
  // Off whenever the tiled check is cleared, whatever radio is set.
  doc.autoOpen = !AutoOpenTiledCheck->Checked()         ? AutoOpenOff
                 : OpenEmptyRadio->Checked()             ? AutoOpenSameSize
                 : OpenAnyTemplateRadio->Checked()       ? AutoOpenAskTemplate
                                                         : AutoOpenDefaultTemplate;
  // Defaults, colours and the paper: no object of the drawing moved.
  doc.SetDirtyShapesTold();

  // The extent is replaced and the view zoomed to the whole drawing only when the origin or size
  // differs from the current extent, so an unchanged paper keeps the current zoom.
  if (view.shownBlock) {
    BoundingBox& paper = view.shownBlock->extent;
    if (paper.min.x != originX || paper.min.y != originY || paper.max.x - paper.min.x != sizeX ||
        paper.max.y - paper.min.y != sizeY) {
      paper = BoundingBox(VPt(originX, originY), VPt(originX + sizeX, originY + sizeY));
      view.ZoomWhole();
    }
  }
  // Renders again, then invalidates the whole window with erase when it exists, so the new colours
  // and defaults show at once.
  view.RenderAgain();
  if (view.GetHandle()) InvalidateRect(view.GetHandle(), nullptr, TRUE);
}

bool TSettingsFrm::DrawingUnlocked() {
  // Needs view_; both callers check it first. When the drawing stays locked, the protected message
  // is shown and the caller gives up.
  if (UnlockDrawing(view_->doc, Handle())) return true;
  ShowFormError(Handle(), ModuleString(kStringDrawingProtected, "Zaščita - funkcija je prekinjena."));
  return false;
}

void TSettingsFrm::FormShow(vcl::TObject*) { LoadFromDrawing(); }

void TSettingsFrm::ApplyActionExecute(vcl::TObject*) {
  // A locked drawing stops before validation. A refused field leaves the form open with nothing
  // applied.
  if (!view_ || !DrawingUnlocked()) return;
  if (CheckFields()) ApplyToDrawing();
}

// With no view, or with a drawing that stays locked, the form closes with mrOk and nothing is
// applied. Only a refused field keeps it open.
void TSettingsFrm::OkClick(vcl::TObject*) {
  if (view_ && DrawingUnlocked()) {
    if (!CheckFields()) return;  // stays open on the refused field
    ApplyToDrawing();
  }
  SetModalResult(vcl::mrOk);
}

void TSettingsFrm::OnChange_DoubleValidator(vcl::TObject* sender) {
  // Only TEdit senders are filtered; FilterEdit gets the edit each time its text changes.
  if (auto* edit = dynamic_cast<vcl::TEdit*>(sender)) FilterEdit(*edit, NumberKind::Real);
}

void TSettingsFrm::OnChange_IntValidator(vcl::TObject* sender) {
  if (auto* edit = dynamic_cast<vcl::TEdit*>(sender)) FilterEdit(*edit, NumberKind::Integer);
}

// The colour button can be used only while User defined is chosen.
void TSettingsFrm::BkColorCheckClick(vcl::TObject*) { BkColorBtn->SetEnabled(BkColorUserdefinedCheck->Checked()); }

void TSettingsFrm::AutoOpenTiledCheckClick(vcl::TObject*) {
  const bool on = AutoOpenTiledCheck->Checked();
  for (vcl::TRadioButton* radio : {OpenEmptyRadio, OpenDefaultTemplateRadio, OpenAnyTemplateRadio}) {
    radio->SetEnabled(on);
  }
}

// One handler serves all three colour buttons. The dialog starts at the button's colour, and only
// a confirmed choice replaces it.
void TSettingsFrm::ColorBtnClick(vcl::TObject* sender) {
  auto* button = dynamic_cast<vcl::TColorBtn*>(sender);
  if (!button) return;
  ColorDlg->Color = button->Color();
  if (ColorDlg->Execute(Handle())) button->SetColor(ColorDlg->Color);
}

// The Font... button on the Dimension page only switches to the dimension text font page.
void TSettingsFrm::Button5Click(vcl::TObject*) { PageControl1->SetActivePage(DimTextFontTab); }

namespace {

// The hatch page's chooser: the block chosen on the page and not applied
// yet is held as the hatch defaults' block is.
class HatchSymbolChooser : public SelectBlock {
 public:
  // Passes the view, its document and the hatch defaults to SelectBlock. The pending block is only
  // remembered for IsHeldElsewhere.
  HatchSymbolChooser(VexaView& view, const Info::SrafInfo* hatch, XBlock* pending)
      : SelectBlock(&view, view.doc, nullptr, hatch), pending_(pending) {}

 protected:
  // Only the pending block is reported here; SelectBlock then treats it as it treats other held
  // blocks.
  bool IsHeldElsewhere(XBlock* block) override { return block == pending_; }

 private:
  XBlock* pending_;
};

}  // namespace

// Does nothing without a view or a hatch record. A cancelled dialog, or one with no chosen block,
// leaves the page unchanged.
void TSettingsFrm::SymbolBtnClick(vcl::TObject*) {
  if (!view_) return;
  const Info::SrafInfo* hatch = view_->Defaults().hatch;
  if (!hatch) return;
  HatchSymbolChooser chooser(*view_, hatch, hatchBlock_);
  if (chooser.Execute() != IDOK || !chooser.Chosen()) return;
  TakeSymbolBlock(chooser.Chosen());
}

// Measures the block as a symbol with the page's current scale and angle, and proposes its box
// size as the symbol distances. A scale or angle text that does not read counts as 1 or 0.
void TSettingsFrm::TakeSymbolBlock(XBlock* block) {
  hatchBlock_ = block;
  DSymbol probe;
  probe.scaleX = ReadRealField(HSScaleXE->Text()).value_or(1.0);
  probe.scaleY = ReadRealField(HSScaleYE->Text()).value_or(1.0);
  probe.rotation = Angle(ReadRealField(HSAngleE->Text()).value_or(0.0), true);
  probe.SetBlock(block);
  const BoundingBox box = probe.GetBoundingRect(VirtCoordSystem());
  probe.SetBlock(nullptr);
  // The size comes from the box corners. An inverted or non-finite box fails the test below and
  // leaves the distances as typed.
  const double width = box.max.x - box.min.x;
  const double height = box.max.y - box.min.y;
  // A block without extent has no box to space symbols by.
  if (std::isfinite(width) && std::isfinite(height) && width >= 0 && height >= 0) {
    HSDistXE->SetText(NumberText(width));
    HSDistYE->SetText(NumberText(height));
  }
  ShowSymbolName();
}

namespace {
void RunViewCommand(VexaView* view, UINT command) {
  // SendMessage is synchronous, so the command finishes before the click handler returns. Nothing
  // happens without a view window.
  if (view && view->GetHandle()) SendMessage(view->GetHandle(), WM_COMMAND, command, 0);
}
}  // namespace

void TSettingsFrm::Button1Click(vcl::TObject*) { RunViewCommand(view_, kCmColorPalette); }
void TSettingsFrm::GridClick(vcl::TObject*) { RunViewCommand(view_, kCmGrid); }
void TSettingsFrm::GroupClick(vcl::TObject*) { RunViewCommand(view_, kCmGroups); }
void TSettingsFrm::DefObjectClick(vcl::TObject*) { RunViewCommand(view_, kCmDefaultProperties); }
void TSettingsFrm::ProtectClick(vcl::TObject*) {
  // The protection form works directly on the view's document.
  if (view_) ShowProtectionForm(&view_->doc, Handle());
}

// Reuses the one form, points it at view for this modal run and detaches it afterwards. page
// counts PageControl1's tabs from 0; an out-of-range value leaves the active page as it is.
void ShowSettingsForm(VexaView& view, int page) {
  if (!runForm) runForm = std::make_unique<TSettingsFrm>(nullptr);
  runForm->SetView(&view);
  std::vector<vcl::TTabSheet*> pages = runForm->PageControl1->Pages();
  if (page >= 0 && page < static_cast<int>(pages.size())) runForm->PageControl1->SetActivePage(pages[static_cast<size_t>(page)]);
  runForm->ShowModal();
  runForm->SetView(nullptr);
}

// Destroys the form; the next ShowSettingsForm builds a new one.
void FreeSettingsForm() { runForm.reset(); }
