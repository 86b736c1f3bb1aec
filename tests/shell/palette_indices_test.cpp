/*
 * Checks DeletePaletteEntry on a palette grown to 20 entries, with colour indices held by a
 * top-level line, a line inside a nested block, a group property, the default object and the hatch
 * line. A refused deletion leaves both the palette count and the dirty flag unchanged. An accepted
 * one removes the entry and lowers every index above it by one.
 */
#include "model/groups/group.h"
#include "shell/palette_indices.h"
#include "tests/shell/drawing_view_fixture.h"

namespace view_test {
namespace {

using PaletteDelete = DrawingViewTest;

TEST_F(PaletteDelete, RemapsEveryIndexBehindTheEntryAndRefusesUsedOrBuiltInEntries) {
  ColorPalette& palette = doc->palette;
  while (palette.Count() < 20) palette.Append(ColorItem(owl::TColor(1, 2, 3), "dodatna"));
  DLine* early = AddLine(VPt(0, 0), VPt(1, 1));
  early->color.SetOwn(3);
  DLine* late = AddLine(VPt(0, 0), VPt(1, 1));
  late->color.SetOwn(19);
  // A member of a nested block, a group, the default object, the hatch line.
  auto inner = std::make_unique<DBlock>();
  DLine* nested = static_cast<DLine*>(inner->Add(std::make_unique<DLine>(VPt(0, 0), VPt(1, 1))));
  nested->color.SetOwn(18);
  sheet->Add(std::move(inner));
  auto* group = new Group("modri", 0);
  int16_t groupColor = 17;
  group->SetProperty(10, &groupColor, false);
  doc->groups.Append(group);
  doc->defaultObject.color.SetOwn(19);
  doc->srafInfo.line.color.SetOwn(18);
  // The document is made clean first, so the dirty flag can tell a refused deletion from an
  // accepted one.
  doc->SetDirty(false);

  EXPECT_FALSE(DeletePaletteEntry(*doc, 15)) << "the first 16 stay";
  EXPECT_FALSE(DeletePaletteEntry(*doc, 17)) << "used by a group";
  EXPECT_FALSE(DeletePaletteEntry(*doc, 20)) << "outside the palette";
  EXPECT_EQ(palette.Count(), 20);
  EXPECT_FALSE(doc->IsDirty());

  // Deleting 16 turns indices 19, 18 and 17 into 18, 17 and 16, while index 3, below the entry,
  // stays as it is.
  ASSERT_TRUE(DeletePaletteEntry(*doc, 16));
  EXPECT_EQ(palette.Count(), 19);
  EXPECT_TRUE(doc->IsDirty());
  EXPECT_EQ(*early->color.Value(), 3);
  EXPECT_EQ(*late->color.Value(), 18);
  EXPECT_EQ(*nested->color.Value(), 17);
  EXPECT_EQ(groupColor, 16);
  EXPECT_EQ(*doc->defaultObject.color.Value(), 18);
  EXPECT_EQ(*doc->srafInfo.line.color.Value(), 17);
  EXPECT_TRUE(PaletteIndexInUse(*doc, 18));
}

}  // namespace
}  // namespace view_test
