/*
 * Builds and runs the modal protection dialog. Its Drawing and Settings pages each choose between
 * allowing and protecting, with an old password and a new one typed twice. The layout text is
 * assembled once from one page template, and the constructor binds the controls by name.
 * ShowProtectionForm keeps a single form between calls and attaches the drawing only while it is
 * shown. On OK, FormCloseQuery validates both pages, then writes the settings protection first and
 * the drawing's scrambled password second; the password edits are emptied on every show and close.
 */
#include "dialogs/protection_edit.h"

#include <memory>

#include "dialogs/form_messages.h"
#include "dialogs/password_checker.h"
#include "dialogs/settings_protection.h"
#include "document/password.h"
#include "document/vexa_doc.h"

namespace {

// The two pages have the same arrangement.
std::string ProtectionPage(const char* tab, const char* caption, const char* prefix, const char* allow,
                           const char* protect) {
  // Control names are the prefix plus a fixed stem, so "D" yields DProtectRB and "S" SProtectRB,
  // the names the constructor's table binds.
  std::string p = prefix;
  auto label = [](const std::string& name, int top, const char* text) {
    return "      object " + name + ": TLabel\n        Left = 8\n        Top = " + std::to_string(top) +
           "\n        Width = 121\n        Height = 13\n        AutoSize = False\n        Alignment = taRightJustify\n"
           "        Caption = '" + text + "'\n      end\n";
  };
  // The new-password edits start disabled; ProtectRBClick enables them while Protect is chosen.
  auto edit = [](const std::string& name, int top, const char* mask, bool enabled) {
    return "      object " + name + ": TEdit\n        Left = 136\n        Top = " + std::to_string(top) +
           "\n        Width = 121\n        Height = 21\n        PasswordChar = '" + mask + "'\n" +
           (enabled ? "" : "        Enabled = False\n") + "      end\n";
  };
  // Both radios share ProtectRBClick, and Allow starts checked, but FormShow sets the real state
  // on each show.
  auto radio = [](const std::string& name, int top, const char* text, bool checked) {
    return "      object " + name + ": TRadioButton\n        Left = 8\n        Top = " + std::to_string(top) +
           "\n        Width = 241\n        Height = 17\n        Caption = '" + text + "'\n" +
           (checked ? "        Checked = True\n" : "") + "        OnClick = ProtectRBClick\n      end\n";
  };
  return std::string("    object ") + tab + ": TTabSheet\n      Caption = '" + caption + "'\n" +
         radio(p + "UnprotectRB", 24, allow, true) + radio(p + "ProtectRB", 48, protect, false) +
         label(p + "OldL", 76, "Old password :") + edit(p + "StaroE", 72, "*", true) +
         label(p + "New1L", 108, "New password :") + edit(p + "Novo1E", 104, "+", false) +
         label(p + "New2L", 140, "Repeat new password :") + edit(p + "Novo2E", 136, "+", false) + "    end\n";
}

const std::string& Layout() {
  // Built on the first call and kept for the program's life, so the view BuiltInLayout returns
  // stays valid.
  static const std::string layout =
      "object ProtectionFrm: TProtectionFrm\n"
      "  Caption = 'Protection'\n"
      "  BorderStyle = bsDialog\n"
      "  ClientWidth = 371\n"
      "  ClientHeight = 227\n"
      "  Position = poScreenCenter\n"
      "  OnCloseQuery = FormCloseQuery\n"
      "  OnShow = FormShow\n"
      "  object Panel1: TPanel\n"
      "    Align = alRight\n"
      "    Width = 88\n"
      "    BevelOuter = bvNone\n"
      "    TabOrder = 1\n"
      "    object OkBtn: TButton\n      Left = 8\n      Top = 32\n      Width = 75\n      Height = 25\n"
      "      Caption = 'OK'\n      Default = True\n      ModalResult = mrOk\n    end\n"
      "    object CancelBtn: TButton\n      Left = 8\n      Top = 72\n      Width = 75\n      Height = 25\n"
      "      Caption = 'Cancel'\n      Cancel = True\n      ModalResult = mrCancel\n    end\n"
      "  end\n"
      "  object PageControl1: TPageControl\n"
      "    Align = alClient\n" +
      ProtectionPage("DwgProtTab", "Drawing", "D", "Allow edit drawing", "Protect drawing - view only") +
      ProtectionPage("SetProtTab", "Settings", "S", "Allow save default settings", "Protect save default settings") +
      "  end\n"
      "end\n";
  return layout;
}

// The one dialog used by every ShowProtectionForm call, made on first use and destroyed only by
// FreeProtectionForm.
std::unique_ptr<TProtectionFrm> runForm;

}  // namespace

