#include "fuzz/driver/fork_point.h"

#include <signal.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "fuzz/driver/last_blocks.h"

namespace fuzz {
extern unsigned char standInMap[];
extern const size_t kStandInMapSize;
}  // namespace fuzz

namespace {

// The fuzzer's pipes and the size the instrumentation indexes the map with.
constexpr int kControlFd = 198;
constexpr int kStatusFd = kControlFd + 1;
bool forked = false;

// Persistent mode: a child runs inputs one after another, stopping itself
// between them, so that most runs cost neither a fork nor the page copies
// after it. A fresh child every so many runs sheds what runs leave behind.
// The fuzzer turns the mode on when it finds this mark in the program.
[[gnu::used]] const char kPersistentMark[] = "##SIG_AFL_PERSISTENT##";
constexpr unsigned kRunsPerChild = 1000;
bool persistent = false;
unsigned runs = 0;

[[noreturn]] void Fail(const char* what) {
  std::perror(what);
  std::abort();
}

// The fuzzer's map replaces the stand-in at the same address. Only the runs
// attach it: the fork server's own blocks, passed while the fuzzer clears
// or reads the map, would land in it in one run and not in the next.
void AttachMap(int id) {
  if (shmat(id, fuzz::standInMap, SHM_REMAP) != fuzz::standInMap) Fail("fork point: shmat");
}

bool Exchange(bool write, int fd, void* value) {
  const ssize_t done = write ? ::write(fd, value, 4) : ::read(fd, value, 4);
  return done == 4;
}

}  // namespace

namespace fuzz {

void ForkPoint(void (*cleanup)()) {
  const char* shmId = std::getenv("__AFL_SHM_ID");
  if (!shmId) return;
  const int id = std::atoi(shmId);
  shmid_ds segment{};
  if (shmctl(id, IPC_STAT, &segment) != 0) Fail("fork point: shmctl");
  if (segment.shm_segsz > kStandInMapSize) {
    std::fprintf(stderr, "fork point: the fuzzer's map (%zu bytes) is larger than %zu; set AFL_MAP_SIZE=65536\n",
                 static_cast<size_t>(segment.shm_segsz), kStandInMapSize);
    std::abort();
  }
  FindLastBlocks();

  // Tools that run the program without the persistent protocol (afl-cmin)
  // leave this unset.
  persistent = std::getenv("__AFL_PERSISTENT") != nullptr;
  int message = 0;
  // Without a fork server on the other end the run goes on unforked.
  if (!Exchange(true, kStatusFd, &message)) {
    AttachMap(id);
    ForgetLastBlocks();
    return;
  }
  pid_t child = -1;
  bool stopped = false;
  for (;;) {
    int killed = 0;
    if (!Exchange(false, kControlFd, &killed)) {
      if (stopped) kill(child, SIGKILL);
      cleanup();
      _exit(0);
    }
    int status = 0;
    // The fuzzer killed a stopped child when its run took too long.
    if (stopped && killed) {
      stopped = false;
      if (waitpid(child, &status, 0) <= 0) _exit(1);
    }
    if (stopped) {
      kill(child, SIGCONT);
      stopped = false;
    } else {
      child = fork();
      if (child < 0) Fail("fork point: fork");
      if (child == 0) {
        close(kControlFd);
        close(kStatusFd);
        forked = true;
        AttachMap(id);
        ForgetLastBlocks();
        return;
      }
    }
    status = child;
    if (!Exchange(true, kStatusFd, &status)) _exit(1);
    if (waitpid(child, &status, persistent ? WUNTRACED : 0) <= 0) _exit(1);
    stopped = WIFSTOPPED(status);
    if (!Exchange(true, kStatusFd, &status)) _exit(1);
  }
}

bool ForkedRun() { return forked; }

bool AwaitNextRun() {
  if (!forked || !persistent || ++runs >= kRunsPerChild) return false;
  raise(SIGSTOP);
  ForgetLastBlocks();
  return true;
}

}  // namespace fuzz
