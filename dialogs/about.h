#pragma once
// TAboutForm: the program's name and version, the build dates of the
// program and of the language module, and links to the maker's web page and
// mail.

#include <optional>
#include <string>
#include <string_view>

#include "platform/vcl/form.h"
#include "platform/vcl/panels.h"
#include "platform/vcl/std_controls.h"

class TAboutForm : public vcl::TForm {
 public:
  // The layout built into the program; the language module's replaces it.
  static std::string_view BuiltInLayout();
  // languageModule and program: where the two GetDate exports are looked
  // for (either may be null).
  TAboutForm(vcl::TComponent* owner, HINSTANCE languageModule, HINSTANCE program, HWND parentWindow = nullptr);

  vcl::TPanel* Panel1 = nullptr;
  vcl::TLabel* Label1 = nullptr;
  vcl::TLabel* Label2 = nullptr;
  vcl::TImage* Image1 = nullptr;
  vcl::TLabel* Label6 = nullptr;
  vcl::TLabel* Label7 = nullptr;
  vcl::TLabel* lAppDate = nullptr;
  vcl::TLabel* lDllDate = nullptr;
  vcl::TButton* Button1 = nullptr;

  void FormInit(vcl::TObject* sender);
  void FormShow(vcl::TObject* sender);
  void Label6Click(vcl::TObject* sender);

 private:
  HINSTANCE languageModule_;
  HINSTANCE program_;
};

// The text a module's GetDate export returns, at most 64 printable
// characters; none when the module has no such export.
std::optional<std::string> ModuleBuildDate(HINSTANCE module);
// Whether a link label may open its address: web pages and mail only.
bool OpensAsLink(const std::string& address);

// Shows the run's About form (made on first use).
void ShowAboutForm(HWND parentWindow);
void FreeAboutForm();
