/*
 * Scans for the first & that is not part of a "&&" pair, so "A && &B" gives 'b' and a trailing &
 * gives 0.
 */
#include "platform/win/mnemonic.h"

#include "platform/win/charcase.h"

namespace platform {

char MnemonicOf(std::string_view text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return cp1250::ToLower(text[i + 1]);
  }
  return 0;
}

}  // namespace platform
