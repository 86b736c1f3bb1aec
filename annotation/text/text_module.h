#pragma once
// The text module's start-up: the vector-font registries with the start-up
// fonts, then the descriptor of texts (class 4186, titled "Tekst").

#include <memory>

#include "model/objects/object_descriptors.h"

class DTextPD : public DObjectPropDesc {
 public:
  DTextPD();
  std::unique_ptr<EObject> NewObject() const override;
};

// Needs the settings read (the font folder) and the property registries
// built. ReleaseTextModule undoes it in reverse order.
void BuildTextModule();
void ReleaseTextModule();

// The descriptor of DText; null outside start-up and shut-down.
DTextPD* DTextDescriptor();

// Adds the methods of texts to their descriptor's table.
void AddDTextMethods(ObjectDescriptor& descriptor);
