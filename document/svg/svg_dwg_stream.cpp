#include "document/svg/svg_dwg_stream.h"

#include "document/svg/svg_export.h"
#include "document/svg/template_files.h"
#include "document/vexa_doc.h"
#include "model/file_exceptions.h"
#include "model/vexa_string.h"
#include "platform/win/winuser.h"

SVGDwgStream::PasswordCheck& SVGDwgStream::ProtectionCheck() {
  static PasswordCheck check;
  return check;
}

bool SVGDwgStream::Write(const char* path, VexaDoc* doc) {
  if (!doc || !path) return false;
  if (doc->isProtected) {
    const PasswordCheck& check = ProtectionCheck();
    if (!check || !check(doc->password.CStr())) {
      const Vexa::String text(989, "Protected - function call failed.");
      const Vexa::String caption(152, "");
      MessageBox(nullptr, text.CStr(), caption.CStr(), MB_OK);
      return false;
    }
  }
  svg::ExportOptions options;
  options.templateFolder = svg::DefaultTemplateFolder();
  try {
    return svg::ExportSvg(*doc, path, options);
  } catch (const svg::TemplateMissing&) {
    // The program's own files are incomplete: reported as a failed write.
    throw Vexa::WriteException();
  }
}
