#pragma once
// File names relative to a drawing file and back, as block inserts and block
// lists store them. Paths keep the Windows syntax that files hold (a drive
// such as "C:", "\" between folders, "..\" for the parent); '/' counts as a
// separator as well, so paths without a drive, such as Linux paths, follow
// the same rules.

#include "model/vexa_string.h"

// path relative to the folder of baseFile. A path on another drive stays as
// it is; one that shares only the root with baseFile keeps its whole folder;
// one in baseFile's own folder becomes the bare file name.
void MakeRelativePath(const char* path, const char* baseFile, Vexa::String& out);

// The inverse: a path with a drive stays as it is; one beginning with a
// separator goes under baseFile's drive; otherwise each leading "..\" climbs
// one folder up from baseFile's folder (never above the root) and the rest
// is appended.
void MakeAbsolutePath(const char* path, const char* baseFile, Vexa::String& out);
