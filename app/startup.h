#pragma once
// The program's start-up sequence, in one place, in the order in which the
// parts of the program depend on each other. main() and the test fixtures
// call it; ShutDown releases what it set up in reverse order.

#include <string>
#include <vector>

namespace app {

struct StartupResult {
  bool ok = true;
  std::string message;  // CP1250 text for the user when !ok
};

StartupResult StartUp();
void ShutDown();

// The drawings named on the command line, as program text: the arguments
// arrive in the system's encoding (UTF-8).
std::vector<std::string> CommandLineFiles(int argc, char** argv);

}  // namespace app
