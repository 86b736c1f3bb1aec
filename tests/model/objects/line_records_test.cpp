/*
 * Checks the records of DLine, DCircle and DEllipse: the file record written through a DwgFile and
 * read back into a new root-block object, and the memory record made by Store and taken back by
 * Restore. It also checks the property bindings of their descriptors. LineTest registers the three
 * descriptors in lines_, through which group membership is resolved. The file records keep each
 * angle as both degrees and radians, while the memory records keep only radians.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <typeinfo>
#include <vector>

#include "model/groups/group.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"
#include "model/properties/ispd.h"
#include "model/properties/pd_kinds.h"
#include "tests/model/catalog/file_fixture.h"
#include "tests/model/objects/line_fixture.h"
#include "tests/model/record_bytes.h"

namespace {

using Record = RecordBytes;

// Follows the binding list from Head through Next, so the ids come out in their bound order.
std::vector<int16_t> BoundIds(const ObjectDescriptor& descriptor) {
  std::vector<int16_t> ids;
  for (const ISPD* binding = descriptor.Properties().Head(); binding; binding = binding->Next())
    ids.push_back(binding->Id());
  return ids;
}

// Degrees and radians that are not derived from each other, so that a
// record that recomputed one of them would show it.
const Angle kStart = Angle::FromParts(30.000000000000004, 0.5235987755982989);
const Angle kEnd = Angle::FromParts(-45.5, 5.49);
const Angle kRotation = Angle::FromParts(120.25, 2.0987);

DCircle SampleCircle() {
  DCircle circle;
  circle.centre = VPt(1.5, -2.25);
  circle.radius = 7.125;
  circle.start = kStart;
  circle.end = kEnd;
  circle.cutOut = 3;
  circle.chord = 1;
  circle.width.SetOwn(0.35);
  circle.lineType.SetOwn(4);
  circle.color.SetOwn(9);
  return circle;
}

DEllipse SampleEllipse() {
  DEllipse ellipse;
  ellipse.centre = VPt(-4, 8.5);
  ellipse.a = 6;
  ellipse.b = 2.5;
  ellipse.rotation = kRotation;
  ellipse.start = kStart;
  ellipse.end = kEnd;
  ellipse.cutOut = 2;
  ellipse.width.SetOwn(1.4);
  ellipse.lineType.SetOwn(1);
  return ellipse;
}

void ExpectSameBits(const Angle& read, const Angle& written, const char* which) {
  // Comparing bit patterns catches even a last-bit difference that == on doubles could pass.
  EXPECT_EQ(std::bit_cast<uint64_t>(read.Degrees()), std::bit_cast<uint64_t>(written.Degrees())) << which;
  EXPECT_EQ(std::bit_cast<uint64_t>(read.Radians()), std::bit_cast<uint64_t>(written.Radians())) << which;
}

using LineRecordTest = LineTest;

TEST_F(LineRecordTest, LineRecordByteForByte) {
  DLine line(VPt(1, 2), VPt(-3, 4.5));
  line.color.SetOwn(5);
  line.width.SetOwn(0.25);
  line.lineType.SetOwn(2);
  line.flags |= DObject::Marked;  // never written
  // The common part takes 11 bytes (2 + 3 + 4 + 2) and the width and line type take 13 (10 + 3);
  // the two points follow as four doubles.
  const Bytes expected = Record()
                             .U16(0)            // no groups
                             .U16(0).U8(1)      // own visibility 1
                             .U16(0).U16(5)     // own colour 5
                             .U16(0x0001)       // flags
                             .U16(0).Doubles({0.25})  // own width
                             .U16(0).U8(2)            // own line type
                             .Doubles({1, 2, -3, 4.5})
                             .bytes;
  EXPECT_EQ(FileRecord(line), expected);

  const DLine* read = ReadRecord<DLine>(expected);
  EXPECT_EQ(read->t1, VPt(1, 2));
  EXPECT_EQ(read->t2, VPt(-3, 4.5));
  EXPECT_EQ(*read->width.Value(), 0.25);
  EXPECT_EQ(*read->lineType.Value(), 2);
  EXPECT_EQ(*read->color.Value(), 5);
}

TEST_F(LineRecordTest, CircleAndEllipseFileRecordsKeepDegreesAndRadiansBitForBit) {
  const DCircle circle = SampleCircle();
  const Bytes circleRecord = FileRecord(circle);
  // After the 11 and 13 common bytes come the centre (16), the radius (8), two angles as degrees
  // and radians (32), and cutOut and chord as one byte each.
  EXPECT_EQ(circleRecord.size(), 11 + 13 + 16 + 8 + 32 + 2u);
  const DCircle* circleRead = ReadRecord<DCircle>(circleRecord);
  ExpectSameBits(circleRead->start, kStart, "circle start");
  ExpectSameBits(circleRead->end, kEnd, "circle end");
  EXPECT_EQ(circleRead->centre, circle.centre);
  EXPECT_EQ(circleRead->radius, 7.125);
  EXPECT_EQ(circleRead->cutOut, 3);
  EXPECT_EQ(circleRead->chord, 1);
  EXPECT_EQ(*circleRead->lineType.Value(), 4);
  // Writing the object that was read gives the same bytes again.
  EXPECT_EQ(FileRecord(*circleRead), circleRecord);

  const DEllipse ellipse = SampleEllipse();
  const Bytes ellipseRecord = FileRecord(ellipse);
  // The ellipse adds a and b (16) and has three angles (48) instead of the radius and two angles.
  EXPECT_EQ(ellipseRecord.size(), 11 + 13 + 16 + 16 + 48 + 2u);
  const DEllipse* ellipseRead = ReadRecord<DEllipse>(ellipseRecord);
  ExpectSameBits(ellipseRead->rotation, kRotation, "ellipse rotation");
  ExpectSameBits(ellipseRead->start, kStart, "ellipse start");
  ExpectSameBits(ellipseRead->end, kEnd, "ellipse end");
  EXPECT_EQ(ellipseRead->a, 6);
  EXPECT_EQ(ellipseRead->b, 2.5);
  EXPECT_EQ(ellipseRead->cutOut, 2);
  EXPECT_EQ(FileRecord(*ellipseRead), ellipseRecord);
}

TEST_F(LineRecordTest, EllipseRecordFieldOrder) {
  DEllipse ellipse;
  ellipse.centre = VPt(1, 2);
  ellipse.a = 3;
  ellipse.b = 4;
  ellipse.rotation = Angle::FromParts(5, 6);
  ellipse.start = Angle::FromParts(7, 8);
  ellipse.end = Angle::FromParts(9, 10);
  ellipse.cutOut = 1;
  ellipse.chord = 1;
  const Bytes record = FileRecord(ellipse);
  // Skips the 24 common bytes, leaving the ellipse's own fields in order: centre, a, b, rotation,
  // start and end (each as degrees then radians), then cutOut and chord as bytes.
  const Bytes own(record.begin() + 24, record.end());
  EXPECT_EQ(own, Record().Doubles({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}).U8(1).U8(1).bytes);
}

TEST_F(LineRecordTest, MemoryRecordsHoldRadiansOnlyAndDeriveTheDegrees) {
  const DCircle circle = SampleCircle();
  const Bytes circleRecord = Stored(circle);
  // Each angle takes 8 bytes here, its radians only.
  EXPECT_EQ(circleRecord.size(), circle.CommonStoreSize() + 13 + 16 + 8 + 8 + 8 + 1 + 1);
  const DCircle* circleCopy = Restored<DCircle>(circleRecord);
  // The restored angle equals one built from radians alone, so its degrees are recomputed; the
  // next check shows they differ from kEnd's stored -45.5.
  ExpectSameBits(circleCopy->start, Angle(kStart.Radians(), false), "circle start");
  ExpectSameBits(circleCopy->end, Angle(kEnd.Radians(), false), "circle end");
  EXPECT_NE(circleCopy->end.Degrees(), kEnd.Degrees());
  EXPECT_EQ(circleCopy->centre, circle.centre);
  EXPECT_EQ(circleCopy->radius, circle.radius);
  EXPECT_EQ(circleCopy->cutOut, 3);
  EXPECT_EQ(circleCopy->chord, 1);
  EXPECT_EQ(*circleCopy->width.Value(), 0.35);
  EXPECT_EQ(*circleCopy->color.Value(), 9);

  const DEllipse ellipse = SampleEllipse();
  const Bytes ellipseRecord = Stored(ellipse);
  EXPECT_EQ(ellipseRecord.size(), ellipse.CommonStoreSize() + 13 + 16 + 8 + 8 + 8 + 8 + 8 + 1 + 1);
  const DEllipse* ellipseCopy = Restored<DEllipse>(ellipseRecord);
  ExpectSameBits(ellipseCopy->rotation, Angle(kRotation.Radians(), false), "ellipse rotation");
  ExpectSameBits(ellipseCopy->start, Angle(kStart.Radians(), false), "ellipse start");
  EXPECT_EQ(ellipseCopy->a, 6);
  EXPECT_EQ(ellipseCopy->b, 2.5);
  EXPECT_EQ(*ellipseCopy->lineType.Value(), 1);

  DLine line(VPt(1, 2), VPt(3, 4));
  line.flags |= DObject::Marked;  // kept in memory records
  const Bytes lineRecord = Stored(line);
  EXPECT_EQ(lineRecord.size(), line.CommonStoreSize() + 13 + 32);
  const DLine* lineCopy = Restored<DLine>(lineRecord);
  EXPECT_EQ(lineCopy->t2, VPt(3, 4));
  // The Marked flag survives the memory record, unlike the file record.
  EXPECT_EQ(lineCopy->flags, DObject::Live | DObject::Marked);
}

TEST_F(LineRecordTest, WidthAndLineTypeFollowTheirGroupThroughBothRecords) {
  Group* group = new Group("Debele");
  group->SetProperty(256, new double(0.7), true);
  group->SetProperty(257, new char(3), true);
  drawing_.groups.Append(group);
  DLine* line = static_cast<DLine*>(root_.Add(std::make_unique<DLine>(VPt(0, 0), VPt(1, 1))));
  line->width.SetOwn(0.1);
  line->AddToGroup(typeid(DLine), group, &lines_);
  // After joining the group, the width reads through the group's property while the own value 0.1
  // is still held.
  ASSERT_EQ(line->width.Value(), group->GetProperty(256));

  const Bytes record = FileRecord(*line);
  const Bytes widthRecord(record.begin() + 11 + 2 + 6, record.begin() + 11 + 2 + 6 + 10);  // after the name "Debele"
  // The width field starts with 1 where an own width has 0, and still carries the own 0.1.
  EXPECT_EQ(widthRecord, Record().U16(1).Doubles({0.1}).bytes);
  const DLine* read = ReadRecord<DLine>(record);
  EXPECT_EQ(read->width.Value(), group->GetProperty(256));
  EXPECT_EQ(read->lineType.Value(), group->GetProperty(257));
  // Reading restores both the link to the group and the own value.
  EXPECT_EQ(read->width.Own(), 0.1);

  // The memory record keeps the group links too, so the line type is read as the group's 3.
  const DLine* copy = Restored<DLine>(Stored(*line));
  EXPECT_EQ(copy->width.Value(), group->GetProperty(256));
  EXPECT_EQ(*copy->lineType.Value(), 3);
}

TEST_F(LineRecordTest, DescriptorsBindTheirPropertiesInOrder) {
  struct Case {
    const ObjectDescriptor* descriptor;
    int16_t classId;
    const char* title;
    std::vector<int16_t> ids;
  } cases[] = {
      {DLineDescriptor(), 4172, "Črta", {5, 11, 10, 256, 257, 258, 259}},
      {DCircleDescriptor(), 4163, "Krog", {5, 11, 10, 256, 257, 273, 289, 274, 275, 276, 277}},
      {DEllipseDescriptor(), 4166, "Elipsa", {5, 11, 10, 256, 257, 294, 295, 296, 273, 274, 275, 276, 277}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.descriptor->ClassId(), c.classId);
    EXPECT_STREQ(c.descriptor->GetTitle(), c.title);
    EXPECT_EQ(BoundIds(*c.descriptor), c.ids) << c.title;
    for (const ISPD* binding = c.descriptor->Properties().Head(); binding; binding = binding->Next())
      EXPECT_NE(binding->Descriptor(), nullptr) << c.title << " " << binding->Id();
    // The width (256) and line type (257) are the only bindings checked to follow groups.
    EXPECT_TRUE(c.descriptor->Properties().Find(256)->FollowsGroups()) << c.title;
    EXPECT_TRUE(c.descriptor->Properties().Find(257)->FollowsGroups()) << c.title;
  }
  // A DLinePD can be built with a title of its own.
  EXPECT_STREQ(DLinePD(Vexa::String("Daljica")).GetTitle(), "Daljica");
}

TEST_F(LineRecordTest, TheEllipseSharesTheCirclesPropertyKindsAndBindsItsOwnFields) {
  for (int16_t id : {273, 274, 275, 276, 277})
    EXPECT_EQ(DEllipseDescriptor()->Properties().Find(id)->Descriptor(),
              DCircleDescriptor()->Properties().Find(id)->Descriptor())
        << id;
  const auto* cutOut = dynamic_cast<const ListPD<char>*>(DCircleDescriptor()->Properties().Find(276)->Descriptor());
  ASSERT_NE(cutOut, nullptr);
  ASSERT_EQ(cutOut->Labels().Count(), 4);
  EXPECT_STREQ(cutOut->Labels()[3].CStr(), "Obe črti");
  EXPECT_STREQ(cutOut->Name().CStr(), "Izrez");

  DEllipse ellipse;
  const ISPDList& properties = DEllipseDescriptor()->Properties();
  // ValueIn gives the address of the field inside the object passed in.
  EXPECT_EQ(properties.Find(296)->ValueIn(&ellipse), &ellipse.rotation);
  EXPECT_EQ(properties.Find(273)->ValueIn(&ellipse), &ellipse.centre);
  EXPECT_EQ(properties.Find(277)->ValueIn(&ellipse), &ellipse.chord);
  // GroupValueIn's effective value is the same pointer that width.Value() gives.
  EXPECT_EQ(properties.Find(256)->GroupValueIn(&ellipse).EffectiveValue(), ellipse.width.Value());
  DLine line;
  EXPECT_EQ(DLineDescriptor()->Properties().Find(259)->ValueIn(&line), &line.t2);
}

TEST_F(LineRecordTest, NewObjectsHaveTheirDefaults) {
  const std::unique_ptr<EObject> line = DLineDescriptor()->NewObject();
  ASSERT_EQ(typeid(*line), typeid(DLine));
  EXPECT_EQ(static_cast<DLine&>(*line).t2, VPt(0, 0));
  const std::unique_ptr<EObject> circle = DCircleDescriptor()->NewObject();
  ASSERT_EQ(typeid(*circle), typeid(DCircle));
  EXPECT_EQ(static_cast<DCircle&>(*circle).end, Angle());
  const std::unique_ptr<EObject> ellipse = DEllipseDescriptor()->NewObject();
  ASSERT_EQ(typeid(*ellipse), typeid(DEllipse));
  const auto& e = static_cast<DEllipse&>(*ellipse);
  EXPECT_EQ(e.rotation.Radians(), 0.0);
  EXPECT_EQ(e.centre, VPt(0, 0));
  // A new object is only Live and holds its own width.
  EXPECT_EQ(e.flags, DObject::Live);
  EXPECT_TRUE(e.width.IsOwn());
}

TEST_F(LineRecordTest, TheAngleKindWritesDegreesThenRadians) {
  const PropertyDescriptor* kind = ObjectPDList().Find(274);
  ASSERT_NE(kind, nullptr);
  RecordFiles files;
  // The angle kind writes to the ObjFile directly, without any object record around it.
  const Bytes written = files.Written([&](ObjFile& file) { EXPECT_TRUE(kind->WriteValue(file, &kStart)); });
  EXPECT_EQ(written, Record().Doubles({kStart.Degrees(), kStart.Radians()}).bytes);
  Angle read;
  EXPECT_TRUE(kind->ReadValue(files.Reading(written), &read));
  ExpectSameBits(read, kStart, "angle kind");
}

}  // namespace
