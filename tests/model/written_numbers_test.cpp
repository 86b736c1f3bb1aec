#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "model/memory_record.h"
#include "model/plain_file.h"
#include "model/ufile.h"
#include "model/written_numbers.h"
#include "tests/common/temp_folder.h"

namespace {

using Bytes = std::vector<unsigned char>;

double LastDouble(const Bytes& bytes) {
  double value = 0;
  std::memcpy(&value, bytes.data() + bytes.size() - sizeof value, sizeof value);
  return value;
}

// The bytes each binary writer of the program leaves for one double.
struct Writer {
  const char* name;
  std::function<Bytes(double)> write;
};

std::vector<Writer> Writers(TempFolder& folder) {
  return {
      {"drawing file",
       [&folder](double value) {
         const std::string path = folder.File("a.dft");
         Vexa::UFile file;
         EXPECT_TRUE(file.Create(path.c_str(), 0x00010003));
         EXPECT_EQ(file.Open(path.c_str()), 1);
         file.WriteValue(value);
         file.Close();
         return TempFolder::ReadBytes(path);
       }},
      {"record file",
       [&folder](double value) {
         const std::string path = folder.File("a.pic");
         Vexa::PlainFile file;
         EXPECT_TRUE(file.Create(path.c_str()));
         file.WriteValue(value);
         EXPECT_TRUE(file.Close());
         return TempFolder::ReadBytes(path);
       }},
      {"memory record",
       [](double value) {
         Bytes bytes;
         Vexa::MemoryWriter out(bytes);
         out.WriteValue(value);
         return bytes;
       }},
  };
}

}  // namespace

// What reading would refuse or mend is never written: an infinity becomes
// the largest finite number of its sign, no number at all 0, and every
// finite number stays itself, down to the bit.
TEST(WrittenNumbers, EveryBinaryWriterWritesOnlyFiniteNumbers) {
  struct Case {
    double value, written;
  };
  const Case cases[] = {
      {INFINITY, DBL_MAX}, {-INFINITY, -DBL_MAX}, {NAN, 0.0},      {-NAN, 0.0},
      {DBL_MAX, DBL_MAX},  {-0.0, -0.0},          {4.9e-324, 4.9e-324}, {-1e308, -1e308},
  };
  TempFolder folder;
  for (const Writer& writer : Writers(folder)) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(writer.name) + " " + std::to_string(c.value));
      const double written = LastDouble(writer.write(c.value));
      EXPECT_EQ(std::bit_cast<uint64_t>(written), std::bit_cast<uint64_t>(c.written));
    }
  }
  EXPECT_EQ(Vexa::WrittenNumber(-INFINITY * 1.0f), -FLT_MAX);
  EXPECT_EQ(Vexa::WrittenNumber(int16_t{-32768}), -32768);
}
