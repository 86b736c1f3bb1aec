#pragma once
// The program started in the test: its own settings folder, start-up, and
// a VexaApp whose instance is initialised without the message loop. Message
// boxes and file dialogs are answered by the test.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "app/vexa_app.h"
#include "model/ini_file.h"
#include "platform/common_dialogs.h"
#include "platform/message_box.h"
#include "platform/toolkit.h"
#include "shell/new_drawing_dialog.h"

class TestApp : public VexaApp {
 public:
  using VexaApp::VexaApp;
  void Start() {
    InitApplication();
    InitInstance();
    platform::ProcessPendingMessages();
  }
};

// The view's commands that open the groups window and the object browser.
constexpr UINT kGroupWindow = 751;
constexpr UINT kObjectBrowser = 758;

struct ShownBox {
  std::string text;
  std::string caption;
  UINT type;
};

class BoxRecorder : public platform::MessageBoxResponder {
 public:
  int Answer(HWND, std::string_view text, std::string_view caption, UINT type) override {
    boxes.push_back({std::string(text), std::string(caption), type});
    return answer;
  }
  std::vector<ShownBox> boxes;
  int answer = IDOK;
};

// Answers file dialogs with a function of the request.
class FileAnswers : public platform::FileDialogResponder {
 public:
  bool Answer(platform::FileDialogRequest& request) override {
    requests.push_back(request);
    return answer && answer(request);
  }
  std::function<bool(platform::FileDialogRequest&)> answer;
  std::vector<platform::FileDialogRequest> requests;
};

class AppFixture : public ::testing::Test {
 protected:
  // Where the test's settings folder is made.
  virtual std::filesystem::path BaseFolder() { return std::filesystem::temp_directory_path(); }

  void SetUp() override {
    std::string pattern = (BaseFolder() / "vexa-app-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    iniPath = (folder / "VEXACAD.INI").string();
    WriteIni("[Defaults]\r\nDrawingDir=" + folder.string() + "/\r\nTemplateDir=" + folder.string() +
             "\r\nAutoSave=0\r\n" + extraIni);
    Vexa::IniSetFile(iniPath.c_str());
    app::StartupResult started = app::StartUp();
    ASSERT_TRUE(started.ok) << started.message;
    previousBoxes_ = platform::SetMessageBoxResponder(&boxes);
    previousFiles_ = platform::SetFileDialogResponder(&files);
  }
  void TearDown() override {
    InitDrawingDlg::SetOnShown(nullptr);
    application.reset();
    platform::ProcessPendingMessages();
    platform::SetMessageBoxResponder(previousBoxes_);
    platform::SetFileDialogResponder(previousFiles_);
    app::ShutDown();
    std::filesystem::remove_all(folder);
  }

  void WriteIni(const std::string& text) { std::ofstream(iniPath, std::ios::binary) << text; }

  TestApp& Start(VexaAppOptions options = {}) {
    if (!options.screenHeight) options.screenHeight = [] { return 768; };
    application = std::make_unique<TestApp>(std::move(options));
    application->Start();
    return *application;
  }

  // An application that neither serves DDE nor recovers.
  TestApp& StartLocal() {
    VexaAppOptions options;
    options.serveDde = false;
    return Start(std::move(options));
  }

  std::string extraIni;
  std::filesystem::path folder;
  std::string iniPath;
  BoxRecorder boxes;
  FileAnswers files;
  std::unique_ptr<TestApp> application;

 private:
  platform::MessageBoxResponder* previousBoxes_ = nullptr;
  platform::FileDialogResponder* previousFiles_ = nullptr;
};
