#include "model/objects/geometry_epoch.h"

namespace {

// Drawings are changed on the GUI thread only.
uint64_t epoch = 0;

}  // namespace

uint64_t GeometryEpoch() { return epoch; }

void NoteGeometryChanged() { ++epoch; }
