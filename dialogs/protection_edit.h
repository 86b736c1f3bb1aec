#pragma once
// TProtectionFrm: sets or removes the protection of a drawing (view only)
// and of saving the default settings, and changes their passwords. The old
// password must be typed for any change; nothing changes unless both pages
// pass. One form serves the whole run; its opener names the drawing and
// runs it modally.

#include <string_view>

#include "platform/vcl/form.h"
#include "platform/vcl/page_control.h"
#include "platform/vcl/panels.h"
#include "platform/vcl/std_controls.h"

class VexaDoc;

class TProtectionFrm : public vcl::TForm {
 public:
  // The layout built into the program; the language module's replaces it.
  static std::string_view BuiltInLayout();
  explicit TProtectionFrm(vcl::TComponent* owner, HWND parentWindow = nullptr);

  // The drawing the form works on (not owned); null leaves its page idle.
  void SetDocument(VexaDoc* document) { document_ = document; }
  VexaDoc* Document() const { return document_; }

  vcl::TPanel* Panel1 = nullptr;
  vcl::TButton* OkBtn = nullptr;
  vcl::TButton* CancelBtn = nullptr;
  vcl::TPageControl* PageControl1 = nullptr;
  vcl::TTabSheet* DwgProtTab = nullptr;
  vcl::TRadioButton* DUnprotectRB = nullptr;
  vcl::TRadioButton* DProtectRB = nullptr;
  vcl::TEdit* DStaroE = nullptr;
  vcl::TEdit* DNovo1E = nullptr;
  vcl::TEdit* DNovo2E = nullptr;
  vcl::TTabSheet* SetProtTab = nullptr;
  vcl::TRadioButton* SUnprotectRB = nullptr;
  vcl::TRadioButton* SProtectRB = nullptr;
  vcl::TEdit* SStaroE = nullptr;
  vcl::TEdit* SNovo1E = nullptr;
  vcl::TEdit* SNovo2E = nullptr;

  // Whether the last OK changed each protection.
  bool SettingsChangePending() const { return settingsChangePending_; }
  bool DrawingChangePending() const { return drawingChangePending_; }

  void FormShow(vcl::TObject* sender);
  void ProtectRBClick(vcl::TObject* sender);
  void FormCloseQuery(vcl::TObject* sender, bool& canClose);

 private:
  void ClearPasswords();
  bool Refuse(vcl::TTabSheet* page, const char* text);

  VexaDoc* document_ = nullptr;
  bool settingsChangePending_ = false;
  bool drawingChangePending_ = false;
};

// Opens the run's protection form on a drawing (made on first use).
void ShowProtectionForm(VexaDoc* document, HWND parentWindow);
// Frees it at shut-down.
void FreeProtectionForm();
