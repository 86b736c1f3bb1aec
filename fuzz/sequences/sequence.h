#pragma once
// Random sequences of user steps (steps.h) on the program of a session,
// each step followed by the check that nothing a drawing holds points at
// freed memory: every window repaints, every block of every open drawing
// is drawn into a memory picture, and no object may follow a group value
// that none of its groups holds. Under the sanitizers a holder left
// pointing at a freed value or block shows as the step that uses it.

#include <map>
#include <string>
#include <vector>

#include "fuzz/sequences/choices.h"
#include "fuzz/sequences/user_session.h"

namespace sequences {

struct SequenceOutcome {
  int steps = 0;
  // Empty when every check held; otherwise what broke after the last step.
  std::string failure;
};

class SequenceRunner {
 public:
  // Writes the starting drawing into the session's folder.
  explicit SequenceRunner(UserSession& session);

  // Starts from a program without drawings and applies steps until
  // maxSteps or the choices end, checking after each; the drawings are
  // closed at the end. log gets one line per step; title names the
  // sequence when a sanitizer ends the process.
  SequenceOutcome Run(Choices& choices, int maxSteps, const std::string& title, std::vector<std::string>& log);

  // How often each kind of step ran, over every sequence so far.
  const std::map<std::string, int>& StepCounts() const { return counts_; }

 private:
  UserSession& session_;
  std::string seedPath_;
  std::string savedPath_;
  std::map<std::string, int> counts_;
  // VEXA_SEQUENCE_TRACE: each step is printed as it runs.
  bool trace_;
};

// The log as printed when a sequence fails.
std::string FormatLog(const std::string& title, const std::vector<std::string>& log);

}  // namespace sequences
