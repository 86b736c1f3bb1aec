#pragma once
// The descriptors of lines, circles and ellipses. The line-like classes
// share the line width (256) and line type (257) that follow groups; the
// ellipse's descriptor binds the centre, arc and style properties to the
// same property kinds as the circle's.

#include <memory>
#include <typeindex>

#include "model/objects/object_descriptors.h"

class DCommonLinePD : public DObjectPropDesc {
 protected:
  DCommonLinePD(std::type_index type, int16_t classId, Vexa::String title);
};

class DLinePD : public DCommonLinePD {
 public:
  // Titled "Črta".
  DLinePD();
  explicit DLinePD(Vexa::String title);

  std::unique_ptr<EObject> NewObject() const override;
};

class DCirclePD : public DCommonLinePD {
 public:
  // Titled "Krog".
  DCirclePD();
  explicit DCirclePD(Vexa::String title);

  std::unique_ptr<EObject> NewObject() const override;
};

class DEllipsePD : public DCommonLinePD {
 public:
  // Titled "Elipsa"; centre, start, end, cut-out and chord take the kinds
  // that circle registered.
  explicit DEllipsePD(const DCirclePD& circle);
  DEllipsePD(const DCirclePD& circle, Vexa::String title);

  std::unique_ptr<EObject> NewObject() const override;
};

// Start-up and shut-down steps, run by BuildObjectDescriptors and
// ReleaseObjectDescriptors: line, circle, ellipse, in this order.
void BuildLineDescriptors();
void ReleaseLineDescriptors();

// Null outside start-up and shut-down.
DLinePD* DLineDescriptor();
DCirclePD* DCircleDescriptor();
DEllipsePD* DEllipseDescriptor();
