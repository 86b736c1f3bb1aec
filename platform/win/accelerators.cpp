/*
 * Accelerator tables are heap-allocated AcceleratorTable objects whose addresses serve as HACCEL
 * handles. LoadAccelerators parses a resource into one, CreateAcceleratorTable copies caller
 * entries, and DestroyAcceleratorTable deletes it. TranslateAccelerator matches key-downs as
 * virtual keys, with modifiers from GetKeyState, and WM_CHAR or WM_SYSCHAR as characters, with Alt
 * from lParam. FindAccelerator returns the first matching entry in table order. A match either
 * sends WM_COMMAND or, for a blocked menu command, sends nothing, and in both cases the message
 * counts as handled.
 */
#include "platform/win/accelerators.h"

#include <algorithm>

#include "platform/win/menu.h"
#include "platform/win/module.h"
#include "platform/win/resource_reader.h"
#include "platform/win/resources.h"
#include "platform/win/winuser.h"

namespace platform {
namespace {

// ParseAcceleratorTable masks flags with 0x7F, so stored fVirt never carries this bit.
constexpr WORD kLastEntry = 0x80;  // flag of the table's last entry
constexpr BYTE kModifiers = FSHIFT | FCONTROL | FALT;

const AcceleratorTable* TableFromHandle(HACCEL table) { return reinterpret_cast<const AcceleratorTable*>(table); }

// GetKeyState sets the high bit while the key is down.
bool IsDown(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

BYTE ModifiersNow() {
  BYTE modifiers = 0;
  if (IsDown(VK_SHIFT)) modifiers |= FSHIFT;
  if (IsDown(VK_CONTROL)) modifiers |= FCONTROL;
  if (IsDown(VK_MENU)) modifiers |= FALT;
  return modifiers;
}

}  // namespace

std::optional<AcceleratorTable> ParseAcceleratorTable(std::span<const unsigned char> bytes) {
  ByteReader reader(bytes);
  AcceleratorTable table;
  for (;;) {
    // Each resource entry is four words: flags, key, command and padding.
    const WORD flags = reader.Word();
    const WORD key = reader.Word();
    const WORD cmd = reader.Word();
    reader.Word();  // padding
    // Data that ends before an entry flagged as last makes the whole load fail rather than give a
    // partial table.
    if (!reader.ok()) return std::nullopt;
    table.entries.push_back(ACCEL{static_cast<BYTE>(flags & 0x7F), key, cmd});
    if (flags & kLastEntry) return table;
  }
}

std::optional<ACCEL> FindAccelerator(HACCEL handle, KeyEvent event, WORD code, BYTE modifiers) {
  const AcceleratorTable* table = TableFromHandle(handle);
  if (!table) return std::nullopt;
  for (const ACCEL& entry : table->entries) {
    // With duplicate keys, the entry earlier in the table wins.
    if (entry.key != code) continue;
    // Shift, Ctrl and Alt must all agree exactly: an entry for Ctrl+S does not fire for
    // Ctrl+Shift+S.
    if (event == KeyEvent::VirtualKey && (entry.fVirt & FVIRTKEY) &&
        (entry.fVirt & kModifiers) == (modifiers & kModifiers))
      return entry;
    // Only Alt is compared here, and the key must match exactly, so 'a' and 'A' are different
    // entries.
    if (event == KeyEvent::Character && !(entry.fVirt & FVIRTKEY) && (entry.fVirt & FALT) == (modifiers & FALT))
      return entry;
  }
  return std::nullopt;
}

}  // namespace platform

int TranslateAccelerator(HWND window, HACCEL table, MSG* msg) {
  using platform::KeyEvent;
  // Any null argument means nothing is translated and the message goes on to dispatch.
  if (!window || !table || !msg) return 0;
  std::optional<ACCEL> entry;
  switch (msg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      entry = platform::FindAccelerator(table, KeyEvent::VirtualKey, static_cast<WORD>(msg->wParam),
                                        platform::ModifiersNow());
      break;
    case WM_CHAR:
    case WM_SYSCHAR: {
      // The character messages carry no modifier flags of their own; Alt is read from the key-data
      // bit in lParam.
      const BYTE alt = (msg->lParam & KF_ALTDOWN_BIT) ? FALT : 0;
      entry = platform::FindAccelerator(table, KeyEvent::Character, static_cast<WORD>(msg->wParam), alt);
      break;
    }
    default: return 0;
  }
  if (!entry) return 0;
  // A command whose menu item is greyed does not run from its key either.
  if (platform::IsMenuCommandBlocked(window, entry->cmd)) return 1;
  // A high word of 1 marks the command as coming from an accelerator rather than a menu.
  SendMessage(window, WM_COMMAND, MAKEWPARAM(entry->cmd, 1), 0);
  return 1;
}

HACCEL LoadAccelerators(HINSTANCE module, LPCSTR name) {
  HRSRC resource = FindResource(module, name, RT_ACCELERATOR);
  if (!resource) return nullptr;
  // Parsing copies the entries into the table's vector, so the handle does not point into resource
  // memory.
  const auto* data = static_cast<const unsigned char*>(LockResource(LoadResource(module, resource)));
  auto table = platform::ParseAcceleratorTable(std::span(data, SizeofResource(module, resource)));
  if (!table) return nullptr;
  return reinterpret_cast<HACCEL>(new platform::AcceleratorTable(std::move(*table)));
}

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count) {
  if (!entries || count <= 0) return nullptr;
  // The entries are copied, so the caller's array may be released after this call.
  return reinterpret_cast<HACCEL>(new platform::AcceleratorTable{std::vector<ACCEL>(entries, entries + count)});
}

BOOL DestroyAcceleratorTable(HACCEL table) {
  if (!table) return FALSE;
  delete reinterpret_cast<platform::AcceleratorTable*>(table);
  return TRUE;
}

int CopyAcceleratorTable(HACCEL handle, ACCEL* entries, int count) {
  const auto* table = reinterpret_cast<const platform::AcceleratorTable*>(handle);
  if (!table) return 0;
  if (!entries) return static_cast<int>(table->entries.size());
  const int n = std::min(count, static_cast<int>(table->entries.size()));
  // A count of 0 or less copies nothing; a table of 5 entries with count 3 copies and returns 3.
  std::copy_n(table->entries.begin(), std::max(n, 0), entries);
  return std::max(n, 0);
}
