#pragma once
// The SVG export of a drawing: the SVG file, its stylesheet beside it, and
// (unless told otherwise) a compressed copy of the SVG, "<path>Z".
//
// Pages: a drawing that has at least one ordinary group (id 0) without
// property values of its own is paged; then every ordinary group is a page,
// written as a hidden group "frame_N" that the script of "anim.xss" shows
// in turn.

#include <string>

class Drawing;

namespace svg {

struct ExportOptions {
  std::string templateFolder;  // of "svgtpl.xss", "anim.xss", "svgsfon.xss"; ends in a separator
  bool compress = true;        // also a gzip copy of the SVG, "<path>Z"
};

// The SVG markup of the drawing; throws TemplateMissing when a template
// file cannot be read. False when the drawing has no sheet.
bool WriteSvgDocument(const Drawing& drawing, const char* stylesheetName, const std::string& templateFolder,
                      class Sink& sink);

// The stylesheet: the lines of "svgtpl.xss", an empty line, then the
// colour classes of the palette.
std::string StylesheetText(const Drawing& drawing, const std::string& templateFolder);

// Writes the files of the export at path (a program path). Each file is
// replaced only by a complete write. Throws Vexa::WriteException when
// nothing could be written; a failed compression leaves the plain SVG
// alone, without a compressed copy.
// False when the drawing has no sheet.
bool ExportSvg(const Drawing& drawing, const char* path, const ExportOptions& options);

// The stylesheet's file name for an SVG path: its base name and ".css".
std::string StylesheetNameOf(const std::string& path);

// gzip (level 6) of the file at source into target (host paths); false on
// any failure.
bool GzipFile(const std::string& sourceHostPath, const std::string& targetHostPath);

}  // namespace svg
