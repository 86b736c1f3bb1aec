/*
 * Walks the file's sections by their headers, skipping each body, until a header with id 0. In the
 * own-blocks section it reads a count, then each block's name and four extent doubles, and stops
 * there. An end-of-file exception anywhere counts as damage and returns null. The file is closed
 * on both paths.
 */
#include "document/block_choosers/block_file_names.h"

#include "document/drawing_sections.h"
#include "model/file_exceptions.h"
#include "model/file_section.h"
#include "model/obj_file.h"
#include "model/vexa_string.h"

std::optional<std::vector<std::string>> ReadDrawingBlockNames(const char* path) {
  DwgFile file;
  // Any result of Open other than 1 is refused as not a drawing.
  if (file.Open(path) != 1) return std::nullopt;
  std::vector<std::string> names;
  try {
    for (;;) {
      const Vexa::SectionHeader section = Vexa::ReadSectionHeader(file);
      // Id 0 ends the section list; a file without an own-blocks section gives an empty list.
      if (section.id == 0) break;
      if (section.id == DrawingSection::OwnBlocks) {
        const uint16_t count = file.ReadValue<uint16_t>();
        for (uint16_t i = 0; i < count; ++i) {
          Vexa::String name;
          file.ReadString(name);
          for (int corner = 0; corner < 4; ++corner) file.ReadValue<double>();  // the extent
          names.emplace_back(name.CStr());
        }
        // A section cut short marks a damaged file: its last byte must read.
        if (!file.Seek(section.end - 1)) throw Vexa::EOFException();
        file.ReadValue<uint8_t>();
        break;
      }
      // Jumping to the section's end skips its body unread.
      if (!file.Seek(section.end)) throw Vexa::EOFException();
    }
  } catch (const Vexa::EOFException&) {
    file.Close();
    return std::nullopt;
  }
  file.Close();
  return names;
}
