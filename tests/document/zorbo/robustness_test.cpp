// Damaged and hostile zorbo files, round trips, and symbol files that
// place each other.

#include <cmath>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "annotation/dimension/d_dimension.h"
#include "annotation/text/d_text.h"
#include "model/blocks/library_password.h"
#include "model/blocks/placement_bounds.h"
#include "model/model_messages.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"
#include "model/objects/d_symbol.h"
#include "platform/message_box.h"
#include "tests/document/zorbo/zorbo_fixture.h"

namespace zorbo_test {
namespace {

using Robustness = ZorboTest;

// Each case pairs a damaged file with the number of objects that must come out of it. Every read
// must succeed and leave a finite extent.
TEST_F(Robustness, MalformedFilesOpenWithoutCrashOrHang) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    Records records;
    size_t objects;  // what survives
  };
  std::vector<Case> cases;
  {
    // A length byte of -10 read signed would point back at this header.
    Records r;
    // 0xF6 is 246 when read unsigned. The 'Z' record is skipped whole and both lines survive.
    r.Line(0, 0, 1, 1).Header(0, 0, 1, 'Z', 0xF6).Chars("", 0xF6).Line(0, 0, 2, 2).End();
    cases.push_back({"negative.PIC", r, 2});
  }
  {
    Records r;  // bodies shorter than their fields, a text length below 32
    // The line's 20-byte body cannot hold two points and its fields, and the text's length of 10
    // is below its 32 fixed bytes. The 30-byte 'A' record is too short for a name. All three are
    // dropped, which leaves only the last line.
    r.Header(0, 0, 1, 'L', 20).Point(0, 0).I16(1).I16(1).Header(0, 0, 1, 'd', 10).Chars("0123456789", 10);
    r.Header(0, 0, 1, 'A', 30).Point(0, 0).D(0).Chars("", 6).Line(0, 0, 3, 3).End();
    cases.push_back({"short.PIC", r, 1});
  }
  {
    Records r;  // names and texts without terminator
    // Neither the nine-character name nor the four-character text is terminated inside its record,
    // yet both records still make objects.
    r.Header(0, 0, 1, 'A', 49).Point(0, 0).D(0).D(1).D(1).Chars("ABCDEFGHI", 9);
    r.Header(0, 0, 1, 'd', 36).Point(0, 0).D(2).I16(0).I16(0).I16(0).I16(0).Chars("wxyz", 4).End();
    cases.push_back({"unterminated.PIC", r, 2});
  }
  {
    Records r;  // NaN and huge doubles: the records are dropped
    // The arc with a NaN radius, the line with a NaN point and the line at 1e300 are dropped, and
    // the NaN in the Q record must not reach the extent. The lines on layers 600 and -3 are kept,
    // which makes two objects.
    r.Header(0, 0, 1, 'K', 44).Point(0, 0).D(0).D(360).I16(0).I16(0).D(nan);
    r.Line(nan, 0, 1, 1).Line(1e300, 0, 1, 1).Header(0, 0, 0, 'Q', 16).Point(nan, 5);
    r.Line(0, 0, 1, 1, 0, 0, 600).Line(0, 0, 1, 1, 0, 0, -3).End();
    cases.push_back({"values.PIC", r, 2});
  }
  {
    Records r;  // nesting codes at the ends of their range
    // All three lines come through with codes 32767, -1 and -32768.
    r.Line(0, 0, 1, 1, 0, 0, 1, 32767).Line(0, 0, 1, 1, 0, 0, 1, -1).Line(0, 0, 1, 1, 0, 0, 1, -32768).End();
    cases.push_back({"nesting.PIC", r, 3});
  }
  // Companion files with matching stems go with three of the cases: a 100000-character word among
  // the visibility flags, a one-character .INF, a TEXT section of only two lines, and a .LAY of
  // two records with 6 bytes over.
  SaveText(File("values.INF"), "A B\r\nEBENEN\r\n" + std::string(100000, 'T') + "\r\nZUORDNUNGEN\r\nTRUE\r\n");
  SaveText(File("short.INF"), "X");
  SaveText(File("negative.INF"), "A B 1\nTEXT\n1\n2\n");
  SaveText(File("negative.LAY"), std::string(40, 'n'));

