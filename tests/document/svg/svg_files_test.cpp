// The files of an export: compression, the stylesheet, and what saving
// as SVG does to the document.

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>

#include "document/svg/svg_dwg_stream.h"
#include "model/blocks/library_password.h"
#include "model/file_exceptions.h"
#include "platform/message_box.h"
#include "tests/document/svg/svg_fixture.h"

namespace svg_test {
namespace {

using SvgFiles = SvgExportTest;

// Reads the whole gzip file in 4096-byte chunks; if gzopen fails, file is null, the loop never
// runs and the result is empty, and a negative gzread ends the loop just as end of file does.
std::string Gunzip(const std::string& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  std::string text;
  char buffer[4096];
  for (int n; file && (n = gzread(file, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  if (file) gzclose(file);
  return text;
}

// The SVG is the file the user named; the compressed copy goes beside it.
TEST_F(SvgFiles, TheSvgKeepsItsNameBesideItsGzipCopyAndThePlainStylesheet) {
  AddLine(VPt(0, 0), VPt(10, 10));
  // The uncompressed export of the same drawing is the reference that both written files are
  // compared against.
  const std::string plain = Export("plain.svg");
  const std::string path = File("drawing.svg");
  { std::ofstream(path) << "old"; }
  { std::ofstream(path + "Z") << "older"; }
  // Both files already hold stale text ("old", "older"), so the comparisons below also prove that
  // the export overwrites them rather than appending.
  ASSERT_TRUE(svg::ExportSvg(*doc_, path.c_str(), Options(true)));
  const std::string written = Unix(ReadAll(path));
  // Only the text from the first "<svg" onward is compared, so whatever precedes the svg element
  // may differ between the two exports.
  EXPECT_EQ(written.substr(written.find("<svg")), plain.substr(plain.find("<svg")));
  // The copy is the SVG path with "Z" appended, holding gzip data that Gunzip unpacks.
  const std::string unpacked = Unix(Gunzip(path + "Z"));
  EXPECT_EQ(unpacked.substr(unpacked.find("<svg")), plain.substr(plain.find("<svg")));
  EXPECT_NE(ReadAll(File("drawing.css")).find("fill: none"), std::string::npos);
  // xmllint reads the compressed copy directly, and any output at all counts as a failure.
  EXPECT_EQ(RunCommand("xmllint --noout '" + path + "Z'"), "");
}

TEST_F(SvgFiles, AMissingTemplateWritesNothing) {
  svg::ExportOptions options = Options();
  // A folder under the test folder that is never created.
  options.templateFolder = File("nowhere/");
  const std::string path = File("x.svg");
  // The failure must come before any file is opened: neither the SVG nor its stylesheet may exist
  // afterwards.
  EXPECT_THROW(svg::ExportSvg(*doc_, path.c_str(), options), svg::TemplateMissing);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(File("x.css")));
}

// The stylesheet carries the colours and keeps circles unfilled: an export
// that cannot write it fails and leaves the old files as they were.
TEST_F(SvgFiles, AStylesheetThatCannotBeWrittenFailsTheExport) {
  AddLine(VPt(0, 0), VPt(10, 10));
  const std::string path = File("blocked.svg");
  { std::ofstream(path + "Z") << "older"; }
  // A directory with the stylesheet's name makes opening drawing's .css for writing fail.
  std::filesystem::create_directory(File("blocked.css"));
  EXPECT_THROW(svg::ExportSvg(*doc_, path.c_str(), Options(true)), Vexa::WriteException);
  EXPECT_FALSE(std::filesystem::exists(path));
  // The stale compressed copy still holds its old text, so it is not replaced before the
  // stylesheet is written.
  EXPECT_EQ(ReadAll(path + "Z"), "older");
}

TEST_F(SvgFiles, SavingAsSvgIsAnExportThatLeavesTheDrawingItsOwnFile) {
  // The drawing first saved natively, with backups on.
  const std::string native = File("risba.dft");
  doc_->SetDocPath(native.c_str());
  ASSERT_TRUE(doc_->Commit(true));
  { std::ofstream(File("risba.bak")) << "backup"; }
  // Kept so the test can check that Commit restores it.
  owl::TDocTemplate* nativeTemplate = doc_->GetTemplate();
  owl::TDocTemplate* svgTemplate = nullptr;
  // The SVG template is the one whose stream is an SVGDwgStream; if several match, the last one in
  // the list wins.
  for (owl::TDocTemplate* tpl = DocTemplates(); tpl; tpl = tpl->GetNextTemplate())
    if (dynamic_cast<SVGDwgStream*>(TplDwgStream::FindForTemplate(tpl))) svgTemplate = tpl;
  ASSERT_NE(svgTemplate, nullptr);
  AddLine(VPt(0, 0), VPt(10, 10));
  // Without a pending change, Commit would have nothing to write.
  doc_->SetDirty(true);
  // What "save as" does: the template and the path change, then Commit.
  const std::string exported = File("risba.svg");
  doc_->SetTemplate(svgTemplate);
  doc_->SetDocPath(exported.c_str());
  SVGDwgStream* stream = dynamic_cast<SVGDwgStream*>(TplDwgStream::FindForTemplate(svgTemplate));
  ASSERT_NE(stream, nullptr);
  // The SVG stream writes its own files, the SVG and its "Z" copy, which is why the native backup
  // below stays as it was.
  EXPECT_TRUE(stream->WritesOwnFiles());
  ASSERT_TRUE(doc_->Commit(true));
  EXPECT_NE(ReadAll(exported).find("<svg"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(exported + "Z"));
  EXPECT_EQ(ReadAll(File("risba.bak")), "backup");
  // After the export the template, the path and the dirty flag are back as they were: the drawing
  // itself is still unsaved and still belongs to the native file.
  EXPECT_EQ(doc_->GetTemplate(), nativeTemplate);
  EXPECT_EQ(std::string(doc_->GetDocPath()), native);
  EXPECT_TRUE(doc_->IsDirty());
}

// The export asks the password prompt the block libraries use.
TEST_F(SvgFiles, AProtectedDrawingIsExportedOnlyAfterItsPassword) {
  doc_->isProtected = 1;
  // Counts each message box and answers OK, so a refused password is reported without blocking the
  // test.
  class Refuse : public platform::MessageBoxResponder {
   public:
    int Answer(HWND, std::string_view, std::string_view, UINT) override {
      ++asked;
      return IDOK;
    }
    int asked = 0;
  } refuse;
  class Prompt : public PasswordPrompt {
   public:
    bool Confirm(const char*) override { return answer; }
    bool answer = false;
  } prompt;
  platform::MessageBoxResponder* previous = platform::SetMessageBoxResponder(&refuse);
  SVGDwgStream stream(SvgStreamId, nullptr);
  const std::string path = File("locked.svg");
  // Two refused rounds: one with no prompt installed and one whose prompt declines; neither may
  // write any file.
  for (PasswordPrompt* installed : {static_cast<PasswordPrompt*>(nullptr), static_cast<PasswordPrompt*>(&prompt)}) {
    SetPasswordPrompt(installed);
    EXPECT_FALSE(stream.Write(path.c_str(), doc_));
  }
  // Each refusal shows exactly one message box.
  EXPECT_EQ(refuse.asked, 2);
  EXPECT_FALSE(std::filesystem::exists(path + "Z"));
  EXPECT_FALSE(std::filesystem::exists(path));
  prompt.answer = true;
  EXPECT_TRUE(stream.Write(path.c_str(), doc_));
  // Both globals are reset so that the following tests see neither this prompt nor this responder.
  SetPasswordPrompt(nullptr);
  platform::SetMessageBoxResponder(previous);
  // An accepted password shows no message box, so the count stays at two.
  EXPECT_EQ(refuse.asked, 2);
  EXPECT_TRUE(std::filesystem::exists(path + "Z"));
}

}  // namespace
}  // namespace svg_test
