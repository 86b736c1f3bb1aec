#pragma once
// The hatch module's start-up: circular contour parts (kind 3) for the
// contour readers, the descriptor of hatches (class 4187, titled
// "Šrafura") and the methods of their table.

#include <memory>

#include "model/objects/object_descriptors.h"

class DSrafPD : public DObjectPropDesc {
 public:
  DSrafPD();
  // An empty solid hatch, for the file and clipboard readers.
  std::unique_ptr<EObject> NewObject() const override;
};

// After the dimension module. ReleaseHatchModule undoes it.
void BuildHatchModule();
void ReleaseHatchModule();

// The descriptor of DSraf; null outside start-up and shut-down.
DSrafPD* DSrafDescriptor();

// Adds the methods of hatches to their descriptor's table.
void AddDSrafMethods(ObjectDescriptor& descriptor);
