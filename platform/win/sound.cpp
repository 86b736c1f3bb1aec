/*
 * Plays a sound file by spawning the first of pw-play, paplay or aplay found in PATH with the file
 * as its only argument, never waiting for it; players that have ended are reaped on a later call.
 * While a log is installed with SetSoundLog, existing regular files are recorded there instead of
 * played.
 */
#include "platform/sound.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <utility>

extern char** environ;

namespace platform {
namespace {

std::vector<std::string>* soundLog = nullptr;

// Players started earlier that have ended are reaped here.
std::vector<pid_t>& Playing() {
  static std::vector<pid_t> playing;
  return playing;
}

// Player preference outranks PATH order: pw-play in any folder wins over paplay in an earlier one.
// Empty entries are skipped, and an unset PATH finds nothing, so nothing plays.
std::string FindPlayer() {
  const char* path = std::getenv("PATH");
  if (!path) return {};
  for (const char* player : {"pw-play", "paplay", "aplay"}) {
    std::string_view rest = path;
    while (!rest.empty()) {
      const size_t colon = rest.find(':');
      const std::string_view folder = rest.substr(0, colon);
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
      if (folder.empty()) continue;
      const std::string candidate = std::string(folder) + "/" + player;
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
  }
  return {};
}

}  // namespace

// Returns the log it replaces so a test can restore it; null goes back to real playing.
std::vector<std::string>* SetSoundLog(std::vector<std::string>* log) { return std::exchange(soundLog, log); }

bool PlaySoundFile(const std::string& path) {
  struct stat info;
  if (path.empty() || stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  if (soundLog) {
    soundLog->push_back(path);
    return true;
  }
  std::erase_if(Playing(), [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
  const std::string player = FindPlayer();
  if (player.empty()) return false;
  std::string program = player, file = path;
  char* argv[] = {program.data(), file.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The player's chatter does not belong in the program's output.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // argv[0] is already a full path, so no PATH search is needed.
  const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return false;
  Playing().push_back(pid);
  return true;
}

}  // namespace platform
