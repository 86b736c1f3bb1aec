#pragma once
// The wait cursor over the whole program while work on many objects runs:
// such work (marking, copying, pasting, deleting, bringing back, moving
// or turning them, drawing their picture) takes longer than a moment.

#include <cstddef>
#include <optional>

#include "platform/win/long_work.h"

class WaitForMany {
 public:
  // Objects from which the work shows the wait cursor.
  static constexpr size_t kManyObjects = 50000;

  explicit WaitForMany(size_t objects) {
    if (objects >= kManyObjects) wait_.emplace();
  }

 private:
  std::optional<platform::WaitCursor> wait_;
};
