// Documents, addresses and programs started for the program: always with
// an argument vector (posix_spawn), never through a shell.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/codepage.h"
#include "platform/win/paths.h"
#include "platform/win/shellapi.h"

// Passed to every spawn below, so started programs get this process's environment.
extern char** environ;

namespace {

// Any answer above 32 means success to callers, as in Win32; 2 and 31 are the two failure answers
// the header promises for ShellExecute.
constexpr intptr_t kStarted = 42;
constexpr intptr_t kFileNotFound = 2;
constexpr intptr_t kNoAssociation = 31;

// Built on first use; SetDesktopOpener replaces it, and a null or empty program puts back the
// default.
std::string& Opener() {
  static std::string opener = "xdg-open";
  return opener;
}

// Programs started earlier that have ended are reaped here.
std::vector<pid_t>& Started() {
  static std::vector<pid_t> started;
  return started;
}

// waitpid with WNOHANG answers 0 while a child still runs, its pid once it has ended and -1 on
// error; every nonzero answer drops the pid, so the list keeps only children still running.
void Reap() {
  std::erase_if(Started(), [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

// Parameters split as a command line would be, quotes grouping words; the
// words are arguments, nothing in them is interpreted.
std::vector<std::string> SplitParameters(const char* params) {
  std::vector<std::string> words;
  if (!params) return words;
  std::string word;
  bool quoted = false, inWord = false;
  // Quotes only toggle grouping and are dropped: a "b c" d gives a, b c and d; a lone pair of
  // quotes gives one empty word because the quote sets inWord; an unclosed quote runs to the end.
  for (const char* c = params; *c; ++c) {
    if (*c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if ((*c == ' ' || *c == '\t') && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += *c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

bool IsAddress(const std::string& file) {
  return file.find("://") != std::string::npos || file.rfind("www.", 0) == 0 || file.rfind("mailto:", 0) == 0;
}

// stat follows links; a folder, or a file this process may not execute, counts as a document.
bool IsProgram(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

intptr_t Spawn(const std::vector<std::string>& args, const std::string& directory) {
  Reap();
  // posix_spawnp wants mutable char* arguments, so the words are copied and argv points into the
  // copy, which lives until the call returns.
  std::vector<std::string> owned = args;
  std::vector<char*> argv;
  for (std::string& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  pid_t pid = 0;
  // posix_spawnp searches PATH for argv[0], so a bare opener name works; any failure, such as a
  // missing opener, becomes the no-association answer.
  const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return kNoAssociation;
  Started().push_back(pid);
  return kStarted;
}

// Win32's answers of WinExec.
constexpr UINT kExecStarted = 33;
constexpr UINT kExecNotFound = 2;
constexpr UINT kExecBadFormat = 11;

// The reason of the last failed WinExec; each WinExec call clears it first.
std::string& ExecFailure() {
  static std::string failure;
  return failure;
}

// A command line split as Windows splits it: blanks outside quotes part
// the words; 2n backslashes before a quote are n backslashes and the quote
// groups, 2n+1 are n backslashes and a plain quote; other backslashes are
// plain. False for a quote that is never closed.
bool SplitCommandLine(const char* line, std::vector<std::string>& words) {
  std::string word;
  bool quoted = false, inWord = false;
  for (const char* c = line; *c; ++c) {
    // Example: three backslashes and a quote give one backslash and a literal quote; two
    // backslashes and a quote give one backslash and open or close quoting. Either way c is left
    // on the quote, which the loop's ++c passes.
    if (*c == '\\') {
      size_t slashes = 0;
      while (c[slashes] == '\\') ++slashes;
      if (c[slashes] == '"') {
        word.append(slashes / 2, '\\');
        c += slashes;
        inWord = true;
        if (slashes % 2) {
          word += '"';
          continue;
        }
        quoted = !quoted;
        continue;
      }
      // Backslashes not before a quote are copied as they are, so C:\dir\x stays whole; c moves to
      // the last backslash so the loop's ++c lands on the next character.
      word.append(slashes, '\\');
      c += slashes - 1;
      inWord = true;
    } else if (*c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if ((*c == ' ' || *c == '\t') && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += *c;
      inWord = true;
    }
  }
  // An unclosed quote rejects the whole line; WinExec answers it as bad format.
  if (quoted) return false;
  if (inWord) words.push_back(word);
  return true;
}

// The host path of the program word: as a path when it names a folder,
// else the first executable file of that name in PATH (empty when none).
std::string FindProgram(const std::string& word) {
  // A word with either separator goes through HostPath without any existence check; WinExec checks
  // the result afterwards.
  if (word.find_first_of("/\\") != std::string::npos) return platform::HostPath(word);
  const std::string name = cp1250::ToUtf8(word);
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  size_t from = 0;
  // from may equal size after a trailing colon, so that last empty entry is still tried; empty
  // entries mean the current folder, e.g. /bin::/usr/bin tries /bin, . and /usr/bin in that order.
  while (from <= folders.size()) {
    size_t colon = folders.find(':', from);
    if (colon == std::string::npos) colon = folders.size();
    const std::string folder = colon > from ? folders.substr(from, colon - from) : ".";
    const std::string candidate = folder + "/" + name;
    if (IsProgram(candidate)) return candidate;
    from = colon + 1;
  }
  return std::string();
}

// Records program and reason for LastWinExecFailure and passes the code through, so each failure
// is one return.
UINT ExecFailed(const std::string& program, UINT code, const char* reason) {
  ExecFailure() = program + " (" + reason + ")";
  return code;
}

}  // namespace

namespace platform {

const std::string& LastWinExecFailure() { return ExecFailure(); }

void SetDesktopOpener(const char* program) { Opener() = program && *program ? program : "xdg-open"; }

}  // namespace platform

HINSTANCE ShellExecute(HWND, LPCSTR verb, LPCSTR file, LPCSTR params, LPCSTR directory, int) {
  auto result = [](intptr_t code) { return reinterpret_cast<HINSTANCE>(code); };
  // A null or empty file, or any verb but open, is refused as no association before anything is
  // looked up.
  if (!file || !*file || (verb && *verb && std::strcmp(verb, "open") != 0)) return result(kNoAssociation);
  const std::string folder = directory && *directory ? platform::HostPath(directory) : std::string();
  if (IsAddress(file)) return result(Spawn({Opener(), cp1250::ToUtf8(file)}, folder));
  const std::string path = platform::HostPath(file);
  // Existence is checked before the program test, so a missing file answers 2 rather than going to
  // the opener.
  if (access(path.c_str(), F_OK) != 0) return result(kFileNotFound);
  if (IsProgram(path)) {
    std::vector<std::string> args = {path};
    // Each parameter word is its own argument, converted from CP1250 to UTF-8; nothing is
    // interpreted by a shell.
    for (std::string& word : SplitParameters(params)) args.push_back(cp1250::ToUtf8(word));
    return result(Spawn(args, folder));
  }
  return result(Spawn({Opener(), path}, folder));
}

BOOL WinHelp(HWND hwnd, LPCSTR helpFile, UINT command, ULONG_PTR) {
  if (command == HELP_QUIT) return TRUE;
  const intptr_t result = helpFile && *helpFile
                              ? reinterpret_cast<intptr_t>(ShellExecute(hwnd, "open", helpFile, nullptr, nullptr, SW_SHOW))
                              : kFileNotFound;
  // Only answer 2 (missing or unnamed file) gets its own reason; every other failure is blamed on
  // the opener.
  if (result > 32) return TRUE;
  // The viewer's own message: which file, and why it is not shown.
  std::string text = "Datoteke s pomočjo ni mogoče odpreti:\n";
  text += helpFile && *helpFile ? helpFile : "(ni navedena)";
  text += result == kFileNotFound ? "\n\nDatoteka ne obstaja." : "\n\nNi programa, ki bi jo prikazal (" + Opener() + ").";
  MessageBox(hwnd, text.c_str(), "Napaka", MB_OK | MB_ICONSTOP);
  return FALSE;
}

UINT WinExec(LPCSTR cmdLine, UINT) {
  // Clearing first leaves LastWinExecFailure empty after a successful start.
  Reap();
  ExecFailure().clear();
  std::vector<std::string> words;
  if (!cmdLine || !SplitCommandLine(cmdLine, words))
    return ExecFailed(cmdLine ? cmdLine : "", kExecBadFormat, "narekovaj ni zaprt");
  if (words.empty() || words[0].empty()) return ExecFailed("", kExecNotFound, "ni programa");
  const std::string program = FindProgram(words[0]);
  if (program.empty()) return ExecFailed(words[0], kExecNotFound, "programa ni");
  struct stat info;
  // FindProgram does not check paths with separators, so existence, regular-file and execute
  // checks are made here on the chosen path.
  if (stat(program.c_str(), &info) != 0) return ExecFailed(words[0], kExecNotFound, "programa ni");
  if (!S_ISREG(info.st_mode) || access(program.c_str(), X_OK) != 0)
    return ExecFailed(words[0], kExecBadFormat, "ni izvršljiv");

  std::vector<std::string> args;
  args.push_back(program);
  for (size_t i = 1; i < words.size(); ++i) args.push_back(cp1250::ToUtf8(words[i]));
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Only descriptors 0 to 2 reach the child, and POSIX_SPAWN_SETSID puts it in a session of its
  // own.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  // glibc reports a failed exec here, before the call returns.
  const int error = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // errno values map to Win32's 2 and 11; any other error is answered 11 with its number in the
  // reason.
  if (error == ENOENT) return ExecFailed(words[0], kExecNotFound, "programa ni");
  if (error == EACCES || error == ENOEXEC) return ExecFailed(words[0], kExecBadFormat, "ni izvršljiv");
  if (error != 0) return ExecFailed(words[0], kExecBadFormat, ("napaka " + std::to_string(error)).c_str());
  Started().push_back(pid);
  return kExecStarted;
}
