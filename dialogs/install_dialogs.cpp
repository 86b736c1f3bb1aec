#include "dialogs/install_dialogs.h"

void InstallDialogs() {}

void RemoveDialogs() {}
