#pragma once
// Rows of values that follow a group or hold the object's own value
// (GrpValue<T>): a label column with "Lastna" or the group's name and the
// value to its right, drawn by an inner row of the plain kind. The row's
// value is the address of the chosen value.

#include <string>
#include <vector>

#include "model/groups/array_p_group.h"
#include "model/groups/grp_value.h"
#include "model/groups/prop_object.h"
#include "model/properties/property_box.h"
#include "model/properties/undefined_values.h"

// One choice: its label (a copy), the chosen value's address, and whether
// the value can be edited here (only the own value).
struct LabeledItem {
  std::string label;
  void* value;
  bool editable;
};

class NProperty : public PropertyBox {
 public:
  static constexpr int kLabelWidth = 50;

  // The row owns inner.
  NProperty(int16_t id, const char* name, void* target, unsigned char flags, PropertyBox* inner);
  ~NProperty() override;

  bool IsModified() const override;
  int GetHeight() const override { return 25; }
  void PaintValue(owl::TDC& dc, const owl::TRect& cell, bool pressed) override;
  owl::TWindow* CreateEditor(const owl::TRect& cell) override;
  void* TakeValue(const void* source) override;
  void GetValue(void* destination) override;
  bool Equals(const void* value) override;
  void Clear() override { current_ = nullptr; }
  bool IsClear() override { return current_ == nullptr; }
  bool Click(const owl::TPoint& point) override;

  // The address of the chosen value; null when cleared.
  void* Current() const { return current_; }
  // Chooses a value by address (the value pointer of the choices).
  void SetCurrent(void* value) { current_ = value; }
  const std::vector<LabeledItem>& Choices() const { return choices_; }
  PropertyBox* Inner() const { return inner_; }
  // The choice of the current value, or null.
  const LabeledItem* CurrentChoice() const;
  // Paints a choice (label and value) into a rectangle.
  void PaintChoice(owl::TDC& dc, const owl::TRect& rect, const LabeledItem& choice, bool pressed);

 protected:
  void* current_ = nullptr;
  std::vector<LabeledItem> choices_;
  PropertyBox* inner_;
};

// Offers "Lastna" and the groups of the object that carry the property.
class UniGroupProp : public NProperty {
 public:
  UniGroupProp(int16_t id, const char* name, void* target, unsigned char flags, PropertyBox* inner, void* own);

  void Setup() override;
  bool Click(const owl::TPoint& point) override;

  ArrayPGroup& Groups() { return groups_; }
  void SetGroups(const ArrayPGroup& groups) { groups_ = groups; }
  bool IsOnOwn() const { return current_ == own_; }
  // Chooses the own value.
  void SwitchToOwn();

 protected:
  void* own_;  // the address of the own copy
  ArrayPGroup groups_;
};

// The text of the own choice.
const char* OwnValueLabel();

template <class T>
class GroupProperty : public UniGroupProp {
 public:
  GroupProperty(int16_t id, const char* name, GrpValue<T>* target, unsigned char flags, owl::TWindow* /*parent*/,
                PropertyBox* inner)
      : UniGroupProp(id, name, target, flags, inner, &own_), own_(target ? target->Own() : UndefinedValue<T>()) {
    current_ = !target ? nullptr : target->IsOwn() ? static_cast<void*>(&own_) : target->EffectiveValue();
    value_ = &current_;
  }

  const T& OwnCopy() const { return own_; }

  void GetValue(void* destination) override {
    auto* target = static_cast<GrpValue<T>*>(destination);
    if (!target || !current_) return;
    if (current_ == &own_) {
      if (IsUndefined(own_))
        target->Ref().MakeOwn();
      else
        target->SetOwn(own_);
    } else {
      target->Follow(current_);
    }
  }

  bool Merge(const void* value, PropObject* object) override {
    const auto* other = static_cast<const GrpValue<T>*>(value);
    if (!other) return false;
    if (!(own_ == other->Own())) own_ = UndefinedValue<T>();
    bool same = current_ == other->EffectiveValue() || (current_ == &own_ && other->IsOwn());
    if (!same) Clear();
    if (object) groups_.IntersectWith(object->Groups());
    return same;
  }

 private:
  T own_;
};
