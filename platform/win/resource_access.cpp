// The Win32 resource calls on top of the modules' resource tables.

#include <algorithm>
#include <cstring>

#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "platform/win/resources.h"

using platform::ResourceEntry;
using platform::ResourceId;

HRSRC FindResource(HINSTANCE module, LPCSTR name, LPCSTR type) {
  const platform::ResourceTable* table = platform::ModuleResources(module);
  if (!table || !name || !type) return nullptr;
  const ResourceEntry* entry = table->Find(ResourceId::FromWin32(type), ResourceId::FromWin32(name));
  // The handle is the table's entry itself, and LoadResource and SizeofResource read it back as
  // that entry. It is null when the table, name or type is missing or nothing matches.
  return reinterpret_cast<HRSRC>(const_cast<ResourceEntry*>(entry));
}

HGLOBAL LoadResource(HINSTANCE, HRSRC resource) {
  if (!resource) return nullptr;
  const auto* entry = reinterpret_cast<const ResourceEntry*>(resource);
  // The data stays in the entry's bytes in place, and LockResource hands the same pointer back.
  return reinterpret_cast<HGLOBAL>(const_cast<unsigned char*>(entry->data.data()));
}

LPVOID LockResource(HGLOBAL resource) { return resource; }

DWORD SizeofResource(HINSTANCE, HRSRC resource) {
  if (!resource) return 0;
  return static_cast<DWORD>(reinterpret_cast<const ResourceEntry*>(resource)->data.size());
}

int LoadString(HINSTANCE module, UINT id, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  const platform::ResourceTable* table = platform::ModuleResources(module);
  if (!table) return 0;
  // An id with no text gives an empty text, so the buffer holds only a terminator and 0 is
  // returned.
  std::string text = cp1250::FromUtf16(table->String(id));
  // Counts bytes of the CP1250 text, cut to size-1.
  size_t count = std::min(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return static_cast<int>(count);
}
