#include "commands/cutter_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "commands/cutter_record.h"
#include "model/ini_file.h"
#include "platform/win/c_locale.h"
#include "platform/win/paths.h"

namespace {

constexpr const char* kSection = "Kalinor";

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// Text after the number is ignored, as the settings' numbers always were.
// False for a text that holds no number at all, for no finite number and
// for a factor of 0 or below: every coordinate would be written as 0, or
// mirrored, which no cutter can follow.
bool ParseFactor(const std::string& text, double& factor) {
  factor = 0;
  std::string decimal = text;
  for (char& c : decimal)
    if (c == ',') c = '.';
  char* end = nullptr;
  factor = platform::StrtodC(decimal.c_str(), &end);
  return end != decimal.c_str() && std::isfinite(factor) && factor > 0;
}

bool IsAbsolute(const std::string& path) {
  if (!path.empty() && (path[0] == '/' || path[0] == '\\')) return true;
  return path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
}

}  // namespace

CutterSettingsCheck ReadCutterSettings(CutterSettings& settings, std::string& badKey) {
  auto read = [](const char* key) { return Vexa::IniReadWholeString(kSection, key); };
  settings.file = read("xFile");
  if (IsBlank(settings.file)) {
    badKey = "xFile";
    return CutterSettingsCheck::Missing;
  }
  // Without a factor every coordinate would be written as 0 and the
  // machine started on that.
  const std::string factor = read("hpglFactor");
  if (IsBlank(factor)) {
    badKey = "hpglFactor";
    return CutterSettingsCheck::Missing;
  }
  settings.size = read("hpglSize");
  settings.init = read("hpglInit");
  settings.move = read("hpglMove");
  settings.arc = read("hpglArc");
  settings.end = read("hpglEnd");
  settings.program = read("program");
  const long timeout = Vexa::IniReadLong(kSection, "timeout", 0);
  settings.timeout = timeout < 0 ? 0u : static_cast<unsigned>(std::min<long>(timeout, 0x7FFFFFFF));
  if (!ParseFactor(factor, settings.factor)) {
    badKey = "hpglFactor";
    return CutterSettingsCheck::Unusable;
  }
  const struct {
    const char* key;
    const std::string& format;
    int arguments;
  } templates[] = {{"hpglSize", settings.size, 2}, {"hpglInit", settings.init, 0}, {"hpglMove", settings.move, 2},
                   {"hpglArc", settings.arc, 3},   {"hpglEnd", settings.end, 0}};
  for (const auto& t : templates) {
    if (!IsCutterTemplate(t.format, t.arguments)) {
      badKey = t.key;
      return CutterSettingsCheck::Unusable;
    }
  }
  return CutterSettingsCheck::Usable;
}

std::string CutterFilePath(const std::string& file) {
  if (IsAbsolute(file)) return file;
  return platform::ProgramFolder() + "/" + file;
}
