#include "fuzz/driver/program.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "app/class_registration.h"
#include "app/startup.h"
#include "document/doc_templates.h"
#include "model/catalog/app_supervisor.h"
#include "model/ini_file.h"
#include "model/model_messages.h"
#include "platform/message_box.h"
#include "platform/owl/doc_manager.h"
#include "platform/owl/doc_manager_ui.h"
#include "platform/toolkit.h"
#include "platform/win/profile_cache.h"

namespace fuzz {
namespace {

std::string folder;

// Every question is answered OK, every file dialog cancelled.
class SilentUi final : public owl::TDocManagerUi {
 public:
  int ShowMessage(const char*, const char*, UINT) override { return IDOK; }
  int SelectDocPath(std::span<owl::TDocTemplate* const>, std::string&, long, owl::DocPathPurpose,
                    owl::TDocument*) override {
    return 0;
  }
  int SelectDocType(std::span<owl::TDocTemplate* const>) override { return 0; }
};

class SilentBoxes final : public platform::MessageBoxResponder {
 public:
  int Answer(HWND, std::string_view, std::string_view, UINT) override { return IDOK; }
};

SilentUi ui;
SilentBoxes boxes;
// A forked run exits without destructors; EndProgram ends them.
AppSupervisor* application = nullptr;
owl::TDocManager* manager = nullptr;
std::vector<std::function<void()>> endings;

// A settings file always counts as just written, so that each read
// compares its text whatever the time of day: the wall clock would make
// the same input take other branches from one run to the next.
time_t FixedClock() { return 0; }

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz start-up: %s\n", what.c_str());
  std::abort();
}

// The session's folder, named after the process in capital letters only:
// a random name (mkdtemp) sent the same input through other branches of
// the path code in another process.
std::string MakePrivateFolder() {
  std::string name = "vexa-fuzz-";
  for (int shift = 28; shift >= 0; shift -= 4) name += static_cast<char>('A' + ((getpid() >> shift) & 15));
  const std::string path = (std::filesystem::temp_directory_path() / name).string();
  if (mkdir(path.c_str(), 0700) == 0) return path;
  // Left by an ended run of a process with the same id: no live process
  // has it. Only a folder of ours is removed.
  struct stat info;
  if (errno != EEXIST || lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid())
    Fail("no private folder");
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
  if (mkdir(path.c_str(), 0700) != 0) Fail("no private folder");
  return path;
}

}  // namespace

void StartProgram(const std::string& settings) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The toolkit's hash tables iterate in the same order in every run.
  setenv("QT_HASH_SEED", "0", 1);
  platform::ProfileCache::SetClock(FixedClock);
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  platform::InitToolkit(argc, argv);
  platform::SetMessageBoxResponder(&boxes);

  folder = MakePrivateFolder();
  const std::string ini = InFolder("VEXACAD.INI");
  {
    std::ofstream file(ini, std::ios::binary);
    file << "[Defaults]\r\nDrawingDir=" << folder << "/\r\nBlocksDir=" << folder << "/\r\n" << settings;
  }
  Vexa::IniSetFile(ini.c_str());

  const app::StartupResult started = app::StartUp();
  if (!started.ok) Fail(started.message);
  // No one presses Escape here. Polling for it lets the toolkit run its
  // events whenever a few milliseconds passed, so a slower run would take
  // other branches than a faster one.
  SetEscapePoll(nullptr);
  // As the application's constructor does.
  application = new AppSupervisor();
  app::RegisterObjectClasses(*application);
  application->MakeCurrent();
  manager = new owl::TDocManager(owl::dmMDI, DocTemplates());
  manager->SetUi(&ui);
}

void BeginInput() { platform::ProfileCache::Get().Clear(); }

const std::string& Folder() { return folder; }

std::string InFolder(const std::string& name) { return folder + "/" + name; }

void WriteFile(const std::string& path, std::span<const unsigned char> bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file) Fail("cannot write " + path);
}

owl::TDocManager& DocManager() { return *manager; }

void BeforeProgramEnds(std::function<void()> end) { endings.push_back(std::move(end)); }

void EndProgram() {
  if (folder.empty()) return;
  while (!endings.empty()) {
    std::function<void()> end = std::move(endings.back());
    endings.pop_back();
    end();
  }
  delete manager;
  manager = nullptr;
  app::ShutDown();
  SetCurrentSupervisor(nullptr);
  delete application;
  application = nullptr;
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  folder.clear();
  platform::ShutdownToolkit();
}

}  // namespace fuzz
