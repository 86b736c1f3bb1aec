#pragma once
// A row over one value of type T with its own copy: TakeValue, GetValue,
// Equals, Clear and IsClear work on the value the row shows.

#include <utility>

#include "model/properties/property_box.h"
#include "model/properties/undefined_values.h"

// Clearing keeps the parts the undefined form does not name.
template <class T>
void ClearValue(T& value) {
  value = UndefinedValue<T>();
}
inline void ClearValue(VPt& value) { value.x = UndefinedValue<double>(); }
inline void ClearValue(Angle& value) { value = Angle::FromParts(UndefinedValue<double>(), value.Radians()); }
inline bool IsUndefined(const Angle& value) { return value.Degrees() == UndefinedValue<double>(); }

template <class T, class Base = PropertyBox>
class ValueRow : public Base {
 public:
  template <class... Args>
  ValueRow(T initial, Args&&... args) : Base(std::forward<Args>(args)...), own_(std::move(initial)) {}

  // The shown value; the own copy while the row has no value to point at.
  T& Value() {
    void* value = this->GetValuePtr();
    return value ? *static_cast<T*>(value) : own_;
  }

  void* TakeValue(const void* source) override {
    if (source) own_ = *static_cast<const T*>(source);
    return &own_;
  }
  void GetValue(void* destination) override {
    if (destination) *static_cast<T*>(destination) = Value();
  }
  bool Equals(const void* value) override { return value && Value() == *static_cast<const T*>(value); }
  void Clear() override { ClearValue(Value()); }
  bool IsClear() override { return IsUndefined(Value()); }

 protected:
  T own_;
};
