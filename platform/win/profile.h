#pragma once
// Private-profile (INI) settings files, with the Win32 semantics the program
// relies on. Texts are CP1250; file names may use Windows path syntax and
// are resolved as platform::HostPath does; a relative name is taken in the
// program's folder. Names and values are trimmed of blanks, and a value in
// double quotes is read without them.

#include "platform/win/windef.h"

// Copies the value of key in section into buffer (at most size-1 characters
// and a terminator) and returns the number of characters copied. A null key
// lists the section's keys, a null section lists the sections: each name is
// NUL-terminated and the list ends with a second NUL; a list cut to the buffer
// returns size-2. A missing key gives the default (null means empty).
DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue,
                              LPSTR buffer, DWORD size, LPCSTR fileName);

// The value as an unsigned decimal number, or the default when the key is
// missing or empty. Leading blanks are skipped, conversion stops at the first
// non-digit; a leading '-' negates.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName);

// Writes key=value into section, creating the file and the section when
// needed. A null value deletes the key, a null key deletes the section.
// The file is replaced atomically. Returns FALSE when it cannot be read or
// written, or when a name or the value holds a line break.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);

namespace platform {

// Gathers the writes to one settings file while it lives: they change the
// file's text in memory (reads of that file see them) and Commit replaces
// the file once, atomically, instead of once per key. A batch that is not
// committed writes nothing. One batch at a time; GUI thread only.
class ProfileBatch {
 public:
  explicit ProfileBatch(LPCSTR fileName);
  ~ProfileBatch();
  ProfileBatch(const ProfileBatch&) = delete;
  ProfileBatch& operator=(const ProfileBatch&) = delete;

  // Writes the gathered text when anything changed; false when the file
  // could not be read or written, or a write of the batch was refused.
  bool Commit();

  struct State;

 private:
  State* state_ = nullptr;
};

}  // namespace platform
