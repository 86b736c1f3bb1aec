/*
 * Runs the colour, open and save dialogs through the platform layer, copying the component's
 * fields in and the user's choice back only when the dialog reports success. Open and save share
 * Run. Run converts the bar-separated Filter into the NUL-separated list the dialog takes. When
 * PanelSize is positive in both directions, Run also attaches a Panel that forwards the layer's
 * panel events to the overridable Do* steps.
 */
#include "platform/vcl/common_dialogs.h"

#include <cstring>

#include "platform/win/commdlg.h"

namespace vcl {

bool TColorDialog::Execute(HWND owner) {
  CHOOSECOLOR choose;
  choose.hwndOwner = owner;
  choose.rgbResult = ColorToRGB(Color);
  choose.lpCustColors = CustomColors;
  choose.Flags = CC_RGBINIT | CC_SOLIDCOLOR;
  if (!ChooseColor(&choose)) return false;
  // The mask keeps only the red, green and blue bytes.
  Color = choose.rgbResult & 0x00FFFFFF;
  return true;
}

// Splits at every bar and pairs up the parts, dropping an odd one left at the end. Example:
// "A|*.a|B" gives parts A, *.a, B and one pair (A, *.a). An empty filter yields one empty part and
// no pairs.
std::vector<std::pair<std::string, std::string>> SplitFilter(const std::string& filter) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= filter.size()) {
    size_t bar = filter.find('|', start);
    if (bar == std::string::npos) bar = filter.size();
    parts.push_back(filter.substr(start, bar - start));
    start = bar + 1;
  }
  std::vector<std::pair<std::string, std::string>> pairs;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) pairs.emplace_back(parts[i], parts[i + 1]);
  return pairs;
}

// Hands the layer's panel events to the dialog's overridable steps.
class TOpenDialog::Panel final : public platform::FileDialogExtension {
 public:
  explicit Panel(TOpenDialog& dialog) : dialog_(dialog) {}
  SIZE Size() const override { return dialog_.PanelSize(); }
  void Create(HWND host) override {
    // The host is remembered so Resized before Create does nothing.
    host_ = host;
    dialog_.DoShow(host);
  }
  void Resized() override {
    if (host_) dialog_.DoResize(host_);
  }
  void SelectionChanged(const std::string& path) override { dialog_.DoSelectionChange(path); }
  void TypeChanged(int filterIndex) override { dialog_.DoTypeChange(filterIndex); }
  void Closed() override { dialog_.DoClose(); }

 private:
  TOpenDialog& dialog_;
  HWND host_ = nullptr;
};

TOpenDialog::~TOpenDialog() = default;

bool TOpenDialog::Run(bool save, HWND owner) {
  std::string filter;
  for (const auto& [description, patterns] : SplitFilter(Filter)) {
    filter += description;
    filter += '\0';
    filter += patterns;
    filter += '\0';
  }
  // Each entry ends in a NUL; this extra one ends the whole list.
  filter += '\0';
  std::vector<char> file(4096, '\0');
  // strncpy copies at most 4095 characters, so the last byte stays NUL even for a longer name.
  std::strncpy(file.data(), FileName.c_str(), file.size() - 1);
  Panel panel(*this);
  OPENFILENAME ofn;
  ofn.hwndOwner = owner;
  // An empty Filter passes no filter list.
  ofn.lpstrFilter = Filter.empty() ? nullptr : filter.c_str();
  ofn.nFilterIndex = static_cast<DWORD>(FilterIndex);
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrInitialDir = InitialDir.empty() ? nullptr : InitialDir.c_str();
  ofn.lpstrTitle = Title.empty() ? nullptr : Title.c_str();
  ofn.Flags = Options;
  ofn.lpstrDefExt = DefaultExt.empty() ? nullptr : DefaultExt.c_str();
  SIZE size = PanelSize();
  // The panel lives on this stack frame and is only attached for the duration of the dialog call.
  if (size.cx > 0 && size.cy > 0) ofn.extension = &panel;
  BOOL chosen = save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn);
  if (!chosen) return false;
  FileName = file.data();
  // The dialog may have changed the chosen filter, so it is read back with the file name.
  FilterIndex = static_cast<int>(ofn.nFilterIndex);
  return true;
}

bool TOpenDialog::Execute(HWND owner) { return Run(false, owner); }

bool TSaveDialog::Execute(HWND owner) { return Run(true, owner); }

}  // namespace vcl
