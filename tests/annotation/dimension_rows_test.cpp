// The rows of dimensions: their own fields and those of their value text,
// edited for several dimensions at once; the value text as a file string.
#include <gtest/gtest.h>

#include "annotation/text/font_property.h"
#include "annotation/text/string_pd.h"
#include "model/properties/pd_list.h"
#include "tests/annotation/annotation_rows.h"
#include "tests/annotation/dimension_fixture.h"
#include "tests/model/catalog/file_fixture.h"

namespace {

class DimensionRows : public DimensionTest {
 protected:
  PropertyBox* Row(int16_t id) { return rows_.Find(id); }
  void Type(int16_t id, const char* text) {
    auto* row = dynamic_cast<TextProperty*>(Row(id));
    ASSERT_NE(row, nullptr) << id;
    ASSERT_TRUE(row->SetText(text));
    row->SetModified(true);
  }
  void Pick(int16_t id, char index) {
    auto* row = dynamic_cast<ListProperty<char>*>(Row(id));
    ASSERT_NE(row, nullptr) << id;
    row->Value() = index;
    row->SetModified(true);
  }

  PropertyList rows_;
};

TEST_F(DimensionRows, OwnRowsThenTheValueTextsRowsInBindingOrder) {
  DDimension d = Linear();
  DDimensionDescriptor()->FillPropertyList(rows_, &d, PropertyBox::kOwnCopy, nullptr);
  // The inherited rows come first: visibility and colour (the groups row
  // only where the dialogs made its factory).
  std::vector<int16_t> inherited;
  for (PropertyBox* row = rows_.Head(); row && row->Id() < 300; row = row->Next()) inherited.push_back(row->Id());
  std::erase(inherited, int16_t{5});
  EXPECT_EQ(inherited, (std::vector<int16_t>{11, 10}));
  EXPECT_EQ(RowIds(rows_, 300),
            (std::vector<int16_t>{321, 322, 324, 323, 325, 326, 327, 328, 329, 330, 331, 348, 338, 339, 340, 344, 345,
                                  346}));
  EXPECT_STREQ(Row(322)->GetName(), "Kotirni znak");
  EXPECT_STREQ(static_cast<ListProperty<char>*>(Row(322))->Label(), "Polna puščica");
  EXPECT_EQ(static_cast<ListProperty<char>*>(Row(322))->Labels().Count(), 4);
  EXPECT_EQ(static_cast<ListProperty<char>*>(Row(323))->Labels().Count(), 3);
  EXPECT_EQ(Row(324)->GetValueWidth(), 60);  // number rows keep their width
  EXPECT_EQ(Row(325)->GetValueWidth(), 40);
  EXPECT_STREQ(DDimensionDescriptor()->GetTitle(), "Kota");
}

TEST_F(DimensionRows, TwoMergedDimensionsTakeTheEditedValuesAndKeepTheirOwnElsewhere) {
  DDimension linear = Linear(), angular = Angular();
  MergeRows(rows_, *DDimensionDescriptor(), {&linear, &angular});
  // Values the two share are shown, the others are empty.
  EXPECT_FALSE(Row(323)->IsClear());  // both show both marks
  EXPECT_FALSE(Row(348)->IsClear());  // the same font
  EXPECT_FALSE(Row(338)->IsClear());
  EXPECT_TRUE(Row(322)->IsClear());
  EXPECT_TRUE(Row(324)->IsClear());
  EXPECT_TRUE(Row(325)->IsClear());
  EXPECT_TRUE(Row(321)->IsClear());

  Pick(322, 3);  // "Krogec"
  Pick(323, 0);  // "Prvi"
  Type(325, "R 20");
  Type(338, "2,5");
  Type(326, "4");
  Pick(345, 1);
  ApplyRows(rows_, *DDimensionDescriptor(), {&linear, &angular});

  for (const DDimension* d : {&linear, &angular}) {
    EXPECT_EQ(d->markKind, 3);
    EXPECT_EQ(d->visibleMarks, 0);
    EXPECT_STREQ(d->text.text.CStr(), "R 20");
    EXPECT_EQ(d->text.height, 2.5);
    EXPECT_EQ(d->extension1, 4);
    EXPECT_TRUE(d->text.italic);
    EXPECT_STREQ(d->text.fontName, "SIMP_SLO");
  }
  // What differed and was not edited stays each dimension's own.
  EXPECT_EQ(linear.markSize, 3);
  EXPECT_EQ(angular.markSize, 1.5);
  EXPECT_EQ(linear.refPoint, VPt(100, 200));
  EXPECT_EQ(angular.refPoint, VPt(-30, 40));
  EXPECT_EQ(linear.text.refPoint, VPt(20, 11));
  EXPECT_EQ(angular.text.angle.Degrees(), 30);
  EXPECT_EQ(angular.extLineType, 1);
}

TEST_F(DimensionRows, TheValueTextsFontRowChoosesForTheEmbeddedText) {
  DDimension d = Linear();
  DDimensionDescriptor()->FillPropertyList(rows_, &d, PropertyBox::kOwnCopy | PropertyBox::kWriteBack, nullptr);
  auto* font = dynamic_cast<FontProperty*>(Row(348));
  ASSERT_NE(font, nullptr);
  font->SetModified(true);
  font->Choose("Arial");
  font->Apply();
  EXPECT_EQ(d.text.trueType, 1);
  EXPECT_STREQ(d.text.fontName, "Arial");
}

// The value text's kind moves its value as a file string: a 16-bit length
// and the characters, nothing for an empty text.
TEST_F(DimensionRows, TheValueTextKindWritesAFileString) {
  RecordFiles files;
  const PropertyDescriptor* kind = ObjectPDList().Find(325);
  ASSERT_NE(dynamic_cast<const StringPD*>(kind), nullptr);
  Vexa::String text("R 20");
  EXPECT_EQ(files.Written([&](ObjFile& f) { kind->WriteValue(f, &text); }),
            (Bytes{4, 0, 'R', ' ', '2', '0'}));
  void* value = kind->NewValue();
  EXPECT_EQ(files.Written([&](ObjFile& f) { kind->WriteValue(f, value); }), (Bytes{0, 0}));
  EXPECT_TRUE(kind->ReadValue(files.Reading({3, 0, 'a', 'b', 'c'}), value));
  EXPECT_STREQ(static_cast<Vexa::String*>(value)->CStr(), "abc");
  kind->DeleteValue(value);
}

}  // namespace
