#include "annotation/hatch/hatch_module.h"

#include "annotation/hatch/cp_circle.h"
#include "annotation/hatch/d_sraf.h"
#include "model/catalog/method_ids.h"
#include "model/catalog/object_descriptor.h"

namespace {

std::unique_ptr<DSrafPD> hatchDescriptor;

}  // namespace

DSrafPD::DSrafPD() : DObjectPropDesc(typeid(DSraf), DSraf::ClassId, Vexa::String(931, "Šrafura")) {}

std::unique_ptr<EObject> DSrafPD::NewObject() const { return std::make_unique<DSraf>(); }

void BuildHatchModule() {
  ContourPart::RegisterKind(CPCircle::CircleKind, &CPCircle::Create);
  hatchDescriptor = std::make_unique<DSrafPD>();
}

void ReleaseHatchModule() { hatchDescriptor.reset(); }

DSrafPD* DSrafDescriptor() { return hatchDescriptor.get(); }

void AddDSrafMethods(ObjectDescriptor& descriptor) {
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
