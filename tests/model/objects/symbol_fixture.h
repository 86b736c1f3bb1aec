/*
 * Keeps block libraries in memory for symbol tests and wires them into the test drawing. Blocks
 * live in three places: the drawing's own list, loaded libraries keyed by file name, and per-file
 * name lists that only FindOrLoadBlock turns into loaded blocks. SymbolTest runs the base setup,
 * registers the reference point, node and symbol descriptors, and points the drawing's
 * blockLibraries at libraries_. Symbols placed or read in that drawing then resolve their blocks
 * through it.
 */
#pragma once
// Block tests with reference points, nodes and symbols registered, and block
// libraries for the drawing: its own blocks, loaded library files, and
// library files that are only on disk until a lookup loads them.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/blocks/block_libraries.h"
#include "model/blocks/x_block.h"
#include "model/objects/d_node.h"
#include "model/objects/d_ref_point.h"
#include "model/objects/d_symbol.h"
#include "model/objects/point_symbol_descriptors.h"
#include "tests/model/objects/block_fixture.h"

class TestLibraries : public BlockLibraries {
 public:
  explicit TestLibraries(Drawing* drawing) : drawing_(drawing) {}

  XBlock* AddOwn(const char* name) {
    own_.push_back(std::make_unique<XBlock>(drawing_, name));
    return own_.back().get();
  }
  // operator[] creates the library entry on first use, so adding a block is also how a file
  // becomes loaded, and LibraryFileName then reports that file for the block.
  XBlock* AddLoaded(const std::string& file, const char* name) {
    libraries_[file].push_back(std::make_unique<XBlock>(drawing_, name));
    return libraries_[file].back().get();
  }
  // A library file that lookups can load.
  void PutOnDisk(const std::string& file, const std::string& name) { disk_[file].push_back(name); }

  // Linear search by address over loaded libraries only; own blocks and blocks from elsewhere give
  // nullptr.
  const char* LibraryFileName(const XBlock& block) const override {
    for (const auto& [file, blocks] : libraries_)
      for (const auto& b : blocks)
        if (b.get() == &block) return file.c_str();
    return nullptr;
  }
  // A null name is searched as the empty name, and a null or empty file means the drawing's own
  // blocks. Nothing is loaded here: a file not yet in libraries_ gives nullptr.
  XBlock* FindBlock(const char* file, const char* name) override {
    const std::string wanted = name ? name : "";
    if (!file || !*file) return Find(own_, wanted);
    const auto library = libraries_.find(file);
    return library == libraries_.end() ? nullptr : Find(library->second, wanted);
  }
  XBlock* FindOrLoadBlock(const char* file, const char* name) override {
    // Counted on every call, even when the block is already loaded, so a count of zero shows
    // FindOrLoadBlock was never called.
    ++loads;
    if (XBlock* found = FindBlock(file, name)) return found;
    // Only reached when FindBlock misses; a name listed on disk for that file is added to
    // libraries_ under it, so the next lookup finds it there.
    for (const std::string& onDisk : disk_[file])
      if (onDisk == name) return AddLoaded(file, name);
    return nullptr;
  }
  XBlock* AddOwnBlock(const char* name) override { return AddOwn(name); }

  const std::vector<std::unique_ptr<XBlock>>& Own() const { return own_; }
  int loads = 0;

 private:
  // The first block with that name wins when names repeat.
  static XBlock* Find(const std::vector<std::unique_ptr<XBlock>>& blocks, const std::string& name) {
    for (const auto& block : blocks)
      if (name == block->name.CStr()) return block.get();
    return nullptr;
  }

  Drawing* drawing_;
  std::vector<std::unique_ptr<XBlock>> own_;
  std::map<std::string, std::vector<std::unique_ptr<XBlock>>> libraries_;
  std::map<std::string, std::vector<std::string>> disk_;
};

class SymbolTest : public BlockTest {
 protected:
  void SetUp() override {
    BlockTest::SetUp();
    app_.Register(DRefPointDescriptor());
    app_.Register(DNodeDescriptor());
    app_.Register(DSymbolDescriptor());
    drawing_.blockLibraries = &libraries_;
  }

  DSymbol* AddSymbol(DBlock& block, XBlock* placed, VPt at = VPt()) {
    auto symbol = std::make_unique<DSymbol>();
    symbol->SetBlock(placed);
    symbol->position = at;
    return static_cast<DSymbol*>(block.Add(std::move(symbol)));
  }
  DRefPoint* AddRefPoint(DBlock& block, VPt at) {
    return static_cast<DRefPoint*>(block.Add(std::make_unique<DRefPoint>(at)));
  }

  // Initialised after the base fixture, whose drawing_ it keeps a pointer to.
  TestLibraries libraries_{&drawing_};
};
