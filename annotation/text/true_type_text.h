#pragma once
// Texts in TrueType fonts: laid out character by character through the
// device context's fonts and metrics, so that the program controls pitch,
// alignment and box itself.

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
