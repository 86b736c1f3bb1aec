/*
 * Fixture for block tests. SetUp builds the property and descriptor registries, registers the
 * block, mark and tick descriptors with a supervisor it makes current, and starts a fresh message
 * recorder; TearDown releases these again. Written writes through a DwgFile into a temporary file
 * and returns only the bytes after the header. Reading builds a file from a header plus a given
 * body and leaves it open at the body. Tests can thus compare encoded bytes and feed hand-made
 * ones to a block's Read.
 */
#pragma once
// A drawing with a root block, the application's registry with the block
// and the two test member classes, drawing files of a chosen version, and
// the messages the model showed.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/blocks/x_block.h"
#include "model/catalog/app_supervisor.h"
#include "model/document/drawing.h"
#include "model/obj_file.h"
#include "model/objects/d_block.h"
#include "model/objects/object_descriptors.h"
#include "model/properties/pd_list.h"
#include "tests/model/objects/test_members.h"
#include "tests/model/recorded_messages.h"
#include "tests/common/temp_folder.h"

using Bytes = std::vector<unsigned char>;

// Expected entries of Shown(), in its "title: text" form.
inline const std::string UnknownMember = "Napaka: Prišlo je do napake pri branju: neznan element";
inline const std::string TooFewMembers = "Napaka: Prišlo je do napake pri branju: premalo elementov";

class BlockTest : public ::testing::Test {
 protected:
  // Written strips this many bytes, and Reading builds a header of this size: four fixed bytes,
  // then the four version bytes.
  static constexpr int HeaderSize = 8;
  static constexpr int32_t Version = 0x10002;

  void SetUp() override {
    BuildObjectPDList();
    BuildGroupPDList();
    BuildObjectDescriptors();
    markPD_ = std::make_unique<TestMemberPD<TestMark>>(TestMarkClassId, "Mark");
    tickPD_ = std::make_unique<TestMemberPD<TestTick>>(TestTickClassId, "Tick");
    app_.Register(DBlockDescriptor());
    app_.Register(markPD_.get());
    app_.Register(tickPD_.get());
    app_.MakeCurrent();
    ClearMessages();
  }
  void TearDown() override {
    // Runs before the descriptors and property registries are released below.
    drawing_.groups.Flush();  // group values are freed through the group kinds
    messages_.reset();
    SetCurrentSupervisor(nullptr);
    tickPD_.reset();
    markPD_.reset();
    ReleaseObjectDescriptors();
    ReleasePropertyRegistries();
  }

  // Add takes ownership of the new member and returns the stored pointer, cast back to the type
  // that was made.
  TestMark* AddMark(DBlock& block, VPt at) { return static_cast<TestMark*>(block.Add(std::make_unique<TestMark>(at))); }
  TestTick* AddTick(DBlock& block, VPt at) { return static_cast<TestTick*>(block.Add(std::make_unique<TestTick>(at))); }
  DBlock* AddBlock(DBlock& block) { return static_cast<DBlock*>(block.Add(std::make_unique<DBlock>())); }

  // The bytes that write put behind the file header.
  Bytes Written(const std::function<void(DwgFile&)>& write, int32_t version = Version,
                ObjectDescriptorArray* registry = nullptr) {
    DwgFile file;
    // Create makes the file for the given version; after Open, Seek moves past the header so the
    // write callback's output starts at HeaderSize.
    file.Create(path_.c_str(), version);
    file.Open(path_.c_str());
    file.Seek(HeaderSize);
    // Uses the application's registry unless another is passed.
    file.descriptors = registry ? registry : &app_.Descriptors();
    file.groups = &drawing_.groups;
    write(file);
    file.Close();
    Bytes bytes = TempFolder::ReadBytes(path_);
    return Bytes(bytes.begin() + HeaderSize, bytes.end());
  }
  Bytes WrittenBlock(const DBlock& block, int32_t version = Version) {
    return Written([&](DwgFile& f) { block.Write(f); }, version);
  }

  // A drawing file holding the body, positioned at it.
  DwgFile& Reading(const Bytes& body, int32_t version = Version) {
    Bytes bytes = {0x89, 0x19, 0x08, 0x07};
    // The version is stored low byte first, so 0x10002 becomes 02 00 01 00.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(version >> (8 * i)));
    bytes.insert(bytes.end(), body.begin(), body.end());
    TempFolder::WriteBytes(path_, bytes);
    // Held in the fixture so the returned reference stays valid after the call; each new Reading
    // replaces the previous file object.
    reading_ = std::make_unique<DwgFile>();
    reading_->Open(path_.c_str());
    reading_->descriptors = &app_.Descriptors();
    reading_->groups = &drawing_.groups;
    return *reading_;
  }
  // The result of the block's Read of the body.
  int ReadBlock(const Bytes& body, DBlock& into, int32_t version = Version) { return into.Read(Reading(body, version)); }

  AppSupervisor app_;
  Drawing drawing_;
  // Declared after drawing_ and initialised from it, so the root block refers to an already
  // constructed drawing.
  XBlock root_{&drawing_};
  // The messages shown since the last clearing, as "title: text".
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    // Titles and Messages are paired by index.
    for (size_t i = 0; i < messages_->Messages().size(); ++i)
      shown.push_back(messages_->Titles()[i] + ": " + messages_->Messages()[i]);
    return shown;
  }
  void ClearMessages() {
    messages_.reset();
    messages_ = std::make_unique<RecordedMessages>();
  }

  std::unique_ptr<RecordedMessages> messages_;
  std::unique_ptr<TestMemberPD<TestMark>> markPD_;
  std::unique_ptr<TestMemberPD<TestTick>> tickPD_;

 private:
  TempFolder folder_;
  // Members initialise in declaration order, so folder_ exists before its File call here.
  std::string path_ = folder_.File("blocks.dft");
  std::unique_ptr<DwgFile> reading_;
};
