#pragma once
// A private X server (Xvfb) for a test or a benchmark: started on a free
// display, which it reports once it accepts connections, and ended with the
// object. Display() is empty when Xvfb is not installed.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

class XvfbServer {
 public:
  // resetBetweenClients: the server's default; a desktop's server keeps
  // running as clients come and go.
  XvfbServer(const char* screen, bool resetBetweenClients) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> arguments{"Xvfb", "-displayfd", "3", "-nolisten", "tcp"};
    if (!resetBetweenClients) arguments.push_back("-noreset");
    arguments.insert(arguments.end(), {"-screen", "0", screen});
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    // The server writes its display number once it accepts connections.
    char number[16] = "";
    const ssize_t got = pid_ ? read(pipeEnds[0], number, sizeof number - 1) : 0;
    close(pipeEnds[0]);
    if (got > 0) display_ = ":" + std::string(number, static_cast<size_t>(got - (number[got - 1] == '\n')));
  }
  ~XvfbServer() { Kill(SIGTERM); }
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  const std::string& Display() const { return display_; }

  // Ends the server (SIGKILL: as a crashed one ends) and waits for it.
  void Kill(int signal = SIGKILL) {
    if (pid_ <= 0) return;
    kill(pid_, signal);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

 private:
  pid_t pid_ = 0;
  std::string display_;
};
