// The settings file a new installation starts with.
#include <gtest/gtest.h>

#include <filesystem>

#include "document/document_module.h"
#include "document/dxf/dxf_object_maker.h"
#include "document/vexa_doc.h"
#include "model/ini_file.h"
#include "model/palette/color_palette.h"
#include "tests/model/settings_fixture.h"

namespace {

class DefaultSettings : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    std::filesystem::copy_file(VEXA_DEFAULT_SETTINGS, Folder() / "VEXACAD.INI",
                               std::filesystem::copy_options::overwrite_existing);
  }
};

// Without these a first drawing is black on black and zooming by factor
// does nothing.
TEST_F(DefaultSettings, DrawObjectsVisiblyAndZoomByFactor) {
  ColorPalette palette;
  ASSERT_EQ(palette.Count(), 11);
  // DXF colours 1 to 9 come in through the palette's first nine entries:
  // colour 7, which most DXF drawings use, is black.
  const COLORREF dxfColors[] = {RGB(255, 0, 0),   RGB(255, 255, 0), RGB(0, 255, 0),     RGB(0, 255, 255),   RGB(0, 0, 255),
                                RGB(255, 0, 255), RGB(0, 0, 0),     RGB(128, 128, 128), RGB(192, 192, 192)};
  for (int c = 1; c <= 9; ++c) {
    const int index = DxfObjectMaker::PaletteIndex(c, palette.Count());
    ASSERT_GE(index, 0);
    EXPECT_EQ(COLORREF(palette[index].Color), dxfColors[c - 1]) << "DXF colour " << c;
  }
  // A new drawing's objects take the default object's colour: black.
  BuildDocumentModule();
  {
    VexaDoc doc(nullptr);
    doc.InitDoc();
    const int16_t drawn = *doc.defaultObject.color.Value();
    ASSERT_LT(drawn, palette.Count());
    EXPECT_STREQ(palette[drawn].Name.CStr(), "Črna");
    EXPECT_EQ(COLORREF(palette[drawn].Color), RGB(0, 0, 0));
  }
  ReleaseDocumentModule();
  const auto background = static_cast<COLORREF>(Vexa::IniReadLong("Colors", "background", 0));
  EXPECT_EQ(background, RGB(255, 255, 255));
  for (int i = 0; i < palette.Count(); ++i) EXPECT_NE(COLORREF(palette[i].Color), background) << palette[i].Name.CStr();
  const auto selected = static_cast<COLORREF>(Vexa::IniReadLong("Colors", "selected", 0));
  EXPECT_NE(selected, background);
  EXPECT_NE(selected, RGB(0, 0, 0));
  EXPECT_EQ(Vexa::IniReadDouble("Defaults", "zoom_in_factor", 0), 2.0);
  EXPECT_EQ(Vexa::IniReadDouble("Defaults", "zoom_out_factor", 0), 0.5);
}

}  // namespace
