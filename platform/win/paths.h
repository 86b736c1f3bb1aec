#pragma once
// Paths at the file-system boundary. The program holds paths as CP1250 text,
// often in Windows syntax ("C:\\VEXACAD\\VEXACAD.INI"); the file system
// wants UTF-8 with '/' separators and is case-sensitive.

#include <string>
#include <string_view>

#include "platform/win/windef.h"

namespace platform {

// The running program's file and its folder (no trailing separator), as
// CP1250 text.
const std::string& ProgramPath();
std::string ProgramFolder();

// The host (UTF-8) form of a path the program holds:
// - '\' separators become '/';
// - a drive prefix such as "C:" is dropped, so "C:\Dir\File" is the
//   absolute path "/Dir/File" and "C:File" the relative path "File";
// - when the path does not exist as written, each missing component is
//   looked up in its folder without regard to case (ASCII and CP1250
//   letters); the components that exist are kept as they are, and from the
//   first component found in no case the rest stays as written, so a file
//   about to be created keeps its name.
std::string HostPath(std::string_view path);

}  // namespace platform

// The full path of a module's file as CP1250 text. Only the program itself
// (module null) is known here; for any other module the result is 0. A path
// cut to the buffer ends in a terminator and returns size.
DWORD GetModuleFileName(HINSTANCE module, LPSTR buffer, DWORD size);

// 0 when path exists (mode 0) or allows reading (4), writing (2) or both
// (6); -1 otherwise.
int _access(LPCSTR path, int mode);
