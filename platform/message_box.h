#pragma once
// Message boxes can be answered without a user: tests and scripted runs
// install a responder, which gets every MessageBox call in place of the
// toolkit's dialog.

#include <string_view>

#include "platform/win/windef.h"

namespace platform {

class MessageBoxResponder {
 public:
  virtual ~MessageBoxResponder() = default;
  // Texts are CP1250; returns IDOK, IDCANCEL, IDYES ... as MessageBox does.
  virtual int Answer(HWND owner, std::string_view text, std::string_view caption, UINT type) = 0;
};

// Installs the responder (null restores the toolkit's dialog) and returns
// the previous one. The caller keeps ownership.
MessageBoxResponder* SetMessageBoxResponder(MessageBoxResponder* responder);

}  // namespace platform
