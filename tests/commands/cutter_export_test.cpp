// The foam-cutter export in a drawing window: the contour through the
// picked element is written record by record, byte for byte as the
// machine expects it, and the control program starts on the complete
// file. Whatever goes wrong, the file keeps its old content, no temporary
// file stays and the program does not start.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <filesystem>
#include <functional>
#include <limits>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "commands/cutter_contour.h"
#include "commands/cutter_record.h"
#include "commands/cutter_settings.h"
#include "commands/stiro_command.h"
#include "model/ini_file.h"
#include "model/objects/d_symbol.h"
#include "model/objects/point_symbol_descriptors.h"
#include "platform/win/codepage.h"
#include "platform/win/paths.h"
#include "shell/palette_lists.h"
#include "tests/commands/commands_fixture.h"
#include "tests/platform/recorded_boxes.h"
#include "tests/common/temp_folder.h"

namespace {

namespace sim = platform::simulated;
namespace fs = std::filesystem;

std::string Golden(const char* name) { return TempFolder::Read(fs::path(VEXA_CUTTER_FILES) / name); }

class CutterExportTest : public commands_test::CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    out = folder.Path() / "kontura.plt";
    started = folder.Path() / "started";
    // The control program is a shell script that copies the file it is given to "started.part" and
    // then renames it to "started", so Started never reads a half-copied file and sees exactly
    // what the program got at start.
    const fs::path recorder = folder.Write("bin/rezalnik",
                                           "#!/bin/sh\ncp \"$1\" \"" + started.string() + ".part\"\nmv \"" +
                                               started.string() + ".part\" \"" + started.string() + "\"\n");
    // Without execute permission the script could not be started, and every golden case would end
    // with the start-failure message instead.
    fs::permissions(recorder, fs::perms::owner_all);
    // Tests change settings by index, so this order is relied on: 0 xFile, 1 hpglFactor, 2
    // hpglSize, 3 hpglInit, 4 hpglMove, 5 hpglArc, 6 hpglEnd, 7 timeout, 8 program; erasing index
    // 1 shifts all later entries down by one.
    defaults = {{"xFile", out.string()},         {"hpglFactor", "40"},    {"hpglSize", "SZ%.1f,%.1f;"},
                {"hpglInit", "IN;"},            {"hpglMove", "PA%.3f,%.3f;"}, {"hpglArc", "AA%.3f,%.3f,%.3f;"},
                {"hpglEnd", "PU;"},             {"timeout", "0"},
                {"program", "\"" + recorder.string() + "\" " + out.string()}};
    settings = defaults;
    Open();
    view->autoMark = false;
    SetFocus(Hwnd());
    EditingStencils stencils;
    stencils.cutter = new StiroStencil;
    lists.Adopt(MakeEditingCommandList(stencils))->SetTarget(view.get());
    // The view finds the cutter command through these lists on CM_CUTTER; TearDown clears the
    // pointer again after QuitAll, so the view is not left pointing at lists being destroyed.
    VexaView::CommandLists() = &lists;
  }
  void TearDown() override {
    // Ends any command still writing, then runs its pending messages, and points the settings back
    // at the default file so later tests do not read from a removed temporary folder.
    lists.QuitAll();
    VexaView::CommandLists() = nullptr;
    platform::ProcessPendingMessages();
    Vexa::IniSetFile("VEXACAD.INI");
    CommandsTest::TearDown();
  }

  // Without settings the file has no [Kalinor] section at all.
  void WriteSettings() {
    // Lines end in CRLF as in the real settings file; an empty settings list writes an empty file,
    // which the "no [Kalinor] section" case relies on.
    std::string text = settings.empty() ? "" : "[Kalinor]\r\n";
    for (const auto& [key, value] : settings) text += key + "=" + value + "\r\n";
    const fs::path ini = folder.Write("VEXACAD.INI", text);
    // Settings reach the command only through this file, so a change made after Start needs
    // another WriteSettings, as the timer test does.
    Vexa::IniSetFile(ini.c_str());
  }
  StiroCommand* Start() {
    WriteSettings();
    // The pending messages are run so the command is active before Current looks for it; Current
    // returns null if it never started.
    view->HandleMessage(WM_COMMAND, CM_CUTTER, 0);
    platform::ProcessPendingMessages();
    return Current();
  }
  StiroCommand* Current() {
    // Walks the view's handler chain for an active StiroCommand; null once the export has ended,
    // which is how every test detects the end.
    for (CEventHandler* h = view->Handlers().Head(); h; h = h->Next())
      if (auto* stiro = dynamic_cast<StiroCommand*>(h); stiro && stiro->IsActive()) return stiro;
    return nullptr;
  }
  void Pick(VPt at) { Click(At(at)); }
  // Lets the timer write until the command ends (or a bound of time).
  void WaitForEnd() {
    // At most 2000 rounds of 2 ms, about 4 s, and the loop stops as soon as no active command
    // remains.
    for (int i = 0; i < 2000 && Current(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      platform::ProcessPendingMessages();
    }
  }
  std::string Started() {
    // Polls up to about 3 s for the recorder's file; the "(not started)" text makes a failed
    // comparison readable.
    for (int i = 0; i < 3000 && !fs::exists(started); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return fs::exists(started) ? TempFolder::Read(started) : std::string("(not started)");
  }
  // The folder's files but the settings, the recorder and what it wrote.
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> names;
    // Anything else in the folder, such as a temporary file left after a failed write, counts as a
    // leftover.
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
      const std::string name = entry.path().filename().string();
      if (name != "VEXACAD.INI" && name != "bin" && name != "kontura.plt" && name != "started") names.push_back(name);
    }
    return names;
  }

  // a (20,20), b (100,20), c (100,80), d (20,80).
  void Rectangle(DBlock* block, bool l1First) {
    // l1First decides whether a-b is added first or last, so the two golden cases show that the
    // written contour does not depend on the elements' order in the block; the pick (80,20) lies
    // on a-b either way.
    const VPt a(20, 20), b(100, 20), c(100, 80), d(20, 80);
    if (l1First) AddLineTo(block, a, b);
    AddLineTo(block, b, c);
    AddLineTo(block, c, d);
    AddLineTo(block, d, a);
    if (!l1First) AddLineTo(block, a, b);
  }
  // The line from (30,50) to (90,50), closed by the arc from (90,50) over
  // the top back to (30,50).
  DCircle* HalfDisc() {
    // The arc from 0 to 180 degrees about (60,50), radius 30, runs from (90,50) over the top to
    // (30,50), meeting both ends of this line.
    AddLine(VPt(30, 50), VPt(90, 50));
    auto arc = std::make_unique<DCircle>();
    arc->centre = VPt(60, 50);
    arc->radius = 30;
    arc->start = Angle(0, true);
    arc->end = Angle(180, true);
    return static_cast<DCircle*>(sheet->Add(std::move(arc)));
  }

  MCommandGroupList lists;
  TempFolder folder;
  // Records the text of each message box in the order shown, so tests can check both the count and
  // the last message.
  RecordedBoxes boxes;
  fs::path out, started;
  // defaults stays untouched, so each failure case restores settings from it before changing one
  // entry.
  std::vector<std::pair<std::string, std::string>> defaults, settings;
};

