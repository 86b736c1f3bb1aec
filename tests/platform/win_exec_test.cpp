// Programs started from a command line: words as Windows splits them,
// nothing interpreted by a shell, only the standard descriptors handed on,
// and every failure answered at once with its reason.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/shellapi.h"
#include "tests/common/temp_folder.h"

namespace {

// Recorder writes a shell script into a named subfolder of the test's temporary folder; Recorded
// waits for that script's output file and reads it back a line at a time.
class WinExecTest : public testing::Test {
 protected:
  // A program that writes its arguments, one a line, then whether a file
  // this test holds open reached it, and its process and session ids.
  std::filesystem::path Recorder(const std::string& folderName) {
    // The script writes to out.part and renames it to out only at the end, so Recorded, which
    // waits for out to exist, never reads a half-written file. The sixth field of /proc/<pid>/stat
    // is the session id.
    const std::filesystem::path script = folder.Write(
        folderName + "/rec.sh",
        "#!/bin/sh\n"
        "out=\"$(dirname \"$0\")/out\"\n"
        "{ for a; do printf '%s\\n' \"$a\"; done\n"
        "  if ls -l /proc/$$/fd | grep -q held-open; then echo leaked; else echo closed; fi\n"
        "  echo \"$$ $(cut -d' ' -f6 /proc/$$/stat)\"; } > \"$out.part\"\n"
        "mv \"$out.part\" \"$out\"\n");
    // owner_all gives the owner read, write and execute; without the execute bit the script could
    // not be started.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script;
  }
  static std::vector<std::string> Recorded(const std::filesystem::path& script) {
    const std::filesystem::path out = script.parent_path() / "out";
    // Up to 5000 one-millisecond sleeps, about five seconds. If out never appears, the stream
    // fails to open and an empty vector comes back, which the callers' size checks catch.
    for (int i = 0; i < 5000 && !std::filesystem::exists(out); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::ifstream in(out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  TempFolder folder;
};

TEST_F(WinExecTest, WordsArriveLiterallyAndOnlyTheStandardDescriptorsAreHandedOn) {
  // The folder name "a b" puts a blank in the script's path, so the quoted program word must
  // survive splitting.
  const std::filesystem::path script = Recorder("a b");
  // Without O_CLOEXEC a plain exec would hand this descriptor on; the script's "closed" line shows
  // it did not reach the program.
  const int held = open(folder.Write("held-open", "x").c_str(), O_RDONLY);  // no close-on-exec
  ASSERT_GE(held, 3);
  // Three backslashes before a quote halve to one backslash plus a literal quote, so a\\\"b on the
  // line becomes the word a\"b; ";", "$(x)" and `y` arrive unchanged since no shell reads them.
  const std::string line = "\"" + script.string() + "\" plain \";\" \"$(x)\" `y` a\\\\\\\"b \"two words\"";
  const UINT started = WinExec(line.c_str(), SW_SHOW);
  close(held);
  // As with WinExec on Windows, values above 31 mean the program started; smaller values are error
  // codes.
  EXPECT_GT(started, 31u);
  EXPECT_EQ(platform::LastWinExecFailure(), "");
  const std::vector<std::string> lines = Recorded(script);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 7),
            (std::vector<std::string>{"plain", ";", "$(x)", "`y`", "a\\\"b", "two words", "closed"}));
  // A session of its own: its id is the program's process id.
  const std::string ids = lines[7];
  const size_t blank = ids.find(' ');
  ASSERT_NE(blank, std::string::npos);
  // The first field is $$, the second the session id; they are equal only for a session leader.
  EXPECT_EQ(ids.substr(0, blank), ids.substr(blank + 1));
}

TEST_F(WinExecTest, AProgramWithoutSeparatorIsLookedUpInPath) {
  const std::filesystem::path script = Recorder("bin");
  const char* oldPath = std::getenv("PATH");
  const std::string saved = oldPath ? oldPath : "";
  // /nonexistent comes first, so the lookup has to skip a folder lacking the program and go on.
  setenv("PATH", ("/nonexistent:" + script.parent_path().string() + ":" + saved).c_str(), 1);
  const UINT started = WinExec("rec.sh found", SW_SHOW);
  // PATH is restored before any expectation, so it is back even when the start failed.
  setenv("PATH", saved.c_str(), 1);
  EXPECT_GT(started, 31u);
  const std::vector<std::string> lines = Recorded(script);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "found");
}

TEST_F(WinExecTest, FailuresAreAnsweredAtOnceWithTheProgramNamed) {
  const std::filesystem::path plain = folder.Write("plain.txt", "not a program");
  const std::filesystem::path missing = folder.Path() / "missing";
  struct Case {
    const char* name;
    std::string line;
    UINT code;
    std::string named;
  };
  // Codes 2 and 11 are the Windows values for file not found and bad format. In the "empty" case
  // find("") always succeeds, so the non-empty check below is what that case tests.
  const Case cases[] = {
      {"missing", missing.string() + " x", 2, missing.string()},
      {"not in PATH", "no-such-program-anywhere x", 2, "no-such-program-anywhere"},
      {"not runnable", "\"" + plain.string() + "\"", 11, plain.string()},
      {"a folder", folder.Path().string(), 11, folder.Path().string()},
      {"unbalanced quote", "\"" + plain.string() + " x", 11, plain.string()},
      {"empty", "", 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WinExec(c.line.c_str(), SW_SHOW), c.code);
    EXPECT_NE(platform::LastWinExecFailure().find(c.named), std::string::npos) << platform::LastWinExecFailure();
    EXPECT_FALSE(platform::LastWinExecFailure().empty());
  }
}

}  // namespace
