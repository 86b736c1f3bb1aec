// Damaged drawings, libraries and memory records: every read ends, without
// a crash or an escaping exception, and keeps what came before the damage.
// The damage is deterministic: cuts at every length and byte changes from a
// fixed seed, many of them aimed at the count and offset fields.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "document/block_file_lookups.h"
#include "document/dwg_stream.h"
#include "document/vexa_dwg_stream.h"
#include "model/blocks/block_header_area.h"
#include "model/blocks/ext_x_block_list.h"
#include "model/file_exceptions.h"
#include "model/groups/group.h"
#include "model/memory_record.h"
#include "model/model_messages.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_ref_point.h"
#include "model/objects/d_symbol.h"
#include "model/objects/line_descriptors.h"
#include "model/objects/point_symbol_descriptors.h"
#include "model/properties/pd_list.h"
#include "platform/message_box.h"
#include "tests/document/document_fixture.h"
#include "tests/document/native_file.h"

namespace doc_test {
namespace {

class CountedMessages : public ModelMessageSink {
 public:
  void Show(const char*, const char*) override { ++shown; }
  int shown = 0;
};

class SilentBoxes : public platform::MessageBoxResponder {
 public:
  int Answer(HWND, std::string_view, std::string_view, UINT) override { return IDOK; }
};

// Values that damaged count, length and offset fields typically hold.
constexpr uint32_t kFieldValues[] = {0, 1, 0xFFFF, 0x7FFF, 0x8000, 0x7FFFFFFF, 0xFFFFFFFF, 0xFFFFFFFE, 0x80000000};

class Damage {
 public:
  explicit Damage(uint32_t seed) : random_(seed) {}

  // One to four changes: a random byte, or a 16- or 32-bit value from
  // kFieldValues at a random place or at one of the fields given.
  Bytes Apply(const Bytes& whole, const std::vector<size_t>& fields) {
    Bytes bytes = whole;
    const int changes = 1 + Next(4);
    for (int i = 0; i < changes; ++i) {
      const int kind = Next(4);
      size_t at = fields.empty() || Next(2) == 0 ? Next(static_cast<uint32_t>(bytes.size())) : fields[Next(fields.size())];
      if (kind == 0) {
        bytes[at] = static_cast<unsigned char>(Next(256));
        continue;
      }
      const uint32_t value = kFieldValues[Next(std::size(kFieldValues))];
      const int width = kind == 1 ? 2 : 4;
      for (int b = 0; b < width && at + b < bytes.size(); ++b) bytes[at + b] = static_cast<unsigned char>(value >> (8 * b));
    }
    return bytes;
  }

 private:
  uint32_t Next(size_t bound) { return static_cast<uint32_t>(random_() % bound); }

  std::mt19937 random_;
};

class DamagedFile : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    app_ = std::make_unique<AppSupervisor>();
    app_->Register(DBlockDescriptor());
    app_->Register(DLineDescriptor());
    app_->Register(DCircleDescriptor());
    app_->Register(DEllipseDescriptor());
    app_->Register(DSymbolDescriptor());
    app_->Register(DRefPointDescriptor());
    app_->MakeCurrent();
    previousBoxes_ = platform::SetMessageBoxResponder(&boxes_);
    previousSink_ = SetModelMessageSink(&messages_);
    Start();
  }
  void TearDown() override {
    SetModelMessageSink(previousSink_);
    platform::SetMessageBoxResponder(previousBoxes_);
    manager_.reset();
    SetCurrentSupervisor(nullptr);
    app_.reset();
    DocumentTest::TearDown();
  }

  VexaDwgStream& Stream() { return *static_cast<VexaDwgStream*>(FindDwgStream(NativeDrawingStreamId)); }

