// The settings form on a drawing window: loading and applying, the check of
// every field before anything is applied or written, the character filters
// as typed, and the defaults in the settings file.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "dialogs/settings_fields.h"
#include "dialogs/protection_edit.h"
#include "dialogs/settings_form.h"
#include "document/block_choosers/select_block.h"
#include "document/password.h"
#include "model/ini_file.h"
#include "model/setup.h"
#include "platform/win/c_locale.h"
#include "shell/view_openers.h"
#include "tests/annotation/temp_font_folder.h"
#include "tests/dialogs/dialogs_fixture.h"
#include "tests/dialogs/settings_form_fixture.h"

namespace {

using settings_test::SettingsForm;

TEST(SettingsFields, NumbersAreTakenOnlyWhenTheyFitTheirRecord) {
  struct Case {
    std::string text;
    IntField field;
    std::optional<int64_t> value;
  };
  // A nullopt marks text that ReadIntField refuses for that field's record: out of range,
  // negative, empty or with a trailing letter. For example, kDecimalsField takes 15 but not 16,
  // kPerCentField takes 32767 but not 70000, and " 7 " shows that surrounding spaces are accepted.
  const Case ints[] = {
      {"2", kDecimalsField, 2},        {"15", kDecimalsField, 15},       {"16", kDecimalsField, std::nullopt},
      {"300", kDecimalsField, std::nullopt}, {"-1", kDecimalsField, std::nullopt}, {"70000", kPerCentField, std::nullopt},
      {"32767", kPerCentField, 32767}, {"", kPerCentField, std::nullopt}, {"12a", kPerCentField, std::nullopt},
      {" 7 ", kAutosaveField, 7},      {"-5", kAutosaveField, std::nullopt},
  };
  for (const Case& c : ints) EXPECT_EQ(ReadIntField(c.text, c.field), c.value) << c.text;

  // A comma is read as the decimal point. Overflow, nan, inf and a second point are refused, and
  // Positive also refuses zero and negative values.
  EXPECT_EQ(ReadRealField("3.5"), 3.5);
  EXPECT_EQ(ReadRealField("3,5"), 3.5);
  EXPECT_EQ(ReadRealField("1e3"), 1000.0);
  EXPECT_FALSE(ReadRealField("1e999"));
  EXPECT_FALSE(ReadRealField("nan"));
  EXPECT_FALSE(ReadRealField("inf"));
  EXPECT_FALSE(ReadRealField("3.5.1"));
  EXPECT_FALSE(ReadRealField("0", RealField::Positive));
  EXPECT_FALSE(ReadRealField("-2", RealField::Positive));
  EXPECT_EQ(ReadRealField("0.001", RealField::Positive), 0.001);

  // Each value must come back exactly through the C-locale strtod, including the tiny and huge
  // ones. The two checks after the loop show that trailing zeros are dropped and that a whole
  // number has no point.
  for (double value : {1234.5678, 0.1, 1e-300, 297.0, -0.000123456789012345, 1e20}) {
    EXPECT_EQ(platform::StrtodC(RealText(value).c_str()), value) << RealText(value);
  }
  EXPECT_EQ(RealText(1234.5678), "1234.5678");
  EXPECT_EQ(RealText(4.0), "4");
}

TEST(SettingsFields, FontTypesAndFolders) {
  // A name ending in .DAT, in either case, gives type 0; any other name gives 1, and so does the
  // empty name.
  EXPECT_EQ(FontTypeOf("ROMAN.DAT"), 0);
  EXPECT_EQ(FontTypeOf("roman.dat"), 0);
  EXPECT_EQ(FontTypeOf("Arial"), 1);
  EXPECT_EQ(FontTypeOf(""), 1);
  // A separator is added only when none ends the path, a backslash ending is kept, and an empty
  // path stays empty.
  EXPECT_EQ(WithTrailingSeparator("/home/a"), "/home/a/");
  EXPECT_EQ(WithTrailingSeparator("C:\\dwg\\"), "C:\\dwg\\");
  EXPECT_EQ(WithTrailingSeparator(""), "");
  // Every font name the list offers must be shorter than 32 characters.
  for (const std::string& name : ListFontNames()) EXPECT_LT(name.size(), 32u) << name;
}

TEST_F(SettingsForm, ApplyWithoutChangeLeavesTheRecordsEqualButAnAlignmentBeyondCenter) {
  // Justification 5 is shown as list index 2 and written back as 2. The other text fields come
  // back equal, and the apply still marks the document dirty.
  doc->textInfo.justification = 5;
  doc->dimInfo.precision = 4;
  doc->dimInfo.scaleNom = 1234.5678;
  doc->srafInfo.line.lineType.SetOwn(2);
  form->LoadFromDrawing();
  EXPECT_EQ(form->textFont.align->ItemIndex(), 2);
  // The edit shows the drawing's width as opened, which the sheet extent still has after the
  // apply.
  EXPECT_EQ(form->DwgSizeXE->Text(), "200");
  EXPECT_EQ(form->ScaleLeftE->Text(), "1234.5678");
  const Info::TextInfo before = doc->textInfo;
  doc->SetDirty(false);

  form->ApplyActionExecute(nullptr);
  EXPECT_TRUE(boxes.texts.empty());
  EXPECT_EQ(doc->textInfo.justification, 2);
  EXPECT_EQ(doc->textInfo.height, before.height);
  EXPECT_EQ(doc->textInfo.charWidth, before.charWidth);
  EXPECT_EQ(doc->dimInfo.precision, 4);
  EXPECT_EQ(doc->dimInfo.scaleNom, 1234.5678);
  EXPECT_EQ(*doc->srafInfo.line.lineType.Value(), 2);
  EXPECT_EQ(sheet->extent.max.x, 200);
  EXPECT_TRUE(doc->IsDirty());
}

TEST_F(SettingsForm, AnUntouchedFontPageWritesItsFontBackAsItWas) {
  TempFontFolder fonts;
  // Both .DAT files must exist in the font folder for the stroke list to offer them.
  for (const char* file : {"SIMP_SLO.DAT", "ROMAN.DAT"}) std::ofstream(fonts.File(file)) << "font";
  // Stroke fonts are kept without extension; a face the list lacks.
  doc->textInfo.SetFontName("SIMP_SLO");
  doc->textInfo.type = 0;
  doc->dimInfo.text.SetFontName("NoSuchFace");
  doc->dimInfo.text.type = 1;
  form->LoadFromDrawing();
  // The stroke font stored without extension is matched to its .DAT entry. The unknown face leaves
  // the dimension list with no selection.
  const int shown = form->textFont.fonts->ItemIndex();
  ASSERT_GE(shown, 0);
  EXPECT_EQ(form->textFont.fonts->Items()[static_cast<size_t>(shown)], "SIMP_SLO.DAT");
  EXPECT_EQ(form->dimFont.fonts->ItemIndex(), -1);

  // OK on an untouched page writes back the stored names and types, not the list's text.
  form->OkClick(nullptr);
  EXPECT_STREQ(doc->textInfo.fontName, "SIMP_SLO");
  EXPECT_EQ(doc->textInfo.type, 0);
  EXPECT_STREQ(doc->dimInfo.text.fontName, "NoSuchFace");
  EXPECT_EQ(doc->dimInfo.text.type, 1);
  ASSERT_TRUE(form->WriteDefaults());
  // The leading newline keeps the first fragment from matching inside text_fontName, and the CRLF
  // endings make each key match whole.
  for (const char* line : {"\nfontName=SIMP_SLO\r\ntype=0\r\n", "text_fontName=NoSuchFace\r\ntext_type=1\r\n"}) {
    EXPECT_NE(Ini().find(line), std::string::npos) << line << "\n" << Ini();
  }

  // A chosen entry is written as the list names it.
  form->textFont.fonts->SetItemIndex(static_cast<int>(
      std::find(form->textFont.fonts->Items().begin(), form->textFont.fonts->Items().end(), "ROMAN.DAT") -
      form->textFont.fonts->Items().begin()));
  // Once an entry is chosen, its text with extension becomes the font name.
  form->ApplyActionExecute(nullptr);
  EXPECT_STREQ(doc->textInfo.fontName, "ROMAN.DAT");
  EXPECT_EQ(doc->textInfo.type, 0);

  // "Get default" takes the stroke font as new drawings take it; an empty
  // name keeps the page's font.
  WriteIni("[TextInfo]\r\nfontName=SIMP_SLO\r\n[DimInfo]\r\ntext_fontName=\r\n");
  // The empty text_fontName in the file leaves the dimension font as it was.
  form->ReadDefaults();
  form->ApplyActionExecute(nullptr);
  EXPECT_STREQ(doc->textInfo.fontName, "SIMP_SLO");
  EXPECT_EQ(doc->textInfo.type, 0);
  EXPECT_STREQ(doc->dimInfo.text.fontName, "NoSuchFace");
  EXPECT_TRUE(boxes.texts.empty());
}

// A form opens with the focus on its first page, so that Enter right away
// takes its default button: not "Set default", which would write the
// settings file, nor another button of the panel beside the pages.
TEST_F(SettingsForm, EnterRightAfterOpeningTakesTheDefaultButton) {
  // Taken before any form opens, so the end of each round can show that nothing was written.
  const std::string before = Ini();
  struct Case {
    const char* name;
    std::function<std::unique_ptr<vcl::TForm>()> make;
  };
  const Case cases[] = {
      {"settings form",
       [&] {
         auto form = std::make_unique<dialogs_test::Scripted<TSettingsFrm>>(nullptr);
         form->SetView(view.get());
         return form;
       }},
      {"protection form",
       [&] {
         auto form = std::make_unique<dialogs_test::Scripted<TProtectionFrm>>(nullptr);
         form->SetDocument(doc.get());
         return form;
       }},
  };
  for (const Case& c : cases) {
    std::unique_ptr<vcl::TForm> form = c.make();
    auto* pages = dynamic_cast<vcl::TWinControl*>(form->FindComponent("PageControl1"));
    ASSERT_NE(pages, nullptr) << c.name;
    HWND focused = nullptr;
    // The script records the focus as the form opens, presses Return there and processes messages,
    // so the default button acts before RunModal returns.
    auto run = [&](auto& scripted) {
      return scripted.RunModal([&] {
        focused = GetFocus();
        platform::simulated::KeyPress(focused, "Return", "\r");
        platform::simulated::KeyRelease(focused, "Return");
        platform::ProcessPendingMessages();
      });
    };
    int result = vcl::mrNone;
    // The generic lambda needs the concrete Scripted type, so the form is cast to each type in
    // turn and only the matching cast runs.
    if (auto* settings = dynamic_cast<dialogs_test::Scripted<TSettingsFrm>*>(form.get())) result = run(*settings);
    if (auto* protection = dynamic_cast<dialogs_test::Scripted<TProtectionFrm>*>(form.get())) result = run(*protection);
    // The focus must be the page control itself or a window inside it.
    EXPECT_TRUE(focused && (focused == pages->Handle() || IsChild(pages->Handle(), focused))) << c.name;
    EXPECT_EQ(result, vcl::mrOk) << c.name;
    EXPECT_EQ(Ini(), before) << c.name;
  }
}

// Alt and an underlined letter: a label's letter takes the focus to the
// field after it, a letter that several controls share moves among them
// and acts on none, a box's own letter ticks it.
TEST_F(SettingsForm, UnderlinedLettersReachTheirControls) {
  const std::string before = Ini();
  // The letters of the Slovenian layout, as the user sees it.
  HINSTANCE language = LoadLibrary("vexacad.SLV");
  ASSERT_NE(language, nullptr);
  HINSTANCE previous = vcl::Application->ResourceModule;
  vcl::Application->ResourceModule = language;
  auto form = std::make_unique<dialogs_test::Scripted<TSettingsFrm>>(nullptr);
  auto& scripted = *form;
  // Restored right after construction, so only this form is built from the module.
  vcl::Application->ResourceModule = previous;
  ASSERT_EQ(scripted.LayoutSource(), vcl::TLayoutSource::Module);
  scripted.SetView(view.get());
  std::vector<std::string> reached;
  bool cutBefore = false;
  scripted.RunModal([&] {
    auto alt = [&](const char* letter) {
      const std::string key = std::string("Alt+") + letter;
      platform::simulated::KeyPress(GetFocus(), key.c_str(), letter);
      platform::simulated::KeyRelease(GetFocus(), key.c_str());
      platform::ProcessPendingMessages();
      auto* focused = vcl::TControl::FromHandle(GetFocus());
      reached.push_back(focused ? focused->Name() : "");
    };
    // A repeated x or s moves between the controls that share the letter, which is why the second
    // s reaches Button12 without pressing it.
    for (const char* letter : {"o", "x", "x", "i", "s", "s"}) alt(letter);
    scripted.PageControl1->SetActivePage(scripted.DimensionTab);
    platform::ProcessPendingMessages();
    // Read after the dimension page is active, so the Alt+r that follows can be checked as a
    // toggle.
    cutBefore = scripted.CutZeroesCheck->Checked();
    alt("r");
    // Cancelling closes the form without applying anything.
    scripted.SetModalResult(vcl::mrCancel);
  });
  EXPECT_EQ(reached, (std::vector<std::string>{"DescrE", "DwgOriginXE", "DwgSizeXE", "SelColorBtn", "AutosaveE",
                                               "Button12", "CutZeroesCheck"}));
  EXPECT_NE(scripted.CutZeroesCheck->Checked(), cutBefore);
  EXPECT_EQ(Ini(), before) << "the shared letter of \"Shrani privzeto\" only moved the focus";
  // The form is destroyed before the module it was built from is unloaded.
  form.reset();
  FreeLibrary(language);
}

TEST_F(SettingsForm, ARefusedFieldIsNamedAndNothingIsApplied) {
  struct Case {
    // A pointer to an edit member, so each case can target a different field of the same form.
    vcl::TEdit* TSettingsFrm::*edit;
    std::string text;
    const char* name;
  };
  const Case cases[] = {
      {&TSettingsFrm::DecimalsE, "300", "Number of decimal places"},
      {&TSettingsFrm::DwgSizeXE, "0", "Drawing size X"},
      {&TSettingsFrm::ScaleLeftE, "0", "Scale"},
      {&TSettingsFrm::ArrowSizeE, "1e999", "Arrow size"},
      {&TSettingsFrm::AutosaveE, "70000", "Autosave time"},
      {&TSettingsFrm::HSAngleE, "", "Symbol angle"},
  };
  for (const Case& c : cases) {
    // Each round reloads the form, changes the title as a marker, and puts one bad value in. A
    // single box naming the field, with the title, precision and extent unchanged, shows that
    // nothing was applied.
    form->LoadFromDrawing();
    boxes.texts.clear();
    form->DescrE->SetText("changed");
    ((*form).*c.edit)->SetText(c.text);
    form->ApplyActionExecute(nullptr);
    ASSERT_EQ(boxes.texts.size(), 1u) << c.name;
    EXPECT_NE(boxes.texts[0].find(c.name), std::string::npos) << boxes.texts[0];
    EXPECT_STRNE(doc->title.CStr(), "changed") << c.name;
    EXPECT_EQ(doc->dimInfo.precision, 2) << c.name;
    EXPECT_EQ(sheet->extent.max.x, 200) << c.name;
    // Writing the defaults is refused for the same field, and the settings file stays empty.
    EXPECT_FALSE(form->WriteDefaults()) << c.name;
    EXPECT_EQ(Ini(), "") << c.name;
  }
  // A line type that names no entry is refused too.
  form->LoadFromDrawing();
  // The typed text names no entry of the line type list.
  form->HLTypeCB->SetText("Valovita");
  boxes.texts.clear();
  form->ApplyActionExecute(nullptr);
  EXPECT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(*doc->srafInfo.line.lineType.Value(), 0);
}

TEST_F(SettingsForm, TypedCharactersPassTheFilters) {
  struct Case {
    vcl::TEdit* TSettingsFrm::*edit;
    std::string typed;
    std::string shown;
  };
  const Case cases[] = {
      {&TSettingsFrm::DwgSizeXE, "3,5", "3.5"},   {&TSettingsFrm::DwgSizeXE, "3.5.1", "3.51"},
      {&TSettingsFrm::DwgSizeXE, "-2a", "-2"},     {&TSettingsFrm::AutosaveE, "5-", "5"},
      {&TSettingsFrm::AutosaveE, "-5", "-5"},      {&TSettingsFrm::AutosaveE, "1.5", "15"},
  };
  // The form is shown and its messages are processed so the edits have live windows for the typed
  // keys.
  form->SetVisible(true);
  platform::ProcessPendingMessages();
  for (const Case& c : cases) {
    // Activated each time so the target edit is on the visible page when it takes the focus.
    form->PageControl1->SetActivePage(form->GeneralTab);
    vcl::TEdit* edit = (*form).*c.edit;
    edit->SetText("");
    edit->SetFocus();
    dialogs_test::Type(edit->Handle(), c.typed);
    EXPECT_EQ(edit->Text(), c.shown) << c.typed;
  }
}

TEST_F(SettingsForm, APaperChangeRefitsTheView) {
  // The size counts from the origin: origin -10 with width 300 gives a right edge of 290.
  form->DwgOriginXE->SetText("-10");
  form->DwgSizeXE->SetText("300");
  form->DwgSizeYE->SetText("150");
  form->ApplyActionExecute(nullptr);
  EXPECT_EQ(sheet->extent.min.x, -10);
  EXPECT_EQ(sheet->extent.max.x, 290);
  EXPECT_EQ(sheet->extent.max.y, 150);
}

// The settings move no object: after Apply, with a new paper as well, the
// next snap searches the sheet's spatial index as it stood.
TEST_F(SettingsForm, ApplyLeavesTheSpatialIndexStanding) {
  AddLine(VPt(20, 20), VPt(40, 20));
  const BoundingBox spot(VPt(0, 0), VPt(1, 1));
  double distance = 0;
  // This search leaves an index for the spot's area, which the assertion after it confirms exists
  // before the apply.
  sheet->FindNearest(VirtCoordSystem(), VPt(0, 0), distance, nullptr, Nesting::Recurse, nullptr, FrozenMembers::Skip, 1);
  ASSERT_NE(sheet->IndexForArea(VirtCoordSystem(), spot, false), nullptr);
  form->DwgSizeXE->SetText("300");
  form->ApplyActionExecute(nullptr);
  EXPECT_TRUE(doc->IsDirty());
  // A new paper size alone must not drop the index the search left.
  EXPECT_NE(sheet->IndexForArea(VirtCoordSystem(), spot, false), nullptr) << "the next snap builds the index anew";
}

TEST_F(SettingsForm, StartUpModeAndExportFlags) {
  struct Case {
    bool box;
    vcl::TRadioButton* TSettingsFrm::*radio;
    unsigned char mode;
  };
  // An unticked tiled box gives AutoOpenOff whatever radio is set. The radios are enabled only
  // while the box is ticked.
  const Case cases[] = {
      {false, &TSettingsFrm::OpenEmptyRadio, AutoOpenOff},
      {true, &TSettingsFrm::OpenEmptyRadio, AutoOpenSameSize},
      {true, &TSettingsFrm::OpenAnyTemplateRadio, AutoOpenAskTemplate},
      {true, &TSettingsFrm::OpenDefaultTemplateRadio, AutoOpenDefaultTemplate},
  };
  for (const Case& c : cases) {
    form->AutoOpenTiledCheck->SetChecked(c.box);
    ((*form).*c.radio)->SetChecked(true);
    form->ApplyActionExecute(nullptr);
    EXPECT_EQ(doc->autoOpen, c.mode);
    EXPECT_EQ(form->OpenEmptyRadio->Enabled(), c.box);
  }
  // Selective EMF output clears output-all-to-file and sets output-all-to-clipboard.
  form->SelectiveToEmfFileCheck->SetChecked(true);
  form->ApplyActionExecute(nullptr);
  EXPECT_FALSE(view->emfAllToFile);
  EXPECT_TRUE(view->emfAllToClipboard);
}

TEST_F(SettingsForm, SetDefaultWritesEveryKeyInOneFile) {
  form->DecimalsE->SetText("3");
  form->ScaleLeftE->SetText("1234.5678");
  form->DwgDirE->SetEditText("/data/dwg");
  form->BkColorDefaultCheck->SetChecked(true);
  form->SelColorBtn->SetColor(0x0000FF);
  form->HLTypeCB->SetItemIndex(3);
  ASSERT_TRUE(form->WriteDefaults());
  const std::string ini = Ini();
  // Each fragment must appear in the one file. The default background is written as -1, a colour
  // as hex, and a folder with a trailing slash. Keys with empty values, such as symbol_name= and
  // grid=, are still written.
  for (const char* line : {"background=-1", "selected=0x0000FF", "precision=3", "scaleNom=1234.5678",
                           "DrawingDir=/data/dwg/", "line_type=3", "x=200", "rotate_with_object=0",
                           "symbol_name=", "OutputAllToEmfFile=1", "text_height=", "grid="}) {
    EXPECT_NE(ini.find(line), std::string::npos) << line << "\n" << ini;
  }
  // The slash added for the file is also put back in the edit.
  EXPECT_EQ(form->DwgDirE->EditText(), "/data/dwg/");
  // Read back as the program reads it.
  EXPECT_EQ(Vexa::IniReadDouble("DimInfo", "scaleNom", 0), 1234.5678);
}

TEST_F(SettingsForm, GetDefaultTakesEveryKeyThatIsThereAndKeepsTheOthers) {
  // A 152-character folder checks that a long value is read back whole.
  const std::string longFolder = "/" + std::string(150, 'd') + "/";
  // The comma in scaleNom=2,5 must be read as a decimal point, and it is shown as "2.5".
  WriteIni("[DimInfo]\r\nprecision=5\r\nscaleNom=2,5\r\n[Colors]\r\nbackground=0x00FF00\r\n"
           "[Defaults]\r\nBlocksDir=" + longFolder + "\r\nOutputAllToEmfFile=0\r\n[SrafInfo]\r\nline_type=9\r\n");
  form->DecimalsE->SetText("x");  // an edit that is not a number does not stop a key that is there
  form->ArrowSizeE->SetText("7.25");
  form->HRotateWithObjectCheck->SetChecked(true);
  form->HLTypeCB->SetItemIndex(1);
  form->ReadDefaults();
  EXPECT_EQ(form->DecimalsE->Text(), "5");
  EXPECT_EQ(form->ScaleLeftE->Text(), "2.5");
  // ArrowSize has no key in the file, so the typed value stays.
  EXPECT_EQ(form->ArrowSizeE->Text(), "7.25");
  // A colour value in the file ticks the user-defined box and enables its button.
  EXPECT_TRUE(form->BkColorUserdefinedCheck->Checked());
  EXPECT_EQ(form->BkColorBtn->Color(), 0x00FF00u);
  EXPECT_TRUE(form->BkColorBtn->Enabled());
  EXPECT_EQ(form->SymDirE->EditText(), longFolder);
  // OutputAllToEmfFile=0 ticks the selective box.
  EXPECT_TRUE(form->SelectiveToEmfFileCheck->Checked());
  EXPECT_FALSE(form->HRotateWithObjectCheck->Checked());
  // line_type=9 selects no entry, and no symbol block is set, so the name edit shows the no-symbol
  // text.
  EXPECT_EQ(form->HLTypeCB->ItemIndex(), -1);
  EXPECT_EQ(form->HatchSymbolBlock(), nullptr);
  EXPECT_EQ(form->HSNameE->Text(), "(ni simbola)");
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(SettingsForm, ASettingsFileThatCannotBeWrittenIsReportedAndKept) {
  // Root can write into a read-only folder, so a directory is put in the file's place instead.
  if (geteuid() == 0) {
    // root writes anywhere: a folder in place of the file cannot be replaced.
    std::filesystem::create_directory(iniPath);
  } else {
    WriteIni("[Defaults]\r\nBackup=1\r\n");
    // The folder is made read-only while the file already exists.
    chmod(folder.c_str(), 0500);
  }
  EXPECT_FALSE(form->WriteDefaults());
  // Restored before the asserts so that TearDown can still remove the folder if one of them stops
  // the test early.
  chmod(folder.c_str(), 0700);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find("VEXACAD.INI"), std::string::npos);
}

TEST_F(SettingsForm, TheViewOpensTheFormThroughItsOpener) {
  // The opener lambda captures nothing, so it records through statics.
  static VexaView* openedOn = nullptr;
  static int openedPage = -1;
  SetSettingsOpener([](VexaView& v, int page) {
    openedOn = &v;
    openedPage = page;
  });
  // Each view command must open the form on this view at its own page.
  for (auto [command, page] : {std::pair{750, 0}, {509, 2}, {510, 3}, {754, 5}}) {
    SendMessage(view->GetHandle(), WM_COMMAND, command, 0);
    EXPECT_EQ(openedOn, view.get());
    EXPECT_EQ(openedPage, page);
  }
  // Cleared so that later tests do not reach this lambda.
  SetSettingsOpener(nullptr);
}

TEST_F(SettingsForm, ALockedDrawingAsksForItsPasswordOnce) {
  doc->isProtected = 1;
  // A stored password with editing not allowed makes the drawing locked.
  doc->password.Assign(ScramblePassword("abc").c_str());
  doc->editingAllowed = 0;
  ShowWindow(form->Handle(), SW_SHOW);
  int asked = 0;
  dialogs_test::Later later;
  // The answer runs once the prompt has the focus: it types the password and presses Return.
  std::function<void()> answer = [&] {
    ++asked;
    HWND edit = GetFocus();
    dialogs_test::Type(edit, "abc");
    dialogs_test::Key(edit, "Return");
  };
  later.Do(answer);
  form->DescrE->SetText("first");
  form->ApplyActionExecute(nullptr);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(doc->editingAllowed, 1);
  EXPECT_STREQ(doc->title.CStr(), "first");
  form->DescrE->SetText("second");
  form->ApplyActionExecute(nullptr);
  // The second apply finds editing allowed, so no prompt is shown again.
  EXPECT_EQ(asked, 1);
  EXPECT_STREQ(doc->title.CStr(), "second");
}

}  // namespace

