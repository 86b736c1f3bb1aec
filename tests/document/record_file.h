#pragma once
// Writes a record's payload into a real binary file and hands back the
// bytes behind the header, or reads a payload given as bytes.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "model/obj_file.h"
#include "tests/common/temp_folder.h"

using Bytes = std::vector<unsigned char>;

class RecordFileTest : public ::testing::Test {
 protected:
  static constexpr int HeaderSize = 8;

  Bytes Written(const std::function<void(DwgFile&)>& write) {
    DwgFile file;
    EXPECT_TRUE(file.Create(path_.c_str(), 0x00010003));
    EXPECT_EQ(file.Open(path_.c_str()), 1);
    write(file);
    EXPECT_EQ(file.Close(), 1);
    const Bytes all = TempFolder::ReadBytes(path_);
    return Bytes(all.begin() + HeaderSize, all.end());
  }

  // Reads payload with read, which gets the file and the payload's end.
  void Read(const Bytes& payload, const std::function<void(DwgFile&, long)>& read) {
    Bytes all = {0x89, 0x19, 0x08, 0x07, 0x03, 0x00, 0x01, 0x00};
    all.insert(all.end(), payload.begin(), payload.end());
    TempFolder::WriteBytes(path_, all);
    DwgFile file;
    ASSERT_EQ(file.Open(path_.c_str()), 1);
    read(file, static_cast<long>(all.size()));
    file.Close();
  }

 private:
  TempFolder folder_;
  std::string path_ = folder_.File("record.bin");
};

