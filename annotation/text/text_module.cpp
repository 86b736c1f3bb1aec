/*
 * Builds the one descriptor of texts. It registers a property kind for each DText field and binds
 * each kind by id, with the font bound to the whole DText instead of to a member. BuildTextModule
 * builds the font module before the descriptor, and ReleaseTextModule resets the descriptor before
 * releasing the fonts. AddDTextMethods fills a descriptor's method table with the text operations.
 */
#include "annotation/text/text_module.h"

#include "annotation/fonts/font_lists.h"
#include "annotation/fonts/font_names.h"
#include "annotation/text/d_text.h"
#include "annotation/text/font_property.h"
#include "annotation/text/string_pd.h"
#include "model/catalog/method_ids.h"
#include "model/catalog/nearest_char_point.h"
#include "model/catalog/object_descriptor.h"
#include "model/properties/pd_list.h"

namespace {

// Empty until BuildTextModule runs and again after ReleaseTextModule.
std::unique_ptr<DTextPD> textDescriptor;

}  // namespace

DTextPD::DTextPD() : DObjectPropDesc(typeid(DText), DText::ClassId, Vexa::String(893, "Tekst")) {
  // Each kind is registered first and the pointer kept, so that the bindings below can refer to it
  // by id.
  auto* text = RegisterObjectKind(new MLinePD(prop::Text));
  // CollectFontNames is passed as a function, so names are gathered only when a font editor first
  // needs them.
  auto* font = RegisterObjectKind(new FontPD(prop::Font, &CollectFontNames));
  auto* refPoint = RegisterObjectKind(new SimplePD<VPt, VPtProperty>(prop::TextReferencePoint));
  auto* height = RegisterObjectKind(new DoublePD(prop::TextHeight));
  auto* charWidth = RegisterObjectKind(new SimplePD<int16_t, IntProperty>(prop::CharWidth));
  auto* spacing = RegisterObjectKind(new SimplePD<int16_t, IntProperty>(prop::CharSpacing));
  auto* angle = RegisterObjectKind(new SimplePD<Angle, AngleProperty>(prop::TextAngle));
  // "Vpeto" (898) is a fourth alignment that the row does not offer.
  auto* alignment = RegisterObjectKind(new ListPD<char>(
      prop::Alignment,
      {Vexa::String(465, "Levo").CStr(), Vexa::String(466, "Desno").CStr(), Vexa::String(467, "Centrirano").CStr()}));
  auto* direction = RegisterObjectKind(
      new ListPD<char>(prop::Direction, {Vexa::String(468, "Vodoravno").CStr(), Vexa::String(469, "Navpično").CStr()}));
  auto* decoration = RegisterObjectKind(new ListPD<char>(
      prop::Additions, {Vexa::String(470, "Brez").CStr(), Vexa::String(471, "Podčrtano").CStr(),
                        Vexa::String(472, "Nadčrtano").CStr(), Vexa::String(473, "Okvir").CStr()}));
  auto* italic = RegisterObjectKind(
      new ListPD<char>(prop::Shape, {Vexa::String(902, "Pokončno").CStr(), Vexa::String(903, "Kurzivno").CStr()}));
  auto* proportional = RegisterObjectKind(new ListPD<char>(
      prop::LetterSpacing,
      {Vexa::String(905, "Neproporcionalno").CStr(), Vexa::String(906, "Propocionalno").CStr()}));
  auto* lineSpacing = RegisterObjectKind(new DoublePD(prop::LineSpacing));

  AddProperty(prop::Text.id, &DText::text, text);
  // The accessor returns the object itself as a DText, so FontPD and FontProperty see every field
  // they copy, not one member; no second accessor is given.
  AddBinding(prop::Font.id, [](PropObject* object) -> void* { return static_cast<DText*>(object); }, nullptr, font);
  AddProperty(prop::TextReferencePoint.id, &DText::refPoint, refPoint);
  AddProperty(prop::TextHeight.id, &DText::height, height);
  AddProperty(prop::CharWidth.id, &DText::charWidth, charWidth);
  AddProperty(prop::CharSpacing.id, &DText::spacing, spacing);
  AddProperty(prop::TextAngle.id, &DText::angle, angle);
  AddProperty(prop::Alignment.id, &DText::alignment, alignment);
  AddProperty(prop::Direction.id, &DText::direction, direction);
  AddProperty(prop::Additions.id, &DText::decoration, decoration);
  AddProperty(prop::Shape.id, &DText::italic, italic);
  AddProperty(prop::LetterSpacing.id, &DText::proportional, proportional);
  AddProperty(prop::LineSpacing.id, &DText::lineSpacing, lineSpacing);
}

// A new DText with its default fields.
std::unique_ptr<EObject> DTextPD::NewObject() const { return std::make_unique<DText>(); }

void BuildTextModule() {
  BuildFontModule();
  // Assigning a new descriptor destroys any one left from an earlier build.
  textDescriptor = std::make_unique<DTextPD>();
}

void ReleaseTextModule() {
  textDescriptor.reset();
  ReleaseFontModule();
}

// Returns a plain pointer; the descriptor stays owned by textDescriptor.
DTextPD* DTextDescriptor() { return textDescriptor.get(); }

void AddDTextMethods(ObjectDescriptor& descriptor) {
  // NearestCharPoint is bound to a free function, and every other method is a DText member.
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
