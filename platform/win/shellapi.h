#pragma once
// The shell's part: files dropped on a window, documents and addresses
// opened with the desktop's opener, and the help viewer.

#include <string>
#include <vector>

#include "platform/win/winuser.h"

VEXA_DECLARE_HANDLE(HDROP);
using ULONG_PTR = uintptr_t;

constexpr UINT WM_DROPFILES = 0x0233;  // wParam: the HDROP, released with DragFinish
constexpr DWORD WS_EX_ACCEPTFILES = 0x00000010;

// Files dropped on the window (or one of its children without the wish of
// its own) arrive as WM_DROPFILES. Names are CP1250; a dropped file whose
// name CP1250 cannot hold is not handed on: the user is told instead.
void DragAcceptFiles(HWND hwnd, BOOL accept);
// index 0xFFFFFFFF: the number of files. Otherwise the length of the
// index-th name, copied into buffer when one is given. 0 for a released
// or unknown drop.
UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size);
// The client point of the drop.
BOOL DragQueryPoint(HDROP drop, LPPOINT point);
void DragFinish(HDROP drop);

// Opens file (a document or an address) with the desktop's opener, or
// starts it with params when it is a program; verb "open" or null. The
// program gets an argument vector, never a shell command line. Returns a
// value above 32 on success, as Win32 does, and 2 (file not found) or 31
// (no association) otherwise.
HINSTANCE ShellExecute(HWND hwnd, LPCSTR verb, LPCSTR file, LPCSTR params, LPCSTR directory, int show);

// Starts the program of a command line, as Win32 does: words are split at
// blanks outside double quotes (backslashes before a quote as Windows
// reads them; an unbalanced quote is refused), the first word is the
// program, through HostPath when it holds a separator and else looked up
// in PATH. The program gets an argument vector, never a shell; only
// descriptors 0 to 2, a session of its own, this process's environment
// and folder. Above 31 when started; 2 when the program is not found and
// 11 when it cannot be run (the failure is told by LastWinExecFailure).
// show is the window state asked for, which the desktop decides here.
UINT WinExec(LPCSTR cmdLine, UINT show);

constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_CONTENTS = 0x0003;
// Shows the help file with the desktop's opener (contexts open the file at
// its start); an empty or missing file is reported to the user.
BOOL WinHelp(HWND hwnd, LPCSTR helpFile, UINT command, ULONG_PTR data);

namespace platform {

// A drop of files on a window at a client point; the window system makes
// these for the toolkit's drops (and tests).
HDROP MakeDrop(HWND hwnd, POINT point, std::vector<std::string> names);

// Why the last WinExec failed: the program and the reason, CP1250 text;
// empty after a start.
const std::string& LastWinExecFailure();

// The program that opens documents and addresses (default "xdg-open");
// tests put a recorder in its place.
void SetDesktopOpener(const char* program);

}  // namespace platform
