/*
 * Loads the construction switches and the drawing's two display switches from the [Constructing]
 * settings section, each missing key giving 0.
 */
#include "document/construction_switches.h"

#include "model/ini_file.h"

namespace {

constexpr const char* kSection = "Constructing";

// The integer is cut to one byte, so a stored value above 255 keeps only its low byte: 257 reads
// as 1.
unsigned char ReadSwitch(const char* key) { return static_cast<unsigned char>(Vexa::IniReadInt(kSection, key, 0)); }

}  // namespace

void ConstructionSwitches::ReadIni() {
  copy = ReadSwitch("copy");
  ortho = ReadSwitch("ortho");
  snap2GeoPoint = ReadSwitch("snap2GeoPoint");
  constAid = ReadSwitch("constAid");
  polyline = ReadSwitch("polyline");
  arc = ReadSwitch("arc");
  fastIsection = ReadSwitch("fastIsection");
  dragEnabled = ReadSwitch("dragEnabled");
  // The colour is read as a long, so its full 32 bits survive, unlike the one-byte switches.
  modifyColor = static_cast<COLORREF>(Vexa::IniReadLong(kSection, "modifyColor", 0));
}

void ReadDisplaySwitchesIni(unsigned char& showConstAid, unsigned char& showRefPoint) {
  showConstAid = ReadSwitch("showConstAid");
  showRefPoint = ReadSwitch("showRefPoint");
}
