// The hatch defaults in [SrafInfo]: built-in values, the keys read, the
// template symbol's block named "block@file", and the keys written.

#include <gtest/gtest.h>

#include <string>

#include "document/sraf_info_io.h"
#include "tests/document/fake_libraries.h"
#include "tests/model/settings_fixture.h"

namespace {

class SrafInfoIniTest : public SettingsTest {
 protected:
  // Points the record at the fixture's drawing, so a symbol name can be resolved through
  // libraries_, which is bound to that drawing.
  SrafInfoIniTest() { sraf_.document = &drawing_; }

  Drawing drawing_;
  // Members are built in declaration order, so drawing_ exists before libraries_ takes a reference
  // to it.
  FakeLibraries libraries_{drawing_};
  Info::SrafInfo sraf_;
};

TEST_F(SrafInfoIniTest, MissingSectionKeepsTheBuiltInDefaults) {
  // Only an unrelated section is present. Every field must keep SrafInfo's built-in value, and no
  // library may be loaded (loads stays 0).
  WriteIni("[Other]\r\nx=1\r\n");
  Info::ReadIni(sraf_);
  EXPECT_EQ(sraf_.angle.Degrees(), 0.0);
  EXPECT_EQ(sraf_.rotateWithObject, 0);
  EXPECT_EQ(sraf_.origin, VPt(0, 0));
  EXPECT_EQ(sraf_.lineDistance, 3.0);
  EXPECT_EQ(sraf_.dx, 1.0);
  EXPECT_EQ(sraf_.dy, 1.0);
  EXPECT_EQ(sraf_.line.t1, VPt(0, 0));
  EXPECT_EQ(sraf_.line.t2, VPt(0, 0));
  EXPECT_EQ(*sraf_.line.width.Value(), 0.0);
  EXPECT_EQ(*sraf_.line.lineType.Value(), 0);
  EXPECT_FALSE(sraf_.line.IsLive());
  EXPECT_EQ(sraf_.symbol.position, VPt(0, 0));
  EXPECT_EQ(sraf_.symbol.scaleX, 1.0);
  EXPECT_EQ(sraf_.symbol.scaleY, 1.0);
  EXPECT_EQ(sraf_.symbol.rotation.Degrees(), 0.0);
  EXPECT_EQ(sraf_.symbol.Block(), nullptr);
  EXPECT_FALSE(sraf_.symbol.IsLive());
  EXPECT_EQ(libraries_.loads, 0);
}

TEST_F(SrafInfoIniTest, KeysAreReadWithDegreesAndDecimalCommas) {
  XBlock* arrow = libraries_.AddBlock("simboli.dft", "puščica", 1);
  // Decimal commas (1,5 and 0,35) and points are both accepted. Angles are in degrees: angle=45
  // gives 45 degrees and pi/4 ≈ 0.785398 radians.
  WriteIni(
      "[SrafInfo]\r\nangle=45\r\nrotate_with_object=1\r\norigin_x=1,5\r\norigin_y=-2\r\ndline=2.5\r\ndx=4\r\n"
      "dy=6\r\nline_width=0,35\r\nline_type=3\r\nsymbol_factorX=2\r\nsymbol_factorY=0.5\r\n"
      "symbol_rotation=90\r\nsymbol_name=puščica@simboli.dft\r\n");
  Info::ReadIni(sraf_);
  EXPECT_EQ(sraf_.angle.Degrees(), 45.0);
  EXPECT_DOUBLE_EQ(sraf_.angle.Radians(), 0.7853981633974483);
  EXPECT_EQ(sraf_.rotateWithObject, 1);
  EXPECT_EQ(sraf_.origin, VPt(1.5, -2));
  EXPECT_EQ(sraf_.lineDistance, 2.5);
  EXPECT_EQ(sraf_.dx, 4.0);
  EXPECT_EQ(sraf_.dy, 6.0);
  EXPECT_EQ(*sraf_.line.width.Value(), 0.35);
  EXPECT_TRUE(sraf_.line.width.IsOwn());
  EXPECT_EQ(*sraf_.line.lineType.Value(), 3);
  EXPECT_EQ(sraf_.symbol.scaleX, 2.0);
  EXPECT_EQ(sraf_.symbol.scaleY, 0.5);
  EXPECT_EQ(sraf_.symbol.rotation.Degrees(), 90.0);
  EXPECT_EQ(sraf_.symbol.Block(), arrow);
}

TEST_F(SrafInfoIniTest, MissingRotateWithObjectClearsIt) {
  WriteIni("[SrafInfo]\r\ndx=2\r\n");
  // rotate_with_object is absent from the section. It is reset to 0, while other missing keys such
  // as dy keep their current value (7).
  sraf_.rotateWithObject = 1;
  sraf_.dy = 7.0;
  Info::ReadIni(sraf_);
  EXPECT_EQ(sraf_.rotateWithObject, 0);
  EXPECT_EQ(sraf_.dx, 2.0);
  EXPECT_EQ(sraf_.dy, 7.0);
}

// Spacings that are empty, zero, negative or no number would give hatches
// without a pattern: they keep the current values, as missing keys do.
TEST_F(SrafInfoIniTest, UnusableSpacingsKeepTheCurrentValues) {
  for (const char* value : {"", "0", "-3", "abc", "nan"}) {
    const std::string v = value;
    WriteIni("[SrafInfo]\r\ndline=" + v + "\r\ndx=" + v + "\r\ndy=" + v + "\r\n");
    // The known values are set before every read, so each case is judged against the same starting
    // state.
    sraf_.lineDistance = 2.5;
    sraf_.dx = 4.0;
    sraf_.dy = 6.0;
    Info::ReadIni(sraf_);
    EXPECT_EQ(sraf_.lineDistance, 2.5) << '"' << v << '"';
    EXPECT_EQ(sraf_.dx, 4.0) << '"' << v << '"';
    EXPECT_EQ(sraf_.dy, 6.0) << '"' << v << '"';
  }
}

TEST_F(SrafInfoIniTest, SymbolNameDecidesTheTemplateBlock) {
  struct Case {
    const char* name;
    const char* value;        // of symbol_name
    bool withDocument;
    const char* expectBlock;  // "kept", "loaded" or "none"
  };
  const Case cases[] = {
      {"without @", "puščica", true, "none"},
      {"block not loaded from its file", "stara@stari.dft", true, "none"},
      {"block unknown", "nič@simboli.dft", true, "none"},
      {"loaded library block", "puščica@simboli.dft", true, "loaded"},
      {"empty value", "", true, "kept"},
      {"record without document", "puščica@simboli.dft", false, "kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drawing drawing;
    FakeLibraries libraries(drawing);
    // The block with no file and a last argument of 0 stands for the symbol already set before
    // reading.
    XBlock* kept = libraries.AddBlock("", "lastni", 0);
    XBlock* loaded = libraries.AddBlock("simboli.dft", "puščica", 1);
    libraries.AddBlock("stari.dft", "stara", 0);
    Info::SrafInfo sraf;
    // Without a document no name can be resolved, so the block set before reading stays.
    sraf.document = c.withDocument ? &drawing : nullptr;
    sraf.symbol.SetBlock(kept);
    WriteIni(std::string("[SrafInfo]\r\nsymbol_name=") + c.value + "\r\n");
    Info::ReadIni(sraf);
    const std::string expect = c.expectBlock;
    // Only name@file, where the file's block is registered with 1 and the name is known, yields
    // the library block. Other nonempty values clear the block to null, and an empty value keeps
    // it.
    EXPECT_EQ(sraf.symbol.Block(), expect == "kept" ? kept : expect == "loaded" ? loaded : nullptr);
  }
}

TEST_F(SrafInfoIniTest, WrittenKeysReadBackTheSame) {
  // The file part is a full path with backslashes; it must be written verbatim after the @.
  XBlock* arrow = libraries_.AddBlock("C:\\bloki\\simboli.dft", "puščica", 1);
  sraf_.angle = Angle(30, true);
  sraf_.rotateWithObject = 1;
  sraf_.origin = {2.5, -1};
  sraf_.lineDistance = 1.25;
  sraf_.dx = 3;
  sraf_.dy = 4;
  sraf_.line.width.SetOwn(0.5);
  sraf_.line.lineType.SetOwn(2);
  sraf_.symbol.scaleX = 1.5;
  sraf_.symbol.scaleY = 0.25;
  sraf_.symbol.rotation = Angle(-15, true);
  sraf_.symbol.SetBlock(arrow);
  Info::WriteIni(sraf_);
  // The width is written with a decimal point, although reading also accepts a comma.
  EXPECT_NE(ReadIni().find("symbol_name=puščica@C:\\bloki\\simboli.dft\r\n"), std::string::npos);
  EXPECT_NE(ReadIni().find("line_width=0.5\r\n"), std::string::npos);

  Info::SrafInfo back;
  back.document = &drawing_;
  Info::ReadIni(back);
  EXPECT_EQ(back.angle.Degrees(), 30.0);
  EXPECT_EQ(back.rotateWithObject, 1);
  EXPECT_EQ(back.origin, VPt(2.5, -1));
  EXPECT_EQ(back.lineDistance, 1.25);
  EXPECT_EQ(back.dx, 3.0);
  EXPECT_EQ(back.dy, 4.0);
  EXPECT_EQ(*back.line.width.Value(), 0.5);
  EXPECT_EQ(*back.line.lineType.Value(), 2);
  EXPECT_EQ(back.symbol.scaleX, 1.5);
  EXPECT_EQ(back.symbol.scaleY, 0.25);
  EXPECT_EQ(back.symbol.rotation.Degrees(), -15.0);
  EXPECT_EQ(back.symbol.Block(), arrow);
}

TEST_F(SrafInfoIniTest, OnlyALoadedLibraryBlockIsNamed) {
  struct Case {
    const char* name;
    const char* file;
    unsigned char loaded;
  };
  // Neither a drawing's own block nor a block registered with 0 is written by name: both give an
  // empty symbol_name.
  const Case cases[] = {{"own block", "", 1}, {"library block not loaded", "simboli.dft", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sraf_.symbol.SetBlock(libraries_.AddBlock(c.file, "znak", c.loaded));
    Info::WriteIni(sraf_);
    EXPECT_NE(ReadIni().find("symbol_name=\r\n"), std::string::npos);
  }
}

}  // namespace
