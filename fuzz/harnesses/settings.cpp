// A settings file (VEXACAD.INI) as the program reads it: the start-up
// settings, a new drawing's defaults (grid, switches, texts, dimensions,
// hatches, system groups, palette), the key lists and values read by name,
// and one write, which rewrites the file around the new key.
#include <memory>
#include <string>
#include <vector>

#include "document/doc_templates.h"
#include "fuzz/driver/harness.h"
#include "fuzz/driver/program.h"
#include "model/ini_file.h"
#include "model/setup.h"
#include "platform/owl/doc_manager.h"
#include "platform/win/profile.h"

namespace fuzz {
namespace {

// Only the first names of a long file: the program reads its own keys,
// and each read of a file written just now reads it whole again.
constexpr size_t kSectionsRead = 16;
constexpr size_t kKeysRead = 64;

std::vector<std::string> Names(const char* section) {
  std::vector<char> buffer(4096);
  GetPrivateProfileString(section, nullptr, "", buffer.data(), static_cast<DWORD>(buffer.size()), Vexa::IniFile());
  std::vector<std::string> names;
  for (const char* name = buffer.data(); *name && names.size() < kSectionsRead; name += names.back().size() + 1)
    names.emplace_back(name);
  return names;
}

}  // namespace

void SetUp() { StartProgram(); }

void Run(std::span<const unsigned char> input) {
  WriteFile(Vexa::IniFile(), input);
  Vexa::ReleaseSetup();
  Vexa::ReadSetup();
  if (auto* doc = DocManager().CreateDoc(NativeDrawingTemplate(), nullptr, nullptr, owl::dtNewDoc))
    DocManager().DeleteDoc(*doc);

  size_t keysRead = 0;
  for (const std::string& section : Names(nullptr)) {
    for (const std::string& key : Vexa::IniReadKeyNames(section.c_str())) {
      if (keysRead++ >= kKeysRead) break;
      char text[Vexa::IniStringSize];
      Vexa::IniReadString(text, section.c_str(), key.c_str(), "");
      Vexa::IniReadDouble(section.c_str(), key.c_str(), 0);
      Vexa::IniReadLong(section.c_str(), key.c_str(), 0);
    }
  }
  Vexa::IniWriteString("AutoSaved", "Fuzz", "fuzz.$$$");
}

}  // namespace fuzz
