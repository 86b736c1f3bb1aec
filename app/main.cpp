#include <cstdio>
#include <string>
#include <vector>

#include "app/startup.h"
#include "app/vexa_app.h"
#include "model/ini_file.h"
#include "platform/toolkit.h"

int main(int argc, char** argv) {
  platform::InitToolkit(argc, argv);
  app::StartupResult started = app::StartUp();
  if (!started.ok) {
    platform::ShowFatalMessage(started.message.c_str());
    platform::ShutdownToolkit();
    return 1;
  }
  // Each argument is one drawing's path, as given.
  std::vector<std::string> files = app::CommandLineFiles(argc, argv);
  int status = 0;
  // A program already running with these settings takes the files over.
  if (!HandOverToRunningInstance(files, Vexa::IniFile())) {
    VexaAppOptions options;
    options.files = files;
    options.startupBox = true;
    VexaApp application(std::move(options));
    status = application.Run();
  }
  app::ShutDown();
  platform::ShutdownToolkit();
  return status;
}
