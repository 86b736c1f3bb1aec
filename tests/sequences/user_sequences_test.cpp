// Seeded random sequences of what a user does to groups, blocks and pages,
// through the program's windows (fuzz/sequences): after every step each
// window repaints, every block is drawn into a memory picture, and no
// object follows a group value its groups do not hold; the sanitizers
// catch anything read or written after it was freed. A failure names the
// seed and lists the steps; one sequence is replayed with
//   VEXA_SEQUENCE_SEED=<seed> VEXA_SEQUENCES=1 sequence_tests
// (VEXA_SEQUENCE_STEPS sets the steps of each). With
// VEXA_SEQUENCE_CORPUS=<folder> each sequence's decisions are written there
// as an input of the harness user_sequences, which replays it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/sequences/sequence.h"
#include "fuzz/sequences/user_session.h"
#include "tests/app/app_fixture.h"

namespace {

uint64_t Setting(const char* name, uint64_t fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtoull(text, nullptr, 0) : fallback;
}

// Two halves of the seeds, one per CTest entry, so that two cores share
// the sequences.
class UserSequences : public AppFixture, public testing::WithParamInterface<int> {};

TEST_P(UserSequences, NoStepLeavesAnythingPointingAtFreedGroupValuesOrBlocks) {
  const uint64_t first = Setting("VEXA_SEQUENCE_SEED", 1);
  const int sequences = static_cast<int>(Setting("VEXA_SEQUENCES", 200));
  const int steps = static_cast<int>(Setting("VEXA_SEQUENCE_STEPS", 40));
  const int half = GetParam();
  const char* corpus = std::getenv("VEXA_SEQUENCE_CORPUS");
  sequences::UserSession session(folder.string());
  sequences::SequenceRunner runner(session);
  const auto start = std::chrono::steady_clock::now();
  int ran = 0;
  int stepsRun = 0;
  for (int i = half; i < sequences; i += 2) {
    const uint64_t seed = first + static_cast<uint64_t>(i);
    sequences::SeededChoices choices(seed);
    std::vector<unsigned char> decisions;
    if (corpus) choices.Record(&decisions);
    std::vector<std::string> log;
    const std::string title = "seed " + std::to_string(seed);
    // A sanitizer that ends the process names the sequence it was in.
    std::fprintf(stderr, "%s\n", title.c_str());
    const sequences::SequenceOutcome outcome = runner.Run(choices, steps, title, log);
    ++ran;
    stepsRun += outcome.steps;
    if (corpus) {
      std::ofstream(std::string(corpus) + "/seed-" + std::to_string(seed), std::ios::binary)
          .write(reinterpret_cast<const char*>(decisions.data()), static_cast<std::streamsize>(decisions.size()));
    }
    ASSERT_TRUE(outcome.failure.empty()) << outcome.failure << "\n" << sequences::FormatLog(title, log);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%d sequences, %d steps in %.1f s\n", ran, stepsRun, seconds);
  for (const auto& [name, count] : runner.StepCounts()) std::printf("  %5d  %s\n", count, name.c_str());
}

INSTANTIATE_TEST_SUITE_P(Half, UserSequences, testing::Values(0, 1));

}  // namespace
