// The rows of hatches: the fill type, which takes a template from the
// document's hatch defaults and shows their spacing and angle beside it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "annotation/hatch/d_sraf.h"
#include "annotation/hatch/hatch_module.h"
#include "annotation/hatch/sraf_typ_property.h"
#include "model/blocks/x_block.h"
#include "model/defaults/sraf_info.h"
#include "model/document/drawing.h"
#include "model/objects/object_descriptors.h"
#include "model/properties/pd_list.h"
#include "platform/owl/controls/combo_box.h"
#include "tests/annotation/annotation_rows.h"
#include "tests/model/properties/property_window_fixture.h"
#include "tests/platform/recorded_boxes.h"

namespace {

// Every property list in these tests is filled with this same combination of flags.
constexpr unsigned char kCopy = PropertyBox::kOwnCopy | PropertyBox::kWriteBack;

// A construction document as far as hatches see it: its hatch defaults.
class DocumentWithDefaults : public Drawing {
 public:
  // Only the third record, the hatch defaults, is given; the other two are null.
  Info::DefaultsRecords Defaults() override { return {nullptr, nullptr, &hatch}; }
  Info::SrafInfo hatch;
};

class HatchRows : public vexa_test::PropertyWindow {
 protected:
  void SetUp() override {
    PropertyWindow::SetUp();
    BuildObjectPDList();
    BuildGroupPDList();
    BuildObjectDescriptors();
    BuildHatchModule();
    // The defaults differ from what SetFillType would derive on its own. Angle 30, line distance
    // 3, spacings 7 and 8, and a line towards (1, 1) let the tests see which values a chosen fill
    // type took.
    document_.hatch.angle = Angle(30, true);
    document_.hatch.lineDistance = 3;
    document_.hatch.dx = 7;
    document_.hatch.dy = 8;
    document_.hatch.line.t2 = VPt(1, 1);  // 45 degrees
  }
  void TearDown() override {
    PropertyWindow::TearDown();
    ReleaseHatchModule();
    ReleaseObjectDescriptors();
    ReleasePropertyRegistries();
  }

  DSraf* AddHatch(XBlock& block) { return static_cast<DSraf*>(block.Add(std::make_unique<DSraf>())); }
  // Opens the hatch's rows and the drop-down of its fill type.
  owl::TComboBox* OpenFillType(DSraf* hatch) {
    auto* rows = new PropertyList;
    DSrafDescriptor()->FillPropertyList(*rows, hatch, kCopy, nullptr);
    int index = 0;
    // Counts the rows before the fill type row (id 305), giving the index of the row to click.
    for (PropertyBox* row = rows->Head(); row && row->Id() != 305; row = row->Next()) ++index;
    Open(rows);
    Click(InRow(index));
    // Clicking the row opens its editor. The cast yields null if that editor is not a combo box.
    return dynamic_cast<owl::TComboBox*>(listBox->Editor());
  }
  // Chooses the fill type and closes the window with Enter.
  void Choose(DSraf* hatch, int index) {
    owl::TComboBox* combo = OpenFillType(hatch);
    ASSERT_NE(combo, nullptr);
    // The tests pass fill type constants as indices, which relies on the three entries being in
    // fill type order.
    ASSERT_EQ(combo->GetCount(), 3);
    combo->SetSelIndex(index);
    // Enter applies the choice, and the window must be closed afterwards.
    Key("Return", "\r");
    EXPECT_FALSE(Open());
  }
  // The y spacing of 2 differs from the defaults' 3, so a test can tell whether anything was
  // applied.
  void MakeLineHatch(DSraf* hatch) {
    hatch->SetFillType(DSraf::Lines, std::make_unique<DLine>(VPt(0, 0), VPt(1, 0)));
    hatch->ySpacing = 2;
  }

