#pragma once
// SVG exports of small drawings into the test folder. Every export is also
// checked by xmllint (any output fails: namespace errors still exit 0) and
// rendered by rsvg-convert, whose picture tests can sample.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "annotation/text/text_module.h"
#include "document/svg/svg_export.h"
#include "document/svg/template_files.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/objects/d_line.h"
#include "tests/document/document_fixture.h"
#include "tests/document/svg/png_pixels.h"

namespace svg_test {

// Output of a shell command line (stdout and stderr).
inline std::string RunCommand(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), &pclose);
  std::string output;
  char buffer[4096];
  for (size_t n; pipe && (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) output.append(buffer, n);
  return output;
}

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The text with CR LF as LF.
inline std::string Unix(std::string text) {
  std::string out;
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}

class SvgExportTest : public doc_test::DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    Start();
    BuildTextModule();
    doc_ = NewDrawing();
    ASSERT_NE(doc_, nullptr);
    sheet_ = doc_->OwnBlocks()->First();
    sheet_->extent = BoundingBox(VPt(0, 0), VPt(100, 50));
    doc_->palette.Flush();
    doc_->palette.Append(ColorItem(owl::TColor(0, 0, 0), "black"));
    doc_->palette.Append(ColorItem(owl::TColor(255, 0, 0), "red"));
  }
  void TearDown() override {
    ReleaseTextModule();
    DocumentTest::TearDown();
  }

  template <class T>
  T* Add(std::unique_ptr<T> object, int16_t color = 0) {
    object->color.SetOwn(color);
    T* added = object.get();
    sheet_->Add(std::move(object));
    return added;
  }
  DLine* AddLine(VPt from, VPt to, int16_t color = 0) { return Add(std::make_unique<DLine>(from, to), color); }

  svg::ExportOptions Options(bool compress = false) const {
    svg::ExportOptions options;
    options.templateFolder = svg::DefaultTemplateFolder();
    options.compress = compress;
    return options;
  }

  // Exports to name (uncompressed), validates and renders it, and returns
  // the SVG text with LF line ends.
  std::string Export(const std::string& name = "out.svg") {
    const std::string path = File(name);
    EXPECT_TRUE(svg::ExportSvg(*doc_, path.c_str(), Options()));
    const std::string text = ReadAll(path);
    EXPECT_EQ(RunCommand("xmllint --noout '" + path + "'"), "") << text;
    image_ = Render(path);
    return Unix(text);
  }

  // The export rendered at `zoom` pixels per unit.
  PngImage Render(const std::string& path, int zoom = 4) {
    const std::string png = path + ".png";
    const std::string output =
        RunCommand("rsvg-convert -z " + std::to_string(zoom) + " -b white -o '" + png + "' '" + path + "'");
    EXPECT_EQ(output, "");
    zoom_ = zoom;
    return ReadPng(png);
  }

  // Whether the rendered picture is inked at the drawing point p (a sheet
  // whose corner is (0, 0)), or within r pixels of it.
  bool InkedNear(VPt p, int r = 1) const {
    const double height = sheet_->extent.max.y - sheet_->extent.min.y;
    const int cx = static_cast<int>((p.x - sheet_->extent.min.x) * zoom_);
    const int cy = static_cast<int>((height - (p.y - sheet_->extent.min.y)) * zoom_);
    for (int y = cy - r; y <= cy + r; ++y)
      for (int x = cx - r; x <= cx + r; ++x)
        if (x >= 0 && y >= 0 && x < image_.width && y < image_.height && image_.Inked(x, y)) return true;
    return false;
  }

  VexaDoc* doc_ = nullptr;
  XBlock* sheet_ = nullptr;
  PngImage image_;
  int zoom_ = 4;
};

}  // namespace svg_test
