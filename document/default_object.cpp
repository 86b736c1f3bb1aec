/*
 * Stores the default object's line width and line type after its base object part and lists them
 * to group-value visitors. It also keeps the one property descriptor that the module builds and
 * releases.
 */
#include "document/default_object.h"

#include <memory>

#include "model/obj_file.h"
#include "model/properties/property_ids.h"

namespace {

// Null until BuildDefaultObjectDescriptor runs and again after ReleaseDefaultObjectDescriptor;
// building again replaces the earlier descriptor.
std::unique_ptr<DefaultObjectPD> descriptor;

}  // namespace

// Read takes the values back in this same order, so the two must change together.
void DefaultObject::Write(DwgFile& file) const {
  DObject::Write(file);
  width.Write(file, *this, prop::LineWidth.id);
  lineType.Write(file, *this, prop::LineType.id);
}

// The result is always 1; the base part's result is not looked at.
int DefaultObject::Read(DwgFile& file) {
  DObject::Read(file);
  width.Read(file, *this, prop::LineWidth.id);
  lineType.Read(file, *this, prop::LineType.id);
  return 1;
}

void DefaultObject::VisitGroupValues(GroupValueVisit visit) {
  DObject::VisitGroupValues(visit);
  visit(prop::LineWidth.id, width.Ref());
  visit(prop::LineType.id, lineType.Ref());
}

// Registers the same property ids that Write, Read and VisitGroupValues use.
DefaultObjectPD::DefaultObjectPD()
    : DObjectPropDesc(typeid(DefaultObject), DefaultObject::ClassId, Vexa::String("Privzete lastnosti")) {
  AddProperty(prop::LineWidth.id, &DefaultObject::width);
  AddProperty(prop::LineType.id, &DefaultObject::lineType);
}

DefaultObjectPD* DefaultObjectDescriptor() { return descriptor.get(); }

void BuildDefaultObjectDescriptor() { descriptor = std::make_unique<DefaultObjectPD>(); }

void ReleaseDefaultObjectDescriptor() { descriptor.reset(); }
