// The picture export of a drawing view (514) and the metafile of a copy:
// the sizes behind the picture, the file dialog with its two kinds, the
// overwrite question, the bitmap size prompt, and the messages for what
// cannot be written.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/common_dialogs.h"
#include "platform/win/commdlg.h"
#include "platform/win/clipboard.h"
#include "shell/bitmap_size_prompt.h"
#include "shell/drawing_window.h"
#include "shell/picture_export.h"
#include "tests/platform/emf_checks.h"
#include "tests/platform/gdi_canvas.h"
#include "tests/platform/recorded_boxes.h"
#include "tests/common/temp_folder.h"
#include "tests/shell/drawing_view_fixture.h"

namespace {

// These command ids are sent to the view's HandleMessage as WM_COMMAND.
constexpr UINT kExportPicture = 514;
constexpr UINT kSelectAll = 625;

// Builds a sheet extent running from the origin to (w, h).
BoundingBox Sheet(double w, double h) { return BoundingBox(VPt(0, 0), VPt(w, h)); }

TEST(PictureSizes, TheMetafileUnitsOfADisplayAndASheet) {
  // A display of 768 lines, 240 mm high: 31 hundredths of a millimetre per
  // pixel; a client height of 500 pixels gives b = 1550.
  const std::optional<MetafileUnits> units = MetafileUnitsFor(240 * 100 / 768, 500, Sheet(420, 297));
  ASSERT_TRUE(units.has_value());
  EXPECT_EQ(units->b, 1550);
  // 48825 is 1550 × 31.5, and 69045 is 48825 × 420 / 297 = 69045.45 cut to a whole number.
  EXPECT_EQ(units->frame.right, 69045);
  EXPECT_EQ(units->frame.bottom, 48825);
  EXPECT_DOUBLE_EQ(units->scale, 1550.0 / 297);
  EXPECT_EQ(units->originY, 1550);
  // With 10000 lines, b = 31 × 10000 = 310000, and the origin stays at 30000.
  EXPECT_EQ(MetafileUnitsFor(31, 10000, Sheet(420, 297))->originY, 30000) << "b above 30000";

  // A zero, negative, NaN or infinite sheet size gives no units at all.
  for (const BoundingBox& bad : {Sheet(0, 297), Sheet(420, -1), Sheet(NAN, 297), Sheet(420, INFINITY)})
    EXPECT_FALSE(MetafileUnitsFor(31, 500, bad).has_value());
}

TEST(PictureSizes, TheBitmapSizeIsFittedToTheSheet) {
  struct Case {
    int w, h;
    BoundingBox sheet;
    int fittedW, fittedH;
  };
  // 800 × 297 / 420 = 565.7 gives 565; 600 × 297 / 420 = 424.3 gives 424. In the last case, 1 ×
  // 297 / 420 = 0.7 is raised to 1.
  const Case cases[] = {
      {800, 600, Sheet(420, 297), 800, 565},
      {800, 600, Sheet(297, 420), 424, 600},
      {1, 1000, Sheet(420, 297), 1, 1},  // never below one pixel
  };
  for (const Case& c : cases) {
    int w = c.w, h = c.h;
    FitToSheet(c.sheet, w, h);
    EXPECT_EQ(w, c.fittedW) << c.w << "x" << c.h;
    EXPECT_EQ(h, c.fittedH) << c.w << "x" << c.h;
  }
}

// Installs itself as the bitmap size prompt for as long as it lives, and records each offered size
// as "WxH". Returning false stands for a cancelled prompt.
class ScriptedSize : public BitmapSizePrompt {
 public:
  ScriptedSize() { SetBitmapSizePrompt(this); }
  ~ScriptedSize() override { SetBitmapSizePrompt(nullptr); }
  bool Ask(int& width, int& height) override {
    offered.push_back(std::to_string(width) + "x" + std::to_string(height));
    if (!accept) return false;
    width = answerWidth;
    height = answerHeight;
    return true;
  }
  std::vector<std::string> offered;
  bool accept = true;
  int answerWidth = 0, answerHeight = 0;
};

// Replaces the file dialog responder and puts the previous one back on destruction. Every request
// is recorded, and the answers are used from the front. With no answers left, it returns false, as
// a cancelled dialog would.
class FileAnswers : public platform::FileDialogResponder {
 public:
  FileAnswers() : previous_(platform::SetFileDialogResponder(this)) {}
  ~FileAnswers() override { platform::SetFileDialogResponder(previous_); }
  bool Answer(platform::FileDialogRequest& request) override {
    requests.push_back(request);
    if (answers.empty()) return false;
    request.chosen = {answers.front().first};
    request.filterIndex = answers.front().second;
    answers.erase(answers.begin());
    return true;
  }
  std::vector<std::pair<std::string, int>> answers;  // path, filter
  std::vector<platform::FileDialogRequest> requests;

