/*
 * Tests reference points and nodes: their drawing onto white memory pixels and a recording
 * surface, their halved distance when picking, bounding boxes, flags, file and memory records,
 * point transforms and cloning. A reference point carries the RefPointClass flag, which the
 * drawing's showRefPoint switch can hide. A node is drawn as a filled dot and stays shown while
 * that switch hides reference points.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/catalog/point_params.h"
#include "model/catalog/transform_params.h"
#include "model/memory_record.h"
#include "model/point_transforms.h"
#include "model/palette/color_palette.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/recording_surface.h"
#include "tests/model/memory_canvas.h"
#include "tests/model/objects/symbol_fixture.h"

namespace {

using Pixel = std::pair<int, int>;
// Palette index 1 after SetUp; Drawn fails on any drawn pixel that is neither white nor this
// colour.
constexpr owl::TColor kMarkColour(255, 0, 0);

// Drawing onto white pixels: world (x, y) lands on device (x, y).
class RefPointDrawTest : public SymbolTest {
 protected:
  void SetUp() override {
    SymbolTest::SetUp();
    palette_.Flush();
    palette_.Append(ColorItem(owl::TColor(0, 0, 0), "crna"));
    palette_.Append(ColorItem(kMarkColour, "rdeča"));
    view_.SetPalette(&palette_);
    // With y down, world (x, y) maps straight to device (x, y), so expected pixels can be written
    // in world units.
    view_.yDown = true;
  }

  // The pixels that are not white after drawing the object.
  std::set<Pixel> Drawn(const DObject& object) {
    MemoryCanvas canvas(24, 24);
    DrawEnv env(&view_, &canvas.Dc(), &cs_, DrawMode::Normal);
    object.Draw(env);
    std::set<Pixel> pixels;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x) {
        const owl::TColor c = canvas.At(x, y);
        if (c == owl::TColor(255, 255, 255)) continue;
        EXPECT_EQ(c, kMarkColour) << x << "," << y;
        pixels.emplace(x, y);
      }
    return pixels;
  }

  ColorPalette palette_;
  DrawingView view_;
  VirtCoordSystem cs_;
};

TEST_F(RefPointDrawTest, AReferencePointIsACrossWhoseLinesLeaveOutTheirLastPixel) {
  DRefPoint* point = AddRefPoint(root_, VPt(10, 10));
  point->color.SetOwn(1);
  std::set<Pixel> expected;
  // Each diagonal covers 9 pixels from offset -4 to 4; both share the centre (10, 10), so the set
  // holds 17 pixels.
  for (int i = -4; i <= 4; ++i) {
    expected.emplace(10 + i, 10 + i);  // (6, 6) to (14, 14)
    expected.emplace(10 - i, 10 + i);  // (14, 6) to (6, 14)
  }
  EXPECT_EQ(Drawn(*point), expected);
}

TEST_F(RefPointDrawTest, ANodeIsAFilledDotWithoutOutline) {
  auto* node = static_cast<DNode*>(root_.Add(std::make_unique<DNode>(VPt(10, 10))));
  node->color.SetOwn(1);

  auto surface = std::make_unique<gdi::RecordingSurface>();
  // The raw pointer is kept before ownership moves into the DC, so the calls can still be read
  // afterwards.
  gdi::RecordingSurface* recording = surface.get();
  HDC hdc = gdi::CreateSurfaceDC(std::move(surface));
  {
    owl::TDC dc(hdc);
    DrawEnv env(&view_, &dc, &cs_, DrawMode::Normal);
    // Clear drops whatever was recorded while the DC and environment were set up, leaving only the
    // calls of Draw.
    recording->Clear();
    node->Draw(env);
    // The ellipse box runs from 6 to 17 around the centre (10, 10); the last brush and pen calls
    // come after the ellipse.
    EXPECT_EQ(recording->Calls(),
              (std::vector<std::string>{"Pen(5,0,0x000000)", "Brush(0,0x0000FF)", "Ellipse(6,6,17,17)",
                                        "Brush(0,0xFFFFFF)", "Pen(0,0,0x000000)"}));
  }
  // Freed only after the TDC wrapping it has left scope.
  DeleteDC(hdc);

  const std::set<Pixel> pixels = Drawn(*node);
  EXPECT_EQ(pixels.begin()->first, 6);
  EXPECT_TRUE(pixels.contains({10, 6}));
  EXPECT_TRUE(pixels.contains({11, 11}));
  // The corner pixel of the dot's box stays white, which a filled square would cover.
  EXPECT_FALSE(pixels.contains({6, 6}));  // a dot, not a square
}

TEST_F(RefPointDrawTest, ANodeShowsWhileTheDrawingHidesReferencePoints) {
  AddRefPoint(root_, VPt(4, 4))->color.SetOwn(1);
  root_.Add(std::make_unique<DNode>(VPt(12, 12)))->color.SetOwn(1);
  // A visible cross at (4, 4) would reach x 0 to 8, so the absence of (0, 0) and a leftmost column
  // of at least 8 show it was hidden.
  drawing_.showRefPoint = 0;
  const std::set<Pixel> pixels = Drawn(root_);
  ASSERT_FALSE(pixels.empty());
  EXPECT_FALSE(pixels.contains({0, 0}));
  EXPECT_GE(pixels.begin()->first, 8);  // only the node's dot around (12, 12)
}

using RefPointTest = SymbolTest;

TEST_F(RefPointTest, AReferencePointOnALineHalvesItsDistanceAndWinsThePick) {
  // The mark's distance from (2, 0) is 2; the reference point's is also 2, halved to 1, so it wins
  // even though it comes later.
  AddMark(root_, VPt(0, 0));  // stands for a line through the same place, earlier in the list
  DRefPoint* point = AddRefPoint(root_, VPt(0, 0));
  double distance = 0;
  const VirtCoordSystem cs;
  EXPECT_EQ(root_.FindNearest(cs, VPt(2, 0), distance, nullptr, Nesting::Members, nullptr, FrozenMembers::Skip),
            point);
  EXPECT_EQ(distance, 1.0);
}

// A search limited to a radius answers as the whole search for everything
// nearer than the radius, reference points reaching twice as far by their
// halved distance, also inside blocks and symbols.
TEST_F(RefPointTest, ThePickRadiusKeepsReferencePointsItsHalvedDistanceBringsWithin) {
  XBlock* placed = libraries_.AddOwn("S");
  AddRefPoint(*placed, VPt(0.5, 0));
  const struct {
    const char* id;
    std::function<DObject*(DBlock&)> fill;  // the object found without nesting
    double distance;
  } cases[] = {
      {"a reference point 1.5 away", [&](DBlock& b) { return AddRefPoint(b, VPt(1.5, 0)); }, 0.75},
      {"a reference point at 1.2 against a mark at 0.9",
       [&](DBlock& b) {
         // The mark at 0.9 loses to the reference point at 1.2, whose halved distance is 0.6.
         AddMark(b, VPt(0, 0.9));
         return AddRefPoint(b, VPt(-1.2, 0));
       },
       0.6},
      {"a block holding a reference point 1.9 away",
       [&](DBlock& b) {
         DBlock* nested = AddBlock(b);
         // The block is found for its nested point, at 1.9 halved to 0.95.
         AddRefPoint(*nested, VPt(0, -1.9));
         return nested;
       },
       0.95},
      {"a symbol placing its reference point 1.5 away",
       [&](DBlock& b) {
         // Scaled by 3 and turned a quarter: the block's (0.5, 0) lands on (0, 1.5).
         DSymbol* symbol = AddSymbol(b, placed);
         symbol->scaleX = 3;
         symbol->rotation.SetDegrees(90);
         return symbol;
       },
       0.75},
  };
  const VirtCoordSystem cs;
  for (const auto& c : cases) {
    // Each case gets a fresh block, so objects from one case never compete with another's.
    DBlock block(&drawing_);
    DObject* expected = c.fill(block);
    for (Nesting nesting : {Nesting::Members, Nesting::Recurse}) {
      double whole = 0, limited = 0;
      DObject* found = block.FindNearest(cs, VPt(), whole, nullptr, nesting, nullptr, FrozenMembers::Skip);
      // The radius 1.0 lies below every raw distance but above every halved one, so the limited
      // search matches only if it tests the halved distance.
      EXPECT_EQ(block.FindNearest(cs, VPt(), limited, nullptr, nesting, nullptr, FrozenMembers::Skip, 1.0), found)
          << c.id;
      EXPECT_EQ(limited, whole) << c.id;
      EXPECT_DOUBLE_EQ(whole, c.distance) << c.id;
      // With Recurse the found object may be the inner point rather than the member that holds it,
      // so identity is checked only for Members.
      if (nesting == Nesting::Members) {
        EXPECT_EQ(found, expected) << c.id;
      }
    }
  }
}

TEST_F(RefPointTest, TheBoxIsThePlacedPoint) {
  const DRefPoint point(VPt(3, 4));
  VirtCoordSystem cs;
  cs.offset = VPt(10, 0);
  cs.scaleX = 2;
  const BoundingBox box = point.GetBoundingRect(cs);
  // x is 3 scaled by 2 plus the offset 10, giving 16; y stays 4, and the box collapses to that
  // single point.
  EXPECT_EQ(box.min, VPt(16, 4));
  EXPECT_EQ(box.max, VPt(16, 4));
}

TEST_F(RefPointTest, ANodeIsShownAlwaysAndAReferencePointByTheSwitch) {
  // Only the reference point carries RefPointClass, the flag the showRefPoint switch acts on.
  EXPECT_EQ(DRefPoint().flags, DObject::Live | DObject::RefPointClass);
  EXPECT_EQ(DNode().flags, DObject::Live);
}

// Record bytes of the common part of a new object without groups, then x, y.
Bytes PointRecord(uint16_t flags, double x, double y) {
  // Only the low byte of flags is placed, so this helper fits flag sets below 256.
  Bytes bytes = {0, 0, 0, 0, 1, 0, 0, 0, 0, static_cast<unsigned char>(flags), 0};
  for (double v : {x, y}) {
    // Each coordinate is appended as its 8 bit-pattern bytes, lowest first, x before y.
    const auto bits = std::bit_cast<uint64_t>(v);
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<unsigned char>(bits >> (8 * i)));
  }
  return bytes;
}

TEST_F(RefPointTest, FileRecordsAreTheCommonPartAndThePoint) {
  struct Case {
    std::unique_ptr<DRefPoint> written;
    uint16_t flags;
  };
  std::vector<Case> cases;
  cases.push_back({std::make_unique<DRefPoint>(VPt(1.25, -7.5)), DObject::Live | DObject::RefPointClass});
  // A large coordinate checks that the double round-trips bit for bit.
  cases.push_back({std::make_unique<DNode>(VPt(0.1, 3e10)), DObject::Live});
  for (Case& c : cases) {
    const VPt at = c.written->point;
    const Bytes bytes = Written([&](DwgFile& f) { c.written->Write(f); });
    EXPECT_EQ(bytes, PointRecord(c.flags, at.x, at.y));
    DRefPoint read;
    EXPECT_EQ(read.Read(Reading(bytes)), 1);
    EXPECT_EQ(read.point, at);
    EXPECT_EQ(read.flags, c.flags);
  }
}

TEST_F(RefPointTest, TheMemoryRecordIsTheFileRecordWithAllFlags) {
  DNode node(VPt(0.1, -0.2));
  // Marked is added so the stored record is checked to carry it too.
  node.flags |= DObject::Marked;
  std::vector<unsigned char> buffer;
  Vexa::MemoryWriter out(buffer);
  node.Store(out);
  size_t size = 0;
  // StoreSize adds to the value passed in, so it starts at zero and must equal the bytes Store
  // wrote.
  node.StoreSize(size);
  EXPECT_EQ(size, buffer.size());
  EXPECT_EQ(Bytes(buffer.begin(), buffer.end()), PointRecord(DObject::Live | DObject::Marked, 0.1, -0.2));
  DNode restored;
  Vexa::MemoryReader in(buffer.data(), buffer.size());
  EXPECT_EQ(restored.Restore(in), 1);
  EXPECT_EQ(restored.point, node.point);
  EXPECT_EQ(restored.flags, node.flags);
}

TEST_F(RefPointTest, MethodsMoveThePointIntoTheTarget) {
  const VPt from(2, 1);
  Angle quarter(90, true);
  VPt centre(1, 1);
  struct Case {
    const char* name;
    std::function<int(DRefPoint&, DRefPoint&)> run;
    VPt expected;
  };
  const Case cases[] = {
      {"move",
       [](DRefPoint& s, DRefPoint& t) {
         // (2, 1) moved by (3, -1) gives (5, 0).
         VectorMoveParam p{&t, VPt(3, -1)};
         return s.VectorMove(&p);
       },
       VPt(5, 0)},
      {"rotate",
       [&](DRefPoint& s, DRefPoint& t) {
         // (2, 1) lies at (1, 0) from the centre (1, 1); a quarter turn makes that (0, 1), giving
         // (1, 2).
         RotateParam p{&t, &quarter, &centre, nullptr};
         return s.Rotate(&p);
       },
       VPt(1, 2)},
      {"mirror",
       [](DRefPoint& s, DRefPoint& t) {
         // Mirroring across the line through (0, 0) and (1, 1) swaps x and y: (2, 1) becomes (1,
         // 2).
         MirrorParam p{&t, VPt(0, 0), VPt(1, 1), nullptr};
         return s.Mirror(&p);
       },
       VPt(1, 2)},
      {"scale",
       [](DRefPoint& s, DRefPoint& t) {
         // About (1, 0): x = (2 − 1)·2 + 1 = 3, y = (1 − 0)·(−3) + 0 = −3.
         ScaleParam p{&t, 2, -3, VPt(1, 0), nullptr};
         return s.Scale(&p);
       },
       VPt(3, -3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DRefPoint source(from);
    DRefPoint target;
    EXPECT_EQ(c.run(source, target), 1);
    // The source keeps its point; each method writes its result only into the target.
    EXPECT_EQ(source.point, from);
    // A tolerance is used because the rotation goes through sine and cosine.
    EXPECT_NEAR(target.point.x, c.expected.x, 1e-12);
    EXPECT_NEAR(target.point.y, c.expected.y, 1e-12);
  }
}

TEST_F(RefPointTest, TransformFirstPointAndClone) {
  DNode node(VPt(2, 1));
  node.color.SetOwn(5);
  VirtCoordSystem cs;
  cs.offset = VPt(10, 20);
  // The offset (10, 20) moves the node's (2, 1) to (12, 21).
  EXPECT_EQ(node.Transform(&cs), 1);
  EXPECT_EQ(node.point, VPt(12, 21));

  CharPointParam first{VPt(), 7};
  // The index 7 passed in comes back as 1, and the point is the node's transformed position.
  EXPECT_EQ(node.FirstCharPoint(&first), 1);
  EXPECT_EQ(first.point, VPt(12, 21));
  EXPECT_EQ(first.index, 1);

  DObject* clone = nullptr;
  EXPECT_EQ(node.Clone(&clone), 1);
  // Clone hands out a raw pointer, which the unique_ptr then deletes.
  std::unique_ptr<DObject> owned(clone);
  ASSERT_NE(dynamic_cast<DNode*>(clone), nullptr);
  EXPECT_EQ(static_cast<DNode*>(clone)->point, VPt(12, 21));
  EXPECT_EQ(*clone->color.Value(), 5);

  DRefPoint point(VPt(1, 1));
  EXPECT_EQ(point.Clone(&clone), 1);
  std::unique_ptr<DObject> ownedPoint(clone);
  // The exact type is compared, so a plain reference point must not clone into a node.
  EXPECT_EQ(typeid(*clone), typeid(DRefPoint));
}

TEST_F(RefPointTest, MirroringInAPointLeavesThePointAsItIs) {
  VPt p(0.1, 0.7);
  // The mirror line is given by two equal points, so it has no direction, and the point is left
  // exactly as it was.
  MirrorAbout(p, VPt(5, 5), VPt(5, 5));
  EXPECT_EQ(p, VPt(0.1, 0.7));
}

}  // namespace
