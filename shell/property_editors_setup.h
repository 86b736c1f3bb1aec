#pragma once
// The property rows' editors that need the drawing windows: the symbol
// row's chooser opens over the drawing window that encloses the row, and
// the block chooser previews blocks in a block window.

void InstallShellPropertyEditors();
void RemoveShellPropertyEditors();
