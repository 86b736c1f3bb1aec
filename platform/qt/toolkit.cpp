#include "platform/toolkit.h"

#include <QApplication>
#include <QLibraryInfo>

#include <memory>

#include "platform/qt/toolkit_texts.h"
#include "platform/qt/window_system.h"

namespace platform {
namespace {
std::unique_ptr<QApplication> app;
std::unique_ptr<qt::ToolkitTexts> texts;
}

void InitToolkit(int& argc, char** argv) {
  if (app) return;
  app = std::make_unique<QApplication>(argc, argv);
  // The toolkit's dialogs and buttons speak the program's language; without
  // the catalogue they stay English.
  texts = std::make_unique<qt::ToolkitTexts>();
  if (texts->Load(QLibraryInfo::path(QLibraryInfo::TranslationsPath))) QApplication::installTranslator(texts.get());
}

void ProcessToolkitEvents() {
  if (app) QApplication::processEvents();
}

void ProcessPendingMessages() { qt::WindowSystem::Get().ProcessPending(); }

int RunMessageLoop(IdleHandler idle, void* context) { return qt::WindowSystem::Get().RunLoop(idle, context); }

int RunModalLoop() { return qt::WindowSystem::Get().RunModal(); }

void EndModalLoop(int result) { qt::WindowSystem::Get().EndModal(result); }

void SetMessageFilter(MessageFilter filter, void* context) { qt::WindowSystem::Get().SetFilter(filter, context); }

void ShutdownToolkit() {
  qt::WindowSystem::Shutdown();
  if (texts) QApplication::removeTranslator(texts.get());
  texts.reset();
  app.reset();
}

}  // namespace platform

#include <QMessageBox>

#include "platform/win/codepage.h"

namespace platform {

void ShowFatalMessage(const char* text) {
  QMessageBox::critical(nullptr, QStringLiteral("vexaCAD"), QString::fromStdU16String(cp1250::ToUtf16(text)));
}

}  // namespace platform
