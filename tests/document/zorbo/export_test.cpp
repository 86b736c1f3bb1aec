/*
 * Writes drawings through the zorbo drawing and symbol streams and checks the bytes, either whole
 * against records built with the fixture's Records helper or at known offsets. In drawings, points
 * are written relative to the top block's extent minimum, but not in symbol files. Widths and
 * angles go into 16-bit fields, and texts are cut. Each symbol's block is written once as its own
 * .SYB file, named by zorbo::SymbolFileNames. Several tests read the file back to check that what
 * was written places and groups as before.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "annotation/dimension/d_dimension.h"
#include "annotation/fonts/font_lists.h"
#include "annotation/hatch/d_sraf.h"
#include "annotation/text/d_text.h"
#include "document/zorbo/symbol_file_names.h"
#include "model/blocks/ext_x_block_list.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_line.h"
#include "model/objects/d_ref_point.h"
#include "model/objects/d_symbol.h"
#include "tests/document/zorbo/zorbo_fixture.h"

namespace zorbo_test {
namespace {

using Export = ZorboTest;

// Alignment 2, italic and style 4 become the flags word 2 << 14 | 1 << 9 | 4 in the written
// record, and the angle of 30.05 degrees is written as 300 tenths.
std::unique_ptr<DText> MakeText(const std::string& chars, double x, double y) {
  auto text = std::make_unique<DText>();
  text->refPoint = VPt(x, y);
  text->height = 3.5;
  text->charWidth = 80;
  text->spacing = 10;
  text->angle = Angle(30.05, true);
  text->alignment = 2;
  text->italic = true;
  text->fontElement = ZorboTextStyle(4);
  text->text.Assign(chars.c_str());
  return text;
}

// Colour 2 shows up as the second field of each line record's header.
std::unique_ptr<DLine> MakeLine(double x1, double y1, double x2, double y2) {
  auto line = std::make_unique<DLine>(VPt(x1, y1), VPt(x2, y2));
  line->color.SetOwn(2);
  return line;
}

TEST_F(Export, SmallDrawingGivesTheExpectedBytes) {
  VexaDoc* doc = NewDrawing();
  XBlock& top = Top(*doc);
  // The extent's minimum (100, 50) is subtracted from every point, and its size, 297 by 210, goes
  // into the Q record.
  top.extent = BoundingBox(VPt(100, 50), VPt(397, 260));
  auto line = MakeLine(110, 60, 120, 70);
  // 0.35 is written as 350, in thousandths in a 16-bit field.
  line->width.SetOwn(0.35);
  line->lineType.SetOwn(2);
  top.Add(std::move(line));
  auto circle = std::make_unique<DCircle>();
  circle->centre = VPt(200, 100);
  circle->radius = 10;
  circle->start = Angle(0, true);
  circle->end = Angle(90, true);
  // A cut-out with a chord is written as the arc plus three L records: the radius to (110, 50),
  // the radius to (100, 60), and the chord between those two points.
  circle->cutOut = 3;
  circle->chord = 1;
  circle->color.SetOwn(5);
  top.Add(std::move(circle));
  // Only the part before the backquote is written: abc plus its terminator, 4 bytes, in a 'd'
  // record of 32 + 4 = 36 bytes.
  top.Add(MakeText("abc`hidden", 150, 80));
  // Twenty characters and a terminator make a 'D' record of 32 + 21 = 53 bytes.
  top.Add(MakeText("twenty characters ok", 150, 90));
  top.Add(std::make_unique<DRefPoint>(VPt(1, 1)));  // neither is exported
  top.Add(std::make_unique<DSraf>());
  ASSERT_TRUE(Stream(ZorboDrawingStreamId).Write(File("out.PIC").c_str(), doc));

  Records r;
  r.Version().Header(0, 0, 0, 'Q', 16).Point(297, 210);
  r.Header(0, 2, 1, 'L', 36, 1).Point(10, 10).Point(20, 20).I16(2).I16(350);
  // The arc record holds the centre, then the end angle before the start angle, and the radius
  // last.
  r.Header(0, 5, 1, 'K', 44, 2).Point(100, 50).D(90).D(0).I16(0).I16(0).D(10);
  r.Header(0, 5, 1, 'L', 36, 3).Point(100, 50).Point(110, 50).I16(0).I16(0);
  r.Header(0, 5, 1, 'L', 36, 4).Point(100, 50).Point(100, 60).I16(0).I16(0);
  r.Header(0, 5, 1, 'L', 36, 5).Point(110, 50).Point(100, 60).I16(0).I16(0);
  const int16_t flags = static_cast<int16_t>(2 << 14 | 1 << 9 | 4);
  r.Header(0, 0, 1, 'd', 36, 6).Point(50, 30).D(3.5).I16(80).I16(10).I16(300).I16(flags).Chars("abc", 4);
  r.Header(0, 0, 1, 'D', 53, 7).Point(50, 40).D(3.5).I16(80).I16(10).I16(300).I16(flags);
  r.Chars("twenty characters ok", 21).End();

  const std::string written = ReadBytes(File("out.PIC"));
  ASSERT_EQ(written.size(), r.bytes.size());
  // std::mismatch finds the first differing byte, so the failure message can name its offset. The
  // sizes are checked first, so it cannot read past the expected bytes.
  const auto differs = std::mismatch(written.begin(), written.end(), r.bytes.begin());
  EXPECT_EQ(differs.first, written.end()) << "byte " << (differs.first - written.begin()) << " differs";
}

TEST_F(Export, LongTextsAreCutAndConversionsHeldTo16Bits) {
  VexaDoc* doc = NewDrawing();
  XBlock& top = Top(*doc);
  top.extent = BoundingBox(VPt(0, 0), VPt(10, 10));
  auto text = MakeText(std::string(300, 'x'), 0, 0);
  // 1e9 degrees in tenths overflows a 16-bit field and must be held at 32767, as must the width of
  // 1e6 in thousandths.
  text->angle = Angle(1e9, true);
  top.Add(std::move(text));
  auto line = MakeLine(0, 0, 1, 1);
  line->width.SetOwn(1e6);
  top.Add(std::move(line));
  ASSERT_TRUE(Stream(ZorboDrawingStreamId).Write(File("long.PIC").c_str(), doc));
  const std::string bytes = ReadBytes(File("long.PIC"));
  // Each record has a 10-byte header with the type at offset 8 and the length at offset 9. The
  // version record's body is 9 bytes and the Q record's body is 16.
  const size_t text0 = 2 * 10 + 9 + 16;  // after 'V' and 'Q'
  EXPECT_EQ(bytes[text0 + 8], 'D');
  // The 300-character text is cut so that its length byte stays at 127.
  EXPECT_EQ(static_cast<uint8_t>(bytes[text0 + 9]), 127);
  int16_t angle;
  // Offset 28 in the text body comes after the point (16 bytes), the height (8) and two 16-bit
  // fields.
  std::memcpy(&angle, bytes.data() + text0 + 10 + 28, 2);
  EXPECT_EQ(angle, 32767);
  const size_t line0 = text0 + 10 + 127;
  int16_t width;
  // Offset 34 in a line body comes after two points (32 bytes) and the line type (2).
  std::memcpy(&width, bytes.data() + line0 + 10 + 34, 2);
  EXPECT_EQ(width, 32767);
}

TEST(SymbolFileNames, NamesAreSafeShortAndUniqueWithoutRegardToCase) {
  zorbo::SymbolFileNames names;
  struct Case {
    const char* key;
    const char* name;
  } cases[] = {
      {"BOLT", "BOLT"},
      {"bolt", "bolt001"},                       // the same name in another case
      {"../../etc/passwd", "etcpassw"},          // no folders: only letters, digits and _-$
      {"Čep", "Aep"},                            // national letters stay letters
      {"a very long name", "averylon"},
      {"averylongname2", "avery001"},            // clashes with the one before
      {"*+,.:;<=>|\\", "_"},
      {"$x-y_z@C:\\LIB\\S.DFT", "$x-y_zCL"},
  };
  // Names keep at most eight characters. A name that clashes, compared without regard to case,
  // gets a three-digit counter, and its stem is shortened to make room, as in avery001.
  for (const Case& c : cases) EXPECT_EQ(names.Add(c.key), c.name) << c.key;
  // The first "same" is kept as is, and the next 999 take 001 to 999. From the thousandth clash
  // the counter has four digits, so the 1100 adds end at same1099 and the next one is same1100,
  // still eight characters.
  for (int i = 0; i < 1100; ++i) {
    const std::string name = names.Add("same");
    EXPECT_LE(name.size(), 8u) << name;
  }
  EXPECT_EQ(names.Add("same"), "same1100");
}

TEST_F(Export, SymbolsWriteOneFilePerBlockBesideTheExport) {
  VexaDoc* doc = NewDrawing();
  XBlock& top = Top(*doc);
  top.extent = BoundingBox(VPt(0, 0), VPt(100, 100));
  // The block name carries a folder part, yet its file is written as bolt.SYB in the export's own
  // folder and not above it.
  XBlock* bolt = doc->masterList.AddOwnBlock("../bolt");
  bolt->Add(std::make_unique<DRefPoint>(VPt(1, 1)));
  bolt->Add(MakeLine(0, 0, 2, 2));
  // Both symbols use one block, so one file is written for both. The first is placed with a base
  // of (1, 1), the second with (0, 0).
  for (double x : {10.0, 20.0}) {
    auto symbol = std::make_unique<DSymbol>();
    symbol->SetBlock(bolt);
    symbol->position = VPt(x, 10);
    symbol->base = x == 10 ? VPt(1, 1) : VPt(0, 0);
    top.Add(std::move(symbol));
  }
  auto orphan = std::make_unique<DSymbol>();  // no block: skipped
  top.Add(std::move(orphan));
  std::filesystem::create_directories(Folder() / "out");
  ASSERT_TRUE(Stream(ZorboDrawingStreamId).Write(File("out/d.PIC").c_str(), doc));
  EXPECT_TRUE(std::filesystem::exists(Folder() / "out" / "bolt.SYB"));
  EXPECT_FALSE(std::filesystem::exists(Folder() / "bolt.SYB"));

  // Read back: both symbols place the block where they did.
  VexaDoc* back = ReadDrawing(File("out/d.PIC"));
  std::vector<DSymbol*> symbols;
  // The symbol without a block was not written, so only two symbols come back.
  for (DObject* member : Members(Top(*back))) symbols.push_back(dynamic_cast<DSymbol*>(member));
  ASSERT_EQ(symbols.size(), 2u);
  ASSERT_NE(symbols[0]->Block(), nullptr);
  EXPECT_EQ(symbols[0]->Block(), symbols[1]->Block());
  const VirtCoordSystem identity;
  for (int i = 0; i < 2; ++i) {
    // The first symbol gives 2 - 1 + 10 = 11 and the second 2 - 0 + 20 = 22. The top extent starts
    // at the origin, so no shift enters.
    const VPt placed = symbols[i]->ComposeCoordSystem(identity).Transform(VPt(2, 2));
    const double x = i == 0 ? 11 : 22;  // (2, 2) - base + position
    EXPECT_NEAR(placed.x, x, 1e-9) << i;
  }
}

TEST_F(Export, SymbolFileStartsAtItsOwnReferencePoint) {
  VexaDoc* doc = NewDrawing();
  XBlock& top = Top(*doc);
  top.extent = BoundingBox(VPt(50, 50), VPt(100, 100));  // no offset for symbols
  auto hidden = std::make_unique<DRefPoint>(VPt(9, 9));
  // This reference point is marked not to be saved, so it is skipped and the next one becomes the
  // X record.
  hidden->flags |= DObject::NotSaved;
  top.Add(std::move(hidden));
  top.Add(std::make_unique<DRefPoint>(VPt(3, 4)));
  top.Add(MakeLine(60, 60, 70, 70));
  ASSERT_TRUE(Stream(ZorboSymbolStreamId).Write(File("S.SYB").c_str(), doc));
  Records expected;
  // A symbol file starts with an X record holding its reference point, where a drawing has Q, and
  // the line stays at (60, 60).
  expected.Version().Header(0, 0, 0, 'X', 16).Point(3, 4);
  expected.Header(0, 2, 1, 'L', 36, 1).Point(60, 60).Point(70, 70).I16(0).I16(0).End();
  EXPECT_TRUE(ReadBytes(File("S.SYB")) == expected.bytes);
}

TEST_F(Export, AngularDimensionWithoutRadiusWritesFiniteParts) {
  VexaDoc* doc = NewDrawing();
  XBlock& top = Top(*doc);
  top.extent = BoundingBox(VPt(0, 0), VPt(100, 100));
  auto dimension = std::make_unique<DDimension>();
  // No radius is set for this dimension. The arc written for it is the first record, and it must
  // read back with a finite bounding box.
  dimension->kind = 1;
  dimension->refPoint = VPt(10, 10);
  dimension->markKind = 0;
  dimension->markSize = 3;
  dimension->text.text.Assign("90");
  top.Add(std::move(dimension));
  ASSERT_TRUE(Stream(ZorboDrawingStreamId).Write(File("a0.PIC").c_str(), doc));
  const std::string bytes = ReadBytes(File("a0.PIC"));
  EXPECT_EQ(RecordsOfDrawing(bytes).types.front(), 'K');
  VexaDoc* back = ReadDrawing(File("a0.PIC"));
  const BoundingBox box = Top(*back).GetBoundingRect(VirtCoordSystem());
  EXPECT_TRUE(std::isfinite(box.min.x) && std::isfinite(box.max.y));
}

TEST_F(Export, NestingMarkersGoOnTheMembersWritten) {
  VexaDoc* doc = NewDrawing();
  XBlock& top = Top(*doc);
  top.extent = BoundingBox(VPt(0, 0), VPt(100, 100));
  auto group = std::make_unique<DBlock>(doc);
  // A block with rid r marks its first written member r - 1, its middle ones r and its last r + 1,
  // which gives 7, 8, 9 here. A block with one member gets r itself, 12, and an object outside any
  // block gets 0.
  group->rid = 8;
  group->Add(std::make_unique<DRefPoint>(VPt(0, 0)));
  group->Add(MakeLine(0, 0, 1, 0));
  group->Add(MakeLine(0, 0, 2, 0));
  group->Add(MakeLine(0, 0, 3, 0));
  // The reference point and the hatch are not written, so the markers fall only on the three
  // lines.
  group->Add(std::make_unique<DSraf>());
  top.Add(std::move(group));
  auto single = std::make_unique<DBlock>(doc);
  single->rid = 12;
  single->Add(MakeLine(0, 0, 4, 0));
  top.Add(std::move(single));
  top.Add(MakeLine(0, 0, 5, 0));
  ASSERT_TRUE(Stream(ZorboDrawingStreamId).Write(File("n.PIC").c_str(), doc));
  EXPECT_EQ(RecordsOfDrawing(ReadBytes(File("n.PIC"))).codes, (std::vector<int16_t>{7, 8, 9, 12, 0}));

  VexaDoc* back = ReadDrawing(File("n.PIC"));
  const std::vector<DObject*> members = Members(Top(*back));
  ASSERT_EQ(members.size(), 3u);  // the group, the single line, the last line
  ASSERT_NE(members[0]->AsBlock(), nullptr);
  // Reading the markers back rebuilds the group with its three lines.
  EXPECT_EQ(members[0]->AsBlock()->Count(), 3);
  EXPECT_EQ(members[2]->AsBlock(), nullptr);
}

}  // namespace
}  // namespace zorbo_test
