#pragma once
// A property value that either follows one of the object's groups or holds
// the object's own value. The effective value pointer points at the own
// value or at a group's value of the same property; the own value stays
// stored while a group's is followed.

#include <cstdint>

class PropObject;

// The effective value pointer of every GrpValue<T>.
class GrpValueBase {
 public:
  void* EffectiveValue() const { return value_; }
  // Follows a group's value (of the same type).
  void Follow(void* groupValue) { value_ = groupValue; }

 protected:
  GrpValueBase() = default;
  ~GrpValueBase() = default;
  void* value_ = nullptr;
};

// A type-erased view of one GrpValue<T> inside an object, for code that
// handles every property of an object alike.
class GrpValueRef {
 public:
  GrpValueRef(GrpValueBase* value, void* own) : value_(value), own_(own) {}
  void* EffectiveValue() const { return value_->EffectiveValue(); }
  bool IsOwn() const { return value_->EffectiveValue() == own_; }
  void Follow(void* groupValue) { value_->Follow(groupValue); }
  void MakeOwn() { value_->Follow(own_); }

 private:
  GrpValueBase* value_;
  void* own_;
};

// The reference of a value record: 0 own, k the object's k-th group.
int16_t GroupReferenceOf(const PropObject& object, int16_t propertyId, const void* value, bool own);
// The value of the group at reference for the property, or null (own).
void* ResolveGroupReference(const PropObject& object, int16_t propertyId, int16_t reference);

template <class T>
class GrpValue : public GrpValueBase {
 public:
  GrpValue() { value_ = &own_; }
  explicit GrpValue(T own) : own_(own) { value_ = &own_; }
  // A copy follows the same group, or holds its own copy of the own value.
  GrpValue(const GrpValue& other) : GrpValueBase(), own_(other.own_) {
    value_ = other.IsOwn() ? static_cast<void*>(&own_) : other.value_;
  }
  GrpValue& operator=(const GrpValue& other) {
    own_ = other.own_;
    value_ = other.IsOwn() ? static_cast<void*>(&own_) : other.value_;
    return *this;
  }

  T* Value() const { return static_cast<T*>(value_); }
  const T& Own() const { return own_; }
  bool IsOwn() const { return value_ == &own_; }
  void SetOwn(T value) {
    own_ = value;
    value_ = &own_;
  }
  GrpValueRef Ref() { return GrpValueRef(this, &own_); }

  // Value record, in a file (Vexa::UFile) or a memory record: the group
  // reference (16-bit), then the own value.
  template <class Out>
  void Write(Out& out, const PropObject& object, int16_t propertyId) const {
    out.WriteValue(GroupReferenceOf(object, propertyId, value_, IsOwn()));
    out.WriteValue(own_);
  }
  // The object's groups must have been read before. A reference to a group
  // the object lacks, or to one without the property, leaves the value own.
  template <class In>
  void Read(In& in, const PropObject& object, int16_t propertyId) {
    int16_t reference = in.template ReadValue<int16_t>();
    own_ = in.template ReadValue<T>();
    void* groupValue = ResolveGroupReference(object, propertyId, reference);
    value_ = groupValue ? groupValue : &own_;
  }
  // Bytes of the value record.
  static constexpr int StoreSize() { return 2 + sizeof(T); }

 private:
  T own_{};
};
