// Global atoms, global memory and the packing of DDE parameters: tables of
// this process, checked on every use.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/dde.h"

namespace {

// An atom's name as first added, with the number of adds not yet matched by a delete.
struct Atom {
  std::string name;
  int references = 0;
};

// Atoms of the global table live in the upper half of the range.
constexpr ATOM kFirstAtom = 0xC000;

std::map<ATOM, Atom>& Atoms() {
  // The table is a function-local static, so it is built on first use.
  static std::map<ATOM, Atom> atoms;
  return atoms;
}

// Compares the names' lengths first, then the bytes, with ASCII case ignored through tolower.
bool SameName(const std::string& a, const char* b) {
  const size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// Holds the bytes through a shared_ptr, so GlobalShare can take a caller's vector without copying
// it. locks counts GlobalLock calls not yet matched by GlobalUnlock.
struct Block {
  std::shared_ptr<std::vector<unsigned char>> bytes;
  int locks = 0;
};

std::map<uintptr_t, Block>& Blocks() {
  static std::map<uintptr_t, Block> blocks;
  return blocks;
}

// Maps each packed lParam to the low and high values it stands for.
std::map<LPARAM, std::pair<UINT_PTR, UINT_PTR>>& Packings() {
  static std::map<LPARAM, std::pair<UINT_PTR, UINT_PTR>> packings;
  return packings;
}

// Handles and packings count up from here and are never reused.
uintptr_t NextHandle() {
  // The first handle is 0x40010 and each later one is 0x10 higher.
  static uintptr_t next = 0x40000;
  return next += 0x10;
}

}  // namespace

ATOM GlobalFindAtom(LPCSTR name) {
  if (!name || !*name) return 0;
  for (const auto& [atom, entry] : Atoms()) {
    if (SameName(entry.name, name)) return atom;
  }
  return 0;
}

ATOM GlobalAddAtom(LPCSTR name) {
  if (!name || !*name) return 0;
  ATOM atom = GlobalFindAtom(name);
  if (!atom) {
    // A new atom is one above the largest in use. Once 0xFFFF is taken, the ATOM cast wraps
    // 0x10000 to 0, which fails the check below.
    atom = static_cast<ATOM>(Atoms().empty() ? kFirstAtom : Atoms().rbegin()->first + 1);
    if (atom < kFirstAtom) return 0;  // the table is full
    Atoms()[atom].name = name;
  }
  // Adding a name that is already present only raises its count.
  ++Atoms()[atom].references;
  return atom;
}

ATOM GlobalDeleteAtom(ATOM atom) {
  auto it = Atoms().find(atom);
  // An unknown atom comes back unchanged. 0 means the reference was released.
  if (it == Atoms().end()) return atom;
  if (--it->second.references <= 0) Atoms().erase(it);
  return 0;
}

UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size) {
  auto it = Atoms().find(atom);
  if (it == Atoms().end() || !buffer || size <= 0) return 0;
  // The name is cut to leave room for the terminator. "System" with size 4 gives "Sys" and returns
  // 3, a count that leaves out the terminator.
  const size_t count = std::min(it->second.name.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, it->second.name.data(), count);
  buffer[count] = '\0';
  return static_cast<UINT>(count);
}

HGLOBAL GlobalAlloc(UINT, size_t bytes) {
  // The flags are ignored. A request for zero bytes still gets one zeroed byte, so the handle is
  // never null.
  return platform::GlobalShare(std::make_shared<std::vector<unsigned char>>(std::max<size_t>(bytes, 1), 0));
}

HGLOBAL platform::GlobalShare(std::shared_ptr<std::vector<unsigned char>> bytes) {
  if (!bytes || bytes->empty()) return nullptr;
  const uintptr_t handle = NextHandle();
  Blocks()[handle].bytes = std::move(bytes);
  return reinterpret_cast<HGLOBAL>(handle);
}

LPVOID GlobalLock(HGLOBAL memory) {
  auto it = Blocks().find(reinterpret_cast<uintptr_t>(memory));
  if (it == Blocks().end()) return nullptr;
  ++it->second.locks;
  return it->second.bytes->data();
}

BOOL GlobalUnlock(HGLOBAL memory) {
  auto it = Blocks().find(reinterpret_cast<uintptr_t>(memory));
  if (it == Blocks().end() || it->second.locks == 0) return FALSE;
  // Returns TRUE while other locks remain. It returns FALSE when the count reaches zero or the
  // block was not locked.
  return --it->second.locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL memory) {
  // Erasing drops only the table's hold, so the bytes live on while another shared_ptr holds them.
  // An unknown handle is returned as it was.
  return Blocks().erase(reinterpret_cast<uintptr_t>(memory)) ? nullptr : memory;
}

size_t GlobalSize(HGLOBAL memory) {
  auto it = Blocks().find(reinterpret_cast<uintptr_t>(memory));
  return it == Blocks().end() ? 0 : it->second.bytes->size();
}

LPARAM PackDDElParam(UINT msg, UINT_PTR low, UINT_PTR high) {
  // An execute's lParam is the command handle itself, and low is dropped.
  if (msg == WM_DDE_EXECUTE) return static_cast<LPARAM>(high);
  // Every other message gets a fresh key in the packing table.
  const LPARAM packed = static_cast<LPARAM>(NextHandle());
  Packings()[packed] = {low, high};
  return packed;
}

BOOL UnpackDDElParam(UINT msg, LPARAM lParam, UINT_PTR* low, UINT_PTR* high) {
  if (msg == WM_DDE_EXECUTE) {
    // Unpacking an execute never fails. It gives 0 and the lParam.
    if (low) *low = 0;
    if (high) *high = static_cast<UINT_PTR>(lParam);
    return TRUE;
  }
  auto it = Packings().find(lParam);
  if (it == Packings().end()) return FALSE;
  if (low) *low = it->second.first;
  if (high) *high = it->second.second;
  return TRUE;
}

BOOL FreeDDElParam(UINT msg, LPARAM lParam) {
  // An execute has no table entry, so there is nothing to free.
  if (msg == WM_DDE_EXECUTE) return TRUE;
  return Packings().erase(lParam) ? TRUE : FALSE;
}

LPARAM ReuseDDElParam(LPARAM lParam, UINT msgIn, UINT msgOut, UINT_PTR low, UINT_PTR high) {
  // The old packing is freed before the new one is made, and the new key always differs from the
  // old one.
  FreeDDElParam(msgIn, lParam);
  return PackDDElParam(msgOut, low, high);
}
