#pragma once
// The mnemonic of a control's or menu item's text: the letter the user
// types with Alt (or alone in a dialog) to reach it.

#include <string_view>

namespace platform {

// The character after a single & of the text, lower-cased (CP1250); 0 when
// the text has none. "&&" stands for a plain ampersand.
char MnemonicOf(std::string_view text);

}  // namespace platform
