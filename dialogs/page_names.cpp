#include "dialogs/page_names.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/groups/group_list.h"

namespace {

// More digits would not fit the number.
constexpr size_t kMaxNumberDigits = 9;

// The number a name gives after the stem: only plain decimal (no sign, no
// leading zero) can equal the stem followed by a number; none otherwise.
bool NumberAfter(std::string_view rest, uint64_t& number) {
  if (rest.empty() || rest.size() > 19 || rest[0] == '0') return false;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
  return error == std::errc() && end == rest.data() + rest.size();
}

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

  // One pass over the groups: which numbers after the stem are taken, and
  // whether the stem alone is.
  bool stemTaken = false;
  std::vector<uint64_t> taken;
  for (const Group* group = groups.Head(); group; group = group->Next()) {
    const std::string_view name(group->Name().CStr());
    if (name.size() < stem.size() || name.compare(0, stem.size(), stem) != 0) continue;
    uint64_t used = 0;
    if (name.size() == stem.size())
      stemTaken = true;
    else if (NumberAfter(name.substr(stem.size()), used) && used >= number)
      taken.push_back(used);
  }
  if (number == 0) {
    if (!stemTaken) return stem;
    number = 1;
  }
  std::sort(taken.begin(), taken.end());
  for (uint64_t used : taken) {
    if (used > number) break;
    if (used == number) ++number;
  }
  return stem + std::to_string(number);
}
