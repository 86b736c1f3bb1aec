#pragma once
// The start-up settings, read once from the settings file and kept for the
// run. The settings form changes them for the run; nothing is written back
// at exit.

#include "model/vexa_string.h"

namespace Vexa {

// Default paper size in millimetres: width x, height y.
struct PaperSize {
  double x = 0;
  double y = 0;
};

extern String DrawingDir;
extern String BlocksDir;
extern String TemplateDir;
extern String Template;      // "normal.tpl" when not set
extern String InetHomeSite;  // the home page address
extern short AutoSave;       // minutes; 0 is no autosave
extern bool Backup;
extern PaperSize Paper;
extern String DATFonts;  // folder of the stroke fonts

// Sets the settings file to VEXACAD.INI in the program's folder, unless one
// was set already, and reads the values above.
void ReadSetup();
// Empties the values again.
void ReleaseSetup();

}  // namespace Vexa
