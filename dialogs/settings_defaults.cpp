// "Set default" and "Get default" of the settings form: the pages to and
// from the program's settings file. Every key goes in one rewrite of the
// file; reading, a key that is there wins and a missing key keeps its
// control.
#include <algorithm>
#include <cstdio>
#include <optional>

#include "annotation/fonts/font_names.h"
#include "dialogs/form_messages.h"
#include "dialogs/pwd_check.h"
#include "dialogs/settings_fields.h"
#include "dialogs/settings_form.h"
#include "dialogs/settings_protection.h"
#include "document/sraf_info_io.h"
#include "model/blocks/block_libraries.h"
#include "model/blocks/x_block.h"
#include "model/defaults/sraf_info.h"
#include "model/document/drawing.h"
#include "model/ini_file.h"
#include "model/vexa_string.h"
#include "platform/win/profile.h"
#include "shell/vexa_view.h"

namespace {

constexpr int kStringSettingsProtected = 990;


void PutString(const char* section, const char* key, const std::string& value) {
  Vexa::IniWriteString(section, key, value.c_str());
}
// The text is read without a check, so it must already parse; WriteDefaults runs CheckFields
// before any Put call. The value is written in RealText's form, not as typed.
void PutReal(const char* section, const char* key, const std::string& text) {
  PutString(section, key, RealText(*ReadRealField(text)));
}
void PutInt(const char* section, const char* key, int64_t value) { PutString(section, key, std::to_string(value)); }
void PutColor(const char* section, const char* key, vcl::TColor color) {
  char text[16];
  // Only the low 24 bits are kept, written as 0x and six hex digits: 0x12345678 is written as
  // 0x345678.
  std::snprintf(text, sizeof text, "0x%06lX", static_cast<unsigned long>(color & 0xFFFFFF));
  PutString(section, key, text);
}

// The whole value of a key, or none when the key is missing.
std::optional<std::string> KeyText(const char* section, const char* key) {
  // A one-character default stands for a missing key, so a key whose value is exactly that
  // character also reads as missing. Values longer than the buffer come back cut short.
  const char kMissing[] = "\x01";
  static char text[4096];
  GetPrivateProfileString(section, key, kMissing, text, sizeof text, Vexa::IniFile());
  if (std::string(text) == kMissing) return std::nullopt;
  return std::string(text);
}
std::optional<double> KeyReal(const char* section, const char* key) {
  std::optional<std::string> text = KeyText(section, key);
  if (!text) return std::nullopt;
  // The key is looked up twice: once to learn that it exists, then through the typed reader, whose
  // 0 default is never used.
  return Vexa::IniReadDouble(section, key, 0);
}
std::optional<long> KeyInt(const char* section, const char* key) {
  if (!KeyText(section, key)) return std::nullopt;
  return Vexa::IniReadLong(section, key, 0);
}

void GetReal(const char* section, const char* key, vcl::TEdit* edit) {
  if (auto value = KeyReal(section, key)) edit->SetText(RealText(*value));
}
void GetInt(const char* section, const char* key, vcl::TEdit* edit) {
  if (auto value = KeyInt(section, key)) edit->SetText(std::to_string(*value));
}
void GetCheck(const char* section, const char* key, vcl::TCheckBox* box) {
  if (auto value = KeyInt(section, key)) box->SetChecked(*value != 0);
}
void GetIndex(const char* section, const char* key, vcl::TComboBox* box) {
  if (auto value = KeyInt(section, key)) {
    // A stored index outside the box's entries clears the selection: with 5 entries, 7 or -2 gives
    // -1.
    box->SetItemIndex(*value >= 0 && *value < static_cast<long>(box->Items().size()) ? static_cast<int>(*value) : -1);
  }
}
// A box with no selection is written as entry 0.
int IndexOrZero(const vcl::TComboBox* box) { return std::max(box->ItemIndex(), 0); }

void WriteFontPage(const FontPageControls& page, const char* section, const std::string& prefix) {
  // Keys carry the prefix, so with "text_" the font name goes under text_fontName. This lets one
  // routine serve both font pages.
  auto key = [&](const char* name) { return prefix + name; };
  const ChosenFont font = page.Font();
  PutString(section, key("fontName").c_str(), font.name);
  PutInt(section, key("type").c_str(), font.type);
  PutReal(section, key("height").c_str(), page.height->Text());
  // The per-cent results are dereferenced unchecked, so these fields must also have passed
  // CheckFields.
  PutInt(section, key("charWidth").c_str(), *ReadIntField(page.widthPerCent->Text(), kPerCentField));
  PutInt(section, key("dist").c_str(), *ReadIntField(page.spacingPerCent->Text(), kPerCentField));
  PutReal(section, key("lineSpacing").c_str(), page.lineDistance->Text());
  PutInt(section, key("just").c_str(), IndexOrZero(page.align));
  PutInt(section, key("dir").c_str(), IndexOrZero(page.direction));
  PutInt(section, key("italics").c_str(), page.italics->Checked() ? 1 : 0);
  PutInt(section, key("prop").c_str(), page.proportional->Checked() ? 1 : 0);
  PutInt(section, key("add").c_str(), IndexOrZero(page.addons));
}

void ReadFontPage(FontPageControls& page, const char* section, const std::string& prefix) {
  auto key = [&](const char* name) { return prefix + name; };
  // No font name keeps the page's font, as the program's own reading of the
  // defaults keeps its font: a text without a font draws nothing legible.
  // The font is taken as new drawings take it, with its type; without one,
  // the entry that stands for the name tells it.
  if (auto name = KeyText(section, key("fontName").c_str()); name && !name->empty()) {
    // A stored type wins, with any non-zero value counting as 1. Without one, FontTypeOf judges
    // the matching entry's text, or the stored name when no entry matches.
    const std::optional<long> type = KeyInt(section, key("type").c_str());
    const int entry = FindFontName(page.fonts->Items(), name->c_str(), true);
    const std::string& typeName = entry >= 0 ? page.fonts->Items()[static_cast<size_t>(entry)] : *name;
    page.ShowFont(*name, type ? static_cast<unsigned char>(*type != 0) : FontTypeOf(typeName));
  }
  GetReal(section, key("height").c_str(), page.height);
  GetInt(section, key("charWidth").c_str(), page.widthPerCent);
  GetInt(section, key("dist").c_str(), page.spacingPerCent);
  GetReal(section, key("lineSpacing").c_str(), page.lineDistance);
  GetIndex(section, key("just").c_str(), page.align);
  GetIndex(section, key("dir").c_str(), page.direction);
  GetCheck(section, key("italics").c_str(), page.italics);
  GetCheck(section, key("prop").c_str(), page.proportional);
  GetIndex(section, key("add").c_str(), page.addons);
}

// "block@file" of a library block read from its file; empty otherwise.
std::string SymbolNameOf(const XBlock* block) {
  // Null, a block not loaded, a drawing without libraries, or a library with no file for the block
  // all give an empty name.
  const Drawing* drawing = block && block->loaded ? block->GetDrawing() : nullptr;
  const BlockLibraries* libraries = drawing ? drawing->blockLibraries : nullptr;
  const char* file = libraries ? libraries->LibraryFileName(*block) : nullptr;
  return file ? std::string(block->name.CStr()) + "@" + file : std::string();
}

}  // namespace

