/*
 * Tests the DXF reader through the DxfTest fixture: each case writes DXF text, or takes a
 * checked-in file, reads it into a blank document and inspects the main block's members by class
 * with MembersOf. Group codes and values alternate one per line, so "10\n1\n20\n2\n" gives a point
 * at (1, 2). Whatever the reader throws lands in error_, and messages it shows the user are caught
 * by a RecordingSink installed for the test's scope. Timed cases use CPU time, so a fan-out or a
 * malformed file must fail fast rather than hang.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "document/dxf/dxf_object_maker.h"
#include "model/groups/group.h"
#include "model/model_messages.h"
#include "model/properties/property_ids.h"
#include "model/virt_coord_system.h"
#include "model/blocks/placement_bounds.h"
#include "tests/common/block_chains.h"
#include "tests/document/dxf_fixture.h"
#include "tests/common/cpu_clock.h"

namespace doc_test {
namespace {

// Records what the reader tells the user while installed.
class RecordingSink : public ModelMessageSink {
 public:
  // Installs itself as the model's message sink and puts back the one it replaced on destruction,
  // so sinks nest and each test sees only its own messages.
  RecordingSink() : previous_(SetModelMessageSink(this)) {}
  ~RecordingSink() override { SetModelMessageSink(previous_); }
  // Only the text is kept; tests search it for counts such as ": 5.".
  void Show(const char* /*title*/, const char* text) override { shown.emplace_back(text); }
  std::vector<std::string> shown;

 private:
  ModelMessageSink* previous_;
};

using DxfReader = DxfTest;

// A LINE on layer 0 from (1, 2) to (3, 4): codes 10/20 give the start, 11/21 the end.
constexpr const char* kLine = "0\nLINE\n8\n0\n10\n1\n20\n2\n11\n3\n21\n4\n";

// Each newline of the LF file is replaced by CRLF, CR or LF, and every variant is also read with
// its last line end cut off; all six reads must give the same line ending at (3, 4).
TEST_F(DxfReader, EveryLineEndReadsTheSameAndALastLineNeedsNoEnd) {
  const std::string lf = Entities(kLine);
  for (const std::string end : {"\r\n", "\r", "\n"}) {
    std::string text;
    for (const char c : lf) text += c == '\n' ? end : std::string(1, c);
    for (const bool lastEnd : {true, false}) {
      // Cutting end.size() characters removes exactly the last line end, whether it is one
      // character or two.
      const std::string file = lastEnd ? text : text.substr(0, text.size() - end.size());
      VexaDoc* doc = ReadText(file);
      EXPECT_EQ(error_, "");
      const auto lines = MembersOf<DLine>(Main(*doc));
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0]->t2, VPt(3, 4));
    }
  }
}

// A text value of 10000 characters comes back cut to 4096, so an over-long line neither fails the
// read nor loses the entity.
TEST_F(DxfReader, LongLinesAreCutAndBinaryFilesRefused) {
  const std::string longText(10000, 'x');
  VexaDoc* doc = ReadText(Entities("0\nTEXT\n10\n1\n20\n1\n40\n2\n1\n" + longText + "\n"));
  const auto texts = MembersOf<DText>(Main(*doc));
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(std::string(texts[0]->text.CStr()).size(), 4096u);

  // The length argument keeps the embedded NUL, so the header is 22 bytes; the reader must throw
  // its refusal instead of parsing the padding.
  std::string binary("Program Binary DXF\r\n\x1a\0", 22);
  ReadText(binary + std::string(100, '\0'));
  EXPECT_EQ(error_, "DXFRead : binary DXF files are not read.");
}

TEST_F(DxfReader, AFileThatEndsEarlyIsFinishedAndReported) {
  // The INSERT comes before its block, and the file ends inside the block
  // with a code that has no value.
  VexaDoc* doc = ReadText(
      "0\nSECTION\n2\nENTITIES\n0\nINSERT\n2\nB\n10\n100\n20\n0\n0\nENDSEC\n"
      "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n10\n5\n20\n5\n0\nLINE\n10\n5\n20\n5\n11\n9\n21");
  // The file ends inside a LINE whose last code has no value: the read throws, yet the INSERT read
  // earlier is still linked to block B, which was read after it, with B's base point and its line.
  EXPECT_EQ(error_, "Reading : EOF detected!");
  const auto symbols = MembersOf<DSymbol>(Main(*doc));
  ASSERT_EQ(symbols.size(), 1u);
  ASSERT_NE(symbols[0]->Block(), nullptr);
  EXPECT_EQ(symbols[0]->base, VPt(5, 5));
  EXPECT_EQ(MembersOf<DLine>(*symbols[0]->Block()).size(), 1u);
}

TEST_F(DxfReader, SkippedEntitiesNeitherRenameBlocksNorMakePoints) {
  const std::string text =
      "0\nSECTION\n2\nBLOCKS\n"
      "0\nBLOCK\n2\nTitle\n10\n0\n20\n0\n"
      "0\nATTDEF\n2\nNAME\n10\n50\n20\n60\n"
      "0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n"
      "0\nENDBLK\n"
      "0\nBLOCK\n"  // without a name: dropped
      "0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n"
      "0\nENDBLK\n"
      "0\nENDSEC\n" +
      Entities("0\nINSERT\n2\nTitle\n10\n10\n20\n10\n0\nHATCH\n2\nSOLID\n10\n7\n20\n7\n0\nPOINT\n10\n3\n20\n4\n"
               "0\nINSERT\n2\n\n10\n0\n20\n0\n");
  // In BLOCKS, the ATTDEF inside Title must neither rename the block nor add a point, and the
  // BLOCK without a name is dropped with its line. In ENTITIES, the HATCH adds nothing, the INSERT
  // with an empty name makes a symbol without a block, and only the POINT makes a reference point.
  VexaDoc* doc = ReadText(text);
  XBlock& main = Main(*doc);
  EXPECT_TRUE(main.name.IsEmpty());
  const auto symbols = MembersOf<DSymbol>(main);
  ASSERT_EQ(symbols.size(), 2u);
  ASSERT_NE(symbols[0]->Block(), nullptr);
  EXPECT_STREQ(symbols[0]->Block()->name.CStr(), "Title");
  EXPECT_EQ(symbols[1]->Block(), nullptr);
  const auto points = MembersOf<DRefPoint>(main);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0]->point, VPt(3, 4));
  // The title block: its base point and its line, no point of the ATTDEF.
  EXPECT_EQ(symbols[0]->Block()->Count(), 2);
  // Only the main block and Title: the nameless block was not kept.
  EXPECT_EQ(doc->OwnBlocks()->Count(), 2);
}

