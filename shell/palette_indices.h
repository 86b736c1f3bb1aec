#pragma once
// The colour indices a drawing keeps into its palette: the own colours of
// the objects in its blocks (nested blocks included), the colours of its
// groups, of the default object and of the hatch template line. Deleting a
// palette entry moves the later entries up, so every index behind it is
// lowered by one; an entry that something still uses is not deleted.

#include <cstdint>

class VexaDoc;

// The first 16 entries of every palette stay.
constexpr int16_t FirstDeletablePaletteEntry = 16;
// The palette's count is 16-bit.
constexpr int MaxPaletteEntries = 32767;

bool PaletteIndexInUse(VexaDoc& document, int16_t index);

// Removes the entry and renumbers the indices behind it; false (nothing
// changed) for one of the first 16, an index outside the palette, or an
// entry in use.
bool DeletePaletteEntry(VexaDoc& document, int16_t index);
