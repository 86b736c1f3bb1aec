#pragma once
// Block libraries under test: a drawing, a blocks folder on disk for the
// library files, and a library file format that hands out blocks of marks
// as the test set them up.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "model/blocks/block_file_reader.h"
#include "model/blocks/block_file_search.h"
#include "model/blocks/ext_x_block_list.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/master_list.h"
#include "model/blocks/x_block.h"
#include "model/file_exceptions.h"
#include "model/setup.h"
#include "tests/model/objects/block_fixture.h"

// A library file format: the file holds blocks of marks by name.
class FakeBlockFile : public BlockFileReader {
 public:
  enum class Marking { Loaded, Unmarked };  // whether blocks read are marked loaded

  bool ReadBlocks(const char* path, int count, XBlock** blocks) override {
    paths.emplace_back(path);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.emplace_back(blocks[i]->name.CStr());
    requests.push_back(names);
    for (int i = 0; i < count; ++i) {
      const auto held = contents.find(blocks[i]->name.CStr());
      if (held == contents.end()) continue;
      for (int m = 0; m < held->second; ++m) blocks[i]->Add(std::make_unique<TestMark>(VPt(m, 0)));
      if (throwAfterFilling) throw Vexa::EOFException();
      if (marking == Marking::Loaded) blocks[i]->loaded = 1;
    }
    return answer;
  }

  std::map<std::string, int> contents;  // block name -> number of marks
  bool answer = true;
  bool throwAfterFilling = false;  // a damaged file: throws after filling a block
  Marking marking = Marking::Loaded;
  std::vector<std::string> paths;                  // the paths asked for, in order
  std::vector<std::vector<std::string>> requests;  // the names asked for, per call
};

class LibraryTest : public BlockTest {
 protected:
  static constexpr int16_t FakeStream = 256;
  static constexpr int32_t CurrentVersion = 0x10003;

  void SetUp() override {
    BlockTest::SetUp();
    savedBlocks_ = Vexa::BlocksDir;
    Vexa::BlocksDir = libraries_.File("").c_str();
    SetBlockFileTemplateFolder(nullptr);
    SetBlockReaderLookup([this](int16_t id) -> BlockFileReader* { return id == FakeStream ? &file_ : nullptr; });
  }
  void TearDown() override {
    SetBlockReaderLookup({});
    SetBlockStreamLookup({});
    Vexa::BlocksDir = savedBlocks_;
    BlockTest::TearDown();
  }

  // A library file in the blocks folder; the fake format gives its blocks.
  std::string LibraryFile(const std::string& name) {
    std::ofstream(libraries_.File(name)) << "blocks";
    return libraries_.File(name);
  }

  static XBlock* AddBlock(XBlockList& list, const char* name, int marks) {
    XBlock* block = list.NewBlock(name);
    block->extent = BoundingBox(VPt(0, 0), VPt(marks, 2 * marks));
    for (int m = 0; m < marks; ++m) block->Add(std::make_unique<TestMark>(VPt(m, 1)));
    return block;
  }
  // The libraries of master by name as entered ("" for the own library).
  static std::vector<std::string> LibraryNames(const MasterList& master) {
    std::vector<std::string> names;
    for (Vexa::ListIterator<XBlockList> it(master.Lists()); XBlockList* list = it.Next();) {
      const auto* external = dynamic_cast<ExtXBlockList*>(list);
      names.emplace_back(external ? external->NameAsEntered().CStr() : "");
    }
    return names;
  }
  // name:members of every block of list, in order.
  static std::vector<std::string> Contents(const XBlockList& list) {
    std::vector<std::string> contents;
    for (const auto& block : list.GetBlocks())
      contents.push_back(std::string(block->name.CStr()) + ":" + std::to_string(block->Count()));
    return contents;
  }

  // What one of master's section writers put into a file of version.
  Bytes Section(const MasterList& master, void (MasterList::*write)(DwgFile&) const,
                int32_t version = CurrentVersion) {
    return Written([&](DwgFile& f) { (master.*write)(f); }, version);
  }
  // Reads a section's bytes with one of master's section readers.
  void ReadSection(MasterList& master, void (MasterList::*read)(DwgFile&, long), const Bytes& bytes,
                   int32_t version = CurrentVersion) {
    (master.*read)(Reading(bytes, version), HeaderSize + static_cast<long>(bytes.size()));
  }

  static int32_t Int32At(const Bytes& bytes, size_t at) {
    return static_cast<int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                static_cast<uint32_t>(bytes[at + 3]) << 24);
  }
  static void PutInt32At(Bytes& bytes, size_t at, int32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(static_cast<uint32_t>(value) >> (8 * i));
  }

  TempFolder libraries_;
  FakeBlockFile file_;
  Drawing other_;  // a second drawing that reads what the first wrote

 private:
  Vexa::String savedBlocks_;
};