  for (const Case& c : cases) {
    // Each case is saved under its own name, so the companions above are found beside it.
    c.records.Save(File(c.name));
    VexaDoc* doc = NewDrawing();
    ASSERT_TRUE(Stream(ZorboDrawingStreamId).Read(File(c.name).c_str(), doc)) << c.name;
    EXPECT_EQ(Members(Top(*doc)).size(), c.objects) << c.name;
    const BoundingBox& extent = Top(*doc).extent;
    EXPECT_TRUE(std::isfinite(extent.min.x) && std::isfinite(extent.max.y)) << c.name;
  }
}

TEST_F(Robustness, CutFilesKeepWhatWasReadAtEveryLength) {
  Records r;
  r.Version().Line(0, 0, 1, 1).Symbol("NONE", 1, 1);
  r.Header(0, 0, 1, 'd', 36).Point(0, 0).D(2).I16(0).I16(0).I16(0).I16(0).Chars("abc", 4).End();
  // Every prefix is tried, from the empty file to one byte short of the end, so the cut falls
  // inside each header and each body at least once.
  for (size_t length = 0; length < r.bytes.size(); ++length) {
    Records cut;
    cut.bytes = r.bytes.substr(0, length);
    cut.Save(File("cut.SYB"));
    XBlock block(NewDrawing());
    XBlock* blocks[] = {&block};
    // Reading blocks through the symbol stream must succeed at every length.
    EXPECT_TRUE(Stream(ZorboSymbolStreamId).ReadBlocks(File("cut.SYB").c_str(), 1, blocks)) << length;
  }
}

TEST_F(Robustness, SeededRoundTripKeepsEveryObject) {
  // A fixed seed makes the sixty objects the same on every run.
  std::mt19937 random(19);
  std::uniform_real_distribution<double> coordinate(0, 400), size(0.5, 50), degrees(0, 360);
  VexaDoc* doc = NewDrawing();
  XBlock& top = Top(*doc);
  top.extent = BoundingBox(VPt(-50, -20), VPt(450, 420));
  for (int i = 0; i < 60; ++i) {
    switch (i % 4) {
      case 0: {
        auto line = std::make_unique<DLine>(VPt(coordinate(random), coordinate(random)),
                                            VPt(coordinate(random), coordinate(random)));
        // Widths are whole thousandths from 0.005 to 0.499, so the 16-bit thousandths field holds
        // each of them exactly.
        line->width.SetOwn(static_cast<int>(size(random) * 10) / 1000.0);
        // Line types 0 to 5 must come back unchanged.
        line->lineType.SetOwn(static_cast<char>(i % 6));
        top.Add(std::move(line));
        break;
      }
      case 1: {
        auto circle = std::make_unique<DCircle>();
        circle->centre = VPt(coordinate(random), coordinate(random));
        circle->radius = size(random);
        circle->start = Angle(degrees(random), true);
        circle->end = Angle(degrees(random), true);
        top.Add(std::move(circle));
        break;
      }
      case 2: {
        auto ellipse = std::make_unique<DEllipse>();
        ellipse->centre = VPt(coordinate(random), coordinate(random));
        ellipse->a = size(random);
        ellipse->b = size(random);
        // Rotations are whole degrees from 0 to 179.
        ellipse->rotation = Angle(static_cast<int>(degrees(random)) % 180, true);
        ellipse->start = Angle(0, true);
        ellipse->end = Angle(360, true);
        top.Add(std::move(ellipse));
        break;
      }
      default: {
        auto text = std::make_unique<DText>();
        text->refPoint = VPt(coordinate(random), coordinate(random));
        text->height = size(random);
        text->charWidth = static_cast<int16_t>(i);
        // Angles are kept to tenths, so the angle read back is compared within 0.1.
        text->angle = Angle(static_cast<int>(degrees(random) * 10) / 10.0, true);
        // Texts are 1 to 40 copies of one letter.
        text->text.Assign(std::string(static_cast<size_t>(i % 40 + 1), static_cast<char>('a' + i % 26)).c_str());
        top.Add(std::move(text));
        break;
      }
    }
  }
  ASSERT_TRUE(Stream(ZorboDrawingStreamId).Write(File("trip.PIC").c_str(), doc));
  VexaDoc* back = ReadDrawing(File("trip.PIC"));
  const std::vector<DObject*> before = Members(top), after = Members(Top(*back));
  ASSERT_EQ(before.size(), after.size());
  // Points are written relative to the extent minimum (-50, -20), so each coordinate read back is
  // the original less this shift. The extent read back spans 500 by 440.
  const VPt shift = top.extent.min;
  EXPECT_NEAR(Top(*back).extent.max.x, 500, 1e-9);
  EXPECT_NEAR(Top(*back).extent.max.y, 440, 1e-9);
  for (size_t i = 0; i < before.size(); ++i) {
    ASSERT_EQ(typeid(*before[i]), typeid(*after[i])) << i;
    if (auto* line = dynamic_cast<DLine*>(before[i])) {
      auto* read = static_cast<DLine*>(after[i]);
      EXPECT_NEAR(read->t1.x, line->t1.x - shift.x, 1e-9);
      EXPECT_NEAR(read->t2.y, line->t2.y - shift.y, 1e-9);
      EXPECT_NEAR(read->width.Own(), line->width.Own(), 1e-12) << i;
      EXPECT_EQ(read->lineType.Own(), line->lineType.Own());
    } else if (auto* circle = dynamic_cast<DCircle*>(before[i])) {
      auto* read = static_cast<DCircle*>(after[i]);
      EXPECT_NEAR(read->radius, circle->radius, 1e-12);
      EXPECT_NEAR(read->start.Degrees(), circle->start.Degrees(), 1e-12);
      EXPECT_NEAR(read->end.Degrees(), circle->end.Degrees(), 1e-12);
    } else if (auto* ellipse = dynamic_cast<DEllipse*>(before[i])) {
      auto* read = static_cast<DEllipse*>(after[i]);
      EXPECT_NEAR(read->a, ellipse->a, 1e-12);
      EXPECT_NEAR(read->rotation.Degrees(), ellipse->rotation.Degrees(), 1e-9);
    } else {
      auto* text = static_cast<DText*>(before[i]);
      auto* read = static_cast<DText*>(after[i]);
      EXPECT_STREQ(read->text.CStr(), text->text.CStr());
      EXPECT_NEAR(read->angle.Degrees(), text->angle.Degrees(), 0.1);
      EXPECT_EQ(read->charWidth, text->charWidth);
    }
  }
}

