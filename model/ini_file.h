#pragma once
// Typed reads and writes of the program's settings file VEXACAD.INI. Numbers
// are formatted and parsed in the C locale whatever the user's locale is.

#include <memory>
#include <string>
#include <vector>

namespace Vexa {

inline constexpr int IniStringSize = 100;  // buffer of a string value, terminator included
inline constexpr int IniNumberSize = 50;   // buffer of a number's text, terminator included

// Sets the settings file: a bare name is taken in the program's folder, an
// absolute path is used as it is.
void IniSetFile(const char* fileName);
// The settings file in use; VEXACAD.INI in the program's folder until set.
const char* IniFile();

// Integers are read with base prefixes: "0x" hexadecimal, a leading "0"
// octal (so "08" reads as 0), else decimal; conversion stops at the first
// character that does not fit, and a value without digits reads as 0.
double IniReadDouble(const char* section, const char* key, double defaultValue);
int IniReadInt(const char* section, const char* key, int defaultValue);
long IniReadLong(const char* section, const char* key, long defaultValue);

// At most IniStringSize - 1 characters; the copies are the caller's.
std::unique_ptr<char[]> IniReadStringCopy(const char* section, const char* key);
std::unique_ptr<char[]> IniReadStringCopyDefault(const void* ignored, const char* section, const char* key,
                                                 const char* defaultValue);
// buffer holds at least IniStringSize characters; returns buffer.
char* IniReadString(char* buffer, const char* section, const char* key, const char* defaultValue);

// The whole value however long it is (paths and command lines must not be
// cut); empty when the key is missing.
std::string IniReadWholeString(const char* section, const char* key);

// The names of all keys of section in file order, however many there are;
// names that differ only in letter case are one key.
std::vector<std::string> IniReadKeyNames(const char* section);

// Doubles are written with six significant digits ("%lg"); a null string
// value deletes the key. The writes return false when the file cannot be
// written.
bool IniWriteDouble(const char* section, const char* key, double value);
bool IniWriteInt(const char* section, const char* key, int value);
bool IniWriteString(const char* section, const char* key, const char* value);

int IniGetInt(const char* section, const char* key, int defaultValue);
char* IniGetString(char* buffer, const char* section, const char* key, const char* defaultValue);
bool IniPutInt(const char* section, const char* key, int value);
bool IniPutString(const char* section, const char* key, const char* value);

// Replaces every ',' in text by '.' (in place) and converts the result, so a
// decimal comma is accepted; trailing characters are ignored, no number is 0.
double ParseDecimal(char* text);

}  // namespace Vexa