struct GoldenCase {
  const char* name;
  std::function<void()> draw;
  VPt pick;
  const char* golden;
};

// Every case runs in the C locale and in sl_SI, which writes a decimal comma; the golden files
// must match in both, so the records must not follow the process locale.
TEST_F(CutterExportTest, ClosedContoursAreWrittenAsTheGoldenFilesAndTheProgramStartsOnThem) {
  const GoldenCase cases[] = {
      {"rectangle L1 first", [this] { Rectangle(sheet, true); }, VPt(80, 20), "rect_l1_first.plt"},
      {"rectangle L1 last", [this] { Rectangle(sheet, false); }, VPt(80, 20), "rect_l1_last.plt"},
      {"arc picked near its start", [this] { HalfDisc(); }, VPt(60 + 30 * 0.8, 50 + 30 * 0.6),
       "half_disc.plt"},
      {"member block beside a symbol",
       [this] {
         // The member block holds b-c and c-d, so the walk must go into it and come back to the
         // sheet for d-a.
         auto* member = static_cast<DBlock*>(sheet->Add(std::make_unique<DBlock>(sheet->GetDrawing())));
         AddLineTo(sheet, VPt(20, 20), VPt(100, 20));
         AddLineTo(member, VPt(100, 20), VPt(100, 80));
         AddLineTo(member, VPt(100, 80), VPt(20, 80));
         AddLineTo(sheet, VPt(20, 80), VPt(20, 20));
         // A symbol whose line would lead away from c: symbols are not entered.
         XBlock* spur = doc->masterList.EnsureOwnLibrary().NewBlock("SPUR");
         spur->Add(std::make_unique<DLine>(VPt(100, 80), VPt(150, 95)));
         auto symbol = std::make_unique<DSymbol>();
         symbol->SetBlock(spur);
         // AddFirst puts the symbol ahead of the other elements, so the walk meets it first; the
         // golden file shows its line from c is not taken.
         sheet->AddFirst(symbol.release());
       },
       VPt(80, 20), "member_block.plt"},
  };
  for (const char* locale : {"C", "sl_SI.UTF-8"}) {
    // The current locale is copied into a string because a later setlocale call may overwrite the
    // text it points to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // A locale that is not installed skips its round instead of failing the test.
    if (!std::setlocale(LC_ALL, locale)) {
      std::cout << "[  SKIPPED ] the locale " << locale << " is not installed (locales-all)\n";
      continue;
    }
    for (const GoldenCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " in " + locale);
      while (DObject* first = sheet->First()) sheet->Remove(first);
      // Output and marker files of the previous case are removed, so each case's checks see only
      // its own run.
      fs::remove(out);
      fs::remove(started);
      boxes.shown.clear();
      c.draw();
      ASSERT_NE(Start(), nullptr);
      Pick(c.pick);
      WaitForEnd();
      EXPECT_EQ(Current(), nullptr);
      EXPECT_EQ(TempFolder::Read(out), Golden(c.golden));
      EXPECT_EQ(Started(), Golden(c.golden));
      // Exactly one box: the notice shown at the start, and no error after it.
      EXPECT_EQ(boxes.shown, std::vector<std::string>{"Pozor !: Glej navodila za uporabo rezalnika v pomoči!"});
      EXPECT_TRUE(Leftovers().empty());
      // Exporting must not mark the document changed.
      EXPECT_FALSE(doc->IsDirty());
    }
    std::setlocale(LC_ALL, saved.c_str());
  }
}