TEST_F(Robustness, DimensionsBecomeOneGroupOfParts) {
  VexaDoc* doc = NewDrawing();
  XBlock& top = Top(*doc);
  top.extent = BoundingBox(VPt(0, 0), VPt(100, 100));
  auto dimension = std::make_unique<DDimension>();
  dimension->refPoint = VPt(10, 10);
  dimension->end1 = VPt(0, 10);
  dimension->end2 = VPt(40, 10);
  dimension->markKind = 1;
  dimension->markSize = 3;
  dimension->extLineLength1 = 10;
  dimension->extLineLength2 = 10;
  dimension->extLineOverhang = 2;
  dimension->text.text.Assign("40.5");  // typed over the measured 40
  dimension->text.height = 3;
  top.Add(std::move(dimension));
  ASSERT_TRUE(Stream(ZorboDrawingStreamId).Write(File("dim.PIC").c_str(), doc));
  const std::string bytes = ReadBytes(File("dim.PIC"));
  const WrittenRecords records = RecordsOfDrawing(bytes);
  // Three L records, two m records and the C text are all in one block. Codes 3, 4, 4, 4, 4, 5 are
  // the first, middle and last markers for rid 4.
  EXPECT_EQ(records.types, "LLLmmC");
  EXPECT_EQ(records.codes, (std::vector<int16_t>{3, 4, 4, 4, 4, 5}));
  // The C record is the last one before the 10-byte end record, with a 10-byte header and a
  // 66-byte body.
  const size_t text = bytes.size() - 10 - 66 - 10;
  double value;
  // Body offset 50 comes after the point, the height, four 16-bit fields and the 18-byte text. The
  // double there holds the typed 40.5, not the measured 40.
  std::memcpy(&value, bytes.data() + text + 10 + 50, 8);
  EXPECT_EQ(value, 40.5);

  VexaDoc* back = ReadDrawing(File("dim.PIC"));
  const std::vector<DObject*> members = Members(Top(*back));
  ASSERT_EQ(members.size(), 1u);
  ASSERT_NE(members[0]->AsBlock(), nullptr);
  EXPECT_EQ(members[0]->AsBlock()->Count(), 6);
}

class RefusingPrompt : public PasswordPrompt {
 public:
  // Declining makes the export of a protected drawing fail.
  bool Confirm(const char*) override { return false; }
};

class CountedBoxes : public platform::MessageBoxResponder {
 public:
  // Answering IDOK lets the message return at once. Only the last text is kept, as proof that a
  // message was shown.
  int Answer(HWND, std::string_view text, std::string_view, UINT) override {
    last = text;
    return IDOK;
  }
  std::string last;
};

