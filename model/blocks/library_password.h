#pragma once
// Blocks of a library taken from a protected drawing may be shown and
// placed, but not broken into their objects without that drawing's
// password. The shell installs the prompt (a form that asks for the
// password and compares it in scrambled form).

class XBlock;

class PasswordPrompt {
 public:
  virtual ~PasswordPrompt() = default;
  // True when the user typed the password whose scrambled form is given
  // and confirmed it; false when the user cancelled.
  virtual bool Confirm(const char* scrambledPassword) = 0;
};

// The prompt in use; null: none installed. Returns the previous one.
PasswordPrompt* SetPasswordPrompt(PasswordPrompt* prompt);

// Whether the prompt confirmed the password whose scrambled form is given;
// false without a prompt.
bool ConfirmPassword(const char* scrambledPassword);

// Whether the objects of block may be taken out of it: always for a block
// of an unprotected library or of the drawing itself; for a protected
// library only after the prompt confirmed its password (never without a
// prompt).
bool UnlockLibraryBlock(const XBlock& block);
