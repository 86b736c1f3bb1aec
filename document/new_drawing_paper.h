#pragma once
// The paper size of the next new drawing: the New command stores the size
// the new-drawing dialog gave, and the new document's first block takes it
// as its extent.

#include "model/setup.h"

// Width x and height y in millimetres.
Vexa::PaperSize& NewDrawingPaper();
