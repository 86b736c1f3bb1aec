#pragma once
// The common dialogs: colour chooser and the open and save file dialogs.
// Texts and paths are CP1250; the paths the program gets back separate
// their folders with "/".

#include "platform/win/winuser.h"

namespace platform {
class FileDialogExtension;
}

// ---- Colour -----------------------------------------------------------

constexpr DWORD CC_RGBINIT = 0x0001;
constexpr DWORD CC_FULLOPEN = 0x0002;
constexpr DWORD CC_PREVENTFULLOPEN = 0x0004;
constexpr DWORD CC_SHOWHELP = 0x0008;
constexpr DWORD CC_SOLIDCOLOR = 0x0080;
constexpr DWORD CC_ANYCOLOR = 0x0100;

struct CHOOSECOLOR {
  DWORD lStructSize = sizeof(CHOOSECOLOR);
  HWND hwndOwner = nullptr;
  HWND hInstance = nullptr;
  COLORREF rgbResult = 0;      // the start colour with CC_RGBINIT; the chosen one
  COLORREF* lpCustColors = nullptr;  // 16 colours, read and written back
  DWORD Flags = 0;
  LPARAM lCustData = 0;
  LPCSTR lpTemplateName = nullptr;
  LPCSTR lpszTitle = nullptr;  // the caption; null for the toolkit's own
};

// True when the user chose a colour.
BOOL ChooseColor(CHOOSECOLOR* choose);

// ---- Files ------------------------------------------------------------

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_SHOWHELP = 0x00000010;
constexpr DWORD OFN_NOVALIDATE = 0x00000100;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_EXTENSIONDIFFERENT = 0x00000400;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;
constexpr DWORD OFN_EXPLORER = 0x00080000;

constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

// Messages the program's panel sends to its host window (its parent) while
// the dialog runs: CDM_GETSPEC copies the typed file name into the buffer
// lParam of wParam bytes and returns the bytes it needs, NUL included;
// CDM_SETCONTROLTEXT sets the control wParam (edt1: the file-name field)
// to the text lParam.
constexpr UINT CDM_GETSPEC = WM_USER + 100;
constexpr UINT CDM_SETCONTROLTEXT = WM_USER + 104;
constexpr int edt1 = 0x0480;

struct OPENFILENAME {
  DWORD lStructSize = sizeof(OPENFILENAME);
  HWND hwndOwner = nullptr;
  HINSTANCE hInstance = nullptr;
  // Pairs of description and patterns ("*.dft;*.dxf"), each NUL-ended,
  // with a second NUL after the last.
  LPCSTR lpstrFilter = nullptr;
  DWORD nFilterIndex = 0;  // 1-based
  LPSTR lpstrFile = nullptr;  // the initial name in, the chosen path out
  DWORD nMaxFile = 0;
  LPSTR lpstrFileTitle = nullptr;  // the chosen name without its folder
  DWORD nMaxFileTitle = 0;
  LPCSTR lpstrInitialDir = nullptr;
  LPCSTR lpstrTitle = nullptr;
  DWORD Flags = 0;
  WORD nFileOffset = 0;     // where the name starts in lpstrFile
  WORD nFileExtension = 0;  // where its extension starts, 0 without one
  LPCSTR lpstrDefExt = nullptr;  // added to a name typed without extension
  LPARAM lCustData = 0;
  // The program's own panel beside the list of files (not owned).
  platform::FileDialogExtension* extension = nullptr;
};

BOOL GetOpenFileName(OPENFILENAME* ofn);
BOOL GetSaveFileName(OPENFILENAME* ofn);
// Why the last file dialog failed (FNERR_...), 0 after a cancel.
DWORD CommDlgExtendedError();
