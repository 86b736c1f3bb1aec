// The dimension object: records, methods, and what drawing, picking and
// boxing leave of it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/catalog/point_params.h"
#include "model/catalog/transform_params.h"
#include "model/groups/group.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "tests/annotation/dimension_fields.h"
#include "tests/annotation/dimension_fixture.h"
#include "tests/model/memory_canvas.h"

namespace {

using DimensionObject = DimensionTest;

Record CommonPart(uint16_t colour) {
  return Record()
      .U16(0)               // no groups
      .U16(0).U8(1)         // own visibility 1
      .U16(0).U16(colour)   // own colour
      .U16(0x0001);         // flags
}

// Every field of the dimension, the text's through its record.
void ExpectSameDimension(const DDimension& a, const DDimension& b, const Bytes& textA, const Bytes& textB) {
  ExpectSameFields(a, b);
  EXPECT_EQ(*a.color.Value(), *b.color.Value());
  EXPECT_EQ(textA, textB);
}

// An environment that notes the colour indices objects ask for.
class IndexNotingEnv : public DrawEnv {
 public:
  using DrawEnv::DrawEnv;
  int16_t MapColor(int16_t index) const override {
    asked.push_back(index);
    return index;
  }
  mutable std::vector<int16_t> asked;
};

}  // namespace

TEST_F(DimensionObject, FileRecordsByteForByte) {
  const struct {
    const char* id;
    DDimension dimension;
    Bytes own;
  } cases[] = {
      {"linear", Linear(),
       Record()
           .U8(0).Doubles({100, 200})
           .U8(1).Doubles({3})
           .U8(2)
           .Doubles({0, 10, 50, 10, 0, 0})
           .U8(0).Doubles({2, 6, 6})
           .bytes},
      {"angular", Angular(),
       Record()
           .U8(1).Doubles({-30, 40})
           .U8(3).Doubles({1.5})
           .U8(2)
           .Doubles({20, 0, 0, 20, 2, 0})
           .U8(1).Doubles({1, 0, 0})
           .bytes},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(c.own.size(), 100u) << c.id;
    Bytes expected = CommonPart(8).bytes;
    expected.insert(expected.end(), c.own.begin(), c.own.end());
    const Bytes text = FileRecord(c.dimension.text);
    expected.insert(expected.end(), text.begin(), text.end());
    EXPECT_EQ(FileRecord(c.dimension), expected) << c.id;

    auto* read = static_cast<DDimension*>(root_.Add(std::make_unique<DDimension>()));
    EXPECT_EQ(read->Read(Reading(expected)), 1) << c.id;
    ExpectSameDimension(*read, c.dimension, FileRecord(read->text), text);
    EXPECT_STREQ(read->text.text.CStr(), c.dimension.text.text.CStr()) << c.id;
    EXPECT_NE(read->text.fontElement, nullptr) << c.id;
    EXPECT_EQ(FileRecord(*read), expected) << c.id;
  }
}

TEST_F(DimensionObject, MemoryRecordRoundTrip) {
  for (const DDimension& source : {Linear(), Angular()}) {
    const Bytes record = Stored(source);
    const size_t common = source.CommonStoreSize();
    // The own fields as in the file, then the text's memory record.
    Bytes own(record.begin() + static_cast<long>(common), record.begin() + static_cast<long>(common) + 100);
    const Bytes file = FileRecord(source);
    EXPECT_EQ(own, Bytes(file.begin() + 11, file.begin() + 111));
    EXPECT_EQ(Bytes(record.begin() + static_cast<long>(common) + 100, record.end()), Stored(source.text));

    auto* back = static_cast<DDimension*>(root_.Add(std::make_unique<DDimension>()));
    Vexa::MemoryReader in(record.data(), record.size());
    EXPECT_EQ(back->Restore(in), 1);
    EXPECT_EQ(in.Position(), record.size());
    ExpectSameDimension(*back, source, Stored(back->text), Stored(source.text));
  }
}