  RecordedBoxes boxes_;
  DocumentWithDefaults document_;
  XBlock root_{&document_};
  XBlock symbolBlock_{&document_, "Zvezda"};
};

TEST_F(HatchRows, RowsInBindingOrder) {
  DSraf* hatch = AddHatch(root_);
  PropertyList rows;
  DSrafDescriptor()->FillPropertyList(rows, hatch, kCopy, nullptr);
  // The rows come in binding order, which is not the order of their ids.
  EXPECT_EQ(RowIds(rows, 300), (std::vector<int16_t>{305, 307, 308, 306}));
  EXPECT_STREQ(DSrafDescriptor()->GetTitle(), "Šrafura");
}

TEST_F(HatchRows, LinesTakeTheDefaultsLineWithTheSpacingAndAngleTheRowsShow) {
  DSraf* hatch = AddHatch(root_);
  Choose(hatch, DSraf::Lines);
  EXPECT_EQ(hatch->fillType, DSraf::Lines);
  auto* line = dynamic_cast<DLine*>(hatch->Template());
  ASSERT_NE(line, nullptr);
  // The template equals the defaults' line but is a new object, not the defaults' own.
  EXPECT_EQ(line->t2, VPt(1, 1));
  EXPECT_NE(line, &document_.hatch.line);
  // Not the template's 5.0 and 45 degrees: the defaults shown in the rows.
  EXPECT_EQ(hatch->ySpacing, 3);
  EXPECT_EQ(hatch->angle.Degrees(), 30);
  // No message box was shown.
  EXPECT_TRUE(boxes_.shown.empty());
}

TEST_F(HatchRows, SymbolsTakeTheDefaultsSymbolWithItsBlockAndSpacings) {
  // The default symbol needs a block before Symbols can be chosen.
  document_.hatch.symbol.SetBlock(&symbolBlock_);
  DSraf* hatch = AddHatch(root_);
  Choose(hatch, DSraf::Symbols);
  EXPECT_EQ(hatch->fillType, DSraf::Symbols);
  auto* symbol = dynamic_cast<DSymbol*>(hatch->Template());
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->Block(), &symbolBlock_);
  EXPECT_EQ(hatch->xSpacing, 7);
  EXPECT_EQ(hatch->ySpacing, 8);
  EXPECT_EQ(hatch->angle.Degrees(), 30);
}

TEST_F(HatchRows, SymbolsWithoutATemplateBlockAreRefusedAndTheHatchKeepsItsLines) {
  DSraf* hatch = AddHatch(root_);
  MakeLineHatch(hatch);
  Choose(hatch, DSraf::Symbols);
  // The default symbol has no block here, so a message is shown. The hatch keeps its type, its
  // line template and its spacing of 2.
  EXPECT_EQ(boxes_.shown, std::vector<std::string>{"Napaka: Noben simbol ni izbran (Nastavitve - Šrafure...)"});
  EXPECT_EQ(hatch->fillType, DSraf::Lines);
  EXPECT_NE(dynamic_cast<DLine*>(hatch->Template()), nullptr);
  EXPECT_EQ(hatch->ySpacing, 2);
}

TEST_F(HatchRows, WithoutHatchDefaultsNoTemplateIsTakenAndTheHatchStaysAsItWas) {
  // This drawing provides no hatch defaults, so each of the two choices below shows the same
  // message once.
  Drawing bare;
  XBlock block{&bare};
  DSraf* line = AddHatch(block);
  MakeLineHatch(line);
  Choose(line, DSraf::Symbols);
  EXPECT_EQ(line->fillType, DSraf::Lines);
  EXPECT_NE(line->Template(), nullptr);
  DSraf* solid = AddHatch(block);
  Choose(solid, DSraf::Lines);
  EXPECT_EQ(solid->fillType, DSraf::Solid);
  EXPECT_EQ(boxes_.shown, (std::vector<std::string>{"Napaka: Ne morem dobiti SrafInfo!", "Napaka: Ne morem dobiti SrafInfo!"}));
}

TEST_F(HatchRows, SolidForALineHatchDropsItsTemplateAndTheSameTypeChangesNothing) {
  DSraf* hatch = AddHatch(root_);
  MakeLineHatch(hatch);
  // Choosing the type the hatch already has applies nothing. The spacing stays 2 and the line
  // still points to (1, 0), not to the defaults' (1, 1).
  Choose(hatch, DSraf::Lines);
  EXPECT_EQ(hatch->ySpacing, 2);  // nothing applied
  // The condition guards against a null template, which would otherwise fail the check instead of
  // crashing.
  EXPECT_EQ(hatch->Template() ? dynamic_cast<DLine*>(hatch->Template())->t2 : VPt(), VPt(1, 0));
  Choose(hatch, DSraf::Solid);
  EXPECT_EQ(hatch->fillType, DSraf::Solid);
  EXPECT_EQ(hatch->Template(), nullptr);
}

TEST_F(HatchRows, HatchesOfDifferentTypesShowAnEmptyFillType) {
  DSraf* solid = AddHatch(root_);
  DSraf* lines = AddHatch(root_);
  MakeLineHatch(lines);
  PropertyList rows;
  MergeRows(rows, *DSrafDescriptor(), {solid, lines});
  // Hatches of different fill types merge into a cleared fill type row. Applying that cleared row
  // leaves each hatch's type as it was.
  EXPECT_TRUE(rows.Find(305)->IsClear());
  ApplyRows(rows, *DSrafDescriptor(), {solid, lines});
  EXPECT_EQ(solid->fillType, DSraf::Solid);
  EXPECT_EQ(lines->fillType, DSraf::Lines);
}

}  // namespace
