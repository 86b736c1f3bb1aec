#pragma once
// The keys of one defaults record in the settings file: reads that keep
// the current value when a key is missing, and writes, all under one
// section and one key prefix.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "model/ini_file.h"

namespace Info {

class IniKeys {
 public:
  IniKeys(const char* section, const char* prefix) : section_(section), prefix_(prefix) {}

  // Integers of any width; the value read is cut to the field's type.
  template <class T>
  void ReadInt(const char* key, T& value) const {
    value = static_cast<T>(Vexa::IniReadInt(section_, Key(key).c_str(), value));
  }
  void ReadDouble(const char* key, double& value) const {
    value = Vexa::IniReadDouble(section_, Key(key).c_str(), value);
  }
  // Sizes: an empty value, text without a number, zero or a negative value
  // would make whatever takes them vanish, so they keep the current value
  // as a missing key does.
  template <class T>
  void ReadPositiveInt(const char* key, T& value) const {
    const int read = Vexa::IniReadInt(section_, Key(key).c_str(), value);
    if (read > 0) value = static_cast<T>(std::min<int>(read, std::numeric_limits<T>::max()));
  }
  void ReadPositiveDouble(const char* key, double& value) const {
    const double read = Vexa::IniReadDouble(section_, Key(key).c_str(), value);
    if (std::isfinite(read) && read > 0) value = read;
  }
  // buffer holds Vexa::IniStringSize characters; empty when missing.
  void ReadString(const char* key, char* buffer) const {
    Vexa::IniReadString(buffer, section_, Key(key).c_str(), "");
  }

  void WriteInt(const char* key, int value) const { Vexa::IniWriteInt(section_, Key(key).c_str(), value); }
  void WriteDouble(const char* key, double value) const { Vexa::IniWriteDouble(section_, Key(key).c_str(), value); }
  void WriteString(const char* key, const char* value) const {
    Vexa::IniWriteString(section_, Key(key).c_str(), value);
  }

 private:
  std::string Key(const char* key) const { return prefix_ + key; }

  const char* section_;
  std::string prefix_;
};

}  // namespace Info
