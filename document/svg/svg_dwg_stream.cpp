/*
 * Ties the SVG export to the document framework: it checks the drawing's protection, then runs
 * svg::ExportSvg with the default template folder.
 */
#include "document/svg/svg_dwg_stream.h"

#include "document/export_protection.h"
#include "document/svg/svg_export.h"
#include "document/svg/template_files.h"
#include "document/vexa_doc.h"
#include "model/file_exceptions.h"
#include "model/vexa_string.h"
#include "platform/win/winuser.h"

bool SVGDwgStream::Write(const char* path, VexaDoc* doc) {
  if (!doc || !path) return false;
  if (!ExportAllowed(*doc)) return false;
  svg::ExportOptions options;
  options.templateFolder = svg::DefaultTemplateFolder();
  try {
    // A svg::TemplateMissing raised here is rethrown as a write error carrying text 1264 and the
    // missing file's name.
    return svg::ExportSvg(*doc, path, options);
  } catch (const svg::TemplateMissing& missing) {
    // The program's own files are incomplete: reported as a failed write.
    throw Vexa::WriteException(std::string(Vexa::String(1264, "Manjka datoteka programa:").CStr()) + " " +
                               missing.File());
  }
}
