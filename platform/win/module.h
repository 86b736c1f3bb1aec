#pragma once
// Modules (shared libraries) and the resources embedded in them.

#include "platform/win/windef.h"

// Loads a shared library by path (Windows path syntax accepted; relative
// names are looked up in the program's folder first). Null on failure.
HINSTANCE LoadLibrary(LPCSTR fileName);
BOOL FreeLibrary(HINSTANCE module);
FARPROC GetProcAddress(HINSTANCE module, LPCSTR procName);

// The program itself as a module.
HINSTANCE GetModuleHandle(LPCSTR moduleName);

// Loads string resource id from module into buffer as CP1250 text, at most
// size-1 characters and a terminator. Returns the number of characters
// copied; 0 when the string is missing or empty.
int LoadString(HINSTANCE module, UINT id, LPSTR buffer, int size);