 private:
  platform::FileDialogResponder* previous_;
};

// Answers No to the overwrite question, OK to anything else.
class Boxes : public RecordedBoxes {
 public:
  int Answer(HWND owner, std::string_view text, std::string_view caption, UINT type) override {
    RecordedBoxes::Answer(owner, text, caption, type);
    // Masking with 0xF leaves only the button group of the box type, so only yes/no questions get
    // IDNO.
    return (type & 0xF) == MB_YESNO ? IDNO : IDOK;
  }
};

std::time_t FixedClock() { return 1700000000; }  // 2023-11-14 22:13:20 UTC

class PictureExportTest : public view_test::DrawingViewTest {
 protected:
  void SetUp() override {
    DrawingViewTest::SetUp();
    // Setting TZ to UTC and calling tzset makes the fixed clock print the same wall time that the
    // metafile comment test expects.
    setenv("TZ", "UTC", 1);
    tzset();
    previousClock_ = SetPictureClock(&FixedClock);
    AddLine(VPt(10, 50), VPt(190, 50));
    Open(800, 600);
  }
  void TearDown() override {
    SetPictureClock(previousClock_);
    DrawingViewTest::TearDown();
  }
  std::string PathOf(const char* name) const { return (folder.Path() / name).string(); }
  // Pending messages are processed after the command, so any work it posted is finished before the
  // test checks.
  void Export() {
    view->HandleMessage(WM_COMMAND, kExportPicture, 0);
    platform::ProcessPendingMessages();
  }

  TempFolder folder;
  FileAnswers files;
  Boxes boxes;

