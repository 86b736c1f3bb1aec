// Files small to store but nested thousands deep or expanding to millions
// of objects open, as the user opens them, within the nesting and expansion
// every reading keeps to, say what was left out, and draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "document/block_file_lookups.h"
#include "document/dxf/dxf_object_maker.h"
#include "model/blocks/ext_x_block_list.h"
#include "model/blocks/placement_bounds.h"
#include "model/model_messages.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "model/virt_coord_system.h"
#include "tests/common/block_chains.h"
#include "tests/common/costly_drawings.h"
#include "tests/document/dxf_fixture.h"
#include "tests/model/memory_canvas.h"

namespace doc_test {
namespace {

class DeepAndWide : public DxfTest {
 protected:
  // A drawing of the chain, saved as a native file and opened again.
  VexaDoc* SavedAndOpened(int levels, int fanOut, const std::string& name) {
    VexaDoc* made = NewDrawing();
    test_chains::AddBlockChain(*made, levels, fanOut);
    EXPECT_TRUE(FindDwgStream(NativeDrawingStreamId)->Write(File(name).c_str(), made));
    manager_->DeleteDoc(*made);
    return Opened(NativeDrawingTemplate(), name);
  }
  VexaDoc* Opened(owl::TDocTemplate* tpl, const std::string& name) {
    ui_.shown.clear();
    VexaDoc* doc = OpenDrawing(tpl, File(name));
    EXPECT_NE(doc, nullptr);
    return doc;
  }
  owl::TDocTemplate* DxfTemplate() { return static_cast<TplDwgStream&>(Dxf()).GetTemplate(); }

  std::string Told() const {
    std::string all;
    for (const Shown& shown : ui_.shown) all += shown.text + "\n";
    return all;
  }

  // The deepest member of any block: a top block's, and any other's.
  static std::pair<int, int> Deepest(const Drawing& drawing) {
    int top = 0, other = 0;
    const XBlock* main = drawing.OwnBlocks()->First();
    for (const XBlockList* list = drawing.masterList.Lists().Head(); list; list = list->Next())
      for (const auto& block : list->GetBlocks())
        for (const DObject* member = block->First(); member; member = member->Next())
          (block.get() == main ? top : other) = std::max(block.get() == main ? top : other, NestingOf(*member));
    return {top, other};
  }

  // held: the objects of the file as it was read. The top block and the
  // blocks placed have the bound each.
  static void ExpectWithinTheExpansion(Drawing& drawing, double held) {
    EXPECT_LE(test_chains::EveryBlockOnce(drawing), test_chains::MostVisited(held));
    EXPECT_TRUE(test_chains::WithinTheBounds(drawing));
  }

  // The drawing saved as a native file and opened again.
  VexaDoc* SavedAgain(VexaDoc& doc, const std::string& name) {
    EXPECT_TRUE(FindDwgStream(NativeDrawingStreamId)->Write(File(name).c_str(), &doc));
    return Opened(NativeDrawingTemplate(), name);
  }

  // The lines a paint of the block draws: each placement's again.
  static double LinesShown(const DBlock& block) {
    double lines = 0;
    for (const DObject* member = block.First(); member; member = member->Next()) {
      if (dynamic_cast<const DLine*>(member)) lines += 1;
      if (const DBlock* nested = member->AsBlock()) lines += LinesShown(*nested);
      if (const auto* symbol = dynamic_cast<const DSymbol*>(member); symbol && symbol->Block())
        lines += LinesShown(*symbol->Block());
    }
    return lines;
  }

