/*
 * Stores a caller's byte pointer and size, uncopied, in statics and hands them to whoever calls
 * VexaModuleResources, so the bytes must outlive their use.
 */
#include "fuzz/driver/fuzz_module.h"

#include <type_traits>

#include "platform/win/module_export.h"

namespace {

const unsigned char* resources = nullptr;
size_t resourcesSize = 0;

}  // namespace

extern "C" __attribute__((visibility("default"))) void VexaFuzzSetModuleResources(const unsigned char* data,
                                                                                   size_t size) {
  resources = data;
  resourcesSize = size;
}

extern "C" __attribute__((visibility("default"))) const unsigned char* VexaModuleResources(size_t* size) {
  *size = resourcesSize;
  return resources;
}

// Fails the build if this accessor's signature drifts from the platform's accessor type.
static_assert(std::is_same_v<decltype(&VexaModuleResources), platform::ModuleResourcesAccessor>);
