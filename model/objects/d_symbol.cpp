#include "model/objects/d_symbol.h"

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <vector>

#include "model/blocks/block_libraries.h"
#include "model/blocks/x_block.h"
#include "model/catalog/method_ids.h"
#include "model/catalog/nearest_char_point.h"
#include "model/catalog/object_descriptor.h"
#include "model/catalog/point_params.h"
#include "model/catalog/transform_params.h"
#include "model/document/drawing.h"
#include "model/objects/block_walk.h"
#include "model/objects/display_list.h"
#include "model/objects/d_ref_point.h"
#include "model/objects/exact_class.h"
#include "model/objects/ref_point_cursor.h"
#include "model/point_transforms.h"
#include "model/view/draw_env.h"
#include "model/virt_coord_system.h"

namespace {

BlockLibraries* LibrariesOf(const Drawing* drawing) { return drawing ? drawing->blockLibraries : nullptr; }

// The library file of a block from a library file; null for the drawing's
// own blocks.
const char* LibraryFileOf(const XBlock& block) {
  const BlockLibraries* libraries = LibrariesOf(block.GetDrawing());
  return libraries ? libraries->LibraryFileName(block) : nullptr;
}

BoundingBox EmptyBox() { return BoundingBox(VPt(DBL_MAX, DBL_MAX), VPt(-DBL_MAX, -DBL_MAX)); }

}  // namespace

DSymbol::DSymbol() = default;

namespace {

// Whether the angle is a whole number of quarter turns.
bool IsQuarterTurn(const Angle& angle, bool* odd) {
  const double quarters = angle.Degrees() / 90.0;
  const double whole = std::round(quarters);
  *odd = std::fmod(std::fabs(whole), 2.0) == 1.0;
  return std::fabs(quarters - whole) <= 1e-12;
}

}  // namespace

VirtCoordSystem DSymbol::ComposeCoordSystem(const VirtCoordSystem& cs) const {
  // A turn and two factors hold the product when cs scales both axes alike
  // or the symbol turns by quarters: then the fitted placement is exact.
  // Otherwise the symbol is sheared and the product keeps it exactly.
  bool odd = false;
  if (!cs.HasInnerRotation() && (std::fabs(cs.scaleX) == std::fabs(cs.scaleY) || IsQuarterTurn(rotation, &odd)))
    return FittedCoordSystem(cs);
  VirtCoordSystem composed;
  composed.offset = cs.Transform(position);
  composed.origin = base;
  // cs's factors times its inner rotation and the symbol's turn, times the
  // symbol's factors; cs's own turn goes on after them.
  const Angle turn = cs.InnerRotation() + rotation;
  const double c = turn.Cos(), s = turn.Sin();
  composed.SetLinear(cs.scaleX * c * scaleX, -cs.scaleX * s * scaleY, cs.scaleY * s * scaleX, cs.scaleY * c * scaleY);
  composed.SetRotation(composed.Rotation() + cs.Rotation());
  return composed;
}

VirtCoordSystem DSymbol::FittedCoordSystem(const VirtCoordSystem& cs) const {
  VirtCoordSystem composed;
  composed.offset = cs.Transform(position);
  composed.origin = base;
  // cs's factors act after the symbol's turn. Factors of opposite signs are
  // a mirror times factors of their sizes, and the mirror passes through the
  // turn as a turn the other way, exactly; so a mirrored symbol draws the
  // mirror of what it drew before. The sizes after a turn that is not a
  // quarter would shear, which a turn and two factors cannot hold: they are
  // taken as they stand. After an odd quarter turn each size acts on the
  // other axis, and keeps its own factor's sign.
  const double csX = cs.scaleX, csY = cs.scaleY;
  const Angle turn = cs.HasInnerRotation() ? cs.InnerRotation() + rotation : rotation;
  bool odd = false;
  const bool oddQuarter = IsQuarterTurn(turn, &odd) && odd;
  const bool mirrors = csX * csY < 0;
  composed.SetRotation((mirrors ? -turn : turn) + cs.Rotation());
  composed.scaleX = scaleX * (oddQuarter ? std::copysign(csY, csX) : csX);
  composed.scaleY = scaleY * (oddQuarter ? std::copysign(csX, csY) : csY);
  return composed;
}

double DSymbol::Distance(const VirtCoordSystem& cs, const VPt& p) const {
  double nearest = DBL_MAX;
  WalkPlaced(*this, cs, [&](const DObject& object, const VirtCoordSystem& system) {
    const double d = object.Distance(system, p);
    if (d < nearest) nearest = d;
    return true;
  });
  return nearest;
}

