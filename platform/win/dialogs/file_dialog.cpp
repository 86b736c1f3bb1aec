// GetOpenFileName and GetSaveFileName: the request for the toolkit's dialog
// (or a responder), then what Win32 does with the answer: the default
// extension, the overwrite and must-exist checks, and the results cut to
// the caller's buffers.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/common_dialogs.h"
#include "platform/win/commdlg.h"
#include "platform/win/dialogs/dialog_manager.h"
#include "platform/win/dialogs/toolkit_dialogs.h"
#include "platform/win/charcase.h"
#include "platform/win/paths.h"

namespace platform {
namespace {

// When set, its answers replace the toolkit's file dialog for every request.
FileDialogResponder* fileResponder = nullptr;
// Reset at the start of each RunFileDialog and read by CommDlgExtendedError; only a too-small
// buffer sets it.
DWORD lastError = 0;

constexpr const char* kHostClass = "VexaFileDialogPanel";

// The list holds pairs of NUL-terminated strings ending with an empty one, so
// "Bitmaps\0*.bmp\0All\0*.*\0\0" yields two pairs.
std::vector<std::pair<std::string, std::string>> ParseFilters(LPCSTR filter) {
  std::vector<std::pair<std::string, std::string>> filters;
  // Bounded: a filter list missing its final NUL stops at a sane length.
  constexpr int kMaxFilters = 256;
  for (const char* p = filter; p && *p && static_cast<int>(filters.size()) < kMaxFilters;) {
    std::string description = p;
    p += description.size() + 1;
    std::string patterns = p;
    p += patterns.size() + 1;
    filters.emplace_back(std::move(description), std::move(patterns));
  }
  return filters;
}

// Paths stay in the program's code page; only the separators change.
std::string ProgramPathOf(std::string_view path) {
  std::string out(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

size_t NameStart(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  // "C:/a/b.txt" gives 5.
  return slash == std::string::npos ? 0 : slash + 1;
}

// Only a dot inside the name counts, so "a.b/c" has no extension.
bool HasExtension(const std::string& path) { return path.find('.', NameStart(path)) != std::string::npos; }

// Mode 0 of _access tests existence only.
bool Exists(const std::string& path) { return _access(path.c_str(), 0) == 0; }

std::string TypedName(const FileDialogRequest& request) {
  return request.readTypedName ? request.readTypedName() : request.fileName;
}

// The host answers its panel's questions about the file-name field.
LRESULT HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The request pointer is stored at creation and cleared before the host is destroyed.
  auto* request = reinterpret_cast<FileDialogRequest*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
  if (request && msg == CDM_GETSPEC) {
    const std::string name = TypedName(*request);
    if (auto* buffer = reinterpret_cast<char*>(lParam); buffer && wParam > 0) {
      // At most wParam - 1 characters are copied. The return value is the full length plus one, so
      // the caller can detect truncation.
      const size_t count = std::min<size_t>(name.size(), wParam - 1);
      std::memcpy(buffer, name.data(), count);
      buffer[count] = '\0';
    }
    return static_cast<LRESULT>(name.size() + 1);
  }
  if (request && msg == CDM_SETCONTROLTEXT) {
    const auto* text = reinterpret_cast<const char*>(lParam);
    // Only the file-name field (edt1) can be set.
    if (static_cast<int>(wParam) != edt1 || !text) return FALSE;
    if (request->writeTypedName) {
      request->writeTypedName(text);
    } else {
      request->fileName = text;
    }
    return TRUE;
  }
  if (request && msg == WM_SIZE && request->extension) request->extension->Resized();
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

HWND CreateExtensionHost(FileDialogRequest& request) {
  static bool registered = false;
  // A failed registration is retried on the next call.
  if (!registered) {
    WNDCLASS wndClass;
    wndClass.lpfnWndProc = &HostProc;
    wndClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wndClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1));
    wndClass.lpszClassName = kHostClass;
    registered = RegisterClass(&wndClass) != 0;
  }
  SIZE size = request.extension->Size();
  // A popup without WS_VISIBLE, sized to the extension and owned by the dialog's owner.
  HWND host = CreateWindow(kHostClass, "", WS_POPUP, 0, 0, size.cx, size.cy, request.owner, nullptr, nullptr, nullptr);
  if (host) SetWindowLongPtr(host, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&request));
  return host;
}

// The extension added to a name typed without one: with a default
// extension asked for, that of the chosen filter when it names exactly one
// ("*.bmp"), so that a bitmap never lands in "x.emf"; otherwise the default.
std::string AddedExtension(const FileDialogRequest& request) {
  if (request.defaultExtension.empty()) return {};
  const int index = request.filterIndex - 1;
  // With filters [Text "*.txt", Bitmap "*.bmp"], index 2 and default "emf", the result is "bmp".
  // "*.jpg;*.jpeg" contains ';', so the default is used.
  if (index >= 0 && index < static_cast<int>(request.filters.size())) {
    const std::string& patterns = request.filters[index].second;
    if (patterns.size() > 2 && patterns.compare(0, 2, "*.") == 0 &&
        patterns.find_first_of("*?;", 2) == std::string::npos)
      return patterns.substr(2);
  }
  return request.defaultExtension;
}

// One run of the dialog, until the answer passes the checks the flags ask
// for (each failed check tells the user and offers the dialog again).
bool Ask(FileDialogRequest& request) {
  constexpr int kMaxRounds = 100;
  // Rounds are capped, so repeated rejections end with false after 100 rounds.
  for (int round = 0; round < kMaxRounds; ++round) {
    request.chosen.clear();
    bool answered = fileResponder ? fileResponder->Answer(request) : dialogs::RunToolkitFileDialog(request);
    // A cancel or an empty answer ends the request.
    if (!answered || request.chosen.empty()) return false;
    bool accepted = true;
    const std::string extension = AddedExtension(request);
    for (std::string& path : request.chosen) {
      if (!extension.empty() && !HasExtension(path)) path += "." + extension;
      std::string message;
      bool question = false;
      // Only the first matching check applies to each path.
      if (request.kind == FileDialogRequest::Kind::Save && (request.flags & OFN_OVERWRITEPROMPT) && Exists(path)) {
        message = path.substr(NameStart(path)) + " že obstaja.\nAli jo želite zamenjati?";
        question = true;
      } else if (request.kind == FileDialogRequest::Kind::Open && (request.flags & OFN_FILEMUSTEXIST) && !Exists(path)) {
        message = path.substr(NameStart(path)) + "\nDatoteke ni mogoče najti.";
      } else if ((request.flags & OFN_CREATEPROMPT) && !Exists(path)) {
        message = path.substr(NameStart(path)) + " ne obstaja.\nAli jo želite ustvariti?";
        question = true;
      }
      if (message.empty()) continue;
      UINT type = (question ? MB_YESNO : MB_OK) | MB_ICONEXCLAMATION;
      int answer = ::MessageBox(request.owner, message.c_str(), request.title.c_str(), type);
      // Any OK-only message or a "No" rejects the whole answer. The rejected file's name is
      // offered again in the next round.
      if (!question || answer != IDYES) {
        accepted = false;
        request.fileName = path.substr(NameStart(path));
        break;
      }
    }
    if (accepted) return true;
  }
  return false;
}

BOOL RunFileDialog(OPENFILENAME* ofn, FileDialogRequest::Kind kind) {
  lastError = 0;
  // A null or empty buffer fails without setting an error code.
  if (!ofn || !ofn->lpstrFile || ofn->nMaxFile == 0) return FALSE;
  FileDialogRequest request;
  request.kind = kind;
  request.owner = ofn->hwndOwner;
  request.title = ofn->lpstrTitle ? ofn->lpstrTitle : (kind == FileDialogRequest::Kind::Open ? "Odpri" : "Shrani kot");
  request.filters = ParseFilters(ofn->lpstrFilter);
  // An index of 0 or one past the end is pulled into 1..count; with no filters the index is 1.
  request.filterIndex = std::clamp<int>(static_cast<int>(ofn->nFilterIndex), 1, std::max<int>(1, static_cast<int>(request.filters.size())));
  // strnlen stops at nMaxFile, so an unterminated buffer is not read past its end.
  std::string offered(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile));
  std::string offeredPath = ProgramPathOf(offered);
  request.fileName = offeredPath.substr(NameStart(offeredPath));
  // The offered path's folder wins; without one the initial directory is used.
  request.folder = NameStart(offeredPath) > 0 ? offeredPath.substr(0, NameStart(offeredPath) - 1)
                                               : (ofn->lpstrInitialDir ? ProgramPathOf(ofn->lpstrInitialDir) : std::string());
  request.defaultExtension = ofn->lpstrDefExt ? ofn->lpstrDefExt : "";
  request.flags = ofn->Flags;
  request.extension = ofn->extension;
  // The owner waits, as for any modal dialog.
  dialogs::OwnerDisabled waiting(ofn->hwndOwner);
  if (request.extension) {
    request.extensionHost = CreateExtensionHost(request);
    if (request.extensionHost) request.extension->Create(request.extensionHost);
  }
  bool chosen = Ask(request);
  if (request.extension) request.extension->Closed();
  if (request.extensionHost && IsWindow(request.extensionHost)) {
    // Cleared first, so HostProc ignores the messages sent during destruction.
    SetWindowLongPtr(request.extensionHost, GWLP_USERDATA, 0);
    DestroyWindow(request.extensionHost);
  }
  if (!chosen) return FALSE;

