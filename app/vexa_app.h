#pragma once
// The application object: builds the main window with its client, status
// bar, context bar, palettes, menu and accelerators, the document manager,
// and opens the drawings left by a crash (first instance only) and named
// on the command line. It answers help, home page and About.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/owl/application.h"
#include "platform/owl/font.h"
#include "platform/owl/module.h"
#include "platform/owl/printer.h"
#include "shell/command_group_list.h"

class VexaFrame;
class VexaMDIClient;
class VexaManagerUi;
class StatusBar;
class TVarControlBar;
namespace owl {
class TLayoutWindow;
}

struct VexaAppOptions {
  // The drawings named on the command line, each one path as given.
  std::vector<std::string> files;
  // The screen's height in pixels (default: the screen's).
  std::function<int()> screenHeight;
  // Serve DDE and recover autosaved drawings (off for tests that run
  // several applications at once).
  bool serveDde = true;
  // Show the start-up box while the main window is set up (the program
  // does; tests need not).
  bool startupBox = false;
};

class VexaApp : public owl::TApplication {
 public:
  explicit VexaApp(VexaAppOptions options = {});
  ~VexaApp() override;

  static constexpr const char* kDdeService = "vexacad";
  static constexpr const char* kDdeTopic = "system";

  VexaFrame* Frame() const { return frame_; }
  VexaMDIClient* Client() const { return client_; }
  owl::TFont& PropertyFont() { return propertyFont_; }
  owl::TPrinter& Printer() { return printer_; }
  MCommandGroupList& CommandLists() { return lists_; }
  // The palette windows in LeftSide (panels 0 to 2, then the snap modes'
  // place), and which of them are shown.
  owl::TLayoutWindow* PaletteColumn() const { return leftSide_; }
  const std::string& ShownPanels() const { return shownPanels_; }

  // Opens the named drawings (each path made absolute, an open one not
  // again); a failure stops with "Problem on command line".
  void OpenCommandLine(const std::vector<std::string>& files);

 protected:
  void InitApplication() override;
  void InitInstance() override;
  void InitMainWindow() override;
  bool CanClose() override;

  void CmAbout();
  void CmHelpContents();
  void CmHelpHotkeys();
  void CmHelpCutter();
  void CmHomePage();

 private:
  void BuildPalettes();
  // The start-up box, modal; a box that fails is reported and start-up goes on.
  void ShowStartupBox();
  void ShowHelp(UINT command, ULONG_PTR context);

  VexaAppOptions options_;
  owl::TFont propertyFont_;
  owl::TPrinter printer_;
  MCommandGroupList lists_;
  ATOM serviceAtom_ = 0;
  ATOM topicAtom_ = 0;
  bool recover_ = false;
  bool serving_ = false;
  VexaFrame* frame_ = nullptr;
  VexaMDIClient* client_ = nullptr;
  owl::TLayoutWindow* leftSide_ = nullptr;
  std::string shownPanels_;
  std::unique_ptr<VexaManagerUi> managerUi_;
  std::unique_ptr<owl::TModule> languageModule_;

  DECLARE_RESPONSE_TABLE(VexaApp);
};

// Hands the files to the program already running with these settings and
// brings that program to the front: true when one runs (this start should
// then end). Files it did not take are named in a message box.
bool HandOverToRunningInstance(const std::vector<std::string>& files, const char* settingsPath);
