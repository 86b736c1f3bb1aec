/*
 * Implements the registry entry of one class: bound properties are kept in binding order and
 * turned into editor rows by FillPropertyList, while methods sit in a table keyed by id, which
 * CallMethod searches before running the handler.
 */
#include "model/catalog/object_descriptor.h"

#include <utility>

#include "model/catalog/sorted_lookup.h"
#include "model/properties/pd_list.h"
#include "model/properties/property_box.h"
#include "model/properties/property_descriptor.h"

ObjectDescriptor::ObjectDescriptor(std::type_index type, int16_t classId, Vexa::String title)
    : type_(type), classId_(classId), title_(std::move(title)) {}

ObjectDescriptor::~ObjectDescriptor() = default;

void ObjectDescriptor::AddBinding(int16_t id, ISPD::Locator where, ISPD::GroupLocator groupWhere,
                                  PropertyDescriptor* descriptor) {
  // With no descriptor given, the one registered for the id in ObjectPDList is taken.
  if (!descriptor) descriptor = ObjectPDList().Find(id);
  properties_.Append(new ISPD(id, descriptor, std::move(where), std::move(groupWhere)));
}

void ObjectDescriptor::FillPropertyList(PropertyList& list, PropObject* object, unsigned char flags,
                                        owl::TWindow* parent) const {
  for (ISPD* binding = properties_.Head(); binding; binding = binding->Next()) {
    // Each binding makes its own editor row for this object, with the caller's flags and parent
    // window.
    PropertyBox* row = binding->CreateEditor(object, flags, parent);
    if (!row) continue;  // a kind without a row
    row->SetValueWidth(binding->Descriptor()->Width());
    list.Append(row);
  }
}

int ObjectDescriptor::AddMethod(Method method) {
  // Entries without a handler are not stored, so an entry added here can be called.
  if (!method.HasHandler()) return -1;
  return methods_.Add(std::move(method));
}

void ObjectDescriptor::AddMethods(std::initializer_list<Method> methods) {
  for (const Method& method : methods) AddMethod(method);
}

bool ObjectDescriptor::HasMethod(int32_t id) const { return FindMethod(id) != nullptr; }

// FindByKey binary-searches the sorted table and returns only an exact id match.
const Method* ObjectDescriptor::FindMethod(int32_t id) const { return FindByKey(methods_, id); }

int ObjectDescriptor::CallMethod(int32_t id, EObject* object, void* param) const {
  const Method* method = FindMethod(id);
  // -1 keeps "no such method" apart from a handler's refusal, which returns 0.
  if (!method) return -1;
  return method->Call(object, param);
}

const char* ObjectDescriptor::GetTitle() const { return title_.CStr(); }

// The base class creates nothing; creatable classes override this.
std::unique_ptr<EObject> ObjectDescriptor::NewObject() const { return nullptr; }