TEST_F(CutterExportTest, AnOpenContourIsWrittenWholeButNotStarted) {
  AddLine(VPt(20, 20), VPt(100, 20));
  AddLine(VPt(100, 20), VPt(100, 80));
  ASSERT_NE(Start(), nullptr);
  Pick(VPt(80, 20));
  WaitForEnd();
  const std::string written = TempFolder::Read(out);
  EXPECT_EQ(written.substr(written.size() - 5), "PU;\r\n");
  // Every record ends in CRLF, so counting '\n' counts records: six for this open contour, with
  // the end record last.
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 2 + 3 + 1);
  // The start notice first, then the error for the open contour.
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[1], "Error: Kontura ni sklenjena");
  // Gives a wrongly started program 50 ms to create its file before the check.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(fs::exists(started));
}

// The settings hold the program's text: a folder and a file named with
// č, š and ž are written under those names, and the control program gets
// the file it names.
TEST_F(CutterExportTest, AFileNamedWithSlovenianLettersIsWrittenUnderItsName) {
  // The names are kept in CP1250 bytes, as the settings file holds them; the expected path
  // converts them to UTF-8 for the file system.
  const std::string folderName = "rezalnik_š", fileName = "kontura_č_ž.plt";  // CP1250, as the settings file
  const fs::path target = folder.Path() / cp1250::ToUtf8(folderName) / cp1250::ToUtf8(fileName);
  fs::create_directories(target.parent_path());
  const std::string file = folder.Path().string() + "/" + folderName + "/" + fileName;
  settings[0].second = file;
  // The program setting quotes the recorder's path and passes the same CP1250 file name.
  settings[8].second = "\"" + (folder.Path() / "bin" / "rezalnik").string() + "\" " + file;
  Rectangle(sheet, true);
  ASSERT_NE(Start(), nullptr);
  Pick(VPt(80, 20));
  WaitForEnd();
  EXPECT_EQ(Current(), nullptr);
  // A second box would be an error; its text is printed on failure.
  EXPECT_EQ(boxes.shown.size(), 1u) << boxes.shown.back();
  EXPECT_EQ(TempFolder::Read(target), Golden("rect_l1_first.plt"));
  EXPECT_EQ(Started(), Golden("rect_l1_first.plt"));
  std::vector<std::string> names;
  // Lists the folder so that a copy written under a wrongly converted name would show up as a
  // second entry.
  for (const auto& entry : fs::recursive_directory_iterator(folder.Path() / cp1250::ToUtf8(folderName)))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{cp1250::ToUtf8(fileName)}) << "nothing under another name";
}

