#pragma once
// The template files of the SVG export ("svgtpl.xss", "anim.xss",
// "svgsfon.xss"), shipped in the program's folder.

#include <stdexcept>
#include <string>

namespace svg {

// A template file that cannot be read.
class TemplateMissing : public std::runtime_error {
 public:
  explicit TemplateMissing(const std::string& path)
      : std::runtime_error("SVG template missing: " + path), file_(path) {}
  // The template's path as the program holds it.
  const std::string& File() const { return file_; }

 private:
  std::string file_;
};

// The program's folder, where the templates are, ending in a separator.
std::string DefaultTemplateFolder();

// The file's lines, each ended by '\n' whatever the file used; throws
// TemplateMissing when the file cannot be read. Files larger than a few
// megabytes are not templates and count as missing.
std::string ReadTemplate(const std::string& folder, const char* name);

}  // namespace svg