TEST_F(DxfReader, ABlockWithoutEndAndAPolylineWithoutSeqendLeaveTheRestReadable) {
  const std::string text =
      "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nA\n10\n0\n20\n0\n0\nLINE\n11\n1\n21\n1\n0\nENDSEC\n" +
      Entities("0\nPOLYLINE\n70\n0\n0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\n5\n20\n0\n"
               "0\nLINE\n10\n0\n20\n0\n11\n9\n21\n9\n"
               "0\nPOLYLINE\n70\n64\n0\nVERTEX\n10\n1\n20\n1\n70\n192\n0\nVERTEX\n70\n128\n71\n1\n0\nSEQEND\n");
  // Block A has no ENDBLK and is closed by ENDSEC; the first POLYLINE has no SEQEND and is closed
  // by the LINE that follows, which must still reach the main block.
  VexaDoc* doc = ReadText(text);
  XBlock& main = Main(*doc);
  EXPECT_EQ(MembersOf<DLine>(main).size(), 1u);
  const auto polylines = MembersOf<DBlock>(main);
  // Flag 64 marks a polyface mesh, which makes no block; the open polyline's two vertices give one
  // segment.
  ASSERT_EQ(polylines.size(), 1u);  // the polyface mesh draws nothing
  EXPECT_EQ(polylines[0]->Count(), 1);
  // Own block 1 is A, holding the line read before the unterminated section ended.
  EXPECT_EQ(MembersOf<DLine>(*doc->OwnBlocks()->GetBlocks()[1]).size(), 1u);
}

TEST_F(DxfReader, ABulgeTooSmallToLiftTheArcOffItsChordGivesALine) {
  struct Case {
    const char* bulge;
    double radius;  // 0: a line
  };
  // The radius of a bulge b over a chord c is c (1 + b^2) / (4 |b|).
  const Case cases[] = {{"1e-320", 0}, {"-1e-300", 0}, {"1e-10", 0}, {"1e-6", 2.5e6}, {"-0.5", 6.25}};
  // Over a chord of 10, bulge 1e-6 gives 10 (1 + 1e-12) / 4e-6 ≈ 2.5e6 and bulge -0.5 gives 10 ×
  // 1.25 / 2 = 6.25; bulge 1e-10 would give 2.5e10, and it, like the underflow-sized bulges, must
  // yield a straight line instead.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bulge);
    VexaDoc* doc = ReadText(Entities(std::string("0\nPOLYLINE\n70\n0\n0\nVERTEX\n10\n0\n20\n0\n42\n") + c.bulge +
                                     "\n0\nVERTEX\n10\n10\n20\n0\n0\nSEQEND\n"));
    const auto polylines = MembersOf<DBlock>(Main(*doc));
    ASSERT_EQ(polylines.size(), 1u);
    const auto lines = MembersOf<DLine>(*polylines[0]);
    const auto arcs = MembersOf<DCircle>(*polylines[0]);
    if (c.radius == 0) {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0]->t2, VPt(10, 0));
      EXPECT_TRUE(arcs.empty());
    } else {
      ASSERT_EQ(arcs.size(), 1u);
      // The tolerance is relative to the radius, so the 2.5e6 arc is checked as tightly as the
      // 6.25 one.
      EXPECT_NEAR(arcs[0]->radius, c.radius, c.radius * 1e-9);
      EXPECT_TRUE(lines.empty());
    }
  }
}

TEST_F(DxfReader, ColoursFollowTheLayerForZeroAndBylayerAndMapOtherwise) {
  struct Case {
    const char* pairs;
    bool followsLayer;
    int16_t own;
  };
  // No code 62, 0, 256, an overflowing value and a negative one all leave the line following its
  // layer; 1, 255 and 17 become own colours with the values listed.
  const Case cases[] = {
      {"", true, 0},          {"62\n0\n", true, 0},     {"62\n256\n", true, 0},  {"62\n1\n", false, 0},
      {"62\n255\n", false, 14}, {"62\n17\n", false, 0}, {"62\n99999999999\n", true, 0}, {"62\n-3\n", true, 0},
  };
  // Layer L has colour -3 (a negative colour marks it off), flag 1 (frozen) and line type DASHED;
  // layer Bare has none of these.
  const std::string layers = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nL\n62\n-3\n70\n1\n6\nDASHED\n"
                             "0\nLAYER\n2\nBare\n0\nENDTAB\n0\nENDSEC\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pairs);
    VexaDoc* doc = ReadText(layers + Entities(std::string("0\nLINE\n8\nL\n") + c.pairs + "0\nLINE\n8\nBare\n" + c.pairs));
    const auto lines = MembersOf<DLine>(Main(*doc));
    ASSERT_EQ(lines.size(), 2u);
    Group* layer = lines[0]->Groups()[0];
    EXPECT_STREQ(layer->Name().CStr(), "L");
    EXPECT_EQ(lines[0]->color.IsOwn(), !c.followsLayer);
    // Following the layer gives 2 here, which comes from layer L's colour -3.
    EXPECT_EQ(*lines[0]->color.Value(), c.followsLayer ? 2 : c.own);
    // Layer L being off and frozen reaches the line as visibility 0 and frozen, and DASHED becomes
    // line type 1.
    EXPECT_EQ(*lines[0]->visibility.Value(), 0);
    EXPECT_TRUE(lines[0]->IsFrozen());
    EXPECT_EQ(*lines[0]->lineType.Value(), 1);
    // A layer without a colour leaves the own colour.
    EXPECT_TRUE(lines[1]->color.IsOwn());
    EXPECT_EQ(*lines[1]->color.Value(), c.own);
  }
}

