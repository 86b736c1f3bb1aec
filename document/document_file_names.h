#pragma once
// Names of the files that go with a drawing: the backup copy of a saved
// drawing and the autosave copy with its key in the settings file. Paths
// may use '\' (Windows syntax) or '/' as separators.

#include <string>
#include <string_view>

// The path cut at its last '.' when that dot lies in the file name (after
// the last separator), plus ".bak": C:\dwg\plan.DFT -> C:\dwg\plan.bak,
// C:\a.b\plan -> C:\a.b\plan.bak.
std::string BackupPathOf(std::string_view path);

// The autosave name for a drawing's path or title: cut like the backup name
// and ending in ".$$$"; the copy number n > 1 (for a second drawing of the
// same name) comes before the ending: plan~2.$$$.
std::string AutoSaveNameOf(std::string_view pathOrTitle, int n);

// The [AutoSaved] key for the path or title: the text itself, with " (n)"
// appended for n > 1. Characters that would change the meaning of a
// settings-file line ('=', line breaks, a leading ';' or '[') become '_'.
std::string AutoSaveKeyOf(std::string_view pathOrTitle, int n);

// Whether the text names a folder (holds a separator).
bool HasFolder(std::string_view path);

// The folder text followed by name, with a '\' between them when the folder
// ends in no separator; an empty folder gives name alone.
std::string InFolder(std::string_view folder, std::string_view name);
