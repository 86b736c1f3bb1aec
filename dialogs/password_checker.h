#pragma once
// What a typed password is checked against: the scrambled form that drawings
// and block libraries keep (a view-only lock, reversible by design), or an
// Argon2id hash (the settings password). Comparisons take the same time
// whatever the texts hold.

#include <string>
#include <string_view>

class PasswordChecker {
 public:
  static PasswordChecker Scrambled(std::string scrambled);
  static PasswordChecker Hashed(std::string argon2id);
  // A stored settings value: a hash, or the scrambled form older settings
  // files hold.
  static PasswordChecker FromStored(std::string stored);

  bool Matches(std::string_view typed) const;
  bool IsHash() const { return hashed_; }

 private:
  PasswordChecker(std::string stored, bool hashed) : stored_(std::move(stored)), hashed_(hashed) {}
  std::string stored_;
  bool hashed_ = false;
};

// The Argon2id string of a password (libsodium's interactive limits); empty
// when it cannot be made (out of memory).
std::string HashPassword(std::string_view password);

// Equal texts, compared in time that depends only on their lengths.
bool EqualInConstantTime(std::string_view a, std::string_view b);

// Whether a password can be kept: every character one the program's code
// page holds as itself, none of them a control character.
bool AcceptablePassword(std::string_view typed);
