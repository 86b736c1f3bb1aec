#pragma once
// The program's private window messages used by the handler tree and the
// commands. Each carries its fixed number.

#include "platform/win/winuser.h"

// lParam: the CEHOwner whose list holds a closed handler; posted.
// Result: 1 when that owner was found in the window's tree, else 0.
constexpr UINT UM_HANDLER_DONE = 1224;

// End of a command, sent to its window with lParam = the command.
constexpr UINT UM_CONSTRUCT_FINISHED = 1145;
constexpr UINT UM_CONSTRUCT_CANCELLED = 1146;
constexpr UINT UM_COMMAND_CANCELLED = 1475;
constexpr UINT UM_COMMAND_FINISHED = 1476;
