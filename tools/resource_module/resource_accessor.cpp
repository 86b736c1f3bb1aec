// Linked into every module with embedded resources: hands the layer the
// compiled resource bytes that the generated assembler file provides.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/win/module_export.h"

extern "C" const unsigned char vexa_resources_data[];
extern "C" const uint64_t vexa_resources_size;

extern "C" __attribute__((visibility("default"))) const unsigned char* VexaModuleResources(size_t* size) {
  *size = static_cast<size_t>(vexa_resources_size);
  return vexa_resources_data;
}

static_assert(std::is_same_v<decltype(&VexaModuleResources), platform::ModuleResourcesAccessor>);
