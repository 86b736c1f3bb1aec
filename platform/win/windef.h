#pragma once
// Basic Win32 types, as the program was written against them.
// Handles are opaque pointers to objects of the platform layer.

#include <cstddef>
#include <cstdint>

using BYTE = unsigned char;
using WORD = unsigned short;
using DWORD = uint32_t;
using UINT = unsigned int;
using INT = int;
using LONG = int32_t;
using ULONG = uint32_t;
using SHORT = short;
using USHORT = unsigned short;
using BOOL = int;
using CHAR = char;
using WCHAR = char16_t;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using LPCVOID = const void*;

// Messages carry pointers both ways, so these are pointer-wide.
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using UINT_PTR = uintptr_t;
using INT_PTR = intptr_t;

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;
constexpr int MAX_PATH = 260;

#define VEXA_DECLARE_HANDLE(name) \
  struct name##__;                \
  using name = name##__*

VEXA_DECLARE_HANDLE(HWND);
VEXA_DECLARE_HANDLE(HDC);
VEXA_DECLARE_HANDLE(HINSTANCE);
VEXA_DECLARE_HANDLE(HMENU);
VEXA_DECLARE_HANDLE(HACCEL);
VEXA_DECLARE_HANDLE(HICON);
VEXA_DECLARE_HANDLE(HCURSOR);
VEXA_DECLARE_HANDLE(HRSRC);
VEXA_DECLARE_HANDLE(HGLOBAL);
using HMODULE = HINSTANCE;

// GDI objects. Each kind derives from HGDIOBJ__, so a pen or a brush passes
// as an HGDIOBJ and a cast turns the HGDIOBJ that SelectObject returns back
// into its kind, as the program expects.
struct HGDIOBJ__ {
  HGDIOBJ__(const HGDIOBJ__&) = delete;
  HGDIOBJ__& operator=(const HGDIOBJ__&) = delete;
  virtual ~HGDIOBJ__() = default;

 protected:
  HGDIOBJ__() = default;
};
using HGDIOBJ = HGDIOBJ__*;

#define VEXA_DECLARE_GDI_HANDLE(name) \
  struct name##__ : HGDIOBJ__ {};     \
  using name = name##__*

VEXA_DECLARE_GDI_HANDLE(HPEN);
VEXA_DECLARE_GDI_HANDLE(HBRUSH);
VEXA_DECLARE_GDI_HANDLE(HRGN);
VEXA_DECLARE_GDI_HANDLE(HBITMAP);
VEXA_DECLARE_GDI_HANDLE(HFONT);
using HANDLE = void*;
using FARPROC = void (*)();

// 0x00BBGGRR; values with a high byte (system colours, "undefined" markers)
// pass through unchanged.
using COLORREF = DWORD;

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

constexpr WORD LOWORD(uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr LONG MAKELONG(WORD lo, WORD hi) {
  return static_cast<LONG>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16));
}
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LPARAM>(MAKELONG(lo, hi)); }
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(lo, hi))); }

struct POINT {
  LONG x = 0;
  LONG y = 0;
};

struct SIZE {
  LONG cx = 0;
  LONG cy = 0;
};

struct RECT {
  LONG left = 0;
  LONG top = 0;
  LONG right = 0;
  LONG bottom = 0;
};

using LPPOINT = POINT*;
using LPRECT = RECT*;
using LPSIZE = SIZE*;