  // Several files: the folder, then each name, NUL-separated, two NULs at the end.
  std::string result = request.chosen.front();
  if (request.chosen.size() > 1) {
    const std::string& first = request.chosen.front();
    // "C:/d/a.txt" and "C:/d/b.txt" give "C:/d\0a.txt\0b.txt\0", 17 characters. The NUL written
    // below makes the double NUL, so 18 bytes are needed.
    result = first.substr(0, NameStart(first) > 0 ? NameStart(first) - 1 : 0);
    for (const std::string& path : request.chosen) result += '\0' + path.substr(NameStart(path));
    result += '\0';
  }
  if (result.size() + 1 > ofn->nMaxFile) {
    lastError = FNERR_BUFFERTOOSMALL;
    // The needed size goes into the buffer's first two bytes as a WORD.
    if (ofn->nMaxFile >= 2) {
      WORD needed = static_cast<WORD>(std::min<size_t>(result.size() + 1, 0xFFFF));
      std::memcpy(ofn->lpstrFile, &needed, sizeof needed);
    }
    return FALSE;
  }
  std::memcpy(ofn->lpstrFile, result.data(), result.size());
  ofn->lpstrFile[result.size()] = '\0';
  const std::string& path = request.chosen.front();
  // For several files, the offset of the first name after the folder's NUL: 5 in the example
  // above.
  size_t nameStart = request.chosen.size() > 1 ? result.find('\0') + 1 : NameStart(path);
  ofn->nFileOffset = static_cast<WORD>(std::min<size_t>(nameStart, 0xFFFF));
  size_t dot = path.find_last_of('.');
  bool hasExtension = dot != std::string::npos && dot >= NameStart(path);
  // Set only for a single file: "C:/d/a.txt" has its dot at 6, which gives 7.
  ofn->nFileExtension = request.chosen.size() == 1 && hasExtension ? static_cast<WORD>(std::min<size_t>(dot + 1, 0xFFFF)) : 0;
  std::string extension = hasExtension ? path.substr(dot + 1) : std::string();
  // The case-insensitive comparison uses the first chosen path.
  if (!request.defaultExtension.empty() && !cp1250::EqualNoCase(extension, request.defaultExtension)) {
    ofn->Flags |= OFN_EXTENSIONDIFFERENT;
  } else {
    ofn->Flags &= ~OFN_EXTENSIONDIFFERENT;
  }
  if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) {
    std::string title = path.substr(NameStart(path));
    size_t count = std::min<size_t>(title.size(), ofn->nMaxFileTitle - 1);
    std::memcpy(ofn->lpstrFileTitle, title.data(), count);
    ofn->lpstrFileTitle[count] = '\0';
  }
  ofn->nFilterIndex = static_cast<DWORD>(request.filterIndex);
  return TRUE;
}

}  // namespace

FileDialogResponder* SetFileDialogResponder(FileDialogResponder* responder) {
  FileDialogResponder* previous = fileResponder;
  fileResponder = responder;
  return previous;
}

}  // namespace platform

BOOL GetOpenFileName(OPENFILENAME* ofn) { return platform::RunFileDialog(ofn, platform::FileDialogRequest::Kind::Open); }
BOOL GetSaveFileName(OPENFILENAME* ofn) { return platform::RunFileDialog(ofn, platform::FileDialogRequest::Kind::Save); }
// Reports the error of the last GetOpenFileName or GetSaveFileName call.
DWORD CommDlgExtendedError() { return platform::lastError; }