bool TSettingsFrm::WriteDefaults() {
  // Nothing is written while any field fails its check.
  if (!CheckFields()) return false;
  for (vcl::TDirectoryEdit* folder : {DwgDirE, SymDirE, TplDirE}) {
    // The edits themselves take the trailing separator, so the form shows what is saved.
    folder->SetEditText(WithTrailingSeparator(folder->EditText()));
  }
  // Commit below decides success, and its failure is the only write error reported here.
  platform::ProfileBatch batch(Vexa::IniFile());
  if (BkColorDefaultCheck->Checked()) {
    // -1 stands for the system window colour; ReadDefaults treats -1 and a missing key alike.
    PutString("Colors", "background", "-1");
  } else {
    PutColor("Colors", "background", BkColorBtn->Color());
  }
  PutColor("Colors", "selected", SelColorBtn->Color());
  PutColor("Constructing", "modifyColor", MoveColorBtn->Color());
  PutReal("Size", "x", DwgSizeXE->Text());
  PutReal("Size", "y", DwgSizeYE->Text());
  PutInt("Defaults", "AutoSave", *ReadIntField(AutosaveE->Text(), kAutosaveField));
  PutInt("Defaults", "Backup", BackupCheck->Checked() ? 1 : 0);
  PutString("Defaults", "DrawingDir", DwgDirE->EditText());
  PutString("Defaults", "BlocksDir", SymDirE->EditText());
  PutString("Defaults", "TemplateDir", TplDirE->EditText());
  PutString("Defaults", "Template", DefTplFileE->EditText());
  PutString("Defaults", "InetHomeSite", InetHomeSiteE->Text());
  // A disabled page writes none of its keys.
  if (TextFontTab->Enabled()) WriteFontPage(textFont, "TextInfo", "");
  if (DimensionTab->Enabled()) {
    PutInt("DimInfo", "precision", *ReadIntField(DecimalsE->Text(), kDecimalsField));
    PutReal("DimInfo", "arrowSize", ArrowSizeE->Text());
    PutReal("DimInfo", "extLineOverhang", GuideLOverE->Text());
    PutReal("DimInfo", "offset", RefDimDistE->Text());
    PutReal("DimInfo", "scaleNom", ScaleLeftE->Text());
    PutReal("DimInfo", "scaleDen", ScaleRightE->Text());
    PutInt("DimInfo", "arrowType", IndexOrZero(ArrowTypeCB));
    PutInt("DimInfo", "extLineType", IndexOrZero(GuideLTypeCB));
    PutInt("DimInfo", "cut", CutZeroesCheck->Checked() ? 1 : 0);
    WriteFontPage(dimFont, "DimInfo", "text_");
  }
  if (HatchTab->Enabled()) {
    PutReal("SrafInfo", "angle", HAngleE->Text());
    PutInt("SrafInfo", "rotate_with_object", HRotateWithObjectCheck->Checked() ? 1 : 0);
    PutReal("SrafInfo", "origin_x", HOrgXE->Text());
    PutReal("SrafInfo", "origin_y", HOrgYE->Text());
    PutReal("SrafInfo", "dline", HLDistE->Text());
    PutReal("SrafInfo", "line_width", HLWidthE->Text());
    PutInt("SrafInfo", "line_type", EntryOfText(HLTypeCB));
    PutReal("SrafInfo", "dx", HSDistXE->Text());
    PutReal("SrafInfo", "dy", HSDistYE->Text());
    PutReal("SrafInfo", "symbol_factorX", HSScaleXE->Text());
    PutReal("SrafInfo", "symbol_factorY", HSScaleYE->Text());
    PutReal("SrafInfo", "symbol_rotation", HSAngleE->Text());
    PutString("SrafInfo", "symbol_name", SymbolNameOf(hatchBlock_));
  }
  if (View()) {
    View()->doc.palette.WriteIni();
    View()->doc.grid.WriteIni();
  }
  // The check means selective output, so checked is stored as 0 and unchecked as 1; ReadDefaults
  // inverts it back.
  PutInt("Defaults", "OutputAllToEmfFile", SelectiveToEmfFileCheck->Checked() ? 0 : 1);
  PutInt("Defaults", "OutputAllToEmfClipboard", SelectiveToEmfClipboardCheck->Checked() ? 0 : 1);
  if (batch.Commit()) return true;
  // On failure, the error names the settings file and the caller gets false.
  ShowFormError(Handle(), std::string("Nastavitev ni mogoče zapisati v datoteko \"") + Vexa::IniFile() + "\".");
  return false;
}

