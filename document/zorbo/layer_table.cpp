/*
 * Holds the read's layer table behind a function-local static pointer that only the outermost
 * LayerTableScope sets and clears; GroupFor hands each layer's group to a drawing once, after
 * which this side stops deleting it.
 */
#include "document/zorbo/layer_table.h"

#include "model/document/drawing.h"
#include "model/groups/group.h"

namespace zorbo {

namespace {

LayerTable*& Current() {
  static LayerTable* table = nullptr;
  return table;
}

}  // namespace

LayerGroup::LayerGroup() : group(new Group()) {}

LayerGroup::~LayerGroup() {
  if (!added) delete group;
}

Group* LayerTable::GroupFor(int layer, Drawing& drawing) {
  LayerGroup& entry = (*this)[layer];
  if (!entry.added) {
    drawing.groups.Append(entry.group);
    entry.added = true;
  }
  return entry.group;
}

LayerTable* CurrentLayerTable() { return Current(); }

LayerTableScope::LayerTableScope() {
  if (Current()) return;
  owned_ = std::make_unique<LayerTable>();
  Current() = owned_.get();
}

LayerTableScope::~LayerTableScope() {
  // A nested scope never set the pointer, so it must not clear the outer read's table.
  if (owned_) Current() = nullptr;
}

}  // namespace zorbo
