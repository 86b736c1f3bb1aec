#pragma once
// The model's registries that object records need, built for the whole
// benchmark run and released after it, as the program's start-up does.

#include "model/objects/object_descriptors.h"
#include "model/properties/pd_list.h"

class ModelRegistries {
 public:
  ModelRegistries() {
    BuildObjectPDList();
    BuildGroupPDList();
    BuildObjectDescriptors();
  }
  ~ModelRegistries() {
    ReleaseObjectDescriptors();
    ReleasePropertyRegistries();
  }
  ModelRegistries(const ModelRegistries&) = delete;
  ModelRegistries& operator=(const ModelRegistries&) = delete;
};
