#pragma once
// Modules (shared libraries) and the resources embedded in them.

#include <cstdint>

#include "platform/win/windef.h"

// Loads a shared library by path (Windows path syntax accepted; relative
// names are looked up in the program's folder first). Null on failure.
// Loading the same library again gives the same handle; every load needs
// its FreeLibrary.
HINSTANCE LoadLibrary(LPCSTR fileName);
BOOL FreeLibrary(HINSTANCE module);
FARPROC GetProcAddress(HINSTANCE module, LPCSTR procName);

// The program itself as a module (moduleName null); other names give null.
HINSTANCE GetModuleHandle(LPCSTR moduleName);

// Loads string resource id from module into buffer as CP1250 text, at most
// size-1 characters and a terminator. Returns the number of characters
// copied; 0 when the string is missing or empty. A null module is the
// program itself.
int LoadString(HINSTANCE module, UINT id, LPSTR buffer, int size);

// Resource types and names are numbers passed in a pointer or texts.
inline LPSTR MAKEINTRESOURCE(WORD id) { return reinterpret_cast<LPSTR>(static_cast<uintptr_t>(id)); }
inline bool IS_INTRESOURCE(LPCSTR id) { return (reinterpret_cast<uintptr_t>(id) >> 16) == 0; }

#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)

// A resource of the module by name and type (numbers or texts, a text
// "#123" standing for number 123). Null when the module lacks it.
HRSRC FindResource(HINSTANCE module, LPCSTR name, LPCSTR type);
// The resource's bytes stay valid while the module is loaded; they are
// read-only.
HGLOBAL LoadResource(HINSTANCE module, HRSRC resource);
LPVOID LockResource(HGLOBAL resource);
DWORD SizeofResource(HINSTANCE module, HRSRC resource);
