/*
 * Builds and frees the property descriptors of drawing objects. DObjectPropDesc binds groups,
 * visibility and colour, DBlockPD adds rid, and Register appends every property descriptor made
 * here to ObjectPDList. BuildObjectDescriptors creates the block descriptor before the point,
 * symbol and line ones, and ReleaseObjectDescriptors tears them down in the reverse order.
 */
#include "model/objects/object_descriptors.h"

#include "model/groups/prop_object.h"
#include "model/objects/d_block.h"
#include "model/objects/d_object.h"
#include "model/objects/line_descriptors.h"
#include "model/objects/point_symbol_descriptors.h"
#include "model/properties/pd_kinds.h"
#include "model/properties/pd_list.h"

namespace {

// Null until BuildObjectDescriptors and again after ReleaseObjectDescriptors, which is what
// DBlockDescriptor returns outside those times.
std::unique_ptr<DBlockPD> blockDescriptor;

// Returns the descriptor it appended, so a binding can register and use it in one expression.
template <class Kind>
Kind* Register(Kind* kind) {
  ObjectPDList().Append(kind);
  return kind;
}

}  // namespace

DObjectPropDesc::DObjectPropDesc(std::type_index type, int16_t classId, Vexa::String title)
    : PropObjectDescriptor(type, classId, std::move(title)) {
  AddBinding(
      prop::Groups.id, [](PropObject* object) -> void* { return &object->Groups(); }, nullptr,
      Register(new GroupListPD(prop::Groups)));
  AddProperty(prop::Visible.id, &DObject::visibility, Register(new YesNoNPD(prop::Visible)));
  AddProperty(prop::Color.id, &DObject::color, Register(new ColorNPD(prop::Color)));
}

DBlockPD::DBlockPD() : DBlockPD(Vexa::String(935, "Blok")) {}

DBlockPD::DBlockPD(Vexa::String title) : DBlockPD(typeid(DBlock), DBlock::ClassId, std::move(title)) {}

DBlockPD::DBlockPD(std::type_index type, int16_t classId, Vexa::String title)
    : DObjectPropDesc(type, classId, std::move(title)) {
  AddProperty(prop::Rid.id, &DBlock::rid, Register(new SimplePD<int16_t, IntProperty>(prop::Rid)));
}

std::unique_ptr<EObject> DBlockPD::NewObject() const { return std::make_unique<DBlock>(); }

void BuildObjectDescriptors() {
  blockDescriptor = std::make_unique<DBlockPD>();
  BuildPointAndSymbolDescriptors();
  BuildLineDescriptors();
}

void ReleaseObjectDescriptors() {
  ReleaseLineDescriptors();
  ReleasePointAndSymbolDescriptors();
  blockDescriptor.reset();
}

DBlockPD* DBlockDescriptor() { return blockDescriptor.get(); }
