/*
 * Builds zorbo drawing and symbol files byte by byte with the fixture's Records helper and reads
 * them through the streams. The first tests check the object each record kind makes and how its
 * fields are converted. Others cover a header version that turns the text flags off, nesting codes
 * that gather records into blocks, and layers that become shared groups. The rest cover the colour
 * and line-type switches from an .INF, extents with and without a Q record, where a symbol's .SYB
 * is looked up, and files that end early or cannot be opened.
 */
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "annotation/fonts/font_lists.h"
#include "annotation/hatch/d_sraf.h"
#include "annotation/text/d_text.h"
#include "document/zorbo/layer_table.h"
#include "document/zorbo/zorbo_companions.h"
#include "model/file_exceptions.h"
#include "model/groups/group.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"
#include "model/objects/d_node.h"
#include "model/objects/d_symbol.h"
#include "tests/document/zorbo/zorbo_fixture.h"

namespace zorbo_test {
namespace {

using Reader = ZorboTest;

// The length byte counts 32 fixed body bytes (a 16-byte point, the 8-byte height and four 16-bit
// fields), plus the text and its terminator. 450 is the angle in tenths of a degree.
Records& Text(Records& r, char type, const std::string& text, uint16_t flags, int16_t nesting = 0) {
  const auto length = static_cast<uint8_t>(32 + text.size() + 1);
  r.Header(nesting, 2, 1, type, length).Point(10, 20).D(5).I16(80).I16(10).I16(450).I16(static_cast<int16_t>(flags));
  return r.Chars(text, text.size() + 1);
}

TEST_F(Reader, EveryRecordKindMakesItsObject) {
  Records r;
  r.Version().Header(0, 0, 0, 'Q', 16).Point(200, 100);
  // A width field of 350 thousandths is read back as 0.35.
  r.Line(1, 2, 3, 4, 7, 350);
  // A radius written as -3 comes back as 3.
  r.Header(0, 4, 2, 'K', 44).Point(5, 6).D(90).D(0).I16(2).I16(-5).D(-3);
  // This arc record, with both angles 0, comes back as a DNode rather than a circle.
  r.Header(0, 4, 2, 'K', 44).Point(7, 8).D(0).D(0).I16(-1).I16(0).D(1);
  // After the arc fields, the ellipse record adds two half-axes and a rotation: a = 4, b = 2 and
  // 30 degrees.
  r.Header(0, 4, 2, 'k', 60).Point(1, 1).D(360).D(0).I16(1).I16(100).D(4).D(2).D(30);
  // 0x4000 is alignment 1 (the bits from 14 up) and 0x2000 is direction 1. 0x1800 is decoration 3
  // (bits 11 and 12), 0x200 is italic and 0x100 proportional. The low bits pick text style 3.
  Text(r, 'd', "abc", 0x4000 | 0x2000 | 0x1800 | 0x200 | 0x100 | 3);
  // An 18-character text with no terminator fills its field and is read whole.
  r.Header(0, 5, 1, 'C', 66).Point(1, 1).D(2).I16(100).I16(0).I16(0).I16(0).Chars("123456789012345678", 18).D(1).D(0);
  // The unknown Z record makes no object, which is why eight object records give seven objects.
  r.RefPoint(9, 9).Header(0, 0, 1, 'Z', 3).Chars("", 3).End();
  r.Save(File("all.PIC"));
  VexaDoc* doc = ReadDrawing(File("all.PIC"));
  const std::vector<DObject*> objects = Members(Top(*doc));
  ASSERT_EQ(objects.size(), 7u);

  auto* line = dynamic_cast<DLine*>(objects[0]);
  ASSERT_NE(line, nullptr);
  EXPECT_DOUBLE_EQ(line->t2.x, 3);
  EXPECT_DOUBLE_EQ(line->t2.y, 4);
  EXPECT_DOUBLE_EQ(*line->width.Value(), 0.35);
  EXPECT_EQ(line->lineType.Own(), 0);  // 7 is no line type
  EXPECT_EQ(line->color.Own(), 3);

  auto* circle = dynamic_cast<DCircle*>(objects[1]);
  ASSERT_NE(circle, nullptr);
  EXPECT_DOUBLE_EQ(circle->end.Degrees(), 90);
  EXPECT_DOUBLE_EQ(circle->radius, 3);
  EXPECT_DOUBLE_EQ(circle->width.Own(), 0);  // a negative width
  EXPECT_EQ(typeid(*objects[2]), typeid(DNode));

  auto* ellipse = dynamic_cast<DEllipse*>(objects[3]);
  ASSERT_NE(ellipse, nullptr);
  EXPECT_DOUBLE_EQ(ellipse->a, 4);
  EXPECT_DOUBLE_EQ(ellipse->rotation.Degrees(), 30);

  auto* text = dynamic_cast<DText*>(objects[4]);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text->text.CStr(), "abc");
  EXPECT_DOUBLE_EQ(text->angle.Degrees(), 45);
  EXPECT_EQ(text->alignment, 1);
  EXPECT_EQ(text->direction, 1);
  EXPECT_EQ(text->decoration, 3);
  EXPECT_TRUE(text->italic);
  EXPECT_TRUE(text->proportional);
  EXPECT_EQ(text->fontElement, ZorboTextStyle(3));
  EXPECT_DOUBLE_EQ(text->lineSpacing, 1.0);

