#pragma once
// The dimension module's start-up: the descriptor of dimensions (class
// 4164, titled "Kota"), and the methods of their table.

#include <memory>

#include "annotation/text/d_text.h"
#include "model/objects/object_descriptors.h"

class DDimensionPD : public DObjectPropDesc {
 public:
  DDimensionPD();
  // An empty dimension, for the file and clipboard readers.
  std::unique_ptr<EObject> NewObject() const override;

 private:
  // Binds id to a field of the dimension's value text; without a kind the
  // first one registered under the id.
  template <class V>
  void BindText(int16_t id, V DText::*member, PropertyDescriptor* kind = nullptr);
};

// After the text module. ReleaseDimensionModule undoes it.
void BuildDimensionModule();
void ReleaseDimensionModule();

// The descriptor of DDimension; null outside start-up and shut-down.
DDimensionPD* DDimensionDescriptor();

// Adds the methods of dimensions to their descriptor's table.
void AddDDimensionMethods(ObjectDescriptor& descriptor);
