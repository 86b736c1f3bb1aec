#pragma once
// Documents in a temporary folder with their own settings file: the
// registries the documents need are built as at start-up, the program's
// templates are under a document manager, and the manager's questions and
// messages go to a recording user interface.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/doc_templates.h"
#include "document/document_module.h"
#include "document/vexa_doc.h"
#include "model/catalog/method_catalog.h"
#include "model/ini_file.h"
#include "model/objects/object_descriptors.h"
#include "model/properties/pd_list.h"
#include "model/setup.h"
#include "platform/owl/doc_manager.h"
#include "platform/owl/doc_manager_ui.h"
#include "tests/model/settings_fixture.h"
#include "tests/common/temp_folder.h"

namespace doc_test {

struct Shown {
  std::string text;
  UINT type;
};

class RecordingUi : public owl::TDocManagerUi {
 public:
  int ShowMessage(const char* text, const char* /*caption*/, UINT type) override {
    shown.push_back({text, type});
    return answer;
  }
  int SelectDocPath(std::span<owl::TDocTemplate* const>, std::string&, long, owl::DocPathPurpose,
                    owl::TDocument*) override {
    return 0;
  }
  int SelectDocType(std::span<owl::TDocTemplate* const>) override { return 0; }

  std::vector<Shown> shown;
  int answer = IDOK;  // what every message is answered
};

class DocumentTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    BuildObjectPDList();
    BuildMethodCatalog();
    BuildGroupPDList();
    BuildObjectDescriptors();
  }
  void TearDown() override {
    manager_.reset();
    ReleaseDocumentModule();
    ReleaseObjectDescriptors();
    ReleasePropertyRegistries();
    MethodCatalog().Flush();
    Vexa::ReleaseSetup();
    SettingsTest::TearDown();
  }

  // The settings file as given, then the start-up settings and the
  // document module; DrawingDir is the test folder unless the text sets it.
  void Start(const std::string& ini = "") {
    std::string text = ini;
    if (text.find("DrawingDir") == std::string::npos)
      text = "[Defaults]\r\nDrawingDir=" + Folder().string() + "/\r\n" + text;
    WriteIni(text);
    Vexa::ReadSetup();
    BuildDocumentModule();
    manager_ = std::make_unique<owl::TDocManager>(owl::dmMDI, DocTemplates());
    manager_->SetUi(&ui_);
  }

  std::string File(const std::string& name) const { return (Folder() / name).string(); }

  // A new drawing as the New command makes it.
  VexaDoc* NewDrawing() {
    return dynamic_cast<VexaDoc*>(manager_->CreateDoc(NativeDrawingTemplate(), nullptr, nullptr, owl::dtNewDoc));
  }
  // A drawing of the template opened from path.
  VexaDoc* OpenDrawing(owl::TDocTemplate* tpl, const std::string& path) {
    return dynamic_cast<VexaDoc*>(manager_->CreateDoc(tpl, path.c_str()));
  }
  owl::TDocTemplate* TemplateNumber(int n) const {
    owl::TDocTemplate* tpl = DocTemplates();
    while (tpl && n-- > 0) tpl = tpl->GetNextTemplate();
    return tpl;
  }

  RecordingUi ui_;
  std::unique_ptr<owl::TDocManager> manager_;
};

}  // namespace doc_test
