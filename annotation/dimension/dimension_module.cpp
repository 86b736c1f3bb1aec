#include "annotation/dimension/dimension_module.h"

#include "annotation/dimension/d_dimension.h"
#include "model/catalog/method_ids.h"
#include "model/catalog/nearest_char_point.h"
#include "model/catalog/object_descriptor.h"

namespace {

std::unique_ptr<DDimensionPD> dimensionDescriptor;

}  // namespace

DDimensionPD::DDimensionPD() : DObjectPropDesc(typeid(DDimension), DDimension::ClassId, Vexa::String(930, "Kota")) {}

std::unique_ptr<EObject> DDimensionPD::NewObject() const { return std::make_unique<DDimension>(); }

void BuildDimensionModule() { dimensionDescriptor = std::make_unique<DDimensionPD>(); }

void ReleaseDimensionModule() { dimensionDescriptor.reset(); }

DDimensionPD* DDimensionDescriptor() { return dimensionDescriptor.get(); }

void AddDDimensionMethods(ObjectDescriptor& descriptor) {
  descriptor.AddMethods({
      Method::Member(method::Clone, &DDimension::Clone),
      Method::Member(method::FirstCharPoint, &DDimension::FirstSnapPoint),
      Method::Function(method::NearestCharPoint, &FindNearestCharacteristicPoint),
      Method::Member(method::VectorMove, &DDimension::VectorMove),
      Method::Member(method::Transform, &DDimension::Transform),
      Method::Member(method::EndPoint, &DDimension::EndPoint),
      Method::Member(method::Mirror, &DDimension::Mirror),
  });
}
