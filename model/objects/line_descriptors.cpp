/*
 * Builds the property descriptors of lines, circles and ellipses; each one ties a property id to a
 * member field and to a property kind. Kinds created here are appended to ObjectPDList, which owns
 * them. The ellipse creates only its radius and rotation kinds and takes the rest from the circle
 * descriptor, so the circle must be built first with those properties already added. The three
 * descriptors live in file-level pointers: BuildLineDescriptors sets them and
 * ReleaseLineDescriptors resets them in reverse order.
 */
#include "model/objects/line_descriptors.h"

#include "model/angle.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_common_line.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"
#include "model/properties/ispd.h"
#include "model/properties/pd_kinds.h"
#include "model/properties/pd_list.h"
#include "model/vpt.h"

namespace {

using PointPD = SimplePD<VPt, VPtProperty>;
using AnglePD = SimplePD<Angle, AngleProperty>;

// Owned here; the accessors hand out raw pointers, which are null before building and after
// release.
std::unique_ptr<DLinePD> lineDescriptor;
std::unique_ptr<DCirclePD> circleDescriptor;
std::unique_ptr<DEllipsePD> ellipseDescriptor;

// Kinds that object descriptors create are owned by ObjectPDList.
template <class Kind>
Kind* Register(Kind* kind) {
  // The list takes ownership, and the same pointer is returned so it can be passed straight to
  // AddProperty.
  ObjectPDList().Append(kind);
  return kind;
}

PropertyDescriptor* KindOf(const ObjectDescriptor& descriptor, int16_t id) {
  // Null when the descriptor has no binding for the id; otherwise the kind that binding uses.
  const ISPD* binding = descriptor.Properties().Find(id);
  return binding ? binding->Descriptor() : nullptr;
}

}  // namespace

DCommonLinePD::DCommonLinePD(std::type_index type, int16_t classId, Vexa::String title)
    : DObjectPropDesc(type, classId, std::move(title)) {
  // Width and type use group kinds, so they can follow a group's value; the line, circle and
  // ellipse descriptors all get them through this base.
  AddProperty(prop::LineWidth.id, &DCommonLine::width, Register(new GroupPD<double, DoubleProperty>(prop::LineWidth)));
  AddProperty(prop::LineType.id, &DCommonLine::lineType,
              Register(new GroupPD<char, LineTypeProperty>(prop::LineType)));
}

DLinePD::DLinePD() : DLinePD(Vexa::String(833, "Črta")) {}

DLinePD::DLinePD(Vexa::String title) : DCommonLinePD(typeid(DLine), DLine::ClassId, std::move(title)) {
  // Start and end use simple point kinds, unlike the group kinds for width and type.
  AddProperty(prop::LineStart.id, &DLine::t1, Register(new PointPD(prop::LineStart)));
  AddProperty(prop::LineEnd.id, &DLine::t2, Register(new PointPD(prop::LineEnd)));
}

std::unique_ptr<EObject> DLinePD::NewObject() const { return std::make_unique<DLine>(); }

DCirclePD::DCirclePD() : DCirclePD(Vexa::String(852, "Krog")) {}

DCirclePD::DCirclePD(Vexa::String title) : DCommonLinePD(typeid(DCircle), DCircle::ClassId, std::move(title)) {
  AddProperty(prop::Centre.id, &DCircle::centre, Register(new PointPD(prop::Centre)));
  AddProperty(prop::Radius.id, &DCircle::radius, Register(new DoublePD(prop::Radius)));
  AddProperty(prop::StartAngle.id, &DCircle::start, Register(new AnglePD(prop::StartAngle)));
  AddProperty(prop::EndAngle.id, &DCircle::end, Register(new AnglePD(prop::EndAngle)));
  // The sector offers four text choices and the chord two; both are stored in a char field.
  AddProperty(prop::Sector.id, &DCircle::cutOut,
              Register(new ListPD<char>(prop::Sector, {Vexa::String(470, "Brez").CStr(),
                                                       Vexa::String(814, "Prva črta").CStr(),
                                                       Vexa::String(815, "Druga črta").CStr(),
                                                       Vexa::String(816, "Obe črti").CStr()})));
  AddProperty(prop::Chord.id, &DCircle::chord,
              Register(new ListPD<char>(prop::Chord,
                                        {Vexa::String(157, "Ne").CStr(), Vexa::String(156, "Da").CStr()})));
}

std::unique_ptr<EObject> DCirclePD::NewObject() const { return std::make_unique<DCircle>(); }

DEllipsePD::DEllipsePD(const DCirclePD& circle) : DEllipsePD(circle, Vexa::String(873, "Elipsa")) {}

DEllipsePD::DEllipsePD(const DCirclePD& circle, Vexa::String title)
    : DCommonLinePD(typeid(DEllipse), DEllipse::ClassId, std::move(title)) {
  AddProperty(prop::RadiusA.id, &DEllipse::a, Register(new DoublePD(prop::RadiusA)));
  AddProperty(prop::RadiusB.id, &DEllipse::b, Register(new DoublePD(prop::RadiusB)));
  AddProperty(prop::EllipseRotation.id, &DEllipse::rotation, Register(new AnglePD(prop::EllipseRotation)));
  // Reusing the circle's kinds gives both classes one shared kind object per property; KindOf
  // passes null for a property the circle lacks.
  AddProperty(prop::Centre.id, &DEllipse::centre, KindOf(circle, prop::Centre.id));
  AddProperty(prop::StartAngle.id, &DEllipse::start, KindOf(circle, prop::StartAngle.id));
  AddProperty(prop::EndAngle.id, &DEllipse::end, KindOf(circle, prop::EndAngle.id));
  AddProperty(prop::Sector.id, &DEllipse::cutOut, KindOf(circle, prop::Sector.id));
  AddProperty(prop::Chord.id, &DEllipse::chord, KindOf(circle, prop::Chord.id));
}

std::unique_ptr<EObject> DEllipsePD::NewObject() const { return std::make_unique<DEllipse>(); }

void BuildLineDescriptors() {
  lineDescriptor = std::make_unique<DLinePD>();
  circleDescriptor = std::make_unique<DCirclePD>();
  // Built after the circle, since the ellipse takes kinds from it.
  ellipseDescriptor = std::make_unique<DEllipsePD>(*circleDescriptor);
}

void ReleaseLineDescriptors() {
  // Released in the reverse order of building: the ellipse goes before the circle whose kinds it
  // borrowed, though ObjectPDList owns those kinds.
  ellipseDescriptor.reset();
  circleDescriptor.reset();
  lineDescriptor.reset();
}

DLinePD* DLineDescriptor() { return lineDescriptor.get(); }
DCirclePD* DCircleDescriptor() { return circleDescriptor.get(); }
DEllipsePD* DEllipseDescriptor() { return ellipseDescriptor.get(); }
