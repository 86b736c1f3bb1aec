#pragma once
// The property rows' editors that need the drawing windows: the symbol
// row's chooser opens over the drawing window that encloses the row.

void InstallShellPropertyEditors();
void RemoveShellPropertyEditors();
