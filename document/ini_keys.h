#pragma once
// The keys of one defaults record in the settings file: reads that keep
// the current value when a key is missing, and writes, all under one
// section and one key prefix.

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
