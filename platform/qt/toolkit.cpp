#include "platform/toolkit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLibraryInfo>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

#include "platform/qt/peer_widget.h"
#include "platform/qt/toolkit_texts.h"
#include "platform/qt/window_system.h"

namespace platform {
namespace {
// Created by InitToolkit and destroyed only by ShutdownToolkit, never by the
// destructors that run at exit: a program that ends from inside the
// toolkit still has its windows, and the application object must not be
// destroyed under them.
QApplication* app = nullptr;
qt::ToolkitTexts* texts = nullptr;
DisplayLostHandler displayLost = nullptr;
QtMessageHandler toolkitMessages = nullptr;

// The toolkit has no signal for a broken display connection: it says so
// and ends the process with exit() from inside its event loop. Its message
// is the one moment left to act.
bool SaysDisplayIsLost(const QString& message) {
  return message.startsWith(QLatin1String("The X11 connection broke")) ||
         message.startsWith(QLatin1String("The Wayland connection broke"));
}

void OnToolkitMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (toolkitMessages) toolkitMessages(type, context, message);
  if (!SaysDisplayIsLost(message)) return;
  if (!app || QThread::currentThread() != app->thread()) return;
  // Saving may hear the same news again: the outer call goes on saving.
  static bool ending = false;
  if (ending) return;
  ending = true;
  if (displayLost) displayLost();
  // The toolkit would now call exit() with every window still open, and
  // the destructors run at exit would tear down the program's registries
  // and the toolkit under them. Nothing is left to save: end here, with the
  // status the toolkit uses.
  std::fflush(nullptr);
  std::_Exit(1);
}
}  // namespace

void InitToolkit(int& argc, char** argv) {
  if (app) return;
  // Menu bars stay in their windows (menu_bar.cpp). Without this each bar
  // would first ask the desktop's session bus for a global menu, which
  // holds up the first window, most where no session bus answers.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  app = new QApplication(argc, argv);
  toolkitMessages = qInstallMessageHandler(OnToolkitMessage);
  // The toolkit's dialogs and buttons speak the program's language; without
  // the catalogue they stay English.
  texts = new qt::ToolkitTexts();
  if (texts->Load(QLibraryInfo::path(QLibraryInfo::TranslationsPath))) QApplication::installTranslator(texts);
}

void ProcessToolkitEvents() {
  if (app) QApplication::processEvents();
}

void ProcessPendingMessages() { qt::WindowSystem::Get().ProcessPending(); }

int RunMessageLoop(IdleHandler idle, void* context) { return qt::WindowSystem::Get().RunLoop(idle, context); }

int RunModalLoop() { return qt::WindowSystem::Get().RunModal(); }

void EndModalLoop(int result) { qt::WindowSystem::Get().EndModal(result); }

void SetMessageFilter(MessageFilter filter, void* context) { qt::WindowSystem::Get().SetFilter(filter, context); }

bool WaitUntilOnScreen(HWND hwnd, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  // Wakes the wait below when the window system has nothing to say.
  QTimer tick;
  tick.start(5);
  for (;;) {
    const qt::Window* window = qt::WindowSystem::Get().Find(hwnd);
    const QWidget* peer = window ? window->peer.data() : nullptr;
    if (!peer || !peer->isWindow()) return false;
    // The toolkit paints a window while it handles its exposure, so once it
    // is exposed it has been painted; what the program draws in its own
    // WM_PAINTs follows with the pending messages.
    if (peer->windowHandle() && peer->windowHandle()->isExposed()) {
      ProcessPendingMessages();
      return true;
    }
    if (clock.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

void SetDisplayLostHandler(DisplayLostHandler handler) { displayLost = handler; }

void ShutdownToolkit() {
  qInstallMessageHandler(toolkitMessages);
  toolkitMessages = nullptr;
  qt::WindowSystem::Shutdown();
  if (texts) QApplication::removeTranslator(texts);
  delete texts;
  texts = nullptr;
  delete app;
  app = nullptr;
}

}  // namespace platform

#include <QMessageBox>

#include "platform/win/codepage.h"

namespace platform {

void ShowFatalMessage(const char* text) {
  QMessageBox::critical(nullptr, QStringLiteral("vexaCAD"), QString::fromStdU16String(cp1250::ToUtf16(text)));
}

}  // namespace platform
