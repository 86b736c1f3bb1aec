#pragma once
// Start-up of the document module, after the object descriptors: the
// construction document's file sections, the descriptor of the default
// object, the document's own file section and the
// document templates with their handlers. Release undoes it in reverse.

void BuildDocumentModule();
void ReleaseDocumentModule();
