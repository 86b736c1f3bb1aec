#pragma once
// A property value that either follows one of the object's groups or holds
// the object's own value. The effective value is the own value or a group's
// value of the same property; the own value stays stored while a group's is
// followed.
//
// Every drawing object carries four of these and drawings hold hundreds of
// thousands of objects, so the address of a followed value is kept in six
// bytes: user-space addresses on the 64-bit Linux systems the program runs
// on have at most 47 significant bits (more only for memory mapped there on
// explicit request, which the program never makes). A value of one or two
// bytes then takes 7 or 8 bytes in place of 16. No stored address means
// the own value.
//
// A followed value is a group's: the group keeps it, also after dropping
// it, until the group itself is freed with the drawing (group.h,
// group_list.h). So the address stays readable however late a follower
// lets go, and it never comes to name another value; letting go in time
// (group_followers.h) is what keeps the drawing showing its groups.

#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>

class PropObject;

// The followed address of every GrpValue<T>.
class GrpValueBase {
  static_assert(std::endian::native == std::endian::little, "the address is kept in its low bytes");

 public:
  // The followed value; null while the own value is in effect.
  void* Followed() const {
    // Joined in a register: copied into a wider variable in memory, the
    // six bytes would be read back before the processor has them there.
    uint32_t low = 0;
    uint16_t high = 0;
    std::memcpy(&low, followed_, sizeof low);
    std::memcpy(&high, followed_ + sizeof low, sizeof high);
    return reinterpret_cast<void*>(static_cast<uintptr_t>(low | uint64_t{high} << 32));
  }

 protected:
  friend class GrpValueRef;
  GrpValueBase() = default;
  ~GrpValueBase() = default;

  // Null makes the own value effective.
  void SetFollowed(const void* value) {
    const auto address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(value));
    if (address >> (8 * sizeof followed_)) throw std::length_error("GrpValue: address beyond 48 bits");
    std::memcpy(followed_, &address, sizeof followed_);
  }

 private:
  unsigned char followed_[6] = {};  // little-endian, as the processor keeps addresses
};

// A type-erased view of one GrpValue<T> inside an object, for code that
// handles every property of an object alike.
class GrpValueRef {
 public:
  GrpValueRef(GrpValueBase* value, void* own) : value_(value), own_(own) {}
  void* EffectiveValue() const {
    void* followed = value_->Followed();
    return followed ? followed : own_;
  }
  bool IsOwn() const { return value_->Followed() == nullptr; }
  void Follow(void* groupValue) { value_->SetFollowed(groupValue == own_ ? nullptr : groupValue); }
  void MakeOwn() { value_->SetFollowed(nullptr); }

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
  GrpValue() = default;
  explicit GrpValue(T own) : own_(own) {}
  // A copy follows the same group, or holds its own copy of the own value.
  GrpValue(const GrpValue& other) = default;
  GrpValue& operator=(const GrpValue& other) = default;

  T* Value() const { return static_cast<T*>(EffectiveValue()); }
  void* EffectiveValue() const {
    void* followed = Followed();
    return followed ? followed : const_cast<T*>(&own_);
  }
  // Follows a group's value (of the same type); the own value's address
  // makes the own value effective again.
  void Follow(void* groupValue) { SetFollowed(groupValue == &own_ ? nullptr : groupValue); }
  const T& Own() const { return own_; }
  bool IsOwn() const { return Followed() == nullptr; }
  void SetOwn(T value) {
    own_ = value;
    SetFollowed(nullptr);
  }
  GrpValueRef Ref() { return GrpValueRef(this, &own_); }

  // Value record, in a file (Vexa::UFile) or a memory record: the group
  // reference (16-bit), then the own value.
  template <class Out>
  void Write(Out& out, const PropObject& object, int16_t propertyId) const {
    out.WriteValue(IsOwn() ? int16_t{0} : GroupReferenceOf(object, propertyId, Followed(), false));
    out.WriteValue(own_);
  }
  // The object's groups must have been read before. A reference to a group
  // the object lacks, or to one without the property, leaves the value own.
  template <class In>
  void Read(In& in, const PropObject& object, int16_t propertyId) {
    int16_t reference = in.template ReadValue<int16_t>();
    own_ = in.template ReadValue<T>();
    SetFollowed(reference == 0 ? nullptr : ResolveGroupReference(object, propertyId, reference));
  }
  // Bytes of the value record.
  static constexpr int StoreSize() { return 2 + sizeof(T); }

 private:
  T own_{};
};
