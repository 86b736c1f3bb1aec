/*
 * Builds the one descriptor through which a dimension's properties are edited and stored. It
 * registers a property kind for each DimensionData field and for the value text, then binds each
 * property id to the place its value occupies in a DDimension. DimensionData fields are reached as
 * DDimension members through Own, and text fields through the dimension's text member.
 * BuildDimensionModule creates the descriptor and ReleaseDimensionModule destroys it;
 * DDimensionDescriptor hands it out in between. AddDDimensionMethods fills a method table with the
 * dimension's members and the shared nearest-point finder.
 */
#include "annotation/dimension/dimension_module.h"

#include "annotation/dimension/d_dimension.h"
#include "annotation/text/string_pd.h"
#include "model/catalog/method_ids.h"
#include "model/catalog/nearest_char_point.h"
#include "model/catalog/object_descriptor.h"
#include "model/properties/pd_kinds.h"
#include "model/properties/pd_list.h"

namespace {

// Set by BuildDimensionModule, reset by ReleaseDimensionModule.
std::unique_ptr<DDimensionPD> dimensionDescriptor;

// The fields of DimensionData as members of the dimension.
template <class V>
V DDimension::*Own(V DimensionData::*member) {
  // This cast compiles only when DimensionData is an unambiguous, non-virtual base of DDimension.
  // The resulting pointer then names the same field inside any dimension.
  return static_cast<V DDimension::*>(member);
}

}  // namespace

DDimensionPD::DDimensionPD() : DObjectPropDesc(typeid(DDimension), DDimension::ClassId, Vexa::String(930, "Kota")) {
  // The kinds registered here are kept so that AddProperty and BindText below can pair each one
  // with the field it edits.
  auto* refPoint = RegisterObjectKind(new SimplePD<VPt, VPtProperty>(prop::DimReferencePoint));
  // ComputeMark reads markKind 0 and 1 as arrows, 2 as a tick, and anything else as a circle of
  // radius markSize.
  auto* mark = RegisterObjectKind(new ListPD<char>(
      prop::DimMark, {Vexa::String(474, "Prazna puščica").CStr(), Vexa::String(475, "Polna puščica").CStr(),
                      Vexa::String(476, "Črtica").CStr(), Vexa::String(477, "Krogec").CStr()}));
  // ComputeMark shows the first mark for visibleMarks 0 or 2, and the second for 1 or 2.
  auto* visibleMarks = RegisterObjectKind(new ListPD<char>(
      prop::DimVisibleMarks,
      {Vexa::String(919, "Prvi").CStr(), Vexa::String(920, "Drugi").CStr(), Vexa::String(921, "Oba").CStr()}));
  auto* markSize = RegisterObjectKind(new DoublePD(prop::DimMarkSize));
  auto* text = RegisterObjectKind(new StringPD(prop::DimText));
  auto* extension1 = RegisterObjectKind(new DoublePD(prop::DimExtension1));
  auto* extension2 = RegisterObjectKind(new DoublePD(prop::DimExtension2));
  // With extLineType 0, ExtensionAt runs an extension line's inner part the full line length; any
  // other value makes it mirror the overhang.
  auto* extLineType = RegisterObjectKind(new ListPD<char>(
      prop::DimAidLineType, {Vexa::String(478, "Do objekta").CStr(), Vexa::String(479, "Kratka").CStr()}));
  auto* overhang = RegisterObjectKind(new DoublePD(prop::DimAidExtension));
  auto* length1 = RegisterObjectKind(new DoublePD(prop::DimAidLength1));
  auto* length2 = RegisterObjectKind(new DoublePD(prop::DimAidLength2));

  AddProperty(prop::DimReferencePoint.id, Own(&DimensionData::refPoint), refPoint);
  AddProperty(prop::DimMark.id, Own(&DimensionData::markKind), mark);
  AddProperty(prop::DimMarkSize.id, Own(&DimensionData::markSize), markSize);
  AddProperty(prop::DimVisibleMarks.id, Own(&DimensionData::visibleMarks), visibleMarks);
  // Only the text itself gets a kind of its own; the font and text-shape bindings below reuse
  // kinds that are already registered under their ids.
  BindText(prop::DimText.id, &DText::text, text);
  AddProperty(prop::DimExtension1.id, Own(&DimensionData::extension1), extension1);
  AddProperty(prop::DimExtension2.id, Own(&DimensionData::extension2), extension2);
  AddProperty(prop::DimAidLineType.id, Own(&DimensionData::extLineType), extLineType);
  AddProperty(prop::DimAidExtension.id, Own(&DimensionData::extLineOverhang), overhang);
  AddProperty(prop::DimAidLength1.id, Own(&DimensionData::extLineLength1), length1);
  AddProperty(prop::DimAidLength2.id, Own(&DimensionData::extLineLength2), length2);
  // The value text's font and shape take the kinds the text module
  // registered.
  AddBinding(
      prop::Font.id, [](PropObject* object) -> void* { return &static_cast<DDimension*>(object)->text; }, nullptr,
      nullptr);
  // These bindings pass no kind, so they depend on the text module having registered one under
  // each id first.
  BindText(prop::TextHeight.id, &DText::height);
  BindText(prop::CharWidth.id, &DText::charWidth);
  BindText(prop::CharSpacing.id, &DText::spacing);
  BindText(prop::Additions.id, &DText::decoration);
  BindText(prop::Shape.id, &DText::italic);
  BindText(prop::LetterSpacing.id, &DText::proportional);
}

template <class V>
void DDimensionPD::BindText(int16_t id, V DText::*member, PropertyDescriptor* kind) {
  // The lambda captures member by value, so each binding reaches its own DText field in whichever
  // dimension it is given.
  AddBinding(
      id, [member](PropObject* object) -> void* { return &(static_cast<DDimension*>(object)->text.*member); },
      nullptr, kind);
}

std::unique_ptr<EObject> DDimensionPD::NewObject() const { return std::make_unique<DDimension>(); }

// Calling this again replaces the descriptor and destroys the earlier one.
void BuildDimensionModule() { dimensionDescriptor = std::make_unique<DDimensionPD>(); }

void ReleaseDimensionModule() { dimensionDescriptor.reset(); }

DDimensionPD* DDimensionDescriptor() { return dimensionDescriptor.get(); }

void AddDDimensionMethods(ObjectDescriptor& descriptor) {
  // Nearest characteristic point is the only entry bound to a free function; the others call
  // DDimension members.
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
