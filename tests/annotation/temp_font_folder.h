#pragma once
// Points the stroke-font folder at a fresh temporary folder for its
// lifetime.

#include <string>

#include "model/setup.h"
#include "tests/common/temp_folder.h"

class TempFontFolder {
 public:
  TempFontFolder() : saved_(Vexa::DATFonts) { Vexa::DATFonts.Assign(folder_.File("").c_str()); }
  ~TempFontFolder() { Vexa::DATFonts = saved_; }
  TempFontFolder(const TempFontFolder&) = delete;
  TempFontFolder& operator=(const TempFontFolder&) = delete;

  std::string File(const std::string& name) const { return folder_.File(name); }

 private:
  TempFolder folder_;
  Vexa::String saved_;
};
