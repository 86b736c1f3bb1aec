/*
 * Registers hatches with the object model: it builds their property descriptor and attaches their
 * method table. The descriptor holds four rows: a fill type row bound to the whole DSraf, then the
 * Y spacing, X spacing and angle rows bound to DSraf fields. BuildHatchModule registers the
 * circular contour-part factory and creates the descriptor, which is owned at file scope.
 * ReleaseHatchModule destroys it, and DSrafDescriptor hands out a non-owning pointer that is null
 * before the build and after the release.
 */
#include "annotation/hatch/hatch_module.h"

#include "annotation/hatch/cp_circle.h"
#include "annotation/hatch/d_sraf.h"
#include "annotation/hatch/sraf_typ_property.h"
#include "model/catalog/method_ids.h"
#include "model/catalog/object_descriptor.h"
#include "model/properties/pd_list.h"

namespace {

// Sole owner of the descriptor; the pointer from DSrafDescriptor is valid only while this holds
// it.
std::unique_ptr<DSrafPD> hatchDescriptor;

}  // namespace

DSrafPD::DSrafPD() : DObjectPropDesc(typeid(DSraf), DSraf::ClassId, Vexa::String(931, "Šrafura")) {
  // The kinds registered here are handed to the bindings below, one per row.
  auto* distanceY = RegisterObjectKind(new DoublePD(prop::HatchDistanceY));
  auto* distanceX = RegisterObjectKind(new DoublePD(prop::HatchDistanceX));
  auto* angle = RegisterObjectKind(new SimplePD<Angle, AngleProperty>(prop::HatchAngle));
  // SrafTypProperty indexes these labels by fill type value, so their order must follow the fill
  // type numbering. The fill type row's binding returns the object itself, so that row edits the
  // whole hatch rather than one field.
  auto* fillType = RegisterObjectKind(new SrafTypPD(
      prop::FillType,
      {Vexa::String(850, "Polno").CStr(), Vexa::String(833, "Črta").CStr(), Vexa::String(851, "Simbol").CStr()}));
  // The fill type first: applying it sets the angle and spacing its
  // template implies, which the rows after it may then override.
  AddBinding(prop::FillType.id, [](PropObject* object) -> void* { return static_cast<DSraf*>(object); }, nullptr,
             fillType);
  AddProperty(prop::HatchDistanceY.id, &DSraf::ySpacing, distanceY);
  AddProperty(prop::HatchDistanceX.id, &DSraf::xSpacing, distanceX);
  AddProperty(prop::HatchAngle.id, &DSraf::angle, angle);
}

std::unique_ptr<EObject> DSrafPD::NewObject() const { return std::make_unique<DSraf>(); }

void BuildHatchModule() {
  // Lets the contour readers create circular parts from their kind.
  ContourPart::RegisterKind(CPCircle::CircleKind, &CPCircle::Create);
  hatchDescriptor = std::make_unique<DSrafPD>();
}

// From here on DSrafDescriptor returns null.
void ReleaseHatchModule() { hatchDescriptor.reset(); }

DSrafPD* DSrafDescriptor() { return hatchDescriptor.get(); }

void AddDSrafMethods(ObjectDescriptor& descriptor) {
  // Each method id is bound to the DSraf member that carries it out.
  descriptor.AddMethods({
      Method::Member(method::Clone, &DSraf::Clone),
      Method::Member(method::VectorMove, &DSraf::VectorMove),
      Method::Member(method::Transform, &DSraf::Transform),
      Method::Member(method::Rotate, &DSraf::Rotate),
      Method::Member(method::Mirror, &DSraf::Mirror),
      Method::Member(method::Scale, &DSraf::Scale),
      Method::Member(method::UsesBlock, &DSraf::UsesBlock),
      Method::Member(method::ReplaceBlock, &DSraf::ReplaceBlock),
  });
}