 private:
  PictureClock previousClock_ = nullptr;
};

TEST_F(PictureExportTest, TheFirstKindWritesAMetafileThatOtherProgramsOpen) {
  // The path is given without an extension; choosing filter 1 makes the file appear as sheet.emf.
  files.answers = {{PathOf("sheet"), 1}};
  Export();
  ASSERT_EQ(files.requests.size(), 1u);
  const platform::FileDialogRequest& asked = files.requests[0];
  EXPECT_EQ(asked.title, "Shrani kot");
  EXPECT_EQ(asked.filterIndex, 1);
  ASSERT_EQ(asked.filters.size(), 2u);
  EXPECT_EQ(asked.filters[1].second, "*.bmp");
  EXPECT_TRUE(asked.flags & OFN_OVERWRITEPROMPT);

  const std::vector<unsigned char> bytes = emf_checks::ReadBytes(PathOf("sheet.emf"));
  const emf_checks::Walk walk = emf_checks::WalkRecords(bytes);
  ASSERT_EQ(walk.problem, "");
  // The comment, right after the header: the program, the fixed time, the title.
  const size_t comment = emf_checks::U32(bytes, 4);
  ASSERT_EQ(emf_checks::U32(bytes, comment), 70u);
  const std::string text(reinterpret_cast<const char*>(bytes.data() + comment + 12), emf_checks::U32(bytes, comment + 8));
  EXPECT_EQ(text, std::string("Created by \"vexaCAD  ver. 2.5+\" on 2023-11-14 22:13:20.\0\0\0", 58));
  // The frame: b x 31.5 high, the sheet's proportions wide.
  const int32_t right = static_cast<int32_t>(emf_checks::U32(bytes, 32));
  const int32_t bottom = static_cast<int32_t>(emf_checks::U32(bytes, 36));
  EXPECT_NEAR(static_cast<double>(right) / bottom, 2.0, 0.001);
  EXPECT_TRUE(boxes.shown.empty());

  if (!emf_checks::HaveConverter()) GTEST_SKIP() << "emf2svg-conv is not installed";
  const std::filesystem::path svg = emf_checks::ConvertedToSvg(PathOf("sheet.emf"));
  ASSERT_FALSE(svg.empty());
  const std::vector<unsigned char> drawn = emf_checks::ReadBytes(svg);
  EXPECT_NE(std::string(drawn.begin(), drawn.end()).find("<path"), std::string::npos) << "the line";
}

TEST_F(PictureExportTest, TheSecondKindWritesABitmapOfTheChosenSize) {
  ScriptedSize size;
  size.answerWidth = 400;
  size.answerHeight = 200;
  files.answers = {{PathOf("sheet"), 2}};
  Export();
  // The 800 × 600 client area, fitted to the 2:1 sheet, keeps its width of 800 and gets a height
  // of 400.
  EXPECT_EQ(size.offered, std::vector<std::string>{"800x400"}) << "the client area fitted to the sheet";
  const std::vector<unsigned char> bmp = emf_checks::ReadBytes(PathOf("sheet.bmp"));
  // 54 bytes is the file header plus the info header, which stores the width at offset 18 and the
  // height at offset 22.
  ASSERT_GT(bmp.size(), 54u) << "a bitmap never lands in sheet.emf";
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(emf_checks::U32(bmp, 18), 400u);
  EXPECT_EQ(emf_checks::U32(bmp, 22), 200u);
  EXPECT_FALSE(std::filesystem::exists(PathOf("sheet.emf")));
  // The line across the middle (bottom-up rows): dark; the row above: white.
  const size_t row = (400 * 3 + 3) / 4 * 4;
  const size_t middle = 54 + row * 100 + 3 * 200;
  EXPECT_LT(bmp[middle] + bmp[middle + 1] + bmp[middle + 2], 3 * 128);
  EXPECT_EQ(bmp[middle + 5 * row], 255);
}

TEST_F(PictureExportTest, RefusedSizesAndACancelledPromptWriteNothing) {
  ScriptedSize size;
  const std::pair<int, int> refused[] = {{0, 10}, {-5, 10}, {20000, 10}, {100000, 100000}, {16384, 16384}};
  for (const auto& [w, h] : refused) {
    size.answerWidth = w;
    size.answerHeight = h;
    boxes.shown.clear();
    EXPECT_FALSE(view->WriteBitmap(PathOf("refused.bmp").c_str())) << w << "x" << h;
    EXPECT_EQ(boxes.shown, std::vector<std::string>{"Error: Fatal error - extensions not integer. \nCanceling..."});
  }
  // A cancelled prompt shows no message box and writes no file.
  size.accept = false;
  boxes.shown.clear();
  EXPECT_FALSE(view->WriteBitmap(PathOf("refused.bmp").c_str()));
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_FALSE(std::filesystem::exists(PathOf("refused.bmp")));
}

TEST_F(PictureExportTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo) {
  folder.Write("old.emf", "keep me");
  files.answers = {{PathOf("old.emf"), 1}};
  Export();
  // Boxes answers No to the overwrite question, so the dialog is offered again. FileAnswers has no
  // answers left, returns false, and the old file stays.
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.shown[0].find("old.emf že obstaja"), std::string::npos);
  EXPECT_EQ(files.requests.size(), 2u) << "the dialog is offered again, and cancelled";
  const std::vector<unsigned char> kept = emf_checks::ReadBytes(PathOf("old.emf"));
  EXPECT_EQ(std::string(kept.begin(), kept.end()), "keep me");
}

