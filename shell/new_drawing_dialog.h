#pragma once
// The new-drawing dialog (504 "Velikost risbe"): the sheet's width and
// height in millimetres, typed or picked from the named sizes of the
// settings' [DrawingSize] section; the edits and the list follow each
// other.

#include <functional>
#include <string>
#include <vector>

#include "model/setup.h"
#include "platform/owl/controls/combo_box.h"
#include "shell/center_dialog.h"

namespace owl {
class TEdit;
}

struct DrawingSize {
  std::string name;  // at most 63 characters
  double width;
  double height;
};

// Entry 0 is the custom size (string 480 "Poljubno", 1260 x 1000), then
// the named sizes in key order; last: the LastTime size.
struct DrawingSizes {
  std::vector<DrawingSize> table;
  double lastWidth = 210;
  double lastHeight = 297;
};

// Reads [DrawingSize]; NoSizes is kept within 0 to kMaxDrawingSizes.
constexpr int kMaxDrawingSizes = 100;
DrawingSizes ReadDrawingSizes();
// "name|width|height": a missing width or height is 100.
DrawingSize ParseDrawingSize(const char* value);
// The highest-numbered named size of exactly that width and height; 0
// (the custom size) when none has them.
int MatchingDrawingSize(const std::vector<DrawingSize>& table, double width, double height);

class InitDrawingDlg : public CenterDialog {
 public:
  InitDrawingDlg(owl::TWindow* parent, owl::TFont* font);
  ~InitDrawingDlg() override;

  // After OK: the chosen size.
  double Width() const { return transfer_.width; }
  double Height() const { return transfer_.height; }
  const DrawingSizes& Sizes() const { return sizes_; }

  // Called once the dialog's window is set up (tests drive the dialog).
  static void SetOnShown(std::function<void(InitDrawingDlg&)> action);

  owl::TEdit* widthEdit;
  owl::TEdit* heightEdit;
  owl::TComboBox* sizeList;

 protected:
  void SetupWindow() override;
  void CbnSelChange();
  void EnChange();
  // OK only with both sizes above zero.
  void CmOk();

 private:
  struct Transfer {
    double width;
    double height;
    owl::TComboBoxData list;
  };
  DrawingSizes sizes_;
  Transfer transfer_;
  bool settingTexts_ = false;

  DECLARE_RESPONSE_TABLE(InitDrawingDlg);
};

// Runs the dialog over the main window; false when it was not confirmed.
bool AskNewDrawingSize(owl::TWindow* parent, owl::TFont* font, Vexa::PaperSize& size);
