#include "document/system_groups.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <string>

#include "model/groups/group.h"
#include "model/groups/group_list.h"
#include "model/ini_file.h"
#include "model/properties/property_ids.h"

namespace {

// Gives the group the value; a kind the group list does not know takes
// nothing, and the value is freed here.
template <class T>
void SetValue(Group& group, int16_t propertyId, T value) {
  auto owned = std::make_unique<T>(value);
  if (group.SetProperty(propertyId, owned.get(), true)) owned.release();
}

// Reads numbers one after the other, as scanf's "%i" and "%lf" would but in
// the C locale whatever the user's locale is; after the first field that
// does not convert, every later read fails.
class NumberReader {
 public:
  explicit NumberReader(const char* text) : text_(text) {}

  bool Int(int& value) {
    if (!SkipBlanks()) return false;
    char* end = nullptr;
    const long number = std::strtol(text_, &end, 0);
    return Take(end, [&] { value = static_cast<int>(number); });
  }
  bool Double(double& value) {
    if (!SkipBlanks()) return false;
    const char* first = text_ + (*text_ == '+' ? 1 : 0);
    double number = 0;
    const auto [end, error] = std::from_chars(first, first + std::char_traits<char>::length(first), number);
    return Take(error == std::errc() ? end : nullptr, [&] { value = number; });
  }

 private:
  bool SkipBlanks() {
    if (failed_) return false;
    while (std::isspace(static_cast<unsigned char>(*text_))) ++text_;
    return true;
  }
  template <class Store>
  bool Take(const char* end, Store store) {
    if (!end || end == text_) {
      failed_ = true;
      return false;
    }
    store();
    text_ = end;
    return true;
  }

  const char* text_;
  bool failed_ = false;
};

}  // namespace

std::optional<SystemGroupValues> ParseSystemGroup(const char* value) {
  if (!value) return std::nullopt;
  SystemGroupValues values;
  NumberReader reader(value);
  if (!reader.Int(values.id)) return std::nullopt;
  // From the first field missing on, the fields keep their "not given" value.
  reader.Int(values.visibility);
  reader.Int(values.color);
  reader.Double(values.width);
  reader.Int(values.lineType);
  reader.Int(values.frozen);
  return values;
}

void ReadSystemGroups(GroupList& groups) {
  constexpr const char* kSection = "SystemGroups";
  for (const std::string& key : Vexa::IniReadKeyNames(kSection)) {
    char text[Vexa::IniStringSize];
    const std::optional<SystemGroupValues> values =
        ParseSystemGroup(Vexa::IniReadString(text, kSection, key.c_str(), ""));
    if (!values) continue;
    auto* group = new Group(key.c_str(), values->id);
    groups.Append(group);
    if (values->color >= 0) SetValue(*group, prop::GroupColor.id, static_cast<int16_t>(values->color));
    if (values->visibility >= 0) SetValue(*group, prop::GroupVisible.id, static_cast<char>(values->visibility));
    if (values->width >= 0.0) SetValue(*group, prop::GroupLineWidth.id, values->width);
    if (values->lineType >= 0) SetValue(*group, prop::GroupLineType.id, static_cast<char>(values->lineType));
    if (values->frozen >= 0) SetValue(*group, prop::GroupFrozen.id, static_cast<char>(values->frozen));
  }
}
