#include "dialogs/page_names.h"

#include <cstdint>
#include <string_view>
#include <unordered_set>

#include "model/groups/group_list.h"

namespace {

// More digits would not fit the number.
constexpr size_t kMaxNumberDigits = 9;

}  // namespace

std::string NewPageName(const std::string& proposal, const GroupList& groups) {
  size_t digits = 0;
  while (digits < proposal.size() && digits < kMaxNumberDigits) {
    const char c = proposal[proposal.size() - 1 - digits];
    if (c < '0' || c > '9') break;
    ++digits;
  }
  const std::string stem = proposal.substr(0, proposal.size() - digits);
  uint64_t number = 0;
  for (size_t i = stem.size(); i < proposal.size(); ++i) number = number * 10 + static_cast<uint64_t>(proposal[i] - '0');
  // An empty name could not be told from a missing one in the file.
  if (digits == 0 && (proposal.empty() || proposal.back() == ' ')) number = 1;

  // Only names that begin with the stem can be taken; they are looked up
  // in a set, so many groups cost one pass.
  std::unordered_set<std::string_view> taken;
  for (const Group* group = groups.Head(); group; group = group->Next()) {
    const std::string_view name(group->Name().CStr());
    if (name.size() >= stem.size() && name.compare(0, stem.size(), stem) == 0) taken.insert(name);
  }
  std::string name = number == 0 ? stem : stem + std::to_string(number);
  while (taken.count(name)) name = stem + std::to_string(++number);
  return name;
}