namespace {

TEST_F(SettingsForm, AChosenSymbolBlockGivesItsBoxAsSpacingUnlessItHasNone) {
  XBlock* symbolBlock = doc->masterList.EnsureOwnLibrary().NewBlock(nullptr);
  symbolBlock->Add(std::make_unique<DLine>(VPt(0, 0), VPt(10, 5)));
  // With X scale 2, the 10 by 5 line box gives a spacing of 20 by 5.
  form->HSScaleXE->SetText("2");
  form->TakeSymbolBlock(symbolBlock);
  EXPECT_EQ(form->HatchSymbolBlock(), symbolBlock);
  EXPECT_EQ(form->HSDistXE->Text(), "20");
  EXPECT_EQ(form->HSDistYE->Text(), "5");
  XBlock* empty = doc->masterList.EnsureOwnLibrary().NewBlock(nullptr);
  // A block with no box leaves the spacing as it was, but it still becomes the chosen block.
  form->TakeSymbolBlock(empty);
  EXPECT_EQ(form->HatchSymbolBlock(), empty);
  EXPECT_EQ(form->HSDistXE->Text(), "20");
  EXPECT_EQ(form->HSDistYE->Text(), "5");
  form->ApplyActionExecute(nullptr);
  EXPECT_EQ(doc->srafInfo.symbol.Block(), empty);
  EXPECT_EQ(doc->srafInfo.dx, 20);
}

// The block chosen on the hatch page and not applied yet stays: the
// page's chooser does not remove it.
TEST_F(SettingsForm, TheHatchPagesChooserKeepsTheBlockChosenAndNotYetApplied) {
  XBlock* chosen = doc->masterList.EnsureOwnLibrary().NewBlock("ZNAK");
  chosen->Add(std::make_unique<DLine>(VPt(0, 0), VPt(10, 5)));
  form->TakeSymbolBlock(chosen);
  dialogs_test::Later later;
  bool removed = false;
  later.Do([&] {
    HWND dialog = GetFocus();
    while (dialog && !GetDlgItem(dialog, SelectBlock::kList)) dialog = GetParent(dialog);
    ASSERT_NE(dialog, nullptr);
    HWND list = GetDlgItem(dialog, SelectBlock::kList);
    const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    // Selects the ZNAK entry so that Remove acts on the block already chosen.
    for (int i = 0; i < count; ++i) {
      char text[64] = {};
      SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      if (std::string(text) == "ZNAK") SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
    }
    SendMessage(dialog, WM_COMMAND, SelectBlock::kRemove, 0);
    // Removal is judged by a shorter list.
    removed = SendMessage(list, LB_GETCOUNT, 0, 0) < count;
    SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  form->SymbolBtnClick(nullptr);
  EXPECT_FALSE(removed);
  // The refusal is shown in one box that names the block.
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find("ZNAK"), std::string::npos) << boxes.texts[0];
  form->ApplyActionExecute(nullptr);
  EXPECT_EQ(doc->srafInfo.symbol.Block(), chosen);
  // The block stays the hatch symbol and is still found in the library.
  EXPECT_EQ(doc->masterList.FindBlock(nullptr, "ZNAK"), chosen);
}

}  // namespace
