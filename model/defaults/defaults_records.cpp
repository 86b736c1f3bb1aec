/*
 * Picks the record for the requested kind, taking 0 as text. Its address goes through target only
 * when both the record and target exist.
 */
#include "model/defaults/defaults_records.h"

namespace Info {

int StoreDefaults(const DefaultsRecords& records, uintptr_t kind, void** target) {
  void* record = nullptr;
  switch (kind) {
    case 0:
    case TextDefaults: record = records.text; break;
    case DimensionDefaults: record = records.dimension; break;
    case HatchDefaults: record = records.hatch; break;
    default: break;
  }
  if (!record || !target) return 0;
  *target = record;
  return 1;
}

}  // namespace Info
