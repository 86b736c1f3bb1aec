#pragma once
// The handlers of the exchange formats: zorbo drawings and symbols, DXF and
// SVG. Their templates exist so that the file dialogs offer the formats;
// until the formats are read and written, the handlers refuse.

#include "document/dwg_stream.h"
#include "document/zorbo/zorbo_dwg_stream.h"
