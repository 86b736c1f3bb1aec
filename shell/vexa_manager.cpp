/*
 * Caps how many documents the manager holds and offers three ways to start a new drawing.
 * CreateAnyDoc refuses once kMaxOpenDrawings documents are open. For a new document it hides every
 * template but the first for the length of the base call, so only that one can be used.
 * CmNewDrawing asks the size dialog first, and CmNewDefaultTemplate opens the configured template
 * file, falling back to CmNewDrawing when it cannot. Drawings made from template files lose their
 * path, so a later Save asks for a name.
 */
#include "shell/vexa_manager.h"

#include <cstring>
#include <string>

#include "document/doc_templates.h"
#include "document/new_drawing_paper.h"
#include "document/vexa_doc.h"
#include "platform/win/paths.h"
#include "platform/win/winuser.h"

namespace {

// Hides every template but the first while it lives, and shows them again
// however the creation ends.
class OnlyFirstTemplate {
 public:
  explicit OnlyFirstTemplate(const owl::TDocManager& manager) {
    for (owl::TDocTemplate* tpl = manager.GetNextTemplate(nullptr); tpl; tpl = manager.GetNextTemplate(tpl)) {
      // The first template is found by asking the manager again on each pass. Templates that are
      // already hidden are skipped, so the destructor unhides only the ones this object hid.
      if (tpl == manager.GetNextTemplate(nullptr) || tpl->IsFlagSet(owl::dtHidden)) continue;
      tpl->SetFlag(owl::dtHidden);
      hidden_.push_back(tpl);
    }
  }
  ~OnlyFirstTemplate() {
    for (owl::TDocTemplate* tpl : hidden_) tpl->ClearFlag(owl::dtHidden);
  }
  OnlyFirstTemplate(const OnlyFirstTemplate&) = delete;
  OnlyFirstTemplate& operator=(const OnlyFirstTemplate&) = delete;

 private:
  // Templates hidden by this object and shown again in the destructor; templates hidden before it
  // existed stay hidden.
  std::vector<owl::TDocTemplate*> hidden_;
};

// The path is program text: the file system sees it through its host form.
bool Readable(const std::string& path) { return _access(path.c_str(), 4) == 0; }

// A drawing made from a template file is untitled: Save asks for a name.
void ClearPathOfDrawing(owl::TDocument* doc) {
  // A document of another class, or a null result from a failed creation, is left as it is.
  if (auto* drawing = dynamic_cast<VexaDoc*>(doc)) drawing->SetDocPath(nullptr);
}

}  // namespace

bool MayCreateDocument(const owl::TDocManager& manager) {
  // Counts every document in the manager's list, not only drawings: with 19 open, the next one is
  // refused.
  return manager.GetDocList().size() < static_cast<size_t>(kMaxOpenDrawings);
}

owl::TDocument* NewNativeDrawing(owl::TDocManager& manager) {
  VexaDocTemplate* native = NativeDrawingTemplate();
  return native ? manager.CreateDoc(native, nullptr, nullptr, owl::dtNewDoc) : nullptr;
}

std::string DefaultTemplatePath(const char* templateDir, const char* templateName) {
  const std::string name = templateName ? templateName : "";
  // A name with a colon or a leading forward slash is returned unchanged. For example, "a.TPL"
  // with folder "C:/t" gives "C:/t/a.TPL", and a null name gives just the folder.
  if (name.find(':') != std::string::npos || (!name.empty() && name[0] == '/')) return name;
  std::string folder = templateDir ? templateDir : "";
  // A folder already ending in a slash or a backslash is not given a second separator.
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder + name;
}

DEFINE_RESPONSE_TABLE1(VexaManager, owl::TDocManager)
  EV_COMMAND(owl::CM_FILENEW, CmNewDrawing),
  EV_COMMAND(CM_NEW_DEFAULT_TEMPLATE, CmNewDefaultTemplate),
  EV_COMMAND(CM_NEW_CHOSEN_TEMPLATE, CmNewChosenTemplate),
END_RESPONSE_TABLE;

VexaManager::VexaManager(owl::TDocTemplate*& templates, HINSTANCE resources, SizeDialog sizeDialog)
    : owl::TDocManager(owl::dmMDI, templates, resources), sizeDialog_(std::move(sizeDialog)) {}

owl::TDocument* VexaManager::CreateAnyDoc(const char* path, long flags) {
  if (!MayCreateDocument(*this)) return nullptr;
  if (flags & owl::dtNewDoc) {
    // Lives only until the base call returns, so the hidden templates reappear however that call
    // ends.
    OnlyFirstTemplate onlyFirst(*this);
    return owl::TDocManager::CreateAnyDoc(path, flags);
  }
  return owl::TDocManager::CreateAnyDoc(path, flags);
}

int VexaManager::PostDocError(owl::TDocument& doc, UINT sid, UINT choice) {
  // A drawing that could not be read has said why, naming the file: one
  // message is enough.
  if (sid == owl::IDS_UNABLEOPEN) {
    // IDOK is returned as if the box had been acknowledged; every other message still reaches the
    // base manager.
    if (auto* drawing = dynamic_cast<VexaDoc*>(&doc); drawing && drawing->ReadFailureReported()) return IDOK;
  }
  // A zero choice becomes a plain OK box, and any other choice gets the question icon added.
  return owl::TDocManager::PostDocError(doc, sid, choice == 0 ? MB_OK : choice | MB_ICONQUESTION);
}

void VexaManager::CmNewDrawing() {
  if (!MayCreateDocument(*this)) return;
  Vexa::PaperSize size = NewDrawingPaper();
  // The dialog starts from the remembered paper size. No dialog, or a cancelled one, leaves that
  // size untouched.
  if (!sizeDialog_ || !sizeDialog_(size)) return;
  NewDrawingPaper() = size;
  // Goes through the override, so the cap and the first-template-only rule apply again.
  CreateAnyDoc(nullptr, owl::dtNewDoc);
}

// Matches a sample .TPL file name against the templates, so the template that accepts template
// files is returned.
owl::TDocTemplate* VexaManager::TemplateFileTemplate() const { return MatchTemplate("nekaj.TPL"); }

void VexaManager::CmNewDefaultTemplate() {
  if (!MayCreateDocument(*this)) return;
  const std::string path = DefaultTemplatePath(Vexa::TemplateDir.CStr(), Vexa::Template.CStr());
  owl::TDocTemplate* tpl = TemplateFileTemplate();
  // If there is no template-file template, or the default file cannot be read, a sized new drawing
  // is made instead of reporting an error.
  if (!tpl || !Readable(path)) {
    CmNewDrawing();
    return;
  }
  // Calls CreateDoc directly, past the override; the cap was checked at the top of this method.
  ClearPathOfDrawing(CreateDoc(tpl, path.c_str()));
}

void VexaManager::CmNewChosenTemplate() {
  if (!MayCreateDocument(*this)) return;
  // No path is passed, and the cap was checked just above.
  if (owl::TDocTemplate* tpl = TemplateFileTemplate()) ClearPathOfDrawing(CreateDoc(tpl, nullptr));
}
