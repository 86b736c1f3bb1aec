#pragma once
// Texts in TrueType fonts: laid out character by character through the
// device context's fonts and metrics, so that the program controls pitch,
// alignment and box itself.

#include <functional>
#include <span>
#include <string_view>

#include "annotation/text/d_text.h"
#include "platform/owl/color.h"

class DrawEnv;

// Draws the text into env's device context with the pen selected there and
// the text colour color; returns its frame (bottom-left, bottom-right,
// top-left, top-right). Under R2_NOT only the frame is computed.
TextCorners DrawTrueTypeText(const DText& text, DrawEnv& env, owl::TColor color);

// The corner points of the text, measured on the screen at one pixel per
// millimetre.
TextCorners TrueTypeTextCorners(const DText& text);

// Where the screen puts each line's characters: called per laid-out line
// with the line and, for each shown character, the point its glyph's black
// box is centred on (fixed pitch, vertical texts) or starts at
// (proportional horizontal texts), in drawing units.
using TrueTypePlaces = std::function<void(std::string_view line, std::span<const VPt> pens)>;
// Lays the text out at scale pixels per millimetre; lines too small for a
// font at that scale are not reported.
void PlaceTrueTypeText(const DText& text, double scale, const TrueTypePlaces& places);
