/*
 * Holds the right-button-abort switch in one static, read from settings once and replaceable
 * later.
 */
#include "commands/right_button_abort.h"

#include "model/ini_file.h"

namespace {

bool& Setting() {
  static bool abort = Vexa::IniReadInt("Constructing", "rButtonAbort", 0) != 0;
  return abort;
}

}  // namespace

bool RightButtonAbort() { return Setting(); }

void SetRightButtonAbort(bool on) { Setting() = on; }
