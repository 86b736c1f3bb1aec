#pragma once
// TSettingsFrm: edits one drawing window's settings on six pages (general,
// paths, text font, dimension with its text font, hatch, other) and moves
// the page contents to and from the program's defaults in the settings
// file. Apply and "Set default" check every field of every enabled page
// first: a refused field is selected, named in a message, and nothing is
// applied or written. One form serves the whole run; its opener names the
// window and the page.

#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/browse_edits.h"
#include "platform/vcl/color_btn.h"
#include "platform/vcl/common_dialogs.h"
#include "platform/vcl/form.h"
#include "platform/vcl/page_control.h"
#include "platform/vcl/panels.h"
#include "platform/vcl/std_controls.h"

class VexaView;
class XBlock;

namespace Info {
class TextInfo;
}

// The font a text-font page gives: a name and its type (0 stroke font, 1
// screen font).
struct ChosenFont {
  std::string name;
  unsigned char type = 1;
};

// A text-font page ("Text font" and "Dimension text font"): its controls
// and the font it was filled with.
class FontPageControls {
 public:
  vcl::TListBox* fonts = nullptr;
  vcl::TEdit* height = nullptr;
  vcl::TEdit* lineDistance = nullptr;
  vcl::TComboBox* align = nullptr;
  vcl::TComboBox* direction = nullptr;
  vcl::TCheckBox* italics = nullptr;
  vcl::TComboBox* addons = nullptr;
  vcl::TEdit* widthPerCent = nullptr;
  vcl::TEdit* spacingPerCent = nullptr;
  vcl::TCheckBox* proportional = nullptr;

  // Selects the entry that stands for the font (a record's stroke font
  // "SIMP_SLO" is the list's "SIMP_SLO.DAT"; a font the list lacks selects
  // none) and keeps the font as it was given.
  void ShowFont(const std::string& name, unsigned char type);
  // While the selection stays on the entry ShowFont chose, the font it was
  // given, unchanged; else the selected entry (empty when none).
  ChosenFont Font() const;

 private:
  ChosenFont shown_;
  int shownEntry_ = -1;
};

class TSettingsFrm : public vcl::TForm {
 public:
  explicit TSettingsFrm(vcl::TComponent* owner, HWND parentWindow = nullptr);
  // The layout built into the program; the language module's replaces it.
  static std::string_view BuiltInLayout();

  // The window edited (not owned); set before every showing.
  void SetView(VexaView* view) { view_ = view; }
  VexaView* View() const { return view_; }
  // The hatch symbol's block the form holds (not owned), or null.
  XBlock* HatchSymbolBlock() const { return hatchBlock_; }

  vcl::TPageControl* PageControl1 = nullptr;
  vcl::TTabSheet* GeneralTab = nullptr;
  vcl::TTabSheet* PathsTab = nullptr;
  vcl::TTabSheet* TextFontTab = nullptr;
  vcl::TTabSheet* DimensionTab = nullptr;
  vcl::TTabSheet* DimTextFontTab = nullptr;
  vcl::TTabSheet* HatchTab = nullptr;
  vcl::TTabSheet* OtherTab = nullptr;
  vcl::TTabSheet* PaletteTab = nullptr;
  // General
  vcl::TEdit* DescrE = nullptr;
  vcl::TRadioButton* BkColorDefaultCheck = nullptr;
  vcl::TRadioButton* BkColorUserdefinedCheck = nullptr;
  vcl::TColorBtn* BkColorBtn = nullptr;
  vcl::TColorBtn* SelColorBtn = nullptr;
  vcl::TColorBtn* MoveColorBtn = nullptr;
  vcl::TEdit* DwgOriginXE = nullptr;
  vcl::TEdit* DwgOriginYE = nullptr;
  vcl::TEdit* DwgSizeXE = nullptr;
  vcl::TEdit* DwgSizeYE = nullptr;
  vcl::TEdit* AutosaveE = nullptr;
  vcl::TCheckBox* BackupCheck = nullptr;
  // Paths
  vcl::TDirectoryEdit* DwgDirE = nullptr;
  vcl::TDirectoryEdit* SymDirE = nullptr;
  vcl::TDirectoryEdit* TplDirE = nullptr;
  vcl::TFilenameEdit* DefTplFileE = nullptr;
  vcl::TEdit* InetHomeSiteE = nullptr;
  // Text font, Dimension text font
  FontPageControls textFont;
  FontPageControls dimFont;
  // Dimension
  vcl::TEdit* DecimalsE = nullptr;
  vcl::TCheckBox* CutZeroesCheck = nullptr;
  vcl::TComboBox* ArrowTypeCB = nullptr;
  vcl::TEdit* ArrowSizeE = nullptr;
  vcl::TComboBox* GuideLTypeCB = nullptr;
  vcl::TEdit* GuideLOverE = nullptr;
  vcl::TEdit* RefDimDistE = nullptr;
  vcl::TEdit* ScaleLeftE = nullptr;
  vcl::TEdit* ScaleRightE = nullptr;
  vcl::TButton* Button5 = nullptr;
  // Hatch
  vcl::TEdit* HLWidthE = nullptr;
  vcl::TEdit* HLDistE = nullptr;
  vcl::TComboBox* HLTypeCB = nullptr;
  vcl::TEdit* HAngleE = nullptr;
  vcl::TEdit* HOrgXE = nullptr;
  vcl::TEdit* HOrgYE = nullptr;
  vcl::TCheckBox* HRotateWithObjectCheck = nullptr;
  vcl::TEdit* HSDistXE = nullptr;
  vcl::TEdit* HSDistYE = nullptr;
  vcl::TEdit* HSScaleXE = nullptr;
  vcl::TEdit* HSScaleYE = nullptr;
  vcl::TEdit* HSAngleE = nullptr;
  vcl::TEdit* HSNameE = nullptr;
  vcl::TButton* SymbolBtn = nullptr;
  // Other
  vcl::TButton* Button1 = nullptr;
  vcl::TButton* Grid = nullptr;
  vcl::TButton* Group = nullptr;
  vcl::TButton* DefObject = nullptr;
  vcl::TButton* Button6 = nullptr;
  vcl::TCheckBox* SelectiveToEmfFileCheck = nullptr;
  vcl::TCheckBox* SelectiveToEmfClipboardCheck = nullptr;
  vcl::TCheckBox* OpenInGroupViewCheck = nullptr;
  vcl::TCheckBox* AutoOpenTiledCheck = nullptr;
  vcl::TRadioButton* OpenEmptyRadio = nullptr;
  vcl::TRadioButton* OpenDefaultTemplateRadio = nullptr;
  vcl::TRadioButton* OpenAnyTemplateRadio = nullptr;
  // Bottom panel
  vcl::TPanel* BottomPanel = nullptr;
  vcl::TButton* Button12 = nullptr;
  vcl::TButton* Button13 = nullptr;
  vcl::TButton* Button10 = nullptr;
  vcl::TButton* Button11 = nullptr;
  vcl::TButton* Button7 = nullptr;
  vcl::TColorDialog* ColorDlg = nullptr;