  auto* longText = dynamic_cast<DText*>(objects[5]);
  ASSERT_NE(longText, nullptr);
  EXPECT_STREQ(longText->text.CStr(), "123456789012345678");
  EXPECT_EQ(typeid(*objects[6]), typeid(DRefPoint));

  // A Q record of (200, 100) makes that size the extent's maximum.
  EXPECT_DOUBLE_EQ(Top(*doc).extent.max.x, 200);
  EXPECT_DOUBLE_EQ(Top(*doc).extent.max.y, 100);
}

TEST_F(Reader, FillRecordsBecomeSolidHatches) {
  Records r;
  // An 'm' record gives a triangle from three points. 'M' gives a parallelogram whose fourth
  // corner is completed, and 'N' an axis-parallel rectangle from two opposite corners.
  r.Header(0, 1, 1, 'm', 48).Point(0, 0).Point(4, 0).Point(0, 3);
  r.Header(0, 1, 1, 'M', 48).Point(1, 1).Point(5, 1).Point(1, 4);
  r.Header(0, 1, 1, 'N', 32).Point(2, 3).Point(6, 8).End();
  r.Save(File("fills.PIC"));
  VexaDoc* doc = ReadDrawing(File("fills.PIC"));
  const std::vector<DObject*> objects = Members(Top(*doc));
  ASSERT_EQ(objects.size(), 3u);
  const std::vector<std::vector<VPt>> corners = {
      {VPt(0, 0), VPt(4, 0), VPt(0, 3)},
      {VPt(5, 1), VPt(1, 1), VPt(1, 4), VPt(5, 4)},  // q, p, r, q + r - p
      {VPt(2, 3), VPt(6, 3), VPt(6, 8), VPt(2, 8)},
  };
  for (size_t i = 0; i < objects.size(); ++i) {
    auto* hatch = dynamic_cast<DSraf*>(objects[i]);
    ASSERT_NE(hatch, nullptr);
    EXPECT_EQ(hatch->fillType, DSraf::Solid);
    ASSERT_EQ(hatch->contour.Count(), static_cast<int>(corners[i].size())) << i;
    for (size_t k = 0; k < corners[i].size(); ++k) {
      EXPECT_DOUBLE_EQ(hatch->contour[static_cast<int>(k)].start.x, corners[i][k].x) << i << k;
      EXPECT_DOUBLE_EQ(hatch->contour[static_cast<int>(k)].start.y, corners[i][k].y) << i << k;
    }
  }
}

TEST_F(Reader, OldVersionIgnoresTextFlags) {
  Records r;
  // With version 4,00 the flags word is ignored, so neither alignment bits 0x8000 nor style 5 take
  // effect.
  r.Version("4,00");
  Text(r, 'd', "x", 0x8000 | 5).End();
  r.Save(File("old.PIC"));
  VexaDoc* doc = ReadDrawing(File("old.PIC"));
  auto* text = dynamic_cast<DText*>(Top(*doc).First());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->alignment, 0);
  EXPECT_EQ(text->fontElement, ZorboTextStyle(0));
}