TEST_F(Robustness, ProtectedDrawingIsExportedOnlyWithItsPassword) {
  VexaDoc* doc = NewDrawing();
  doc->isProtected = 1;
  RefusingPrompt prompt;
  SetPasswordPrompt(&prompt);
  CountedBoxes boxes;
  // The previous responder is put back right after the write, so a failing expectation below
  // cannot leave this one in place.
  platform::MessageBoxResponder* previous = platform::SetMessageBoxResponder(&boxes);
  EXPECT_FALSE(Stream(ZorboDrawingStreamId).Write(File("p.PIC").c_str(), doc));
  platform::SetMessageBoxResponder(previous);
  SetPasswordPrompt(nullptr);
  // A refused export leaves no file behind.
  EXPECT_FALSE(std::filesystem::exists(File("p.PIC")));
  EXPECT_FALSE(boxes.last.empty());
}

TEST_F(Robustness, SymbolFilesPlacingEachOtherKeepTheirBlocks) {
  // A places B, B places A; A ends before its 'E' record.
  Records().RefPoint(0, 0).Line(0, 0, 1, 0).Symbol("B", 5, 5).Line(0, 0, 2, 0).Save(File("A.SYB"));
  Records().RefPoint(0, 0).Symbol("A", 7, 7).Line(0, 0, 3, 0).End().Save(File("B.SYB"));
  Records().Symbol("A", 1, 1).Symbol("B", 2, 2).End().Save(File("top.PIC"));
  ModelMessageCollector told;
  VexaDoc* doc = ReadDrawing(File("top.PIC"));
  const std::vector<DObject*> members = Members(Top(*doc));
  ASSERT_EQ(members.size(), 2u);
  XBlock* a = static_cast<DSymbol*>(members[0])->Block();
  XBlock* b = static_cast<DSymbol*>(members[1])->Block();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->Count(), 4);  // all it had before its end
  // B's symbol of A would nest without end: it goes, and the user is told.
  const std::vector<DObject*> ofB = Members(*b);
  // B keeps its reference point and its line, and the symbol of A between them is removed.
  ASSERT_EQ(ofB.size(), 2u);
  EXPECT_NE(dynamic_cast<DLine*>(ofB[1]), nullptr);
  // Only the fixed part of the message before its count is matched.
  EXPECT_NE(told.Texts().find("ker so gnezdeni pregloboko:"), std::string::npos) << told.Texts();
  // Drawing and bounding both end although the blocks place each other.
  const BoundingBox box = Top(*doc).GetBoundingRect(VirtCoordSystem());
  EXPECT_TRUE(std::isfinite(box.max.x));
}

// Symbol files S0 to S(files - 1), each placing the next; the last holds
// a line, or places the files named after it.
class SymbolChains : public ZorboTest {
 protected:
  // Each file starts with a reference point at the origin. If last is empty the final file holds a
  // line; otherwise it holds one symbol for each name in last.
  void SaveSymbolChain(int files, const std::vector<std::string>& last = {}) {
    for (int i = 0; i < files; ++i) {
      Records records;
      records.RefPoint(0, 0);
      if (i + 1 < files) {
        records.Symbol("S" + std::to_string(i + 1), 1, 1);
      } else if (last.empty()) {
        records.Line(0, 0, 1, 1);
      } else {
        for (const std::string& name : last) records.Symbol(name, 1, 1);
      }
      records.End().Save(File("S" + std::to_string(i) + ".SYB"));
    }
  }
};

// Counts the messages shown and keeps their texts.
class CountedMessages final : public ModelMessageSink {
 public:
  // It installs itself as the message sink when constructed and puts the previous sink back when
  // destroyed, so messages are collected only while the object lives.
  CountedMessages() : previous_(SetModelMessageSink(this)) {}
  ~CountedMessages() override { SetModelMessageSink(previous_); }
  void Show(const char*, const char* text) override { texts.emplace_back(text); }
  std::vector<std::string> texts;

 private:
  ModelMessageSink* previous_;
};

