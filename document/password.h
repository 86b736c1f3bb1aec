#pragma once
// Drawing passwords. A drawing stores its password only in scrambled form,
// and an entry is checked by scrambling it and comparing the results. The
// scrambled form is what drawing files and block libraries hold, so it must
// stay reversible and unsalted; it is no protection against someone who
// reads the file. Passwords and their scrambled forms are never logged or
// shown.

#include <string>
#include <string_view>

#include "model/vexa_string.h"

// The scrambled form: the same length, each character moved a fixed
// distance along the character codes 1 to 255 (so no character becomes a
// terminator). Equal texts give equal results; "" gives "".
std::string ScramblePassword(std::string_view text);

// Whether typed scrambles to stored (exact, case-sensitive).
bool PasswordMatches(std::string_view typed, std::string_view stored);

// The password prompt of protected drawings. The dialogs provide the form;
// it asks until the entry matches the stored scrambled password (OK) or
// the user cancels.
class PasswordPrompt {
 public:
  virtual ~PasswordPrompt() = default;
  // True when the user typed the matching password.
  virtual bool Ask(const Vexa::String& storedScrambled) = 0;
};

// Installs the prompt the program uses (null: none) and returns the previous.
PasswordPrompt* SetPasswordPrompt(PasswordPrompt* prompt);
// Runs the installed prompt for the stored password; without a prompt the
// guarded operation is refused (false).
bool AskForPassword(const Vexa::String& storedScrambled);
