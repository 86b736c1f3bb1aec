// "Set default" and "Get default" of the settings form against real
// settings files and block libraries: the whole file "Set default" writes
// for a fixture drawing, a file with keys missing read back, and each form
// of the hatch symbol's name, from library files made here.
#include <cstring>
#include <filesystem>
#include <fstream>

#include "document/block_file_lookups.h"
#include "document/dwg_stream.h"
#include "document/vexa_dwg_stream.h"
#include "model/blocks/ext_x_block_list.h"
#include "model/setup.h"
#include "tests/dialogs/settings_form_fixture.h"

namespace {

// The Vexa settings are program-wide and outlive a test, so they are saved here and restored in
// TearDown. SetUp also makes a "bloki" blocks folder and a ROMAN.DAT file, which stands as the one
// stroke font in DATFonts.
class SettingsDefaults : public settings_test::SettingsForm {
 protected:
  void SetUp() override {
    SettingsForm::SetUp();
    // The order here must match the indices that TearDown restores from.
    saved_ = {Vexa::DrawingDir, Vexa::BlocksDir, Vexa::TemplateDir, Vexa::Template, Vexa::InetHomeSite, Vexa::DATFonts};
    savedAutoSave_ = Vexa::AutoSave;
    savedBackup_ = Vexa::Backup;
    InstallBlockFileLookups();
    blocks = folder / "bloki";
    std::filesystem::create_directory(blocks);
    Vexa::BlocksDir.Assign((blocks.string() + "/").c_str());
    // One stroke font beside the screen fonts.
    std::ofstream(folder / "ROMAN.DAT") << "font";
    Vexa::DATFonts.Assign((folder.string() + "/").c_str());
  }
  void TearDown() override {
    RemoveBlockFileLookups();
    Vexa::DrawingDir = saved_[0];
    Vexa::BlocksDir = saved_[1];
    Vexa::TemplateDir = saved_[2];
    Vexa::Template = saved_[3];
    Vexa::InetHomeSite = saved_[4];
    Vexa::DATFonts = saved_[5];
    Vexa::AutoSave = savedAutoSave_;
    Vexa::Backup = savedBackup_;
    SettingsForm::TearDown();
  }

  // A native drawing file in the blocks folder holding one block of a line
  // per name.
  void WriteLibrary(const std::string& file, std::initializer_list<const char*> names) {
    VexaDoc library(nullptr);
    IntXBlockList& own = library.masterList.EnsureOwnLibrary();
    // An unnamed first block with a 100×100 extent is added before the named ones.
    own.NewBlock(nullptr)->extent = BoundingBox(VPt(0, 0), VPt(100, 100));
    for (const char* name : names) {
      XBlock* block = own.NewBlock(name);
      // Each named block holds one line, so later checks can expect Count() above zero.
      block->Add(std::make_unique<DLine>(VPt(0, 0), VPt(4, 2)));
      block->extent = BoundingBox(VPt(0, 0), VPt(4, 2));
    }
    const std::filesystem::path path = blocks / file;
    // Parent folders are created so that nested names, such as the long path in the symbol test,
    // can be written.
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(FindDwgStream(NativeDrawingStreamId)->Write(path.string().c_str(), &library));
  }
  // The library file name a block was read from, as entered.
  static std::string LibraryOf(const XBlock* block) {
    // Gives "" when there is no block or its owner is not an ExtXBlockList.
    auto* library = block ? dynamic_cast<const ExtXBlockList*>(block->OwnerList()) : nullptr;
    return library ? library->NameAsEntered().CStr() : "";
  }
  // The fixture drawing and program settings behind the golden file.
  void LoadFixture() {
    Vexa::DrawingDir.Assign("/risbe/");
    Vexa::BlocksDir.Assign((blocks.string() + "/").c_str());
    Vexa::TemplateDir.Assign("C:\\predloge");
    Vexa::Template.Assign("normal.tpl");
    Vexa::InetHomeSite.Assign("https://vexacad.example/");
    Vexa::AutoSave = 5;
    Vexa::Backup = true;
    view->selectedColor = owl::TColor(0x12, 0x34, 0x56);
    doc->switches.modifyColor = 0x00FF00;
    std::strcpy(doc->textInfo.fontName, "ROMAN.DAT");
    doc->textInfo.type = 0;
    doc->textInfo.height = 3.5;
    doc->textInfo.charWidth = 80;
    doc->dimInfo.precision = 3;
    doc->dimInfo.scaleNom = 1234.5678;
    doc->dimInfo.scaleDen = 0.1;
    std::strcpy(doc->dimInfo.text.fontName, "NoSuchFace");
    doc->srafInfo.angle = Angle(45, true);
    doc->srafInfo.dx = 7.25;
    doc->srafInfo.line.lineType.SetOwn(3);
    WriteLibrary("lib.dft", {"blk"});
    // The library is written and the block loaded while BlocksDir still points at the real test
    // folder.
    doc->srafInfo.symbol.SetBlock(doc->masterList.FindOrLoadBlock("lib.dft", "blk"));
    ASSERT_NE(doc->srafInfo.symbol.Block(), nullptr);
    doc->palette.Flush();
    doc->palette.Append(ColorItem(owl::TColor(0, 0, 0), "Črna"));
    doc->palette.Append(ColorItem(owl::TColor(255, 0, 0), "Rdeča"));
    // The library is read; the file names a folder of its own.
    Vexa::BlocksDir.Assign("/bloki/");
    form->LoadFromDrawing();
  }

