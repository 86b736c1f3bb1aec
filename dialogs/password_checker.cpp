/*
 * Checks a typed password in one of two ways: it scrambles the text and compares it, in constant
 * time, with a stored scrambled form, or it verifies the text against an Argon2id string through
 * libsodium. FromStored picks the mode from the stored text's prefix. HashPassword makes new
 * Argon2id strings. Whichever call first needs libsodium sets it up.
 */
#include "dialogs/password_checker.h"

#include <sodium.h>

#include <algorithm>

#include "document/password.h"

namespace {

bool SodiumReady() {
  // A function-local static runs sodium_init only once and remembers a failure, after which
  // hashing returns empty and hashed checks fail.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

constexpr std::string_view kArgonPrefix = "$argon2id$";

}  // namespace

PasswordChecker PasswordChecker::Scrambled(std::string scrambled) { return PasswordChecker(std::move(scrambled), false); }

PasswordChecker PasswordChecker::Hashed(std::string argon2id) { return PasswordChecker(std::move(argon2id), true); }

PasswordChecker PasswordChecker::FromStored(std::string stored) {
  // compare clamps the length to the text, so a text shorter than the prefix simply counts as
  // scrambled.
  bool hashed = stored.compare(0, kArgonPrefix.size(), kArgonPrefix) == 0;
  return PasswordChecker(std::move(stored), hashed);
}

bool PasswordChecker::Matches(std::string_view typed) const {
  if (!hashed_) return EqualInConstantTime(ScramblePassword(typed), stored_);
  if (!SodiumReady()) return false;
  return crypto_pwhash_str_verify(stored_.c_str(), typed.data(), typed.size()) == 0;
}

std::string HashPassword(std::string_view password) {
  if (!SodiumReady()) return {};
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    return {};
  }
  return hash;
}

bool EqualInConstantTime(std::string_view a, std::string_view b) {
  // Unequal lengths already mark a difference, and the loop still runs over the longer text,
  // padding the shorter with zeros.
  unsigned char difference = a.size() == b.size() ? 0 : 1;
  size_t length = std::max(a.size(), b.size());
  for (size_t i = 0; i < length; ++i) {
    unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
    unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
    difference |= static_cast<unsigned char>(x ^ y);
  }
  return difference == 0;
}

bool AcceptablePassword(std::string_view typed) {
  return std::none_of(typed.begin(), typed.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}
