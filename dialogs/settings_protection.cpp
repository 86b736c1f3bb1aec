/*
 * Keeps the protection in one key of the settings file through the Windows profile calls, so every
 * check re-reads the file and never caches it. An empty or absent value means unprotected. Protect
 * writes a fresh hash over the value, and Unprotect deletes the key.
 */
#include "dialogs/settings_protection.h"

#include "document/password.h"
#include "model/ini_file.h"
#include "platform/win/profile.h"

namespace settings_protection {
namespace {

constexpr const char* kSection = "Protection";
constexpr const char* kKey = "Settings";

// The stored value; the hash is longer than the settings' usual strings.
std::string Stored() {
  char value[512] = {};
  GetPrivateProfileString(kSection, kKey, "", value, sizeof value, Vexa::IniFile());
  return value;
}

}  // namespace

bool IsProtected() { return !Stored().empty(); }

PasswordChecker Checker() {
  std::string stored = Stored();
  // With no stored value, the checker compares against the scrambled empty password, so an empty
  // entry passes.
  if (stored.empty()) return PasswordChecker::Scrambled(ScramblePassword(""));
  return PasswordChecker::FromStored(stored);
}

bool Protect(const std::string& password) {
  std::string hash = HashPassword(password);
  // An empty hash means hashing failed; nothing is written, so an existing protection stays.
  if (hash.empty()) return false;
  return WritePrivateProfileString(kSection, kKey, hash.c_str(), Vexa::IniFile()) != FALSE;
}

// A null value makes WritePrivateProfileString delete the key, which turns IsProtected false.
bool Unprotect() { return WritePrivateProfileString(kSection, kKey, nullptr, Vexa::IniFile()) != FALSE; }

}  // namespace settings_protection
