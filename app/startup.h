#pragma once
// The program's start-up sequence, in one place, in the order in which the
// parts of the program depend on each other. main() and the test fixtures
// call it; ShutDown releases what it set up in reverse order.

#include <string>

namespace app {

struct StartupResult {
  bool ok = true;
  std::string message;  // CP1250 text for the user when !ok
};

StartupResult StartUp();
void ShutDown();

}  // namespace app