  // Every block drawn into a small picture, as the windows and the block
  // choosers draw them.
  static void DrawEveryBlock(const Drawing& drawing) {
    MemoryCanvas canvas(64, 64);
    for (const XBlockList* list = drawing.masterList.Lists().Head(); list; list = list->Next())
      for (const auto& block : list->GetBlocks()) {
        DrawingView view(block.get());
        view.SetSupervisor(CurrentSupervisor());
        view.windowRect = owl::TRect(0, 0, 64, 64);
        view.ZoomTo(BoundingBox(VPt(-10, -10), VPt(100, 100)));
        VirtCoordSystem system;
        DrawEnv env(&view, &canvas.Dc(), &system, DrawMode::Normal);
        block->Draw(env);
      }
  }
};

// 6 000 blocks each placing the next: the drawing opens as the damaged part
// of its file that it now is, no block nesting deeper than one may, and
// draws.
TEST_F(DeepAndWide, ANativeDrawingNestedThousandsDeepOpensWithinTheNestingAndDraws) {
  VexaDoc* doc = SavedAndOpened(6000, 1, "deep.DFT");
  ASSERT_NE(doc, nullptr);
  EXPECT_NE(Told().find("ker so gnezdeni pregloboko:"), std::string::npos) << Told();
  EXPECT_EQ(doc->GetDocPath(), nullptr) << "saving must not replace the file by the part kept";
  const auto [top, other] = Deepest(*doc);
  EXPECT_LE(top, MaxNesting) << "what a top block may";
  EXPECT_LE(other, MaxNesting - 1) << "what a placed block may";
  DrawEveryBlock(*doc);
}

// 25 blocks each placing the next twice: 2^24 placements in 7.5 KB.
TEST_F(DeepAndWide, ANativeDrawingExpandingToMillionsOpensWithinTheExpansionAndDraws) {
  VexaDoc* doc = SavedAndOpened(25, 2, "wide.DFT");
  ASSERT_NE(doc, nullptr);
  EXPECT_NE(Told().find("ker bi bila risba z njimi prevelika:"), std::string::npos) << Told();
  ExpectWithinTheExpansion(*doc, 2 * 24 + 2);
  DrawEveryBlock(*doc);
}

// What the program's own commands can make reads back whole: a chain as
// deep as a top block may, and a drawing that expands a little.
TEST_F(DeepAndWide, DrawingsWithinTheBoundsReadBackWhole) {
  for (const auto& [levels, fanOut] : {std::pair{MaxNesting, 1}, std::pair{12, 2}}) {
    VexaDoc* doc = SavedAndOpened(levels, fanOut, "within.DFT");
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(ui_.shown.empty()) << Told();
    EXPECT_NE(doc->GetDocPath(), nullptr);
    EXPECT_EQ(Deepest(*doc).first, levels);
    manager_->DeleteDoc(*doc);
  }
}

// A plan that places one small block many times, as trees on a site plan,
// draws a hundred times the objects it holds, and reads back whole.
TEST_F(DeepAndWide, APlanPlacingABlockManyTimesReadsBackWhole) {
  constexpr int kPlacements = 20000, kLines = 100;
  VexaDoc* made = NewDrawing();
  IntXBlockList& own = made->masterList.EnsureOwnLibrary();
  if (own.Count() == 0) own.NewBlock(nullptr);
  XBlock* tree = own.NewBlock("DREVO");
  for (int i = 0; i < kLines; ++i) tree->Add(std::make_unique<DLine>(VPt(0, i * 0.1), VPt(1, i * 0.1)));
  for (int i = 0; i < kPlacements; ++i) {
    auto symbol = std::make_unique<DSymbol>();
    symbol->SetBlock(tree);
    symbol->position = VPt(3.0 * (i % 200), 3.0 * (i / 200));
    own.First()->Add(std::move(symbol));
  }
  ASSERT_TRUE(FindDwgStream(NativeDrawingStreamId)->Write(File("plan.DFT").c_str(), made));
  manager_->DeleteDoc(*made);

  VexaDoc* doc = Opened(NativeDrawingTemplate(), "plan.DFT");
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(ui_.shown.empty()) << Told();
  EXPECT_NE(doc->GetDocPath(), nullptr);
  EXPECT_EQ(Main(*doc).Count(), kPlacements);
  manager_->DeleteDoc(*doc);
}

// Drawings of a few objects whose paint took seconds: a hatch whose
// pattern block holds a hatch, hatches of blocks of lines, hatches nested
// in the pattern blocks of hatches, five thousand placements of a block of
// a thousand lines across the sheet beside fifteen thousand points. Each
// opens with what would make the paint too long left out, says so, and
// reads back as it was cut once saved.
TEST_F(DeepAndWide, DrawingsWhosePaintWouldTakeTooLongOpenCutAndReadBackAsCut) {
  struct Case {
    const char* name;
    void (*make)(Drawing&);
    int kept;  // of the top block's members, at most
  };
  const Case cases[] = {
      {"a hatch whose pattern block holds a hatch", [](Drawing& d) { test_costly::HatchOfHatches(d); }, 0},
      {"ten hatches of a block of ten lines", [](Drawing& d) { test_costly::HatchesOfALinesBlock(d, 10, 10); }, 9},
      {"a hatch of a block of a hundred lines", [](Drawing& d) { test_costly::HatchesOfALinesBlock(d, 1, 100); }, 0},
      {"hatches nested 64 deep", [](Drawing& d) { test_costly::NestedHatches(d, 64); }, 1},
      {"symbols of long lines beside points", [](Drawing& d) { test_costly::ManySymbols(d, 5000, 1000, 15000); },
       15000 + 4999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VexaDoc* made = NewDrawing();
    c.make(*made);
    const int members = Main(*made).Count();
    ASSERT_TRUE(FindDwgStream(NativeDrawingStreamId)->Write(File("costly.DFT").c_str(), made));
    manager_->DeleteDoc(*made);

    VexaDoc* doc = Opened(NativeDrawingTemplate(), "costly.DFT");
    ASSERT_NE(doc, nullptr);
    EXPECT_NE(Told().find("ker bi bila risba z njimi prevelika:"), std::string::npos) << Told();
    const int kept = Main(*doc).Count();
    EXPECT_LE(kept, c.kept);
    EXPECT_LE(kept, members);
    VexaDoc* again = SavedAgain(*doc, "again.DFT");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Told(), "");
    EXPECT_NE(again->GetDocPath(), nullptr) << "read whole";
    EXPECT_EQ(Main(*again).Count(), kept);
    manager_->DeleteDoc(*doc);
    manager_->DeleteDoc(*again);
  }
}

// What a reading cut reads back whole once saved, as often as the user
// saves and opens it: a native drawing of 5 000 symbols of a block of
// 1 000 lines across the sheet, and a DXF file of 1 000 inserts of such a
// block, saved as a native drawing and exported as DXF.
TEST_F(DeepAndWide, ADrawingCutOnOpeningReadsBackAsItWasCut) {
  VexaDoc* made = NewDrawing();
  test_costly::ManySymbols(*made, 5000, 1000, 0);
  ASSERT_TRUE(FindDwgStream(NativeDrawingStreamId)->Write(File("symbols.DFT").c_str(), made));
  manager_->DeleteDoc(*made);
  VexaDoc* doc = Opened(NativeDrawingTemplate(), "symbols.DFT");
  ASSERT_NE(doc, nullptr);
  EXPECT_NE(Told().find("prevelika"), std::string::npos) << Told();
  const int cut = Main(*doc).Count();
  EXPECT_LT(cut, 5000);
  for (int round = 0; round < 2; ++round) {
    VexaDoc* again = SavedAgain(*doc, "symbols" + std::to_string(round) + ".DFT");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Told(), "") << round;
    EXPECT_EQ(Main(*again).Count(), cut) << round;
    doc = again;
  }

