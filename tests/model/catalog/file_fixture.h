#pragma once
// Writes records into a fresh drawing file and reads them back from given
// bytes, so tests compare record bytes without the file header.

#include <functional>
#include <string>
#include <vector>

#include "model/obj_file.h"
#include "tests/common/temp_folder.h"

using Bytes = std::vector<unsigned char>;

class RecordFiles {
 public:
  static constexpr int kHeaderSize = 8;

  // The bytes that write put behind the header.
  Bytes Written(const std::function<void(ObjFile&)>& write) {
    ObjFile file;
    file.Create(path_.c_str(), 0x10002);
    file.Open(path_.c_str());
    file.Seek(kHeaderSize);
    write(file);
    file.Close();
    Bytes bytes = TempFolder::ReadBytes(path_);
    return Bytes(bytes.begin() + kHeaderSize, bytes.end());
  }

  // Opens a file holding the header and body, positioned at the body.
  ObjFile& Reading(const Bytes& body) {
    Bytes bytes = {0x89, 0x19, 0x08, 0x07, 0x02, 0x00, 0x01, 0x00};
    bytes.insert(bytes.end(), body.begin(), body.end());
    TempFolder::WriteBytes(path_, bytes);
    reading_.Close();
    reading_.Open(path_.c_str());
    return reading_;
  }

 private:
  TempFolder folder_;
  std::string path_ = folder_.File("records.dft");
  ObjFile reading_;
};
