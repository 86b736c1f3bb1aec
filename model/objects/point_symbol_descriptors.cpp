/*
 * Builds the property descriptors of reference points, nodes and symbols, each adding its
 * properties and registering their descriptors in ObjectPDList. The three live in file-scope
 * pointers between BuildPointAndSymbolDescriptors and ReleasePointAndSymbolDescriptors, and the
 * accessors return null outside that span.
 */
#include "model/objects/point_symbol_descriptors.h"

#include "model/objects/d_node.h"
#include "model/objects/d_ref_point.h"
#include "model/objects/d_symbol.h"
#include "model/properties/pd_kinds.h"
#include "model/properties/pd_list.h"

namespace {

std::unique_ptr<DRefPointPD> refPointDescriptor;
std::unique_ptr<DNodePD> nodeDescriptor;
std::unique_ptr<DSymbolPD> symbolDescriptor;

// Appends the property descriptor to the object property list and hands it straight back to
// AddProperty.
template <class Kind>
Kind* Register(Kind* kind) {
  ObjectPDList().Append(kind);
  return kind;
}

}  // namespace

DRefPointPD::DRefPointPD() : DRefPointPD(Vexa::String(857, "Ref.točka")) {}

DRefPointPD::DRefPointPD(Vexa::String title) : DRefPointPD(typeid(DRefPoint), DRefPoint::ClassId, std::move(title)) {}

// Takes the type and class id so that a derived descriptor, such as the node's, gets the point
// property under its own class.
DRefPointPD::DRefPointPD(std::type_index type, int16_t classId, Vexa::String title)
    : DObjectPropDesc(type, classId, std::move(title)) {
  AddProperty(prop::Point.id, &DRefPoint::point, Register(new SimplePD<VPt, VPtProperty>(prop::Point)));
}

std::unique_ptr<EObject> DRefPointPD::NewObject() const { return std::make_unique<DRefPoint>(); }

DNodePD::DNodePD() : DNodePD(Vexa::String(982, "Vozlišče")) {}

// A node gets the point property through the reference point's constructor and differs only in
// type, class id, title and the object it makes.
DNodePD::DNodePD(Vexa::String title) : DRefPointPD(typeid(DNode), DNode::ClassId, std::move(title)) {}

std::unique_ptr<EObject> DNodePD::NewObject() const { return std::make_unique<DNode>(); }

DSymbolPD::DSymbolPD() : DSymbolPD(Vexa::String(851, "Simbol")) {}

// A symbol's properties are its block, position, rotation and the two scale factors.
DSymbolPD::DSymbolPD(Vexa::String title) : DObjectPropDesc(typeid(DSymbol), DSymbol::ClassId, std::move(title)) {
  AddProperty(prop::Symbol.id, &DSymbol::block_, Register(new SybPD(prop::Symbol)));
  AddProperty(prop::SymbolPosition.id, &DSymbol::position, Register(new SimplePD<VPt, VPtProperty>(prop::SymbolPosition)));
  AddProperty(prop::SymbolRotation.id, &DSymbol::rotation,
              Register(new SimplePD<Angle, AngleProperty>(prop::SymbolRotation)));
  AddProperty(prop::FactorX.id, &DSymbol::scaleX, Register(new DoublePD(prop::FactorX)));
  AddProperty(prop::FactorY.id, &DSymbol::scaleY, Register(new DoublePD(prop::FactorY)));
}

std::unique_ptr<EObject> DSymbolPD::NewObject() const { return std::make_unique<DSymbol>(); }

void BuildPointAndSymbolDescriptors() {
  // Calling this again replaces the descriptors and, by constructing them anew, registers their
  // properties again.
  refPointDescriptor = std::make_unique<DRefPointPD>();
  nodeDescriptor = std::make_unique<DNodePD>();
  symbolDescriptor = std::make_unique<DSymbolPD>();
}

void ReleasePointAndSymbolDescriptors() {
  // Released in reverse order of building.
  symbolDescriptor.reset();
  nodeDescriptor.reset();
  refPointDescriptor.reset();
}

// These return null before the descriptors are built and after they are released.
DRefPointPD* DRefPointDescriptor() { return refPointDescriptor.get(); }
DNodePD* DNodeDescriptor() { return nodeDescriptor.get(); }
DSymbolPD* DSymbolDescriptor() { return symbolDescriptor.get(); }