  WriteText(File("inserts.DXF"), test_costly::DxfInsertsOfLongLines(1000, 1000));
  doc = Opened(DxfTemplate(), "inserts.DXF");
  ASSERT_NE(doc, nullptr);
  EXPECT_NE(Told().find("prevelika"), std::string::npos) << Told();
  const int inserts = static_cast<int>(MembersOf<DSymbol>(Main(*doc)).size());
  EXPECT_LT(inserts, 1000);
  VexaDoc* native = SavedAgain(*doc, "inserts.DFT");
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(Told(), "");
  EXPECT_EQ(MembersOf<DSymbol>(Main(*native)).size(), static_cast<size_t>(inserts));
  ASSERT_TRUE(Dxf().Write(File("again.DXF").c_str(), doc));
  VexaDoc* exported = Opened(DxfTemplate(), "again.DXF");
  ASSERT_NE(exported, nullptr);
  EXPECT_EQ(Told(), "");
  EXPECT_EQ(MembersOf<DSymbol>(Main(*exported)).size(), static_cast<size_t>(inserts));
}

// A DXF chain 70 deep: the sheet holds a line and an insert of D69, each
// D(k) a line and an insert of D(k - 1). What lies more than 64 levels
// below the sheet is left out, the levels above it stay, and the user is
// told how many lines do not show.
TEST_F(DeepAndWide, AChainTooDeepLosesWhatLiesBelowTheLastLevel) {
  WriteText(File("chain70.DXF"), test_costly::DxfChain(70));
  VexaDoc* doc = Opened(DxfTemplate(), "chain70.DXF");
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(LinesShown(Main(*doc)), 65);
  EXPECT_NE(Told().find("ker so gnezdeni pregloboko: 6."), std::string::npos) << Told();
  VexaDoc* again = SavedAgain(*doc, "chain70.DFT");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Told(), "");
  EXPECT_EQ(LinesShown(Main(*again)), 65);
}

