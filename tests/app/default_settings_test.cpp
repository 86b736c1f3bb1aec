// The settings file a new installation starts with.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/startup.h"
#include "document/document_module.h"
#include "document/dwg_stream.h"
#include "document/dxf/dxf_object_maker.h"
#include "document/vexa_doc.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/ini_file.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "model/virt_coord_system.h"
#include "model/palette/color_palette.h"
#include "model/setup.h"
#include "platform/owl/dc.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/recording_surface.h"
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
  // A new user's work is autosaved every five minutes.
  Vexa::ReadSetup();
  EXPECT_EQ(Vexa::AutoSave, 5);
}

// A DXF text of height 10, ten capitals H beside a line of length 100:
// drawn, the capitals stand about as high as other programs show them
// (the stroke font's capitals are three quarters of the height) and the
// word is about as wide as ten letters of that height.
TEST_F(DefaultSettings, DxfTextsShowCapitalsOfTheirHeight) {
  ASSERT_TRUE(app::StartUp().ok);
  {
    const std::filesystem::path file = Folder() / "h.dxf";
    std::ofstream(file, std::ios::binary) << "0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n0\n10\n20\n20\n20\n40\n10\n"
                                             "1\nHHHHHHHHHH\n0\nLINE\n8\n0\n10\n20\n20\n15\n11\n120\n21\n15\n"
                                             "0\nENDSEC\n0\nEOF\n";
    VexaDoc doc(nullptr);
    ASSERT_TRUE(FindDwgStream(DxfStreamId)->Read(file.string().c_str(), &doc));
    const DBlock& top = *doc.OwnBlocks()->First();

    auto surface = std::make_unique<gdi::RecordingSurface>();
    gdi::RecordingSurface* recording = surface.get();
    HDC hdc = gdi::CreateSurfaceDC(std::move(surface));
    {
      owl::TDC dc(hdc);
      DrawingView view;
      view.origin = owl::TPoint(0, 1000);
      view.world = BoundingBox(VPt(0, 0), VPt(200, 100));
      view.scale = 10;  // ten device units per millimetre
      VirtCoordSystem system;
      DrawEnv env(&view, &dc, &system, owl::TColor::Black);
      const auto box = [&](const DObject& object) {
        recording->Clear();
        object.Draw(env);
        BoundingBox drawn(VPt(1e9, 1e9), VPt(-1e9, -1e9));
        for (const std::string& call : recording->Calls()) {
          int x = 0, y = 0;
          if (std::sscanf(call.c_str(), "MoveTo(%d,%d)", &x, &y) == 2 ||
              std::sscanf(call.c_str(), "LineTo(%d,%d)", &x, &y) == 2)
            drawn |= BoundingBox(VPt(x, y), VPt(x, y));
        }
        return drawn;
      };
      const BoundingBox line = box(*top.First()->Next());
      const BoundingBox text = box(*top.First());
      const double perMm = (line.max.x - line.min.x) / 100;
      ASSERT_GT(perMm, 0);
      EXPECT_NEAR((text.max.y - text.min.y) / perMm, 7.5, 0.5);
      const double width = (text.max.x - text.min.x) / perMm;
      EXPECT_GT(width, 50);
      EXPECT_LT(width, 100);
    }
    DeleteDC(hdc);
  }
  app::ShutDown();
}

}  // namespace
