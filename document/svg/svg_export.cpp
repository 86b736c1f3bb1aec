/*
 * Exports a drawing as an SVG file with a companion stylesheet and, optionally, a gzip copy. The
 * stylesheet text is built from a template and the palette before any file is opened. The SVG is
 * written into a file replacement, and the stylesheet is written and committed before the SVG is
 * committed. Only then is the compressed copy made from the committed SVG. The SVG body maps the
 * first own block, the sheet, into a viewBox. It writes either all objects at once or one
 * script-switched frame per page group.
 */
#include "document/svg/svg_export.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "document/svg/export_context.h"
#include "document/svg/svg_class_names.h"
#include "document/svg/svg_sink.h"
#include "document/svg/svg_walk.h"
#include "document/svg/template_files.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/document/drawing.h"
#include "model/file_exceptions.h"
#include "model/groups/group.h"
#include "platform/win/codepage.h"
#include "platform/win/file_replacement.h"
#include "platform/win/paths.h"

namespace svg {
namespace {

bool IsPage(const Group& group) { return group.Id() == 0; }
// Pages are groups with id 0. A document counts as paged only if at least one page has no
// properties, but every page then becomes a frame.
bool IsPlainPage(const Group& group) { return IsPage(group) && group.Properties().Count() == 0; }

// The stylesheet's name as a URI reference: UTF-8, every byte but the
// unreserved ones percent-encoded.
std::string HrefOf(const std::string& cp1250Name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string href;
  // For example, "my plan.css" gives "my%20plan.css". Multibyte UTF-8 characters are encoded byte
  // by byte.
  for (unsigned char c : cp1250::ToUtf8(cp1250Name)) {
    const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_' || c == '~';
    if (unreserved) {
      href += static_cast<char>(c);
    } else {
      href += '%';
      // The high nibble, then the low nibble, of the byte.
      href += kHex[c >> 4];
      href += kHex[c & 15];
    }
  }
  return href;
}

size_t NameStart(const std::string& path) {
  const size_t separator = path.find_last_of("\\/");
  return separator == std::string::npos ? 0 : separator + 1;
}

void ColorLine(std::string& css, const char* prefix, const std::string& name, const char* format, owl::TColor color,
               bool twice) {
  char line[160];
  // twice fills a format with two rgb() groups, as the Window rule uses.
  if (twice)
    std::snprintf(line, sizeof line, format, name.c_str(), color.Red(), color.Green(), color.Blue(), color.Red(),
                  color.Green(), color.Blue());
  else
    std::snprintf(line, sizeof line, format, name.c_str(), color.Red(), color.Green(), color.Blue());
  css += prefix;
  css += line;
  css += '\n';
}

// Writes text into a replacement of the file at path; CR LF line ends.
// Throws Vexa::WriteException with the system's reason when that fails.
void WriteTextFile(const std::string& path, const std::string& text) {
  platform::FileReplacement replacement(path);
  if (!replacement.IsReady()) throw Vexa::WriteException(replacement.Error());
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(platform::HostPath(replacement.TempPath()).c_str(), "wb"),
                                                        &std::fclose);
  if (!file) throw Vexa::WriteException(errno);
  Sink sink(file.get());
  sink << text;
  sink.Flush();
  // release hands the FILE to fclose exactly once, so its result can be checked. Buffered data is
  // written at close and can still fail there.
  if (std::fclose(file.release()) != 0) throw Vexa::WriteException(errno);
  // The target is replaced only after the whole text was written and closed.
  if (!replacement.Commit()) throw Vexa::WriteException(replacement.Error());
}

}  // namespace