std::string_view TProtectionFrm::BuiltInLayout() { return Layout(); }

TProtectionFrm::TProtectionFrm(vcl::TComponent* owner, HWND parentWindow) : TForm(owner, parentWindow) {
  vcl::TFormTable table;
  table.Add("Panel1", Panel1);
  table.Add("OkBtn", OkBtn);
  table.Add("CancelBtn", CancelBtn);
  table.Add("PageControl1", PageControl1);
  table.Add("DwgProtTab", DwgProtTab);
  table.Add("DUnprotectRB", DUnprotectRB);
  table.Add("DProtectRB", DProtectRB);
  table.Add("DStaroE", DStaroE);
  table.Add("DNovo1E", DNovo1E);
  table.Add("DNovo2E", DNovo2E);
  table.Add("SetProtTab", SetProtTab);
  table.Add("SUnprotectRB", SUnprotectRB);
  table.Add("SProtectRB", SProtectRB);
  table.Add("SStaroE", SStaroE);
  table.Add("SNovo1E", SNovo1E);
  table.Add("SNovo2E", SNovo2E);
  table.On("FormShow", this, &TProtectionFrm::FormShow);
  table.On("FormCloseQuery", this, &TProtectionFrm::FormCloseQuery);
  table.On("ProtectRBClick", this, &TProtectionFrm::ProtectRBClick);
  InitializeForm("TProtectionFrm", BuiltInLayout(), table);
}

void TProtectionFrm::ClearPasswords() {
  for (vcl::TEdit* edit : {DStaroE, DNovo1E, DNovo2E, SStaroE, SNovo1E, SNovo2E}) edit->SetText("");
}

void TProtectionFrm::FormShow(vcl::TObject*) {
  ClearPasswords();
  if (settings_protection::IsProtected()) {
    SProtectRB->SetChecked(true);
  } else {
    SUnprotectRB->SetChecked(true);
  }
  // Without a drawing, its page shows Allow.
  bool drawingProtected = document_ && document_->isProtected;
  if (drawingProtected) {
    DProtectRB->SetChecked(true);
  } else {
    DUnprotectRB->SetChecked(true);
  }
  // Without a drawing its page has nothing to change.
  for (vcl::TControl* control : {static_cast<vcl::TControl*>(DUnprotectRB), static_cast<vcl::TControl*>(DProtectRB),
                                 static_cast<vcl::TControl*>(DStaroE)}) {
    control->SetEnabled(document_ != nullptr);
  }
  settingsChangePending_ = false;
  drawingChangePending_ = false;
  // Called directly so the new-password edits follow the radios just set.
  ProtectRBClick(nullptr);
}

void TProtectionFrm::ProtectRBClick(vcl::TObject*) {
  // The drawing's new-password edits stay disabled without a drawing, even if Protect is checked.
  bool drawing = DProtectRB->Checked() && document_;
  DNovo1E->SetEnabled(drawing);
  DNovo2E->SetEnabled(drawing);
  SNovo1E->SetEnabled(SProtectRB->Checked());
  SNovo2E->SetEnabled(SProtectRB->Checked());
}

bool TProtectionFrm::Refuse(vcl::TTabSheet* page, const char* text) {
  // Shows the error, switches to the page at fault and returns false; the caller's canClose stays
  // false, so the dialog remains open.
  ShowFormError(Handle(), text);
  PageControl1->SetActivePage(page);
  return false;
}

