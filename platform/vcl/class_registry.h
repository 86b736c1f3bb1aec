#pragma once
// The classes a layout may name, by the name it writes.

#include <string>

namespace vcl {

class TComponent;
using TComponentFactory = TComponent* (*)(TComponent* owner);

// The factory of a class of the library, or null.
TComponentFactory FindClass(const std::string& name);

}  // namespace vcl