// Copies, undo and paste restore a dimension in a block; its text, which is
// in no block, keeps its groups from the dimension's drawing and nothing is
// reported.
TEST_F(DimensionObject, TheTextKeepsItsGroupsThroughTheMemoryRecord) {
  auto* dims = new Group("Kote");
  auto* values = new Group("Vrednosti");
  drawing_.groups.Append(dims);
  drawing_.groups.Append(values);
  DDimension source = Linear();
  source.AddToGroup(typeid(DDimension), dims, &app_);
  source.text.AddToGroup(typeid(DText), values, &app_);
  source.text.AddToGroup(typeid(DText), dims, &app_);
  const Bytes record = Stored(source);

  auto* back = static_cast<DDimension*>(root_.Add(std::make_unique<DDimension>()));
  Vexa::MemoryReader in(record.data(), record.size());
  EXPECT_EQ(back->Restore(in), 1);
  EXPECT_EQ(in.Position(), record.size());
  ASSERT_EQ(back->text.Groups().Count(), 2);
  EXPECT_EQ(back->text.Groups()[0], values);
  EXPECT_EQ(back->text.Groups()[1], dims);
  EXPECT_EQ(back->text.Owner(), nullptr);
  EXPECT_TRUE(Shown().empty()) << Shown().front();
}

TEST_F(DimensionObject, TravelsInBlockRecordsUnderItsClassId) {
  DBlock block;
  block.Add(std::make_unique<DDimension>(Angular()));
  const Bytes body = WrittenBlock(block);
  DBlock back;
  EXPECT_EQ(ReadBlock(body, back), 1);
  ASSERT_EQ(back.Count(), 1);
  const auto* read = dynamic_cast<const DDimension*>(back.First());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->kind, 1);
  EXPECT_STREQ(read->text.text.CStr(), "90");
  EXPECT_EQ(WrittenBlock(back), body);
}

TEST_F(DimensionObject, CloneCopiesEverythingWithItsOwnText) {
  DDimension source = Angular();
  DObject* clone = nullptr;
  ASSERT_EQ(app_.CallMethod(1002, &source, &clone), 1);
  auto* copy = dynamic_cast<DDimension*>(clone);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(FileRecord(*copy), FileRecord(source));
  EXPECT_NE(copy->text.text.CStr(), source.text.text.CStr());
  EXPECT_EQ(copy->text.fontElement, source.text.fontElement);
  delete clone;
}

TEST_F(DimensionObject, MovesAndTransformsOnlyTheReferencePoint) {
  DDimension source = Linear();
  DDimension target = Linear();
  VectorMoveParam move{&target, VPt(5, -7)};
  ASSERT_EQ(app_.CallMethod(1101, &source, &move), 1);
  EXPECT_EQ(target.refPoint, VPt(105, 193));
  EXPECT_EQ(target.end1, source.end1);
  EXPECT_EQ(target.end2, source.end2);
  EXPECT_EQ(target.text.refPoint, source.text.refPoint);

  // A turning, scaling system maps the reference point and nothing else.
  VirtCoordSystem cs;
  cs.scaleX = cs.scaleY = 2;
  cs.SetRotation(Angle(90, true));
  DDimension transformed = Linear();
  ASSERT_EQ(app_.CallMethod(1104, &transformed, &cs), 1);
  EXPECT_NEAR(transformed.refPoint.x, -400, 1e-9);
  EXPECT_NEAR(transformed.refPoint.y, 200, 1e-9);
  EXPECT_EQ(transformed.end2, VPt(50, 10));
  EXPECT_EQ(transformed.text.angle, Angle());
}

TEST_F(DimensionObject, SnapsToItsTextPointAndItsEnds) {
  DDimension d = Linear();
  CharPointParam first;
  ASSERT_EQ(app_.CallMethod(1003, &d, &first), 1);
  EXPECT_EQ(first.point, VPt(120, 211));
  EXPECT_EQ(first.index, 1);
  // The nearest characteristic point is the text's, however near the ends.
  SnapPointParam nearest{VPt(100, 210), VPt()};
  ASSERT_EQ(app_.CallMethod(1005, &d, &nearest), 1);
  EXPECT_EQ(nearest.result, VPt(120, 211));
  CharPointParam next;
  EXPECT_EQ(app_.CallMethod(1004, &d, &next), -1);

  SnapPointParam end{VPt(148, 203), VPt()};
  ASSERT_EQ(app_.CallMethod(1108, &d, &end), 1);
  EXPECT_EQ(end.result, VPt(150, 204));  // the inner end of the second extension line
  EXPECT_EQ(app_.CallMethod(1117, &d, &end), -1);  // no rotation
}

