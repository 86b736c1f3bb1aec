/*
 * Emulates Win32 modules over the dynamic loader. LoadLibrary opens a shared library, reads the
 * resources it exports through the accessor symbol, and files a record whose address is the
 * handle. The program itself is one static record outside the registry, reached with a null handle
 * or through GetModuleHandle, and FreeLibrary never frees it. Repeated loads of one library share
 * a record and raise its loadCount; FreeLibrary lowers the count and drops the record at zero. A
 * mutex guards the registry in each call that uses it.
 */
#include "platform/win/module.h"
#include "platform/win/paths.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/win/module_export.h"
#include "platform/win/resources.h"

// A loaded module: the dynamic loader's handle and the resources that the
// module embeds (none when it exports no resource accessor).
struct HINSTANCE__ {
  void* library = nullptr;
  platform::ResourceTable resources;
  // The first LoadLibrary of a library counts as one load.
  int loadCount = 1;
};

namespace {

struct ModuleRegistry {
  std::mutex mutex;
  std::unordered_map<HINSTANCE, std::unique_ptr<HINSTANCE__>> modules;
};

ModuleRegistry& Registry() {
  static ModuleRegistry registry;
  return registry;
}

// Where a file name is looked for: as written when absolute (a drive letter
// counts as absolute), else in the program's folder first and then in the
// current folder. Each candidate goes through the host path rules.
std::vector<std::string> Candidates(LPCSTR fileName) {
  std::string name(fileName);
  // The name must not be empty, since front() needs a character; LoadLibrary ensures this.
  // "C:\x.dll" counts as absolute by its colon.
  const bool absolute = name.front() == '/' || name.front() == '\\' || (name.size() >= 2 && name[1] == ':');
  if (absolute) return {platform::HostPath(name)};
  return {platform::HostPath(platform::ProgramFolder() + "/" + name), platform::HostPath(name)};
}

// Reads the module's embedded resources; nullopt when they are damaged.
std::optional<platform::ResourceTable> ReadResources(void* library) {
  auto accessor = reinterpret_cast<platform::ModuleResourcesAccessor>(dlsym(library, platform::kModuleResourcesSymbol));
  // A module without the accessor simply has no resources; that is not a failure.
  if (!accessor) return platform::ResourceTable();
  size_t size = 0;
  const unsigned char* data = accessor(&size);
  return platform::ResourceTable::Parse({data, size});
}

HINSTANCE__& ProgramModule() {
  static HINSTANCE__ program = [] {
    HINSTANCE__ module;
    module.library = dlopen(nullptr, RTLD_NOW);
    // Damaged resources in the program leave its table empty rather than failing.
    if (auto resources = ReadResources(module.library)) module.resources = std::move(*resources);
    return module;
  }();
  return program;
}

HINSTANCE__* FindModule(ModuleRegistry& registry, HINSTANCE module) {
  // A null handle means the program itself.
  if (!module || module == &ProgramModule()) return &ProgramModule();
  auto found = registry.modules.find(module);
  return found == registry.modules.end() ? nullptr : found->second.get();
}

}  // namespace

HINSTANCE LoadLibrary(LPCSTR fileName) {
  if (!fileName || !*fileName) return nullptr;
  void* library = nullptr;
  for (const std::string& path : Candidates(fileName)) {
    library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library) break;
  }
  if (!library) return nullptr;

  ModuleRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  // dlopen of a library already open returns the same handle, so a repeated load finds its record
  // by that handle.
  for (auto& [handle, module] : registry.modules) {
    if (module->library == library) {
      ++module->loadCount;
      return handle;
    }
  }
  std::optional<platform::ResourceTable> resources = ReadResources(library);
  if (!resources) {
    // Undoes this call's dlopen.
    dlclose(library);
    return nullptr;
  }
  auto module = std::make_unique<HINSTANCE__>();
  module->library = library;
  module->resources = std::move(*resources);
  HINSTANCE handle = module.get();
  registry.modules.emplace(handle, std::move(module));
  return handle;
}

BOOL FreeLibrary(HINSTANCE module) {
  if (!module) return FALSE;
  if (module == &ProgramModule()) return TRUE;
  ModuleRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  auto found = registry.modules.find(module);
  if (found == registry.modules.end()) return FALSE;
  // Copied before erase destroys the record. Each successful LoadLibrary made one dlopen, so each
  // FreeLibrary makes one dlclose, whether or not the record stays.
  void* library = found->second->library;
  if (--found->second->loadCount == 0) registry.modules.erase(found);
  dlclose(library);
  return TRUE;
}

FARPROC GetProcAddress(HINSTANCE module, LPCSTR procName) {
  // Ordinals are not looked up: a procName that is a number in a pointer gives null.
  if (!module || !procName || IS_INTRESOURCE(procName)) return nullptr;
  ModuleRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  HINSTANCE__* found = FindModule(registry, module);
  return found ? reinterpret_cast<FARPROC>(dlsym(found->library, procName)) : nullptr;
}

HINSTANCE GetModuleHandle(LPCSTR moduleName) { return moduleName ? nullptr : &ProgramModule(); }

namespace platform {

const ResourceTable* ModuleResources(HINSTANCE module) {
  ModuleRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  HINSTANCE__* found = FindModule(registry, module);
  // The pointer is used after the lock is released; the record it points into lasts while the
  // module stays loaded.
  return found ? &found->resources : nullptr;
}

}  // namespace platform
