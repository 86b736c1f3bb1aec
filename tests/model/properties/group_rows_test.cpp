/*
 * Tests colour rows of shapes that may follow a group's colour instead of their own. The row
 * offers an own choice, labelled "Lastna", then one choice per group the shape belongs to; a click
 * on the label part or right of it opens different editors. Each test opens the row in the
 * fixture's window, clicks, chooses in the combo, commits, and checks the row. ApplyTo then shows
 * what OK would write to the shapes. Other tests cover rows merged over several shapes and the
 * width of the dropped colour list.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/groups/group.h"
#include "model/properties/group_property.h"
#include "model/properties/pd_kinds.h"
#include "model/properties/pd_list.h"
#include "platform/owl/controls/combo_box.h"
#include "tests/model/catalog/test_objects.h"
#include "tests/model/properties/dropped_colour_names.h"
#include "tests/model/properties/property_window_fixture.h"

namespace {

using vexa_test::PropertyWindow;

class GroupRows : public PropertyWindow {
 protected:
  // The descriptor lists are built before the window's setup. The palette gets eight entries, and
  // the groups store colours under property 10: A holds 4, B holds 5.
  void SetUp() override {
    BuildObjectPDList();
    BuildGroupPDList();
    PropertyWindow::SetUp();
    for (int i = 0; i < 8; ++i) palette.Append(ColorItem(RGB(i * 30, 0, 0), "barva"));
    opener->palette = &palette;
    groupA.SetProperty(10, new int16_t(4), true);
    groupB.SetProperty(10, new int16_t(5), true);
  }
  void TearDown() override {
    PropertyWindow::TearDown();
    // Destroyed before the registries are released, since the groups' values go back through them.
    groups.reset();  // the groups free their values through the registry
    ReleasePropertyRegistries();
  }
  // Membership and following are separate steps: a shape can sit in a group and still use its own
  // colour.
  static void Follow(TestShape& shape, Group& group) {
    shape.Groups().Append(&group);
    shape.color.Follow(group.GetProperty(10));
  }
  // The colour row of the first shape, merged with the others, in a window.
  GroupProperty<int16_t>* OpenColorRow(TestShape& first, std::initializer_list<TestShape*> others = {}) {
    // kOwnCopy gives the row its own copy of the value; Merge folds each other shape's colour into
    // the same row.
    auto* row = static_cast<GroupProperty<int16_t>*>(
        colorKind.CreateEditor(&first.color, &first, PropertyBox::kOwnCopy, opener));
    for (TestShape* other : others) row->Merge(&other->color, other);
    Open(new PropertyList{row});
    return row;
  }
  // A click right of the label column, or on it.
  POINT InValue(bool rightOfLabel) const {
    POINT p = InRow(0);
    // The label part starts at the name column; a click 20 pixels in lands on it, and one
    // kLabelWidth further lands right of it.
    p.x = listBox->NameColumnWidth() + (rightOfLabel ? NProperty::kLabelWidth + 20 : 20);
    return p;
  }
  owl::TComboBox* Combo() const { return dynamic_cast<owl::TComboBox*>(listBox->Editor()); }
  // What the view does on OK: every modified, defined row to every object.
  static void ApplyTo(PropertyBox* row, std::initializer_list<TestShape*> shapes) {
    // Like OK, an unchanged row or a clear row writes nothing.
    if (!row->IsModified() || row->IsClear()) return;
    for (TestShape* shape : shapes) row->GetValue(&shape->color);
  }

  ColorNPD colorKind{prop::Color};
  ColorPalette palette;
  struct Groups {
    Group a{"A"};
    Group b{"B"};
  };
  // Declared before groupA and groupB so it is built before those references bind to its members;
  // a unique_ptr lets TearDown end the groups at a chosen moment.
  std::unique_ptr<Groups> groups = std::make_unique<Groups>();
  Group& groupA = groups->a;
  Group& groupB = groups->b;
};

// The second SetOwn after Follow puts the shape back on its own colour while it stays in B, so the
// row opens on Lastna with B as the only other choice.
TEST_F(GroupRows, OwnValueOpensOnLastnaAndAGroupsValueOnTheGroup) {
  TestShape own;
  own.color.SetOwn(3);
  Follow(own, groupB);  // in B, yet following its own colour
  own.color.SetOwn(3);
  auto* row = OpenColorRow(own);
  ASSERT_NE(row->CurrentChoice(), nullptr);
  EXPECT_STREQ(row->CurrentChoice()->label.c_str(), "Lastna");
  ASSERT_EQ(row->Choices().size(), 2u);
  EXPECT_EQ(row->Choices()[1].label, "B");

  TestShape inA;
  Follow(inA, groupA);
  // A shape that follows A opens on A, and setting the row up does not count as a change.
  std::unique_ptr<PropertyBox> other(colorKind.CreateEditor(&inA.color, &inA, PropertyBox::kOwnCopy, opener));
  auto* groupRow = static_cast<GroupProperty<int16_t>*>(other.get());
  groupRow->Setup();
  ASSERT_NE(groupRow->CurrentChoice(), nullptr);
  EXPECT_EQ(groupRow->CurrentChoice()->label, "A");
  EXPECT_FALSE(groupRow->IsModified());
}

// With Lastna the only choice, the label part opens nothing, while right of it the combo lists the
// eight palette colours.
TEST_F(GroupRows, OnlyLastnaOpensNothingOnTheLabelAndTheColoursRightOfIt) {
  TestShape shape;
  shape.color.SetOwn(2);
  auto* row = OpenColorRow(shape);
  Click(InValue(false));
  EXPECT_EQ(listBox->Editor(), nullptr);
  Click(InValue(true));
  ASSERT_NE(Combo(), nullptr);
  EXPECT_EQ(Combo()->GetCount(), 8);
  EXPECT_EQ(listBox->EditedRow(), row);
  Combo()->SetSelIndex(6);
  EXPECT_TRUE(listBox->SendToEditor(UM_EDITOR_COMMIT));
  pump();
  EXPECT_TRUE(row->IsModified());
  EXPECT_EQ(row->OwnCopy(), 6);
  // Return closes the window.
  Key("Return", "\r");
  EXPECT_FALSE(Open());
}

// The colour drop-down right of the label column is narrower than the
// names; its dropped list takes the width they need.
TEST_F(GroupRows, TheColourDropDownShowsLongNamesWhole) {
  // These eight join the fixture's eight, so own colour 8 is the first long name.
  for (const char* name : {"Svetlo siva", "Temno siva", "Svetlo zelena", "Svetlo škrlatna", "Rumena", "Bela",
                           "Svetlo cijan", "Svetlo rdeča"})
    palette.Append(ColorItem(RGB(200, 200, 200), name));
  TestShape shape;
  shape.color.SetOwn(8);
  OpenColorRow(shape);
  Click(InValue(true));
  ASSERT_NE(Combo(), nullptr);
  EXPECT_EQ(vexa_test::CutColourNames(Combo()->GetHandle(), palette), std::vector<std::string>{});
}

// The click moves the row to Lastna. A colour chosen there changes only the row's own copy, and
// applying gives the shape its own 7 while A still holds 4.
TEST_F(GroupRows, EditingTheOwnValueOfARowOnAGroupNeverWritesTheGroup) {
  TestShape shape;
  shape.color.SetOwn(2);
  Follow(shape, groupA);
  auto* row = OpenColorRow(shape);
  listBox->Invalidate();
  UpdateWindow(listBox->GetHandle());  // paints the inner row on A's value
  Click(InValue(true));                // jumps to Lastna and opens the colours
  ASSERT_NE(Combo(), nullptr);
  EXPECT_TRUE(row->IsOnOwn());
  Combo()->SetSelIndex(7);
  EXPECT_TRUE(listBox->SendToEditor(UM_EDITOR_COMMIT));
  pump();
  EXPECT_EQ(*static_cast<int16_t*>(groupA.GetProperty(10)), 4);
  EXPECT_EQ(row->OwnCopy(), 7);
  ApplyTo(row, {&shape});
  EXPECT_TRUE(shape.color.IsOwn());
  EXPECT_EQ(*shape.color.Value(), 7);
}

// On the label part the combo lists the choices, Lastna at index 0 and A at 1, rather than the
// colours.
TEST_F(GroupRows, TheDropDownChoosesAGroupAndBackOwn) {
  TestShape shape;
  shape.color.SetOwn(2);
  Follow(shape, groupA);
  shape.color.SetOwn(2);
  auto* row = OpenColorRow(shape);
  Click(InValue(false));
  ASSERT_NE(Combo(), nullptr);
  ASSERT_EQ(Combo()->GetCount(), 2);
  EXPECT_EQ(Combo()->GetSelIndex(), 0);
  Combo()->SetSelIndex(1);
  EXPECT_TRUE(listBox->SendToEditor(UM_EDITOR_COMMIT));
  pump();
  EXPECT_EQ(row->CurrentChoice()->label, "A");
  TestShape copy;
  copy.color.SetOwn(9);
  ApplyTo(row, {&copy});
  // Choosing A makes the applied colour point at A's stored value itself, not a copy of it.
  EXPECT_EQ(copy.color.Value(), groupA.GetProperty(10));

  Click(InValue(false));
  ASSERT_NE(Combo(), nullptr);
  Combo()->SetSelIndex(0);
  EXPECT_TRUE(listBox->SendToEditor(UM_EDITOR_COMMIT));
  pump();
  ApplyTo(row, {&copy});
  EXPECT_TRUE(copy.color.IsOwn());
  // Back on Lastna the row's own copy is still 2, which replaces the copy's 9 as an own colour.
  EXPECT_EQ(*copy.color.Value(), 2);
}

// One shape follows A and the other, though in A, keeps its own 6, so the merged row has no common
// value: it opens clear, and OK leaves both shapes as they were.
TEST_F(GroupRows, AMergedRowOfAGroupAndAnOwnValueIsEmptyAndOkChangesNothing) {
  TestShape inA, own;
  Follow(inA, groupA);
  own.color.SetOwn(6);
  own.Groups().Append(&groupA);
  auto* row = OpenColorRow(inA, {&own});
  EXPECT_TRUE(row->IsClear());
  EXPECT_FALSE(row->IsModified());
  Key("Return", "\r");
  EXPECT_FALSE(Open());
  EXPECT_EQ(inA.color.Value(), groupA.GetProperty(10));
  EXPECT_TRUE(own.color.IsOwn());
  EXPECT_EQ(*own.color.Value(), 6);
}

// Different own colours leave the own copy undefined at -1, and only B, common to both shapes, is
// offered besides Lastna.
TEST_F(GroupRows, MergedOwnValuesStayOnLastnaUndefinedAndOfferOnlyCommonGroups) {
  TestShape first, second;
  first.Groups().Append(&groupA);
  first.Groups().Append(&groupB);
  second.Groups().Append(&groupB);
  first.color.SetOwn(1);
  second.color.SetOwn(2);
  auto* row = OpenColorRow(first, {&second});
  EXPECT_TRUE(row->IsOnOwn());
  EXPECT_EQ(row->OwnCopy(), -1);
  ASSERT_EQ(row->Choices().size(), 2u);
  EXPECT_EQ(row->Choices()[1].label, "B");
  // Nothing chosen: OK leaves both colours.
  Key("Return", "\r");
  EXPECT_EQ(*first.color.Value(), 1);
  EXPECT_EQ(*second.color.Value(), 2);
}

}  // namespace
