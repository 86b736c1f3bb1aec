#pragma once
// TBmpSettingsFrm: asks for the width and height of an exported bitmap and
// keeps them in the picture's proportion (height / width) as a field is
// left. OK is taken only for sizes the export can make.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/vcl/form.h"
#include "platform/vcl/panels.h"
#include "platform/vcl/std_controls.h"

class TBmpSettingsFrm : public vcl::TForm {
 public:
  // The layout built into the program; the language module's replaces it.
  static std::string_view BuiltInLayout();
  static constexpr int64_t kMaxSide = 16384;
  static constexpr int64_t kMaxArea = 64LL * 1024 * 1024;

  // ratio: height divided by width; kept only when finite and positive.
  TBmpSettingsFrm(vcl::TComponent* owner, double ratio, HWND parentWindow = nullptr);

  vcl::TLabel* Label1 = nullptr;
  vcl::TLabel* Label2 = nullptr;
  vcl::TEdit* WidthE = nullptr;
  vcl::TEdit* HeightE = nullptr;
  vcl::TCheckBox* AspectRatioCheck = nullptr;
  vcl::TButton* Button1 = nullptr;
  vcl::TButton* Button2 = nullptr;

  // The proportion in use; none when the given one was unusable.
  std::optional<double> Ratio() const { return ratio_; }

  void FormCloseQuery(vcl::TObject* sender, bool& canClose);
  void OnChange_IntValidator(vcl::TObject* sender);
  void WidthEExit(vcl::TObject* sender);
  void HeightEExit(vcl::TObject* sender);
  void Button2Click(vcl::TObject* sender);

 private:
  std::optional<double> ratio_;
};

// The whole text as a decimal integer (an optional sign, then digits).
std::optional<int64_t> ParseWholeInteger(const std::string& text);

// The prompt the picture export asks (installed at start-up).
void InstallBitmapSizePrompt();
void RemoveBitmapSizePrompt();