std::string StylesheetNameOf(const std::string& path) {
  std::string name = path.substr(NameStart(path));
  // A dot at position 0 is not treated as an extension. "C:\d\plan.svg" gives "plan.css", and ".x"
  // gives ".x.css".
  if (const size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
  return name + ".css";
}

std::string StylesheetText(const Drawing& drawing, const std::string& templateFolder) {
  std::string css = ReadTemplate(templateFolder, "svgtpl.xss");
  css += '\n';
  const ColorPalette& palette = drawing.palette;
  // Four passes over the whole palette keep each kind of rule together: stroke, fill, font
  // outline, then window.
  for (int pass = 0; pass < 4; ++pass) {
    for (int i = 0; i < palette.Count(); ++i) {
      const owl::TColor color = palette[static_cast<short>(i)].Color;
      switch (pass) {
        case 0: ColorLine(css, ".", ColorClassName(color, ColorForm::Stroke), "%s { stroke: rgb(%d,%d,%d) }", color, false); break;
        case 1: ColorLine(css, ".", ColorClassName(color, ColorForm::Fill), "%s { fill: rgb(%d,%d,%d) }", color, false); break;
        case 2:
          // The ".font" prefix is joined directly to the stroke name, so the class reads ".font"
          // plus the spelled colour.
          ColorLine(css, ".font", ColorClassName(color, ColorForm::Stroke),
                    "%s { fill:none; stroke: rgb(%d,%d,%d); stroke-width:0.5 }", color, false);
          break;
        default:
          ColorLine(css, ".", ColorClassName(color, ColorForm::Window),
                    "%s { fill:rgb(%d,%d,%d); stroke: rgb(%d,%d,%d); stroke-width:0.5 }", color, true);
          break;
      }
    }
  }
  return css;
}

bool WriteSvgDocument(const Drawing& drawing, const char* stylesheetName, const std::string& templateFolder,
                      Sink& sink) {
  const IntXBlockList* own = drawing.OwnBlocks();
  const XBlock* sheet = own ? own->First() : nullptr;
  // A drawing without an own block has no sheet and writes nothing; ExportSvg then returns false
  // without committing the SVG.
  if (!sheet) return false;
  int pages = 0;
  bool paged = false;
  for (const Group* group = drawing.groups.Head(); group; group = group->Next()) {
    if (IsPage(*group)) ++pages;
    paged = paged || IsPlainPage(*group);
  }
  const BoundingBox& extent = sheet->extent;
  const double w = extent.max.x - extent.min.x, h = extent.max.y - extent.min.y;
  ExportContext ctx(drawing, sink, templateFolder);
  // Y maps the sheet's y range to -h..0, and the outer translate(0,h) moves that to 0..h, so the
  // sheet's top edge lands at the viewBox's top.
  ctx.origin = extent.min;

  sink << "<?xml version='1.0' encoding='utf-8'?>\n<?xml-stylesheet href='" << HrefOf(stylesheetName)
       << "' type='text/css'?>\n<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'";
  if (paged) sink << " onload=\"on_load(evt)\"";
  sink << " width='";
  sink.Size(w) << "' height='";
  sink.Size(h) << "' viewBox='0 0 ";
  sink.Size(w) << ' ';
  sink.Size(h) << "'>\n<g transform='translate(0,";
  sink.Number(h) << ")'>\n";
  if (paged) {
    sink << "<script>\n<![CDATA[\n\tvar nframes = ";
    // nframes tells the animation template how many frame_n groups follow.
    sink.Int(pages) << ";\n" << ReadTemplate(templateFolder, "anim.xss");
    int n = 0;
    for (const Group* group = drawing.groups.Head(); group; group = group->Next()) {
      if (!IsPage(*group)) continue;
      // The first page shows also in viewers that run no script.
      sink << "<g id='frame_";
      sink.Int(n) << (n == 0 ? "' style='visibility:visible'>\n" : "' style='visibility:hidden'>\n");
      ++n;
      // Each frame restricts the content to its own page group; in the unpaged case page stays
      // null and every object is written.
      ctx.page = group;
      WritePageContent(ctx, *sheet);
      sink << "</g>\n";
    }
  } else {
    WritePageContent(ctx, *sheet);
  }
  sink << "</g>\n</svg>\n";
  return true;
}

bool ExportSvg(const Drawing& drawing, const char* path, const ExportOptions& options) {
  const std::string target(path);
  const std::string stylesheetName = StylesheetNameOf(target);
  // Built first, so a missing template throws before any file is touched.
  const std::string css = StylesheetText(drawing, options.templateFolder);

  platform::FileReplacement svgFile(target);
  if (!svgFile.IsReady()) throw Vexa::WriteException(svgFile.Error());
  {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
        std::fopen(platform::HostPath(svgFile.TempPath()).c_str(), "wb"), &std::fclose);
    if (!file) throw Vexa::WriteException(errno);
    Sink sink(file.get());
    // A drawing without a sheet returns false here. The stylesheet is not written and the
    // replacement is not committed.
    if (!WriteSvgDocument(drawing, stylesheetName.c_str(), options.templateFolder, sink)) return false;
    sink.Flush();
    if (std::fclose(file.release()) != 0) throw Vexa::WriteException(errno);
  }
  // The stylesheet beside the SVG stays plain. It carries the colours and
  // keeps outlines unfilled: an export without it (or with another
  // drawing's) shows wrongly, so it fails before the SVG is put in place.
  WriteTextFile(target.substr(0, NameStart(target)) + stylesheetName, css);

  // The SVG stays under the name the user chose; the compressed copy goes
  // beside it.
  if (!svgFile.Commit()) throw Vexa::WriteException(svgFile.Error());
  if (options.compress) {
    platform::FileReplacement compressed(target + "Z");
    // A failure here throws nothing; the export still succeeds without a compressed copy.
    const bool copied = compressed.IsReady() &&
                        GzipFile(platform::HostPath(target), platform::HostPath(compressed.TempPath())) &&
                        compressed.Commit();
    // An older copy would show another drawing than the SVG beside it.
    if (!copied) ::unlink(platform::HostPath(target + "Z").c_str());
  }
  // Reached only after the SVG and the stylesheet are both in place, whether or not a compressed
  // copy was made.
  return true;
}

}  // namespace svg
