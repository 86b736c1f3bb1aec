#pragma once
// The descriptors of the drawing-object classes. Every drawing-object class
// has one, built at start-up after the property registries; each binds the
// groups, visibility and colour of the object base first and its own
// properties after them.

#include <cstdint>
#include <memory>
#include <typeindex>

#include "model/catalog/object_descriptor.h"

class DObjectPropDesc : public PropObjectDescriptor {
 public:
  DObjectPropDesc(std::type_index type, int16_t classId, Vexa::String title);
};

class DBlockPD : public DObjectPropDesc {
 public:
  // Titled "Blok".
  DBlockPD();
  explicit DBlockPD(Vexa::String title);

  std::unique_ptr<EObject> NewObject() const override;

 protected:
  // For classes derived from the block.
  DBlockPD(std::type_index type, int16_t classId, Vexa::String title);
};

// Start-up step after the property registries: the object classes'
// descriptors; ReleaseObjectDescriptors frees them before the registries go.
void BuildObjectDescriptors();
void ReleaseObjectDescriptors();

// The descriptor of DBlock; null outside start-up and shut-down.
DBlockPD* DBlockDescriptor();
