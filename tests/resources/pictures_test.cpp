// The pictures of the language module: a tool glyph for every command and
// snap mode, the start-up pictures, the icons and the picking cursor.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "language_module.h"
#include "platform/win/dib.h"
#include "platform/win/module.h"
#include "platform/win/wingdi.h"

namespace {

// The colour every glyph's top-left pixel must read as once loaded.
constexpr COLORREF kButtonFace = RGB(192, 192, 192);

// The fixed ids plus inclusive ranges, in ascending order. The counts add up to the 104 that
// EveryCommandHasAToolGlyph checks.
std::vector<WORD> GlyphIds() {
  std::vector<WORD> ids = {1, 2, 103, 106};
  // Adds both ends and every id between, so range(151, 161) adds 11 ids.
  auto range = [&](WORD first, WORD last) {
    for (WORD id = first; id <= last; ++id) ids.push_back(id);
  };
  range(151, 161);
  range(201, 211);
  range(401, 405);
  ids.insert(ids.end(), {511, 512});
  range(600, 602);
  range(605, 607);
  ids.insert(ids.end(), {609, 610});
  range(612, 616);
  range(618, 624);
  range(626, 631);
  ids.insert(ids.end(), {635, 650, 652, 653});
  range(661, 666);
  range(670, 673);
  range(680, 683);
  ids.insert(ids.end(), {685, 686});
  range(690, 695);
  ids.push_back(700);
  range(702, 704);
  ids.insert(ids.end(), {706, 707, 751, 752, 755, 759});
  range(801, 804);
  range(24331, 24333);
  ids.insert(ids.end(), {24337, 24341});
  return ids;
}

}  // namespace

class Pictures : public LanguageModule {};

TEST_F(Pictures, EveryCommandHasAToolGlyph) {
  for (WORD id : GlyphIds()) {
    const std::optional<platform::Dib> glyph = platform::LoadDib(module(), MAKEINTRESOURCE(id));
    ASSERT_TRUE(glyph.has_value()) << id;
    EXPECT_EQ(glyph->width, 24) << id;
    EXPECT_EQ(glyph->height, 24) << id;
    // 16 colours, on the button face (mapped to the system colour when
    // loaded), with something drawn on it.
    EXPECT_EQ(glyph->bitsPerPixel, 4) << id;
    EXPECT_EQ(glyph->Pixel(0, 0), kButtonFace) << id;
    // Distinct colours over all pixels; at least two shows the glyph is more than a plain fill.
    const std::set<COLORREF> colours(glyph->pixels.begin(), glyph->pixels.end());
    EXPECT_GE(colours.size(), 2u) << id;
  }
  // Pins the list's length, so that an id dropped from or added to GlyphIds shows up as a failure
  // here.
  EXPECT_EQ(GlyphIds().size(), 104u);
}

TEST_F(Pictures, StartUpPictures) {
  for (WORD id : {3051, 3052, 3053, 3054}) {
    const std::optional<platform::Dib> picture = platform::LoadDib(module(), MAKEINTRESOURCE(id));
    ASSERT_TRUE(picture.has_value()) << id;
    EXPECT_GE(picture->width, 48) << id;
    EXPECT_EQ(picture->bitsPerPixel, 24) << id;
  }
  // No picture with id 3055, so the start-up pictures end at 3054.
  EXPECT_FALSE(platform::LoadDib(module(), MAKEINTRESOURCE(3055)).has_value());
}

TEST_F(Pictures, IconsHaveTransparentCorners) {
  for (WORD id : {501, 502, 503}) {
    HICON icon = LoadIcon(module(), MAKEINTRESOURCE(id));
    ASSERT_NE(icon, nullptr) << id;
    const platform::IconImage* image = platform::IconFromHandle(icon);
    EXPECT_EQ(image->width, 32) << id;
    EXPECT_EQ(image->height, 32) << id;
    // Asks for the 16-pixel image of the same icon, which LoadIcon at its default 32 pixels does
    // not give.
    std::optional<platform::IconImage> small =
        platform::LoadIconImage(module(), MAKEINTRESOURCE(id), platform::IconKind::Icon, 16);
    ASSERT_TRUE(small.has_value()) << id;
    EXPECT_EQ(small->width, 16) << id;
    DestroyIcon(icon);
  }
  HICON document = LoadIcon(module(), MAKEINTRESOURCE(502));
  ASSERT_NE(document, nullptr);
  // The top byte of a pixel is its alpha, so 0 at column 0, row 31 means the document icon's
  // corner is transparent.
  EXPECT_EQ(platform::IconFromHandle(document)->Pixel(0, 31) >> 24, 0u);
  DestroyIcon(document);
}

TEST_F(Pictures, PickingCursorHasItsHotSpotInTheBox) {
  HCURSOR cursor = LoadCursor(module(), MAKEINTRESOURCE(401));
  ASSERT_NE(cursor, nullptr);
  const platform::IconImage* image = platform::CursorFromHandle(cursor);
  EXPECT_EQ(image->width, 32);
  EXPECT_EQ(image->height, 32);
  EXPECT_EQ(image->hotspot.x, 15);
  EXPECT_EQ(image->hotspot.y, 15);
  // Transparent away from the cross hair, opaque black on the box's edge.
  EXPECT_EQ(image->Pixel(0, 0) >> 24, 0u);
  // Alpha 0xFF with red, green and blue all 0.
  EXPECT_EQ(image->Pixel(12, 15), 0xFF000000u);
  DestroyCursor(cursor);
}

// Compares every pixel read through a memory device context with the pixels LoadDib gives. ASSERT
// stops at the first pixel that differs and reports it.
TEST_F(Pictures, LoadBitmapGivesAGdiBitmapWithTheGlyphsPixels) {
  const std::optional<platform::Dib> glyph = platform::LoadDib(module(), MAKEINTRESOURCE(401));
  ASSERT_TRUE(glyph.has_value());
  HBITMAP bitmap = LoadBitmap(module(), MAKEINTRESOURCE(401));
  ASSERT_NE(bitmap, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  for (int y = 0; y < glyph->height; ++y)
    for (int x = 0; x < glyph->width; ++x) ASSERT_EQ(GetPixel(dc, x, y), glyph->Pixel(x, y)) << x << "," << y;
  // The old object is selected back before the context is deleted, so the bitmap is no longer
  // selected when DeleteObject frees it.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
  // An id with no bitmap in the module gives a null handle.
  EXPECT_EQ(LoadBitmap(module(), MAKEINTRESOURCE(9999)), nullptr);
}