// A frozen layer is one that other programs neither show nor let be
// picked: its objects are hidden and frozen, whether the layer is on or off.
TEST_F(DxfReader, AFrozenLayerHidesItsObjects) {
  struct Case {
    const char* layer;
    bool visible, frozen;
  };
  // Flag bit 1 freezes and hides the line whether the colour is positive or negative; flag 4
  // without bit 1 leaves it visible and unfrozen; a negative colour alone hides without freezing.
  const Case cases[] = {
      {"62\n3\n70\n1\n", false, true},
      {"62\n-3\n70\n1\n", false, true},
      {"62\n3\n70\n0\n", true, false},
      {"70\n1\n", false, true},
      {"62\n3\n70\n4\n", true, false},
      // Off, whatever its magnitude: the most negative 32-bit number too.
      {"62\n-2147483648\n", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    VexaDoc* doc = ReadText("0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nL\n" + std::string(c.layer) +
                            "0\nENDTAB\n0\nENDSEC\n" + Entities("0\nLINE\n8\nL\n11\n1\n21\n1\n"));
    const auto lines = MembersOf<DLine>(Main(*doc));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->IsVisible(), c.visible);
    EXPECT_EQ(lines[0]->IsFrozen(), c.frozen);
  }
}

TEST_F(DxfReader, AnEmptyPaletteGivesNoColours) {
  VexaDoc* doc = Blank();
  // The palette is copied and then emptied, so neither layer colour 5 nor own colour 7 can map,
  // and the line keeps own colour 0.
  doc->palette = ColorPalette();
  while (doc->palette.Count() > 0) doc->palette.RemoveAt(0);
  WriteText(File("c.dxf"), "0\nSECTION\n2\nTABLES\n0\nLAYER\n2\nL\n62\n5\n0\nENDSEC\n" +
                               Entities("0\nLINE\n8\nL\n62\n7\n"));
  EXPECT_TRUE(Dxf().Read(File("c.dxf").c_str(), doc));
  const auto lines = MembersOf<DLine>(Main(*doc));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0]->color.IsOwn());
  EXPECT_EQ(*lines[0]->color.Value(), 0);
}

// The SOLID's corners come in code order (0,0), (1,0), (0,1), (1,1); the outline starts at the
// second corner and then takes the first, third and fourth, so its edges do not cross. The TRACE
// with three corners gives three edges.
TEST_F(DxfReader, SolidsAndTracesBecomeSolidFillsInOutlineOrder) {
  VexaDoc* doc = ReadText(Entities("0\nSOLID\n10\n0\n20\n0\n11\n1\n21\n0\n12\n0\n22\n1\n13\n1\n23\n1\n"
                                   "0\nTRACE\n8\nL\n10\n0\n20\n0\n11\n1\n21\n0\n12\n0\n22\n1\n"));
  const auto fills = MembersOf<DSraf>(Main(*doc));
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_EQ(fills[0]->fillType, DSraf::Solid);
  ASSERT_EQ(fills[0]->contour.Count(), 4);
  const VPt expected[] = {VPt(1, 0), VPt(0, 0), VPt(0, 1), VPt(1, 1)};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(fills[0]->contour[i].start, expected[i]) << i;
  EXPECT_EQ(fills[1]->contour.Count(), 3);
  // Hatches are not exported.
  Dxf().Write(File("fills.dxf").c_str(), doc);
  EXPECT_EQ(ReadAll(File("fills.dxf")).find("SOLID"), std::string::npos);
}

// The DIMENSION's own scale 0.5 and point (125, 10) are not applied: the symbol shows block *D1 at
// the origin at scale 1.
TEST_F(DxfReader, DimensionsAreTheirBlocksUnscaled) {
  VexaDoc* doc = ReadText(
      "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\n*D1\n10\n0\n20\n0\n0\nLINE\n11\n125\n21\n0\n0\nENDBLK\n0\nENDSEC\n" +
      Entities("0\nDIMENSION\n2\n*D1\n10\n125\n20\n10\n41\n0.5\n42\n125\n"));
  const auto symbols = MembersOf<DSymbol>(Main(*doc));
  ASSERT_EQ(symbols.size(), 1u);
  EXPECT_EQ(symbols[0]->scaleX, 1);
  EXPECT_EQ(symbols[0]->scaleY, 1);
  EXPECT_EQ(symbols[0]->position, VPt(0, 0));
}

