// The settings form's Apply in the running program: the autosave countdown
// of the main frame and the folders Open and Save start in change at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app_fixture.h"
#include "dialogs/settings_form.h"
#include "document/doc_templates.h"
#include "platform/owl/doc_manager.h"
#include "shell/vexa_frame.h"
#include "shell/vexa_manager.h"
#include "shell/vexa_mdi.h"
#include "shell/vexa_view.h"

namespace {

class SettingsApply : public AppFixture {
 protected:
  // The template whose files have the extension.
  static owl::TDocTemplate* TemplateOf(const char* extension) {
    for (owl::TDocTemplate* tpl = DocTemplates(); tpl; tpl = tpl->GetNextTemplate()) {
      if (std::string(tpl->GetDefaultExt()) == extension) return tpl;
    }
    return nullptr;
  }
  // The folder File -> Open starts in (the dialog is cancelled).
  std::string OpenDialogFolder() {
    files.requests.clear();
    files.answer = nullptr;
    application->Frame()->HandleMessage(WM_COMMAND, owl::CM_FILEOPEN, 0);
    platform::ProcessPendingMessages();
    return files.requests.empty() ? "(no dialog)" : files.requests.back().folder;
  }
};

TEST_F(SettingsApply, TheAutosaveCountdownAndTheFoldersOfOpenAndSaveChangeAtOnce) {
  TestApp& app = StartLocal();
  NewNativeDrawing(*app.GetDocManager());
  platform::ProcessPendingMessages();
  auto* view = dynamic_cast<VexaView*>(CurrentDrawingView());
  ASSERT_NE(view, nullptr);
  VexaFrame* frame = app.Frame();
  ASSERT_EQ(frame->Countdown(), 0) << "the settings file has autosave off";
  const std::string drawings = (folder / "risbe").string() + "/";
  const std::string templates = (folder / "predloge").string() + "/";
  std::filesystem::create_directories(drawings);
  std::filesystem::create_directories(templates);

  TSettingsFrm form(nullptr);
  form.SetView(view);
  form.LoadFromDrawing();
  form.AutosaveE->SetText("3");
  form.DwgDirE->SetEditText(drawings);
  form.TplDirE->SetEditText(templates);
  form.ApplyActionExecute(nullptr);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(VexaFrame::AutoSaveMinutes(), 3);
  EXPECT_EQ(frame->Countdown(), 3);
  frame->HandleMessage(WM_TIMER, IDT_AUTOSAVE, 0);
  EXPECT_EQ(frame->Countdown(), 2) << "the timer counts the new interval down";
  ASSERT_NE(TemplateOf("DFT"), nullptr);
  ASSERT_NE(TemplateOf("TPL"), nullptr);
  EXPECT_STREQ(TemplateOf("DFT")->GetDirectory(), drawings.c_str());
  EXPECT_STREQ(TemplateOf("TPL")->GetDirectory(), templates.c_str());
  EXPECT_EQ(OpenDialogFolder(), drawings);

  // 0 stops the countdown; the form shows the frame's interval again.
  form.AutosaveE->SetText("0");
  form.ApplyActionExecute(nullptr);
  EXPECT_EQ(VexaFrame::AutoSaveMinutes(), 0);
  EXPECT_EQ(frame->Countdown(), 0);
  form.LoadFromDrawing();
  EXPECT_EQ(form.AutosaveE->Text(), "0");
}

}  // namespace
