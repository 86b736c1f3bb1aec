#pragma once
// Dynamic data exchange as the program uses it: global atoms, global
// memory handles, the WM_DDE_ messages with their packed parameters, and
// the channel that carries conversations between processes of the same
// user (see platform::dde below).

#include <memory>
#include <string>
#include <vector>

#include "platform/win/winuser.h"

constexpr UINT WM_DDE_INITIATE = 0x03E0;  // wParam: the client's window, lParam: MAKELPARAM(application atom, topic atom)
constexpr UINT WM_DDE_TERMINATE = 0x03E1;
constexpr UINT WM_DDE_ACK = 0x03E4;       // to an initiate: the atoms; to an execute: packed (status, command handle)
constexpr UINT WM_DDE_EXECUTE = 0x03E8;   // lParam: the command handle (global memory with a CP1250 text)

constexpr WORD kDdeAckPositive = 0x8000;  // the fAck bit of an acknowledgement's status

// Global atoms: names (compared without regard to case) with a reference
// count. Zero is no atom.
ATOM GlobalAddAtom(LPCSTR name);
ATOM GlobalFindAtom(LPCSTR name);
ATOM GlobalDeleteAtom(ATOM atom);  // 0 when the reference was released
UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size);

// Global memory. Handles are never reused within a run, so a stale handle
// is recognised: locking it gives null.
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_DDESHARE = 0x2000;
HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
LPVOID GlobalLock(HGLOBAL memory);
BOOL GlobalUnlock(HGLOBAL memory);
HGLOBAL GlobalFree(HGLOBAL memory);  // null when freed
size_t GlobalSize(HGLOBAL memory);
namespace platform {
// Global memory whose bytes are the caller's, taken without a copy: they
// stay while the memory or another holder keeps them. Null for no bytes.
HGLOBAL GlobalShare(std::shared_ptr<std::vector<unsigned char>> bytes);
}  // namespace platform

// Packed parameters of DDE messages. An execute carries its handle as it
// is; an acknowledgement of an execute is packed and must be freed by its
// receiver. Unpacking a value that is no live packing gives FALSE.
LPARAM PackDDElParam(UINT msg, UINT_PTR low, UINT_PTR high);
BOOL UnpackDDElParam(UINT msg, LPARAM lParam, UINT_PTR* low, UINT_PTR* high);
BOOL FreeDDElParam(UINT msg, LPARAM lParam);
LPARAM ReuseDDElParam(LPARAM lParam, UINT msgIn, UINT msgOut, UINT_PTR low, UINT_PTR high);

namespace platform::dde {

// The channel: a program serves conversations on a local socket in a
// private folder (mode 0700: the user's runtime folder, or the program's
// own folder in the system's temporary folder), named for the service and
// the folder of the settings file, so that programs started with settings
// in different folders never meet. Another process of the same user starts a conversation
// there, and the serving window receives WM_DDE_INITIATE, WM_DDE_EXECUTE
// and WM_DDE_TERMINATE from a window that stands for that client.

// The socket's path; empty when no private folder can be had.
std::string SocketPath(const char* service, const char* settingsPath);

// Starts serving: window receives the conversations. False when another
// process serves the service with these settings, or no socket can be made.
// With no window yet the socket is claimed and conversations wait, until
// SetServingWindow names the window that takes them.
bool Serve(HWND window, const char* service, const char* settingsPath);
void SetServingWindow(HWND window);
void StopServing();

// True when a process serves the service with these settings.
bool IsServed(const char* service, const char* settingsPath);

// A whole conversation from a client: initiate with the service and topic,
// one execute per command (CP1250), terminate. True when the server
// acknowledged the initiate and every command positively. Waits at most
// timeoutMs for each answer.
bool Execute(const char* service, const char* topic, const char* settingsPath, const std::vector<std::string>& commands,
             int timeoutMs = 5000);

}  // namespace platform::dde