  // Fills every control from the window, its document and the program's
  // settings.
  void LoadFromDrawing();
  // The first field of an enabled page whose text the record cannot take,
  // selected and named in a message; false when there is one.
  bool CheckFields();
  // Writes the pages back (fields already checked).
  void ApplyToDrawing();
  // The pages as the program's defaults, in one rewrite of the settings
  // file; false (with a message naming the file) when it cannot be written.
  bool WriteDefaults();
  // The pages from the program's defaults; a missing key keeps its control.
  void ReadDefaults();

  void FormShow(vcl::TObject* sender);
  void ApplyActionExecute(vcl::TObject* sender);
  void IniCommitActionExecute(vcl::TObject* sender);
  void IniRevertActionExecute(vcl::TObject* sender);
  void OkClick(vcl::TObject* sender);
  void OnChange_DoubleValidator(vcl::TObject* sender);
  void OnChange_IntValidator(vcl::TObject* sender);
  void BkColorCheckClick(vcl::TObject* sender);
  void AutoOpenTiledCheckClick(vcl::TObject* sender);
  void ColorBtnClick(vcl::TObject* sender);
  void Button5Click(vcl::TObject* sender);
  void SymbolBtnClick(vcl::TObject* sender);
  // Takes a chosen hatch symbol block: its name, and as spacing the box of
  // the symbol as the typed factors and angle place it (a box that is not
  // finite leaves the spacing as it was).
  void TakeSymbolBlock(XBlock* block);
  void Button1Click(vcl::TObject* sender);
  void GridClick(vcl::TObject* sender);
  void GroupClick(vcl::TObject* sender);
  void DefObjectClick(vcl::TObject* sender);
  void ProtectClick(vcl::TObject* sender);

 private:
  struct NumberField;
  std::vector<NumberField> NumberFields() const;
  // The field's name: its label's caption as the layout gives it.
  std::string FieldName(const std::string& label) const;
  // Shows the field's page and the field, and says why it was refused.
  void RefuseField(vcl::TTabSheet* page, vcl::TWinControl* field, const std::string& label, const std::string& why);
  bool DrawingUnlocked();
  void LoadFontPage(FontPageControls& page, const Info::TextInfo& text);
  void ApplyFontPage(const FontPageControls& page, Info::TextInfo& text) const;
  void ShowSymbolName();

  VexaView* view_ = nullptr;
  XBlock* hatchBlock_ = nullptr;
  std::vector<std::string> fontNames_;
};

// The font names a text record can hold: screen fonts and the stroke fonts
// (".dat" files), sorted, without names longer than a record takes (a cut
// name would be another font).
std::vector<std::string> ListFontNames();
// The entry an editable list's text names, -1 for none (a typed text that
// matches no entry is no value).
int EntryOfText(const vcl::TComboBox* box);
// Font type of a name: 0 for a stroke font, 1 for a screen font.
unsigned char FontTypeOf(const std::string& name);
// A folder text with its trailing separator ("/" added when it has none).
std::string WithTrailingSeparator(const std::string& folder);

// Opens the run's settings form on a window at a page (made on first use)
// and frees it at shut-down.
void ShowSettingsForm(VexaView& view, int page);
void FreeSettingsForm();
