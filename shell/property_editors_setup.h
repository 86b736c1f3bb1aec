#pragma once
// The property rows' editors that need the drawing windows: the symbol
// row's chooser opens over the drawing window that encloses the row, the
// block chooser previews blocks in a block window, and a block that the
// windows, their commands or pop-ups hold is not removed.

void InstallShellPropertyEditors();
void RemoveShellPropertyEditors();