TEST_F(PictureExportTest, AnUnwritableFolderIsReportedByNameAndReason) {
  for (const char* name : {"/nonexistent-folder/x.emf", "/nonexistent-folder/x.bmp"}) {
    boxes.shown.clear();
    const bool metafile = std::string(name).ends_with(".emf");
    EXPECT_FALSE(metafile ? view->WriteEnhMetafile(name) : view->WriteBitmap(name));
    ASSERT_EQ(boxes.shown.size(), 1u) << name;
    EXPECT_NE(boxes.shown[0].find(name), std::string::npos) << boxes.shown[0];
    EXPECT_NE(boxes.shown[0].find("Datoteka ali mapa ne obstaja."), std::string::npos) << boxes.shown[0];
  }
}

// The sheet of a metafile played onto a white 200 x 100 bitmap: whether the
// fixture's line (y = 50 of 100 mm) shows in black there.
bool ShowsTheLineInBlack(HENHMETAFILE picture) {
  // The line at y = 50 of 100 mm lands near pixel row 50, so rows 47 to 53 of column 100 are
  // searched to allow for rounding.
  gdi_test::Canvas canvas(200, 100);
  const RECT all{0, 0, 200, 100};
  PlayEnhMetaFile(canvas.dc(), picture, &all);
  for (int y = 47; y <= 53; ++y)
    if (canvas.At(100, y) == RGB(0, 0, 0)) return true;
  return false;
}

TEST_F(PictureExportTest, MarkedObjectsShowInTheirOwnColoursInEveryPicture) {
  // Select all marks the fixture's only line, and every picture below must still draw it in black.
  view->HandleMessage(WM_COMMAND, kSelectAll, 0);
  platform::ProcessPendingMessages();
  ASSERT_EQ(view->marked.Count(), 1);

  ASSERT_TRUE(view->WriteEnhMetafile(PathOf("file.emf").c_str()));
  const std::vector<unsigned char> file = emf_checks::ReadBytes(PathOf("file.emf"));
  // Turns the file's bytes back into a metafile handle, so the same playback check can run on it.
  HENHMETAFILE filed = SetEnhMetaFileBits(static_cast<UINT>(file.size()), file.data());
  EXPECT_TRUE(ShowsTheLineInBlack(filed)) << "the file's metafile";
  DeleteEnhMetaFile(filed);

  ASSERT_EQ(view->CopyToClipboard(), DrawingWindow::CopyResult::Copied);
  ASSERT_TRUE(OpenClipboard(nullptr));
  auto copied = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
  ASSERT_NE(copied, nullptr);
  EXPECT_TRUE(ShowsTheLineInBlack(copied)) << "the clipboard's metafile";
  CloseClipboard();

  ScriptedSize size;
  size.answerWidth = 400;
  size.answerHeight = 200;
  ASSERT_TRUE(view->WriteBitmap(PathOf("file.bmp").c_str()));
  const std::vector<unsigned char> bmp = emf_checks::ReadBytes(PathOf("file.bmp"));
  const size_t row = (400 * 3 + 3) / 4 * 4;
  ASSERT_GT(bmp.size(), 54 + row * 101);
  const size_t middle = 54 + row * 100 + 3 * 200;  // rows bottom-up, blue, green, red
  EXPECT_EQ(bmp[middle] + bmp[middle + 1] + bmp[middle + 2], 0) << "the bitmap: the line in black";
  EXPECT_EQ(view->marked.Count(), 1) << "the pictures leave the marking as it was";
}

TEST_F(PictureExportTest, ASheetWithoutSizeIsRefused) {
  // A zero-width extent is refused by both file writers, each showing one box, and the clipboard
  // picture comes back null.
  sheet->extent = BoundingBox(VPt(0, 0), VPt(0, 100));
  EXPECT_FALSE(view->WriteEnhMetafile(PathOf("flat.emf").c_str()));
  EXPECT_FALSE(view->WriteBitmap(PathOf("flat.bmp").c_str()));
  EXPECT_EQ(boxes.shown.size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(PathOf("flat.emf")));
  EXPECT_EQ(MetafilePicture(*view, PictureUse::Clipboard, nullptr), nullptr);
}

}  // namespace
