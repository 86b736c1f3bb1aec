#include "fuzz/driver/fork_point.h"

#include <fcntl.h>

#if !defined(__AFL_INIT) || !defined(__AFL_LOOP)
#error "the AFL build is compiled with afl-clang-fast (see tools/fuzz.sh)"
#endif

namespace {

// The fuzzer's status pipe, open in a program it starts.
constexpr int kStatusFd = 199;
// A fresh child every so many runs sheds what runs leave behind.
constexpr unsigned kRunsPerChild = 1000;
bool forked = false;

}  // namespace

namespace fuzz {

void ForkPoint() {
  forked = fcntl(kStatusFd, F_GETFD) != -1;
  __AFL_INIT();
  // The first pass clears the map of what the fork server's side passed.
  if (forked) __AFL_LOOP(kRunsPerChild);
}

bool ForkedRun() { return forked; }

bool AwaitNextRun() { return forked && __AFL_LOOP(kRunsPerChild); }

}  // namespace fuzz