// An INSERT with columns and rows (a "MINSERT") places its block in every
// cell of the grid, turned with the insert and not scaled with it.
TEST_F(DxfReader, AnInsertWithColumnsAndRowsPlacesItsBlockInEveryCell) {
  struct Case {
    const char* pairs;
    std::vector<VPt> positions;
  };
  // With base (5, 1), 3 columns spaced 20 and 2 rows spaced 10, cells run along a row first: x 5,
  // 25, 45 at y 1, then at y 11; scale 2 does not widen the spacing. At 90 degrees, columns step
  // along y and rows along -x.
  const Case cases[] = {
      {"70\n3\n71\n2\n44\n20\n45\n10\n41\n2\n",
       {VPt(5, 1), VPt(25, 1), VPt(45, 1), VPt(5, 11), VPt(25, 11), VPt(45, 11)}},
      {"70\n2\n71\n2\n44\n20\n45\n10\n50\n90\n", {VPt(5, 1), VPt(5, 21), VPt(-5, 1), VPt(-5, 21)}},
      // Mirrored through the extrusion: the columns run the other way.
      {"70\n2\n44\n20\n230\n-1\n", {VPt(-5, 1), VPt(-25, 1)}},
      // Cells on one spot are one; a count of 0 is one.
      {"70\n4\n71\n3\n44\n0\n45\n5\n", {VPt(5, 1), VPt(5, 6), VPt(5, 11)}},
      {"70\n0\n71\n0\n44\n7\n45\n7\n", {VPt(5, 1)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pairs);
    VexaDoc* doc = ReadText(Entities(std::string("0\nINSERT\n2\nB\n10\n5\n20\n1\n") + c.pairs));
    const auto symbols = MembersOf<DSymbol>(Main(*doc));
    ASSERT_EQ(symbols.size(), c.positions.size());
    for (size_t i = 0; i < symbols.size(); ++i) {
      EXPECT_NEAR(symbols[i]->position.x, c.positions[i].x, 1e-9) << i;
      EXPECT_NEAR(symbols[i]->position.y, c.positions[i].y, 1e-9) << i;
      EXPECT_EQ(symbols[i]->Block(), symbols[0]->Block());
    }
  }
  // A grid of 30000 x 30000 cells is cut to whole rows within the limit.
  VexaDoc* doc = ReadText(Entities("0\nINSERT\n2\nB\n70\n30000\n71\n30000\n44\n1\n45\n1\n"));
  // Only MaxInsertCells / 30000 whole rows of 30000 cells are kept, never a partial row.
  EXPECT_EQ(MembersOf<DSymbol>(Main(*doc)).size(), 30000u * (DxfObjectMaker::MaxInsertCells / 30000));
}

TEST_F(DxfReader, TextsStandAtTheirAlignmentPointWithDxfDefaults) {
  struct Case {
    const char* pairs;
    uint8_t alignment;
    VPt at;
    bool italic;
  };
  // Base point (1, 2), alignment point (11, 12), height 3. Without code 72 the text stands at its
  // base point; right and centre become alignments 1 and 2 at the alignment point; aligned and fit
  // (3, 5) centre on the midpoint (6, 7), even with code 73 set.
  const Case cases[] = {
      {"", 0, VPt(1, 2), false},
      {"72\n2\n", 1, VPt(11, 12), false},
      {"72\n1\n51\n15\n", 2, VPt(11, 12), true},
      {"72\n5\n", 2, VPt(6, 7), false},
      // Hung from the alignment point by the bottom (descenders a third of
      // the height), the middle or the top of its capitals: the baseline
      // lies that far away, across the text's direction.
      {"72\n0\n73\n2\n51\n0\n", 0, VPt(11, 10.5), false},
      {"73\n1\n", 0, VPt(11, 13), false},
      {"72\n2\n73\n3\n", 1, VPt(11, 9), false},
      {"72\n1\n73\n2\n50\n90\n", 2, VPt(12.5, 12), false},
      {"72\n4\n", 2, VPt(11, 11), false},
      {"72\n3\n73\n3\n", 2, VPt(6, 7), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pairs);
    // Code 73 moves the baseline across the text: by the middle of the capitals 12 - 3/2 = 10.5,
    // by the bottom 12 + 3/3 = 13, by the top 12 - 3 = 9; at 90 degrees the shift turns to x, 11 +
    // 1.5 = 12.5. Middle (72 = 4) gives baseline 11.
    VexaDoc* doc = ReadText(Entities(std::string("0\nTEXT\n1\nAb\n10\n1\n20\n2\n11\n11\n21\n12\n40\n3\n") + c.pairs));
    const auto texts = MembersOf<DText>(Main(*doc));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->alignment, c.alignment);
    EXPECT_NEAR(texts[0]->refPoint.x, c.at.x, 1e-12);
    EXPECT_NEAR(texts[0]->refPoint.y, c.at.y, 1e-12);
    EXPECT_EQ(texts[0]->italic, c.italic);
    EXPECT_EQ(texts[0]->height, 3);
    // The width 70 matches charWidth in the fixture's [TextInfo] settings, since DXF gives none.
    EXPECT_EQ(texts[0]->charWidth, 70);
    // What DXF does not carry comes from the drawing's text defaults.
    EXPECT_TRUE(texts[0]->proportional);
    EXPECT_EQ(texts[0]->direction, 1);
    EXPECT_EQ(texts[0]->decoration, 3);
    EXPECT_EQ(*texts[0]->color.Value(), 0) << "the palette's black";
  }
}

// A text without a colour of its own is black: with the palette of a new
// installation (black at 6, light grey at 8) and of older settings files
// (black at 8).
TEST_F(DxfReader, TextsWithoutAColourAreBlackWithEveryPalette) {
  // Black stands at index 6 in one palette and at 8 in the other, so the reader must find black by
  // its colour value, not by a fixed index.
  const std::pair<std::vector<COLORREF>, int16_t> palettes[] = {
      {{0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF, 0x000000, 0x808080, 0xC0C0C0, 0x004080}, 6},
      {{0x0000FF, 0x008000, 0xFF0000, 0x00C0C0, 0x800080, 0x808000, 0x004080, 0x808080, 0x000000}, 8},
  };
  WriteText(File("t.dxf"), Entities("0\nTEXT\n1\nAb\n10\n1\n20\n2\n40\n3\n"));
  for (const auto& [colors, black] : palettes) {
    VexaDoc* doc = Blank();
    // Flush empties the palette so the appended colours start at index 0.
    doc->palette.Flush();
    for (COLORREF color : colors) doc->palette.Append(ColorItem(color, "Barva"));
    EXPECT_TRUE(Dxf().Read(File("t.dxf").c_str(), doc));
    const auto texts = MembersOf<DText>(Main(*doc));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(*texts[0]->color.Value(), black);
  }
}

