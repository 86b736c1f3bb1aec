#pragma once
// Whether an input server's report (its lParam names the owner it was
// made for) is meant for this command: reports of other commands' inputs
// are declined.

#include "platform/win/windef.h"
#include "shell/cevent_handler.h"

inline bool IsReportFor(const CEHOwner* command, LPARAM owner) {
  return reinterpret_cast<const CEHOwner*>(owner) == command;
}
