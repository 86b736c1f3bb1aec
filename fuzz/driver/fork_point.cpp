#include "fuzz/driver/fork_point.h"

#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The fuzzer's pipes and the size the instrumentation indexes the map with.
constexpr int kControlFd = 198;
constexpr int kStatusFd = kControlFd + 1;
bool forked = false;

[[noreturn]] void Fail(const char* what) {
  std::perror(what);
  std::abort();
}

bool Exchange(bool write, int fd, void* value) {
  const ssize_t done = write ? ::write(fd, value, 4) : ::read(fd, value, 4);
  return done == 4;
}

}  // namespace

namespace fuzz {

extern unsigned char standInMap[];
extern const size_t kStandInMapSize;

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
  if (shmat(id, standInMap, SHM_REMAP) != standInMap) Fail("fork point: shmat");

  int message = 0;
  // Without a fork server on the other end the run goes on unforked.
  if (!Exchange(true, kStatusFd, &message)) return;
  for (;;) {
    if (!Exchange(false, kControlFd, &message)) {
      cleanup();
      _exit(0);
    }
    const pid_t child = fork();
    if (child < 0) Fail("fork point: fork");
    if (child == 0) {
      close(kControlFd);
      close(kStatusFd);
      forked = true;
      return;
    }
    int status = child;
    if (!Exchange(true, kStatusFd, &status)) _exit(1);
    if (waitpid(child, &status, 0) <= 0) _exit(1);
    if (!Exchange(true, kStatusFd, &status)) _exit(1);
  }
}

bool ForkedRun() { return forked; }

}  // namespace fuzz