TEST_F(DxfReader, EntitiesWithNumbersThatAreNotFiniteAreLeftOutAndCountedOnce) {
  RecordingSink messages;
  // Five entities are left out: the NaN line, the line whose 1e999 overflows, the NaN circle, the
  // infinite-scale insert and the polyline with an infinite vertex. All are reported together in
  // one message with the count 5.
  VexaDoc* doc = ReadText(Entities(
      "0\nLINE\n10\nnan\n20\n0\n11\n1\n21\n1\n"
      "0\nLINE\n10\n1e13\n20\n-2e13\n11\n1,5\n21\n1e999\n"
      "0\nLINE\n10\n1e13\n20\n-2e13\n11\n1,5\n21\n2\n"
      "0\nCIRCLE\n10\n1\n20\n1\n40\nnan\n"
      "0\nCIRCLE\n10\n1\n20\n1\n40\n2\n"
      "0\nINSERT\n2\nX\n41\n0\n42\n-2\n"
      "0\nINSERT\n2\nX\n41\ninf\n"
      "0\nPOLYLINE\n66\n1\n0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\ninf\n20\n0\n0\nSEQEND\n"));
  XBlock& main = Main(*doc);
  const auto lines = MembersOf<DLine>(main);
  ASSERT_EQ(lines.size(), 1u);
  // Large coordinates are read as they are.
  EXPECT_EQ(lines[0]->t1, VPt(1e13, -2e13));
  // "1,5" reads as 1.5: a comma is taken as the decimal separator.
  EXPECT_EQ(lines[0]->t2, VPt(1.5, 2));
  EXPECT_EQ(MembersOf<DCircle>(main).size(), 1u);
  const auto symbols = MembersOf<DSymbol>(main);
  ASSERT_EQ(symbols.size(), 1u);
  EXPECT_EQ(symbols[0]->scaleX, 1);
  // An x scale of 0 is read as 1 rather than dropping the insert, while -2 stays as written.
  EXPECT_EQ(symbols[0]->scaleY, -2);
  EXPECT_TRUE(MembersOf<DBlock>(main).empty());  // the polyline is left out
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].find(": 5."), std::string::npos) << messages.shown[0];
}

TEST_F(DxfReader, TheMainBlockTakesUsableLimitsElseItsContent) {
  struct Case {
    const char* header;
    BoundingBox expected;
    const char* entities = "0\nLINE\n10\n0\n20\n0\n11\n10\n21\n10\n";
  };
  // Usable limits give 420 by 297. Extents with min above max are unusable, so the line's box is
  // widened by a tenth of its size on each side, 10 × 0.1 = 1, to -1 and 11. Limits of 5 by 5 that
  // do not cover the line give its box without that margin. The arc case widens 0 to 1000 by 100.
  const Case cases[] = {
      {"9\n$LIMMIN\n10\n0\n20\n0\n9\n$LIMMAX\n10\n420\n20\n297\n", BoundingBox(VPt(0, 0), VPt(420, 297))},
      {"9\n$EXTMIN\n10\n1e20\n20\n1e20\n9\n$EXTMAX\n10\n-1e20\n20\n-1e20\n", BoundingBox(VPt(-1, -1), VPt(11, 11))},
      {"9\n$LIMMIN\n10\n0\n20\n0\n9\n$LIMMAX\n10\n5\n20\n5\n", BoundingBox(VPt(0, 0), VPt(10, 10))},
      // An arc counts with the arc itself, not its whole circle: a quarter
      // arc of radius 1000 from (1000, 0) to (0, 1000) about (0, 0).
      {"", BoundingBox(VPt(-100, -100), VPt(1100, 1100)),
       "0\nLINE\n10\n0\n20\n0\n11\n10\n21\n10\n0\nARC\n10\n0\n20\n0\n40\n1000\n50\n0\n51\n90\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    VexaDoc* doc = ReadText(std::string("0\nSECTION\n2\nHEADER\n") + c.header + "0\nENDSEC\n" +
                            Entities(c.entities));
    const BoundingBox& box = Main(*doc).extent;
    EXPECT_NEAR(box.min.x, c.expected.min.x, 1e-9);
    EXPECT_NEAR(box.min.y, c.expected.min.y, 1e-9);
    EXPECT_NEAR(box.max.x, c.expected.max.x, 1e-9);
    EXPECT_NEAR(box.max.y, c.expected.max.y, 1e-9);
  }
}

