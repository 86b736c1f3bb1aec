// A holder that was missed when a group value, a group, a block or a
// library left the drawing still reads what it held until the drawing
// closes: the drawing keeps them, detached, and frees them with itself.
// Under the sanitizers a read of freed memory, or anything left unfreed at
// the close, fails the test.
#include <memory>

#include "model/blocks/ext_x_block_list.h"
#include "model/groups/group_list.h"
#include "model/objects/d_symbol.h"
#include "model/objects/group_followers.h"
#include "model/objects/point_symbol_descriptors.h"
#include "tests/shell/drawing_view_fixture.h"

namespace {

constexpr int16_t kColor = 10;
constexpr int16_t kWidth = 256;

class KeptUntilClose : public view_test::DrawingViewTest {
 protected:
  void SetUp() override {
    DrawingViewTest::SetUp();
    supervisor.Register(DSymbolDescriptor());
    AddDSymbolMethods(*DSymbolDescriptor());
  }
  DSymbol* Place(XBlock* block, VPt at) {
    auto symbol = std::make_unique<DSymbol>();
    symbol->SetBlock(block);
    symbol->position = at;
    return static_cast<DSymbol*>(sheet->Add(std::move(symbol)));
  }
};

TEST_F(KeptUntilClose, WhatLeftTheDrawingStaysReadableForHoldersThatWereMissed) {
  auto* widths = new Group("Debeline");
  widths->SetProperty(kWidth, new double(2.5), true);
  auto* colours = new Group("Barve");
  colours->SetProperty(kColor, new int16_t(7), true);
  doc->groups.Append(widths);
  doc->groups.Append(colours);
  DLine* thick = AddLine(VPt(10, 10), VPt(90, 10));
  thick->AddToGroup(typeid(DLine), widths, &supervisor);
  DLine* coloured = AddLine(VPt(10, 30), VPt(90, 30));
  coloured->AddToGroup(typeid(DLine), colours, &supervisor);
  XBlock* own = doc->masterList.OwnList()->NewBlock("VRATA");
  own->Add(std::make_unique<DLine>(VPt(0, 0), VPt(10, 0)));
  XBlockList* library = doc->masterList.Append(std::make_unique<ExtXBlockList>("POHISTVO.DFT", "", 256));
  XBlock* fromLibrary = library->NewBlock("MIZA");
  fromLibrary->Add(std::make_unique<DLine>(VPt(0, 0), VPt(0, 10)));
  DSymbol* door = Place(own, VPt(20, 60));
  DSymbol* table = Place(fromLibrary, VPt(60, 60));
  Open(400, 200);

  // Each leaves without its holders letting go.
  ASSERT_TRUE(widths->RemoveProperty(kWidth));
  doc->groups.Remove(colours, Vexa::RemoveDelete);
  doc->masterList.OwnList()->Remove(own);
  doc->masterList.Remove(library);
  ASSERT_EQ(doc->groups.Count(), 1);
  ASSERT_EQ(doc->masterList.Lists().Count(), 1);

  EXPECT_EQ(*thick->width.Value(), 2.5);
  EXPECT_STREQ(coloured->Groups()[0]->Name().CStr(), "Barve");
  EXPECT_EQ(*coloured->color.Value(), 7);
  EXPECT_STREQ(door->Block()->name.CStr(), "VRATA");
  EXPECT_EQ(door->Block()->First()->Next(), nullptr);
  EXPECT_STREQ(table->Block()->name.CStr(), "MIZA");
  view->RenderAgain();
  Repaint();
  // The walk still tells what the user would see wrongly.
  EXPECT_EQ(FindStrayFollower(*doc), thick);

  view.reset();
  doc.reset();
}

}  // namespace
