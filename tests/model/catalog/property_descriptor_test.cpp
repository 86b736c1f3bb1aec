/*
 * Tests the property descriptor registries: the ids, order and widths of the group kinds, how each
 * kind creates, writes, reads and deletes its values, the undefined forms of the value types,
 * lookup by id in the object registry and in a shape descriptor, editor rows and label lists.
 * RegistryTest rebuilds the registries before each test and releases them afterwards.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <memory>

#include "model/properties/ispd.h"
#include "model/properties/pd_kinds.h"
#include "model/properties/pd_list.h"
#include "model/properties/property_box.h"
#include "tests/model/catalog/file_fixture.h"
#include "tests/model/catalog/test_objects.h"

namespace {

using PropertyDescriptorTest = RegistryTest;

TEST_F(PropertyDescriptorTest, GroupKindsInRegistrationOrderWithTheirWidths) {
  struct Expected {
    int16_t id;
    int32_t width;
  } expected[] = {{11, 60}, {10, 100}, {256, 60}, {257, 70}, {12, 60}};
  const PropertyDescriptor* kind = GroupPDList().Head();
  for (const Expected& e : expected) {
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->Id(), e.id);
    EXPECT_EQ(kind->Width(), e.width) << e.id;
    kind = kind->Next();
  }
  // After the five expected kinds the list must end.
  EXPECT_EQ(kind, nullptr);
}

// New values are the undefined forms; the file forms have the listed sizes.
TEST_F(PropertyDescriptorTest, GroupValuesAreBornUndefinedAndRoundTripExactly) {
  RecordFiles files;
  struct Case {
    int16_t id;
    Bytes undefined;
    Bytes value;
  } cases[] = {
      {11, {0xFF}, {0x01}},
      {10, {0xFF, 0xFF}, {0x03, 0x00}},
      {256, {0, 0, 0, 0, 0, 0, 0x10, 0x00}, {0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0xD6, 0x3F}},  // DBL_MIN, 0.35
      {257, {0xFF}, {0x02}},
      {12, {0xFF}, {0x01}},
  };
  // A new value must write its undefined form. Reading the given bytes into it and writing it
  // again must then give back those same bytes.
  for (const Case& c : cases) {
    const PropertyDescriptor* kind = GroupPDList().Find(c.id);
    ASSERT_NE(kind, nullptr);
    void* value = kind->NewValue();
    EXPECT_EQ(files.Written([&](ObjFile& f) { kind->WriteValue(f, value); }), c.undefined) << c.id;
    ObjFile& in = files.Reading(c.value);
    EXPECT_TRUE(kind->ReadValue(in, value));
    EXPECT_EQ(files.Written([&](ObjFile& f) { kind->WriteValue(f, value); }), c.value) << c.id;
    // Each value made by NewValue is freed through the same kind.
    kind->DeleteValue(value);
  }
}

TEST_F(PropertyDescriptorTest, UndefinedFormsOfTheValueTypes) {
  EXPECT_EQ(UndefinedValue<double>(), DBL_MIN);
  EXPECT_EQ(UndefinedValue<int16_t>(), -1);
  EXPECT_EQ(UndefinedValue<char>(), static_cast<char>(255));
  // IsUndefined compares with DBL_MIN, whose value is 2.2250738585072014e-308; zero counts as
  // defined.
  EXPECT_TRUE(IsUndefined(2.2250738585072014e-308));
  EXPECT_FALSE(IsUndefined(0.0));
  SimplePD<VPt, VPtProperty> point(prop::Point);
  void* newPoint = point.NewValue();
  // A new point is undefined only in its first coordinate; the second starts at 0.
  EXPECT_EQ(*static_cast<VPt*>(newPoint), VPt(DBL_MIN, 0.0));
  point.DeleteValue(newPoint);
  SimplePD<Angle, AngleProperty> angle(prop::StartAngle);
  void* newAngle = angle.NewValue();
  EXPECT_EQ(static_cast<Angle*>(newAngle)->Degrees(), DBL_MIN);
  angle.DeleteValue(newAngle);
}

// Kinds without a file form of their own move nothing.
TEST_F(PropertyDescriptorTest, SymbolAndGroupOrOwnKindsWriteAndReadNothing) {
  RecordFiles files;
  SybPD symbol(prop::Symbol);
  ColorNPD color(prop::Color);
  GroupListPD groups(prop::Groups);
  int16_t value = 5;
  for (const PropertyDescriptor* kind : {static_cast<const PropertyDescriptor*>(&symbol),
                                         static_cast<const PropertyDescriptor*>(&color),
                                         static_cast<const PropertyDescriptor*>(&groups)}) {
    // These kinds write no bytes and still report success.
    EXPECT_EQ(files.Written([&](ObjFile& f) { EXPECT_TRUE(kind->WriteValue(f, &value)); }), Bytes{}) << kind->Id();
    ObjFile& in = files.Reading({0x07, 0x00});
    EXPECT_TRUE(kind->ReadValue(in, &value));
    // Reading leaves the file position at the start of the body, with both bytes still unread, and
    // leaves the value at 5.
    EXPECT_EQ(in.Tell(), RecordFiles::kHeaderSize) << kind->Id();
    EXPECT_EQ(value, 5);
  }
  void* block = symbol.NewValue();
  // A new symbol value is a null block pointer, and the colour kind's NewValue returns null.
  EXPECT_EQ(*static_cast<XBlock**>(block), nullptr);
  symbol.DeleteValue(block);
  EXPECT_EQ(color.NewValue(), nullptr);
}

TEST_F(PropertyDescriptorTest, TheFirstKindRegisteredUnderAnIdIsFound) {
  auto* first = new DoublePD(prop::Radius);
  ObjectPDList().Append(first);
  ObjectPDList().Append(new DoublePD(prop::Radius));
  // Two descriptors are registered under 289: Find returns the first one, and both stay in the
  // list.
  EXPECT_EQ(ObjectPDList().Find(289), first);
  EXPECT_EQ(ObjectPDList().Count(), 2);

  TestShapeDescriptor descriptor;
  const ISPD* radius = descriptor.Properties().Find(289);
  ASSERT_NE(radius, nullptr);
  // The shape descriptor's radius entry refers to the first registered kind.
  EXPECT_EQ(radius->Descriptor(), first);
  EXPECT_EQ(radius->FollowsGroups(), false);
  TestShape shape;
  // ValueIn gives the address of the member inside the given shape; the plain double radius does
  // not follow groups, while the colour does.
  EXPECT_EQ(radius->ValueIn(&shape), &shape.radius);
  EXPECT_EQ(descriptor.Properties().Find(10)->FollowsGroups(), true);
  EXPECT_EQ(descriptor.Properties().Find(10)->ValueIn(&shape), &shape.color);
}

TEST_F(PropertyDescriptorTest, UnknownIdsMakeNoRowAndKnownOnesEditTheValue) {
  // An id with no kind gives no editor row.
  EXPECT_EQ(GroupPDList().CreateEditor(999, nullptr, 0, nullptr), nullptr);
  char visible = 1;
  std::unique_ptr<PropertyBox> row(GroupPDList().CreateEditor(11, &visible, 0, nullptr));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Id(), 11);
  // The row's value width is the width of the visibility kind, 60, as in the first test.
  EXPECT_EQ(row->GetValueWidth(), 60);
  // Flags 0: the row edits the group's value itself.
  EXPECT_EQ(row->GetValuePtr(), &visible);
}

TEST_F(PropertyDescriptorTest, ANullLabelEndsTheListEarly) {
  ListPD<char> sector(prop::Sector, {"Brez", "Prva črta", nullptr, "Obe črti"});
  // The label list stops at the null label, so the fourth label is not kept.
  ASSERT_EQ(sector.Labels().Count(), 2);
  EXPECT_STREQ(sector.Labels()[1].CStr(), "Prva črta");
  const auto* visible = dynamic_cast<const VisiblePD*>(GroupPDList().Find(11));
  ASSERT_NE(visible, nullptr);
  // The visibility kind found in the registry also has two labels.
  EXPECT_EQ(visible->Labels().Count(), 2);
}

}  // namespace
