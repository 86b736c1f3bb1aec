/*
 * Tests a drawing document through the document fixture: what a new drawing holds, how native
 * files round-trip, how refused files and failed saves are reported, and how backups, autosave
 * copies and their recovery behave. Messages shown to the user are collected in ui_.shown, whose
 * order and box types the tests check, and ui_.answer gives the reply to the next box.
 * FailingStream and FileSizeLimit make writes fail, as a full disk would, and the palette helpers
 * build settings text and drawing files. Autosave copies are tracked through the AutoSaved section
 * of the settings file, read back with ReadAutoSaved.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "document/dwg_stream.h"
#include "document/new_drawing_paper.h"
#include "document/password.h"
#include "document/recovery.h"
#include "document/vexa_doc.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/defaults/defaults_records.h"
#include "model/file_exceptions.h"
#include "model/view/drawing_view.h"
#include "model/vpt.h"
#include "model/ini_file.h"
#include "platform/win/paths.h"
#include "tests/document/document_fixture.h"
#include "tests/platform/recorded_boxes.h"

namespace doc_test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// A format whose writer puts a few bytes into the file and then fails as a
// full disk would.
class FailingStream : public TplDwgStream {
 public:
  using TplDwgStream::TplDwgStream;
  // Puts one byte at whatever path the save hands it before throwing, so a save that wrote
  // straight over the drawing would leave that byte in place of the old contents.
  bool Write(const char* path, VexaDoc*) override {
    TempFolder::WriteBytes(platform::HostPath(path), {0xEE});
    throw Vexa::WriteException(ENOSPC);
  }
};

// While it lives, files of this process cannot grow beyond a few bytes, as
// on a full disk (SIGXFSZ ignored, so a write fails with EFBIG instead).
class FileSizeLimit {
 public:
  // SIGXFSZ is ignored before the limit is lowered, so a write in between cannot end the process;
  // only the soft limit changes and the hard one is kept.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous_);
    rlimit small = saved_;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  // Restores the limit first and the old handler after it, the reverse of setting them up.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    sigaction(SIGXFSZ, &previous_, nullptr);
  }
  // Not copyable, so the saved limit and handler are restored exactly once.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  struct sigaction previous_ {};
};

// Whether the text holds each of the parts.
::testing::AssertionResult Holds(const std::string& text, std::initializer_list<std::string> parts) {
  // Stops at the first missing part and names it together with the whole text; an empty list
  // always succeeds.
  for (const std::string& part : parts)
    if (text.find(part) == std::string::npos) return ::testing::AssertionFailure() << "no \"" << part << "\" in: " << text;
  return ::testing::AssertionSuccess();
}

// Gives "" when the key is absent, which the tests read as "no autosave entry".
std::string ReadAutoSaved(const char* key) {
  char value[Vexa::IniStringSize];
  return Vexa::IniReadString(value, "AutoSaved", key, "");
}

using Documents = DocumentTest;

// A new drawing has no path; its defaults are width 0.0, colour 8 and line type 0, and
// DefaultValue(id) returns a pointer to the very same stored value, so ids 256, 257 and 10 select
// width, line type and colour, while 338 selects nothing.
TEST_F(Documents, ANewDrawingHasTheDefaultPropertiesAndFindsThemById) {
  Start();
  VexaDoc* doc = NewDrawing();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetDocPath(), nullptr);
  EXPECT_DOUBLE_EQ(*doc->defaultObject.width.Value(), 0.0);
  EXPECT_EQ(*doc->defaultObject.color.Value(), 8);
  EXPECT_EQ(*doc->defaultObject.lineType.Value(), 0);
  EXPECT_EQ(doc->DefaultValue(256), doc->defaultObject.width.Value());
  EXPECT_EQ(doc->DefaultValue(257), doc->defaultObject.lineType.Value());
  EXPECT_EQ(doc->DefaultValue(10), doc->defaultObject.color.Value());
  EXPECT_EQ(doc->DefaultValue(338), nullptr);
  EXPECT_TRUE(doc->IsOpen());
}

// Model code asks a drawing or a view for the defaults records, never
// for the document's type: the document answers its own records, a bare
// drawing and a missing view none; the request's kinds pick the record.
TEST_F(Documents, TheDocumentAnswersItsOwnDefaultsRecords) {
  Start();
  VexaDoc* doc = NewDrawing();
  ASSERT_NE(doc, nullptr);
  Drawing& drawing = *doc;
  const Info::DefaultsRecords records = drawing.Defaults();
  EXPECT_EQ(records.text, &doc->textInfo);
  EXPECT_EQ(records.dimension, &doc->dimInfo);
  EXPECT_EQ(records.hatch, &doc->srafInfo);

  // Kinds 0 and 1 both store the text record, 2 the dimension record and 3 the hatch record; 4 and
  // 99 return 0 and leave stored null.
  const struct {
    uintptr_t kind;
    int result;
    void* stored;
  } cases[] = {{0, 1, &doc->textInfo}, {1, 1, &doc->textInfo}, {2, 1, &doc->dimInfo}, {3, 1, &doc->srafInfo},
               {4, 0, nullptr},        {99, 0, nullptr}};
  for (const auto& c : cases) {
    void* stored = nullptr;
    EXPECT_EQ(Info::StoreDefaults(records, c.kind, &stored), c.result) << c.kind;
    EXPECT_EQ(stored, c.stored) << c.kind;
  }

  Drawing bare;
  // Preset to a known address so the check below can see that a failed StoreDefaults leaves it
  // unwritten.
  void* stored = &bare;
  EXPECT_EQ(Info::StoreDefaults(bare.Defaults(), 2, &stored), 0);
  EXPECT_EQ(stored, &bare);  // untouched
  EXPECT_EQ(DefaultsOf(nullptr).dimension, nullptr);
  DrawingView view;
  EXPECT_EQ(DefaultsOf(&view).text, nullptr);
}

TEST_F(Documents, ANewDrawingHasOneOwnLibraryWithThePaperAsItsTopBlock) {
  Start();
  // Set before NewDrawing, since the top block takes its extent from the paper: (0,0) to (420,297)
  // here.
  NewDrawingPaper() = {420.0, 297.0};
  VexaDoc* doc = NewDrawing();
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(doc->masterList.Lists().Count(), 1);
  IntXBlockList* own = doc->OwnBlocks();
  ASSERT_NE(own, nullptr);
  ASSERT_EQ(own->Count(), 1);
  const XBlock* top = own->First();
  EXPECT_TRUE(top->name.IsEmpty());
  EXPECT_EQ(top->extent.min, VPt(0, 0));
  EXPECT_EQ(top->extent.max, VPt(420.0, 297.0));
}

TEST_F(Documents, ADrawingReadWithoutItsOwnBlocksGetsAnEmptyLibrary) {
  Start();
  // These same ten bytes serve in later tests as a file with neither a default object nor a
  // palette.
  TempFolder::WriteBytes(File("bare.DFT"), {0x89, 0x19, 0x08, 0x07, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00});
  VexaDoc* doc = OpenDrawing(NativeDrawingTemplate(), File("bare.DFT"));
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(doc->OwnBlocks(), nullptr);
  EXPECT_EQ(doc->OwnBlocks()->Count(), 0);
  EXPECT_EQ(doc->masterList.Lists().Count(), 1);
}

TEST_F(Documents, ProtectionTravelsWithTheDrawingAndLocksEditing) {
  Start();
  VexaDoc* doc = NewDrawing();
  ASSERT_NE(doc, nullptr);
  doc->isProtected = 1;
  // The password is stored scrambled and checked with PasswordMatches after reading, not compared
  // as text.
  doc->password.Assign(ScramblePassword("Tajno").c_str());
  doc->animationPeriod = 250;
  doc->SetDocPath(File("plan.DFT").c_str());
  ASSERT_TRUE(doc->Commit());

  VexaDoc* read = OpenDrawing(NativeDrawingTemplate(), File("plan.DFT"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->isProtected, 1);
  // Reading a protected drawing turns editing off.
  EXPECT_EQ(read->editingAllowed, 0);
  EXPECT_TRUE(PasswordMatches("Tajno", read->password.CStr()));
  EXPECT_EQ(read->animationPeriod, 250u);
}

TEST_F(Documents, ConstructionSwitchesComeFromTheSettingsFile) {
  Start(
      "[Constructing]\r\northo=1\r\ncopy=1\r\narc=0x1\r\nmodifyColor=0x00FF00\r\nshowConstAid=1\r\n"
      "dragEnabled=1\r\n");
  VexaDoc* doc = NewDrawing();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->switches.ortho, 1);
  EXPECT_EQ(doc->switches.copy, 1);
  EXPECT_EQ(doc->switches.arc, 1);
  EXPECT_EQ(doc->switches.polyline, 0);
  EXPECT_EQ(doc->switches.dragEnabled, 1);
  EXPECT_EQ(doc->switches.modifyColor.GetValue(), 0x00FF00u);
  EXPECT_EQ(doc->showConstAid, 1);
  EXPECT_EQ(doc->showRefPoint, 0);
  EXPECT_EQ(doc->editingAllowed, 1);
  // Neither key is in the settings text, so 1 and 1000 are what a new drawing starts with.
  EXPECT_EQ(doc->animationPeriod, 1000u);
}

TEST_F(Documents, SavedDefaultPropertiesReadBack) {
  Start();
  VexaDoc* doc = NewDrawing();
  ASSERT_NE(doc, nullptr);
  doc->defaultObject.color.SetOwn(3);
  doc->defaultObject.width.SetOwn(0.5);
  doc->defaultObject.lineType.SetOwn(2);
  doc->SetDocPath(File("plan.DFT").c_str());
  doc->SetDirty(true);
  ASSERT_TRUE(doc->Commit());
  EXPECT_FALSE(doc->IsDirty());
  // A full save also counts as autosaved, so AutoSave has nothing to write until the next change.
  EXPECT_TRUE(doc->IsAutoSaved());

  VexaDoc* read = OpenDrawing(NativeDrawingTemplate(), File("plan.DFT"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(*read->defaultObject.color.Value(), 3);
  EXPECT_DOUBLE_EQ(*read->defaultObject.width.Value(), 0.5);
  EXPECT_EQ(*read->defaultObject.lineType.Value(), 2);
  // Neither this read nor the one in the next test shows a message.
  EXPECT_TRUE(ui_.shown.empty());
}

TEST_F(Documents, AFileWithoutTheDefaultObjectKeepsTheDefaults) {
  Start();
  TempFolder::WriteBytes(File("empty.DFT"), {0x89, 0x19, 0x08, 0x07, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00});
  VexaDoc* doc = OpenDrawing(NativeDrawingTemplate(), File("empty.DFT"));
  ASSERT_NE(doc, nullptr);
  EXPECT_DOUBLE_EQ(*doc->defaultObject.width.Value(), 0.0);
  EXPECT_EQ(*doc->defaultObject.color.Value(), 8);
  EXPECT_EQ(*doc->defaultObject.lineType.Value(), 0);
  EXPECT_TRUE(ui_.shown.empty());
}

// The palettes of a new installation (black at 6, light grey at 8) and of
// older settings files (black at 8), as settings text or as the payload of a
// drawing file's palette section.
const std::vector<COLORREF> kNewPalette = {0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF,
                                           0x000000, 0x808080, 0xC0C0C0, 0x004080, 0x0080FF};
// The two palettes have 11 and 10 colours, so the palette size shows which one a drawing took.
const std::vector<COLORREF> kOlderPalette = {0x0000FF, 0x008000, 0xFF0000, 0x00C0C0, 0x800080,
                                             0x808000, 0x004080, 0x808080, 0x000000, 0x0080FF};

std::string PaletteIni(const std::vector<COLORREF>& colors) {
  std::string text = "[ColorPalette]\r\n";
  char line[40];
  for (size_t i = 0; i < colors.size(); ++i) {
    // For example, 0x808080 at index 7 gives the line "Barva7=0x808080".
    std::snprintf(line, sizeof line, "Barva%zu=0x%06lX\r\n", i, static_cast<unsigned long>(colors[i]));
    text += line;
  }
  return text;
}

// A drawing file of the palette section alone.
Bytes FileWithPalette(const std::vector<COLORREF>& colors) {
  Bytes payload;
  // Writes the low byte first, width bytes in all.
  auto put = [&payload](uint32_t value, int width) {
    for (int i = 0; i < width; ++i) payload.push_back(static_cast<unsigned char>(value >> (8 * i)));
  };
  // Each colour takes seven bytes after the two-byte count, so ten colours give 2 + 70 = 72
  // payload bytes.
  put(static_cast<uint32_t>(colors.size()), 2);
  for (COLORREF color : colors) {
    put(1, 2);
    payload.push_back('B');
    put(color, 4);
  }
  Bytes file = {0x89, 0x19, 0x08, 0x07, 0x03, 0x00, 0x01, 0x00, 0x04, 0x10};
  // The end offset counts the ten leading bytes, these four and the payload: 10 + 4 + 72 = 86 for
  // the older palette.
  const uint32_t end = static_cast<uint32_t>(file.size() + 4 + payload.size());
  for (int i = 0; i < 4; ++i) file.push_back(static_cast<unsigned char>(end >> (8 * i)));
  file.insert(file.end(), payload.begin(), payload.end());
  file.insert(file.end(), {0x00, 0x00});
  return file;
}

// New objects are black in the palette the drawing file brings, whichever
// palette the settings file holds.
TEST_F(Documents, AFileWithoutTheDefaultObjectDrawsNewObjectsInTheBlackOfItsOwnPalette) {
  const struct {
    const char* id;
    const std::vector<COLORREF>& settings;
    const std::vector<COLORREF>* file;
    int16_t black;
  } cases[] = {
      {"older file, new installation", kNewPalette, &kOlderPalette, 8},
      {"new file, older settings", kOlderPalette, &kNewPalette, 6},
      {"no palette in the file, new installation", kNewPalette, nullptr, 6},
  };
  Start();
  // Started once; each case rewrites the settings file and old.DFT before opening the drawing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    WriteIni(PaletteIni(c.settings));
    TempFolder::WriteBytes(File("old.DFT"), c.file ? FileWithPalette(*c.file)
                                                   : Bytes{0x89, 0x19, 0x08, 0x07, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00});
    VexaDoc* doc = OpenDrawing(NativeDrawingTemplate(), File("old.DFT"));
    ASSERT_NE(doc, nullptr);
    // The file's palette wins whenever it has one; otherwise the settings palette is used.
    ASSERT_EQ(doc->palette.Count(), static_cast<short>((c.file ? *c.file : c.settings).size()));
    // The default colour is the index of black in the palette that won: 8 for the older palette, 6
    // for the new one.
    EXPECT_EQ(*doc->defaultObject.color.Value(), c.black);
    EXPECT_EQ(COLORREF(doc->palette[c.black].Color), 0u);
    // Closed so that the next case opens old.DFT as a new document.
    doc->Close();
  }
}

// Files that give no drawing open no window, and the message the user sees
// names the file and why: then the document manager says the drawing could
// not be opened.
TEST_F(Documents, RefusedFilesOpenNoWindowAndSayWhy) {
  Start();
  VexaDoc* doc = NewDrawing();
  ASSERT_NE(doc, nullptr);
  doc->SetDocPath(File("plan.DFT").c_str());
  ASSERT_TRUE(doc->Commit());
  Bytes bytes = TempFolder::ReadBytes(File("plan.DFT"));
  ASSERT_GT(bytes.size(), 12u);
  // Dropping the last four bytes of a saved drawing gives a file that is cut short.
  bytes.resize(bytes.size() - 4);
  TempFolder::WriteBytes(File("cut.DFT"), bytes);
  TempFolder::WriteBytes(File("other.DFT"), {'P', 'K', 3, 4, 0, 0, 0, 0});
  // The length 22 keeps the trailing NUL, which a char* literal would cut off.
  std::string binary("AutoCAD Binary DXF\r\n\x1a\0", 22);
  binary += std::string(200, '\0');
  TempFolder::WriteBytes(File("binary.DXF"), Bytes(binary.begin(), binary.end()));
  Bytes noise(1 << 20);
  uint32_t seed = 12345;
  // A fixed linear congruential sequence whose top byte is taken, so the same megabyte of noise is
  // written on every run.
  for (unsigned char& byte : noise) byte = static_cast<unsigned char>((seed = seed * 1103515245u + 12345u) >> 24);
  TempFolder::WriteBytes(File("r.DXF"), noise);
  fs::create_directories(Folder() / "folder.DFT");
  TempFolder::WriteBytes(File("locked.DFT"), bytes);
  fs::permissions(File("locked.DFT"), fs::perms::none);
  // A process running as root can read locked.DFT despite its permissions, so that case is
  // skipped.
  const bool rootReadsAnything = geteuid() == 0;

  // Used here as the template for the .DXF files.
  owl::TDocTemplate* const dxf = TemplateNumber(4);
  struct Case {
    owl::TDocTemplate* tpl;
    const char* file;
    const char* reason;
  };
  const Case cases[] = {
      {NativeDrawingTemplate(), "cut.DFT", "Datoteka je poškodovana."},
      {NativeDrawingTemplate(), "other.DFT", "Datoteka ni v obliki, ki jo izbrana vrsta datotek pričakuje."},
      {NativeDrawingTemplate(), "missing.DFT", "Datoteka ali mapa ne obstaja."},
      {NativeDrawingTemplate(), "folder.DFT", "To je mapa, ne datoteka."},
      {NativeDrawingTemplate(), "locked.DFT", "Ni dovoljenja za branje."},
      {dxf, "binary.DXF", "To je binarna datoteka DXF; program bere le besedilne (ASCII) datoteke DXF."},
      {dxf, "r.DXF", "Datoteka ni risba DXF: v njej ni razdelkov DXF."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    if (rootReadsAnything && std::string(c.file) == "locked.DFT") continue;  // root may read it
    ui_.shown.clear();
    EXPECT_EQ(OpenDrawing(c.tpl, File(c.file)), nullptr);
    // Exactly two boxes per file: the error naming the file and the reason with a hand icon, then
    // the manager's plain OK box.
    ASSERT_EQ(ui_.shown.size(), 2u);
    EXPECT_TRUE(Holds(ui_.shown[0].text, {"Ne znam prebrati datoteke", File(c.file), c.reason}));
    EXPECT_EQ(ui_.shown[0].type, UINT(MB_OK | MB_ICONHAND));
    EXPECT_EQ(ui_.shown[1].type, UINT(MB_OK)) << "the manager's own";
  }
  // None of the refused files left a document behind.
  EXPECT_EQ(manager_->GetDocList().size(), 1u) << "only the drawing saved first";
}

TEST_F(Documents, SavingKeepsTheOldFileAsBackupOnlyAfterACompleteWrite) {
  // Backup=1 has the previous file kept as name.bak when a save succeeds.
  Start("[Defaults]\r\nBackup=1\r\n");
  VexaDoc* doc = NewDrawing();
  ASSERT_NE(doc, nullptr);
  TempFolder::WriteBytes(File("plan.DFT"), {'o', 'l', 'd'});
  doc->SetDocPath(File("plan.DFT").c_str());
  ASSERT_TRUE(doc->Commit());
  EXPECT_EQ(TempFolder::ReadBytes(File("plan.bak")), (Bytes{'o', 'l', 'd'}));
  EXPECT_NE(TempFolder::ReadBytes(File("plan.DFT")), (Bytes{'o', 'l', 'd'}));

  // A drawing whose own name is the backup name is written, not deleted.
  TempFolder::WriteBytes(File("copy.bak"), {'o', 'l', 'd'});
  doc->SetDocPath(File("copy.bak").c_str());
  ASSERT_TRUE(doc->Commit());
  EXPECT_EQ(TempFolder::ReadBytes(File("copy.bak")), TempFolder::ReadBytes(File("plan.DFT")));
}

// FailingStream, registered with id 700 for the failing template, makes every write of that
// template throw.
TEST_F(Documents, AFailedSaveLeavesTheOldFileAndItsBackupIntact) {
  Start("[Defaults]\r\nBackup=1\r\n");
  VexaDocTemplate failing("Failing", "*.FAI", nullptr, "FAI", 0x4c000002, DocTemplates());
  FailingStream stream(700, &failing);
  TempFolder::WriteBytes(File("plan.FAI"), {'o', 'l', 'd'});
  TempFolder::WriteBytes(File("plan.bak"), {'b', 'a', 'k'});
  auto* doc = dynamic_cast<VexaDoc*>(manager_->CreateDoc(&failing, nullptr, nullptr, owl::dtNewDoc));
  ASSERT_NE(doc, nullptr);
  doc->SetDocPath(File("plan.FAI").c_str());
  doc->SetDirty(true);

  // The failed save keeps the document dirty and leaves both the drawing and its backup as they
  // were.
  EXPECT_FALSE(doc->Commit());
  EXPECT_TRUE(doc->IsDirty());
  EXPECT_EQ(TempFolder::ReadBytes(File("plan.FAI")), (Bytes{'o', 'l', 'd'}));
  EXPECT_EQ(TempFolder::ReadBytes(File("plan.bak")), (Bytes{'b', 'a', 'k'}));
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(Folder())) ++files;
  EXPECT_EQ(files, 3);  // the settings file, the drawing and its backup: no temporary file left
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_TRUE(Holds(ui_.shown[0].text, {"Risbe ni mogoče shraniti v datoteko", File("plan.FAI"), "Na disku ni dovolj prostora."}));
  // Destroys the manager and the document it created from failing while the local template and
  // stream still exist.
  manager_.reset();
}

TEST_F(Documents, ASaveWhoseFileCannotBeMadeSaysSo) {
  Start();
  VexaDoc* doc = NewDrawing();
  ASSERT_NE(doc, nullptr);
  TempFolder::WriteBytes(File("plan.DFT"), {'o', 'l', 'd'});
  // No such folder, and a "folder" that is a file.
  for (const std::string& path : {File("missing/plan.DFT"), File("plan.DFT/inner.DFT")}) {
    SCOPED_TRACE(path);
    ui_.shown.clear();
    doc->SetDocPath(path.c_str());
    doc->SetDirty(true);
    // A missing folder and a path under a regular file both give the same reason, and the plan.DFT
    // file in the way keeps its contents.
    EXPECT_FALSE(doc->Commit());
    EXPECT_TRUE(doc->IsDirty());
    ASSERT_EQ(ui_.shown.size(), 1u);
    EXPECT_TRUE(Holds(ui_.shown[0].text, {"Risbe ni mogoče shraniti v datoteko", path, "Datoteka ali mapa ne obstaja."}));
  }
  EXPECT_EQ(TempFolder::ReadBytes(File("plan.DFT")), (Bytes{'o', 'l', 'd'}));
}

// The disk fills up: the save says which file and why, the old file and
// the modified mark stay, "Da" in the close prompt keeps the drawing open,
// and an autosave copy that could not be written is not kept for recovery.
TEST_F(Documents, AFullDiskIsNamedAndChangesNothing) {
  RecordedBoxes writerBoxes;  // the native writer's own advice, kept as it is
  Start();
  VexaDoc* doc = NewDrawing();
  ASSERT_NE(doc, nullptr);
  const std::string path = File("plan.DFT");
  TempFolder::WriteBytes(path, {'o', 'l', 'd'});
  doc->SetDocPath(path.c_str());
  doc->SetDirty(true);
  // The reason for EFBIG, the error that a write past the size limit gets with SIGXFSZ ignored,
  // not for ENOSPC.
  const std::string noSpace = "Datoteka bi presegla največjo velikost, ki jo sistem dopušča.";
  {
    // 64 bytes is more than the three-byte old file but less than a whole drawing, so every write
    // here fails partway.
    FileSizeLimit full(64);
    EXPECT_FALSE(doc->Commit());
    // Yes in the close prompt tries to save again, which fails and shows the first message once
    // more; OK then dismisses the autosave message.
    ui_.answer = IDYES;
    EXPECT_FALSE(manager_->FlushDoc(*doc)) << "Da saves, and a failed save does not close";
    ui_.answer = IDOK;
    doc->AutoSave();
  }
  EXPECT_TRUE(doc->IsDirty());
  EXPECT_FALSE(doc->IsAutoSaved());
  EXPECT_EQ(TempFolder::ReadBytes(path), (Bytes{'o', 'l', 'd'}));
  // In order: the save error, the close prompt, the repeated save error, and the autosave error
  // naming plan.$$$.
  ASSERT_EQ(ui_.shown.size(), 4u);
  EXPECT_TRUE(Holds(ui_.shown[0].text, {"Risbe ni mogoče shraniti v datoteko", path, noSpace}));
  EXPECT_EQ(ui_.shown[1].type, UINT(MB_YESNOCANCEL)) << "the close prompt";
  EXPECT_EQ(ui_.shown[2].text, ui_.shown[0].text);
  EXPECT_TRUE(Holds(ui_.shown[3].text, {"Avtomatske kopije risbe ni mogoče shraniti v datoteko", File("plan.$$$"), noSpace}));
  EXPECT_TRUE(Vexa::IniReadKeyNames("AutoSaved").empty());
  EXPECT_FALSE(fs::exists(File("plan.$$$")));
  EXPECT_EQ(doc->AutoSavePath(), "");

  // With room again the copy is written whole and only then recorded.
  doc->AutoSave();
  EXPECT_TRUE(doc->IsAutoSaved());
  EXPECT_EQ(ReadAutoSaved(path.c_str()), File("plan.$$$"));
  EXPECT_GT(TempFolder::ReadBytes(File("plan.$$$")).size(), 8u);
  // A later copy that fails leaves the recorded one whole for recovery.
  const Bytes copy = TempFolder::ReadBytes(File("plan.$$$"));
  // Marked dirty again, because a drawing that is autosaved and unchanged is not written.
  doc->SetDirty(true);
  {
    FileSizeLimit full(64);
    doc->AutoSave();
  }
  EXPECT_FALSE(doc->IsAutoSaved());
  EXPECT_EQ(TempFolder::ReadBytes(File("plan.$$$")), copy);
  EXPECT_EQ(ReadAutoSaved(path.c_str()), File("plan.$$$"));
  doc->Close();
}

// The copy is the drawing's path with the extension $$$, written in the native format even though
// the drawing itself was never saved; its settings key is the full drawing path.
TEST_F(Documents, AutosaveWritesANativeCopyBesideTheDrawingUnderItsPath) {
  Start();
  VexaDoc* doc = NewDrawing();
  ASSERT_NE(doc, nullptr);
  const std::string path = File("plan.DFT");
  doc->SetDocPath(path.c_str());
  doc->SetDirty(true);
  doc->AutoSave();
  EXPECT_TRUE(doc->IsAutoSaved());
  EXPECT_EQ(doc->AutoSavePath(), File("plan.$$$"));
  EXPECT_EQ(doc->AutoSaveKey(), path);
  EXPECT_EQ(ReadAutoSaved(path.c_str()), File("plan.$$$"));
  const Bytes copy = TempFolder::ReadBytes(File("plan.$$$"));
  ASSERT_GE(copy.size(), 8u);
  EXPECT_EQ(Bytes(copy.begin(), copy.begin() + 4), (Bytes{0x89, 0x19, 0x08, 0x07}));
  EXPECT_FALSE(fs::exists(path));

  // Autosaved and unchanged: nothing is written again.
  fs::remove(File("plan.$$$"));
  doc->AutoSave();
  EXPECT_FALSE(fs::exists(File("plan.$$$")));
  doc->SetDirty(true);
  doc->AutoSave();
  EXPECT_TRUE(fs::exists(File("plan.$$$")));

  // Closing deletes both the copy and its AutoSaved entry.
  EXPECT_TRUE(doc->Close());
  EXPECT_FALSE(fs::exists(File("plan.$$$")));
  EXPECT_EQ(ReadAutoSaved(path.c_str()), "");
  EXPECT_TRUE(Vexa::IniReadKeyNames("AutoSaved").empty());
}

// Copies never collide: plan.DXF gets plan~2.$$$ because plan.$$$ is taken, and a second untitled
// "Risba" gets both the file Risba~2.$$$ and the key "Risba (2)".
TEST_F(Documents, DrawingsOfOneNameGetAutosaveFilesAndKeysOfTheirOwn) {
  Start();
  VexaDoc* dft = NewDrawing();
  VexaDoc* dxf = NewDrawing();
  VexaDoc* untitled1 = NewDrawing();
  VexaDoc* untitled2 = NewDrawing();
  ASSERT_TRUE(dft && dxf && untitled1 && untitled2);
  dft->SetDocPath(File("plan.DFT").c_str());
  dxf->SetDocPath(File("plan.DXF").c_str());
  untitled1->SetTitle("Risba");
  untitled2->SetTitle("Risba");
  for (VexaDoc* doc : {dft, dxf, untitled1, untitled2}) {
    doc->SetDirty(true);
    doc->AutoSave();
    EXPECT_TRUE(doc->IsAutoSaved());
  }
  EXPECT_EQ(dft->AutoSavePath(), File("plan.$$$"));
  EXPECT_EQ(dxf->AutoSavePath(), File("plan~2.$$$"));
  EXPECT_EQ(dxf->AutoSaveKey(), File("plan.DXF"));
  EXPECT_EQ(untitled1->AutoSavePath(), File("Risba.$$$"));
  EXPECT_EQ(untitled1->AutoSaveKey(), "Risba");
  EXPECT_EQ(untitled2->AutoSavePath(), File("Risba~2.$$$"));
  EXPECT_EQ(untitled2->AutoSaveKey(), "Risba (2)");
  EXPECT_EQ(Vexa::IniReadKeyNames("AutoSaved").size(), 4u);

  // Closing one leaves the other's copy and key.
  untitled1->Close();
  EXPECT_FALSE(fs::exists(File("Risba.$$$")));
  EXPECT_TRUE(fs::exists(File("Risba~2.$$$")));
  EXPECT_EQ(ReadAutoSaved("Risba (2)"), File("Risba~2.$$$"));
}

TEST_F(Documents, AnAutosaveCopyNeverTakesOverAnExistingFile) {
  Start();
  TempFolder::WriteBytes(File("plan.$$$"), {'m', 'i', 'n', 'e'});
  VexaDoc* doc = NewDrawing();
  ASSERT_NE(doc, nullptr);
  // The drawing's own path is plan.$$$, so its copy moves to plan~2.$$$, and closing does not
  // delete the drawing's own file.
  doc->SetDocPath(File("plan.$$$").c_str());
  doc->SetDirty(true);
  doc->AutoSave();
  EXPECT_EQ(doc->AutoSavePath(), File("plan~2.$$$"));
  doc->Close();
  EXPECT_EQ(TempFolder::ReadBytes(File("plan.$$$")), (Bytes{'m', 'i', 'n', 'e'}));
}

TEST_F(Documents, AnAutosaveThatCannotBeWrittenIsNotMarkedDone) {
  // DrawingDir points to a folder that does not exist, which is where this untitled drawing's copy
  // would go.
  Start("[Defaults]\r\nDrawingDir=" + Folder().string() + "/missing/\r\n");
  VexaDoc* doc = NewDrawing();
  ASSERT_NE(doc, nullptr);
  doc->SetTitle("Risba");
  doc->SetDirty(true);
  doc->AutoSave();
  EXPECT_FALSE(doc->IsAutoSaved());
  EXPECT_EQ(doc->AutoSavePath(), "");
  EXPECT_TRUE(Vexa::IniReadKeyNames("AutoSaved").empty());
  // Unlike a failed save, this failure shows no message.
  EXPECT_TRUE(ui_.shown.empty());
}

TEST_F(Documents, ClosingADrawingNeverAutosavedTouchesNothing) {
  // An entry and a file left by an earlier run under the same title, which this drawing never
  // wrote.
  Start("[AutoSaved]\r\nRisba=" + File("Risba.$$$") + "\r\n");
  TempFolder::WriteBytes(File("Risba.$$$"), {1});
  VexaDoc* doc = NewDrawing();
  ASSERT_NE(doc, nullptr);
  doc->SetTitle("Risba");
  EXPECT_TRUE(doc->Close());
  EXPECT_TRUE(fs::exists(File("Risba.$$$")));
  EXPECT_EQ(ReadAutoSaved("Risba"), File("Risba.$$$"));
}

TEST_F(Documents, AnAutosavedDrawingIsRecoveredAtTheNextStart) {
  Start();
  VexaDoc* doc = NewDrawing();
  ASSERT_NE(doc, nullptr);
  doc->SetDocPath(File("plan.DFT").c_str());
  doc->defaultObject.color.SetOwn(5);
  doc->SetDirty(true);
  doc->AutoSave();
  ASSERT_TRUE(doc->IsAutoSaved());
  // The program ends without closing the drawing.
  manager_->DeleteDoc(*doc);
  EXPECT_TRUE(fs::exists(File("plan.$$$")));

  EXPECT_EQ(RecoverAutoSavedDrawings(*manager_), 1);
  ASSERT_EQ(manager_->GetDocList().size(), 1u);
  auto* recovered = dynamic_cast<VexaDoc*>(manager_->GetDocList().front().get());
  ASSERT_NE(recovered, nullptr);
  // The recovered drawing has no path but takes the old path as its title, is dirty, and keeps
  // using the same copy and key.
  EXPECT_EQ(recovered->GetDocPath(), nullptr);
  EXPECT_EQ(recovered->GetTitle(), File("plan.DFT"));
  EXPECT_TRUE(recovered->IsDirty());
  EXPECT_TRUE(recovered->IsAutoSaved());
  EXPECT_EQ(recovered->AutoSavePath(), File("plan.$$$"));
  EXPECT_EQ(recovered->AutoSaveKey(), File("plan.DFT"));
  EXPECT_EQ(*recovered->defaultObject.color.Value(), 5);
  EXPECT_EQ(recovered->GetTemplate(), NativeDrawingTemplate());

  // The entry lives until the recovered drawing is closed.
  recovered->AutoSave();
  EXPECT_EQ(ReadAutoSaved(File("plan.DFT").c_str()), File("plan.$$$"));
  recovered->Close();
  EXPECT_FALSE(fs::exists(File("plan.$$$")));
  EXPECT_TRUE(Vexa::IniReadKeyNames("AutoSaved").empty());
}

// The working folder of the next run is not the one the copy was written
// from, as when the program is started from a desktop link.
TEST_F(Documents, AnUntitledDrawingsAutosaveIsFoundFromAnyWorkingFolder) {
  const fs::path before = fs::current_path();
  fs::create_directories(Folder() / "first");
  fs::create_directories(Folder() / "second");
  // An empty DrawingDir; the copy still goes to File("Risba.$$$") although the working folder is
  // then "first".
  Start("[Defaults]\r\nDrawingDir=\r\n");
  VexaDoc* doc = NewDrawing();
  ASSERT_NE(doc, nullptr);
  doc->SetTitle("Risba");
  doc->SetDirty(true);
  fs::current_path(Folder() / "first");
  doc->AutoSave();
  EXPECT_TRUE(doc->IsAutoSaved());
  EXPECT_EQ(doc->AutoSavePath(), File("Risba.$$$"));
  EXPECT_EQ(ReadAutoSaved("Risba"), File("Risba.$$$"));
  manager_->DeleteDoc(*doc);

  fs::current_path(Folder() / "second");
  const int recovered = RecoverAutoSavedDrawings(*manager_);
  // Restored before any check, so that a failure cannot leave the later tests in "second".
  fs::current_path(before);
  EXPECT_EQ(recovered, 1);
  EXPECT_TRUE(ui_.shown.empty());
}

TEST_F(Documents, RecoveryLeavesEntriesThatNameNoAutosaveFile) {
  TempFolder::WriteBytes((Folder() / "keep.DFT").string(), {1, 2});
  // The entry names an ordinary drawing file, which recovery leaves as it is and does not open.
  Start("[AutoSaved]\r\nRisba=" + File("keep.DFT") + "\r\n");
  EXPECT_EQ(RecoverAutoSavedDrawings(*manager_), 0);
  EXPECT_TRUE(manager_->GetDocList().empty());
  EXPECT_EQ(TempFolder::ReadBytes(File("keep.DFT")), (Bytes{1, 2}));
}

TEST_F(Documents, AutosaveIsNativeWhateverTheDrawingsFormat) {
  Start();
  // A document of the DXF template, whose autosave copy is still native, so recovery can read it.
  VexaDoc* doc = dynamic_cast<VexaDoc*>(manager_->CreateDoc(TemplateNumber(4), nullptr, nullptr, owl::dtNewDoc));
  ASSERT_NE(doc, nullptr);
  doc->SetDocPath(File("plan.DXF").c_str());
  doc->SetDirty(true);
  doc->AutoSave();
  EXPECT_TRUE(doc->IsAutoSaved());
  manager_->DeleteDoc(*doc);
  EXPECT_EQ(RecoverAutoSavedDrawings(*manager_), 1);
}

}  // namespace
}  // namespace doc_test
