/*
 * Turns names from outside into canonical paths and opens them through the document manager. It
 * also reads the path out of a DDE open command and derives a sheet size from a drawing's first
 * own block. OpenDrawingFile canonicalises before looking up open documents and matching a
 * template, so one file reached by two spellings is found as already open.
 */
#include "shell/drawing_files.h"

#include <filesystem>
#include <system_error>

#include "document/vexa_doc.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "platform/owl/doc_manager.h"
#include "platform/win/codepage.h"
#include "platform/win/paths.h"

std::string CanonicalPath(const std::string& path) {
  if (path.empty()) return path;
  // Resolved in the file system's own form (the working folder and the
  // names on disk may hold letters the program keeps in another encoding),
  // then brought back to program text.
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(platform::HostPath(path), error);
  // If absolute fails, the name is returned as given.
  if (error) return path;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(absolute, error);
  // If weakly_canonical fails, the lexically normalised absolute path is used instead.
  return cp1250::FromUtf8((error ? absolute.lexically_normal() : canonical).string());
}

owl::TDocument* OpenDrawingFile(owl::TDocManager& manager, const char* path) {
  if (!path || !*path) return nullptr;
  const std::string name = CanonicalPath(path);
  if (owl::TDocument* open = manager.FindDocument(name.c_str())) {
    manager.PostDocError(*open, owl::IDS_DUPLICATEDOC);
    return nullptr;
  }
  owl::TDocTemplate* tpl = manager.MatchTemplate(name.c_str());
  if (!tpl) return nullptr;
  return manager.CreateDoc(tpl, name.c_str());
}

std::string PathOfOpenCommand(const std::string& command) {
  static constexpr char kOpen[] = "[open(\"";
  // sizeof kOpen - 1 leaves out the terminator: the prefix is seven characters long, and the path
  // starts right after it.
  if (command.compare(0, sizeof kOpen - 1, kOpen) != 0) return {};
  const size_t start = sizeof kOpen - 1;
  const size_t end = command.find('"', start);
  if (end == std::string::npos || end == start) return {};
  return command.substr(start, end - start);
}

Vexa::PaperSize PaperOfDrawing(VexaDoc* drawing) {
  if (drawing && drawing->OwnBlocks()) {
    if (const XBlock* main = drawing->OwnBlocks()->First()) {
      const double width = main->extent.max.x - main->extent.min.x;
      const double height = main->extent.max.y - main->extent.min.y;
      // An empty or inverted extent falls back to the settings' paper size.
      if (width > 0 && height > 0) return {width, height};
    }
  }
  return Vexa::Paper;
}