// A key during the writing writes the rest at once.
TEST_F(CutterExportTest, AKeyWritesTheRestAtOnce) {
  Rectangle(sheet, true);
  // A pace of 100000 keeps the command writing after the pick, so the key arrives midway.
  settings[7].second = "100000";
  ASSERT_NE(Start(), nullptr);
  Pick(VPt(80, 20));
  ASSERT_NE(Current(), nullptr);
  EXPECT_TRUE(Current()->IsWriting());
  sim::KeyPress(Hwnd(), "Space", " ");
  platform::ProcessPendingMessages();
  EXPECT_EQ(Current(), nullptr);
  EXPECT_EQ(TempFolder::Read(out), Golden("rect_l1_first.plt"));
  EXPECT_EQ(Started(), Golden("rect_l1_first.plt"));
}

struct FailureCase {
  const char* name;
  std::function<void()> prepare;
  const char* message;  // part of the last message shown
  std::function<void()> during = nullptr;
};

// Each case starts from the rectangle, the default settings and an output file holding "OLD", so
// any write reaching the real file shows up.
TEST_F(CutterExportTest, EveryFailureKeepsTheOldFileAndStartsNothing) {
  const FailureCase cases[] = {
      // What is missing is named, under the error title.
      {"no [Kalinor] section", [this] { settings.clear(); }, "Napaka: Manjka nastavitev [Kalinor] xFile."},
      {"empty xFile", [this] { settings[0].second = ""; }, "Napaka: Manjka nastavitev [Kalinor] xFile."},
      {"missing folder",
       [this] { settings[0].second = (folder.Path() / "nowhere" / "k.plt").string(); },
       "Zapis neuspešen!"},
      {"a folder",
       [this] {
         fs::create_directory(folder.Path() / "dir");
         settings[0].second = (folder.Path() / "dir").string();
       },
       "Zapis neuspešen!"},
      {"a FIFO",
       [this] {
         mkfifo((folder.Path() / "fifo").c_str(), 0600);
         settings[0].second = (folder.Path() / "fifo").string();
       },
       "Zapis neuspešen!"},
      {"%s", [this] { settings[4].second = "PA%s;"; }, "hpglMove"},
      {"%n", [this] { settings[4].second = "PA%n;"; }, "hpglMove"},
      {"%d", [this] { settings[2].second = "SZ%d,%d;"; }, "hpglSize"},
      {"%*f", [this] { settings[5].second = "AA%*f;"; }, "hpglArc"},
      {"%Lf", [this] { settings[5].second = "AA%Lf;"; }, "hpglArc"},
      {"one too many", [this] { settings[3].second = "IN%f;"; }, "hpglInit"},
      {"unfinished %", [this] { settings[6].second = "PU%"; }, "hpglEnd"},
      // Without a factor every coordinate would be 0.
      {"no hpglFactor", [this] { settings.erase(settings.begin() + 1); },
       "Napaka: Manjka nastavitev [Kalinor] hpglFactor."},
      {"empty hpglFactor", [this] { settings[1].second = " "; }, "Napaka: Manjka nastavitev [Kalinor] hpglFactor."},
      {"nan factor", [this] { settings[1].second = "nan"; }, "hpglFactor"},
      {"huge factor", [this] { settings[1].second = "1e400"; }, "hpglFactor"},
      {"a factor that is no number", [this] { settings[1].second = "abc"; },
       "Napaka: Nastavitev [Kalinor] hpglFactor ni uporabna."},
      {"a factor of 0", [this] { settings[1].second = "0"; }, "Napaka: Nastavitev [Kalinor] hpglFactor ni uporabna."},
      {"a negative factor", [this] { settings[1].second = "-2.5"; },
       "Napaka: Nastavitev [Kalinor] hpglFactor ni uporabna."},
      {"a key after a failed open",
       [this] { settings[0].second = (folder.Path() / "nowhere" / "k.plt").string(); },
       "Zapis neuspešen!",
       [this] {
         sim::KeyPress(Hwnd(), "Space", " ");
         platform::ProcessPendingMessages();
       }},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    while (DObject* first = sheet->First()) sheet->Remove(first);
    Rectangle(sheet, true);
    // Leftovers from a previous case's prepare are removed, so mkfifo and create_directory succeed
    // again.
    fs::remove_all(folder.Path() / "dir");
    fs::remove(folder.Path() / "fifo");
    settings = defaults;
    fs::remove(started);
    folder.Write("kontura.plt", "OLD");
    boxes.shown.clear();
    c.prepare();
    ASSERT_NE(Start(), nullptr);
    Pick(VPt(80, 20));
    // During runs after the pick and before waiting, so the key reaches a command whose open has
    // already failed.
    if (c.during) c.during();
    WaitForEnd();
    EXPECT_EQ(Current(), nullptr);
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_NE(boxes.shown.back().find(c.message), std::string::npos) << boxes.shown.back();
    EXPECT_EQ(TempFolder::Read(out), "OLD");
    std::vector<std::string> left = Leftovers();
    // The folder and FIFO made by prepare are set up by the case, not left by the export.
    std::erase_if(left, [](const std::string& n) { return n == "dir" || n == "fifo"; });
    // The message is evaluated only when the check fails, that is when left is not empty, so
    // front() has an element.
    EXPECT_TRUE(left.empty()) << left.front();
    // Gives a wrongly started program time to create its file.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(fs::exists(started));
  }
}

