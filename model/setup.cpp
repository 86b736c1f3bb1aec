/*
 * Keeps the start-up settings as globals of Vexa. ReadSetup fills them from the Defaults, Size and
 * Files sections of the settings file, falling back to a template name and a home address when
 * those are empty, to 0 for AutoSave and Backup, and to 210 by 297 for the paper. ReleaseSetup
 * empties them again.
 */
#include "model/setup.h"

#include "model/ini_file.h"
#include "platform/win/profile.h"

namespace Vexa {

String DrawingDir;
String BlocksDir;
String TemplateDir;
String Template;
String InetHomeSite;
short AutoSave = 0;
bool Backup = false;
PaperSize Paper;
String DATFonts;

namespace {

const char defaultTemplate[] = "normal.tpl";
const char defaultHomeSite[] = "https://www.vexacad.si/";

// Folders and addresses are read whole: a path cut short names another
// folder.
String ReadDefault(const char* key) {
  char buffer[4096];
  // An absent key gives the empty default, which ReadSetup replaces only for Template and
  // InetHomeSite.
  GetPrivateProfileString("Defaults", key, "", buffer, sizeof buffer, IniFile());
  return String(buffer);
}

}  // namespace

void ReadSetup() {
  DrawingDir = ReadDefault("DrawingDir");
  BlocksDir = ReadDefault("BlocksDir");
  TemplateDir = ReadDefault("TemplateDir");
  Template = ReadDefault("Template");
  if (Template.IsEmpty()) Template.Assign(defaultTemplate);
  InetHomeSite = ReadDefault("InetHomeSite");
  if (InetHomeSite.IsEmpty()) InetHomeSite.Assign(defaultHomeSite);
  AutoSave = static_cast<short>(IniReadInt("Defaults", "AutoSave", 0));
  Backup = IniReadInt("Defaults", "Backup", 0) != 0;
  Paper.x = IniReadDouble("Size", "x", 210.0);
  Paper.y = IniReadDouble("Size", "y", 297.0);
  DATFonts.Assign(IniReadStringCopy("Files", "DATFonts").get());
}

void ReleaseSetup() {
  DrawingDir = String();
  BlocksDir = String();
  TemplateDir = String();
  Template = String();
  InetHomeSite = String();
  AutoSave = 0;
  Backup = false;
  // The paper goes back to 0 by 0, not to the sizes ReadSetup falls back to.
  Paper = PaperSize();
  DATFonts = String();
}

}  // namespace Vexa
