#pragma once
// The stand-in language module of the language-module harness: a resource
// module like vexacad.SLV whose resource bytes are whatever the harness
// hands it before the program loads it.

#include <cstddef>

extern "C" void VexaFuzzSetModuleResources(const unsigned char* data, size_t size);
