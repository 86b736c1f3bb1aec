#include "document/recovery.h"

#include <string>
#include <vector>

#include "document/doc_templates.h"
#include "document/vexa_doc.h"
#include "platform/owl/doc_manager.h"
#include "platform/win/charcase.h"
#include "platform/win/profile.h"
#include "model/ini_file.h"

namespace {

constexpr const char* kAutoSaved = "AutoSaved";
constexpr int kMaxPath = 260;

bool IsAutoSaveName(const std::string& path) {
  constexpr std::string_view kEnding = ".$$$";
  return path.size() > kEnding.size() &&
         cp1250::EqualNoCase(std::string_view(path).substr(path.size() - kEnding.size()), kEnding);
}

}  // namespace

int RecoverAutoSavedDrawings(owl::TDocManager& manager) {
  VexaDocTemplate* tpl = NativeDrawingTemplate();
  if (!tpl) return 0;
  int recovered = 0;
  for (const std::string& key : Vexa::IniReadKeyNames(kAutoSaved)) {
    char value[kMaxPath];
    GetPrivateProfileString(kAutoSaved, key.c_str(), "", value, sizeof value, Vexa::IniFile());
    const std::string path(value);
    if (!IsAutoSaveName(path)) continue;
    auto* doc = dynamic_cast<VexaDoc*>(manager.CreateDoc(tpl, path.c_str()));
    if (!doc) continue;
    doc->SetDocPath(nullptr);
    doc->SetTitle(key.c_str());
    doc->SetDirty(true);
    doc->SetAutoSave(path.c_str(), key.c_str());
    doc->SetAutoSaved(true);
    ++recovered;
  }
  return recovered;
}