TEST_F(Reader, NestingCodesGroupRecordsIntoBlocks) {
  Records r;
  // Codes 3, 4 and 5 mark the first, middle and last member of the block with rid 4. Code 0 leaves
  // the fourth line at top level.
  r.Line(0, 0, 1, 0, 0, 0, 1, 3).Line(0, 0, 2, 0, 0, 0, 1, 4).Line(0, 0, 3, 0, 0, 0, 1, 5);
  r.Line(0, 0, 4, 0, 0, 0, 1, 0).End();
  r.Save(File("nest.PIC"));
  VexaDoc* doc = ReadDrawing(File("nest.PIC"));
  const std::vector<DObject*> top = Members(Top(*doc));
  ASSERT_EQ(top.size(), 2u);
  DBlock* nested = top[0]->AsBlock();
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(nested->rid, 4);
  EXPECT_EQ(nested->Count(), 3);
  EXPECT_EQ(typeid(*top[1]), typeid(DLine));
}

TEST_F(Reader, ObjectsOnOneLayerShareOneGroupAddedOnce) {
  // Both switches start off, yet with no .INF beside the file the colour and line type still
  // follow the layer, so a read without one turns them on.
  zorbo::CurrentLayerSwitches() = {};
  Records r;
  // Two lines lie on layer 7 and one on layer 600. Layer 600 is past 512 and is put on layer 0, so
  // two groups are added.
  r.Line(0, 0, 1, 1, 0, 0, 7).Line(0, 0, 2, 2, 0, 0, 7).Line(0, 0, 3, 3, 0, 0, 600).End();
  r.Save(File("layers.PIC"));
  VexaDoc* doc = NewDrawing();
  // This is counted before the read, so only the groups the read adds are compared.
  const int groupsBefore = doc->groups.Count();
  ASSERT_TRUE(Stream(ZorboDrawingStreamId).Read(File("layers.PIC").c_str(), doc));
  const std::vector<DObject*> objects = Members(Top(*doc));
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_EQ(doc->groups.Count(), groupsBefore + 2);
  ASSERT_EQ(objects[0]->Groups().Count(), 1);
  EXPECT_EQ(objects[0]->Groups()[0], objects[1]->Groups()[0]);
  EXPECT_STREQ(objects[0]->Groups()[0]->Name().CStr(), "7");
  EXPECT_STREQ(objects[2]->Groups()[0]->Name().CStr(), "0");  // layer 600
  // No ".INF": colour and line type follow the layer, the width is the record's.
  auto* line = static_cast<DLine*>(objects[0]);
  EXPECT_FALSE(line->color.IsOwn());
  EXPECT_FALSE(line->lineType.IsOwn());
  EXPECT_TRUE(line->width.IsOwn());
}

TEST_F(Reader, SwitchesOffKeepTheRecordsColourAndLineType) {
  // Both switches are FALSE, so layer 0's colour 4 and line type 2 do not replace the record's own
  // values.
  SaveText(File("own.INF"), "A B 1\nZUORDNUNGEN\nFALSE 4 FALSE 2\n");
  Records r;
  r.Line(0, 0, 1, 1, 3, 0, 0).End();
  r.Save(File("own.PIC"));
  VexaDoc* doc = NewDrawing();
  doc->palette.Append(ColorItem(owl::TColor(0), "a"));
  ASSERT_TRUE(Stream(ZorboDrawingStreamId).Read(File("own.PIC").c_str(), doc));
  auto* line = static_cast<DLine*>(Top(*doc).First());
  EXPECT_TRUE(line->color.IsOwn());
  EXPECT_EQ(*line->color.Value(), 3);
  EXPECT_TRUE(line->lineType.IsOwn());
  EXPECT_EQ(*line->lineType.Value(), 3);
}

