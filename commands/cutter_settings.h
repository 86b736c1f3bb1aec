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

// The settings; false with the name of the first key whose value cannot
// be used (a template the records cannot fill, a factor that is no finite
// number).
bool ReadCutterSettings(CutterSettings& settings, std::string& badKey);

// The host path of the output file: a relative path lies in the program's
// folder, as the settings file's bare name does.
std::string CutterFileHostPath(const std::string& file);