// The disk fills while the contour is written: the file size limit of
// this process stands in for it (SIGXFSZ ignored, so the write fails).
TEST_F(CutterExportTest, AWriteFailingMidwayKeepsTheOldFile) {
  Rectangle(sheet, true);
  folder.Write("kontura.plt", "OLD");
  ASSERT_NE(Start(), nullptr);
  // The limits and signal handler are saved, so they can be restored before any assertion can
  // return early.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  // With SIGXFSZ ignored, a write past the limit returns an error instead of ending the test
  // process.
  sigaction(SIGXFSZ, &ignore, &previous);
  rlimit small = saved;
  small.rlim_cur = 40;
  // The limit is set after Start, which has already written the settings file, so only the
  // export's writes hit 40 bytes.
  setrlimit(RLIMIT_FSIZE, &small);
  Pick(VPt(80, 20));
  WaitForEnd();
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &previous, nullptr);
  EXPECT_EQ(Current(), nullptr);
  EXPECT_EQ(TempFolder::Read(out), "OLD");
  EXPECT_TRUE(Leftovers().empty());
  ASSERT_FALSE(boxes.shown.empty());
  // The message is the output path followed by the write-failure text.
  EXPECT_EQ(boxes.shown.back(), out.string() + ": Zapis neuspešen!");
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(fs::exists(started));
}

