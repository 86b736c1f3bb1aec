/*
 * Tests the registry of drawing stream handlers and document templates that Start builds through
 * the DocumentTest fixture. Handlers form a list walked with Head and Next, and each template must
 * resolve, through TplDwgStream::FindForTemplate, to the handler at the same place in that list.
 * Lookup by id returns the first handler registered with that id. A handler made on the stack
 * joins the tail and leaves when destroyed, and ReleaseDocumentModule empties both lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/dwg_stream.h"
#include "tests/document/document_fixture.h"

namespace doc_test {
namespace {

using Registry = DocumentTest;

TEST_F(Registry, HandlersAndTemplatesComeInRegistrationOrder) {
  Start();
  std::vector<int16_t> ids;
  for (DwgStream* stream = DwgStreams().Head(); stream; stream = stream->Next()) ids.push_back(stream->StreamId());
  // The list keeps registration order, not numeric order: 259 comes second.
  EXPECT_EQ(ids, (std::vector<int16_t>{256, 259, 257, 258, 260, 274}));

  struct Expected {
    const char* description;
    const char* filter;
    const char* extension;
    long flags;
  } expected[] = {
      {"vexaCAD datoteke", "*.DFT", "DFT", 0x4c000002}, {"vexaCAD predloge", "*.TPL", "TPL", 0x4c000002},
      {"Zorbo risbe", "*.PIC", "PIC", 0x4c000000},     {"Zorbo simboli", "*.SYB", "SYB", 0x4c000000},
      {"DXF risbe", "*.DXF", "DXF", 0x4c000000},       {"Scalable Vector Graphics", "*.SVG", "SVG", 0x4c000000},
  };
  owl::TDocTemplate* tpl = DocTemplates();
  DwgStream* stream = DwgStreams().Head();
  // Templates and handlers are walked in step, so the n-th template must map to the n-th handler;
  // the null check after the loop proves no template is left over.
  for (const Expected& e : expected) {
    ASSERT_NE(tpl, nullptr);
    EXPECT_STREQ(tpl->GetFileFilter(), e.filter);
    EXPECT_STREQ(tpl->GetDefaultExt(), e.extension);
    EXPECT_EQ(tpl->GetFlags(), e.flags) << e.filter;
    EXPECT_EQ(TplDwgStream::FindForTemplate(tpl), stream) << e.filter;
    tpl = tpl->GetNextTemplate();
    stream = stream->Next();
  }
  EXPECT_EQ(tpl, nullptr);
  // The native template is the first one registered, and the template directory is the fixture
  // folder with a trailing slash.
  EXPECT_EQ(NativeDrawingTemplate(), DocTemplates());
  EXPECT_STREQ(DocTemplates()->GetDirectory(), (Folder().string() + "/").c_str());
}

TEST_F(Registry, LookupByIdFindsTheFirstRegisteredAndLeavesWithTheHandler) {
  Start();
  DwgStream* native = FindDwgStream(NativeDrawingStreamId);
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(native, DwgStreams().Head());
  {
    // A second handler with the native id joins the tail, yet lookup still returns the first; its
    // destructor removes it at the closing brace, so the count goes back to 6.
    DwgStream second(NativeDrawingStreamId);
    EXPECT_EQ(FindDwgStream(NativeDrawingStreamId), native);
    EXPECT_EQ(DwgStreams().Tail(), &second);
  }
  EXPECT_EQ(DwgStreams().Count(), 6);
  EXPECT_EQ(FindDwgStream(999), nullptr);
  ReleaseDocumentModule();
  EXPECT_EQ(DwgStreams().Count(), 0);
  EXPECT_EQ(DocTemplates(), nullptr);
}

TEST_F(Registry, ATemplateNoHandlerServesCannotOpenOrSave) {
  Start();
  // A template with no handler behind it; FindForTemplate gives null for it, as it does for a null
  // template.
  VexaDocTemplate orphan("Nothing", "*.NIC", nullptr, "NIC", owl::dtAutoOpen, DocTemplates());
  EXPECT_EQ(TplDwgStream::FindForTemplate(&orphan), nullptr);
  EXPECT_EQ(TplDwgStream::FindForTemplate(nullptr), nullptr);

  TempFolder::WriteBytes(File("a.NIC"), {1, 2, 3});
  // Without a handler, opening an existing file makes no document, and a commit fails without
  // creating the file.
  EXPECT_EQ(OpenDrawing(&orphan, File("a.NIC")), nullptr);
  auto* doc = dynamic_cast<VexaDoc*>(manager_->CreateDoc(&orphan, nullptr, nullptr, owl::dtNewDoc));
  ASSERT_NE(doc, nullptr);
  doc->SetDocPath(File("b.NIC").c_str());
  EXPECT_FALSE(doc->Commit(true));
  EXPECT_FALSE(std::filesystem::exists(File("b.NIC")));
  manager_.reset();
}

TEST_F(Registry, ExchangeHandlersRefuseUntilTheirFormatsExist) {
  Start();
  XBlock* block = nullptr;
  DwgStream* zorbo = FindDwgStream(ZorboDrawingStreamId);
  DwgStream* dxf = FindDwgStream(DxfStreamId);
  DwgStream* svg = FindDwgStream(SvgStreamId);
  const std::string path = File("x");
  // Each exchange handler refuses a read and a write into a null document.
  for (DwgStream* stream : {zorbo, FindDwgStream(ZorboSymbolStreamId), dxf, svg}) {
    ASSERT_NE(stream, nullptr);
    EXPECT_FALSE(stream->Read(path.c_str(), nullptr)) << stream->StreamId();
    EXPECT_FALSE(stream->Write(path.c_str(), nullptr)) << stream->StreamId();
  }
  // For DXF, asking for zero blocks succeeds while asking for one fails; SVG reports success for
  // one; no call creates the file.
  EXPECT_TRUE(dxf->ReadBlocks(path.c_str(), 0, nullptr));
  EXPECT_FALSE(dxf->ReadBlocks(path.c_str(), 1, &block));
  EXPECT_TRUE(svg->ReadBlocks(path.c_str(), 1, &block));
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace doc_test
