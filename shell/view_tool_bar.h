#pragma once
// The drawing views' gadgets for the context tool bar: one list shared by
// every view, built by the first and kept for the rest of the run.

#include "shell/control_bar_owner.h"

// The views' gadgets, built on first use with glyphs of module.
Vexa::List<GadgetItem>& ViewToolBarGadgets(HINSTANCE module);
// Frees them at program end, once no bar shows them.
void ReleaseViewToolBarGadgets();
