#pragma once
// Accelerator tables: keys bound to command ids, in table order.

#include <optional>
#include <span>
#include <vector>

#include "platform/win/windef.h"

struct MSG;

constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct ACCEL {
  BYTE fVirt = 0;  // FVIRTKEY for a virtual key, else `key` is a character
  WORD key = 0;
  WORD cmd = 0;
};

// An accelerator table by name or MAKEINTRESOURCE id; null when the module
// lacks it or it is damaged. Freed with DestroyAcceleratorTable.
HACCEL LoadAccelerators(HINSTANCE module, LPCSTR name);
// A table of `count` entries in the given order.
HACCEL CreateAcceleratorTable(const ACCEL* entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
// Copies up to `count` entries; with null entries, returns the table's size.
int CopyAcceleratorTable(HACCEL table, ACCEL* entries, int count);

// When the key message matches an entry of the table, sends WM_COMMAND
// (wParam MAKEWPARAM(cmd, 1), lParam 0) to `window` and returns non-zero:
// the key message is then handled and must not be dispatched. Key-downs
// match virtual-key entries with the Shift, Ctrl and Alt state of the
// message being processed; typed characters match character entries.
int TranslateAccelerator(HWND window, HACCEL table, MSG* msg);

namespace platform {

// What a key press offers to the tables: a virtual key going down (with the
// Shift, Ctrl and Alt state as FSHIFT | FCONTROL | FALT), or the character it
// typed (with the Alt state).
enum class KeyEvent { VirtualKey, Character };

struct AcceleratorTable {
  std::vector<ACCEL> entries;
};

// Reads an accelerator table resource; nullopt when it is damaged.
std::optional<AcceleratorTable> ParseAcceleratorTable(std::span<const unsigned char> bytes);

// The first entry of the table that the key press matches. A virtual-key
// entry matches the key with exactly its modifiers; a character entry
// matches the character in its case, with Alt as the entry says.
std::optional<ACCEL> FindAccelerator(HACCEL table, KeyEvent event, WORD code, BYTE modifiers);

}  // namespace platform
