// Texts and hatches through the clipboard and the picture export: they
// paste into another drawing as they were, and the exported metafile shows
// a hatch's solid fill to other programs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "annotation/dimension/dimension_module.h"
#include "annotation/hatch/d_sraf.h"
#include "annotation/hatch/hatch_module.h"
#include "annotation/text/d_text.h"
#include "annotation/text/text_module.h"
#include "model/contour/contour_part.h"
#include "shell/clipboard_block.h"
#include "tests/commands/commands_fixture.h"
#include "tests/platform/emf_checks.h"
#include "tests/common/temp_folder.h"

namespace {

class PictureAnnotations : public commands_test::CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    // The three modules built here are released in TearDown in reverse order.
    BuildTextModule();
    BuildDimensionModule();
    BuildHatchModule();
    supervisor.Register(DTextDescriptor());
    supervisor.Register(DSrafDescriptor());
    // The sheet holds a line, a hatch and a text, in that order; the paste test reads them back by
    // that index.
    AddLine(VPt(10, 90), VPt(190, 90));
    auto hatch = std::make_unique<DSraf>();
    // Four corners of an 80 by 60 rectangle, each as a straight contour part.
    for (const VPt& corner : {VPt(100, 20), VPt(180, 20), VPt(180, 80), VPt(100, 80)})
      hatch->contour.Append(std::make_unique<CPLine>(corner));
    sheet->Add(std::move(hatch));
    auto text = std::make_unique<DText>();
    text->refPoint = VPt(20, 30);
    text->height = 5;
    text->text.Assign("Šrafura");
    sheet->Add(std::move(text));
    Open(800, 400);
  }
  void TearDown() override {
    // The view goes first and its pending messages are processed before the document it shows is
    // destroyed.
    view.reset();
    platform::ProcessPendingMessages();
    doc.reset();
    ReleaseHatchModule();
    ReleaseDimensionModule();
    ReleaseTextModule();
    CommandsTest::TearDown();
  }
};

TEST_F(PictureAnnotations, TextsAndHatchesPasteIntoAnotherDrawingAsTheyWere) {
  AutoMarkMarkedObjects none;
  const std::vector<unsigned char> block = clipboard_block::Make(*sheet, none);
  // A separate document receives the paste, so the objects must survive the move between drawings.
  VexaDoc other(nullptr);
  XBlock* target = other.masterList.EnsureOwnLibrary().NewBlock(nullptr);
  std::vector<DObject*> pasted;
  const std::optional<clipboard_block::Areas> areas = clipboard_block::Check(block);
  ASSERT_TRUE(areas.has_value());
  // Reading must stop at the block's end marker, not run out early.
  EXPECT_EQ(clipboard_block::ReadObjects(*areas, *target, [&](DObject* o) { pasted.push_back(o); }).end,
            clipboard_block::ReadEnd::EndMarker);
  ASSERT_EQ(pasted.size(), 3u);
  // Indices 1 and 2 follow the order SetUp added the objects in: line, hatch, text.
  auto* hatch = dynamic_cast<DSraf*>(pasted[1]);
  ASSERT_NE(hatch, nullptr);
  EXPECT_EQ(hatch->contour.Count(), 4);
  auto* text = dynamic_cast<DText*>(pasted[2]);
  ASSERT_NE(text, nullptr);
  // A non-ASCII letter checks that the text's characters come through unchanged.
  EXPECT_STREQ(text->text.CStr(), "Šrafura");
  EXPECT_EQ(text->refPoint, VPt(20, 30));
}

TEST_F(PictureAnnotations, TheMetafileShowsTheHatchFillToOtherPrograms) {
  TempFolder folder;
  for (const bool all : {true, false}) {
    view->emfAllToFile = all;  // without it hatches keep their solid fills
    const std::string path = (folder.Path() / (all ? "all.emf" : "solid.emf")).string();
    ASSERT_TRUE(view->WriteEnhMetafile(path.c_str()));
    const std::vector<unsigned char> bytes = emf_checks::ReadBytes(path);
    const emf_checks::Walk walk = emf_checks::WalkRecords(bytes);
    ASSERT_EQ(walk.problem, "");
    EXPECT_NE(std::find(walk.types.begin(), walk.types.end(), 8u), walk.types.end()) << "the fill's polygons";
    // The SVG checks need an external converter and are skipped where none is present.
    if (!emf_checks::HaveConverter()) continue;
    const std::filesystem::path svg = emf_checks::ConvertedToSvg(path);
    ASSERT_FALSE(svg.empty());
    const std::vector<unsigned char> drawn = emf_checks::ReadBytes(svg);
    const std::string text(drawn.begin(), drawn.end());
    EXPECT_NE(text.find("fill=\"#"), std::string::npos) << "a filled shape";
    EXPECT_NE(text.find("stroke=\"#"), std::string::npos) << "the line";
  }
}

}  // namespace
