#pragma once
// The file sections of the drawing level: groups, palette, title, block
// libraries and the two display switches. Registered into the drawing's
// section table at start-up, before the document levels register theirs.

#include <cstdint>

namespace DrawingSection {

inline constexpr uint16_t Groups = 0x1001;       // the groups of section mark 0
inline constexpr uint16_t Obsolete = 0x1003;     // never written; a 16-bit value, ignored
inline constexpr uint16_t Palette = 0x1004;
inline constexpr uint16_t Title = 0x1005;
inline constexpr uint16_t ExtLibraries = 0x1006;
inline constexpr uint16_t OwnBlocks = 0x1007;    // the own blocks of an unprotected drawing
inline constexpr uint16_t ShowConstAid = 0x1008;
inline constexpr uint16_t ShowRefPoint = 0x1009;
inline constexpr uint16_t MarkedGroups = 0x1010;  // the groups of section mark 1
inline constexpr uint16_t ProtectedOwnBlocks = 0x1011;  // the own blocks of a protected drawing

}  // namespace DrawingSection

void RegisterDrawingSections();
void ReleaseDrawingSections();