// A library block that places a block of the drawing one level deeper than
// a placed block may nest loses that symbol when it is taken, and says so.
TEST_F(DeepAndWide, ALibraryBlockIsTakenWithinTheNesting) {
  InstallBlockFileLookups();
  VexaDoc* library = NewDrawing();
  XBlock* placing = library->OwnBlocks()->NewBlock("L");
  placing->Add(std::make_unique<DLine>(VPt(0, 0), VPt(1, 1)));
  auto symbol = std::make_unique<DSymbol>();
  symbol->SetBlock(library->OwnBlocks()->NewBlock("B0"));
  placing->Add(std::move(symbol));
  ASSERT_TRUE(FindDwgStream(NativeDrawingStreamId)->Write(File("lib.DFT").c_str(), library));
  manager_->DeleteDoc(*library);

  for (const int levels : {MaxNesting - 1, MaxNesting}) {
    VexaDoc* doc = NewDrawing();
    test_chains::AddBlockChain(*doc, levels, 1);
    ModelMessageCollector told;
    XBlock* taken = doc->masterList.FindOrLoadBlock(File("lib.DFT").c_str(), "L", NativeDrawingStreamId);
    ASSERT_NE(taken, nullptr);
    const bool fits = levels <= MaxNesting - 1;
    EXPECT_EQ(taken->Count(), fits ? 2 : 1) << levels;
    EXPECT_EQ(told.Texts().find("gnezdeni pregloboko") != std::string::npos, !fits) << told.Texts();
    manager_->DeleteDoc(*doc);
  }
  RemoveBlockFileLookups();
}

// 371 bytes: A placed as a 100 x 100 array, where A is a 100 x 100 array of
// one line, 10^8 lines. And 8 inserts of 256 x 256 cells in 748 bytes: one
// file places at most MaxInsertCells cells in all.
TEST_F(DeepAndWide, DxfArraysOpenWithinTheExpansionAndTheCellsOfAFile) {
  const std::string arrays =
      "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nL\n10\n0\n20\n0\n0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDBLK\n"
      "0\nBLOCK\n2\nA\n10\n0\n20\n0\n0\nINSERT\n2\nL\n70\n100\n71\n100\n44\n2\n45\n2\n0\nENDBLK\n0\nENDSEC\n" +
      Entities("0\nINSERT\n2\nA\n70\n100\n71\n100\n44\n300\n45\n300\n");
  WriteText(File("arrays.DXF"), arrays);
  VexaDoc* doc = Opened(DxfTemplate(), "arrays.DXF");
  ASSERT_NE(doc, nullptr);
  EXPECT_NE(Told().find("ker bi bila risba z njimi prevelika:"), std::string::npos) << Told();
  ExpectWithinTheExpansion(*doc, 2 * 100 * 100 + 3);
  DrawEveryBlock(*doc);
  manager_->DeleteDoc(*doc);

  std::string inserts;
  for (int i = 0; i < 8; ++i) inserts += "0\nINSERT\n2\nL\n70\n256\n71\n256\n44\n2\n45\n2\n";
  WriteText(File("cells.DXF"), Entities(inserts));
  doc = Opened(DxfTemplate(), "cells.DXF");
  ASSERT_NE(doc, nullptr);
  EXPECT_LE(Main(*doc).Count(), DxfObjectMaker::MaxInsertCells + 8);
  EXPECT_NE(Told().find("prevelika: " + std::to_string(8 * 65536 - Main(*doc).Count()) + "."), std::string::npos)
      << Told();
}

// A DXF chain of 6 000 blocks is read, finished and drawn without going
// down the chain.
TEST_F(DeepAndWide, ADxfChainThousandsDeepOpensWithinTheNesting) {
  std::string blocks = "0\nSECTION\n2\nBLOCKS\n";
  for (int level = 0; level < 6000; ++level)
    blocks += "0\nBLOCK\n2\nB" + std::to_string(level) + "\n0\nINSERT\n2\nB" + std::to_string(level + 1) + "\n0\nENDBLK\n";
  WriteText(File("chain.DXF"), blocks + "0\nENDSEC\n" + Entities("0\nINSERT\n2\nB0\n"));
  VexaDoc* doc = Opened(DxfTemplate(), "chain.DXF");
  ASSERT_NE(doc, nullptr);
  EXPECT_NE(Told().find("ker so gnezdeni pregloboko:"), std::string::npos) << Told();
  EXPECT_LE(Deepest(*doc).second, MaxNesting - 1);
  DrawEveryBlock(*doc);
}

}  // namespace
}  // namespace doc_test
