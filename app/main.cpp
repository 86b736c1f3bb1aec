#include <cstdio>

#include "app/startup.h"
#include "platform/owl/application.h"
#include "platform/toolkit.h"

// The program's own build date, read by the About form beside the language
// module's.
extern "C" __attribute__((visibility("default"))) const char* GetDate() { return __DATE__; }

int main(int argc, char** argv) {
  platform::InitToolkit(argc, argv);
  app::StartupResult started = app::StartUp();
  if (!started.ok) {
    platform::ShowFatalMessage(started.message.c_str());
    platform::ShutdownToolkit();
    return 1;
  }
  int status = 0;
  {
    owl::TApplication application("vexaCAD");
    status = application.Run();
  }
  app::ShutDown();
  platform::ShutdownToolkit();
  return status;
}
