/*
 * Builds one document template per file format and binds each to a new handler of the matching
 * stream class. The pairs sit in a file-local list that owns both. Each template is constructed
 * with the chain head that DocTemplates returns. NativeDrawingTemplate and
 * SetNativeTemplateFolders reach the native drawing and template formats by position, so
 * BuildDocumentTemplates must add those two first. Views come from the factory the shell sets, or
 * from the toolkit's default until then.
 */
#include "document/doc_templates.h"

#include <memory>
#include <vector>

#include "document/dxf/dxf_dwg_stream.h"
#include "document/exchange_streams.h"
#include "document/svg/svg_dwg_stream.h"
#include "document/vexa_dwg_stream.h"
#include "model/setup.h"
#include "model/vexa_string.h"

namespace {

constexpr long kNativeFlags = 0x4c000002;    // auto-delete, auto-open, folder follows the dialog, overwrite prompt
constexpr long kExchangeFlags = 0x4c000000;  // the same without the overwrite prompt

// The handler keeps a pointer to its template, so the template must outlive the handler.
struct Format {
  std::unique_ptr<VexaDocTemplate> tpl;
  std::unique_ptr<TplDwgStream> stream;
};

std::vector<Format> formats;

// A template and its handler of class Stream, appended to the chain.
template <class Stream>
void AddFormat(int16_t streamId, int descriptionId, const char* description, const char* filter,
               const char* directory, const char* extension, long flags) {
  const Vexa::String text(descriptionId, description);
  auto tpl = std::make_unique<VexaDocTemplate>(text.CStr(), filter, directory, extension, flags, DocTemplates());
  auto stream = std::make_unique<Stream>(streamId, tpl.get());
  formats.push_back({std::move(tpl), std::move(stream)});
}

// An empty folder gives null, so the template gets no folder at all rather than an empty one.
const char* FolderOrNone(const Vexa::String& folder) { return folder.IsEmpty() ? nullptr : folder.CStr(); }

}  // namespace

owl::TDocTemplate*& DocTemplates() {
  // A function-local static exists before the first template is built, whatever order static
  // objects start in.
  static owl::TDocTemplate* head = nullptr;
  return head;
}

namespace {

DrawingViewFactory viewFactory = nullptr;
const char* viewFactoryName = nullptr;

}  // namespace

void SetDrawingViewFactory(DrawingViewFactory factory, const char* viewName) {
  viewFactory = factory;
  viewFactoryName = viewName;
}

// Without a factory the toolkit's own view is used. Otherwise the document is cast to VexaDoc, the
// document type of this template.
std::unique_ptr<owl::TView> VexaDocTemplate::ConstructView(owl::TDocument& doc) {
  if (!viewFactory) return TDocTemplateT::ConstructView(doc);
  return viewFactory(static_cast<VexaDoc&>(doc));
}

const char* VexaDocTemplate::GetViewName() { return viewFactory ? viewFactoryName : TDocTemplateT::GetViewName(); }

// The first entry is the ".DFT" format, because BuildDocumentTemplates adds it first.
VexaDocTemplate* NativeDrawingTemplate() { return formats.empty() ? nullptr : formats.front().tpl.get(); }

void BuildDocumentTemplates() {
  AddFormat<VexaDwgStream>(NativeDrawingStreamId, 868, "vexaCAD datoteke", "*.DFT", FolderOrNone(Vexa::DrawingDir),
                           "DFT", kNativeFlags);
  AddFormat<VexaDwgStream>(NativeTemplateStreamId, 869, "vexaCAD predloge", "*.TPL", FolderOrNone(Vexa::TemplateDir),
                           "TPL", kNativeFlags);
  AddFormat<ZorboDwgStream>(ZorboDrawingStreamId, 870, "Zorbo risbe", "*.PIC", nullptr, "PIC", kExchangeFlags);
  AddFormat<ZorboDwgStream>(ZorboSymbolStreamId, 871, "Zorbo simboli", "*.SYB", nullptr, "SYB", kExchangeFlags);
  AddFormat<DXFDwgStream>(DxfStreamId, 932, "DXF risbe", "*.DXF", nullptr, "DXF", kExchangeFlags);
  AddFormat<SVGDwgStream>(SvgStreamId, 865, "Scalable Vector Graphics", "*.SVG", nullptr, "SVG", kExchangeFlags);
}

void SetNativeTemplateFolders() {
  // Before the templates are built, or after they are released, there is nothing to update.
  if (formats.size() < 2) return;
  formats[0].tpl->SetDirectory(FolderOrNone(Vexa::DrawingDir));
  formats[1].tpl->SetDirectory(FolderOrNone(Vexa::TemplateDir));
}

void ReleaseDocumentTemplates() {
  // The handlers go first, while the templates they point to still exist. Then the templates are
  // destroyed from last to first.
  for (Format& format : formats) format.stream.reset();
  while (!formats.empty()) formats.pop_back();
}
