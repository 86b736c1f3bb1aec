/*
 * Keeps the id-to-name catalog in a function-local static made on first use, and fills it from a
 * fixed table of id and name pairs.
 */
#include "model/catalog/method_catalog.h"

#include <utility>

MethodCatalogArray& MethodCatalog() {
  static MethodCatalogArray catalog(Vexa::NoDuplicates);
  return catalog;
}

void RegisterMethodName(int32_t id, const char* name) { MethodCatalog().Add(MethodCatalogItem{id, Vexa::String(name)}); }

void BuildMethodCatalog() {
  static const std::pair<int32_t, const char*> names[] = {
      {1001, "Draw"},
      {1002, "Kloniraj"},
      {1100, "Drag Move"},
      {1101, "Vector Move "},
      {1102, "Drag Copy"},
      {1103, "Vector Copy"},
      {1105, "Relativni premik"},
      {1107, "Mark"},
      {1108, "Končna točka"},
      {1109, "Srednja točka"},
      {1110, "Središče"},
      {1111, "Pravokotna projekcija"},
      {1112, "Tangenta skozi točko"},
      {1113, "Tangenta pod danim kotom"},
      {1114, "Tangenta na krog"},
      {1115, "Tangenta na elipso"},
      {1123, "Presečišče s črto"},
  };
  // Registers in table order; running this twice leaves the same catalog, since each id just gets
  // its name again.
  for (const auto& [id, name] : names) RegisterMethodName(id, name);
}
