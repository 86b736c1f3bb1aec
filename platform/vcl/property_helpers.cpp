/*
 * Parses layout values: ChoiceIndex finds a name's position in a comma-separated list, and ColorOf
 * turns a number or a color name into a TColor.
 */
#include "platform/vcl/property_helpers.h"

#include <cstring>

namespace vcl::props {

int ChoiceIndex(const char* choices, const std::string& name) {
  int index = 0;
  for (const char* at = choices; *at;) {
    const char* end = std::strchr(at, ',');
    size_t length = end ? static_cast<size_t>(end - at) : std::strlen(at);
    // The lengths must be equal, so "bvNo" does not match "bvNone". "bvRaised" in
    // "bvNone,bvLowered,bvRaised" gives 2, and an unknown name gives -1.
    if (length == name.size() && std::strncmp(at, name.c_str(), length) == 0) return index;
    if (!end) break;
    at = end + 1;
    ++index;
  }
  return -1;
}

TColor ColorOf(const LayoutValue& v) {
  if (v.kind == LayoutValue::Kind::Integer) return static_cast<TColor>(v.integer);
  TColor color = clBlack;
  // Returns clBlack unless IdentToColor writes a color.
  IdentToColor(v.text, color);
  return color;
}

}  // namespace vcl::props
