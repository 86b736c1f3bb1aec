// End to end: a circle, an elliptic arc, a hexagon and a parallel drawn
// with the commands, saved as a drawing, opened again; each object's file
// record is compared with the golden file. VEXA_UPDATE_GOLDEN=1 writes
// the golden file anew (review the difference before committing it).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "commands/circle_commands.h"
#include "commands/ellipse_commands.h"
#include "commands/figure_commands.h"
#include "commands/parallel_commands.h"
#include "document/dwg_stream.h"
#include "document/vexa_dwg_stream.h"
#include "model/blocks/int_x_block_list.h"
#include "model/obj_file.h"
#include "tests/commands/constructor_fixture.h"
#include "tests/common/temp_folder.h"

namespace {

class DrawnObjectsFile : public commands_test::ConstructorTest {
 protected:
  static const char* KindOf(const DObject& object) {
    if (dynamic_cast<const DLine*>(&object)) return "line";
    if (dynamic_cast<const DCircle*>(&object)) return "circle";
    if (dynamic_cast<const DEllipse*>(&object)) return "ellipse";
    if (object.AsBlock()) return "block";
    return "other";
  }
  // The class and the file record of an object, in hex.
  std::string RecordLine(const DObject& object) {
    const std::string path = folder_.File("record.bin");
    DwgFile file;
    EXPECT_TRUE(file.Create(path.c_str(), 0x00010003));
    EXPECT_EQ(file.Open(path.c_str()), 1);
    object.Write(file);
    EXPECT_EQ(file.Close(), 1);
    const std::vector<unsigned char> bytes = TempFolder::ReadBytes(path);
    std::ostringstream line;
    line << KindOf(object) << ':';
    for (size_t i = 8; i < bytes.size(); ++i) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
      line << hex;
    }
    return line.str();
  }
  // The records of the top block's objects, members of blocks after them.
  void Describe(const DBlock& block, std::string& out) {
    for (const DObject* o = block.First(); o; o = o->Next()) {
      out += RecordLine(*o) + "\n";
      if (const DBlock* inner = o->AsBlock()) Describe(*inner, out);
    }
  }

  TempFolder folder_;
};

TEST_F(DrawnObjectsFile, RecordsOfDrawnObjectsMatchTheGoldenFile) {
  DLine* base = AddLine(VPt(20, 90), VPt(180, 90));
  (void)base;
  auto* circle = Start<DOCCircleCenterRadius>(CircleCommandGroup(), CM_CIRCLE_CENTER_RADIUS);
  ASSERT_TRUE(AnswerParams(circle, {"12.5"}));
  ClickAt(VPt(40, 40));
  Stop();

  doc->switches.arc = 1;
  auto* ellipse = Start<DOCEllipseEdit>(EllipseCommandGroup(), CM_ELLIPSE_EDIT);
  ASSERT_TRUE(AnswerParams(ellipse, {"20", "10", "30"}));
  ClickAt(VPt(100, 40));
  ClickAt(VPt(120, 52));
  ClickAt(VPt(90, 60));
  Stop();
  doc->switches.arc = 0;

  auto* hexagon = Start<DOCNShapeBaseLine>(FigureCommandGroup(), CM_NSHAPE_BASE_LINE);
  ASSERT_TRUE(AnswerParams(hexagon, {"6"}));
  ClickAt(VPt(150, 20));
  ClickAt(VPt(165, 20));
  Stop();

  auto* parallel = Start<DOCParallelDist>(ParallelCommandGroup(), CM_PARALLEL_DIST);
  ASSERT_TRUE(AnswerParams(parallel, {"7.5"}));
  ClickAt(VPt(60, 88));
  Stop();
  ASSERT_EQ(sheet->Count(), 5);

  const std::string path = folder_.File("drawn.DFT");
  DwgStream* stream = FindDwgStream(NativeDrawingStreamId);
  ASSERT_NE(stream, nullptr);
  ASSERT_TRUE(stream->Write(path.c_str(), doc.get()));
  VexaDoc reopened(nullptr);
  ASSERT_TRUE(stream->Read(path.c_str(), &reopened));
  ASSERT_TRUE(reopened.OwnBlocks() && reopened.OwnBlocks()->First());
  std::string written, read;
  Describe(*sheet, written);
  Describe(*reopened.OwnBlocks()->First(), read);
  EXPECT_EQ(read, written);  // nothing lost on the way

  const std::string golden = std::string(VEXA_COMMANDS_GOLDEN) + "/drawn_objects.txt";
  if (const char* update = std::getenv("VEXA_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    std::ofstream(golden, std::ios::trunc) << read;
  }
  std::ifstream in(golden);
  ASSERT_TRUE(in) << golden;
  const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(read, expected);
}

}  // namespace
