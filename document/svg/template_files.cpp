/*
 * Finds and reads the SVG export's template files. DefaultTemplateFolder yields the program folder
 * with a trailing separator, and ReadTemplate appends a name to such a folder. It then reads the
 * whole file in binary, drops every carriage return and ends the text with a newline. Any open,
 * read or size failure surfaces as TemplateMissing carrying the path.
 */
#include "document/svg/template_files.h"

#include <cstdio>
#include <memory>

#include "platform/win/paths.h"

namespace svg {
namespace {

constexpr long kMaxTemplateSize = 4 * 1024 * 1024;

}  // namespace

std::string DefaultTemplateFolder() {
  std::string folder = platform::ProgramFolder();
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return folder;
}

std::string ReadTemplate(const std::string& folder, const char* name) {
  const std::string path = folder + name;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(platform::HostPath(path).c_str(), "rb"),
                                                        &std::fclose);
  if (!file) throw TemplateMissing(path);
  std::string text;
  char buffer[8192];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) {
    text.append(buffer, n);
    // Checked after each 8192-byte chunk, so a file fails as soon as its text passes 4 MiB.
    if (static_cast<long>(text.size()) > kMaxTemplateSize) throw TemplateMissing(path);
  }
  if (std::ferror(file.get())) throw TemplateMissing(path);
  std::string lines;
  lines.reserve(text.size() + 1);
  for (char c : text)
    if (c != '\r') lines += c;
  if (!lines.empty() && lines.back() != '\n') lines += '\n';
  return lines;
}

}  // namespace svg