// A drawing that places, as one library block, a zorbo drawing whose
// symbol files nest one level deeper than a placed block may: taking it
// leaves out what lies too deep and says so; saved, the drawing reads back
// as it was saved, whole and not as a damaged part, as often as it is
// opened.
TEST_F(SymbolChains, ADrawingPlacingALibraryBlockTooDeepReadsBackAsItWasSaved) {
  // MaxNesting files from S0 on, each placing the next.
  SaveSymbolChain(MaxNesting);
  Records().Symbol("S0", 0, 0).End().Save(File("deep.PIC"));
  VexaDoc* doc = NewDrawing();
  {
    CountedMessages told;
    // FindOrLoadBlock loads deep.PIC through the zorbo drawing stream as a block of the master
    // list.
    XBlock* taken = doc->masterList.FindOrLoadBlock(File("deep.PIC").c_str(), nullptr, ZorboDrawingStreamId);
    ASSERT_NE(taken, nullptr);
    ASSERT_EQ(told.texts.size(), 1u);
    EXPECT_NE(told.texts[0].find("ker so gnezdeni pregloboko: 1."), std::string::npos) << told.texts[0];
    auto symbol = std::make_unique<DSymbol>();
    symbol->SetBlock(taken);
    Top(*doc).Add(std::move(symbol));
  }
  // The nesting of the placed symbol, taken before saving, is what each reopened drawing must
  // match.
  const int nesting = NestingOf(*Top(*doc).First());
  EXPECT_EQ(nesting, MaxNesting);
  // There are two rounds, each saving the drawing opened in the round before, so the second round
  // checks a drawing that came from the native format.
  for (int round = 0; round < 2; ++round) {
    const std::string path = File("placing" + std::to_string(round) + ".DFT");
    ASSERT_TRUE(FindDwgStream(NativeDrawingStreamId)->Write(path.c_str(), doc));
    CountedMessages told;
    // This is cleared so that only the dialogs shown while opening this file are counted.
    ui_.shown.clear();
    VexaDoc* again = OpenDrawing(NativeDrawingTemplate(), path);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(told.texts.empty()) << told.texts[0];
    EXPECT_TRUE(ui_.shown.empty()) << round;
    EXPECT_NE(again->GetDocPath(), nullptr) << "not a damaged part";
    ASSERT_NE(Top(*again).First(), nullptr);
    EXPECT_EQ(NestingOf(*Top(*again).First()), nesting);
    // The next round saves this reopened drawing.
    doc = again;
  }
}

// A drawing whose symbol file at the deepest level a drawing may nest
// names two thousand further symbol files: none is read, and the user is
// told once, in one line.
TEST_F(SymbolChains, SymbolFilesBeyondTheNestingAreToldOnce) {
  // Two thousand one-line symbol files, all placed by the last file of the chain.
  std::vector<std::string> beyond;
  for (int i = 0; i < 2000; ++i) {
    beyond.push_back("T" + std::to_string(i));
    Records().Line(0, 0, 1, 1).End().Save(File(beyond.back() + ".SYB"));
  }
  SaveSymbolChain(MaxNesting, beyond);
  Records().Symbol("S0", 0, 0).End().Save(File("wide.PIC"));
  CountedMessages told;
  ReadDrawing(File("wide.PIC"));
  // One message covers all of them, with the total of 2000 in it.
  ASSERT_EQ(told.texts.size(), 1u);
  EXPECT_EQ(told.texts[0], "Elementov, ki niso prikazani, ker so gnezdeni pregloboko: 2000.");
}

// Symbol files each placing the next, deeper than a drawing may nest: the
// files beyond are not read, and what was read nests as deep as it may.
TEST_F(Robustness, SymbolFilesNestedTooDeepAreLeftOutAndTold) {
  // Six files more than the nesting allows.
  const int files = MaxNesting + 6;
  for (int i = 0; i < files; ++i) {
    Records records;
    records.RefPoint(0, 0);
    if (i + 1 < files) records.Symbol("S" + std::to_string(i + 1), 1, 1);
    else records.Line(0, 0, 1, 1);
    records.End().Save(File("S" + std::to_string(i) + ".SYB"));
  }
  Records().Symbol("S0", 0, 0).End().Save(File("deep.PIC"));
  ModelMessageCollector told;
  VexaDoc* doc = ReadDrawing(File("deep.PIC"));
  EXPECT_NE(told.Texts().find("ker so gnezdeni pregloboko:"), std::string::npos) << told.Texts();
  const std::vector<DObject*> members = Members(Top(*doc));
  ASSERT_EQ(members.size(), 1u);
  // What was read nests at most MaxNesting deep.
  EXPECT_LE(NestingOf(*members[0]), MaxNesting);
}

}  // namespace
}  // namespace zorbo_test
