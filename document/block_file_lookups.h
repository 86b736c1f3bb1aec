#pragma once
// Lets the block libraries read blocks out of other files through the
// file-format handlers: by a library's stream id, and by a file's name
// matched against the document templates' filters.

void InstallBlockFileLookups();
void RemoveBlockFileLookups();
