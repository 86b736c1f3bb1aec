/*
 * Reads and writes settings through GetPrivateProfileString and WritePrivateProfileString, always
 * against the path IniFile returns, which is filled in lazily on first use. Numbers travel as
 * text: a default is formatted with FormatC, passed to the profile call as its default, and
 * whatever text comes back is parsed, so a missing key and a stored key take the same parsing
 * path. The fixed-size readers cut strings to the buffer, while the whole-string and key-name
 * readers double their buffer until nothing is cut. The Get and Put functions forward to the Read
 * and Write ones.
 */
#include "model/ini_file.h"

#include <locale.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/win/c_locale.h"
#include "platform/win/paths.h"
#include "platform/win/profile.h"

namespace Vexa {

namespace {

// Empty until IniSetFile or the first IniFile call fills it; every read and write goes to this
// path.
std::string iniPath;

// strtol with base prefixes, kept within the 32 bits of the values the
// files were written with (an overflowing value reads as the nearest limit).
int32_t ParseInteger(const char* text) {
  long value = strtol_l(text, nullptr, 0, platform::CLocale());
  // Example: where long has 64 bits, "0xFFFFFFFF" parses to 4294967295 and is returned as
  // INT32_MAX rather than wrapping to -1.
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

int32_t ReadInteger(const char* section, const char* key, const char* defaultText) {
  char buffer[IniNumberSize];
  GetPrivateProfileString(section, key, defaultText, buffer, sizeof buffer, IniFile());
  return ParseInteger(buffer);
}

std::unique_ptr<char[]> ReadCopy(const char* section, const char* key, const char* defaultValue) {
  auto copy = std::make_unique<char[]>(IniStringSize);
  IniReadString(copy.get(), section, key, defaultValue);
  return copy;
}

}  // namespace

void IniSetFile(const char* fileName) {
  // Only a leading '/' marks an absolute path; any other name, including one with folders, is
  // joined to the program folder.
  if (fileName[0] == '/')
    iniPath = fileName;
  else
    iniPath = platform::ProgramFolder() + "/" + fileName;
}

const char* IniFile() {
  // The default is set on first use, so a later IniSetFile call still redirects every following
  // read and write.
  if (iniPath.empty()) IniSetFile("VEXACAD.INI");
  return iniPath.c_str();
}

double ParseDecimal(char* text) {
  // Example: "3,5" becomes "3.5" and reads as 3.5; because the text is changed in place, callers
  // must pass a writable buffer.
  for (char* c = text; *c; ++c)
    if (*c == ',') *c = '.';
  return platform::StrtodC(text);
}

double IniReadDouble(const char* section, const char* key, double defaultValue) {
  char defaultText[IniNumberSize];
  // "%lf" prints six decimals, so a default such as 1e-9 becomes "0.000000" before it is parsed
  // back.
  platform::FormatC(defaultText, sizeof defaultText, "%lf", defaultValue);
  char buffer[IniNumberSize];
  GetPrivateProfileString(section, key, defaultText, buffer, sizeof buffer, IniFile());
  return ParseDecimal(buffer);
}

int IniReadInt(const char* section, const char* key, int defaultValue) {
  char defaultText[IniNumberSize];
  platform::FormatC(defaultText, sizeof defaultText, "%d", defaultValue);
  return ReadInteger(section, key, defaultText);
}

long IniReadLong(const char* section, const char* key, long defaultValue) {
  char defaultText[IniNumberSize];
  platform::FormatC(defaultText, sizeof defaultText, "%ld", defaultValue);
  // The default and the stored value both go through ReadInteger, so a long is limited to the
  // 32-bit range here as well.
  return ReadInteger(section, key, defaultText);
}

std::unique_ptr<char[]> IniReadStringCopy(const char* section, const char* key) {
  return ReadCopy(section, key, "");
}

std::unique_ptr<char[]> IniReadStringCopyDefault(const void* /*ignored*/, const char* section, const char* key,
                                                 const char* defaultValue) {
  return ReadCopy(section, key, defaultValue);
}

char* IniReadString(char* buffer, const char* section, const char* key, const char* defaultValue) {
  GetPrivateProfileString(section, key, defaultValue, buffer, IniStringSize, IniFile());
  return buffer;
}

std::string IniReadWholeString(const char* section, const char* key) {
  // A value cut to the buffer fills it to size - 1: grow until it fits.
  std::vector<char> buffer(256);
  // Example: a 300-character value read into 256 chars comes back as 255, so the buffer doubles to
  // 512 and the read repeats. A value of exactly size - 1 characters also costs one more round.
  while (GetPrivateProfileString(section, key, "", buffer.data(), static_cast<DWORD>(buffer.size()), IniFile()) >=
         buffer.size() - 1)
    buffer.resize(buffer.size() * 2);
  return std::string(buffer.data());
}

std::vector<std::string> IniReadKeyNames(const char* section) {
  // The list is cut to the buffer (the call then returns size - 2), so the
  // buffer grows until the whole list fits.
  std::vector<char> buffer(512);
  while (GetPrivateProfileString(section, nullptr, "", buffer.data(), static_cast<DWORD>(buffer.size()), IniFile()) ==
         buffer.size() - 2)
    buffer.resize(buffer.size() * 2);
  std::vector<std::string> names;
  // The buffer holds names each ended by '\0', followed by an empty name; each step skips the name
  // just stored plus its terminator.
  for (const char* name = buffer.data(); *name; name += names.back().size() + 1) names.emplace_back(name);
  return names;
}

bool IniWriteDouble(const char* section, const char* key, double value) {
  char text[IniNumberSize];
  platform::FormatC(text, sizeof text, "%lg", value);
  return IniWriteString(section, key, text);
}

bool IniWriteInt(const char* section, const char* key, int value) {
  char text[IniNumberSize];
  platform::FormatC(text, sizeof text, "%d", value);
  return IniWriteString(section, key, text);
}

bool IniWriteString(const char* section, const char* key, const char* value) {
  return WritePrivateProfileString(section, key, value, IniFile()) != FALSE;
}

int IniGetInt(const char* section, const char* key, int defaultValue) {
  return IniReadInt(section, key, defaultValue);
}

char* IniGetString(char* buffer, const char* section, const char* key, const char* defaultValue) {
  return IniReadString(buffer, section, key, defaultValue);
}

bool IniPutInt(const char* section, const char* key, int value) { return IniWriteInt(section, key, value); }

bool IniPutString(const char* section, const char* key, const char* value) {
  return IniWriteString(section, key, value);
}

}  // namespace Vexa
