/*
 * Derives backup and autosave file names, and autosave settings keys, from a drawing's path or
 * title by string work alone.
 */
#include "document/document_file_names.h"

namespace {

constexpr std::string_view kSeparators = "\\/";

// The text without its extension: cut at the last '.' of the file name.
std::string_view WithoutExtension(std::string_view path) {
  // Example "C:\a.b\plan": the dot is at 3 and the last separator at 6, after the dot, so the path
  // is returned whole.
  const size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return path;
  const size_t separator = path.find_last_of(kSeparators);
  if (separator != std::string_view::npos && separator > dot) return path;
  return path.substr(0, dot);
}

}  // namespace

std::string BackupPathOf(std::string_view path) { return std::string(WithoutExtension(path)) + ".bak"; }

std::string AutoSaveNameOf(std::string_view pathOrTitle, int n) {
  std::string name(WithoutExtension(pathOrTitle));
  // For n of 1 or less nothing is added: "plan" with n = 1 gives plan.$$$, and with n = 3 gives
  // plan~3.$$$.
  if (n > 1) name += "~" + std::to_string(n);
  return name + ".$$$";
}

std::string AutoSaveKeyOf(std::string_view pathOrTitle, int n) {
  std::string key(pathOrTitle);
  // Every '=', carriage return and line feed is replaced, wherever it stands.
  for (char& c : key)
    if (c == '=' || c == '\r' || c == '\n') c = '_';
  // Only the first character is checked for ';' or '['; an empty key is left as it is.
  if (!key.empty() && (key.front() == ';' || key.front() == '[')) key.front() = '_';
  if (n > 1) key += " (" + std::to_string(n) + ")";
  return key;
}

bool HasFolder(std::string_view path) { return path.find_first_of(kSeparators) != std::string_view::npos; }

std::string InFolder(std::string_view folder, std::string_view name) {
  std::string path(folder);
  // "C:\dwg" and "plan.DFT" give C:\dwg\plan.DFT, while "C:/dwg/" already ends in a separator and
  // gets none added.
  if (!path.empty() && kSeparators.find(path.back()) == std::string_view::npos) path += '\\';
  return path + std::string(name);
}
