#pragma once
// The clipboard as the program uses it: one opener at a time; what is set
// between EmptyClipboard and CloseClipboard reaches the desktop's clipboard
// together when it closes, so other programs (and other running copies of
// this one) can paste it.
//
// Formats: CF_OWNERDISPLAY carries the program's private block of objects
// (global memory) unchanged; CF_ENHMETAFILE an enhanced metafile, which
// other programs receive as EMF and, when they ask for it, as a PNG of the
// picture at the size of the opener's client area.
//
// What this program put on the clipboard stays its own: it is handed to
// the desktop without a copy and never read back from it.

#include <memory>

#include "platform/win/dde.h"
#include "platform/win/wingdi_metafile.h"

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_ENHMETAFILE = 14;
constexpr UINT CF_OWNERDISPLAY = 0x0080;

// False while another window (or this one) holds the clipboard open.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Only while open: drops the clipboard's contents; this opener now sets it.
BOOL EmptyClipboard();
// Only after EmptyClipboard in this opening: the clipboard takes over the
// handle (global memory or HENHMETAFILE) and frees it itself. Null on
// failure, when the caller keeps the handle.
HANDLE SetClipboardData(UINT format, HANDLE data);
// Only while open: the clipboard's handle, which stays the clipboard's;
// null when the format is not there.
HANDLE GetClipboardData(UINT format);
// Answers from what the layer read when the clipboard last changed, without
// asking another program.
BOOL IsClipboardFormatAvailable(UINT format);

namespace platform {

// The MIME type under which the private block travels.
inline constexpr const char* kPrivateBlockMime = "application/x-vexacad-objects";

// Delayed rendering: a format that is offered at once and made only when a
// program (another one, or this one through GetClipboardData) first asks
// for it. The renderer keeps whatever it needs, so it may outlive the
// window that copied; it is asked at most once and gives what
// SetClipboardData would have taken (an HENHMETAFILE for CF_ENHMETAFILE),
// or null when it cannot.
class ClipboardRenderer {
 public:
  virtual ~ClipboardRenderer() = default;
  virtual HANDLE Render(UINT format) = 0;
};

// Only after EmptyClipboard in this opening, for CF_ENHMETAFILE: the
// clipboard takes over the renderer. False when it was not taken.
bool SetClipboardDataLater(UINT format, std::unique_ptr<ClipboardRenderer> renderer);

}  // namespace platform
