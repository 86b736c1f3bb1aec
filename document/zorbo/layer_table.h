#pragma once
// The layers of a zorbo read: layer i (0-512) has a group that takes its
// name and properties from the companion files, and that is given to the
// drawing when the first object on the layer is read. One table per read;
// reads nested inside it (symbol files loaded by a drawing) share it.

#include <array>
#include <memory>

class Drawing;
class Group;

namespace zorbo {

inline constexpr int LayerCount = 513;

// Layers outside 0-512 count as layer 0.
inline int ClampLayer(int layer) { return layer < 0 || layer >= LayerCount ? 0 : layer; }

struct LayerGroup {
  LayerGroup();
  ~LayerGroup();
  LayerGroup(const LayerGroup&) = delete;
  LayerGroup& operator=(const LayerGroup&) = delete;

  bool added = false;  // the group belongs to a drawing now
  Group* group;        // owned until added
};

class LayerTable {
 public:
  LayerGroup& operator[](int layer) { return layers_[ClampLayer(layer)]; }
  // The layer's group, appended to the drawing's groups on first use.
  Group* GroupFor(int layer, Drawing& drawing);

 private:
  std::array<LayerGroup, LayerCount> layers_;
};

// The table of the read in progress; null outside reads.
LayerTable* CurrentLayerTable();

// Makes a new table current for its lifetime, unless one is current already
// (a nested read): then it shares that one. The table is released and the
// pointer reset however the read ends.
class LayerTableScope {
 public:
  LayerTableScope();
  ~LayerTableScope();
  LayerTableScope(const LayerTableScope&) = delete;
  LayerTableScope& operator=(const LayerTableScope&) = delete;

  // Whether this scope made the table (and so reads the companions).
  bool Owns() const { return owned_ != nullptr; }
  LayerTable& Table() { return *CurrentLayerTable(); }

 private:
  std::unique_ptr<LayerTable> owned_;
};

}  // namespace zorbo