BoundingBox DSymbol::GetBoundingRect(const VirtCoordSystem& cs) const {
  BoundingBox box = EmptyBox();
  WalkPlaced(*this, cs, [&box](const DObject& object, const VirtCoordSystem& system) {
    box |= object.GetBoundingRect(system);
    return true;
  });
  return box;
}

bool DSymbol::MayLieWithin(const VirtCoordSystem& cs, const VPt& p, double radius) const {
  return !WalkPlaced(*this, cs, [&](const DObject& object, const VirtCoordSystem& system) {
    return !object.MayLieWithin(system, p, radius);
  });
}

ObjectReach DSymbol::ReachOf(const VirtCoordSystem& cs, std::vector<const DBlock*>& walked) const {
  return ReachOfPlaced(*this, cs, walked);
}

const XBlock* DSymbol::BlockToDraw() const {
  // Read and dropped once each: the bands of a pass draw a symbol at once.
  std::atomic_ref<XBlock*> kept(block_);
  XBlock* block = kept.load(std::memory_order_relaxed);
  if (!block || !Owner()) return nullptr;
  // A symbol inside the block it places, and one placing a drawing's top
  // block, could never be drawn to the end.
  if (block == Owner() || (block->name.IsEmpty() && !LibraryFileOf(*block))) {
    kept.store(nullptr, std::memory_order_relaxed);
    return nullptr;
  }
  return block;
}

int DSymbol::Draw(DrawEnv& env) const {
  DisplayList::DrawSymbol(env, *this);
  return 1;
}

Vexa::String DSymbol::GetBlockName() const {
  if (!block_) return Vexa::String();
  Vexa::String name(block_->name);
  if (const char* file = LibraryFileOf(*block_)) {
    name.Append("@");
    name.Append(file);
  }
  return name;
}

void DSymbol::SetBlock(XBlock* block) {
  block_ = block;
  unresolvedInternal_ = true;
  unresolvedFile_ = Vexa::String();
  unresolvedName_ = Vexa::String();
}

DSymbol::Link DSymbol::CurrentLink() const {
  if (block_) {
    const char* file = LibraryFileOf(*block_);
    return Link{file == nullptr, file, block_->name.CStr()};
  }
  if (!unresolvedName_.IsEmpty())
    return Link{unresolvedInternal_, unresolvedInternal_ ? nullptr : unresolvedFile_.CStr(), unresolvedName_.CStr()};
  return Link{};
}

void DSymbol::LinkTo(Drawing* drawing, bool internal, const Vexa::String& file, const Vexa::String& name) {
  SetBlock(nullptr);
  if (internal && name.IsEmpty()) return;
  BlockLibraries* libraries = LibrariesOf(drawing);
  if (XBlock* found = libraries ? libraries->FindBlock(internal ? nullptr : file.CStr(), name.CStr()) : nullptr) {
    block_ = found;
    return;
  }
  unresolvedInternal_ = internal;
  if (!internal) unresolvedFile_ = file;
  unresolvedName_ = name;
}

void DSymbol::AssignTo(DSymbol& target) const {
  if (&target == this) return;
  target.Groups() = Groups();
  // The target keeps its own place in the drawing: a copy that follows the
  // cursor stays unplaced and unmarked however the source is.
  constexpr uint16_t kOwnState = Live | Marked | NotSaved;
  target.flags = static_cast<uint16_t>((flags & ~kOwnState) | (target.flags & kOwnState));
  target.visibility = visibility;
  target.color = color;
  target.position = position;
  target.base = base;
  target.rotation = rotation;
  target.scaleX = scaleX;
  target.scaleY = scaleY;
  target.block_ = block_;
  target.unresolvedInternal_ = unresolvedInternal_;
  target.unresolvedFile_ = unresolvedFile_;
  target.unresolvedName_ = unresolvedName_;
}

int DSymbol::Clone(DObject** clone) const {
  *clone = new DSymbol(*this);
  return 1;
}

bool DSymbol::NextReferencePoint(CharPointParam& param) const {
  if (!block_) return false;
  RefPointCursor cursor;
  cursor.current = static_cast<const DRefPoint*>(param.cursor);
  // A record without a cursor (filled by another caller) is resumed by
  // counting from the head.
  if (!cursor.current && param.index > 0) {
    for (int skipped = 0; skipped < param.index; ++skipped)
      if (!FindNextRefPoint(*block_, cursor)) return false;
  }
  if (!FindNextRefPoint(*block_, cursor)) return false;
  param.point = ComposeCoordSystem(VirtCoordSystem()).Transform(cursor.point);
  param.cursor = cursor.current;
  ++param.index;
  return true;
}

