#pragma once
// Why a file could not be read or written, in the user's words: the text
// for a system error number (errno), with a number of its own for errors
// that have no text here.

#include <string>

enum class FileAccess { Read, Write };

// 0 stands for a write that broke a limit of the file's format.
std::string FileErrorText(int error, FileAccess access);

// Why the file at path (a program path) cannot be opened for reading, as a
// system error number; 0 when it can. A folder is no file (EISDIR).
int UnreadableFileError(const std::string& path);
