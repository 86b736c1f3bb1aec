/*
 * Converts paths between relative and absolute forms by splitting each into drive, folder and file
 * views over the caller's texts. MakeRelativePath matches folders up to their last shared
 * separator and climbs with parent steps; MakeAbsolutePath consumes leading parent steps by
 * trimming the base folder. The result is built in a std::string before Assign.
 */
#include "model/library_path.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The parts of a path: "C:", "\Folder\Sub\", "name.ext".
struct PathParts {
  std::string_view drive;
  std::string_view folder;
  std::string_view file;
};

PathParts Split(const char* text) {
  std::string_view path = text ? text : "";
  PathParts parts;
  if (path.size() >= 2 && path[1] == ':') {
    parts.drive = path.substr(0, 2);
    path.remove_prefix(2);
  }
  const auto lastSeparator = std::find_if(path.rbegin(), path.rend(), IsSeparator);
  // The folder runs up to and including the last separator, so "C:\A\b.x" gives folder "\A\" and
  // file "b.x"; with no separator the length is 0 and everything is the file.
  const size_t folderLength = path.rend() - lastSeparator;
  parts.folder = path.substr(0, folderLength);
  parts.file = path.substr(folderLength);
  return parts;
}

bool SameDrive(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// Folder characters compare case-sensitively; the two separators are one.
bool SameFolderChar(char a, char b) { return a == b || (IsSeparator(a) && IsSeparator(b)); }

// "..\" in Windows folders, "../" in folders that use '/'.
std::string_view ParentStep(std::string_view folder) {
  const auto separator = std::find_if(folder.begin(), folder.end(), IsSeparator);
  return separator != folder.end() && *separator == '/' ? "../" : "..\\";
}

bool StartsWithParentStep(std::string_view folder) {
  return folder.size() >= 3 && folder[0] == '.' && folder[1] == '.' && IsSeparator(folder[2]);
}

// "\Risbe\Druge\" becomes "\Risbe\"; the root and an empty folder stay.
std::string_view WithoutLastFolder(std::string_view folder) {
  if (folder.size() <= 1) return folder;
  const std::string_view inner = folder.substr(0, folder.size() - 1);
  const auto separator = std::find_if(inner.rbegin(), inner.rend(), IsSeparator);
  return folder.substr(0, inner.rend() - separator);
}

}  // namespace

void MakeRelativePath(const char* path, const char* baseFile, Vexa::String& out) {
  const PathParts target = Split(path);
  const PathParts base = Split(baseFile);
  if (!SameDrive(target.drive, base.drive)) {
    out.Assign(path);
    return;
  }

  size_t i = 0;
  // Only a separator ends a shared folder, so "\Ab\" against "\Ac\" falls back to the shared "\".
  size_t lastCommonSeparator = std::string_view::npos;
  while (i < target.folder.size() && i < base.folder.size() && SameFolderChar(target.folder[i], base.folder[i])) {
    if (IsSeparator(target.folder[i])) lastCommonSeparator = i;
    ++i;
  }

  std::string result;
  // A common separator at position 0 is only the root, which keeps the whole target folder.
  // Example: target "\A\B\x.v" and base "\A\C\D\d.v" stop at i = 3; the base rest "C\D\" holds two
  // separators, giving "..\..\B\x.v".
  if (lastCommonSeparator != std::string_view::npos && lastCommonSeparator > 0) {
    // Every folder of the base below the common part is one step up.
    const std::string_view baseRest = base.folder.substr(i);
    const auto levels = std::count_if(baseRest.begin(), baseRest.end(), IsSeparator);
    for (long step = 0; step < levels; ++step) result += ParentStep(base.folder);
    result += target.folder.substr(lastCommonSeparator + 1);
  } else {
    result += target.folder;
  }
  result += target.file;
  out.Assign(result.c_str());
}

void MakeAbsolutePath(const char* path, const char* baseFile, Vexa::String& out) {
  const PathParts target = Split(path);
  if (!target.drive.empty()) {
    out.Assign(path);
    return;
  }
  const PathParts base = Split(baseFile);

  std::string result(base.drive);
  if (!target.folder.empty() && IsSeparator(target.folder[0])) {
    result += target.folder;
  } else {
    std::string_view folder = base.folder;
    std::string_view rest = target.folder;
    // Example: "..\..\x.v" against the base "\A\B\C\d.v" trims the folder to "\A\" and gives
    // "\A\x.v"; at the root, further steps are consumed without climbing.
    while (StartsWithParentStep(rest)) {
      rest.remove_prefix(3);
      folder = WithoutLastFolder(folder);
    }
    result += folder;
    result += rest;
  }
  result += target.file;
  out.Assign(result.c_str());
}
