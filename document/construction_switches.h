#pragma once
// The switches of a construction document's windows (ortho, snapping, copy
// mode and the like) and the colour of objects while a modifier runs. A new
// document takes them from [Constructing]; the drawing file carries them.

#include <cstdint>

#include "platform/owl/color.h"

class ConstructionSwitches {
 public:
  // Every key of [Constructing], 0 when missing.
  void ReadIni();

  owl::TColor modifyColor;
  unsigned char ortho = 0;
  unsigned char snap2GeoPoint = 0;
  unsigned char copy = 0;
  unsigned char polyline = 0;
  unsigned char constAid = 0;
  unsigned char arc = 0;
  unsigned char fastIsection = 0;
  unsigned char dragEnabled = 0;
};

// The drawing's display switches "showConstAid" and "showRefPoint" of
// [Constructing], 0 when missing; the drawing holds them itself.
void ReadDisplaySwitchesIni(unsigned char& showConstAid, unsigned char& showRefPoint);

// The one-byte file section of each switch. Drag enabled is read when a
// file has it but never written.
enum class SwitchWritten { Yes, No };
struct SwitchSection {
  uint16_t id;
  unsigned char ConstructionSwitches::*member;
  SwitchWritten written;
};
inline constexpr SwitchSection SwitchSections[] = {
    {0x2003, &ConstructionSwitches::ortho, SwitchWritten::Yes},
    {0x2004, &ConstructionSwitches::snap2GeoPoint, SwitchWritten::Yes},
    {0x2005, &ConstructionSwitches::copy, SwitchWritten::Yes},
    {0x2006, &ConstructionSwitches::polyline, SwitchWritten::Yes},
    {0x2007, &ConstructionSwitches::constAid, SwitchWritten::Yes},
    {0x2008, &ConstructionSwitches::arc, SwitchWritten::Yes},
    {0x2009, &ConstructionSwitches::fastIsection, SwitchWritten::Yes},
    {0x2013, &ConstructionSwitches::dragEnabled, SwitchWritten::No},
};
