#pragma once
// The defaults records of a document (text, dimension, hatch) as drawings
// and views hand them out: the document's own records, not copies. Model
// code asks its view (DrawingView::Defaults) or its drawing
// (Drawing::Defaults); a bare drawing and a missing view have none.

#include <cstdint>

namespace Info {

class TextInfo;
class DimInfo;
class SrafInfo;

struct DefaultsRecords {
  TextInfo* text = nullptr;
  DimInfo* dimension = nullptr;
  SrafInfo* hatch = nullptr;
};

// The kinds of the defaults request (UM_GETDEFAULTS): 0 and 1 text,
// 2 dimension, 3 hatch.
enum DefaultsKind : uintptr_t { TextDefaults = 1, DimensionDefaults = 2, HatchDefaults = 3 };

// The answer to the request: stores the address of the record of that kind
// through target and returns 1; another kind, or a kind whose record is
// missing, returns 0 and leaves target as it was.
int StoreDefaults(const DefaultsRecords& records, uintptr_t kind, void** target);

}  // namespace Info
