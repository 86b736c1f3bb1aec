/*
 * Implements ownership and property lookup. A component registers with its owner on construction.
 * On destruction, it deletes its owned components newest first and then removes itself from its
 * owner's list. TPropertyTable::Find walks a class's own entries and then each base table, so an
 * entry in a derived class hides a base entry of the same name.
 */
#include "platform/vcl/component.h"

#include <algorithm>

#include "platform/win/charcase.h"

namespace vcl {

const TPropertyInfo* TPropertyTable::Find(const std::string& name) const {
  for (const TPropertyTable* table = this; table; table = table->base) {
    for (const TPropertyInfo& info : table->own) {
      // Names match case-insensitively through cp1250 lowering; equal length is checked first.
      if (name.size() == std::char_traits<char>::length(info.name) &&
          std::equal(name.begin(), name.end(), info.name,
                     [](char a, char b) { return cp1250::ToLower(a) == cp1250::ToLower(b); })) {
        return &info;
      }
    }
  }
  return nullptr;
}

TComponent::TComponent(TComponent* owner) : owner_(owner) {
  if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
  while (!components_.empty()) {
    TComponent* last = components_.back();
    // Each child's destructor erases itself from this list, so the loop ends when every child is
    // gone.
    delete last;  // leaves the list itself
  }
  if (owner_) std::erase(owner_->components_, this);
}

TComponent* TComponent::FindComponent(const std::string& name) const {
  for (TComponent* component : components_) {
    if (component->name_ == name) return component;
  }
  return nullptr;
}

const TPropertyTable& TComponent::Properties() {
  static const TPropertyInfo own[] = {
      {"Tag", TPropertyInfo::Kind::Integer, nullptr,
       [](TComponent& c, const LayoutValue& v) { c.Tag = static_cast<int>(std::clamp<int64_t>(v.integer, INT32_MIN, INT32_MAX)); }},
  };
  static const TPropertyTable table{own, nullptr};
  return table;
}

}  // namespace vcl
