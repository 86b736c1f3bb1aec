#pragma once
// A property kind: its 16-bit id, the name shown in the property window,
// the width of its value column, how to make an editor row and a new value,
// and how a value is written to and read from a file.

#include <cstdint>

#include "model/list.h"
#include "model/vexa_string.h"

class PropertyBox;
class PropObject;
namespace owl {
class TWindow;
}  // namespace owl
namespace Vexa {
class UFile;
}

class PropertyDescriptor : public Vexa::ListNode<PropertyDescriptor> {
 public:
  PropertyDescriptor(int16_t id, Vexa::String name, int32_t width);

  int16_t Id() const { return id_; }
  int16_t Key() const { return id_; }
  const Vexa::String& Name() const { return name_; }
  // Preferred value column width in pixels; 0 lets the row choose.
  int32_t Width() const { return width_; }

  // A new row editing the value (owned by the list the caller appends it
  // to), or null when the kind has no row. flags bit 0: the row edits its
  // own copy; bit 1: its Apply writes the copy back.
  virtual PropertyBox* CreateEditor(void* value, PropObject* object, unsigned char flags, owl::TWindow* parent) const = 0;

  // A new heap value in the kind's undefined form, released with
  // DeleteValue; null for kinds without values of their own.
  virtual void* NewValue() const { return nullptr; }
  virtual void DeleteValue(void* /*value*/) const {}
  // What DeleteValue does, as a function that needs no descriptor: a value
  // kept longer than the kinds are registered (a group's, freed with its
  // drawing) is freed through it. Null for kinds without values.
  using ValueFreer = void (*)(void* value);
  virtual ValueFreer Freer() const { return nullptr; }
  // Copies one value of the kind over another in place, so that whoever
  // points at the target sees the new value.
  virtual void CopyValue(void* /*target*/, const void* /*source*/) const {}

  // One value in its file form; false when it was not moved.
  virtual bool WriteValue(Vexa::UFile& file, const void* value) const;
  virtual bool ReadValue(Vexa::UFile& file, void* value) const;

 private:
  int16_t id_;
  Vexa::String name_;
  int32_t width_;
};
