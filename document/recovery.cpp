#include "document/recovery.h"

#include <string>
#include <vector>

#include "document/doc_templates.h"
#include "document/vexa_doc.h"
#include "platform/owl/doc_manager.h"
#include "platform/win/charcase.h"
#include "platform/win/paths.h"
#include "platform/win/profile.h"
#include "model/ini_file.h"

namespace {

constexpr const char* kAutoSaved = "AutoSaved";
// Room for a path as long as the file system allows (longer than the 260
// characters of old Windows paths): a cut path would lose the copy.
constexpr int kMaxPath = 4096;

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
    std::vector<char> value(kMaxPath);
    GetPrivateProfileString(kAutoSaved, key.c_str(), "", value.data(), static_cast<DWORD>(value.size()),
                            Vexa::IniFile());
    const std::string path(value.data());
    if (!IsAutoSaveName(path)) continue;
    auto* doc = dynamic_cast<VexaDoc*>(manager.CreateDoc(tpl, path.c_str()));
    if (!doc) {
      // A copy that is gone holds nothing to recover: its entry would
      // repeat the failure at every start.
      if (_access(path.c_str(), 0) != 0) WritePrivateProfileString(kAutoSaved, key.c_str(), nullptr, Vexa::IniFile());
      continue;
    }
    doc->SetDocPath(nullptr);
    doc->SetTitle(key.c_str());
    doc->SetDirty(true);
    doc->SetAutoSave(path.c_str(), key.c_str());
    doc->SetAutoSaved(true);
    ++recovered;
  }
  return recovered;
}

int AutoSaveChangedDrawings(owl::TDocManager& manager) {
  int written = 0;
  for (const auto& document : manager.GetDocList()) {
    auto* doc = dynamic_cast<VexaDoc*>(document.get());
    if (!doc || !doc->IsDirty() || doc->IsAutoSaved()) continue;
    doc->AutoSave();
    if (doc->IsAutoSaved()) ++written;
  }
  return written;
}
