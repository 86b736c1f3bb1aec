#pragma once
// The forms reach the shell only through the hooks it offers (prompts,
// choosers, openers); start-up installs them all here and shut-down removes
// them in reverse.

void InstallDialogs();
void RemoveDialogs();