  // A drawing with something of every kind its file holds.
  VexaDoc* Varied() {
    VexaDoc* doc = NewDrawing();
    doc->title.Assign("poškodovana");
    doc->palette.Flush();
    doc->palette.Append(ColorItem(RGB(1, 2, 3), "temna"));
    doc->palette.Append(ColorItem(RGB(250, 128, 0), "oranžna"));
    doc->groups.Append(NewGroup("Osi", 0, 0));
    Group* marked = NewGroup("Kote", 7, 1);
    marked->SetSectionMark(1);
    doc->groups.Append(marked);

    XBlock* screw = AddBlock(*doc->OwnBlocks(), "VIJAK", 1, 1);
    screw->Add(std::make_unique<DRefPoint>(VPt(0.5, 0.5)));
    XBlock* top = doc->OwnBlocks()->First();
    top->Add(std::make_unique<DLine>(VPt(0, 0), VPt(10, 10)));
    auto ellipse = std::make_unique<DEllipse>();
    ellipse->centre = VPt(4, 4);
    ellipse->a = 3;
    ellipse->b = 1;
    top->Add(std::move(ellipse));
    auto symbol = std::make_unique<DSymbol>();
    symbol->position = VPt(20, 20);
    symbol->SetBlock(screw);
    top->Add(std::move(symbol));
    auto nested = std::make_unique<DBlock>();
    nested->Add(std::make_unique<DLine>(VPt(1, 1), VPt(2, 2)));
    auto circle = std::make_unique<DCircle>();
    circle->radius = 2;
    nested->Add(std::move(circle));
    top->Add(std::move(nested));
    top->Add(std::make_unique<DRefPoint>(VPt(7, 7)));
    return doc;
  }

  Bytes Saved(VexaDoc& doc, const std::string& name) {
    EXPECT_TRUE(Stream().Write(File(name).c_str(), &doc));
    return TempFolder::ReadBytes(File(name));
  }

  // Opens the bytes as the user opens a drawing, and closes it again.
  // Returns whether a document came of it; inspect sees it first.
  bool Opened(const Bytes& bytes, const std::function<void(VexaDoc&)>& inspect = {}) {
    const std::string path = File("damaged.DFT");
    TempFolder::WriteBytes(path, bytes);
    VexaDoc* doc = nullptr;
    EXPECT_NO_THROW(doc = OpenDrawing(NativeDrawingTemplate(), path));
    if (!doc) return false;
    if (inspect) inspect(*doc);
    manager_->DeleteDoc(*doc);
    return true;
  }

  // Where the section headers keep their end offsets.
  static std::vector<size_t> EndFields(const Bytes& bytes) {
    std::vector<size_t> fields;
    for (const SectionSpan& section : SectionsOf(bytes))
      if (section.tag != 0) fields.push_back(section.begin - 4);
    return fields;
  }

  std::unique_ptr<AppSupervisor> app_;
  SilentBoxes boxes_;
  platform::MessageBoxResponder* previousBoxes_ = nullptr;
  CountedMessages messages_;
  ModelMessageSink* previousSink_ = nullptr;
};

// A cut drawing opens what was read as a new drawing without a path, so
// that saving cannot replace the damaged file, or, when nothing of the
// drawing came, opens no window; either way one message names the file.
TEST_F(DamagedFile, ADrawingCutAnywhereOpensWhatWasReadAsANewDrawingOrNothing) {
  const Bytes whole = Saved(*Varied(), "whole.DFT");
  const std::vector<SectionSpan> sections = SectionsOf(whole);
  ASSERT_EQ(sections[0].tag, 0x1005);
  const size_t titleEnd = sections[0].end;
  const std::string path = File("damaged.DFT");

  int opened = 0, refused = 0;
  for (size_t length = 0; length < whole.size(); ++length) {
    ui_.shown.clear();
    messages_.shown = 0;
    const bool open = Opened(Bytes(whole.begin(), whole.begin() + length), [&](VexaDoc& doc) {
      if (length >= titleEnd) {
        EXPECT_EQ(doc.title, Vexa::String("poškodovana")) << length;
      }
      EXPECT_NE(doc.OwnBlocks(), nullptr) << length;
      EXPECT_EQ(doc.GetDocPath(), nullptr) << length;
      EXPECT_TRUE(doc.IsDirty()) << length;
    });
    ++(open ? opened : refused);
    // The document's one message; a refused file also gets the manager's.
    ASSERT_EQ(ui_.shown.size(), open ? 1u : 2u) << length;
    EXPECT_NE(ui_.shown[0].text.find("Ne znam prebrati datoteke\n" + path), std::string::npos) << length;
    EXPECT_EQ(messages_.shown, 0) << length;
  }
  EXPECT_GT(opened, 0);
  EXPECT_GT(refused, 0);
  ui_.shown.clear();
  EXPECT_TRUE(Opened(whole, [&](VexaDoc& doc) {
    ASSERT_NE(doc.OwnBlocks(), nullptr);
    EXPECT_EQ(doc.OwnBlocks()->First()->Count(), 5);
    EXPECT_STREQ(doc.GetDocPath(), path.c_str());
    EXPECT_FALSE(doc.IsDirty());
  }));
  EXPECT_TRUE(ui_.shown.empty());
}

