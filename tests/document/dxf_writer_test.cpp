/*
 * Tests of the DXF export: each test builds a drawing in memory or reads a DXF fixture, writes it
 * through the DXF stream and checks the result by searching the text, by reading the file back, or
 * by running an ezdxf script over it. The fixture swaps in a message-box responder that records
 * each box and answers OK, and lets a test install a password prompt that records what it is
 * asked. Every path passed through Export is kept, and at teardown all of them go through ezdxf's
 * auditor when python3-ezdxf is installed; a missing ezdxf skips only the audit, and the tests
 * that need ezdxf skip themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cfloat>
#include <charconv>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "document/password.h"
#include "model/blocks/ext_x_block_list.h"
#include "model/blocks/library_password.h"
#include "model/groups/group.h"
#include "model/properties/property_ids.h"
#include "model/vexa_string.h"
#include "model/virt_coord_system.h"
#include "platform/message_box.h"
#include "tests/document/dxf_fixture.h"

namespace doc_test {
namespace {

// Hands a heap copy of the value to the group's property; ownership passes to the group only when
// SetProperty returns true, otherwise the unique_ptr frees the copy on return.
template <class T>
void SetGroupValue(Group& group, int16_t id, T value) {
  auto owned = std::make_unique<T>(value);
  if (group.SetProperty(id, owned.get(), true)) owned.release();
}

// Records the text of every message box instead of showing it, so tests can check which boxes
// appeared and what they said.
class Boxes : public platform::MessageBoxResponder {
 public:
  // The title and flags are ignored and every box is answered with IDOK, so a question never
  // blocks or cancels a save.
  int Answer(HWND, std::string_view text, std::string_view, UINT) override {
    shown.emplace_back(text);
    return IDOK;
  }
  std::vector<std::string> shown;
};

// Records the scrambled password of each request and gives the same answer to all of them.
class Prompt : public PasswordPrompt {
 public:
  bool Confirm(const char* scrambled) override {
    asked.emplace_back(scrambled);
    return answer;
  }
  // False by default, so a test must set it before a protected export can go ahead.
  bool answer = false;
  std::vector<std::string> asked;
};

class DxfWriter : public DxfTest {
 protected:
  // The previous responder is kept so TearDown can put it back; between the two, every box shown
  // lands in boxes_.
  void SetUp() override {
    DxfTest::SetUp();
    previousBoxes_ = platform::SetMessageBoxResponder(&boxes_);
  }
  // The responder and password prompt are reset before Audit, so the audit runs with the global
  // hooks as they were before the test; the base TearDown comes last.
  void TearDown() override {
    platform::SetMessageBoxResponder(previousBoxes_);
    SetPasswordPrompt(nullptr);
    Audit();
    DxfTest::TearDown();
  }

  // A new drawing with an empty top block of A4.
  VexaDoc* Drawing() {
    // The own library may already hold a block; one is made only when it is empty, so First() is
    // always the top block and is sized 297 by 210.
    VexaDoc* doc = NewDrawing();
    IntXBlockList& own = doc->masterList.EnsureOwnLibrary();
    if (own.Count() == 0) own.NewBlock(nullptr);
    own.First()->extent = BoundingBox(VPt(0, 0), VPt(297, 210));
    return doc;
  }
  static XBlock& Top(VexaDoc& doc) { return *doc.OwnBlocks()->First(); }

  // Writes the document as DXF into the test folder and returns the file's text.
  std::string Export(VexaDoc& doc, const std::string& name) {
    const std::string path = File(name);
    EXPECT_TRUE(Dxf().Write(path.c_str(), &doc));
    // The path is recorded whatever Write returned, so Audit reads it as well.
    exported_.push_back(path);
    return ReadAll(path);
  }

  // Every file exported by the test goes through the auditor of Debian's
  // python3-ezdxf, where it is installed.
  void Audit() {
    // Tests that exported nothing have nothing to audit.
    if (exported_.empty()) return;
    // Importing ezdxf in a quiet subprocess is the check that it is installed; without it the
    // audit is skipped with a note, not failed.
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0) {
      std::printf("[  SKIPPED ] ezdxf audit: python3-ezdxf is not installed for /usr/bin/python3\n");
      return;
    }
    const std::string script = File("audit.py");
    // The script prints each error and fix the auditor reports and exits with 1 if there were any,
    // so a file that ezdxf had to repair counts as a failure too.
    WriteText(script,
              "import sys\nimport ezdxf\n"
              "for name in sys.argv[1:]:\n"
              "    doc = ezdxf.readfile(name)\n"
              "    auditor = doc.audit()\n"
              "    for entry in auditor.errors + auditor.fixes:\n"
              "        print(name, entry.message)\n"
              "    if auditor.has_errors or auditor.has_fixes:\n"
              "        sys.exit(1)\n");
    // All exported files of the test go to one run of the script, each in single quotes.
    std::string command = "/usr/bin/python3 " + script;
    for (const std::string& path : exported_) command += " '" + path + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << "ezdxf found errors";
  }

  // Same check as in Audit, for tests that cannot run at all without ezdxf.
  static bool HaveEzdxf() { return std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0; }

  // What a Python script that uses ezdxf prints for the file (its
  // arguments: the file); the test folder holds the script.
  std::string RunEzdxf(const std::string& script, const std::string& path) {
    // Every call overwrites peer.py, so only one script exists at a time.
    const std::string scriptPath = File("peer.py");
    WriteText(scriptPath, script);
    // stderr is merged into the output, so a Python traceback shows up in the test's failure
    // messages.
    const std::string command = "/usr/bin/python3 '" + scriptPath + "' '" + path + "' 2>&1";
    // pclose as deleter closes the pipe and waits for the script on every way out of this method.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
    std::string output;
    char buffer[4096];
    // Reads until fread returns 0; if popen failed the loop never runs and the output is empty.
    for (size_t n; pipe && (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) output.append(buffer, n);
    return output;
  }

  // A one-style text at (10, 20), 5 high with spacing 1.5, so one line step is 7.5 units.
  static std::unique_ptr<DText> NewText(const char* content, uint8_t alignment) {
    auto text = std::make_unique<DText>();
    text->refPoint = VPt(10, 20);
    text->height = 5;
    text->lineSpacing = 1.5;
    text->alignment = alignment;
    text->SetFontName("SIMP_SLO");
    text->text.Assign(content);
    return text;
  }

  // Answers every box with IDOK; installed in SetUp.
  Boxes boxes_;
  platform::MessageBoxResponder* previousBoxes_ = nullptr;
  // Paths written by Export, in order; Audit hands them all to ezdxf.
  std::vector<std::string> exported_;
};

// The visible members of class T in the block and its nested blocks.
template <class T>
size_t CountDeep(const DBlock& block) {
  // Hidden members are left out, so the count is of what is drawn; nested blocks are counted
  // through recursion, to any depth.
  size_t count = 0;
  for (const T* member : MembersOf<T>(block)) count += member->IsVisible() ? 1 : 0;
  for (const DBlock* nested : MembersOf<DBlock>(block)) count += CountDeep<T>(*nested);
  return count;
}

// A small drawing of every kind of object the writer knows.
void FillSmallDrawing(VexaDoc& doc, DxfWriter* test) {
  (void)test;
  // A non-ASCII layer name, so the byte comparison with the golden file also covers how such names
  // are written.
  auto* wall = new Group("Zid š 1");
  SetGroupValue<int16_t>(*wall, prop::GroupColor.id, 2);
  SetGroupValue<char>(*wall, prop::GroupLineType.id, 1);
  doc.groups.Append(wall);
  XBlock& top = *doc.OwnBlocks()->First();
  // A block with a reference point at (5, 5) and a line from it, placed below by a symbol whose
  // base is that point.
  XBlock* door = doc.OwnBlocks()->NewBlock("Vrata");
  door->Add(std::make_unique<DRefPoint>(VPt(5, 5)));
  door->Add(std::make_unique<DLine>(VPt(5, 5), VPt(15, 5)));

  auto line = std::make_unique<DLine>(VPt(0, 0), VPt(100, 50));
  line->AddToGroup(typeid(DLine), wall, CurrentSupervisor());
  top.Add(std::move(line));
  auto circle = std::make_unique<DCircle>();
  circle->centre = VPt(50, 50);
  circle->radius = 10;
  circle->start = Angle(0.0, true);
  circle->end = Angle(360.0, true);
  circle->color.SetOwn(3);
  top.Add(std::move(circle));
  auto arc = std::make_unique<DCircle>();
  arc->centre = VPt(20, 20);
  arc->radius = 5;
  arc->start = Angle(0.0, true);
  arc->end = Angle(180.0, true);
  arc->chord = 1;
  top.Add(std::move(arc));
  auto ellipse = std::make_unique<DEllipse>();
  ellipse->centre = VPt(150, 100);
  ellipse->a = 20;
  ellipse->b = 10;
  ellipse->rotation = Angle(30.0, true);
  ellipse->start = Angle(0.0, true);
  ellipse->end = Angle(360.0, true);
  top.Add(std::move(ellipse));
  auto text = std::make_unique<DText>();
  text->refPoint = VPt(10, 180);
  text->height = 5;
  text->lineSpacing = 1.5;
  text->alignment = 1;
  text->SetFontName("SIMP_SLO");
  // Two lines, the second with a part after the backtick that is hidden and is not written.
  text->text.Assign("Prva\r\nDruga`skrito");
  top.Add(std::move(text));
  // The door placed with its base (5, 5) at (200, 100), turned 90 degrees and doubled in both
  // directions.
  auto symbol = std::make_unique<DSymbol>();
  symbol->SetBlock(door);
  symbol->position = VPt(200, 100);
  symbol->base = VPt(5, 5);
  symbol->rotation = Angle(90.0, true);
  symbol->scaleX = symbol->scaleY = 2;
  top.Add(std::move(symbol));
  // A dimension between (0, 12) and (40, 12) with its text "40", also on the group "Zid š 1".
  auto dimension = std::make_unique<DDimension>();
  dimension->refPoint = VPt(10, 50);
  dimension->markKind = 1;
  dimension->markSize = 2.5;
  dimension->end1 = VPt(0, 12);
  dimension->end2 = VPt(40, 12);
  dimension->extLineOverhang = 3;
  dimension->extLineLength1 = 6;
  dimension->extLineLength2 = 6;
  dimension->text.refPoint = VPt(20, 13);
  dimension->text.height = 3.5;
  dimension->text.alignment = 2;
  dimension->text.lineSpacing = 1;
  dimension->text.SetFontName("SIMP_SLO");
  dimension->text.text.Assign("40");
  dimension->AddToGroup(typeid(DDimension), wall, CurrentSupervisor());
  top.Add(std::move(dimension));
}

// Any change to FillSmallDrawing or to what the writer emits changes the bytes, and
// golden_small.dxf must then be made anew to match.
TEST_F(DxfWriter, ASmallDrawingIsExportedByteForByte) {
  VexaDoc* doc = Drawing();
  FillSmallDrawing(*doc, this);
  const std::string written = Export(*doc, "small.dxf");
  const std::string golden = ReadAll(DxfFixturePath("golden_small.dxf"));
  EXPECT_EQ(written, golden);
  // The file opens with a group code three characters wide, and its lines end in CR LF.
  EXPECT_EQ(written.find("\r\n"), 3u);
}

TEST_F(DxfWriter, LayersColoursAndLineTypesAreWrittenWhereTheyDifferFromTheLayer) {
  VexaDoc* doc = Drawing();
  while (doc->groups.Head()) doc->groups.Remove(doc->groups.Head(), 2);
  // Two named groups with distinct colours, then an empty name, a lower-case "a" next to "A", and
  // a 40-character name, to test how layer names are formed.
  auto* first = new Group("A");
  auto* second = new Group("B");
  SetGroupValue<int16_t>(*first, prop::GroupColor.id, 4);
  SetGroupValue<int16_t>(*second, prop::GroupColor.id, 6);
  for (Group* group : {first, second, new Group(""), new Group("a"), new Group(std::string(40, 'x').c_str())})
    doc->groups.Append(group);
  auto line = std::make_unique<DLine>(VPt(0, 0), VPt(1, 1));
  line->AddToGroup(typeid(DLine), first, CurrentSupervisor());
  // The line is in both A and B; it is written on layer A with the colour given below.
  line->AddToGroup(typeid(DLine), second, CurrentSupervisor());  // the colour follows B
  Top(*doc).Add(std::move(line));
  auto own = std::make_unique<DLine>(VPt(0, 0), VPt(1, 1));
  // An own colour, not one taken from a group.
  own->color.SetOwn(300);
  Top(*doc).Add(std::move(own));
  const std::string dxf = Export(*doc, "layers.dxf");
  // The LINE record on layer A with colour 7.
  EXPECT_NE(dxf.find("  0\r\nLINE\r\n  8\r\nA\r\n 62\r\n     7\r\n"), std::string::npos);
  // The line with its own colour 300 goes on layer DEFAULT with colour 46.
  EXPECT_NE(dxf.find("  0\r\nLINE\r\n  8\r\nDEFAULT\r\n 62\r\n    46\r\n"), std::string::npos);
  // The layer table holds "a" as "a_2" next to "A", and the 40-character name cut to the length
  // looked for.
  for (const char* layer : {"\r\nLAYER\r\n", "\r\na_2\r\n", "\r\nxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\r\n"})
    EXPECT_NE(dxf.find(std::string("  2") + layer), std::string::npos) << layer;
}

TEST_F(DxfWriter, TextsWriteOneEntityPerShownLine) {
  VexaDoc* doc = Drawing();
  // Lines break at CR LF and at a bare CR; the backtick hides everything after it, the following
  // line "ne" included.
  Top(*doc).Add(NewText("Prva\r\nDruga\rTretja`skrito\r\nne", 1));
  const std::string dxf = Export(*doc, "text.dxf");
  // Nothing after the backtick reaches the file.
  EXPECT_EQ(dxf.find("skrito"), std::string::npos);
  VexaDoc* back = ReadFile(File("text.dxf"));
  const auto texts = MembersOf<DText>(Main(*back));
  // One TEXT entity per shown line: Prva, Druga and Tretja.
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_STREQ(texts[2]->text.CStr(), "Tretja");
  EXPECT_EQ(texts[2]->alignment, 1);
  // The third line lies two line steps below the first: 20 - 2 · (5 · 1.5) = 5.
  EXPECT_NEAR(texts[2]->refPoint.y, 20 - 2 * 7.5, 1e-9);
}

TEST_F(DxfWriter, LongValuesAreCutAndAnAngularDimensionWithoutRadiusWritesNoArc) {
  VexaDoc* doc = Drawing();
  // A text of 300 characters, longer than a DXF value line of 255.
  Top(*doc).Add(NewText(std::string(300, 'x').c_str(), 0));
  auto dimension = std::make_unique<DDimension>();
  // Kind 1 with end1 left as constructed, so there is no radius for an arc.
  dimension->kind = 1;
  dimension->refPoint = VPt(5, 5);
  dimension->end2 = VPt(0, 10);
  dimension->extension1 = 2;
  dimension->markKind = 3;
  dimension->markSize = 1;
  Top(*doc).Add(std::move(dimension));
  const std::string dxf = Export(*doc, "long.dxf");
  // The text is written cut to its first 255 characters.
  EXPECT_NE(dxf.find("\r\n" + std::string(255, 'x') + "\r\n"), std::string::npos);
  // No coordinate worked out from the missing radius may come out as nan.
  EXPECT_EQ(dxf.find("nan"), std::string::npos);
  EXPECT_EQ(dxf.find("ARC"), std::string::npos);
}

TEST_F(DxfWriter, DegenerateAndLyingEllipsesAreWrittenAsValidEntities) {
  VexaDoc* doc = Drawing();
  // A degenerate ellipse with a = 0, one whose b is longer than a, and one with a negative a; all
  // run from 0 to 90 degrees.
  for (const auto& [a, b] : {std::pair{0.0, 5.0}, std::pair{4.0, 8.0}, std::pair{-6.0, 3.0}}) {
    auto ellipse = std::make_unique<DEllipse>();
    ellipse->a = a;
    ellipse->b = b;
    ellipse->start = Angle(0.0, true);
    ellipse->end = Angle(90.0, true);
    Top(*doc).Add(std::move(ellipse));
  }
  // A line whose start is not a number, and below a symbol with no block set.
  auto broken = std::make_unique<DLine>(VPt(NAN, 0), VPt(1, 1));
  Top(*doc).Add(std::move(broken));
  Top(*doc).Add(std::make_unique<DSymbol>());  // no block
  Export(*doc, "ellipses.dxf");
  VexaDoc* back = ReadFile(File("ellipses.dxf"));
  const auto lines = MembersOf<DLine>(Main(*back));
  // One line is read back, starting at y = -5.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NEAR(lines[0]->t1.y, -5, 1e-9);
  const auto ellipses = MembersOf<DEllipse>(Main(*back));
  ASSERT_EQ(ellipses.size(), 2u);
  // The ellipse given as a = 4, b = 8 comes back with the longer axis as a and turned 90 degrees.
  EXPECT_NEAR(ellipses[0]->a, 8, 1e-9);
  EXPECT_NEAR(ellipses[0]->b, 4, 1e-9);
  EXPECT_NEAR(ellipses[0]->rotation.Degrees(), 90, 1e-9);
  // The negative a of -6 comes back as 6.
  EXPECT_NEAR(ellipses[1]->a, 6, 1e-9);
  // The symbol with no block is not written.
  EXPECT_EQ(MembersOf<DSymbol>(Main(*back)).size(), 0u);
}

// An arc whose ends are equal is empty (a point on the screen): it comes
// back from the file as nothing but its radius line, not as a whole circle.
TEST_F(DxfWriter, AnEmptyArcComesBackEmpty) {
  // A radius of 5 at (20, 20) with both ends at 90 degrees, and cutOut set; an ellipse with both
  // ends at 30 degrees follows.
  VexaDoc* doc = Drawing();
  auto circle = std::make_unique<DCircle>();
  circle->centre = VPt(20, 20);
  circle->radius = 5;
  circle->start = Angle(90, true);
  circle->end = Angle(90, true);
  circle->cutOut = 1;
  Top(*doc).Add(std::move(circle));
  auto ellipse = std::make_unique<DEllipse>();
  ellipse->centre = VPt(50, 20);
  ellipse->a = 8;
  ellipse->b = 4;
  ellipse->start = Angle(30, true);
  ellipse->end = Angle(30, true);
  Top(*doc).Add(std::move(ellipse));
  Export(*doc, "empty.dxf");
  VexaDoc* back = ReadFile(File("empty.dxf"));
  // Neither empty curve is read back as a circle or ellipse.
  EXPECT_EQ(MembersOf<DCircle>(Main(*back)).size(), 0u);
  EXPECT_EQ(MembersOf<DEllipse>(Main(*back)).size(), 0u);
  const auto lines = MembersOf<DLine>(Main(*back));
  ASSERT_EQ(lines.size(), 1u);
  // The radius line ends at the arc's point at 90 degrees: 20 + 5 = 25.
  EXPECT_NEAR(lines[0]->t2.y, 25, 1e-9);
}

TEST_F(DxfWriter, TextsReadAndWrittenAgainAreEqualAndTinyValuesStayNonZero) {
  struct Case {
    const char* text;
    uint8_t decoration;
    const char* written;  // the value in the file
    bool italic;          // slanted as DXF's oblique angle
  };
  // Each text as held, its decoration, the value expected in the file and whether it is italic: a
  // doubled underscore is one underscore, _G, _D and _+ become %%d, %%c and %%p, decoration 1 puts
  // %%u in front and doubles %%, decoration 2 puts %%o in front, and _a and _b become \U+03B1 and
  // \U+03B2.
  const Case cases[] = {
      {"PART__NO", 0, "PART_NO", true},
      {"45_G _D20 _+0.1", 0, "45%%d %%c20 %%p0.1", false},
      {"100% %%", 1, "%%u100% %%%%", true},
      {"_a_b=__", 2, "%%o\\U+03B1\\U+03B2=_", false},
  };
  VexaDoc* doc = Drawing();
  for (const Case& c : cases) {
    auto text = NewText(c.text, 0);
    text->decoration = c.decoration;
    text->italic = c.italic;
    // Only the case with decoration 1 is a TrueType text.
    text->trueType = c.decoration == 1;
    Top(*doc).Add(std::move(text));
  }
  // An ellipse too small for six decimals keeps axes DXF accepts.
  auto tiny = std::make_unique<DEllipse>();
  // With six decimals 4e-7 would be written as 0.000000; the axes must come back within 1e-12.
  tiny->a = 4e-7;
  tiny->b = 3e-7;
  tiny->start = Angle(0.0, true);
  tiny->end = Angle(360.0, true);
  Top(*doc).Add(std::move(tiny));
  const std::string dxf = Export(*doc, "texts.dxf");
  // Each encoded text stands whole on a value line of its own.
  for (const Case& c : cases) EXPECT_NE(dxf.find(std::string("\r\n") + c.written + "\r\n"), std::string::npos) << c.written;
  // The default slant of 75 degrees leans by its cosine, 14.5 degrees.
  EXPECT_NE(dxf.find("\r\n 51\r\n14.510819\r\n"), std::string::npos);
  VexaDoc* back = ReadFile(File("texts.dxf"));
  const auto texts = MembersOf<DText>(Main(*back));
  // The texts come back in the order they were added, matched to the cases by index.
  ASSERT_EQ(texts.size(), std::size(cases));
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_STREQ(texts[i]->text.CStr(), cases[i].text);
    EXPECT_EQ(texts[i]->italic, cases[i].italic) << cases[i].text;
    // Decoration is compared only where one was set; an undecorated text is not checked for it.
    if (cases[i].decoration != 0) {
      EXPECT_EQ(texts[i]->decoration, cases[i].decoration);
    }
  }
  const auto ellipses = MembersOf<DEllipse>(Main(*back));
  ASSERT_EQ(ellipses.size(), 1u);
  EXPECT_NEAR(ellipses[0]->a, 4e-7, 1e-12);
  EXPECT_NEAR(ellipses[0]->b, 3e-7, 1e-12);
}

TEST_F(DxfWriter, ASaveThatLeavesPartOfTheDrawingOutAsksFirst) {
  struct Case {
    const char* id;
    void (*fill)(XBlock& top);
    const char* named;  // in the question; null: no question
    int answer;
  };
  // Each case fills the top block with one kind of object, names the part expected in the question
  // (null when no question may come) and gives the answer to it.
  const Case cases[] = {
      {"lines only", [](XBlock& top) { top.Add(std::make_unique<DLine>(VPt(0, 0), VPt(1, 1))); }, nullptr, IDOK},
      {"hatch, cancelled", [](XBlock& top) { top.Add(std::make_unique<DSraf>()); }, "šrafure", IDCANCEL},
      {"reference point", [](XBlock& top) { top.Add(std::make_unique<DRefPoint>(VPt(1, 1))); }, "referenčne točke",
       IDOK},
      {"line width",
       [](XBlock& top) {
         auto line = std::make_unique<DLine>(VPt(0, 0), VPt(1, 1));
         line->width.SetOwn(0.5);
         top.Add(std::move(line));
       },
       "debeline črt", IDCANCEL},
      {"another font",
       [](XBlock& top) {
         auto text = NewText("x", 0);
         text->SetFontName("TS");
         top.Add(std::move(text));
       },
       "pisave", IDOK},
  };
  // The DXF stream's document template; set on the document, it makes Commit save through the DXF
  // writer.
  owl::TDocTemplate* dxf = static_cast<TplDwgStream&>(Dxf()).GetTemplate();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    VexaDoc* doc = Drawing();
    c.fill(Top(*doc));
    // The document is marked changed so Commit saves it; whether it is still marked after shows if
    // the save happened.
    doc->SetDirty(true);
    ui_.shown.clear();
    ui_.answer = c.answer;
    const std::string path = File(std::string(c.id) + ".dxf");
    doc->SetTemplate(dxf);
    doc->SetDocPath(path.c_str());
    // Commit returns false when the question is cancelled, and then no file is written and the
    // drawing stays unsaved.
    const bool saved = doc->Commit();
    if (!c.named) {
      EXPECT_TRUE(ui_.shown.empty());
    } else {
      ASSERT_EQ(ui_.shown.size(), 1u);
      EXPECT_NE(ui_.shown[0].text.find(c.named), std::string::npos) << ui_.shown[0].text;
    }
    EXPECT_EQ(saved, c.answer == IDOK);
    EXPECT_EQ(std::filesystem::exists(path), c.answer == IDOK);
    EXPECT_EQ(doc->IsDirty(), c.answer != IDOK);
    // Only saved files join the audit; a cancelled save leaves no file to read.
    if (saved) exported_.push_back(path);
    // The native format keeps everything and never asks.
    ui_.shown.clear();
    // The same document saved as a native drawing must not show any box.
    doc->SetTemplate(NativeDrawingTemplate());
    doc->SetDocPath(File(std::string(c.id) + ".dft").c_str());
    EXPECT_TRUE(doc->Commit());
    EXPECT_TRUE(ui_.shown.empty());
  }
}

TEST_F(DxfWriter, AProtectedDrawingIsExportedOnlyAfterItsPassword) {
  VexaDoc* doc = Drawing();
  doc->isProtected = 1;
  // The password is held scrambled, and the prompt receives it in that form.
  doc->password.Assign(ScramblePassword("geslo").c_str());
  Prompt prompt;
  SetPasswordPrompt(&prompt);
  // The prompt refuses, so Write fails, no file is made and one box reports the message numbered
  // 989.
  EXPECT_FALSE(Dxf().Write(File("p.dxf").c_str(), doc));
  EXPECT_FALSE(std::filesystem::exists(File("p.dxf")));
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0], Vexa::String(989, "Protected - function call failed.").CStr());
  // Once the prompt agrees, Export expects Write to succeed.
  prompt.answer = true;
  Export(*doc, "p.dxf");
  // Two requests: the refused one and the accepted one, both with the scrambled password.
  ASSERT_EQ(prompt.asked.size(), 2u);
  EXPECT_EQ(prompt.asked[0], ScramblePassword("geslo"));
}

// A symbol draws its whole block, nested symbols included, in its own
// colour; a program that draws the exported INSERTs shows the same colours
// (ezdxf resolves every colour the way such programs do).
TEST_F(DxfWriter, OtherProgramsDrawASymbolsBlockInTheSymbolsColour) {
  // Needs ezdxf to resolve colours; without it the test is skipped rather than failed.
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed for /usr/bin/python3";
  VexaDoc* doc = Drawing();
  auto* wall = new Group("Zid");
  SetGroupValue<int16_t>(*wall, prop::GroupColor.id, 2);
  doc->groups.Append(wall);
  XBlock* screw = doc->OwnBlocks()->NewBlock("Vijak");
  // Add hands back the added object, so its own colour is set after the move.
  screw->Add(std::make_unique<DLine>(VPt(0, 0), VPt(1, 0)))->color.SetOwn(5);
  XBlock* window = doc->OwnBlocks()->NewBlock("Okno");
  window->Add(std::make_unique<DLine>(VPt(0, 0), VPt(10, 0)))->color.SetOwn(1);
  auto onWall = std::make_unique<DCircle>();
  onWall->centre = VPt(5, 5);
  onWall->radius = 2;
  onWall->start = Angle(0, true);
  onWall->end = Angle(360, true);
  onWall->AddToGroup(typeid(DCircle), wall, CurrentSupervisor());
  window->Add(std::move(onWall));
  window->Add(NewText("Okno", 0));
  auto nested = std::make_unique<DSymbol>();
  nested->SetBlock(screw);
  // The nested screw symbol has colour 6, yet what it draws must show in the colour of the symbol
  // that places the window.
  window->Add(std::move(nested))->color.SetOwn(6);
  // Window placed in colour 3, screw in colour 4, window again with colour 0.
  for (const auto& [block, color] : {std::pair{window, 3}, std::pair{screw, 4}, std::pair{window, 0}}) {
    auto symbol = std::make_unique<DSymbol>();
    symbol->SetBlock(block);
    Top(*doc).Add(std::move(symbol))->color.SetOwn(static_cast<int16_t>(color));
  }
  const std::string path = File("symbols.dxf");
  Export(*doc, "symbols.dxf");
  // The script resolves each INSERT's colour and, through virtual entities and nested INSERTs with
  // their pushed state, the colour of each part as drawn.
  const std::string output = RunEzdxf(
      "import sys, ezdxf\n"
      "from ezdxf.addons.drawing.properties import RenderContext\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "ctx = RenderContext(doc)\n"
      "def drawn(insert):\n"
      "    ctx.push_state(ctx.resolve_all(insert))\n"
      "    for e in insert.virtual_entities():\n"
      "        yield from drawn(e) if e.dxftype() == 'INSERT' else [ctx.resolve_all(e).color]\n"
      "    ctx.pop_state()\n"
      "for insert in doc.modelspace().query('INSERT'):\n"
      "    print(ctx.resolve_all(insert).color, ' '.join(drawn(insert)))\n",
      path);
  // Each line: the colour of an INSERT, then those of what it draws.
  std::istringstream lines(output);
  std::vector<std::string> seen;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string own, part;
    words >> own;
    size_t parts = 0;
    while (words >> part) {
      // Every part must resolve to the INSERT's own colour.
      EXPECT_EQ(part, own) << line;
      ++parts;
    }
    // Kept as colour and part count; the colour itself is already checked against each part.
    seen.push_back(own + " " + std::to_string(parts));
  }
  // Window: its line, circle, text and the screw's line; screw: its line.
  ASSERT_EQ(seen.size(), 3u) << output;
  // Only the counts are compared: 4 parts for each window (its line, circle, text and the screw's
  // line) and 1 for the screw.
  EXPECT_EQ(seen[0].substr(seen[0].find(' ')), " 4");
  EXPECT_EQ(seen[1].substr(seen[1].find(' ')), " 1");
  EXPECT_EQ(seen[2].substr(seen[2].find(' ')), " 4");
}

// Every kind of object the writer exports stands where ezdxf, reading the
// file as other programs do, draws it: each entity's box equals the box of
// its object on the screen.
TEST_F(DxfWriter, EveryExportedObjectIsWhereOtherProgramsDrawIt) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed for /usr/bin/python3";
  VexaDoc* doc = Drawing();
  XBlock& top = Top(*doc);
  top.Add(std::make_unique<DLine>(VPt(3, 4), VPt(-20, 7.5)));
  struct Arc {
    double start, end;
  };
  // A full circle, an arc, an arc from 300 to 30 that passes through 0, and an arc half a degree
  // long.
  for (const Arc& arc : {Arc{0, 360}, Arc{30, 300}, Arc{300, 30}, Arc{90, 90.5}}) {
    auto circle = std::make_unique<DCircle>();
    circle->centre = VPt(40, 10);
    circle->radius = 7;
    circle->start = Angle(arc.start, true);
    circle->end = Angle(arc.end, true);
    top.Add(std::move(circle));
  }
  struct Conic {
    double a, b, rotation, start, end;
  };
  // Ellipses with b longer than a, with start after end, and turned by negative and large angles.
  for (const Conic& c : {Conic{12, 6, 30, 0, 360}, Conic{12, 6, -20, 45, 250}, Conic{5, 10, 10, 100, 10},
                         Conic{8, 3, 135, 270, 90}, Conic{4, 9, 0, 0, 360}}) {
    auto ellipse = std::make_unique<DEllipse>();
    ellipse->centre = VPt(100, 50);
    ellipse->a = c.a;
    ellipse->b = c.b;
    ellipse->rotation = Angle(c.rotation, true);
    ellipse->start = Angle(c.start, true);
    ellipse->end = Angle(c.end, true);
    top.Add(std::move(ellipse));
  }
  XBlock* door = doc->OwnBlocks()->NewBlock("Vrata");
  door->Add(std::make_unique<DRefPoint>(VPt(2, 1)));
  door->Add(std::make_unique<DLine>(VPt(2, 1), VPt(12, 1)));
  auto swing = std::make_unique<DCircle>();
  swing->centre = VPt(2, 1);
  swing->radius = 10;
  swing->start = Angle(0, true);
  swing->end = Angle(90, true);
  door->Add(std::move(swing));
  // A wall block that places the door inside it, turned 60 degrees, so a symbol of the wall draws
  // a nested INSERT.
  XBlock* wall = doc->OwnBlocks()->NewBlock("Stena");
  wall->Add(std::make_unique<DLine>(VPt(0, 0), VPt(30, 0)));
  auto nested = std::make_unique<DSymbol>();
  nested->SetBlock(door);
  nested->position = VPt(10, 0);
  nested->base = VPt(2, 1);
  nested->rotation = Angle(60, true);
  wall->Add(std::move(nested));
  struct Placement {
    double scaleX, scaleY, degrees;
  };
  // Each placement is used for both blocks: plain, scaled and turned, mirrored in x, and mirrored
  // in y while turned 90 degrees.
  for (const Placement& p : {Placement{1, 1, 0}, Placement{2, 2, 30}, Placement{-1, 1, 45}, Placement{1.5, -1.5, 90}}) {
    for (XBlock* block : {door, wall}) {
      auto symbol = std::make_unique<DSymbol>();
      symbol->SetBlock(block);
      symbol->position = VPt(150, 100);
      symbol->base = block == door ? VPt(2, 1) : VPt(0, 0);
      symbol->scaleX = p.scaleX;
      symbol->scaleY = p.scaleY;
      symbol->rotation = Angle(p.degrees, true);
      top.Add(std::move(symbol));
    }
  }
  const std::string path = File("kinds.dxf");
  Export(*doc, "kinds.dxf");
  // ezdxf prints one line per modelspace entity: its type and box, from curves flattened to
  // 0.0001.
  const std::string output = RunEzdxf(
      "import sys, ezdxf\n"
      "from ezdxf import bbox\n"
      "for e in ezdxf.readfile(sys.argv[1]).modelspace():\n"
      "    box = bbox.extents([e], flatten=0.0001)\n"
      "    print(e.dxftype(), '%.4f %.4f %.4f %.4f' % (box.extmin.x, box.extmin.y, box.extmax.x, box.extmax.y))\n",
      path);
  std::istringstream lines(output);
  // Each object of the top block must match the next printed line, so the export must write
  // exactly one modelspace entity per object, in the same order.
  for (const DObject* object = top.First(); object; object = object->Next()) {
    std::string type;
    BoundingBox drawn;
    // ASSERT stops at the first missing line, printing all ezdxf said.
    ASSERT_TRUE(lines >> type >> drawn.min.x >> drawn.min.y >> drawn.max.x >> drawn.max.y) << output;
    SCOPED_TRACE(type);
    // (The door's base point, a hidden reference point, lies on its line.)
    const BoundingBox box = object->GetBoundingRect(VirtCoordSystem());
    // ezdxf bounds curves by points a little beyond them.
    EXPECT_NEAR(drawn.min.x, box.min.x, 0.005);
    EXPECT_NEAR(drawn.min.y, box.min.y, 0.005);
    EXPECT_NEAR(drawn.max.x, box.max.x, 0.005);
    EXPECT_NEAR(drawn.max.y, box.max.y, 0.005);
  }
  std::string extra;
  // Nothing but whitespace may be left, so no extra entities were written.
  EXPECT_FALSE(std::getline(lines >> std::ws, extra)) << extra;
}

// A dimension is drawn solid also in a dashed group; other programs, which
// take a missing line type from the layer, must draw its lines, its arc and
// its mark circles solid too.
TEST_F(DxfWriter, ADimensionInADashedGroupIsSolidInOtherPrograms) {
  // Needs ezdxf to read the line types back.
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed for /usr/bin/python3";
  VexaDoc* doc = Drawing();
  auto* dashed = new Group("Crtkano");
  SetGroupValue<char>(*dashed, prop::GroupLineType.id, 1);
  doc->groups.Append(dashed);
  // One linear dimension (kind 0) and one angular (kind 1), both on the dashed group.
  for (const unsigned char kind : {0, 1}) {
    auto dimension = std::make_unique<DDimension>();
    dimension->kind = kind;
    dimension->refPoint = kind ? VPt(60, 80) : VPt(10, 50);
    dimension->markKind = kind ? 3 : 0;  // circles on the arc, open arrows on the line
    dimension->markSize = 2.5;
    dimension->end1 = kind ? VPt(25, 0) : VPt(0, 12);
    dimension->end2 = kind ? VPt(0, 25) : VPt(40, 12);
    dimension->extLineOverhang = 3;
    dimension->extLineLength1 = 6;
    dimension->extLineLength2 = 6;
    dimension->text.refPoint = VPt(20, 13);
    dimension->text.height = 3.5;
    dimension->text.lineSpacing = 1;
    dimension->text.SetFontName("SIMP_SLO");
    dimension->text.text.Assign("40");
    dimension->AddToGroup(typeid(DDimension), dashed, CurrentSupervisor());
    Top(*doc).Add(std::move(dimension));
  }
  const std::string path = File("dashed.dxf");
  Export(*doc, "dashed.dxf");
  const std::string output = RunEzdxf(
      "import sys, ezdxf\n"
      "for e in ezdxf.readfile(sys.argv[1]).modelspace().query('LINE ARC CIRCLE'):\n"
      "    print(e.dxftype(), e.dxf.layer, e.dxf.linetype)\n",
      path);
  std::istringstream lines(output);
  std::map<std::string, int> kinds;
  // Each LINE, ARC and CIRCLE must be on the group's layer with CONTINUOUS written out, rather
  // than a line type left to the layer.
  for (std::string type, layer, lineType; lines >> type >> layer >> lineType;) {
    EXPECT_EQ(layer, "Crtkano") << type;
    EXPECT_EQ(lineType, "CONTINUOUS") << type;
    ++kinds[type];
  }
  EXPECT_GT(kinds["LINE"], 0) << output;
  // One arc from the angular dimension and two circles for its marks.
  EXPECT_EQ(kinds["ARC"], 1) << output;
  EXPECT_EQ(kinds["CIRCLE"], 2) << output;
}

TEST_F(DxfWriter, LibraryBlocksAreNamedAfterTheirFileAndLeftOutWhileLocked) {
  VexaDoc* doc = Drawing();
  // A library list named lib.dft; Append returns the list it added.
  auto* library = static_cast<ExtXBlockList*>(
      doc->masterList.Append(std::make_unique<ExtXBlockList>("lib.dft", "", NativeDrawingStreamId)));
  XBlock* door = library->NewBlock("Door");
  door->Add(std::make_unique<DLine>(VPt(0, 0), VPt(1, 0)));
  auto symbol = std::make_unique<DSymbol>();
  symbol->SetBlock(door);
  Top(*doc).Add(std::move(symbol));
  const std::string open = Export(*doc, "library.dxf");
  // The block is named Door followed by lib_dft, in both its BLOCK and the INSERT that places it.
  EXPECT_NE(open.find("  0\r\nBLOCK\r\n  8\r\nDEFAULT\r\n  2\r\nDoorlib_dft\r\n"), std::string::npos);
  EXPECT_NE(open.find("  0\r\nINSERT\r\n  8\r\nDEFAULT\r\n  2\r\nDoorlib_dft\r\n"), std::string::npos);

  // Locked with a password; the prompt installed next refuses by default.
  library->SetProtected(1);
  library->SetPassword(ScramblePassword("x").c_str());
  Prompt prompt;
  SetPasswordPrompt(&prompt);
  const std::string locked = Export(*doc, "locked.dxf");
  // One request, refused; the export still succeeds, only without the block and without the symbol
  // placing it.
  EXPECT_EQ(prompt.asked.size(), 1u);
  EXPECT_EQ(locked.find("Doorlib_dft"), std::string::npos);
  EXPECT_EQ(locked.find("INSERT"), std::string::npos);
}

TEST_F(DxfWriter, EveryCheckedInFileExportsAgainWithItsObjects) {
  for (const char* name : {"r12.dxf", "r2000.dxf", "r2018_utf8.dxf"}) {
    SCOPED_TRACE(name);
    // Each fixture is read, exported and read again; the counts of the first read are the
    // reference.
    VexaDoc* doc = ReadFile(DxfFixturePath(name));
    Export(*doc, std::string("again_") + name);
    VexaDoc* back = ReadFile(File(std::string("again_") + name));
    EXPECT_EQ(error_, "");
    // Polylines come back as their segments; hidden objects stay behind.
    EXPECT_EQ(CountDeep<DLine>(Main(*back)), CountDeep<DLine>(Main(*doc)));
    EXPECT_EQ(CountDeep<DCircle>(Main(*back)), CountDeep<DCircle>(Main(*doc)));
    EXPECT_EQ(MembersOf<DText>(Main(*back)).size(), MembersOf<DText>(Main(*doc)).size());
    EXPECT_EQ(MembersOf<DSymbol>(Main(*back)).size(), MembersOf<DSymbol>(Main(*doc)).size());
  }
}

// The real values of an exported file: each must be a number, and short
// enough for readers that hold a value line in 255 characters.
void ExpectOnlyShortFiniteReals(const std::string& text) {
  std::istringstream lines(text);
  std::string code, value;
  // The file alternates a group-code line and a value line; the loop stops when either is missing.
  while (std::getline(lines, code) && std::getline(lines, value)) {
    // Values end in CR LF, so the CR is dropped before the checks.
    if (!value.empty() && value.back() == '\r') value.pop_back();
    EXPECT_LE(value.size(), 255u);
    const int number = std::atoi(code.c_str());
    // DXF group codes 10 to 59 hold reals; other values are only checked for length.
    if (number < 10 || number > 59) continue;
    double real = 0;
    // from_chars must take the whole value, and since it accepts spellings of inf and nan,
    // isfinite checks the number as well.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), real);
    EXPECT_TRUE(error == std::errc() && end == value.data() + value.size() && std::isfinite(real))
        << code << ": " << value;
  }
}

// Numbers as large as a double holds read in; what is worked out from them
// (the sheet, a placed corner) overflows. The sheet stays finite, and the
// export writes only finite numbers, which read back as they were.
TEST_F(DxfWriter, HugeFiniteNumbersGiveAFiniteSheetAndWriteBackAsTheyWere) {
  // A block B holding one line, for the INSERT case; the text uses bare newlines.
  const std::string block = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n10\n0\n20\n0\n"
                            "0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDBLK\n0\nENDSEC\n";
  const std::string limits = "0\nSECTION\n2\nHEADER\n9\n$LIMMIN\n10\n-1e308\n20\n-1e308\n"
                             "9\n$LIMMAX\n10\n1e308\n20\n1e308\n0\nENDSEC\n";
  // A circle whose left edge at -2e308 lies beyond what a double holds, an INSERT scaled by -1e308
  // at (5, 5), and limits of ±1e308 with a line given only its end.
  const std::string cases[] = {
      Entities("0\nCIRCLE\n10\n-1e308\n20\n0\n40\n1e308\n"),
      block + Entities("0\nINSERT\n2\nB\n10\n5\n20\n5\n41\n-1e308\n42\n-1e308\n"),
      limits + Entities("0\nLINE\n11\n1\n21\n1\n"),
  };
  int n = 0;
  for (const std::string& file : cases) {
    SCOPED_TRACE(n);
    VexaDoc* doc = ReadText(file);
    const BoundingBox sheet = Main(*doc).extent;
    for (const double v : {sheet.min.x, sheet.min.y, sheet.max.x, sheet.max.y}) EXPECT_TRUE(std::isfinite(v)) << v;
    // For limits of ±1e308 the width would be 2e308, over DBL_MAX; the sheet must stay finite and
    // wider and taller than zero.
    const double width = sheet.max.x - sheet.min.x, height = sheet.max.y - sheet.min.y;
    EXPECT_TRUE(std::isfinite(width) && width > 0) << width;
    EXPECT_TRUE(std::isfinite(height) && height > 0) << height;

    // n goes up here, after the trace, so the trace and the file name of a case use the same
    // number.
    const std::string name = "huge" + std::to_string(n++) + ".dxf";
    ExpectOnlyShortFiniteReals(Export(*doc, name));
    VexaDoc* back = ReadFile(File(name));
    for (const DCircle* circle : MembersOf<DCircle>(Main(*back))) {
      // The huge values must read back exactly, so their written digits must give the same doubles
      // again.
      EXPECT_EQ(circle->centre, VPt(-1e308, 0));
      EXPECT_EQ(circle->radius, 1e308);
    }
    for (const DSymbol* symbol : MembersOf<DSymbol>(Main(*back))) {
      EXPECT_EQ(symbol->scaleX, -1e308);
      EXPECT_EQ(symbol->position, VPt(5, 5));
    }
  }
}

// Whatever a drawing holds by the time it is saved, no file holds a number
// that is not one: an infinity is written as the largest number of its
// sign, no number at all as 0, and the drawing reads back whole.
TEST_F(DxfWriter, NoWriterWritesANumberThatIsNotFinite) {
  VexaDoc* doc = Drawing();
  // A sheet with an infinite and an undefined corner coordinate, and a line ending in both.
  Top(*doc).extent = BoundingBox(VPt(-INFINITY, 0), VPt(297, NAN));
  Top(*doc).Add(std::make_unique<DLine>(VPt(0, 0), VPt(INFINITY, NAN)));
  auto* door = doc->OwnBlocks()->NewBlock("Vrata");
  door->Add(std::make_unique<DRefPoint>(VPt(5, 0)));
  door->Add(std::make_unique<DLine>(VPt(5, 0), VPt(6, 0)));
  // Its placed base point lies beyond what a double holds.
  auto symbol = std::make_unique<DSymbol>();
  symbol->SetBlock(door);
  // The door's reference point at (5, 0) scaled by 1e308 lands at 5e308, past DBL_MAX.
  symbol->scaleX = symbol->scaleY = 1e308;
  Top(*doc).Add(std::move(symbol));

  ExpectOnlyShortFiniteReals(Export(*doc, "out.dxf"));

  const std::string native = File("out.DFT");
  // The same document is also written in the native format and read into a blank one.
  ASSERT_TRUE(FindDwgStream(NativeDrawingStreamId)->Write(native.c_str(), doc));
  VexaDoc* back = Blank();
  ASSERT_TRUE(FindDwgStream(NativeDrawingStreamId)->Read(native.c_str(), back));
  const auto lines = MembersOf<DLine>(Main(*back));
  ASSERT_EQ(lines.size(), 1u);
  // The native round trip turns infinity into DBL_MAX and an undefined value into 0.
  EXPECT_EQ(lines[0]->t2, VPt(DBL_MAX, 0));
  EXPECT_EQ(Main(*back).extent.min, VPt(-DBL_MAX, 0));
  EXPECT_EQ(Main(*back).extent.max, VPt(297, 0));

  // The record files of the zorbo export, byte by byte.
  const std::string pic = File("out.PIC");
  // The zorbo export is checked too, at the byte level.
  ASSERT_TRUE(FindDwgStream(ZorboDrawingStreamId)->Write(pic.c_str(), doc));
  const std::string bytes = ReadAll(pic);
  // Every byte offset, not only multiples of eight, so no eight consecutive bytes anywhere in the
  // file may form an infinity.
  for (size_t at = 0; at + sizeof(double) <= bytes.size(); ++at) {
    double value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    EXPECT_FALSE(std::isinf(value)) << at;
  }
}

TEST_F(DxfWriter, ASeededRoundTripKeepsGeometryAndLayers) {
  VexaDoc* doc = Drawing();
  std::vector<Group*> layers;
  for (const char* name : {"Zid", "Okna", "Kote"}) {
    layers.push_back(new Group(name));
    doc->groups.Append(layers.back());
  }
  // A fixed seed, so the 300 objects and their layers are the same on every run.
  std::mt19937 random(18);
  std::uniform_real_distribution<double> coordinate(-500, 500), size(0.5, 50), degrees(0, 359);
  for (int i = 0; i < 300; ++i) {
    std::unique_ptr<DObject> object;
    // The objects cycle through line, arc or circle, ellipse and text by i % 4.
    switch (i % 4) {
      case 0: object = std::make_unique<DLine>(VPt(coordinate(random), coordinate(random)), VPt(coordinate(random), coordinate(random))); break;
      case 1: {
        auto circle = std::make_unique<DCircle>();
        circle->centre = VPt(coordinate(random), coordinate(random));
        circle->radius = size(random);
        // For i = 1, 9, 17 and so on the circle is full; the others get random ends that may wrap
        // through 0.
        circle->start = Angle(i % 8 == 1 ? 0.0 : degrees(random), true);
        circle->end = Angle(i % 8 == 1 ? 360.0 : degrees(random), true);
        object = std::move(circle);
        break;
      }
      case 2: {
        auto ellipse = std::make_unique<DEllipse>();
        ellipse->centre = VPt(coordinate(random), coordinate(random));
        ellipse->a = size(random);
        // b is half of a, so a stays the longer axis and is read back as a.
        ellipse->b = ellipse->a * 0.5;
        ellipse->rotation = Angle(degrees(random) / 2, true);
        // The start is passed as a degree draw times π/180 with the false flag, the end as 2π; the
        // end must read back as 360 degrees.
        ellipse->start = Angle(degrees(random) * std::numbers::pi / 180, false);
        ellipse->end = Angle(2 * std::numbers::pi, false);
        object = std::move(ellipse);
        break;
      }
      default: {
        // This branch runs only for i % 4 == 3, so every text here has alignment 3.
        auto text = NewText("Besedilo", static_cast<uint8_t>(i % 4));
        text->refPoint = VPt(coordinate(random), coordinate(random));
        text->angle = Angle(degrees(random), true);
        object = std::move(text);
      }
    }
    // The layer draw uses the same generator, so it too depends on the seed and on the order of
    // draws.
    object->AddToGroup(typeid(*object), layers[random() % 3], CurrentSupervisor());
    Top(*doc).Add(std::move(object));
  }
  Export(*doc, "round.dxf");
  VexaDoc* back = ReadFile(File("round.dxf"));
  EXPECT_EQ(error_, "");
  const DObject* original = Top(*doc).First();
  const DObject* read = Main(*back).First();
  // Both lists are walked together; the ASSERT stops if the read drawing has fewer objects, and
  // the check after the loop fails if it has more.
  for (int i = 0; original; ++i, original = original->Next(), read = read->Next()) {
    SCOPED_TRACE(i);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(typeid(*read), typeid(*original));
    EXPECT_STREQ(read->Groups()[0]->Name().CStr(), original->Groups()[0]->Name().CStr());
    if (const auto* line = dynamic_cast<const DLine*>(original)) {
      const auto* other = static_cast<const DLine*>(read);
      EXPECT_NEAR(other->t1.x, line->t1.x, 1e-5);
      EXPECT_NEAR(other->t2.y, line->t2.y, 1e-5);
    } else if (const auto* circle = dynamic_cast<const DCircle*>(original)) {
      const auto* other = static_cast<const DCircle*>(read);
      EXPECT_NEAR(other->radius, circle->radius, 1e-5);
      EXPECT_NEAR(other->start.Degrees(), circle->start.Degrees(), 1e-5);
      EXPECT_NEAR(other->end.Degrees(), circle->end.Degrees(), 1e-5);
    } else if (const auto* ellipse = dynamic_cast<const DEllipse*>(original)) {
      const auto* other = static_cast<const DEllipse*>(read);
      EXPECT_NEAR(other->a, ellipse->a, 1e-5);
      EXPECT_NEAR(other->b, ellipse->b, 1e-5);
      EXPECT_NEAR(other->rotation.Degrees(), ellipse->rotation.Degrees(), 1e-4);
      // The starts are compared modulo 360, so an angle read back one turn away, say 359.99999
      // against -0.00001, still passes.
      EXPECT_NEAR(std::remainder(other->start.Degrees() - ellipse->start.Degrees(), 360), 0, 1e-4);
      EXPECT_NEAR(other->end.Degrees(), 360, 1e-9);
    } else if (const auto* text = dynamic_cast<const DText*>(original)) {
      const auto* other = static_cast<const DText*>(read);
      EXPECT_NEAR(other->refPoint.x, text->refPoint.x, 1e-5);
      EXPECT_NEAR(other->angle.Degrees(), text->angle.Degrees(), 1e-5);
      // A fitted text is laid out centred, and comes back centred.
      EXPECT_EQ(other->alignment, text->alignment == 3 ? 2 : text->alignment);
    }
  }
  EXPECT_EQ(read, nullptr);
}

}  // namespace
}  // namespace doc_test
