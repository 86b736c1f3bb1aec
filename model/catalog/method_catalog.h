#pragma once
// Names of method ids. Nothing in the program reads them; they document
// the ids next to the code that registers them.

#include <cstdint>

#include "model/sorted_array.h"
#include "model/vexa_string.h"

struct MethodCatalogItem {
  int32_t id;
  Vexa::String name;
  int32_t Key() const { return id; }
};

using MethodCatalogArray = Vexa::SortedArray<MethodCatalogItem, int32_t>;

MethodCatalogArray& MethodCatalog();

// Puts (id, name) into the catalog; an id already there gets the new name.
void RegisterMethodName(int32_t id, const char* name);

// Fills the catalog with the program's named methods.
void BuildMethodCatalog();
