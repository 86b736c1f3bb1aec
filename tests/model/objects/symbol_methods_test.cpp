/*
 * Checks the symbol object's methods against worked placements: characteristic points and the
 * snap, transforms that write a moved copy into a target, block queries, replacement and cloning,
 * the descriptors' property order, and the walk over reference points. Picture and
 * AddNestedPicture rebuild what a symbol draws from its characteristic-point walk and from the
 * coordinate systems composed for nested symbols. The table test then compares the picture after
 * Mirror, Scale or Transform with the same transformation applied point by point to the picture
 * before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "model/catalog/method_ids.h"
#include "model/catalog/point_params.h"
#include "model/catalog/transform_params.h"
#include "model/objects/ref_point_cursor.h"
#include "model/point_transforms.h"
#include "model/virt_coord_system.h"
#include "model/properties/ispd.h"
#include "tests/model/objects/symbol_fixture.h"

namespace {

using SymbolMethodsTest = SymbolTest;

// Only reference points and nodes are characteristic points; the mark is skipped. With position
// (10,0) and scaleX 2, the point (1,0) lands at (12,0) and the node (0,1) at (10,1), and index
// counts the points returned so far, starting at 1.
TEST_F(SymbolMethodsTest, CharacteristicPointsAreTheBlocksReferencePointsPlaced) {
  XBlock* block = libraries_.AddOwn("okno");
  AddMark(*block, VPt(9, 9));
  AddRefPoint(*block, VPt(1, 0));
  block->Add(std::make_unique<DNode>(VPt(0, 1)));
  DSymbol symbol;
  symbol.SetBlock(block);
  symbol.position = VPt(10, 0);
  symbol.scaleX = 2;

  CharPointParam param{VPt(), 0};
  EXPECT_EQ(symbol.FirstCharPoint(&param), 1);
  EXPECT_EQ(param.point, VPt(12, 0));
  EXPECT_EQ(param.index, 1);
  EXPECT_EQ(symbol.NextCharPoint(&param), 1);
  EXPECT_EQ(param.point, VPt(10, 1));
  EXPECT_EQ(param.index, 2);
  EXPECT_EQ(symbol.NextCharPoint(&param), 0);

  // A symbol with no block has no points, so the first call already returns 0.
  DSymbol empty;
  EXPECT_EQ(empty.FirstCharPoint(&param), 0);
}

// Each transform called on source here writes into the symbol its parameter names, carrying the
// block, turn, scales and colour, and leaves source as it was.
TEST_F(SymbolMethodsTest, TransformsMoveThePlacementIntoTheTarget) {
  XBlock* block = libraries_.AddOwn("okno");
  DSymbol source;
  source.SetBlock(block);
  source.position = VPt(2, 1);
  source.rotation = Angle(10, true);
  source.scaleX = 2;
  source.scaleY = 3;
  source.color.SetOwn(4);

  DSymbol moved;
  VectorMoveParam move{&moved, VPt(1, 1)};
  EXPECT_EQ(source.VectorMove(&move), 1);
  EXPECT_EQ(moved.position, VPt(3, 2));
  EXPECT_EQ(moved.Block(), block);
  EXPECT_EQ(moved.rotation, source.rotation);
  EXPECT_EQ(moved.scaleY, 3);
  EXPECT_EQ(*moved.color.Value(), 4);

  DSymbol rotated(source);
  Angle quarter(90, true);
  VPt centre(1, 1);
  // (2,1) lies (1,0) from the centre (1,1); a quarter turn makes that (0,1), so the position
  // becomes (1,2) and the turn 10+90.
  RotateParam rotate{&rotated, &quarter, &centre, nullptr};
  EXPECT_EQ(source.Rotate(&rotate), 1);
  EXPECT_NEAR(rotated.position.x, 1, 1e-12);
  EXPECT_NEAR(rotated.position.y, 2, 1e-12);
  EXPECT_EQ(rotated.rotation.Degrees(), 100);

  DSymbol mirrored(source);
  // The axis is the y axis: x changes sign, the turn 10 becomes 180-10=170, and the flip is kept
  // by negating scaleY rather than scaleX.
  MirrorParam mirror{&mirrored, VPt(0, 0), VPt(0, 5), nullptr};
  EXPECT_EQ(source.Mirror(&mirror), 1);
  EXPECT_EQ(mirrored.position, VPt(-2, 1));
  EXPECT_NEAR(mirrored.rotation.Degrees(), 170, 1e-12);
  EXPECT_EQ(mirrored.scaleX, 2);
  EXPECT_EQ(mirrored.scaleY, -3);

  DSymbol scaled(source);
  // About (1,0), the point (2,1) is (1,1) away; factors (2,-1) make that (2,-1), giving position
  // (3,-1), while the scales multiply to 4 and -3.
  ScaleParam scale{&scaled, 2, -1, VPt(1, 0), nullptr};
  EXPECT_EQ(source.Scale(&scale), 1);
  EXPECT_EQ(scaled.position, VPt(3, -1));
  EXPECT_EQ(scaled.scaleX, 4);
  EXPECT_EQ(scaled.scaleY, -3);

  // The earlier calls wrote only into their targets; Transform alone changes the symbol it is
  // called on.
  EXPECT_EQ(source.position, VPt(2, 1));
  VirtCoordSystem cs;
  cs.offset = VPt(5, 5);
  EXPECT_EQ(source.Transform(&cs), 1);
  EXPECT_EQ(source.position, VPt(7, 6));
}

TEST_F(SymbolMethodsTest, BlockQueriesAndReplacement) {
  XBlock* oldBlock = libraries_.AddOwn("staro");
  XBlock* newBlock = libraries_.AddOwn("novo");
  DSymbol symbol;
  symbol.SetBlock(oldBlock);
  EXPECT_EQ(symbol.UsesBlock(oldBlock), 1);
  EXPECT_EQ(symbol.UsesBlock(newBlock), 0);
  // The first field is the block to be replaced: the symbol does not use newBlock, so this call
  // keeps its block yet still returns 1.
  ReplaceBlockParam other{newBlock, oldBlock};
  EXPECT_EQ(symbol.ReplaceBlock(&other), 1);
  EXPECT_EQ(symbol.Block(), oldBlock);
  ReplaceBlockParam replace{oldBlock, newBlock};
  EXPECT_EQ(symbol.ReplaceBlock(&replace), 1);
  EXPECT_EQ(symbol.Block(), newBlock);

  DObject* clone = nullptr;
  EXPECT_EQ(symbol.Clone(&clone), 1);
  // Clone hands ownership of the new object to the caller.
  std::unique_ptr<DObject> owned(clone);
  EXPECT_EQ(static_cast<DSymbol*>(clone)->Block(), newBlock);
}

TEST_F(SymbolMethodsTest, DescriptorsBindTheirPropertiesInOrder) {
  struct Case {
    const ObjectDescriptor* descriptor;
    int16_t classId;
    const char* title;  // the language module's text wins
    std::vector<int16_t> properties;
  };
  // Property ids must come in exactly this order; for the symbol, 144 is the row that holds its
  // block.
  const Case cases[] = {
      {DRefPointDescriptor(), 4178, "Referenčna točka", {5, 11, 10, 20}},
      {DNodeDescriptor(), 4133, "Vozlišče", {5, 11, 10, 20}},
      {DSymbolDescriptor(), 4162, "Simbol", {5, 11, 10, 144, 145, 149, 147, 148}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.classId);
    ASSERT_NE(c.descriptor, nullptr);
    EXPECT_EQ(c.descriptor->ClassId(), c.classId);
    EXPECT_STREQ(c.descriptor->GetTitle(), c.title);
    std::vector<int16_t> ids;
    for (const ISPD* row = c.descriptor->Properties().Head(); row; row = row->Next()) ids.push_back(row->Id());
    EXPECT_EQ(ids, c.properties);
  }
  // NewObject must give a symbol whose scale starts at 1, not 0.
  auto node = DNodeDescriptor()->NewObject();
  EXPECT_NE(dynamic_cast<DNode*>(node.get()), nullptr);
  auto symbol = DSymbolDescriptor()->NewObject();
  ASSERT_NE(dynamic_cast<DSymbol*>(symbol.get()), nullptr);
  EXPECT_EQ(static_cast<DSymbol*>(symbol.get())->scaleX, 1.0);
}

TEST_F(SymbolMethodsTest, ThePropertyOfTheBlockIsTheSymbolsBlock) {
  XBlock* block = libraries_.AddOwn("okno");
  DSymbol symbol;
  symbol.SetBlock(block);
  // Walks the rows to the one with id 144 and reads the symbol's value through it.
  const ISPD* row = DSymbolDescriptor()->Properties().Head();
  while (row && row->Id() != 144) row = row->Next();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(*static_cast<XBlock**>(row->ValueIn(&symbol)), block);
}

TEST_F(SymbolMethodsTest, TurnsKeepTheRotationInOneTurnAndTheSnapFindsPlacedReferencePoints) {
  // Registers the symbol's methods so that app_.CallMethod can dispatch the calls below.
  AddDSymbolMethods(*DSymbolDescriptor());
  XBlock* block = libraries_.AddOwn("vrata");
  AddRefPoint(*block, VPt(1, 0));
  AddRefPoint(*block, VPt(5, 0));
  DSymbol* symbol = AddSymbol(root_, block, VPt(100, 0));
  symbol->rotation = Angle(30, true);

  DSymbol target(*symbol);
  // Mirroring about the x axis turns 30 into -30, kept as 330 inside one turn, with scaleY -1
  // carrying the flip.
  MirrorParam mirror{&target, VPt(0, 0), VPt(1, 0), nullptr};
  EXPECT_EQ(app_.CallMethod(method::Mirror, symbol, &mirror), 1);
  EXPECT_NEAR(target.rotation.Degrees(), 330, 1e-12);
  EXPECT_EQ(target.scaleX, 1);
  EXPECT_EQ(target.scaleY, -1);

  symbol->rotation = Angle(350, true);
  Angle turn(20, true);
  VPt centre;
  RotateParam rotate{&target, &turn, &centre, nullptr};
  // 350+20 is 370, which is kept as 10.
  EXPECT_EQ(app_.CallMethod(method::Rotate, symbol, &rotate), 1);
  EXPECT_NEAR(target.rotation.Degrees(), 10, 1e-12);

  symbol->rotation = Angle(0, true);
  // The placed points are (101,0) and (105,0); from (104,1) they lie about 3.16 and 1.41 away, so
  // the snap gives (105,0).
  SnapPointParam snap{VPt(104, 1), VPt()};
  EXPECT_EQ(app_.CallMethod(method::NearestCharPoint, symbol, &snap), 1);
  EXPECT_EQ(snap.result, VPt(105, 0));
}

// The picture a symbol draws: its block's reference points as the snap
// places them, and those of the symbols inside, however deep, through the
// systems composed for them as drawing composes them.
void AddNestedPicture(const DBlock& block, const VirtCoordSystem& cs, std::vector<VPt>& picture) {
  // Recurses into each nested symbol's block with the composed system, so it only ends for blocks
  // that do not place each other in a cycle, as here.
  for (const DObject* member = block.First(); member; member = member->Next()) {
    const auto* inner = dynamic_cast<const DSymbol*>(member);
    // Symbols without a block add nothing, such as the door's handle in rows with no handle turn.
    if (!inner || !inner->Block()) continue;
    const VirtCoordSystem placed = inner->ComposeCoordSystem(cs);
    for (const DObject* p = inner->Block()->First(); p; p = p->Next())
      if (const auto* point = dynamic_cast<const DRefPoint*>(p)) picture.push_back(placed.Transform(point->point));
    AddNestedPicture(*inner->Block(), placed, picture);
  }
}

std::vector<VPt> Picture(DSymbol& symbol) {
  std::vector<VPt> picture;
  CharPointParam walk;
  // The symbol's own points come from its characteristic-point walk, the same points the snap
  // uses.
  for (int more = symbol.FirstCharPoint(&walk); more == 1; more = symbol.NextCharPoint(&walk))
    picture.push_back(walk.point);
  // Block() is dereferenced, so the symbol needs a block. Nested points follow in depth-first
  // member order, so the pictures of two copies line up index by index.
  AddNestedPicture(*symbol.Block(), symbol.ComposeCoordSystem(VirtCoordSystem()), picture);
  return picture;
}

// Mirror, scale and map leave the picture that the same transformation
// makes of the picture before: asymmetric sets of reference points, so that
// a turn cannot pass for a mirror, in the door's block and, in the nested
// rows, in a handle placed in the door and a screw placed in the handle.
// Unequal factors over a turn other than a quarter would shear, which a
// turn and two factors cannot hold: a mirror and a map that keeps shapes
// are exact all the same, and a scale whose factors differ in sign is no
// worse than the same scale by their sizes.
TEST_F(SymbolMethodsTest, MirrorScaleAndMapTransformThePictureAsDrawn) {
  XBlock* door = libraries_.AddOwn("vrata");
  for (const VPt p : {VPt(1, 0), VPt(0, 1), VPt(2, 3)}) AddRefPoint(*door, p);
  XBlock* handle = libraries_.AddOwn("kljuka");
  for (const VPt p : {VPt(1, 0), VPt(0, 2)}) AddRefPoint(*handle, p);
  XBlock* screw = libraries_.AddOwn("vijak");
  for (const VPt p : {VPt(1, 1), VPt(-2, 0)}) AddRefPoint(*screw, p);
  // The screw's unequal factors and sign flip make the nested rows test composition through a
  // stretched, mirrored system.
  DSymbol* screwInHandle = AddSymbol(*handle, screw, VPt(1, 2));
  screwInHandle->rotation = Angle(50, true);
  screwInHandle->scaleX = 3;
  screwInHandle->scaleY = -1;
  // On the door's base: the handle's base lands on the door's position.
  DSymbol* handleInDoor = AddSymbol(*door, nullptr, VPt(0.5, 0));
  // Mirror uses a and b as the axis; Scale uses a as the centre with sx and sy; Map builds a
  // coordinate system from a, b, sx, sy and csTurn.
  enum Kind { Mirror, Scale, Map };
  struct Case {
    const char* what;
    Kind kind;
    double turn, fx, fy;  // the door's
    VPt a, b;             // mirror: the axis; scale: the centre; map: origin, offset
    double sx, sy, csTurn;
    std::optional<double> handleTurn = {};  // nested rows
    // When false, the row only has to be no worse than the same scale by the factors' sizes.
    bool exact = true;
    std::optional<VPt> handleAt = {};  // the handle's (1, 0) after, from the door's position
  };
  const Case cases[] = {
      {"mirror about the y axis", Mirror, 0, 1, 1, VPt(0, 0), VPt(0, 5), 1, 1, 0},
      {"mirror about the x axis, turned 30", Mirror, 30, 2, 3, VPt(0, 0), VPt(1, 0), 1, 1, 0},
      {"mirror about a slanted line", Mirror, 100, -1, 2, VPt(1, 1), VPt(4, 3), 1, 1, 0},
      {"scale (2, 1) of a quarter turn", Scale, 90, 1, 1, VPt(0, 0), VPt(), 2, 1, 0},
      {"scale (2, 3) of three quarters", Scale, 270, 1, -2, VPt(1, -1), VPt(), 2, 3, 0},
      {"scale (2, -1) of a half turn", Scale, 180, 1, 1, VPt(1, 1), VPt(), 2, -1, 0},
      {"scale (-2, 2) mirrors a turn of 30", Scale, 30, 1, 2, VPt(3, 0), VPt(), -2, 2, 0},
      {"map turned a quarter", Map, 0, 1, 1, VPt(), VPt(), 1, 1, 90},
      {"map scaled (2, 1), symbol turned a quarter", Map, 90, 1, 3, VPt(1, 2), VPt(-4, 5), 2, 1, 30},
      {"map mirrored, symbol turned 30", Map, 30, 2, 3, VPt(0, 0), VPt(7, 0), 1, -1, 45},
      {"map scaled (3, 3) and turned", Map, 200, 1, -1, VPt(2, 2), VPt(0, 1), 3, 3, 120},
      {"(2, 1) mirrored about the x axis turns a handle of 30 the other way", Mirror, 0, 2, 1, VPt(0, 0),
       VPt(1, 0), 1, 1, 0, 30, true, VPt(1.732, -0.500)},
      {"(2, 3) turned 30 mirrored about a slanted line, handle turned 30", Mirror, 30, 2, 3, VPt(1, 1),
       VPt(4, 3), 1, 1, 0, 30},
      {"mirrored (-1, 2) mirrored again, handle turned 100", Mirror, 100, -1, 2, VPt(0, 0), VPt(0, 5), 1, 1, 0,
       100},
      {"(2, 3) mirrored about a slanted line, handle turned a quarter", Mirror, 20, 2, 3, VPt(0, 0), VPt(1, 2), 1,
       1, 0, 90},
      {"mirrored (-2, 1) mirrored again, handle turned three quarters", Mirror, 45, -2, 1, VPt(2, 0), VPt(2, 1),
       1, 1, 0, 270},
      {"map mirrored and turned, handle turned 30 in (2, 3)", Map, 30, 2, 3, VPt(0, 0), VPt(7, 0), 1, -1, 45, 30},
      {"map scaled (-2, 2) and turned, handle turned 60", Map, 200, 1, -2, VPt(1, 1), VPt(0, 3), -2, 2, 10, 60},
      {"scale (-2, 2) of (2, 1), handle turned 30", Scale, 30, 2, 1, VPt(3, 0), VPt(), -2, 2, 0, 30},
      {"scale (2, -1) of a turn of 30", Scale, 30, 1, 1, VPt(3, 0), VPt(), 2, -1, 0, {}, false},
      {"scale (2, -1) of (2, 1) turned 40, handle turned 30", Scale, 40, 2, 1, VPt(0, 0), VPt(), 2, -1, 0, 30,
       false},
      {"scale (-3, 1) of (1, 2) turned 100, handle turned a quarter", Scale, 100, 1, 2, VPt(1, -1), VPt(), -3, 1,
       0, 90, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without a handle turn, the handle symbol has no block and the picture is the door's three
    // points; with one, the handle's two and the screw's two make seven.
    handleInDoor->SetBlock(c.handleTurn ? handle : nullptr);
    handleInDoor->rotation = Angle(c.handleTurn.value_or(0), true);
    DSymbol source;
    source.SetBlock(door);
    source.position = VPt(3, 2);
    source.base = VPt(0.5, 0);
    source.rotation = Angle(c.turn, true);
    source.scaleX = c.fx;
    source.scaleY = c.fy;
    const std::vector<VPt> before = Picture(source);
    ASSERT_EQ(before.size(), c.handleTurn ? 7u : 3u);

    // The largest distance of the picture after the transformation with
    // these factors from the picture before so transformed.
    const auto error = [&](double sx, double sy, DSymbol& target) {
      VirtCoordSystem cs;
      cs.origin = c.a;
      cs.offset = c.b;
      cs.scaleX = sx;
      cs.scaleY = sy;
      cs.SetRotation(Angle(c.csTurn, true));
      // Both parameter structs are built on every call, but only the one for the row's kind is
      // used.
      MirrorParam mirror{&target, c.a, c.b};
      ScaleParam scale{&target, sx, sy, c.a};
      // Mirror and Scale are called on the source and write into target, while Map transforms
      // target, a copy of the source, in place.
      const int done = c.kind == Mirror  ? source.Mirror(&mirror)
                       : c.kind == Scale ? source.Scale(&scale)
                                         : target.Transform(&cs);
      EXPECT_EQ(done, 1);
      const std::vector<VPt> after = Picture(target);
      EXPECT_EQ(after.size(), before.size());
      double worst = 0;
      // Uses the shorter length, so a size mismatch already reported above cannot index past
      // either picture.
      for (size_t i = 0; i < std::min(after.size(), before.size()); ++i) {
        VPt p = before[i];
        if (c.kind == Mirror) MirrorAbout(p, c.a, c.b);
        if (c.kind == Scale) ScaleAbout(p, c.a, sx, sy);
        if (c.kind == Map) p = cs.Transform(p);
        worst = std::max(worst, p.Distance(after[i]));
      }
      return worst;
    };
    // A fresh copy for each row, so the target starts from the source's placement and block.
    DSymbol target(source);
    const double worst = error(c.sx, c.sy, target);
    if (c.exact) {
      EXPECT_LT(worst, 1e-9);
    } else {
      DSymbol bySizes(source);
      // The 1e-9 lets equal errors pass despite rounding.
      EXPECT_LE(worst, error(std::fabs(c.sx), std::fabs(c.sy), bySizes) + 1e-9);
    }
    // In the first nested row, the handle's (1,0) turned 30 is (0.866,0.5). Its position and the
    // door's base, both (0.5,0), cancel. The door's (2,1) gives (1.732,0.5), and the mirror about
    // the x axis gives (1.732,-0.5) from the door's position.
    if (c.handleAt) {
      const VirtCoordSystem placed = target.ComposeCoordSystem(VirtCoordSystem());
      const VPt at = handleInDoor->ComposeCoordSystem(placed).Transform(VPt(1, 0)) - target.position;
      // The tolerance is 1e-3 because the expected values are given to three decimals.
      EXPECT_NEAR(at.x, c.handleAt->x, 1e-3);
      EXPECT_NEAR(at.y, c.handleAt->y, 1e-3);
    }
  }
}

}  // namespace

namespace {

// A mirror needs an axis: about two equal points the symbol keeps its
// place and its turn, as lines and dimensions do.
TEST_F(SymbolMethodsTest, MirroringAboutTwoEqualPointsChangesNothing) {
  XBlock* block = libraries_.AddOwn("okno");
  DSymbol source;
  source.SetBlock(block);
  source.position = VPt(2, 1);
  source.rotation = Angle(30, true);
  DSymbol target(source);
  MirrorParam mirror{&target, VPt(5, 5), VPt(5, 5)};
  // Mirror still reports success, but the target must come out unchanged from the copy it was.
  EXPECT_EQ(source.Mirror(&mirror), 1);
  EXPECT_EQ(target.position, VPt(2, 1));
  EXPECT_DOUBLE_EQ(target.rotation.Degrees(), 30.0);
  EXPECT_EQ(target.scaleX, 1.0);
  EXPECT_EQ(target.scaleY, 1.0);
}

// The walk goes on from where it stands, skipping deleted and unfinished
// reference points; a record filled elsewhere (no cursor) is counted on
// from the head.
TEST_F(SymbolMethodsTest, TheWalkResumesOverLiveReferencePointsOnly) {
  XBlock* block = libraries_.AddOwn("okno");
  AddRefPoint(*block, VPt(1, 0));
  auto* deleted = static_cast<DRefPoint*>(block->Add(std::make_unique<DRefPoint>(VPt(7, 7))));
  // Clearing Live with NotSaved set marks a deleted point, and clearing Live alone an unfinished
  // one; the walk must skip both.
  deleted->flags = static_cast<uint16_t>((deleted->flags | DObject::NotSaved) & ~DObject::Live);
  auto* unfinished = static_cast<DRefPoint*>(block->Add(std::make_unique<DRefPoint>(VPt(8, 8))));
  unfinished->flags = static_cast<uint16_t>(unfinished->flags & ~DObject::Live);
  AddRefPoint(*block, VPt(2, 0));
  AddRefPoint(*block, VPt(3, 0));
  DSymbol symbol;
  symbol.SetBlock(block);

  CharPointParam walk;
  std::vector<VPt> points;
  for (int more = symbol.FirstCharPoint(&walk); more == 1; more = symbol.NextCharPoint(&walk))
    points.push_back(walk.point);
  EXPECT_EQ(points, (std::vector<VPt>{VPt(1, 0), VPt(2, 0), VPt(3, 0)}));

  // Index 2 with no cursor means two live points already walked. The next call returns the third
  // live one, (3,0), and the call after it ends the walk.
  CharPointParam counted{VPt(), 2};
  EXPECT_EQ(symbol.NextCharPoint(&counted), 1);
  EXPECT_EQ(counted.point, VPt(3, 0));
  EXPECT_EQ(symbol.NextCharPoint(&counted), 0);

  RefPointCursor cursor;
  std::vector<VPt> handles;
  // The symbol has no offset, turn or scale, so the cursor walk over the block must yield the same
  // live points in the same order.
  for (bool more = FindFirstRefPoint(*block, cursor); more; more = FindNextRefPoint(*block, cursor))
    handles.push_back(cursor.point);
  EXPECT_EQ(handles, points);
}

}  // namespace