TEST_F(DxfReader, ObjectsMirroredThroughTheExtrusionComeInMirrored) {
  const std::string down = "210\n0\n220\n0\n230\n-1\n";
  // The extrusion (0, 0, -1) mirrors x: the arc's centre 10 becomes -10 and its span 0-90 becomes
  // 90-180; the text at 30 degrees turns to -30 and takes alignment 1; the insert goes to (-7, 1)
  // with scaleX -1 and rotation -30.
  VexaDoc* doc = ReadText(Entities("0\nARC\n10\n10\n20\n5\n40\n2\n50\n0\n51\n90\n" + down +
                                   "0\nTEXT\n1\nA\n10\n3\n20\n4\n40\n1\n50\n30\n" + down +
                                   "0\nINSERT\n2\nB\n10\n7\n20\n1\n50\n30\n" + down));
  XBlock& main = Main(*doc);
  const DCircle* arc = MembersOf<DCircle>(main).at(0);
  EXPECT_EQ(arc->centre, VPt(-10, 5));
  EXPECT_DOUBLE_EQ(arc->start.Degrees(), 90);
  EXPECT_DOUBLE_EQ(arc->end.Degrees(), 180);
  const DText* text = MembersOf<DText>(main).at(0);
  EXPECT_EQ(text->refPoint, VPt(-3, 4));
  EXPECT_DOUBLE_EQ(text->angle.Degrees(), -30);
  EXPECT_EQ(text->alignment, 1);
  const DSymbol* symbol = MembersOf<DSymbol>(main).at(0);
  EXPECT_EQ(symbol->position, VPt(-7, 1));
  EXPECT_EQ(symbol->scaleX, -1);
  EXPECT_DOUBLE_EQ(symbol->rotation.Degrees(), -30);
}

TEST_F(DxfReader, TextsAndNamesBecomeCp1250) {
  // A byte in the declared code page and a \U+ escape are both converted into CP1250 text.
  VexaDoc* doc = ReadText("0\nSECTION\n2\nHEADER\n9\n$DWGCODEPAGE\n3\nANSI_1252\n0\nENDSEC\n" +
                          Entities("0\nTEXT\n1\n\x8e\\U+010D\xe9\n40\n1\n"));
  EXPECT_STREQ(MembersOf<DText>(Main(*doc)).at(0)->text.CStr(), "Žčé");

  // A file stored as UTF-8 converts layer names as well as texts.
  doc = ReadFile(DxfFixturePath("r2018_utf8.dxf"));
  EXPECT_EQ(error_, "");
  const auto texts = MembersOf<DText>(Main(*doc));
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_STREQ(texts[0]->text.CStr(), "Žaba čaka");
  ASSERT_EQ(texts[0]->Groups().Count(), 1);
  EXPECT_STREQ(texts[0]->Groups()[0]->Name().CStr(), "Žaba");
}

// One text case: the file, the text and decoration the program must hold, and how many characters
// the single message says were replaced.
struct TextCase {
  const char* id;
  std::string file;  // the file, or the TEXT's value inside a plain file
  const char* text;  // the text as the program holds it
  uint8_t decoration;
  int replaced;  // characters that became '?': -1 for no message
};

TEST_F(DxfReader, TextsShowTheirCharactersAsWrittenInTheFilesCodePage) {
  const auto plain = [](const std::string& value) { return Entities("0\nTEXT\n40\n1\n1\n" + value + "\n"); };
  const auto header = [](const std::string& variables, const std::string& value) {
    return "0\nSECTION\n2\nHEADER\n" + variables + "0\nENDSEC\n" +
           Entities("0\nTEXT\n40\n1\n1\n" + value + "\n");
  };
  // A literal underscore is doubled because the program's text uses it to introduce symbols, such
  // as "_G" for %%d; %%u and %%o are removed and set decoration 1 or 2 instead of the default 3; a
  // leading byte-order mark is skipped; AC1027 files are read as UTF-8 whatever $DWGCODEPAGE says;
  // characters outside CP1250 and invalid UTF-8 bytes become "?" and are counted in one message.
  const TextCase cases[] = {
      {"markup underscore", plain("PART_NO"), "PART__NO", 3, -1},
      {"markup pair", plain("GREEN_DASH_"), "GREEN__DASH__", 3, -1},
      {"grave accent", plain("A`B"), "A'B", 3, -1},
      {"degree", plain("45%%d"), "45_G", 3, -1},
      {"diameter", plain("%%C20"), "_D20", 3, -1},
      {"plus-minus", plain("%%p0.1"), "_+0.1", 3, -1},
      {"percent", plain("100%%%"), "100%", 3, -1},
      {"single percent", plain("50% of 5%"), "50% of 5%", 3, -1},
      {"underline", plain("%%uTitle%%u"), "Title", 1, -1},
      {"overline", plain("%%OX"), "X", 2, -1},
      {"code inside", plain("a%%ub"), "ab", 3, -1},
      {"unicode symbol", plain("\\U+03B1=\\U+00D8"), "_a=_D", 3, -1},
      {"byte-order mark", "\xEF\xBB\xBF" + plain("Bom"), "Bom", 3, -1},
      {"ANSI_1251", header("9\n$DWGCODEPAGE\n3\nANSI_1251\n", "\xCF\xF0\xE8 \xAB\xBB"), "??? \xAB\xBB", 3, 3},
      {"DOS852", header("9\n$DWGCODEPAGE\n3\nDOS852\n", "\xE6\x9F"), "Šč", 3, -1},
      {"AC1027 is UTF-8", header("9\n$ACADVER\n1\nAC1027\n9\n$DWGCODEPAGE\n3\nANSI_1252\n", "\xC5\xBD_"), "Ž__", 3, -1},
      {"bad UTF-8", header("9\n$ACADVER\n1\nAC1027\n", std::string("a\xFF") + "b"), "a?b", 3, 1},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.id);
    RecordingSink messages;
    VexaDoc* doc = ReadText(c.file);
    EXPECT_EQ(error_, "");
    const auto texts = MembersOf<DText>(Main(*doc));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_STREQ(texts[0]->text.CStr(), c.text);
    EXPECT_EQ(texts[0]->decoration, c.decoration);
    if (c.replaced < 0) {
      EXPECT_TRUE(messages.shown.empty());
    } else {
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_NE(messages.shown[0].find(": " + std::to_string(c.replaced) + "."), std::string::npos)
          << messages.shown[0];
    }
  }
}

