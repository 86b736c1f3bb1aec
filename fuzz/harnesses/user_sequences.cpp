// What a user does to the groups, blocks and pages of a drawing, in an
// order the input chooses: the program runs with its main window, and
// each byte picks the next step among those possible (open, save, close
// the drawing; mark, delete, undo, copy and paste, also onto a page; the
// symbol command and the block choosers' "Izloči"; one or two groups
// windows with their cell editors; the property pop-ups and their
// choosers; the page navigator) or a detail of it (window, row, column,
// value, key). After every step every block is drawn into a memory
// picture and no object may follow a group value its groups do not hold.
// The input ends the sequence; the drawings are then closed.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/driver/harness.h"
#include "fuzz/driver/limits.h"
#include "fuzz/driver/program.h"
#include "fuzz/sequences/sequence.h"
#include "fuzz/sequences/user_session.h"

namespace fuzz {
namespace {

// Each step opens and paints windows: about 50 ms in the fuzzer's
// instrumented build, whose every pixel loop counts its edges. The
// fuzzer gives this harness five seconds per input (tools/fuzz.sh).
constexpr int kMostSteps = 40;

sequences::UserSession* session = nullptr;
sequences::SequenceRunner* runner = nullptr;

}  // namespace

void SetUp() {
  // Windows, drawings and their pictures come and go with the steps.
  SetMemoryFloor(size_t{64} << 20);
  StartProgram("AutoSave=0\r\n");
  session = new sequences::UserSession(Folder());
  runner = new sequences::SequenceRunner(*session);
  BeforeProgramEnds([] {
    delete runner;
    runner = nullptr;
    delete session;
    session = nullptr;
  });
}

void Run(std::span<const unsigned char> input) {
  sequences::InputChoices choices(input);
  std::vector<std::string> log;
  const sequences::SequenceOutcome outcome = runner->Run(choices, kMostSteps, "the input", log);
  if (outcome.failure.empty()) return;
  std::fputs(sequences::FormatLog("the input", log).c_str(), stderr);
  std::fprintf(stderr, "%s\n", outcome.failure.c_str());
  std::abort();
}

}  // namespace fuzz