TEST_F(Reader, ExtentsOfEmptyAndUnsizedFiles) {
  // Without a Q record, the extent is the box around the objects read.
  Records().Line(10, 20, 30, 50).End().Save(File("noq.PIC"));
  VexaDoc* doc = ReadDrawing(File("noq.PIC"));
  EXPECT_DOUBLE_EQ(Top(*doc).extent.min.x, 10);
  EXPECT_DOUBLE_EQ(Top(*doc).extent.max.y, 50);

  // An empty symbol file has a zero extent.
  Records().End().Save(File("empty.SYB"));
  VexaDoc* symbol = ReadDrawing(File("empty.SYB"), ZorboSymbolStreamId);
  EXPECT_DOUBLE_EQ(Top(*symbol).extent.min.x, 0);
  EXPECT_DOUBLE_EQ(Top(*symbol).extent.max.x, 0);
  EXPECT_DOUBLE_EQ(Top(*symbol).extent.max.y, 0);

  // A symbol's extent grows by a tenth of its size on each side. The line spans 10 by 20, so the
  // box runs from -1 to 11 and from -2 to 22.
  Records().RefPoint(0, 0).Line(0, 0, 10, 20).End().Save(File("box.SYB"));
  VexaDoc* box = ReadDrawing(File("box.SYB"), ZorboSymbolStreamId);
  EXPECT_NEAR(Top(*box).extent.min.x, -1, 1e-9);
  EXPECT_NEAR(Top(*box).extent.max.x, 11, 1e-9);
  EXPECT_NEAR(Top(*box).extent.min.y, -2, 1e-9);
  EXPECT_NEAR(Top(*box).extent.max.y, 22, 1e-9);
}

TEST_F(Reader, SymbolsFindTheirFileBesideTheDrawingFirst) {
  std::filesystem::create_directories(Folder() / "blocks");
  std::filesystem::create_directories(Folder() / "job");
  // The file beside the drawing holds a reference point and a line, and the one in blocks holds
  // only a reference point, so Count() tells which one was read.
  Records().RefPoint(1, 2).Line(0, 0, 5, 5).End().Save(File("job/BOLT.SYB"));
  Records().RefPoint(0, 0).End().Save(File("blocks/BOLT.SYB"));
  // NONE has no file, but its symbol is still kept, with no block.
  Records().Symbol("BOLT", 50, 60).Symbol("BOLT", 70, 60).Symbol("NONE", 0, 0).End().Save(File("job/a.PIC"));
  VexaDoc* doc = ReadDrawing(File("job/a.PIC"));
  const std::vector<DObject*> objects = Members(Top(*doc));
  ASSERT_EQ(objects.size(), 3u);
  auto* first = static_cast<DSymbol*>(objects[0]);
  auto* second = static_cast<DSymbol*>(objects[1]);
  ASSERT_NE(first->Block(), nullptr);
  EXPECT_EQ(first->Block(), second->Block());
  EXPECT_EQ(first->Block()->Count(), 2);  // the one beside the drawing
  // The base is the symbol file's reference point, (1, 2).
  EXPECT_DOUBLE_EQ(first->base.x, 1);
  EXPECT_DOUBLE_EQ(first->base.y, 2);
  EXPECT_EQ(static_cast<DSymbol*>(objects[2])->Block(), nullptr);
}

TEST_F(Reader, MissingEndKeepsWhatWasReadAndUnopenableFilesFail) {
  Records().Line(0, 0, 1, 1).Save(File("cut.PIC"));
  VexaDoc* doc = NewDrawing();
  // A file without its end record throws, but the line read before the end stays in the drawing
  // and the current layer table is cleared.
  EXPECT_THROW(Stream(ZorboDrawingStreamId).Read(File("cut.PIC").c_str(), doc), Vexa::EOFException);
  EXPECT_EQ(Top(*doc).Count(), 1);
  EXPECT_EQ(zorbo::CurrentLayerTable(), nullptr);
  // A file that cannot be opened returns false instead of throwing.
  EXPECT_FALSE(Stream(ZorboDrawingStreamId).Read(File("absent.PIC").c_str(), doc));
  XBlock block(doc);
  XBlock* blocks[] = {&block};
  EXPECT_FALSE(Stream(ZorboSymbolStreamId).ReadBlocks(File("absent.SYB").c_str(), 1, blocks));
  // Read as blocks through the symbol stream, the same file without an end record succeeds and
  // keeps its one line.
  EXPECT_TRUE(Stream(ZorboSymbolStreamId).ReadBlocks(File("cut.PIC").c_str(), 1, blocks));
  EXPECT_EQ(block.Count(), 1);
}

}  // namespace
}  // namespace zorbo_test