TEST_F(DamagedFile, ADrawingWithChangedBytesOpensOrIsRefused) {
  const Bytes whole = Saved(*Varied(), "whole.DFT");
  const std::vector<size_t> fields = EndFields(whole);
  Damage damage(20240607);
  for (int variant = 0; variant < 500; ++variant) {
    const Bytes bytes = damage.Apply(whole, fields);
    Opened(bytes);
    if (HasFailure()) {
      ADD_FAILURE() << "variant " << variant;
      return;
    }
  }
}

TEST_F(DamagedFile, ADamagedLibraryGivesItsBlocksOrNoneWithoutAnEscapingError) {
  VexaDoc* source = Varied();
  const Bytes whole = Saved(*source, "lib.DFT");
  const std::vector<size_t> fields = EndFields(whole);
  const std::string path = File("damaged.DFT");
  InstallBlockFileLookups();
  Damage damage(77);
  for (int variant = 0; variant < 600 + static_cast<int>(whole.size()); ++variant) {
    const bool cut = variant < static_cast<int>(whole.size());
    const Bytes bytes = cut ? Bytes(whole.begin(), whole.begin() + variant) : damage.Apply(whole, fields);
    TempFolder::WriteBytes(path, bytes);
    ::Drawing target;
    auto list = std::make_unique<ExtXBlockList>(path.c_str(), path.c_str(), NativeDrawingStreamId);
    ExtXBlockList* library = list.get();
    target.masterList.Append(std::move(list));
    EXPECT_NO_THROW(library->FindBlock("VIJAK")) << variant;
    if (HasFailure()) break;
  }
  RemoveBlockFileLookups();
}

// The copy of a drawing's top block as the clipboard keeps it: the record
// and the header area with the bodies of the own blocks its symbols place.
// Pasted into another drawing, which rebuilds those blocks from the area.
TEST_F(DamagedFile, ADamagedCopyPastesWithoutLeavingItsRecord) {
  VexaDoc* source = Varied();
  XBlock* top = source->OwnBlocks()->First();
  BlockHeaderArea headers;
  Bytes record;
  Vexa::MemoryWriter out(record);
  out.headerArea = &headers;
  top->Store(out);
  const Bytes area(headers.Bytes().begin(), headers.Bytes().end());
  ASSERT_FALSE(area.empty());

  IntXBlockList& target = *NewDrawing()->OwnBlocks();
  const int held = target.Count();
  {
    // Whole, the copy brings the block its symbol places.
    Vexa::MemoryReader in(record.data(), record.size());
    in.headerArea = &headers;
    EXPECT_EQ(target.NewBlock("KOPIJA")->Restore(in), 1);
    ASSERT_NE(target.FindHeldBlock("VIJAK"), nullptr);
    EXPECT_EQ(target.FindHeldBlock("VIJAK")->Count(), 3);
    while (target.Count() > held) target.Remove(target.GetBlocks().back().get());
  }
  Damage damage(4242);
  const int cuts = static_cast<int>(record.size() + area.size());
  for (int variant = 0; variant < cuts + 2000; ++variant) {
    Bytes bytes = record;
    Bytes areaBytes = area;
    if (variant < static_cast<int>(record.size())) {
      bytes.resize(variant);
    } else if (variant < cuts) {
      areaBytes.resize(variant - record.size());
    } else if (variant % 2 == 0) {
      bytes = damage.Apply(record, {});
    } else {
      areaBytes = damage.Apply(area, {});
    }
    const BlockHeaderArea damagedArea(areaBytes);
    XBlock* pasted = target.NewBlock("KOPIJA");
    Vexa::MemoryReader in(bytes.data(), bytes.size());
    in.headerArea = &damagedArea;
    try {
      pasted->Restore(in);
    } catch (const Vexa::EOFException&) {
      // A record that ends early says so by EOFException.
    }
    // The next paste starts from the drawing as it was.
    while (target.Count() > held) target.Remove(target.GetBlocks().back().get());
    if (HasFailure()) {
      ADD_FAILURE() << "variant " << variant;
      return;
    }
  }
}

}  // namespace
}  // namespace doc_test
