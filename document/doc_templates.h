#pragma once
// The document templates of the program, one per file format, each served
// by its file-format handler, and the chain the document manager works
// over. Every format opens as a VexaDoc.

#include "document/vexa_doc.h"
#include "platform/owl/doc_template.h"
#include "platform/owl/view.h"

#include <memory>

// The view of a drawing. The shell, which lies above the documents, hands
// in its drawing view at start-up; until it does (and in programs without
// windows) a drawing gets a view without a window.
using DrawingViewFactory = std::unique_ptr<owl::TView> (*)(VexaDoc& document);
void SetDrawingViewFactory(DrawingViewFactory factory, const char* viewName);

class VexaDocTemplate : public owl::TDocTemplateT<VexaDoc, owl::TView> {
 public:
  using TDocTemplateT::TDocTemplateT;
  std::unique_ptr<owl::TView> ConstructView(owl::TDocument& doc) override;
  const char* GetViewName() override;
};

// The head of the program's template chain (null until built).
owl::TDocTemplate*& DocTemplates();

// The template of native drawings (".DFT"); null until built.
VexaDocTemplate* NativeDrawingTemplate();

// Gives the templates of drawings (".DFT") and templates (".TPL") the
// program-wide drawing and template folders (none for an empty folder), as
// start-up does.
void SetNativeTemplateFolders();

// Builds the templates with their handlers in the order 256 (drawings),
// 259 (templates), 257 (zorbo drawings), 258 (zorbo symbols), 260 (DXF),
// 274 (SVG); descriptions come from the language module, folders from the
// start-up settings. Release destroys the handlers, then the templates.
void BuildDocumentTemplates();
void ReleaseDocumentTemplates();
