// Drops of files: each drop lives in a table until DragFinish, so a stale
// or forged handle is recognised where it is used.
#include <algorithm>
#include <cstring>
#include <map>

#include "platform/win/shellapi.h"

namespace {

struct Drop {
  HWND hwnd = nullptr;
  POINT point;
  std::vector<std::string> names;
};

std::map<uintptr_t, Drop>& Drops() {
  static std::map<uintptr_t, Drop> drops;
  return drops;
}

Drop* Find(HDROP drop) {
  auto it = Drops().find(reinterpret_cast<uintptr_t>(drop));
  return it == Drops().end() ? nullptr : &it->second;
}

}  // namespace

namespace platform {

HDROP MakeDrop(HWND hwnd, POINT point, std::vector<std::string> names) {
  // Drops whose window went before they were delivered are released here.
  std::erase_if(Drops(), [](const auto& entry) { return !IsWindow(entry.second.hwnd); });
  static uintptr_t next = 0x50000;
  next += 0x10;
  Drops()[next] = Drop{hwnd, point, std::move(names)};
  return reinterpret_cast<HDROP>(next);
}

}  // namespace platform

UINT DragQueryFile(HDROP handle, UINT index, LPSTR buffer, UINT size) {
  const Drop* drop = Find(handle);
  if (!drop) return 0;
  if (index == 0xFFFFFFFFu) return static_cast<UINT>(drop->names.size());
  if (index >= drop->names.size()) return 0;
  const std::string& name = drop->names[index];
  if (!buffer) return static_cast<UINT>(name.size());
  if (size == 0) return 0;
  const size_t count = std::min(name.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, name.data(), count);
  buffer[count] = '\0';
  return static_cast<UINT>(count);
}

BOOL DragQueryPoint(HDROP handle, LPPOINT point) {
  const Drop* drop = Find(handle);
  if (!drop || !point) return FALSE;
  *point = drop->point;
  return TRUE;
}

void DragFinish(HDROP handle) { Drops().erase(reinterpret_cast<uintptr_t>(handle)); }
