#pragma once
// The protection of saving the default settings: kept in the settings file
// as an Argon2id hash of its password (INI [Protection] Settings), absent
// while the settings are unprotected. A value in the older scrambled form is
// still accepted and is replaced by a hash when the password is next set.

#include <string>

#include "dialogs/password_checker.h"

namespace settings_protection {

bool IsProtected();
// What the typed password is checked against (the empty password while
// unprotected).
PasswordChecker Checker();
// Protects with the password (a new hash each time); false, with nothing
// changed, when the settings file cannot be written.
bool Protect(const std::string& password);
// Removes the protection; false when the settings file cannot be written.
bool Unprotect();

}  // namespace settings_protection