TEST_F(DxfReader, ExponentialFanOutReadsQuicklyAndIsCut) {
  // Twenty levels of blocks, each inserting the level below ten times, would draw 10^20 lines from
  // the one INSERT of B20.
  std::string blocks = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB0\n10\n0\n20\n0\n0\nLINE\n11\n1\n21\n1\n0\nENDBLK\n";
  for (int level = 1; level <= 20; ++level) {
    blocks += "0\nBLOCK\n2\nB" + std::to_string(level) + "\n10\n0\n20\n0\n";
    for (int i = 0; i < 10; ++i) blocks += "0\nINSERT\n2\nB" + std::to_string(level - 1) + "\n10\n" + std::to_string(i) + "\n20\n0\n";
    blocks += "0\nENDBLK\n";
  }
  const auto start = CpuClock::now();
  VexaDoc* doc = ReadText(blocks + "0\nENDSEC\n" + Entities("0\nINSERT\n2\nB20\n"));
  // The read must finish within 5 s of CPU time despite the fan-out.
  EXPECT_LT(CpuClock::now() - start, std::chrono::seconds(5));
  // 10^20 lines: the inserts deep inside are taken out, and the drawing
  // still places what it can.
  EXPECT_LE(test_chains::EveryBlockOnce(*doc), test_chains::MostVisited(20 * 11 + 3));
  EXPECT_TRUE(test_chains::WithinTheBounds(*doc));
  EXPECT_EQ(MembersOf<DSymbol>(Main(*doc)).size(), 1u);
  EXPECT_EQ(MembersOf<DSymbol>(*doc->OwnBlocks()->FindBlock("B1")).size(), 10u);
}

TEST_F(DxfReader, TheCheckedInFilesOpenToTheirObjects) {
  struct Case {
    const char* file;
    size_t lines, circles, ellipses, texts, symbols, points, polylines;
  };
  const Case cases[] = {
      {"r12.dxf", 2, 2, 0, 2, 1, 1, 1},
      {"r2000.dxf", 2, 2, 1, 2, 2, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Both checked-in files, in two DXF versions, give the listed object counts, the layer "Zid",
    // a main extent reaching (420, 297) and the same door symbol.
    VexaDoc* doc = ReadFile(DxfFixturePath(c.file));
    EXPECT_EQ(error_, "");
    XBlock& main = Main(*doc);
    EXPECT_EQ(MembersOf<DLine>(main).size(), c.lines);
    EXPECT_EQ(MembersOf<DCircle>(main).size(), c.circles);
    EXPECT_EQ(MembersOf<DEllipse>(main).size(), c.ellipses);
    EXPECT_EQ(MembersOf<DText>(main).size(), c.texts);
    EXPECT_EQ(MembersOf<DSymbol>(main).size(), c.symbols);
    EXPECT_EQ(MembersOf<DRefPoint>(main).size(), c.points);
    EXPECT_EQ(MembersOf<DBlock>(main).size(), c.polylines);
    EXPECT_NE(FindGroupByName(doc->groups, "Zid"), nullptr);
    EXPECT_EQ(main.extent.max, VPt(420, 297));

    const DSymbol* door = nullptr;
    for (DSymbol* symbol : MembersOf<DSymbol>(main))
      if (symbol->Block() && std::string(symbol->Block()->name.CStr()) == "Vrata") door = symbol;
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->base, VPt(5, 5));
    EXPECT_EQ(door->position, VPt(200, 100));
    EXPECT_EQ(door->scaleX, 2);
    EXPECT_DOUBLE_EQ(door->rotation.Degrees(), 90);
    // The closed polyline: a half circle and two lines.
    const DBlock* polyline = MembersOf<DBlock>(main).at(0);
    EXPECT_EQ(MembersOf<DCircle>(*polyline).size(), 1u);
    EXPECT_EQ(MembersOf<DLine>(*polyline).size(), 2u);
    const DCircle* half = MembersOf<DCircle>(*polyline).at(0);
    EXPECT_NEAR(half->radius, 5, 1e-9);
    EXPECT_NEAR(half->centre.x, 5, 1e-9);
  }
}

