#pragma once
// Where the members of a drawing pass can show, and the boxes the pass
// maps between a block's coordinates and the view's, to leave out what
// cannot show in the area drawn.

#include <optional>

#include "model/bounding_box.h"
#include "platform/win/windef.h"

class DBlock;
class DrawEnv;
class Group;
class VirtCoordSystem;

namespace owl {
class TColor;
}

// How far marks reach beyond their points, in pixels as the screen shows
// them: a node's dot, a reference point's cross.
constexpr int kMarkReach = 8;
// How far other members may draw beyond their reaches, in pixels: the
// rounding of points to pixels, and the smallest TrueType fonts (two
// pixels wide), whose glyphs are wider than their texts then.
constexpr int kInkPixels = 8;

// Where members can show in a pass: the view's world rectangle, which
// lines are cut to, and the context's clip box, which conics are tested
// against; grown by what a member draws beyond its reach (a mark, a pixel
// of rounding). Empty when the view's scale cannot tell.
std::optional<BoundingBox> ShownArea(const DrawEnv& env, const RECT* clipBox);

// The part of area (a pass's ShownArea) where members can show in the
// device rectangle band: what lies within a member's ink of it.
std::optional<BoundingBox> BandArea(const DrawEnv& env, const BoundingBox& area, const RECT& band);

bool IsIdentity(const VirtCoordSystem& cs);
bool IsFinite(const BoundingBox& box);
// Whether inner lies within outer, edges included.
bool Holds(const BoundingBox& outer, const BoundingBox& inner);
// The box of box's image under cs; a box of NaNs when any corner maps to
// a non-number.
BoundingBox MappedBox(const BoundingBox& box, const VirtCoordSystem& cs);
// The box of the points that cs maps into area; NaNs as above.
BoundingBox BackMappedBox(const BoundingBox& area, const VirtCoordSystem& cs);

// The box of the corners, grown to hold them; NaNs leave it as it was.
inline void Grow(BoundingBox& box, double minX, double minY, double maxX, double maxY) {
  if (minX < box.min.x) box.min.x = minX;
  if (minY < box.min.y) box.min.y = minY;
  if (maxX > box.max.x) box.max.x = maxX;
  if (maxY > box.max.y) box.max.y = maxY;
}

// The page a block's members keep to: a view's page filter applies to the
// block it shows, not to the blocks within.
const Group* PageOf(const DrawEnv& env, const DBlock& block);

// The colour marked members take in env: a drawing window's selection
// colour, unless the whole pass is in one colour already.
const owl::TColor* SelectionIn(const DrawEnv& env);
