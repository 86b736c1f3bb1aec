#pragma once
// The descriptors of reference points, nodes and symbols, built at start-up
// after the block's, in that order.

#include <memory>

#include "model/objects/object_descriptors.h"

class DRefPointPD : public DObjectPropDesc {
 public:
  // Titled "Ref.točka"; property 20, the point.
  DRefPointPD();
  explicit DRefPointPD(Vexa::String title);
  std::unique_ptr<EObject> NewObject() const override;

 protected:
  DRefPointPD(std::type_index type, int16_t classId, Vexa::String title);
};

class DNodePD : public DRefPointPD {
 public:
  // Titled "Vozlišče"; property 20, the point.
  DNodePD();
  explicit DNodePD(Vexa::String title);
  std::unique_ptr<EObject> NewObject() const override;
};

class DSymbolPD : public DObjectPropDesc {
 public:
  // Titled "Simbol"; properties 144 block, 145 position, 149 rotation,
  // 147 and 148 the factors.
  DSymbolPD();
  explicit DSymbolPD(Vexa::String title);
  std::unique_ptr<EObject> NewObject() const override;
};

void BuildPointAndSymbolDescriptors();
void ReleasePointAndSymbolDescriptors();

// Null outside start-up and shut-down.
DRefPointPD* DRefPointDescriptor();
DNodePD* DNodeDescriptor();
DSymbolPD* DSymbolDescriptor();
