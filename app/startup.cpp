#include "app/startup.h"

namespace app {

StartupResult StartUp() { return {}; }

void ShutDown() {}

}  // namespace app