TEST_F(DimensionObject, MirrorReflectsPointsAndTheTextAngle) {
  // A horizontal linear dimension above the x axis goes below it.
  DDimension source = Linear();
  source.text.angle = Angle(30, true);
  DDimension target = Linear();
  MirrorParam mirror{&target, VPt(0, 0), VPt(10, 0), nullptr};
  ASSERT_EQ(app_.CallMethod(1118, &source, &mirror), 1);
  EXPECT_EQ(target.refPoint, VPt(100, -200));
  EXPECT_EQ(target.end1, VPt(0, -10));
  EXPECT_EQ(target.end2, VPt(50, -10));
  EXPECT_EQ(target.text.refPoint, VPt(20, -11));
  EXPECT_NEAR(target.text.angle.Degrees(), 330, 1e-9);

  // Two equal axis points: refused, nothing changed.
  DDimension untouched = Linear();
  MirrorParam degenerate{&untouched, VPt(3, 3), VPt(3, 3), nullptr};
  EXPECT_EQ(app_.CallMethod(1118, &source, &degenerate), 0);
  EXPECT_EQ(FileRecord(untouched), FileRecord(Linear()));
}

// Mended: drawing, picking and boxing shifted the text's offset by the
// reference point and back, which rounding changes (0.1 became
// 0.10000000009313226 at 1e6) and an exception would leave shifted.
TEST_F(DimensionObject, PaintingAndPickingChangeNoStoredField) {
  DDimension d = Linear();
  d.refPoint = {1e6, 1e6};
  d.text.refPoint = {0.1, 0.1};
  const Bytes before = FileRecord(d);

  MemoryCanvas canvas(200, 100);
  DrawingView view;
  view.origin = owl::TPoint(0, 100);
  view.world = BoundingBox(VPt(0, 0), VPt(2e6, 2e6));
  view.scale = 1e-4;
  VirtCoordSystem system;
  for (int i = 0; i < 2; ++i) {
    DrawEnv env(&view, &canvas.Dc(), &system, DrawMode::Normal);
    EXPECT_EQ(d.Draw(env), 1);
    EXPECT_EQ(env.coordSystem, &system);
    d.Distance(system, VPt(1e6, 1e6));
    d.GetBoundingRect(system);
  }
  EXPECT_EQ(FileRecord(d), before);
  EXPECT_EQ(d.text.refPoint, VPt(0.1, 0.1));
}

// Mended: the text's colour was set to the dimension's group value for
// good, pointing into a group the text is no member of.
TEST_F(DimensionObject, TheTextTakesTheDimensionsColourOnlyWhileDrawn) {
  auto* group = new Group("Kote");
  group->SetProperty(10, new int16_t(4), true);
  drawing_.groups.Append(group);
  DDimension d = Linear();
  d.text.color.SetOwn(9);
  d.AddToGroup(typeid(DDimension), group, &app_);
  d.color.Follow(group->GetProperty(10));

  MemoryCanvas canvas(100, 100);
  DrawingView view;
  view.world = BoundingBox(VPt(0, 0), VPt(1000, 1000));
  VirtCoordSystem system;
  IndexNotingEnv env(&view, &canvas.Dc(), &system, DrawMode::Normal);
  d.Draw(env);
  EXPECT_EQ(env.asked, (std::vector<int16_t>{4, 4}));  // the lines, then the text
  EXPECT_TRUE(d.text.color.IsOwn());
  EXPECT_EQ(*d.text.color.Value(), 9);
}

TEST_F(DimensionObject, PickedAndBoxedWithItsText) {
  DDimension d = Linear();
  const VirtCoordSystem identity;
  const BoundingBox textBox = d.text.GetBoundingRect(identity);
  // The text stands at (120, 211) and above: well clear of the lines.
  const VPt insideText((textBox.min.x + textBox.max.x) / 2 + 100, (textBox.min.y + textBox.max.y) / 2 + 200);
  EXPECT_LT(d.Distance(identity, insideText), 1e-3);
  EXPECT_NEAR(d.Distance(identity, VPt(125, 205)), 5, 1e-9);

  const BoundingBox box = d.GetBoundingRect(identity);
  EXPECT_GE(box.max.y, textBox.max.y + 200);
  EXPECT_LE(box.min.y, 204);
  // A moved system moves the text with the rest.
  VirtCoordSystem shifted;
  shifted.offset = VPt(-100, -200);
  const BoundingBox moved = d.GetBoundingRect(shifted);
  EXPECT_NEAR(moved.max.y, box.max.y - 200, 1e-9);
}
