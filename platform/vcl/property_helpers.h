#pragma once
// Helpers for the property tables of the form library's classes.

#include <algorithm>
#include <climits>
#include <string>

#include "platform/vcl/component.h"
#include "platform/vcl/graphics.h"

namespace vcl::props {

using Kind = TPropertyInfo::Kind;

inline int Int(const LayoutValue& v) { return static_cast<int>(std::clamp<int64_t>(v.integer, INT_MIN / 4, INT_MAX / 4)); }
inline bool Bool(const LayoutValue& v) { return v.text == "True" || v.text == "true"; }
// Whether a set value names the member.
inline bool Has(const LayoutValue& v, const char* member) {
  return std::find(v.items.begin(), v.items.end(), member) != v.items.end();
}
// The position of an identifier in a comma-separated list of choices.
int ChoiceIndex(const char* choices, const std::string& name);
TColor ColorOf(const LayoutValue& v);

// An event property: binds the handler of kind E to the member.
template <class C, class E, E C::*member>
void BindEvent(TComponent& component, const TAnyEvent& handler) {
  static_cast<C&>(component).*member = std::get<E>(handler);
}
template <class E, class... Ts>
constexpr int IndexIn(const std::variant<Ts...>*) {
  int index = 0;
  int found = -1;
  ((std::is_same_v<E, Ts> ? (found = index, ++index) : ++index), ...);
  return found;
}
template <class E>
constexpr int EventIndex() {
  return IndexIn<E>(static_cast<const TAnyEvent*>(nullptr));
}

}  // namespace vcl::props

// An event property entry of class C for its member of event type E.
#define VCL_EVENT(C, name, E) \
  {#name, ::vcl::TPropertyInfo::Kind::Event, nullptr, nullptr, &::vcl::props::BindEvent<C, E, &C::name>, ::vcl::props::EventIndex<E>()}
