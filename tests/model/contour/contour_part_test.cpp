/*
 * Checks contour parts and the contours that hold them. A bare vertex and a line must move alike
 * and differ only in kind. Parts must be rebuilt by kind from the registry when a contour is read
 * from a file or restored from memory. Each part record must carry an end offset, so the reader
 * can skip own data it left unread and refuse offsets that point backwards. A contour must stop at
 * 32767 parts. The fixture registers test kind 3 before each test and hands out one temporary file
 * that each test writes and then reopens.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/contour/contour.h"
#include "model/contour/contour_part.h"
#include "model/file_exceptions.h"
#include "model/memory_record.h"
#include "model/objects/d_line.h"
#include "model/ufile.h"
#include "model/virt_coord_system.h"
#include "tests/common/temp_folder.h"

namespace {

// A part with own data in its record: a count of doubles that it writes
// and reads; its reader may be told to read more than was written.
class TestArcPart : public ContourPart {
 public:
  // Static, so it outlives each test, and SetUp sets it back to 0. At 0 the reader leaves the
  // trailing 8-byte value unread. At 2 it asks for 26 bytes of the 18 the part wrote.
  static inline int extraReads = 0;
  std::unique_ptr<ContourPart> Clone() const override { return std::make_unique<TestArcPart>(*this); }
  int16_t Kind() const override { return 3; }
  void Write(Vexa::UFile& file) const override {
    file.WriteValue(int16_t{2});
    file.WriteValue(radius);
    file.WriteValue(99.0);  // data this reader does not know
  }
  void Read(Vexa::UFile& file) override {
    file.ReadValue<int16_t>();
    radius = file.ReadValue<double>();
    for (int i = 0; i < extraReads; ++i) file.ReadValue<double>();
  }
  double radius = 0;
};

class ContourPartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Kind 3 is registered before each test, so both CreateOfKind(3) and reading a contour build a
    // TestArcPart. Kind 7 is left unregistered.
    ContourPart::RegisterKind(3, [] { return std::unique_ptr<ContourPart>(new TestArcPart); });
    TestArcPart::extraReads = 0;
  }
  // Writes, then opens the file for reading after its header.
  Vexa::UFile& WrittenAndOpened(const std::function<void(Vexa::UFile&)>& write) {
    // Each call creates the file anew, so a test sees only what its callback wrote. The 8 bytes
    // skipped are the header that the byte counts below start after.
    file_.Create(path_.c_str(), 0x10002);
    file_.Open(path_.c_str());
    file_.Seek(8);
    write(file_);
    file_.Close();
    file_.Open(path_.c_str());
    file_.Seek(8);
    // The same file_ is handed out every time, so it must be closed before the next call.
    return file_;
  }

  TempFolder folder_;
  // Declared after folder_, so the folder exists when the path is built; members initialise in
  // declaration order.
  std::string path_ = folder_.File("contour.dft");
  Vexa::UFile file_;
};

TEST_F(ContourPartTest, AVertexAndACPLineDifferOnlyInCloneAndKind) {
  const DLine axis(VPt(0, 0), VPt(1, 1));
  const VPt vector(1, 2), centre(1, 0);
  VirtCoordSystem cs;
  cs.SetRotation(Angle(30, true));
  cs.offset = VPt(3, 3);
  const std::vector<std::pair<const char*, std::function<void(ContourPart&)>>> operations = {
      {"move", [&](ContourPart& p) { p.Move(&vector); }},
      {"rotate", [&](ContourPart& p) { p.Rotate(&centre, Angle(90, true)); }},
      {"mirror", [&](ContourPart& p) { p.Mirror(&axis); }},
      {"scale", [&](ContourPart& p) { p.Scale(&centre, 2, -1); }},
      {"transform", [&](ContourPart& p) { p.Transform(&cs); }},
  };
  // Each operation runs on a bare vertex and on a CPLine from the same start. Equal results,
  // together with a start that changed, show that CPLine moves its start just as the vertex does.
  for (const auto& [name, operation] : operations) {
    ContourPart vertex(VPt(4, 1));
    CPLine line(VPt(4, 1));
    operation(vertex);
    operation(line);
    EXPECT_EQ(vertex.start, line.start) << name;
    EXPECT_NE(vertex.start, VPt(4, 1)) << name;
  }
  ContourPart rotated(VPt(10, 0));
  const VPt origin;
  rotated.Rotate(&origin, Angle(90, true));
  // (10, 0) turned 90 degrees about the origin lands at (0, 10). The near checks allow for
  // rounding in the sine and cosine of the angle.
  EXPECT_NEAR(rotated.start.x, 0, 1e-12);
  EXPECT_NEAR(rotated.start.y, 10, 1e-12);

  CPLine line(VPt(4, 1));
  EXPECT_EQ(line.Kind(), 2);
  EXPECT_EQ(line.Clone()->Kind(), 2);
  EXPECT_EQ(ContourPart(VPt()).Clone()->Kind(), 1);
  EXPECT_EQ(line.Clone()->start, VPt(4, 1));
  // A line does not cover itself, and its own start locates at 0.
  EXPECT_FALSE(line.Covers(line));
  EXPECT_EQ(line.Locate(&line.start), 0);

  // A zero-length axis leaves the start as it is.
  const DLine dot(VPt(2, 2), VPt(2, 2));
  line.Mirror(&dot);
  EXPECT_EQ(line.start, VPt(4, 1));

  VirtCoordSystem shift;
  shift.offset = VPt(10, 0);
  // The box shrinks to the single start point, moved by the system's offset: (4, 1) + (10, 0) =
  // (14, 1).
  const BoundingBox box = line.GetBoundingRect(&shift);
  EXPECT_EQ(box.min, VPt(14, 1));
  EXPECT_EQ(box.max, VPt(14, 1));

  EXPECT_EQ(ContourPart::CreateOfKind(2)->Kind(), 2);
  EXPECT_EQ(ContourPart::CreateOfKind(3)->Kind(), 3);
  // An unregistered kind falls back to a plain vertex of kind 1.
  EXPECT_EQ(ContourPart::CreateOfKind(7)->Kind(), 1);
}

TEST_F(ContourPartTest, RecordsKeepEveryKindAndSkipOwnDataTheReaderLeaves) {
  Contour written;
  written.Append(std::make_unique<ContourPart>(VPt(1, 2)));
  written.Append(std::make_unique<CPLine>(VPt(3, 4)));
  auto arc = std::make_unique<TestArcPart>();
  arc->start = VPt(5, 6);
  arc->radius = 2.5;
  written.Append(std::move(arc));
  written.Append(std::make_unique<CPLine>(VPt(7, 8)));

  Vexa::UFile& file = WrittenAndOpened([&](Vexa::UFile& f) { written.Write(f); });
  Contour read;
  read.Read(file);
  ASSERT_EQ(read.Count(), 4);
  const int16_t kinds[] = {1, 2, 3, 2};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(read[i].Kind(), kinds[i]);
    EXPECT_EQ(read[i].start, written[i].start);
  }
  // The arc's reader takes the radius but not the trailing 99.0. The file position checked below
  // shows the contour still stepped over those bytes.
  EXPECT_EQ(static_cast<TestArcPart&>(read[2]).radius, 2.5);
  // Fields: count 2, then per part kind 2 + start 16 + end 4, and the arc's
  // 18 bytes of its own.
  EXPECT_EQ(file.Tell(), 8 + 2 + 4 * 22 + 18);

  std::vector<unsigned char> memory;
  Vexa::MemoryWriter out(memory);
  written.Store(out);
  size_t size = 0;
  // StoreSize reports through size the byte count that Store needs, and it must match what Store
  // actually wrote.
  written.StoreSize(size);
  EXPECT_EQ(memory.size(), size);
  Contour restored;
  Vexa::MemoryReader in(memory.data(), memory.size());
  restored.Restore(in);
  ASSERT_EQ(restored.Count(), 4);
  EXPECT_EQ(restored[3].Kind(), 2);
  EXPECT_EQ(restored[3].start, VPt(7, 8));
}

TEST_F(ContourPartTest, DamagedRecordsAreRefused) {
  // A part whose reader runs past its end offset.
  auto arc = std::make_unique<TestArcPart>();
  Vexa::UFile& overrun = WrittenAndOpened([&](Vexa::UFile& f) { arc->WriteRecord(f); });
  // Set after the write, so the record holds the usual 18 bytes of own data while the reader asks
  // for 26.
  TestArcPart::extraReads = 2;
  TestArcPart reader;
  EXPECT_THROW(reader.ReadRecord(overrun), Vexa::EOFException);
  overrun.Close();

  struct Case {
    const char* name;
    int32_t end;  // relative to the end of the part's fixed fields
  } cases[] = {{"backwards", -1}, {"before the start", -30}};
  for (const Case& c : cases) {
    Vexa::UFile& file = WrittenAndOpened([&](Vexa::UFile& f) {
      f.WriteValue(1.0);
      f.WriteValue(2.0);
      // The record is a start of two doubles followed by an end offset, so its fixed fields end at
      // 8 + 16 + 4 = 28. An end of -1 gives 27, just before that point, and -30 gives -2, before
      // the file itself.
      f.WriteValue(static_cast<int32_t>(8 + 20 + c.end));
    });
    ContourPart part;
    EXPECT_THROW(part.ReadRecord(file), Vexa::EOFException) << c.name;
    // Closed so the next WrittenAndOpened can recreate the same file.
    file.Close();
  }

  // A negative part count is refused.
  Vexa::UFile& negative = WrittenAndOpened([&](Vexa::UFile& f) { f.WriteValue(int16_t{-2}); });
  Contour contour;
  EXPECT_THROW(contour.Read(negative), Vexa::EOFException);
}

TEST_F(ContourPartTest, AContourHoldsAtMost32767Parts) {
  Contour contour;
  // Two polygons of 16384 points make 32768 parts, one over the limit. The contour takes none of
  // them rather than only some.
  std::vector<std::vector<VPt>> polygons(2, std::vector<VPt>(16384));
  EXPECT_FALSE(contour.FillFromPolygons(polygons));
  EXPECT_EQ(contour.Count(), 0);
  polygons[1].resize(16383);
  EXPECT_TRUE(contour.FillFromPolygons(polygons));
  EXPECT_EQ(contour.Count(), 32767);
  EXPECT_EQ(contour[0].Kind(), 1);
  EXPECT_FALSE(contour.Append(std::make_unique<CPLine>()));
  EXPECT_EQ(contour.Count(), 32767);
}

}  // namespace
