#include "app/startup.h"

#include <memory>

#include "annotation/dimension/dimension_module.h"
#include "annotation/hatch/hatch_module.h"
#include "annotation/text/text_module.h"
#include "app/class_registration.h"
#include "commands/browser_picker.h"
#include "dialogs/install_dialogs.h"
#include "document/block_file_lookups.h"
#include "document/document_module.h"
#include "model/catalog/app_supervisor.h"
#include "model/catalog/method_catalog.h"
#include "model/heap_setup.h"
#include "model/language_module.h"
#include "model/objects/object_descriptors.h"
#include "model/properties/pd_list.h"
#include "model/model_messages.h"
#include "model/setup.h"
#include "platform/owl/validators.h"
#include "platform/win/codepage.h"
#include "platform/win/long_work.h"
#include "platform/win/winuser.h"
#include "shell/property_editors_setup.h"
#include "shell/vexa_view.h"

namespace app {
namespace {

// What the model tells the user while it reads a drawing appears in a
// message box.
class MessageBoxSink final : public ModelMessageSink {
 public:
  void Show(const char* title, const char* text) override {
    MessageBox(nullptr, text, title, MB_OK | MB_ICONEXCLAMATION);
  }
};

MessageBoxSink messageBoxSink;

// The application's supervisor, with every object class registered.
std::unique_ptr<AppSupervisor> application;

}  // namespace

StartupResult StartUp() {
  Vexa::KeepFreedMemoryForDrawings();
  Vexa::ReadSetup();
  Vexa::LanguageModuleResult language = Vexa::OpenLanguageModule();
  if (language.state != Vexa::LanguageModuleState::Open) {
    Vexa::ReleaseSetup();
    return {false, "Jezikovnega modula \"" + language.fileName + "\" ni mogoče naložiti."};
  }
  SetModelMessageSink(&messageBoxSink);
  // Edit validators word their messages in the language module's texts.
  owl::TValidator::SetResources(Vexa::LanguageModule());
  SetEscapePoll([] { return GetAsyncKeyState(VK_ESCAPE) != 0; });
  SetRepaintPoll(platform::KeepWindowsShown);
  // Property kinds of objects first: object descriptors register into it.
  BuildObjectPDList();
  BuildMethodCatalog();
  BuildGroupPDList();
  // Then the object classes' descriptors, whose properties are the kinds
  // just built.
  BuildObjectDescriptors();
  // Texts load their start-up fonts from the folder the settings name.
  BuildTextModule();
  BuildDimensionModule();
  BuildHatchModule();
  // The documents' default object shares the object classes' property
  // kinds; the templates take their folders from the settings.
  BuildDocumentModule();
  // Drawings open in the drawing view.
  RegisterVexaView();
  // Symbol rows choose their block over the drawing window around them.
  InstallShellPropertyEditors();
  // Block libraries read their files through the handlers just built.
  InstallBlockFileLookups();
  // The forms answer the shell's prompts, choosers and openers.
  InstallDialogs();
  // The browser's pick is an object server of the commands.
  InstallObjectPicker();
  // Object operations are dispatched through the application's supervisor.
  application = std::make_unique<AppSupervisor>();
  application->MakeCurrent();
  RegisterObjectClasses(*application);
  return {};
}

// Releases what StartUp set up, in reverse order.
void ShutDown() {
  application.reset();
  RemoveObjectPicker();
  RemoveDialogs();
  RemoveBlockFileLookups();
  RemoveShellPropertyEditors();
  ReleaseDocumentModule();
  ReleaseHatchModule();
  ReleaseDimensionModule();
  ReleaseTextModule();
  ReleaseObjectDescriptors();
  ReleasePropertyRegistries();
  MethodCatalog().Flush();
  SetModelMessageSink(nullptr);
  SetEscapePoll(nullptr);
  SetRepaintPoll(nullptr);
  owl::TValidator::SetResources(nullptr);
  Vexa::CloseLanguageModule();
  Vexa::ReleaseSetup();
}

std::vector<std::string> CommandLineFiles(int argc, char** argv) {
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) files.push_back(cp1250::FromUtf8(argv[i]));
  return files;
}

}  // namespace app
