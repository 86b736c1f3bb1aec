#pragma once
// Exports of a protected drawing: the drawing leaves in another format only
// after its password is given.

class VexaDoc;

// true when the drawing is not protected or the password prompt confirmed
// its password; otherwise the user is told (text 989) and false.
bool ExportAllowed(const VexaDoc& doc);
