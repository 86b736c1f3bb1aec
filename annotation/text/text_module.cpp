#include "annotation/text/text_module.h"

#include "annotation/fonts/font_lists.h"
#include "annotation/text/d_text.h"
#include "model/catalog/method_ids.h"
#include "model/catalog/nearest_char_point.h"
#include "model/catalog/object_descriptor.h"

namespace {

std::unique_ptr<DTextPD> textDescriptor;

}  // namespace

DTextPD::DTextPD() : DObjectPropDesc(typeid(DText), DText::ClassId, Vexa::String(893, "Tekst")) {}

std::unique_ptr<EObject> DTextPD::NewObject() const { return std::make_unique<DText>(); }

void BuildTextModule() {
  BuildFontModule();
  textDescriptor = std::make_unique<DTextPD>();
}

void ReleaseTextModule() {
  textDescriptor.reset();
  ReleaseFontModule();
}

DTextPD* DTextDescriptor() { return textDescriptor.get(); }

void AddDTextMethods(ObjectDescriptor& descriptor) {
  descriptor.AddMethods({
      Method::Member(method::Clone, &DText::Clone),
      Method::Member(method::FirstCharPoint, &DText::FirstCharPoint),
      Method::Function(method::NearestCharPoint, &FindNearestCharacteristicPoint),
      Method::Member(method::VectorMove, &DText::VectorMove),
      Method::Member(method::Transform, &DText::Transform),
      Method::Member(method::Rotate, &DText::Rotate),
      Method::Member(method::Scale, &DText::Scale),
  });
}
