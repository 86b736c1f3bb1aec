/*
 * Tests a layer that carries DDE conversations between processes over a Unix socket, found by
 * service name and settings path. Each fixture test registers a window whose procedure answers
 * initiates, executes and terminates, and serves it under a settings file in a temporary folder.
 * Some tests respawn this same binary as a client that runs only DdeClientProcess.Talks, steered
 * by environment variables. Others speak the socket's line protocol directly. The globals executed
 * and terminated are shared between the window procedure and the tests, and SetUp resets them.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/toolkit.h"
#include "platform/win/dde.h"
#include "tests/common/temp_folder.h"

// The parent's environment, copied into each spawned client after the client's own variables.
extern char** environ;

namespace {

// The service and topic a client asks for; ServerProc compares incoming atoms against atoms of
// these names.
constexpr const char* kService = "vexacad";
constexpr const char* kTopic = "system";

// The serving window answers as the program's frame does: initiates for
// its service and topic (names without regard to case), every execute
// acknowledged positively and recorded, terminates answered.
std::vector<std::string> executed;
// How many terminates the serving window has received.
int terminated = 0;

LRESULT ServerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  char name[64];
  switch (msg) {
    case WM_DDE_INITIATE: {
      // An initiate packs the application atom in the low word and the topic atom in the high
      // word.
      const ATOM application = LOWORD(static_cast<uintptr_t>(lParam)), topic = HIWORD(static_cast<uintptr_t>(lParam));
      // A zero atom on either half gets no answer, so no wildcard initiates are accepted.
      if (!application || !topic) return 0;
      GlobalGetAtomName(application, name, sizeof name);
      // Atoms ignore case, so a request for "VEXACAD" finds the same atom as kService.
      if (GlobalFindAtom(kService) != application) return 0;
      GlobalGetAtomName(topic, name, sizeof name);
      if (GlobalFindAtom(kTopic) != topic) return 0;
      // The acknowledgement carries the same atoms back, so a reference is added to each for the
      // receiver to release.
      GlobalAddAtom(kService);
      GlobalAddAtom(kTopic);
      // Initiate replies are sent synchronously, so the initiator hears them before its initiate
      // returns.
      SendMessage(reinterpret_cast<HWND>(wParam), WM_DDE_ACK, reinterpret_cast<WPARAM>(hwnd), lParam);
      return 0;
    }
    case WM_DDE_EXECUTE: {
      UINT_PTR low = 0, memory = 0;
      // The high half of an execute's parameter is the global memory holding the command text.
      UnpackDDElParam(WM_DDE_EXECUTE, lParam, &low, &memory);
      const char* text = static_cast<const char*>(GlobalLock(reinterpret_cast<HGLOBAL>(memory)));
      // A handle that cannot be locked is recorded as an empty command.
      executed.emplace_back(text ? text : "");
      GlobalUnlock(reinterpret_cast<HGLOBAL>(memory));
      // Turns the execute packing into a positive acknowledgement that hands the same memory back
      // to the client.
      PostMessage(reinterpret_cast<HWND>(wParam), WM_DDE_ACK, reinterpret_cast<WPARAM>(hwnd),
                  ReuseDDElParam(lParam, WM_DDE_EXECUTE, WM_DDE_ACK, kDdeAckPositive, memory));
      return 0;
    }
    case WM_DDE_TERMINATE:
      ++terminated;
      // Answers every terminate with one of its own.
      PostMessage(reinterpret_cast<HWND>(wParam), WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(hwnd), 0);
      return 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

class Dde : public testing::Test {
 protected:
  void SetUp() override {
    executed.clear();
    terminated = 0;
    // Registers the class once per process, because every fixture test runs SetUp.
    static bool registered = false;
    if (!registered) {
      WNDCLASS cls;
      cls.lpfnWndProc = &ServerProc;
      cls.lpszClassName = "VexaDdeTestServer";
      registered = RegisterClass(&cls) != 0;
    }
    server_ = CreateWindow("VexaDdeTestServer", "frame", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // The settings path selects the socket, so each test gets its own.
    settings_ = folder_.Write("VEXACAD.INI", "[Defaults]\n").string();
  }
  void TearDown() override {
    // Serving stops before the window goes away, and pending messages are drained afterwards.
    platform::dde::StopServing();
    DestroyWindow(server_);
    platform::ProcessPendingMessages();
  }

  // Runs this test program again as a client (the test below), pumping
  // messages meanwhile; its exit status.
  int RunClient(const std::string& settings, const std::string& mode, const std::vector<std::string>& commands) {
    std::string joined;
    // Every command is followed by a unit separator, so {"a","b"} becomes "a\x1fb\x1f" and no
    // commands give an empty string.
    for (const std::string& c : commands) joined += c + '\x1f';
    std::vector<std::string> env = {"VEXA_DDE_SETTINGS=" + settings, "VEXA_DDE_MODE=" + mode, "VEXA_DDE_COMMANDS=" + joined};
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    // envp points into env's strings, which stay alive until the spawn has read them.
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // Re-executes this binary, restricted to the client half of the test.
    std::string self = "/proc/self/exe", filter = "--gtest_filter=DdeClientProcess.Talks";
    char* argv[] = {self.data(), filter.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, envp.data()) != 0) return -1;
    int status = 0;
    // Waits at least about 20 seconds in 1 ms steps, pumping messages so the serving window can
    // answer the child.
    for (int waited = 0; waited < 20000; ++waited) {
      platform::ProcessPendingMessages();
      if (waitpid(pid, &status, WNOHANG) == pid) {
        // One more pump delivers whatever the child posted just before it exited, such as its
        // terminate.
        platform::ProcessPendingMessages();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A client that hangs is killed and reaped, and the result counts as failure.
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
  }

  TempFolder folder_;
  HWND server_ = nullptr;
  std::string settings_;
};

TEST_F(Dde, AnotherProcessExecutesCommandsOnTheServingWindow) {
  ASSERT_TRUE(platform::dde::Serve(server_, kService, settings_.c_str()));
  // Backslashes, quotes and non-ASCII text must reach the window unchanged and in order.
  EXPECT_EQ(RunClient(settings_, "execute", {"[open(\"C:\\RISBE\\Hiša.dft\")]", "[other]"}), 0);
  EXPECT_EQ(executed, (std::vector<std::string>{"[open(\"C:\\RISBE\\Hiša.dft\")]", "[other]"}));
  EXPECT_EQ(terminated, 1);
}

TEST_F(Dde, ProgramsWithOtherSettingsNeverMeetAndASecondServerIsRefused) {
  ASSERT_TRUE(platform::dde::Serve(server_, kService, settings_.c_str()));
  const std::string other = folder_.Write("other/VEXACAD.INI", "").string();
  // A client with another settings path finds no server, even though the service name matches.
  EXPECT_EQ(RunClient(other, "refused", {"[open(\"a.dft\")]"}), 0);
  // With the same settings, the served mode checks that the server is seen, that a second server
  // is refused, and that a wrong service or topic is refused.
  EXPECT_EQ(RunClient(settings_, "served", {}), 0);
  EXPECT_TRUE(executed.empty());
}

// A client's end of the socket at path, connected; -1 when nobody listens.
int ConnectTo(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The zeroed address keeps a terminator because at most sun_path minus one bytes are copied;
  // longer paths are cut short.
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
  if (fd >= 0) close(fd);
  return -1;
}

// A client that ends without terminating (it crashed): the serving window
// hears a terminate all the same.
TEST_F(Dde, AClientThatGoesAwayWithoutTerminatingIsTerminated) {
  ASSERT_TRUE(platform::dde::Serve(server_, kService, settings_.c_str()));
  const int fd = ConnectTo(platform::dde::SocketPath(kService, settings_.c_str()));
  ASSERT_GE(fd, 0);
  const std::string initiate = std::string("I ") + kService + "\t" + kTopic + "\n";
  ASSERT_EQ(write(fd, initiate.data(), initiate.size()), static_cast<ssize_t>(initiate.size()));
  std::string answer;
  // Reads single bytes without blocking until a full line arrives, for up to about 5 seconds.
  for (int waited = 0; waited < 5000 && answer.find('\n') == std::string::npos; ++waited) {
    platform::ProcessPendingMessages();
    for (char c; recv(fd, &c, 1, MSG_DONTWAIT) == 1;) answer += c;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(answer, "A 32768\n");
  // Closing without a terminate line stands in for a crashed client.
  close(fd);
  for (int waited = 0; waited < 5000 && terminated == 0; ++waited) {
    platform::ProcessPendingMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(terminated, 1);
}

// A client that gave up waiting (the serving program was held up) and went
// away: its command, read only afterwards, is not carried out, since the
// client has told its user it was not.
TEST_F(Dde, ACommandOfAClientThatGaveUpIsNotCarriedOut) {
  ASSERT_TRUE(platform::dde::Serve(server_, kService, settings_.c_str()));
  const int fd = ConnectTo(platform::dde::SocketPath(kService, settings_.c_str()));
  ASSERT_GE(fd, 0);
  const std::string command = "[open(\"a.DFT\")]";
  // An execute is the line "E" plus the command's byte length, then the raw command bytes, here
  // written together with the initiate.
  const std::string request = std::string("I ") + kService + "\t" + kTopic + "\nE " + std::to_string(command.size()) +
                              "\n" + command;
  ASSERT_EQ(write(fd, request.data(), request.size()), static_cast<ssize_t>(request.size()));
  close(fd);
  for (int waited = 0; waited < 5000 && terminated == 0; ++waited) {
    platform::ProcessPendingMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(terminated, 1);
  // The command was in the socket, yet it must not reach the window.
  EXPECT_EQ(executed, std::vector<std::string>{});
}

// A program that ended without stopping left its socket behind: nobody
// serves on it, and the next program takes it over.
TEST_F(Dde, ASocketLeftBehindIsTakenOver) {
  const std::string path = platform::dde::SocketPath(kService, settings_.c_str());
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const int left = socket(AF_UNIX, SOCK_STREAM, 0);
  // Binding creates the socket file, and closing without unlinking leaves it with no listener.
  ASSERT_EQ(bind(left, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  close(left);
  ASSERT_TRUE(std::filesystem::exists(path));
  // A leftover file alone does not count as being served.
  EXPECT_FALSE(platform::dde::IsServed(kService, settings_.c_str()));
  ASSERT_TRUE(platform::dde::Serve(server_, kService, settings_.c_str()));
  EXPECT_TRUE(platform::dde::IsServed(kService, settings_.c_str()));
  platform::dde::StopServing();
  // StopServing removes the socket file.
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(Dde, TheSocketLivesInAFolderOnlyTheUserCanEnter) {
  const std::string path = platform::dde::SocketPath(kService, settings_.c_str());
  ASSERT_FALSE(path.empty());
  struct stat info;
  // Checks the folder holding the socket: no group or other permission bits, and owned by this
  // user.
  ASSERT_EQ(stat(path.substr(0, path.rfind('/')).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 077, 0u);
  EXPECT_EQ(info.st_uid, getuid());
  const std::string elsewhere = (folder_.Path() / "elsewhere" / "VEXACAD.INI").string();
  // The path depends on both the settings path and the service name.
  EXPECT_NE(path, platform::dde::SocketPath(kService, elsewhere.c_str()));
  EXPECT_NE(path, platform::dde::SocketPath("other", settings_.c_str()));
}

TEST(DdeParameters, PackedAcknowledgementsAreCheckedWhereTheyArrive) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, 4);
  const LPARAM packed = PackDDElParam(WM_DDE_ACK, kDdeAckPositive, reinterpret_cast<UINT_PTR>(memory));
  UINT_PTR low = 0, high = 0;
  ASSERT_TRUE(UnpackDDElParam(WM_DDE_ACK, packed, &low, &high));
  EXPECT_EQ(low, kDdeAckPositive);
  EXPECT_EQ(high, reinterpret_cast<UINT_PTR>(memory));
  EXPECT_TRUE(FreeDDElParam(WM_DDE_ACK, packed));
  // Once freed, the packed value no longer unpacks.
  EXPECT_FALSE(UnpackDDElParam(WM_DDE_ACK, packed, &low, &high));  // freed: not a packing any more
  // GlobalFree returns null on success, after which the handle no longer locks.
  EXPECT_EQ(GlobalFree(memory), nullptr);
  EXPECT_EQ(GlobalLock(memory), nullptr);  // a stale handle
  const ATOM a = GlobalAddAtom("VexaCAD");
  // Atoms ignore case and count references: two adds need two deletes before the name is gone.
  EXPECT_EQ(GlobalAddAtom("vexacad"), a);
  EXPECT_EQ(GlobalDeleteAtom(a), 0);
  EXPECT_EQ(GlobalFindAtom("VEXACAD"), a);
  EXPECT_EQ(GlobalDeleteAtom(a), 0);
  EXPECT_EQ(GlobalFindAtom("VEXACAD"), 0);
}

// The client half, run only as the process the tests above start.
TEST(DdeClientProcess, Talks) {
  const char* settings = std::getenv("VEXA_DDE_SETTINGS");
  const char* mode = std::getenv("VEXA_DDE_MODE");
  // The ordinary test run has no such variables, so this half only runs when spawned.
  if (!settings || !mode) GTEST_SKIP() << "run by the DDE tests";
  std::vector<std::string> commands;
  std::string joined = std::getenv("VEXA_DDE_COMMANDS") ? std::getenv("VEXA_DDE_COMMANDS") : "";
  // Takes each piece that ends in a separator; text after the last separator is dropped.
  for (size_t start = 0, end; (end = joined.find('\x1f', start)) != std::string::npos; start = end + 1) {
    commands.push_back(joined.substr(start, end - start));
  }
  const std::string m = mode;
  if (m == "execute") {
    EXPECT_TRUE(platform::dde::Execute(kService, kTopic, settings, commands));
  }
  if (m == "refused") {
    // Must fail within a wait limit of 500, because no server exists under these settings.
    EXPECT_FALSE(platform::dde::Execute(kService, kTopic, settings, commands, 500));
  }
  if (m == "served") {
    EXPECT_TRUE(platform::dde::IsServed(kService, settings));
    WNDCLASS cls;
    cls.lpfnWndProc = &DefWindowProc;
    cls.lpszClassName = "VexaDdeSecondServer";
    RegisterClass(&cls);
    HWND second = CreateWindow("VexaDdeSecondServer", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // The parent's window already serves these settings, so a second server is refused.
    EXPECT_FALSE(platform::dde::Serve(second, kService, settings));  // the first keeps serving
    DestroyWindow(second);
    EXPECT_FALSE(platform::dde::Execute("other", kTopic, settings, {}, 500));
    EXPECT_FALSE(platform::dde::Execute(kService, "other", settings, {}, 500));
  }
}

}  // namespace
