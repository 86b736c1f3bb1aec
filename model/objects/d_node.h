#pragma once
// A node: a reference point drawn as a dot and shown whatever the
// drawing's switch for reference points says.

#include "model/objects/d_ref_point.h"

class ObjectDescriptor;

class DNode : public DRefPoint {
 public:
  static constexpr int16_t ClassId = 4133;

  // At (0, 0), not flagged as a reference point.
  DNode();
  explicit DNode(const VPt& at);
  DNode(const DNode& other) = default;

  // A filled dot without outline in the object's colour.
  int Draw(DrawEnv& env) const override;

  // Method 1002: a node; the other methods are the reference point's.
  int Clone(DObject** clone) const;
};

// The reference point's methods with the node's own clone.
void AddDNodeMethods(ObjectDescriptor& descriptor);
