/*
 * Resolves a colour to plain RGB, asking the system for a system colour's current value.
 */
#include "platform/owl/color.h"

#include "platform/win/winuser.h"

namespace owl {

COLORREF TColor::Rgb() const { return IsSysColor() ? GetSysColor(Index()) : value_; }

}  // namespace owl
