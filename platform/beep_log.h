#pragma once
// Tests (and scripted runs) record MessageBeep calls instead of sounding.

#include <vector>

#include "platform/win/windef.h"

namespace platform {

// Beeps are appended to `log` while it is set (null sounds them again);
// returns the previous log. The caller keeps ownership.
std::vector<UINT>* SetBeepLog(std::vector<UINT>* log);

}  // namespace platform