int DSymbol::FirstCharPoint(CharPointParam* param) {
  CharPointParam first;
  if (!NextReferencePoint(first)) return 0;
  *param = first;
  return 1;
}

int DSymbol::NextCharPoint(CharPointParam* param) { return NextReferencePoint(*param) ? 1 : 0; }

int DSymbol::VectorMove(VectorMoveParam* param) {
  auto* target = AsExactly<DSymbol>(param->target);
  if (!target) return 0;
  AssignTo(*target);
  target->position = position + param->vector;
  return 1;
}

int DSymbol::Transform(VirtCoordSystem* cs) {
  // The system's turn, scale and mirror go into the symbol's own, so that
  // a symbol taken out of a broken-up one is drawn as it was.
  const VirtCoordSystem placed = FittedCoordSystem(*cs);
  Angle turn = placed.Rotation();
  position = placed.offset;
  rotation = turn.Normalize();
  scaleX = placed.scaleX;
  scaleY = placed.scaleY;
  return 1;
}

int DSymbol::Rotate(RotateParam* param) {
  auto* target = AsExactly<DSymbol>(param->target);
  if (!target) return 0;
  VPt moved = position;
  RotateAbout(moved, *param->centre, *param->angle);
  target->position = moved;
  target->rotation = (rotation + *param->angle).Normalize();
  return 1;
}

int DSymbol::Mirror(MirrorParam* param) {
  auto* target = AsExactly<DSymbol>(param->target);
  if (!target) return 0;
  // Two equal points give no axis: the symbol stays as it is.
  if (param->axis1 == param->axis2) {
    target->position = position;
    target->rotation = rotation;
    target->scaleX = scaleX;
    target->scaleY = scaleY;
    return 1;
  }
  VPt moved = position;
  MirrorAbout(moved, param->axis1, param->axis2);
  // Mirroring about an axis at angle d is the turn by 2d after a flip of
  // the y axis, and the flip passes through the turn as a turn the other
  // way: the picture is mirrored by the Y factor's sign.
  const Angle axis = Angle::OfVector(param->axis2 - param->axis1);
  target->position = moved;
  target->rotation = (axis + axis - rotation).Normalize();
  target->scaleX = scaleX;
  target->scaleY = -scaleY;
  return 1;
}

int DSymbol::Scale(ScaleParam* param) {
  auto* target = AsExactly<DSymbol>(param->target);
  if (!target) return 0;
  VPt moved = position;
  ScaleAbout(moved, param->centre, param->sx, param->sy);
  // The factors act along the drawing's axes, not the symbol's: they are
  // composed with the turn as a coordinate system's are.
  VirtCoordSystem scaling;
  scaling.scaleX = param->sx;
  scaling.scaleY = param->sy;
  const VirtCoordSystem placed = FittedCoordSystem(scaling);
  Angle turn = placed.Rotation();
  target->position = moved;
  target->rotation = turn.Normalize();
  target->scaleX = placed.scaleX;
  target->scaleY = placed.scaleY;
  return 1;
}

int DSymbol::UsesBlock(XBlock* block) { return block_ == block ? 1 : 0; }

int DSymbol::ReplaceBlock(ReplaceBlockParam* param) {
  if (block_ == param->oldBlock && block_ != param->newBlock) SetBlock(param->newBlock);
  return 1;
}

void AddDSymbolMethods(ObjectDescriptor& descriptor) {
  descriptor.AddMethods({
      Method::Member(method::Clone, &DSymbol::Clone),
      Method::Member(method::FirstCharPoint, &DSymbol::FirstCharPoint),
      Method::Member(method::NextCharPoint, &DSymbol::NextCharPoint),
      Method::Member(method::VectorMove, &DSymbol::VectorMove),
      Method::Member(method::Transform, &DSymbol::Transform),
      Method::Member(method::Rotate, &DSymbol::Rotate),
      Method::Member(method::Mirror, &DSymbol::Mirror),
      Method::Member(method::Scale, &DSymbol::Scale),
      Method::Member(method::UsesBlock, &DSymbol::UsesBlock),
      Method::Member(method::ReplaceBlock, &DSymbol::ReplaceBlock),
      Method::Function(method::NearestCharPoint, &FindNearestCharacteristicPoint),
  });
}
