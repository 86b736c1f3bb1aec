#pragma once
// The system's standard cursors (IDC_ARROW ...), which LoadCursor hands out
// for a null module. Their handles are never destroyed.

#include "platform/win/windef.h"

namespace platform {

// The standard cursor of that IDC_ id, or null for another name.
HCURSOR LoadStandardCursor(LPCSTR name);
bool IsStandardCursor(HCURSOR cursor);

}  // namespace platform
