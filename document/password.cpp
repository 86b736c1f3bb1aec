#include "document/password.h"

namespace {

// Distance along the codes 1..255; any fixed value will do, but files and
// block libraries hold passwords scrambled with it, so it never changes.
constexpr int kScrambleDistance = 13;

}  // namespace

std::string ScramblePassword(std::string_view text) {
  std::string scrambled(text);
  for (char& c : scrambled) {
    const int code = static_cast<unsigned char>(c);
    if (code == 0) continue;
    c = static_cast<char>((code - 1 + kScrambleDistance) % 255 + 1);
  }
  return scrambled;
}

bool PasswordMatches(std::string_view typed, std::string_view stored) { return ScramblePassword(typed) == stored; }
