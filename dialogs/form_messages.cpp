/*
 * Shows form errors in an exclamation message box whose title is string 151, with built-in
 * fallback text.
 */
#include "dialogs/form_messages.h"

#include "model/vexa_string.h"
#include "platform/win/winuser.h"

namespace {

constexpr int kErrorTitle = 151;

}  // namespace

void ShowFormError(HWND owner, const std::string& text) {
  MessageBox(owner, text.c_str(), Vexa::String(kErrorTitle, "Napaka").CStr(), MB_OK | MB_ICONEXCLAMATION);
}
