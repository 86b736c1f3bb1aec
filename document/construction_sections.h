#pragma once
// The file sections of a construction document: their tags, and the
// payloads that are a single value. The records (grid, text, dimension and
// hatch defaults) write and read their own payloads.

#include <cstdint>

#include "platform/owl/color.h"

namespace Vexa {
class String;
class UFile;
}  // namespace Vexa

namespace ConstrSection {

inline constexpr uint16_t Grid = 0x2001;
inline constexpr uint16_t ModifyColor = 0x2002;  // read when present, never written
// 0x2003 to 0x2009 and 0x2013: the switches (SwitchSections).
inline constexpr uint16_t TextInfo = 0x2010;
inline constexpr uint16_t DimInfo = 0x2011;
inline constexpr uint16_t SrafInfo = 0x2012;
inline constexpr uint16_t Protected = 0x2014;  // reading it also sets editing allowed to the opposite
inline constexpr uint16_t Password = 0x2016;   // in its scrambled form
inline constexpr uint16_t OpenInGroupView = 0x2018;
inline constexpr uint16_t AutoOpen = 0x2019;
inline constexpr uint16_t AnimationPeriod = 0x2020;  // milliseconds
inline constexpr uint16_t AnimationLoop = 0x2021;

// The order in which the document registers its sections.
inline constexpr uint16_t RegistrationOrder[] = {0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007,
                                                 0x2008, 0x2009, 0x2013, 0x2010, 0x2011, 0x2012, 0x2014,
                                                 0x2016, 0x2018, 0x2019, 0x2020, 0x2021};

}  // namespace ConstrSection

// One byte: the switches and the other flags.
void WriteByteSection(Vexa::UFile& file, unsigned char value);
void ReadByteSection(Vexa::UFile& file, unsigned char& value);
// 32 bits: the modify colour and the animation period.
void WriteColorSection(Vexa::UFile& file, owl::TColor color);
void ReadColorSection(Vexa::UFile& file, owl::TColor& color);
void WriteUInt32Section(Vexa::UFile& file, uint32_t value);
void ReadUInt32Section(Vexa::UFile& file, uint32_t& value);
// A file string: the password.
void WriteStringSection(Vexa::UFile& file, const Vexa::String& text);
void ReadStringSection(Vexa::UFile& file, Vexa::String& text);
