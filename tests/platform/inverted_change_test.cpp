// The step of an inverted preview in one pass: the window ends as BitBlt
// with SRCINVERT of the shown picture and then of the next one leaves it,
// and the shown picture black, over the area asked for, under the
// context's origin and clip rectangle.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/win/inverted_change.h"
#include "platform/win/wingdi.h"
#include "tests/platform/gdi_canvas.h"

namespace {

using gdi_test::Canvas;

constexpr int kPictureWidth = 40;
constexpr int kPictureHeight = 30;

// A picture as drawing inverted on black leaves it: pixels black or white.
void InvertedPicture(Canvas& picture, unsigned seed) {
  // The picture starts black, and each of the 12 random lines is drawn with R2_NOT, so every pixel
  // it crosses flips between black and white. Where two lines cross, the pixels flip back, so the
  // result holds only black and white pixels.
  PatBlt(picture.dc(), 0, 0, kPictureWidth, kPictureHeight, BLACKNESS);
  std::mt19937 random(seed);
  SetROP2(picture.dc(), R2_NOT);
  for (int i = 0; i < 12; ++i) {
    MoveToEx(picture.dc(), static_cast<int>(random() % kPictureWidth), static_cast<int>(random() % kPictureHeight), nullptr);
    LineTo(picture.dc(), static_cast<int>(random() % kPictureWidth), static_cast<int>(random() % kPictureHeight));
  }
  // Restoring the copy pen keeps later drawing on this canvas from inverting.
  SetROP2(picture.dc(), R2_COPYPEN);
}

TEST(InvertChange, ShowsTheNextPictureAsTwoInvertingBlitsDo) {
  const struct {
    const char* name;
    RECT area;
    POINT origin;  // the target's viewport origin
    RECT clip;     // in the target's pixels; empty for none
  } cases[] = {
      {"all", {0, 0, kPictureWidth, kPictureHeight}, {0, 0}, {}},
      {"part", {5, 3, 31, 22}, {0, 0}, {}},
      {"shifted", {0, 0, kPictureWidth, kPictureHeight}, {7, -4}, {}},
      {"clipped", {0, 0, kPictureWidth, kPictureHeight}, {0, 0}, {4, 6, 25, 20}},
      {"shifted part, clipped", {2, 2, 35, 28}, {-3, 5}, {1, 0, 30, 18}},
  };
  for (const auto& c : cases) {
    Canvas expected(kPictureWidth, kPictureHeight), actual(kPictureWidth, kPictureHeight);
    Canvas shown(kPictureWidth, kPictureHeight), next(kPictureWidth, kPictureHeight), reference(kPictureWidth, kPictureHeight);
    // The final comparison relies on both targets starting from the same pixels.
    expected.Scramble();
    actual.Scramble();
    InvertedPicture(shown, 1);
    InvertedPicture(next, 2);
    // The same seed as the shown picture gives an identical copy. The expected result is built
    // from this copy, so the shown picture stays untouched until InvertChange gets it.
    InvertedPicture(reference, 1);
    for (Canvas* target : {&expected, &actual}) {
      SetViewportOrgEx(target->dc(), c.origin.x, c.origin.y, nullptr);
      // An empty clip, with right not past left, means none. The origin is still set before
      // skipping, so it applies in every case.
      if (c.clip.right <= c.clip.left) continue;
      HRGN clip = CreateRectRgn(c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
      SelectClipRgn(target->dc(), clip);
      DeleteObject(clip);
    }
    const int w = c.area.right - c.area.left, h = c.area.bottom - c.area.top;
    // This applies the two inverting blits that InvertChange must match: first the shown picture
    // (through its copy), then the next one, both at the area's own coordinates.
    BitBlt(expected.dc(), c.area.left, c.area.top, w, h, reference.dc(), c.area.left, c.area.top, SRCINVERT);
    BitBlt(expected.dc(), c.area.left, c.area.top, w, h, next.dc(), c.area.left, c.area.top, SRCINVERT);
    // Only the area is blackened in the copy. This is what the shown picture must look like
    // afterwards, with everything outside the area kept.
    PatBlt(reference.dc(), c.area.left, c.area.top, w, h, BLACKNESS);

    ASSERT_TRUE(InvertChange(actual.dc(), c.area, shown.dc(), next.dc())) << c.name;
    // Both targets are put back to a zero origin and no clip before their pixels are compared, so
    // both are read in the same state.
    SetViewportOrgEx(actual.dc(), 0, 0, nullptr);
    SetViewportOrgEx(expected.dc(), 0, 0, nullptr);
    SelectClipRgn(actual.dc(), nullptr);
    SelectClipRgn(expected.dc(), nullptr);
    EXPECT_EQ(actual.Pixels(), expected.Pixels()) << c.name;
    EXPECT_EQ(shown.Pixels(), reference.Pixels()) << c.name << ": the shown picture is left black";
  }
}

// A clip that is not a single rectangle must make InvertChange return false, leaving both the
// target and the shown picture unchanged.
TEST(InvertChange, RefusesAClipThatIsNoRectangle) {
  Canvas target(kPictureWidth, kPictureHeight), shown(kPictureWidth, kPictureHeight), next(kPictureWidth, kPictureHeight);
  target.Scramble();
  InvertedPicture(shown, 1);
  InvertedPicture(next, 2);
  const std::vector<COLORREF> before = target.Pixels(), picture = shown.Pixels();
  HRGN two = CreateRectRgn(0, 0, 10, 10);
  HRGN other = CreateRectRgn(20, 20, 30, 30);
  // The union of two separate squares is a region that no single rectangle describes.
  CombineRgn(two, two, other, RGN_OR);
  SelectClipRgn(target.dc(), two);
  EXPECT_FALSE(InvertChange(target.dc(), RECT{0, 0, kPictureWidth, kPictureHeight}, shown.dc(), next.dc()));
  SelectClipRgn(target.dc(), nullptr);
  EXPECT_EQ(target.Pixels(), before);
  EXPECT_EQ(shown.Pixels(), picture);
  DeleteObject(two);
  DeleteObject(other);
}

}  // namespace
