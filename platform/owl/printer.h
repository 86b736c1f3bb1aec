#pragma once
// TPrinter: the application's printer object. It keeps the chosen printer
// and page settings for the print dialogs and printing, which use it; one
// object serves the whole run.

#include <string>

namespace owl {

class TPrinter {
 public:
  enum class Orientation { Portrait, Landscape };

  struct TSettings {
    std::string device;  // the printer's name (CP1250); empty: the system's default printer
    int paperWidth = 2100;  // tenths of a millimetre
    int paperHeight = 2970;
    Orientation orientation = Orientation::Portrait;
    int copies = 1;
  };

  TPrinter() = default;
  virtual ~TPrinter() = default;
  TPrinter(const TPrinter&) = delete;
  TPrinter& operator=(const TPrinter&) = delete;

  TSettings& GetSetup() { return settings_; }
  const TSettings& GetSetup() const { return settings_; }
  // Forgets the chosen printer: the system's default serves again.
  void ClearDevice() { settings_.device.clear(); }

 private:
  TSettings settings_;
};

}  // namespace owl
