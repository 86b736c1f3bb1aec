/*
 * Implements what every drawing object starts from: group membership, visibility and colour
 * values, the flag word, and the link to the owning block through which the drawing is found. File
 * and memory records both write groups, visibility, colour and flags in that order. The file
 * record drops the Marked bit, while the memory record keeps all flags. The geometric defaults
 * describe an object with no extent that is never picked, and ReachOf turns such a box into a
 * reach offered to every search.
 */
#include "model/objects/d_object.h"

#include <cfloat>
#include <cmath>

#include "model/document/drawing.h"
#include "model/memory_record.h"
#include "model/obj_file.h"
#include "model/objects/d_block.h"
#include "model/properties/property_ids.h"
#include "model/virt_coord_system.h"
#include "model/vpt.h"

DObject::DObject() = default;

DObject::DObject(const DObject& other) = default;

DObject::~DObject() {
  // The undo list (a deleted object kept for undo) and the drawing's
  // listeners may still name the object.
  if (Drawing* drawing = owner_ ? owner_->GetDrawing() : nullptr) drawing->ObjectDestroyed(this);
}

void DObject::UpdateFrozen() {
  // Any frozen group sets the bit and otherwise it is cleared, so the bit reflects the groups as
  // of this call.
  if (Groups().AnyFrozen())
    flags |= Frozen;
  else
    flags &= static_cast<uint16_t>(~Frozen);
}

void DObject::Write(DwgFile& file) const {
  Groups().Write(file);
  visibility.Write(file, *this, prop::Visible.id);
  color.Write(file, *this, prop::Color.id);
  file.WriteValue(static_cast<uint16_t>(flags & ~Marked));
}

int DObject::Read(DwgFile& file) {
  Groups().Read(file);
  visibility.Read(file, *this, prop::Visible.id);
  color.Read(file, *this, prop::Color.id);
  // The word is taken as written, so Marked is clear after a file read.
  flags = file.ReadValue<uint16_t>();
  return 1;
}

void DObject::VisitGroupValues(GroupValueVisit visit) {
  visit(prop::Visible.id, visibility.Ref());
  visit(prop::Color.id, color.Ref());
}

void DObject::VisitHeldObjects(HeldObjectVisit) {}

Drawing* DObject::GetDrawing() const { return owner_ ? owner_->GetDrawing() : nullptr; }

bool DObject::IsInRect(const VirtCoordSystem& cs, const BoundingBox& rect) const {
  BoundingBox box = GetBoundingRect(cs);
  // Only the two corners are checked. For the base's DBL_MAX box this holds only when rect itself
  // reaches DBL_MAX.
  return rect.Contains(box.min) && rect.Contains(box.max);
}

BoundingBox DObject::GetBoundingRect(const VirtCoordSystem&) const {
  return BoundingBox(VPt(DBL_MAX, DBL_MAX), VPt(DBL_MAX, DBL_MAX));
}

double DObject::Distance(const VirtCoordSystem&, const VPt&) const { return DBL_MAX; }

int DObject::Draw(DrawEnv&) const { return 1; }

PixelInk DObject::InkBelowAPixel(const DrawEnv&) const { return PixelInk{}; }

bool DObject::DrawDirect(DrawEnv&, DirectCanvas&) const { return false; }

void DObject::StoreSize(size_t&) const {}

void DObject::Store(Vexa::MemoryWriter&) const {}

int DObject::Restore(Vexa::MemoryReader&) { return 1; }

bool DObject::MayLieWithin(const VirtCoordSystem& cs, const VPt& point, double radius) const {
  // A box without extent (DBL_MAX corners, or the empty box) is far from
  // everything; a box of non-numbers is near.
  const BoundingBox box = GetBoundingRect(cs);
  return !(point.x <= box.min.x - radius || point.x >= box.max.x + radius || point.y <= box.min.y - radius ||
           point.y >= box.max.y + radius);
}

ObjectReach DObject::ReachOf(const VirtCoordSystem& cs, std::vector<const DBlock*>&) const {
  const BoundingBox box = GetBoundingRect(cs);
  // A class may measure distances without giving a box: an object without
  // extent is offered to every search, which measures it as the walk does.
  const bool extent = box.min.x <= box.max.x && box.min.y <= box.max.y && std::fabs(box.min.x) < DBL_MAX &&
                      std::fabs(box.min.y) < DBL_MAX && std::fabs(box.max.x) < DBL_MAX && std::fabs(box.max.y) < DBL_MAX;
  // Example: the base box has all corners at DBL_MAX and fails the finiteness checks. A box with
  // min.x 5 and max.x 2 fails the order check. Both become Everywhere.
  return extent ? ObjectReach::Of(box) : ObjectReach::Everywhere();
}

bool DObject::IsVisible() const {
  if (!IsLive() || *visibility.Value() == 0) return false;
  if ((flags & (ConstructionAid | RefPointClass)) == 0) return true;
  // Only objects hidden by a display switch need their drawing.
  const Drawing* drawing = GetDrawing();
  // An object in no block has no display switches to obey and counts as shown.
  if (!drawing) return true;
  if ((flags & ConstructionAid) && !drawing->showConstAid) return false;
  if ((flags & RefPointClass) && !drawing->showRefPoint) return false;
  return true;
}

size_t DObject::CommonStoreSize() const {
  // Must sum the same records that StoreCommon writes, including the whole flag word.
  return static_cast<size_t>(Groups().StoreSize()) + GrpValue<char>::StoreSize() + GrpValue<int16_t>::StoreSize() +
         sizeof(flags);
}

void DObject::StoreCommon(Vexa::MemoryWriter& out) const {
  Groups().Store(out);
  visibility.Write(out, *this, prop::Visible.id);
  color.Write(out, *this, prop::Color.id);
  out.WriteValue(flags);
}

void DObject::RestoreCommon(Vexa::MemoryReader& in) {
  Drawing* drawing = owner_ ? owner_->GetDrawing() : nullptr;
  // Without an owner or a drawing, the group reader receives null instead of the drawing's groups.
  Groups().ReadFromMemory(drawing ? &drawing->groups : nullptr, in);
  visibility.Read(in, *this, prop::Visible.id);
  color.Read(in, *this, prop::Color.id);
  flags = in.ReadValue<uint16_t>();
}
