#pragma once
// The program's document manager: at most 19 open drawings when a new one
// is asked for, three ways to start a new drawing (with the size dialog,
// from the default template, from a chosen template), and error boxes
// whose texts come from the language module.

#include <functional>

#include "model/setup.h"
#include "platform/owl/doc_manager.h"

constexpr UINT CM_NEW_DEFAULT_TEMPLATE = 511;
constexpr UINT CM_NEW_CHOSEN_TEMPLATE = 512;
constexpr int kMaxOpenDrawings = 19;

// Whether another document may be created through the New and Open
// commands (fewer than 19 open).
bool MayCreateDocument(const owl::TDocManager& manager);

// A new, empty drawing of the native template with the size NewDrawingPaper
// holds; no dialog.
owl::TDocument* NewNativeDrawing(owl::TDocManager& manager);

// The default template file: Template itself when it is a full path, else
// in TemplateDir (a separator added when the folder lacks one).
std::string DefaultTemplatePath(const char* templateDir, const char* templateName);

class VexaManager : public owl::TDocManager {
 public:
  // Asks for the size of a new drawing; false when cancelled.
  using SizeDialog = std::function<bool(Vexa::PaperSize&)>;

  VexaManager(owl::TDocTemplate*& templates, HINSTANCE resources, SizeDialog sizeDialog);

  // Refuses (silently) at 19 open documents; a new document is made from
  // the first template only.
  owl::TDocument* CreateAnyDoc(const char* path, long flags = 0) override;
  // Owned by the main window: MB_OK, or the choice with a question icon.
  int PostDocError(owl::TDocument& doc, UINT sid, UINT choice = 0) override;

  void CmNewDrawing();
  void CmNewDefaultTemplate();
  void CmNewChosenTemplate();

 private:
  // The template of template files (".TPL"), null when there is none.
  owl::TDocTemplate* TemplateFileTemplate() const;

  SizeDialog sizeDialog_;

  DECLARE_RESPONSE_TABLE(VexaManager);
};
