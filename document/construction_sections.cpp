/*
 * Writes and reads the single-value section payloads of a construction document through the file
 * object: bytes, colours and 32-bit numbers as fixed-size values, and text as a file string.
 */
#include "document/construction_sections.h"

#include "model/ufile.h"
#include "model/vexa_string.h"

void WriteByteSection(Vexa::UFile& file, unsigned char value) { file.WriteValue(value); }

void ReadByteSection(Vexa::UFile& file, unsigned char& value) { value = file.ReadValue<unsigned char>(); }

// The colour goes out as its 32-bit value; the reader assigns that value straight back to the
// colour.
void WriteColorSection(Vexa::UFile& file, owl::TColor color) { file.WriteValue<uint32_t>(color.GetValue()); }

void ReadColorSection(Vexa::UFile& file, owl::TColor& color) { color = file.ReadValue<uint32_t>(); }

void WriteUInt32Section(Vexa::UFile& file, uint32_t value) { file.WriteValue(value); }

void ReadUInt32Section(Vexa::UFile& file, uint32_t& value) { value = file.ReadValue<uint32_t>(); }

void WriteStringSection(Vexa::UFile& file, const Vexa::String& text) { file.WriteString(text.CStr()); }

// The string read from the file replaces the text.
void ReadStringSection(Vexa::UFile& file, Vexa::String& text) { file.ReadString(text); }
