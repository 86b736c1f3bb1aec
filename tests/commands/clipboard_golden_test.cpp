// The bytes a copy puts on the clipboard and the metafile a picture export
// writes, for a small drawing, compared with checked-in golden files:
// a change of either format shows here before other programs or older
// copies of the program meet it. VEXA_UPDATE_GOLDEN=1 writes the goldens
// anew from what the program makes now.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "annotation/dimension/dimension_module.h"
#include "annotation/hatch/d_sraf.h"
#include "annotation/hatch/hatch_module.h"
#include "annotation/text/d_text.h"
#include "annotation/text/text_module.h"
#include "model/contour/contour_part.h"
#include "model/objects/d_symbol.h"
#include "model/objects/point_symbol_descriptors.h"
#include "shell/clipboard_block.h"
#include "shell/picture_export.h"
#include "tests/commands/commands_fixture.h"
#include "tests/platform/emf_checks.h"
#include "tests/common/temp_folder.h"

namespace {

// Compares bytes with a golden file, or writes it when asked to.
void ExpectGolden(const std::vector<unsigned char>& bytes, const char* name) {
  const std::string golden = std::string(VEXA_COMMANDS_GOLDEN) + "/" + name;
  if (const char* update = std::getenv("VEXA_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    std::ofstream(golden, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  const std::vector<unsigned char> expected = emf_checks::ReadBytes(golden);
  ASSERT_FALSE(expected.empty()) << golden;
  EXPECT_EQ(bytes.size(), expected.size());
  size_t differs = 0;
  while (differs < bytes.size() && differs < expected.size() && bytes[differs] == expected[differs]) ++differs;
  EXPECT_EQ(differs, std::max(bytes.size(), expected.size())) << "first difference at byte " << differs;
}

class ClipboardGolden : public commands_test::CommandsTest {
 protected:
  static std::time_t FixedClock() { return 1700000000; }  // 2023-11-14 22:13:20 UTC

  void SetUp() override {
    CommandsTest::SetUp();
    BuildTextModule();
    BuildDimensionModule();
    BuildHatchModule();
    supervisor.Register(DTextDescriptor());
    supervisor.Register(DSrafDescriptor());
    supervisor.Register(DSymbolDescriptor());
    setenv("TZ", "UTC", 1);
    tzset();
    previousClock_ = SetPictureClock(&FixedClock);
  }
  void TearDown() override {
    SetPictureClock(previousClock_);
    view.reset();
    platform::ProcessPendingMessages();
    doc.reset();
    ReleaseHatchModule();
    ReleaseDimensionModule();
    ReleaseTextModule();
    CommandsTest::TearDown();
  }

  // A line, a circle, a hatched square and a symbol of an own block; the
  // text is added where the test wants it.
  void AddDrawing() {
    AddLine(VPt(10, 90), VPt(190, 90));
    AddCircle(VPt(40, 50), 15);
    auto hatch = std::make_unique<DSraf>();
    for (const VPt& corner : {VPt(100, 20), VPt(140, 20), VPt(140, 60), VPt(100, 60)})
      hatch->contour.Append(std::make_unique<CPLine>(corner));
    sheet->Add(std::move(hatch));
    bolt = doc->masterList.EnsureOwnLibrary().NewBlock("VIJAK");
    bolt->Add(std::make_unique<DLine>(VPt(0, 0), VPt(8, 4)));
    auto symbol = std::make_unique<DSymbol>();
    symbol->position = VPt(170, 30);
    symbol->SetBlock(bolt);
    sheet->Add(std::move(symbol));
  }
  void AddText() {
    auto text = std::make_unique<DText>();
    text->refPoint = VPt(20, 10);
    text->height = 5;
    text->text.Assign("Šrafura");
    sheet->Add(std::move(text));
  }

  XBlock* bolt = nullptr;

 private:
  PictureClock previousClock_ = nullptr;
};

TEST_F(ClipboardGolden, ThePrivateBlockOfASmallDrawingKeepsItsBytesAndPastesBack) {
  AddDrawing();
  AddText();
  AutoMarkMarkedObjects none;
  const std::vector<unsigned char> block = clipboard_block::Make(*sheet, none);
  ExpectGolden(block, "clipboard_block.bin");

  // The golden itself pastes back as the drawing's objects.
  const std::vector<unsigned char> golden = emf_checks::ReadBytes(std::string(VEXA_COMMANDS_GOLDEN) + "/clipboard_block.bin");
  const std::optional<clipboard_block::Areas> areas = clipboard_block::Check(golden);
  ASSERT_TRUE(areas.has_value());
  EXPECT_EQ(areas->corner, VPt(200, 100));
  VexaDoc other(nullptr);
  XBlock* target = other.masterList.EnsureOwnLibrary().NewBlock(nullptr);
  target->extent = sheet->extent;
  std::vector<DObject*> pasted;
  const clipboard_block::ReadResult read =
      clipboard_block::ReadObjects(*areas, *target, [&](DObject* o) { pasted.push_back(o); });
  EXPECT_EQ(read.end, clipboard_block::ReadEnd::EndMarker);
  EXPECT_EQ(read.dataRead, areas->data.size());
  ASSERT_EQ(pasted.size(), 5u);

  auto* line = dynamic_cast<DLine*>(pasted[0]);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->t1, VPt(10, 90));
  EXPECT_EQ(line->t2, VPt(190, 90));
  auto* circle = dynamic_cast<DCircle*>(pasted[1]);
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->GetBoundingRect(VirtCoordSystem()).min, VPt(25, 35));
  auto* hatch = dynamic_cast<DSraf*>(pasted[2]);
  ASSERT_NE(hatch, nullptr);
  EXPECT_EQ(hatch->contour.Count(), 4);
  EXPECT_EQ(hatch->GetBoundingRect(VirtCoordSystem()).max, VPt(140, 60));
  auto* symbol = dynamic_cast<DSymbol*>(pasted[3]);
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->position, VPt(170, 30));
  ASSERT_NE(symbol->Block(), nullptr);
  EXPECT_NE(symbol->Block(), bolt) << "rebuilt in the other drawing";
  ASSERT_EQ(symbol->Block()->Count(), 1);
  EXPECT_EQ(static_cast<DLine*>(symbol->Block()->First())->t2, VPt(8, 4));
  auto* text = dynamic_cast<DText*>(pasted[4]);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text->text.CStr(), "Šrafura");
  EXPECT_EQ(text->refPoint, VPt(20, 10));
  EXPECT_EQ(text->height, 5);

  // Copied again from the other drawing, the objects give the same bytes.
  EXPECT_EQ(clipboard_block::Make(*target, none), golden);
}

// The text is left out: its letter advances come from the fonts installed.
TEST_F(ClipboardGolden, TheMetafileOfASmallDrawingKeepsItsBytes) {
  AddDrawing();
  Open(800, 400);
  TempFolder folder;
  const std::string path = (folder.Path() / "sheet.emf").string();
  ASSERT_TRUE(view->WriteEnhMetafile(path.c_str()));
  const std::vector<unsigned char> bytes = emf_checks::ReadBytes(path);
  ExpectGolden(bytes, "small_drawing.emf");

  const std::string golden = std::string(VEXA_COMMANDS_GOLDEN) + "/small_drawing.emf";
  const emf_checks::Walk walk = emf_checks::WalkRecords(emf_checks::ReadBytes(golden));
  EXPECT_EQ(walk.problem, "");
  if (!emf_checks::HaveConverter()) GTEST_SKIP() << "emf2svg-conv is not installed";
  const std::filesystem::path copy = folder.Path() / "golden.emf";
  std::filesystem::copy_file(golden, copy);
  EXPECT_FALSE(emf_checks::ConvertedToSvg(copy).empty()) << "other programs read the golden";
}

}  // namespace
