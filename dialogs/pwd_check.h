#pragma once
// TPwdCheckFrm: asks for a password and closes with OK only when it
// matches. The typed text never outlives a close.

#include <string_view>

#include "dialogs/password_checker.h"
#include "platform/vcl/form.h"
#include "platform/vcl/panels.h"
#include "platform/vcl/std_controls.h"

class VexaDoc;

class TPwdCheckFrm : public vcl::TForm {
 public:
  // The layout built into the program; the language module's replaces it.
  static std::string_view BuiltInLayout();
  TPwdCheckFrm(vcl::TComponent* owner, PasswordChecker checker, HWND parentWindow = nullptr);

  vcl::TLabel* Label1 = nullptr;
  vcl::TEdit* PwdE = nullptr;
  vcl::TButton* Button1 = nullptr;
  vcl::TButton* Button2 = nullptr;

  void FormCloseQuery(vcl::TObject* sender, bool& canClose);

 private:
  PasswordChecker checker_;
};

// Runs the prompt modally; true when the matching password was given.
bool AskPassword(const PasswordChecker& checker, HWND parentWindow = nullptr);

// A drawing locked for editing asks for its password; the right one
// unlocks it for the rest of the run. True when the drawing is unlocked.
bool UnlockDrawing(VexaDoc& document, HWND parentWindow = nullptr);

// The prompt the model asks for the passwords of protected drawings and
// block libraries (installed at start-up).
class FormPasswordPrompt;
void InstallPasswordPrompt();
void RemovePasswordPrompt();
