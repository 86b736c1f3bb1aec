#pragma once
// The form library's common dialogs on the layer's: colour, open and save
// (with an optional panel of the program's own beside the file list).

#include <string>
#include <vector>

#include "platform/common_dialogs.h"
#include "platform/vcl/component.h"
#include "platform/vcl/graphics.h"

namespace vcl {

class TColorDialog : public TComponent {
 public:
  explicit TColorDialog(TComponent* owner) : TComponent(owner) {}
  TColor Color = clBlack;
  // The sixteen custom colours the user may change.
  COLORREF CustomColors[16] = {};
  // Solid colours only. True when the user chose one (now in Color).
  bool Execute(HWND owner = nullptr);
  const char* ClassName() const override { return "TColorDialog"; }
};

class TOpenDialog : public TComponent {
 public:
  explicit TOpenDialog(TComponent* owner) : TComponent(owner) {}
  ~TOpenDialog() override;

  std::string Title;
  // "Description|*.ext;*.ext2|Description|*.x" as the form library writes
  // filters.
  std::string Filter;
  int FilterIndex = 1;
  std::string InitialDir;
  std::string FileName;
  std::string DefaultExt;
  DWORD Options = 0;  // OFN_ flags

  // True when the user chose a file (now in FileName, FilterIndex).
  virtual bool Execute(HWND owner = nullptr);
  const char* ClassName() const override { return "TOpenDialog"; }

 protected:
  // A panel of the program's own beside the file list: its size (none
  // when zero), made when the dialog shows in `panel`.
  virtual SIZE PanelSize() const { return SIZE{0, 0}; }
  virtual void DoShow(HWND /*panel*/) {}
  virtual void DoResize(HWND /*panel*/) {}
  virtual void DoClose() {}
  virtual void DoSelectionChange(const std::string& /*path*/) {}
  virtual void DoTypeChange(int /*filterIndex*/) {}
  bool Run(bool save, HWND owner);

 private:
  class Panel;
};

class TSaveDialog : public TOpenDialog {
 public:
  explicit TSaveDialog(TComponent* owner) : TOpenDialog(owner) {}
  bool Execute(HWND owner = nullptr) override;
  const char* ClassName() const override { return "TSaveDialog"; }
};

// The pairs of a form-library filter ("A|*.a|B|*.b").
std::vector<std::pair<std::string, std::string>> SplitFilter(const std::string& filter);

}  // namespace vcl
