// The display goes away under a running program (a test X server killed):
// the program ends without a sanitizer report, and the drawing it had
// changed comes back at the next start.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app_fixture.h"
#include "document/vexa_doc.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/objects/d_line.h"
#include "platform/owl/doc_manager.h"
#include "platform/win/profile.h"
#include "shell/vexa_manager.h"
#include "tests/common/real_x_driver.h"
#include "tests/common/xvfb_server.h"

namespace lost_display_test {
namespace {

constexpr const char* kReadyVariable = "VEXA_LOST_DISPLAY_READY";
constexpr auto kPatience = std::chrono::seconds(90);

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class LostDisplay : public AppFixture {};

// Run by the test below in a process of its own on the test X server: a
// changed drawing, open until the display goes (autosave is off).
TEST_F(LostDisplay, DISABLED_ChangedDrawingOpenUntilTheDisplayGoes) {
  const char* ready = std::getenv(kReadyVariable);
  if (!ready) GTEST_SKIP() << "run by AChangedDrawingComesBackAfterTheDisplayWent";
  StartLocal();
  NewNativeDrawing(*application->GetDocManager());
  auto* doc = dynamic_cast<VexaDoc*>(application->GetDocManager()->GetDocList().back().get());
  ASSERT_TRUE(doc && doc->OwnBlocks() && doc->OwnBlocks()->First());
  doc->OwnBlocks()->First()->Add(new DLine(VPt(10, 20), VPt(110, 70)));
  doc->SetDirty(true);
  platform::ProcessPendingMessages();
  std::ofstream(ready) << folder.string();
  platform::RunMessageLoop(nullptr, nullptr);  // the toolkit ends the process
  FAIL() << "the message loop ended without the display going";
}

TEST_F(LostDisplay, AChangedDrawingComesBackAfterTheDisplayWent) {
  XvfbServer server("1024x768x24", true);
  if (server.Display().empty()) GTEST_SKIP() << "no test X server (Xvfb, see tools/install-deps.sh)";

  const std::filesystem::path ready = folder / "ready";
  const std::filesystem::path log = folder / "child.log";
  const pid_t child =
      real_x::SpawnTestOnDisplay(server.Display(), "LostDisplay.DISABLED_ChangedDrawingOpenUntilTheDisplayGoes", log,
                                 {std::string(kReadyVariable) + "=" + ready.string()});
  ASSERT_NE(child, 0);

  const auto end = std::chrono::steady_clock::now() + kPatience;
  int status = 0;
  bool ended = false;
  while (!std::filesystem::exists(ready) && std::chrono::steady_clock::now() < end) {
    if (waitpid(child, &status, WNOHANG) == child) {
      ended = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Let the program finish writing the file it announced itself with.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  server.Kill();
  if (!ended) status = real_x::WaitForChild(child, kPatience);
  const std::string output = ReadFile(log);
  ASSERT_FALSE(ended) << output;
  ASSERT_NE(status, -1) << "the program went on without its display\n" << output;
  EXPECT_TRUE(WIFEXITED(status)) << output;
  EXPECT_NE(output.find("X11 connection broke"), std::string::npos) << output;
  EXPECT_EQ(output.find("runtime error"), std::string::npos) << output;
  EXPECT_EQ(output.find("Sanitizer"), std::string::npos) << output;

  // The program's settings name the autosave copy; they become ours.
  const std::filesystem::path childFolder = ReadFile(ready);
  const std::string childIni = (childFolder / "VEXACAD.INI").string();
  Vexa::IniSetFile(childIni.c_str());
  const std::vector<std::string> keys = Vexa::IniReadKeyNames("AutoSaved");
  Vexa::IniSetFile(iniPath.c_str());
  ASSERT_EQ(keys.size(), 1u) << ReadFile(childIni);
  char copy[4096] = "";
  GetPrivateProfileString("AutoSaved", keys[0].c_str(), "", copy, sizeof copy, childIni.c_str());
  WritePrivateProfileString("AutoSaved", keys[0].c_str(), copy, iniPath.c_str());

  Start();  // the next start recovers
  owl::TDocManager& manager = *application->GetDocManager();
  ASSERT_EQ(manager.GetDocList().size(), 1u);
  auto* doc = dynamic_cast<VexaDoc*>(manager.GetDocList()[0].get());
  ASSERT_TRUE(doc && doc->IsDirty() && doc->OwnBlocks() && doc->OwnBlocks()->First());
  std::vector<const DLine*> lines;
  for (const DObject* o = doc->OwnBlocks()->First()->First(); o; o = o->Next())
    if (auto* line = dynamic_cast<const DLine*>(o)) lines.push_back(line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->t1, VPt(10, 20));
  EXPECT_EQ(lines[0]->t2, VPt(110, 70));
  application.reset();
  std::filesystem::remove_all(childFolder);
}

}  // namespace
}  // namespace lost_display_test