namespace {

// Whether a protect/allow choice changes anything: protecting what is not
// protected, a new password for what is, or allowing what is protected.
bool ChangePending(bool protect, bool isProtected, const std::string& newPassword) {
  // Example: protecting an already protected item with an empty new password changes nothing, so
  // that page is not validated at all.
  return protect ? (!isProtected || !newPassword.empty()) : isProtected;
}

// The old password matches, and a new one is given twice alike with
// characters a password may hold.
bool EntriesValid(const PasswordChecker& old, bool protect, const std::string& oldTyped, const std::string& new1,
                  const std::string& new2) {
  // Allowing needs the old password too; the new entries matter only when protecting.
  if (!old.Matches(oldTyped)) return false;
  return !protect || (new1 == new2 && AcceptablePassword(new1));
}

}  // namespace

void TProtectionFrm::FormCloseQuery(vcl::TObject*, bool& canClose) {
  // Cancel, or closing any other way, empties the edits and closes without checking anything.
  if (ModalResult() != vcl::mrOk) {
    ClearPasswords();
    canClose = true;
    return;
  }
  // Every refusal below returns with canClose still false, keeping the dialog open with its
  // entries.
  canClose = false;
  bool settingsProtected = settings_protection::IsProtected();
  bool drawingProtected = document_ && document_->isProtected;
  settingsChangePending_ = ChangePending(SProtectRB->Checked(), settingsProtected, SNovo1E->Text());
  // Without a drawing, its page never counts as changed, so nothing of it is checked or written.
  drawingChangePending_ = document_ && ChangePending(DProtectRB->Checked(), drawingProtected, DNovo1E->Text());

  // Both pages are validated before anything is written, so an error on either leaves both
  // unchanged.
  if (drawingChangePending_ &&
      !EntriesValid(PasswordChecker::Scrambled(document_->password.CStr()), DProtectRB->Checked(), DStaroE->Text(),
                    DNovo1E->Text(), DNovo2E->Text())) {
    Refuse(DwgProtTab, "Error - invalid entries in \"Drawing\" page!");
    return;
  }
  if (settingsChangePending_ && !EntriesValid(settings_protection::Checker(), SProtectRB->Checked(), SStaroE->Text(),
                                              SNovo1E->Text(), SNovo2E->Text())) {
    Refuse(SetProtTab, "Error - invalid entries in \"Settings\" page!");
    return;
  }
  // The settings file first: when it cannot be written, nothing changes.
  if (settingsChangePending_) {
    // Protect takes the first new entry, already checked to equal the second.
    bool written = SProtectRB->Checked() ? settings_protection::Protect(SNovo1E->Text()) : settings_protection::Unprotect();
    if (!written) {
      Refuse(SetProtTab, "Zaščite nastavitev ni mogoče shraniti v datoteko nastavitev.");
      return;
    }
  }
  if (drawingChangePending_) {
    bool protect = DProtectRB->Checked();
    document_->isProtected = protect ? 1 : 0;
    // Allowing stores the scrambled form of an empty text instead of keeping the old password.
    document_->password.Assign(ScramblePassword(protect ? DNovo1E->Text() : std::string()).c_str());
    // editingAllowed is kept as the inverse of isProtected.
    document_->editingAllowed = protect ? 0 : 1;
    // The protection is part of the drawing: closing must not lose it.
    document_->SetDirtyShapesTold();
  }
  ClearPasswords();
  canClose = true;
}

void ShowProtectionForm(VexaDoc* document, HWND parentWindow) {
  if (!runForm) runForm = std::make_unique<TProtectionFrm>(nullptr, parentWindow);
  // The parent is set on every call because the cached form is reused for whichever window asks.
  runForm->SetParentWindow(parentWindow);
  runForm->SetDocument(document);
  runForm->ShowModal();
  // The drawing is detached after the modal run, so the cached form holds no pointer to it between
  // calls.
  runForm->SetDocument(nullptr);
}

void FreeProtectionForm() { runForm.reset(); }
