/*
 * A modal password prompt. The form is built from a layout text, and its close query lets OK
 * through only when the stored checker accepts the typed text. AskPassword runs a fresh prompt on
 * the stack for each question, and both UnlockDrawing and the prompt object installed for the
 * model go through it.
 */
#include "dialogs/pwd_check.h"

#include "dialogs/form_messages.h"
#include "document/vexa_doc.h"
#include "model/blocks/library_password.h"
#include "platform/vcl/panels.h"

namespace {

// Both buttons close the form through ModalResult, so Enter and Escape (Default, Cancel) end the
// modal loop. The close handler named here is the one bound in the constructor.
const char* const kLayout = R"(object PwdCheckFrm: TPwdCheckFrm
  Caption = 'Password check'
  BorderStyle = bsDialog
  Width = 225
  Height = 159
  Position = poScreenCenter
  ActiveControl = PwdE
  OnCloseQuery = FormCloseQuery
  object Label1: TLabel
    Left = 16
    Top = 16
    Caption = 'Enter password:'
  end
  object PwdE: TEdit
    Left = 16
    Top = 32
    Width = 185
    Height = 21
    PasswordChar = '*'
  end
  object Button1: TButton
    Left = 24
    Top = 80
    Caption = 'Ok'
    Default = True
    ModalResult = mrOk
  end
  object Button2: TButton
    Left = 120
    Top = 80
    Caption = 'Cancel'
    Cancel = True
    ModalResult = mrCancel
  end
end
)";

}  // namespace

std::string_view TPwdCheckFrm::BuiltInLayout() { return kLayout; }

TPwdCheckFrm::TPwdCheckFrm(vcl::TComponent* owner, PasswordChecker checker, HWND parentWindow)
    : TForm(owner, parentWindow), checker_(std::move(checker)) {
  // Every name in the layout is bound to its member pointer, and the handler to its method, before
  // InitializeForm builds the form from the layout.
  vcl::TFormTable table;
  table.Add("Label1", Label1);
  table.Add("PwdE", PwdE);
  table.Add("Button1", Button1);
  table.Add("Button2", Button2);
  table.On("FormCloseQuery", this, &TPwdCheckFrm::FormCloseQuery);
  InitializeForm("TPwdCheckFrm", BuiltInLayout(), table);
}

void TPwdCheckFrm::FormCloseQuery(vcl::TObject*, bool& canClose) {
  // Only an OK close is checked. A wrong password keeps the form open with the focus back in the
  // field. Cancel and a right password both clear the text.
  if (ModalResult() == vcl::mrOk && !checker_.Matches(PwdE->Text())) {
    ShowFormError(Handle(), "Napačno geslo!");
    canClose = false;
    PwdE->SetFocus();
    return;
  }
  canClose = true;
  PwdE->SetText("");
}

bool AskPassword(const PasswordChecker& checker, HWND parentWindow) {
  TPwdCheckFrm prompt(nullptr, checker, parentWindow);
  return prompt.ShowModal() == vcl::mrOk;
}

bool UnlockDrawing(VexaDoc& document, HWND parentWindow) {
  // A drawing that is already unlocked is never asked again, and the flag set here stays on the
  // document.
  if (!document.editingAllowed && AskPassword(PasswordChecker::Scrambled(document.password.CStr()), parentWindow))
    document.editingAllowed = 1;
  return document.editingAllowed != 0;
}

class FormPasswordPrompt final : public PasswordPrompt {
 public:
  bool Confirm(const char* scrambledPassword) override {
    // A null password is checked as an empty one.
    return AskPassword(PasswordChecker::Scrambled(scrambledPassword ? scrambledPassword : ""));
  }
};

namespace {
FormPasswordPrompt formPrompt;
}  // namespace

void InstallPasswordPrompt() { SetPasswordPrompt(&formPrompt); }
void RemovePasswordPrompt() { SetPasswordPrompt(nullptr); }
