#pragma once
// Drawings read from and written to DXF files through the program's DXF
// handler, with the object classes registered as at start-up and a palette
// of 16 colours.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "annotation/dimension/d_dimension.h"
#include "annotation/hatch/d_sraf.h"
#include "annotation/text/d_text.h"
#include "document/dwg_stream.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"
#include "model/objects/d_node.h"
#include "model/objects/d_ref_point.h"
#include "model/objects/d_symbol.h"
#include "model/objects/object_descriptors.h"
#include "platform/owl/xmsg.h"
#include "tests/document/document_fixture.h"
#include "tests/document/every_object_class.h"

namespace doc_test {

inline std::string DxfFixturePath(const std::string& name) { return std::string(VEXA_DXF_FILES) + "/" + name; }

// The members of a block of class T, in order.
template <class T>
std::vector<T*> MembersOf(const DBlock& block) {
  std::vector<T*> found;
  for (DObject* member = block.First(); member; member = member->Next())
    if (auto* object = dynamic_cast<T*>(member)) found.push_back(object);
  return found;
}

class DxfTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    classes_ = std::make_unique<EveryObjectClass>();
    std::string palette = "[ColorPalette]\r\n";
    for (int i = 0; i < 16; ++i) palette += "Barva" + std::to_string(i) + "=" + std::to_string(i * 1000) + "\r\n";
    Start(palette + "[TextInfo]\r\njust=1\r\nitalics=1\r\ntype=0\r\nfontName=SIMP_SLO\r\ncharWidth=70\r\nprop=1\r\ndir=1\r\nadd=3\r\n");
  }
  void TearDown() override {
    blanks_.clear();
    manager_.reset();
    classes_.reset();
    DocumentTest::TearDown();
  }

  DwgStream& Dxf() { return *FindDwgStream(DxfStreamId); }

  // A document as the manager makes one to open a file.
  VexaDoc* Blank() { return blanks_.emplace_back(std::make_unique<VexaDoc>(nullptr)).get(); }

  // The file read into a new document; what the read threw stays in error.
  VexaDoc* ReadFile(const std::string& path) {
    VexaDoc* doc = Blank();
    error_.clear();
    try {
      EXPECT_TRUE(Dxf().Read(path.c_str(), doc));
    } catch (const xmsg& e) {
      error_ = e.why();
    }
    return doc;
  }
  // The text as a DXF file, read.
  VexaDoc* ReadText(const std::string& text, const std::string& name = "in.dxf") {
    WriteText(File(name), text);
    return ReadFile(File(name));
  }
  static void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }

  // A DXF file of the pairs as the entities, ending in EOF.
  static std::string Entities(const std::string& pairs) {
    return "0\nSECTION\n2\nENTITIES\n" + pairs + "0\nENDSEC\n0\nEOF\n";
  }

  static XBlock& Main(VexaDoc& doc) { return *doc.OwnBlocks()->First(); }

  std::unique_ptr<EveryObjectClass> classes_;
  std::vector<std::unique_ptr<VexaDoc>> blanks_;
  std::string error_;
};

}  // namespace doc_test
