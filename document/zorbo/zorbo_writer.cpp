#include "document/zorbo/zorbo_dwg_stream.h"

bool ZorboDwgStream::Write(const char*, VexaDoc*) { return false; }
