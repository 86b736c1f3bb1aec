#pragma once
// The property kinds: each edits one value type, makes new values in the
// type's undefined form and moves values to and from files.
//
// The row classes named as template arguments are the property window's.

#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <utility>

#include "model/array.h"
#include "model/groups/prop_object.h"
#include "model/properties/group_property.h"
#include "model/properties/list_property.h"
#include "model/properties/picture_rows.h"
#include "model/properties/property_descriptor.h"
#include "model/properties/property_ids.h"
#include "model/properties/property_messages.h"
#include "model/properties/undefined_values.h"
#include "model/properties/text_property.h"
#include "model/properties/value_stream.h"


// The name of a property: the language module's text, else the built-in.
Vexa::String PropertyName(const PropertyInfo& info);

// A kind whose values are of type T, held on the heap.
template <class T>
class ValuePD : public PropertyDescriptor {
 public:
  using PropertyDescriptor::PropertyDescriptor;
  explicit ValuePD(const PropertyInfo& info) : PropertyDescriptor(info.id, PropertyName(info), info.width) {}

  PropertyBox* CreateEditor(void*, PropObject*, unsigned char, owl::TWindow*) const override { return nullptr; }
  void* NewValue() const override { return new T(UndefinedValue<T>()); }
  void DeleteValue(void* value) const override { Free(value); }
  ValueFreer Freer() const override { return &Free; }
  void CopyValue(void* target, const void* source) const override {
    *static_cast<T*>(target) = *static_cast<const T*>(source);
  }
  // Types without a file form (block references) move nothing.
  bool WriteValue(Vexa::UFile& file, const void* value) const override {
    if constexpr (requires(const T& v) { WriteField(file, v); })
      return WriteField(file, *static_cast<const T*>(value));
    else
      return true;
  }
  bool ReadValue(Vexa::UFile& file, void* value) const override {
    if constexpr (requires(T& v) { ReadField(file, v); })
      return ReadField(file, *static_cast<T*>(value));
    else
      return true;
  }

 private:
  static void Free(void* value) { delete static_cast<T*>(value); }
};

// A value edited by a row of kind Prop.
template <class T, class Prop>
class SimplePD : public ValuePD<T> {
 public:
  using ValuePD<T>::ValuePD;
  PropertyBox* CreateEditor(void* value, PropObject*, unsigned char flags, owl::TWindow* parent) const override {
    return new Prop(this->Id(), this->Name().CStr(), static_cast<T*>(value), flags, parent);
  }
};

using DoublePD = SimplePD<double, DoubleProperty>;

// A byte that is the index of one of the kind's labels (0 the first).
template <class T>
class ListPD : public ValuePD<T> {
 public:
  // A null label ends the list early.
  ListPD(int16_t id, Vexa::String name, int32_t width, std::initializer_list<const char*> labels)
      : ValuePD<T>(id, std::move(name), width) {
    for (const char* label : labels) {
      if (!label) break;
      labels_.Append(Vexa::String(label));
    }
  }
  ListPD(const PropertyInfo& info, std::initializer_list<const char*> labels)
      : ListPD(info.id, PropertyName(info), info.width, labels) {}

  const Vexa::Array<Vexa::String, char>& Labels() const { return labels_; }

  PropertyBox* CreateEditor(void* value, PropObject*, unsigned char flags, owl::TWindow*) const override {
    return new ListProperty<T>(this->Id(), this->Name().CStr(), static_cast<T*>(value), flags, &labels_);
  }

 private:
  Vexa::Array<Vexa::String, char> labels_;
};

// Visibility of groups: "Ne" (0) or "Da" (1).
class VisiblePD : public ListPD<char> {
 public:
  VisiblePD();
};

// Frozen groups: "Ne" (0) or "Da" (1).
class FrozenPD : public ListPD<char> {
 public:
  FrozenPD();
};

// A palette index.
class ColorPD : public ValuePD<int16_t> {
 public:
  ColorPD(int16_t id, Vexa::String name) : ValuePD<int16_t>(id, std::move(name), 100) {}
  PropertyBox* CreateEditor(void* value, PropObject*, unsigned char flags, owl::TWindow* parent) const override {
    return new ColorProperty(Id(), Name().CStr(), static_cast<int16_t*>(value), flags, parent, UM_GETPALETTE);
  }
};

// A line type byte, 0 to 4.
class LineTypePD : public ValuePD<char> {
 public:
  LineTypePD(int16_t id, Vexa::String name) : ValuePD<char>(id, std::move(name), 70) {}
  PropertyBox* CreateEditor(void* value, PropObject*, unsigned char flags, owl::TWindow* parent) const override {
    return new LineTypeProperty(Id(), Name().CStr(), static_cast<char*>(value), flags, parent);
  }
};

// The block a symbol places; no file form.
class SybPD : public ValuePD<XBlock*> {
 public:
  using ValuePD<XBlock*>::ValuePD;
  PropertyBox* CreateEditor(void* value, PropObject*, unsigned char flags, owl::TWindow* parent) const override {
    return new SybProperty(Id(), Name().CStr(), static_cast<XBlock**>(value), flags, parent);
  }
};

// A value that follows a group or is the object's own (GrpValue<T>): the
// row wraps an inner row of kind Prop. No values or file form of its own.
template <class Row, class Prop>
class NestedPD : public PropertyDescriptor {
 public:
  using PropertyDescriptor::PropertyDescriptor;
  explicit NestedPD(const PropertyInfo& info) : PropertyDescriptor(info.id, PropertyName(info), info.width) {}
  PropertyBox* CreateEditor(void* value, PropObject*, unsigned char flags, owl::TWindow* parent) const override {
    using Value = std::remove_cvref_t<decltype(std::declval<Row>().OwnCopy())>;
    PropertyBox* inner;
    if constexpr (std::is_same_v<Prop, ColorProperty>)
      inner = new Prop(Id(), "", static_cast<Value*>(nullptr), 0, parent, UM_GETPALETTE);
    else
      inner = new Prop(Id(), "", static_cast<Value*>(nullptr), 0, parent);
    return new Row(Id(), Name().CStr(), static_cast<GrpValue<Value>*>(value), flags, parent, inner);
  }
};

// As NestedPD; its row also offers the object's groups.
template <class T, class Prop>
class GroupPD : public NestedPD<GroupProperty<T>, Prop> {
 public:
  using NestedPD<GroupProperty<T>, Prop>::NestedPD;
  PropertyBox* CreateEditor(void* value, PropObject* object, unsigned char flags, owl::TWindow* parent) const override {
    auto* row = static_cast<GroupProperty<T>*>(NestedPD<GroupProperty<T>, Prop>::CreateEditor(value, object, flags, parent));
    if (object) row->SetGroups(object->Groups());
    return row;
  }
};

using ColorNPD = GroupPD<int16_t, ColorProperty>;
using YesNoNPD = GroupPD<char, YesNoProperty>;

// An object's group membership. Its row belongs to the group dialogs,
// which install its factory at start-up; without one there is no row.
class GroupListPD : public PropertyDescriptor {
 public:
  using RowFactory = PropertyBox* (*)(const GroupListPD& kind, void* value, PropObject* object, unsigned char flags,
                                      owl::TWindow* parent);
  // Returns the previous factory.
  static RowFactory SetRowFactory(RowFactory factory);

  using PropertyDescriptor::PropertyDescriptor;
  explicit GroupListPD(const PropertyInfo& info) : PropertyDescriptor(info.id, PropertyName(info), info.width) {}
  PropertyBox* CreateEditor(void* value, PropObject* object, unsigned char flags, owl::TWindow* parent) const override;
};