void TSettingsFrm::ReadDefaults() {
  // A missing key or -1 selects the system window colour and the default box. Any other value is
  // masked to 24 bits and selects the user-defined box.
  if (auto background = KeyInt("Colors", "background"); background && *background != -1) {
    BkColorBtn->SetColor(static_cast<vcl::TColor>(*background) & 0xFFFFFF);
    BkColorUserdefinedCheck->SetChecked(true);
    BkColorDefaultCheck->SetChecked(false);
  } else {
    BkColorBtn->SetColor(GetSysColor(COLOR_WINDOW));
    BkColorDefaultCheck->SetChecked(true);
    BkColorUserdefinedCheck->SetChecked(false);
  }
  // Called as if a box were clicked, once both boxes hold their new state.
  BkColorCheckClick(nullptr);
  if (auto selected = KeyInt("Colors", "selected")) SelColorBtn->SetColor(static_cast<vcl::TColor>(*selected) & 0xFFFFFF);
  if (auto modify = KeyInt("Constructing", "modifyColor")) MoveColorBtn->SetColor(static_cast<vcl::TColor>(*modify) & 0xFFFFFF);
  GetReal("Size", "x", DwgSizeXE);
  GetReal("Size", "y", DwgSizeYE);
  GetInt("Defaults", "AutoSave", AutosaveE);
  GetCheck("Defaults", "Backup", BackupCheck);
  if (auto text = KeyText("Defaults", "Template")) DefTplFileE->SetEditText(*text);
  if (auto text = KeyText("Defaults", "TemplateDir")) TplDirE->SetEditText(*text);
  if (auto text = KeyText("Defaults", "DrawingDir")) DwgDirE->SetEditText(*text);
  if (auto text = KeyText("Defaults", "BlocksDir")) SymDirE->SetEditText(*text);
  if (auto text = KeyText("Defaults", "InetHomeSite")) InetHomeSiteE->SetText(*text);
  ReadFontPage(textFont, "TextInfo", "");
  GetInt("DimInfo", "precision", DecimalsE);
  GetIndex("DimInfo", "arrowType", ArrowTypeCB);
  GetReal("DimInfo", "arrowSize", ArrowSizeE);
  GetIndex("DimInfo", "extLineType", GuideLTypeCB);
  GetReal("DimInfo", "extLineOverhang", GuideLOverE);
  GetReal("DimInfo", "offset", RefDimDistE);
  GetReal("DimInfo", "scaleNom", ScaleLeftE);
  GetReal("DimInfo", "scaleDen", ScaleRightE);
  GetCheck("DimInfo", "cut", CutZeroesCheck);
  ReadFontPage(dimFont, "DimInfo", "text_");
  GetReal("SrafInfo", "angle", HAngleE);
  // Unlike most keys, a missing rotate_with_object unchecks the box instead of keeping its state.
  HRotateWithObjectCheck->SetChecked(KeyInt("SrafInfo", "rotate_with_object").value_or(0) != 0);
  GetReal("SrafInfo", "origin_x", HOrgXE);
  GetReal("SrafInfo", "origin_y", HOrgYE);
  GetReal("SrafInfo", "dx", HSDistXE);
  GetReal("SrafInfo", "dy", HSDistYE);
  GetReal("SrafInfo", "line_width", HLWidthE);
  GetIndex("SrafInfo", "line_type", HLTypeCB);
  GetReal("SrafInfo", "dline", HLDistE);
  GetReal("SrafInfo", "symbol_factorX", HSScaleXE);
  GetReal("SrafInfo", "symbol_factorY", HSScaleYE);
  GetReal("SrafInfo", "symbol_rotation", HSAngleE);
  // Without a view, the hatch block stays null.
  hatchBlock_ = nullptr;
  if (View()) {
    // The record's own reader finds or loads the block the name gives.
    Info::SrafInfo probe;
    probe.document = &View()->doc;
    // The probe reads the whole hatch record from the file just to get its block; the form's other
    // hatch values were read above.
    Info::ReadIni(probe);
    hatchBlock_ = probe.symbol.Block();
    // The block is detached from the probe so that the probe no longer refers to it when it goes
    // out of scope; hatchBlock_ keeps it.
    probe.symbol.SetBlock(nullptr);
    View()->doc.palette.ReadIni();
    View()->doc.grid.ReadIni();
    // The palette and grid take their values from the file straight into the view's document, not
    // into the form, and the view is drawn again with them.
    View()->RenderAgain();
  }
  ShowSymbolName();
  // As in WriteDefaults, the stored value means "all output", so 0 checks the selective box. A
  // missing key leaves it unchecked.
  if (auto all = KeyInt("Defaults", "OutputAllToEmfFile")) SelectiveToEmfFileCheck->SetChecked(*all == 0);
  else SelectiveToEmfFileCheck->SetChecked(false);
  if (auto all = KeyInt("Defaults", "OutputAllToEmfClipboard")) SelectiveToEmfClipboardCheck->SetChecked(*all == 0);
  else SelectiveToEmfClipboardCheck->SetChecked(false);
}

void TSettingsFrm::IniCommitActionExecute(vcl::TObject*) {
  // Saving is refused when the settings are protected and the password is not given or is wrong.
  // Unprotected settings are written without asking.
  if (settings_protection::IsProtected() && !AskPassword(settings_protection::Checker(), Handle())) {
    ShowFormError(Handle(), Vexa::String(kStringSettingsProtected, "Zaščita aktivirana - nastavitev ni mogoče shraniti!").CStr());
    return;
  }
  // The result is dropped here; a failed write has already been reported by WriteDefaults.
  WriteDefaults();
}

// Revert reloads the controls from the file, discarding unsaved edits of every control whose key
// is present.
void TSettingsFrm::IniRevertActionExecute(vcl::TObject*) { ReadDefaults(); }