// Another timer of the window before the pick writes nothing; the
// window's own timers are not taken from it while the export writes.
TEST_F(CutterExportTest, OnlyTheExportsOwnTimerMovesTheOutput) {
  Rectangle(sheet, true);
  folder.Write("kontura.plt", "OLD");
  StiroCommand* command = Start();
  ASSERT_NE(command, nullptr);
  // Before the pick neither a foreign timer nor the export's own timer may write anything.
  view->HandleMessage(WM_TIMER, 1, 0);
  view->HandleMessage(WM_TIMER, IDT_CUTTER, 0);
  platform::ProcessPendingMessages();
  EXPECT_EQ(Current(), command);
  EXPECT_EQ(TempFolder::Read(out), "OLD");
  // Only the start notice was shown.
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_FALSE(fs::exists(started));

  settings[7].second = "100000";
  // The slow pace goes into the settings file before the pick, so the writing is still under way
  // when the foreign timer arrives.
  WriteSettings();
  Pick(VPt(80, 20));
  ASSERT_TRUE(command->IsWriting());
  view->HandleMessage(WM_TIMER, 1, 0);
  // The one leftover is the temporary file; the foreign timer did not finish or move it.
  EXPECT_EQ(Leftovers().size(), 1u);  // the temporary file, still at its first records
  // Esc ends the writing command before TearDown runs.
  sim::KeyPress(Hwnd(), "Esc", "\x1b");
  platform::ProcessPendingMessages();
}

TEST_F(CutterExportTest, ClosingTheWindowMidwayKeepsTheOldFile) {
  Rectangle(sheet, true);
  folder.Write("kontura.plt", "OLD");
  settings[7].second = "100000";
  ASSERT_NE(Start(), nullptr);
  Pick(VPt(80, 20));
  ASSERT_NE(Current(), nullptr);
  EXPECT_EQ(Leftovers().size(), 1u);
  // Destroying the view mid-write must drop the temporary file and keep the old content without
  // starting the program.
  view.reset();
  platform::ProcessPendingMessages();
  EXPECT_EQ(TempFolder::Read(out), "OLD");
  EXPECT_TRUE(Leftovers().empty());
  EXPECT_FALSE(fs::exists(started));
}

TEST(CutterRecord, TemplatesAreCheckedAndFilledInTheCLocale) {
  struct Case {
    const char* format;
    int arguments;
    bool accepted;
  } cases[] = {{"PA%.3f,%.3f;", 2, true}, {"%%%-+ #08.3lf", 1, true}, {"%e%E%g%G%a%A", 6, true},
               {"%F", 1, true},           {"%f", 0, false},         {"%s", 1, false},
               {"%n", 1, false},          {"%d", 1, false},         {"%*f", 1, false},
               {"%Lf", 1, false},         {"%.*f", 1, false},       {"%1234f", 1, false},
               {"%", 1, false},           {"%hf", 1, false},        {"", 0, true}};
  // The second value is the number of values a record supplies: "%f" with none and "" with none
  // show that the count must match exactly.
  for (const Case& c : cases) EXPECT_EQ(IsCutterTemplate(c.format, c.arguments), c.accepted) << c.format;
  // Formatted in the C locale: 12.5 with "%.3f" gives "12.500" with a point, whatever the process
  // locale.
  EXPECT_EQ(FormatCutterRecord("PA%.3f,%.3f;", 12.5, -0.25), "PA12.500,-0.250;");
  EXPECT_EQ(FormatCutterRecord("%%"), "%");
}

