/*
 * Clears the Live flag on both template objects.
 */
#include "model/defaults/sraf_info.h"

namespace Info {

SrafInfo::SrafInfo() {
  line.flags &= ~DObject::Live;
  symbol.flags &= ~DObject::Live;
}

}  // namespace Info