  std::filesystem::path blocks;

 private:
  std::vector<Vexa::String> saved_;
  short savedAutoSave_ = 0;
  bool savedBackup_ = false;
};

std::string Golden(const char* name) {
  std::ifstream file(std::string(VEXA_DIALOGS_GOLDEN) + "/" + name, std::ios::binary);
  // The file is read in binary so that \r\n line ends compare as written. A file that cannot be
  // read gives an empty string and fails the comparison.
  return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST_F(SettingsDefaults, SetDefaultWritesTheGoldenFileForTheFixtureDrawing) {
  LoadFixture();
  ASSERT_TRUE(form->WriteDefaults());
  EXPECT_TRUE(boxes.texts.empty());
  const std::string written = Ini();
  const std::string golden = Golden("set_default.ini");
  EXPECT_EQ(written, golden);
  // With VEXA_UPDATE_GOLDEN set and a mismatch, the golden file is rewritten. This run still
  // fails, and the next one passes.
  if (std::getenv("VEXA_UPDATE_GOLDEN") && written != golden) {
    std::ofstream(std::string(VEXA_DIALOGS_GOLDEN) + "/set_default.ini", std::ios::binary) << written;
  }
  EXPECT_EQ(form->TplDirE->EditText(), "C:\\predloge/") << "a missing separator is added as /";
}

TEST_F(SettingsDefaults, GetDefaultTakesTheKeysThatAreThereAndKeepsTheControlsOfTheMissingOnes) {
  LoadFixture();
  ASSERT_TRUE(form->WriteDefaults());
  // The file loses some keys; every control then shows something else.
  std::string text = Ini();
  for (const char* key : {"precision=", "arrowSize=", "rotate_with_object=", "InetHomeSite=", "text_height="}) {
    const size_t at = text.find(key);
    ASSERT_NE(at, std::string::npos) << key;
    // Each key's whole line is removed, up to and including its \n. For "precision=3\r\n", the \r
    // goes with it.
    text.erase(at, text.find('\n', at) + 1 - at);
  }
  WriteIni(text);
  struct Field {
    vcl::TEdit* edit;
    std::string changed, after;
  };
  // Keys removed from the file must leave the changed text in place, while keys still there must
  // bring back the fixture value. For example, ScaleLeftE goes from 2 back to 1234.5678.
  const Field fields[] = {
      {form->DecimalsE, "7", "7"},               // missing: kept
      {form->ArrowSizeE, "9.5", "9.5"},          // missing: kept
      {form->dimFont.height, "6", "6"},          // missing: kept
      {form->InetHomeSiteE, "x", "x"},           // missing: kept
      {form->ScaleLeftE, "2", "1234.5678"},      // there: taken
      {form->ScaleRightE, "2", "0.1"},           // there: taken
      {form->HSDistXE, "1", "7.25"},             // there: taken
      {form->textFont.height, "9", "3.5"},       // there: taken
      {form->AutosaveE, "0", "5"},               // there: taken
  };
  // Every other control is also moved away from its fixture value, so ReadDefaults has to restore
  // each one.
  for (const Field& f : fields) f.edit->SetText(f.changed);
  form->HRotateWithObjectCheck->SetChecked(true);
  form->HLTypeCB->SetItemIndex(0);
  form->textFont.fonts->SetItemIndex(-1);
  form->DwgDirE->SetEditText("/elsewhere/");
  form->BkColorDefaultCheck->SetChecked(true);
  form->BkColorUserdefinedCheck->SetChecked(false);
  form->TakeSymbolBlock(nullptr);

  form->ReadDefaults();
  for (const Field& f : fields) EXPECT_EQ(f.edit->Text(), f.after) << f.edit->Name();
  // Unlike the edits, this box is cleared when its key is missing rather than kept.
  EXPECT_FALSE(form->HRotateWithObjectCheck->Checked()) << "a missing rotate_with_object clears the box";
  // The index matches SetOwn(3) in the fixture.
  EXPECT_EQ(form->HLTypeCB->ItemIndex(), 3);
  ASSERT_GE(form->textFont.fonts->ItemIndex(), 0);
  EXPECT_EQ(form->textFont.fonts->Items()[static_cast<size_t>(form->textFont.fonts->ItemIndex())], "ROMAN.DAT");
  EXPECT_EQ(form->DwgDirE->EditText(), "/risbe/");
  EXPECT_TRUE(form->BkColorUserdefinedCheck->Checked());
  EXPECT_EQ(form->BkColorBtn->Color(), 0xFFFFFFu);
  EXPECT_EQ(form->HSNameE->Text(), "blk@lib.dft");
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(SettingsDefaults, EachFormOfTheSymbolNameGivesItsBlockOrNone) {
  WriteLibrary("lib.DFT", {"blk", "drugi"});
  // This gives a six-character folder and two sixty-character folders, so the library path alone
  // is over 130 characters long.
  const std::string deep = std::string(6, 'g') + "/" + std::string(60, 'p') + "/" + std::string(60, 'q');
  WriteLibrary(deep + "/dolga.DFT", {"blk"});
  std::ofstream(blocks / "slika.SVG") << "<svg xmlns='http://www.w3.org/2000/svg'/>";
  std::ofstream(blocks / "risba.DXF") << "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nblk\n0\nENDBLK\n0\nENDSEC\n0\nEOF\n";
  struct Case {
    std::string key;
    const char* block;  // the block's name, null for none
    std::string library, shown;
  };
  const Case cases[] = {
      {"blk@lib.DFT", "blk", "lib.DFT", "blk@lib.DFT"},
      {"drugi@lib.DFT", "drugi", "lib.DFT", "drugi@lib.DFT"},
      {"@C:\\dir\\lib.DFT", "", "C:\\dir\\lib.DFT", "@C:\\dir\\lib.DFT"},  // the file as a whole
      {"blk@" + deep + "/dolga.DFT", "blk", deep + "/dolga.DFT", "blk@" + deep + "/dolga.DFT"},
      {"nima@lib.DFT", nullptr, "", "(ni simbola)"},
      {"blk@manjka.DFT", nullptr, "", "(ni simbola)"},
      {"@slika.SVG", nullptr, "", "(ni simbola)"},
      {"blk@risba.DXF", nullptr, "", "(ni simbola)"},
      {"@risba.DXF", nullptr, "", "(ni simbola)"},
      {"blk", nullptr, "", "(ni simbola)"},
      {"", nullptr, "", "(ni simbola)"},
  };
  for (const Case& c : cases) {
    // Each row writes an ini holding only its own key, replacing the previous row's file.
    WriteIni("[SrafInfo]\r\nsymbol_name=" + c.key + "\r\n");
    form->ReadDefaults();
    XBlock* block = form->HatchSymbolBlock();
    if (!c.block) {
      EXPECT_EQ(block, nullptr) << c.key;
    } else if (!block) {
      ADD_FAILURE() << c.key << ": no block";
    } else {
      EXPECT_STREQ(block->name.CStr(), c.block) << c.key;
      EXPECT_TRUE(block->loaded) << c.key;
      EXPECT_GT(block->Count(), 0) << c.key;
      EXPECT_EQ(LibraryOf(block), c.library) << c.key;
    }
    EXPECT_EQ(form->HSNameE->Text(), c.shown) << c.key;
  }
  EXPECT_TRUE(boxes.texts.empty()) << "a library that gives nothing is silent";
}

}  // namespace
