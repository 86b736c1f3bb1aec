/*
 * Wraps a module handle for loading its resources, and frees a library on destruction only when
 * this object loaded it.
 */
#include "platform/owl/module.h"

#include <algorithm>

namespace owl {

TModule::TModule(const char* name, HINSTANCE handle) : name_(name ? name : ""), handle_(handle) {}

TModule::TModule(const char* name, bool load)
    : name_(name ? name : ""), handle_(load && name ? ::LoadLibrary(name) : nullptr), owned_(load) {}

TModule::~TModule() {
  if (owned_ && handle_) ::FreeLibrary(handle_);
}

TModule& TModule::Program() {
  static TModule program("vexacad", static_cast<HINSTANCE>(nullptr));
  return program;
}

std::string TModule::LoadString(UINT id) const {
  // String resources hold at most 4096 characters.
  char text[4097];
  // The buffer holds the 4096-character maximum plus the terminator; a zero or negative result
  // gives an empty string.
  const int length = ::LoadString(handle_, id, text, sizeof text);
  return std::string(text, static_cast<size_t>(std::max(length, 0)));
}

}  // namespace owl