// A file of every entity the reader reads, made with ezdxf: each object
// read stands where ezdxf draws its entity (every cell of a grid insert on
// its own), on its layer, in its colour and line type.
TEST_F(DxfReader, EveryEntityStandsWhereEzdxfDrawsIt) {
  // Skipped when the system python cannot import ezdxf, so the test needs no extra installation.
  if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "python3-ezdxf is not installed for /usr/bin/python3";
  const std::string path = DxfFixturePath("every_entity.dxf");
  const std::string script = File("peer.py");
  // The script prints, for each model-space entity and each cell of a grid insert, its type,
  // layer, colour with BYLAYER resolved, line type index (-1 where the entity has none) and
  // bounding box to five decimals.
  WriteText(script,
            "import sys, ezdxf\n"
            "from ezdxf import bbox\n"
            "doc = ezdxf.readfile(sys.argv[1])\n"
            "types = {'CONTINUOUS': 0, 'DASHED': 1, 'DOT': 2, 'DASHDOT': 3}\n"
            "def show(e):\n"
            "    box = bbox.extents([e], flatten=0.0001)\n"
            "    if e.dxftype() == 'INSERT': box.extend([e.ocs().to_wcs(e.dxf.insert)])\n"
            "    layer = doc.layers.get(e.dxf.layer)\n"
            "    color = layer.color if e.dxf.color == 256 else e.dxf.color\n"
            "    lt = e.dxf.linetype if e.dxf.linetype != 'BYLAYER' else layer.dxf.linetype\n"
            "    lined = e.dxftype() in ('LINE', 'CIRCLE', 'ARC', 'ELLIPSE')\n"
            "    print(e.dxftype(), e.dxf.layer, color, types.get(lt.upper(), 0) if lined else -1,\n"
            "          '%.5f %.5f %.5f %.5f' % (box.extmin.x, box.extmin.y, box.extmax.x, box.extmax.y))\n"
            "for e in doc.modelspace():\n"
            "    for cell in (e.multi_insert() if e.dxftype() == 'INSERT' and e.mcount > 1 else [e]):\n"
            "        show(cell)\n");
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("/usr/bin/python3 '" + script + "' '" + path + "' 2>&1").c_str(), "r"),
                                             &pclose);
  std::string output;
  char buffer[4096];
  // The whole output is read before the pipe closes; a missing pipe leaves it empty, which the
  // parse below then reports.
  for (size_t n; pipe && (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) output.append(buffer, n);

  VexaDoc* doc = ReadFile(path);
  EXPECT_EQ(error_, "");
  std::istringstream lines(output);
  size_t count = 0;
  // Objects are compared in order with the script's lines, so the reader must keep entity order
  // and expand grid cells in the order ezdxf does.
  for (const DObject* object = Main(*doc).First(); object; object = object->Next(), ++count) {
    std::string type, layer;
    int color = 0, lineType = 0;
    BoundingBox drawn;
    ASSERT_TRUE(lines >> type >> layer >> color >> lineType >> drawn.min.x >> drawn.min.y >> drawn.max.x >> drawn.max.y)
        << output;
    SCOPED_TRACE(std::to_string(count) + " " + type);
    const BoundingBox box = object->GetBoundingRect(VirtCoordSystem());
    // ezdxf bounds curves by points a little beyond them.
    EXPECT_NEAR(drawn.min.x, box.min.x, 0.005);
    EXPECT_NEAR(drawn.min.y, box.min.y, 0.005);
    EXPECT_NEAR(drawn.max.x, box.max.x, 0.005);
    EXPECT_NEAR(drawn.max.y, box.max.y, 0.005);
    // A polyline's segments carry its layer and colour.
    DObject* styled = object->AsBlock() ? object->AsBlock()->First() : const_cast<DObject*>(object);
    ASSERT_NE(styled, nullptr);
    EXPECT_STREQ(styled->Groups().Count() ? styled->Groups()[0]->Name().CStr() : "", layer.c_str());
    // ColorValue is one less than the DXF colour index.
    EXPECT_EQ(*styled->ColorValue() + 1, color);
    if (const auto* line = dynamic_cast<const DCommonLine*>(styled); line && lineType >= 0) {
      EXPECT_EQ(*line->lineType.Value(), lineType);
    }
  }
  std::string extra;
  // No line may remain unmatched, and exactly 22 objects must have been compared.
  EXPECT_FALSE(std::getline(lines >> std::ws, extra)) << extra;
  EXPECT_EQ(count, 22u);
}

// "Ж1" and "Щ1" are both "?1" in CP1250: each block and each layer keeps
// its own objects under a name of its own, and the import says so once.
TEST_F(DxfReader, NamesThatMeetInCp1250StayApart) {
  RecordingSink messages;
  // The second block and the second layer of each colliding name get the suffix "~2", and
  // FindBlock finds both under their new names.
  VexaDoc* doc = ReadFile(DxfFixturePath("names_outside_cp1250.dxf"));
  EXPECT_EQ(error_, "");
  const auto symbols = MembersOf<DSymbol>(Main(*doc));
  ASSERT_EQ(symbols.size(), 2u);
  const XBlock* first = symbols[0]->Block();
  const XBlock* second = symbols[1]->Block();
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_STREQ(first->name.CStr(), "?1");
  EXPECT_STREQ(second->name.CStr(), "?1~2");
  EXPECT_EQ(MembersOf<DLine>(*first).size(), 1u);
  EXPECT_EQ(MembersOf<DCircle>(*first).size(), 0u);
  EXPECT_EQ(MembersOf<DCircle>(*second).size(), 1u);
  EXPECT_EQ(MembersOf<DLine>(*second).size(), 0u);
  EXPECT_EQ(doc->OwnBlocks()->FindBlock("?1"), first);
  EXPECT_EQ(doc->OwnBlocks()->FindBlock("?1~2"), second);

  const auto lines = MembersOf<DLine>(Main(*doc));
  ASSERT_EQ(lines.size(), 2u);
  ASSERT_EQ(lines[0]->Groups().Count(), 1);
  ASSERT_EQ(lines[1]->Groups().Count(), 1);
  EXPECT_STREQ(lines[0]->Groups()[0]->Name().CStr(), "?");
  EXPECT_STREQ(lines[1]->Groups()[0]->Name().CStr(), "?~2");

  // One message for the whole import reports 2 renamed blocks and 2 renamed layers, and counts the
  // replaced character once per name: 4.
  ASSERT_EQ(messages.shown.size(), 1u);
  const std::string& said = messages.shown[0];
  EXPECT_NE(said.find("Preimenovanih blokov: 2."), std::string::npos) << said;
  EXPECT_NE(said.find("Preimenovanih plasti: 2."), std::string::npos) << said;
  // Each name's characters counted once, however often it is used.
  EXPECT_NE(said.find("'?': 4."), std::string::npos) << said;
}

TEST_F(DxfReader, MalformedFilesOpenWithoutCrashOrHang) {
  int files = 0;
  // Every file in the malformed folder is read with errors allowed; each must return within 5
  // seconds of CPU time.
  for (const auto& entry : std::filesystem::directory_iterator(DxfFixturePath("malformed"))) {
    SCOPED_TRACE(entry.path().string());
    const auto start = CpuClock::now();
    ReadFile(entry.path().string());
    EXPECT_LT(CpuClock::now() - start, std::chrono::seconds(5));
    ++files;
  }
  // At least 8 files must have been read, so a missing or empty folder cannot pass.
  EXPECT_GE(files, 8);
}

}  // namespace
}  // namespace doc_test
