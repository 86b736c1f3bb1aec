#pragma once
// The foam cutter's settings, section [Kalinor] of the settings file: the
// output file, the scale of the coordinates, the record templates, the
// pace of the writing and the control program. Values are read whole and
// checked before anything is written.

#include <string>

struct CutterSettings {
  std::string file;     // xFile: where the records go
  double factor = 0;    // hpglFactor: scale of every coordinate written
  std::string size;     // hpglSize: extent width and height
  std::string init;     // hpglInit: no arguments
  std::string move;     // hpglMove: end x and y
  std::string arc;      // hpglArc: centre x and y, sweep in degrees
  std::string end;      // hpglEnd: no arguments
  unsigned timeout = 0; // timeout: milliseconds per record; a negative value is 0
  std::string program;  // program: started on a closed contour
};

enum class CutterSettingsCheck {
  Usable,
  Missing,   // no output file or no factor (no [Kalinor] section, an empty xFile or hpglFactor)
  Unusable,  // a template the records cannot fill, a factor that is no finite number
};

// The settings, and for a fault the name of the first key at fault.
CutterSettingsCheck ReadCutterSettings(CutterSettings& settings, std::string& badKey);

// The output file as the program names it: a relative path lies in the
// program's folder, as the settings file's bare name does. It is turned
// into the host's form once, where the file is opened.
std::string CutterFilePath(const std::string& file);
