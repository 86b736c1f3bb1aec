#pragma once
// How a module hands its embedded resources to the layer: it exports a
// function under this name that returns the compiled resource bytes.

#include <cstddef>

namespace platform {

using ModuleResourcesAccessor = const unsigned char* (*)(size_t* size);
inline constexpr const char kModuleResourcesSymbol[] = "VexaModuleResources";

}  // namespace platform
