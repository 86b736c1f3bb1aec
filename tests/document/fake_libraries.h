/*
 * Holds a test drawing's blocks in memory, each with its library file name, where an empty name
 * marks the drawing's own blocks. FindBlock matches file and name exactly, with a null argument
 * treated as empty. FindOrLoadBlock adds one to loads and then only looks the block up.
 * AddOwnBlock adds a block with loaded set to 0.
 */
#pragma once
// Block libraries of a test drawing: its own blocks and blocks of library
// files, held in memory. Lookups that may load count themselves.

#include <memory>
#include <string>
#include <vector>

#include "model/blocks/block_libraries.h"
#include "model/blocks/x_block.h"
#include "model/document/drawing.h"

class FakeLibraries : public BlockLibraries {
 public:
  // The drawing is pointed at this object, so it must outlive the drawing's use of it.
  explicit FakeLibraries(Drawing& drawing) : drawing_(drawing) { drawing.blockLibraries = this; }

  XBlock* AddBlock(const std::string& file, const char* name, unsigned char loaded) {
    entries_.push_back({file, std::make_unique<XBlock>(&drawing_, name)});
    entries_.back().block->loaded = loaded;
    return entries_.back().block.get();
  }

  const char* LibraryFileName(const XBlock& block) const override {
    for (const Entry& entry : entries_)
      if (entry.block.get() == &block) return entry.file.empty() ? nullptr : entry.file.c_str();
    return nullptr;
  }
  XBlock* FindBlock(const char* file, const char* name) override {
    // A null file finds the drawing's own blocks, the same as "".
    const std::string wantedFile = file ? file : "";
    const std::string wantedName = name ? name : "";
    for (const Entry& entry : entries_)
      if (entry.file == wantedFile && wantedName == entry.block->name.CStr()) return entry.block.get();
    return nullptr;
  }
  XBlock* FindOrLoadBlock(const char* file, const char* name) override {
    ++loads;
    return FindBlock(file, name);
  }
  XBlock* AddOwnBlock(const char* name) override { return AddBlock("", name, 0); }

  int loads = 0;

 private:
  struct Entry {
    std::string file;  // empty: the drawing's own blocks
    std::unique_ptr<XBlock> block;
  };
  Drawing& drawing_;
  std::vector<Entry> entries_;
};
