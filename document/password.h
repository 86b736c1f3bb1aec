#pragma once
// Drawing passwords. A drawing stores its password only in scrambled form,
// and the password prompt checks an entry by scrambling it and comparing
// the results. The scrambled form is what drawing files and block libraries
// hold, so it must stay reversible and unsalted; it is no protection against
// someone who reads the file. Passwords and their scrambled forms are never
// logged or shown.

#include <string>
#include <string_view>

// The scrambled form: the same length, each character moved a fixed
// distance along the character codes 1 to 255 (so no character becomes a
// terminator). Equal texts give equal results; "" gives "".
std::string ScramblePassword(std::string_view text);

// Whether typed scrambles to stored (exact, case-sensitive).
bool PasswordMatches(std::string_view typed, std::string_view stored);
