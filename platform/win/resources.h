#pragma once
// The layer's access to a module's resources, for the loaders of menus,
// accelerators, dialogs, bitmaps and form layouts.

#include "platform/win/resource_table.h"
#include "platform/win/windef.h"

namespace platform {

// The resources of a loaded module (null module: the program itself).
// Null for a handle that is not a loaded module.
const ResourceTable* ModuleResources(HINSTANCE module);

}  // namespace platform