TEST(CutterSettings, ARelativeFileLiesInTheProgramsFolder) {
  // A relative name is placed in the program's folder; an absolute path is returned unchanged.
  EXPECT_EQ(CutterFilePath("kontura.plt"), platform::ProgramFolder() + "/kontura.plt");
  EXPECT_EQ(CutterFilePath("/tmp/kontura.plt"), "/tmp/kontura.plt");
}

}  // namespace

namespace {

// Settings longer than the old 99 characters are taken whole, and a
// negative pace is no pace.
TEST_F(CutterExportTest, LongSettingsAreTakenWholeAndANegativePaceIsNone) {
  Rectangle(sheet, true);
  // A 120-character folder name and a 150-character init record exceed the old limit of 99
  // characters.
  const fs::path longFolder = folder.Path() / std::string(120, 'd');
  fs::create_directories(longFolder);
  out = longFolder / "kontura.plt";
  const std::string longInit = "IN;" + std::string(150, 'X');
  settings[0].second = out.string();
  settings[3].second = longInit;
  // With a pace of -5 treated as none, the writing finishes within WaitForEnd.
  settings[7].second = "-5";
  settings[8].second = "\"" + (folder.Path() / "bin" / "rezalnik").string() + "\" " + out.string();
  ASSERT_NE(Start(), nullptr);
  Pick(VPt(80, 20));
  WaitForEnd();
  std::string expected = Golden("rect_l1_first.plt");
  // Only the first "IN;" in the golden file is replaced, giving the expected bytes with the long
  // init record.
  expected.replace(expected.find("IN;"), 3, longInit);
  EXPECT_EQ(TempFolder::Read(out), expected);
  EXPECT_EQ(Started(), expected);
}

// A program that cannot be started is reported by name; the file is
// written all the same.
TEST_F(CutterExportTest, AProgramThatCannotStartIsReported) {
  Rectangle(sheet, true);
  // The program path is unquoted and names no existing file.
  settings[8].second = (folder.Path() / "bin" / "nobeden").string() + " " + out.string();
  ASSERT_NE(Start(), nullptr);
  Pick(VPt(80, 20));
  WaitForEnd();
  EXPECT_EQ(TempFolder::Read(out), Golden("rect_l1_first.plt"));
  ASSERT_EQ(boxes.shown.size(), 2u);
  // rfind with position 0 checks that the message starts with this text.
  EXPECT_EQ(boxes.shown[1].rfind("Napaka: Programa ni mogoče zagnati: ", 0), 0u) << boxes.shown[1];
  EXPECT_NE(boxes.shown[1].find("nobeden"), std::string::npos);
}

}  // namespace

namespace {

// A damaged drawing extent would send "nan" to the machine: nothing is
// written.
TEST_F(CutterExportTest, ANonFiniteExtentWritesNothing) {
  Rectangle(sheet, true);
  folder.Write("kontura.plt", "OLD");
  ASSERT_NE(Start(), nullptr);
  // The extent is broken after Start and before the pick, then restored before the checks so later
  // code sees the real extent.
  const BoundingBox saved = sheet->extent;
  sheet->extent.max.x = std::numeric_limits<double>::quiet_NaN();
  Pick(VPt(80, 20));
  WaitForEnd();
  sheet->extent = saved;
  EXPECT_EQ(Current(), nullptr);
  EXPECT_EQ(TempFolder::Read(out), "OLD");
  EXPECT_TRUE(Leftovers().empty());
  ASSERT_EQ(boxes.shown.size(), 2u);
  // The second box, after the start notice, reports the invalid coordinates.
  EXPECT_NE(boxes.shown[1].find("neveljavne koordinate"), std::string::npos) << boxes.shown[1];
}

}  // namespace
