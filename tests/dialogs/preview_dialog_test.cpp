// The open and save dialogs with a drawing preview: the picture's size,
// the element budget and its completion, the first page of a page-view
// drawing, the delay and the tick that gate every read, the type change
// that takes the typed name's extension off, and damaged files of every
// format read without a message or a crash.
#include <chrono>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <thread>

#include "dialogs/drawing_preview.h"
#include "dialogs/open_save_preview_dlg.h"
#include "dialogs/preview_form.h"
#include "document/dwg_stream.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/groups/group.h"
#include "model/model_messages.h"
#include "model/objects/d_line.h"
#include "platform/common_dialogs.h"
#include "platform/win/commdlg.h"
#include "shell/doc_path_dialog.h"
#include "tests/dialogs/dialogs_fixture.h"
#include "tests/document/every_object_class.h"

namespace {

using dialogs_test::DialogsTest;

// Pixels the preview leaves blank are white, so a drawn line shows as any other colour.
constexpr COLORREF kWhite = RGB(255, 255, 255);
// Long enough for a read that waits for the selection to rest.
constexpr std::chrono::milliseconds kPastTheDelay(TOpenPreviewDialog::kPreviewDelay + 200);

// PreviewBitmapSize gives one pixel per millimetre of the paper's extent and shrinks it to fit 800
// by 600 by the smaller of 800 / width and 600 / height, cutting fractions. For example, 1000 by
// 500 scales by 0.8 to 800 by 400, and 700 by 900 scales by 600 / 900 to 466.67, cut to 466. A
// paper that fits is not enlarged, and a side below one pixel becomes 1.
TEST(PreviewSize, IsThePaperInMillimetresFittedInto800By600) {
  struct Case {
    const char* id;
    BoundingBox paper;
    std::optional<PreviewSize> expected;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Only the extent's size counts, not its origin. A zero, infinite, NaN or overflowing side gives
  // no size: -1.7e308 to 1.7e308 is wider than a double holds.
  const Case cases[] = {
      {"A4 portrait", BoundingBox(VPt(0, 0), VPt(210, 297)), PreviewSize{210, 297}},
      {"wide", BoundingBox(VPt(0, 0), VPt(1000, 500)), PreviewSize{800, 400}},
      {"high, cut not rounded", BoundingBox(VPt(0, 0), VPt(700, 900)), PreviewSize{466, 600}},
      {"offset origin", BoundingBox(VPt(-100, 50), VPt(110, 347)), PreviewSize{210, 297}},
      {"wide but higher", BoundingBox(VPt(0, 0), VPt(900, 1000)), PreviewSize{540, 600}},
      {"tiny keeps a pixel", BoundingBox(VPt(0, 0), VPt(0.2, 0.3)), PreviewSize{1, 1}},
      {"thin strip", BoundingBox(VPt(0, 0), VPt(1e300, 1)), PreviewSize{800, 1}},
      {"zero width", BoundingBox(VPt(0, 0), VPt(0, 297)), std::nullopt},
      {"zero size", BoundingBox(VPt(5, 5), VPt(5, 5)), std::nullopt},
      {"empty block's box", BoundingBox(), std::nullopt},
      {"infinite", BoundingBox(VPt(0, 0), VPt(inf, 100)), std::nullopt},
      {"not a number", BoundingBox(VPt(0, 0), VPt(100, nan)), std::nullopt},
      {"overflowing width", BoundingBox(VPt(-1.7e308, 0), VPt(1.7e308, 10)), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(PreviewBitmapSize(c.paper), c.expected) << c.id;
}

// Counts what it is asked to read, and reads nothing.
class SpyStream : public TplDwgStream {
 public:
  explicit SpyStream(owl::TDocTemplate* tpl) : TplDwgStream(900, tpl) {}
  // Read records the path and returns false, so the dialog gets no picture from it.
  bool Read(const char* path, VexaDoc*) override {
    reads.emplace_back(path);
    return false;
  }
  std::vector<std::string> reads;
};

class RecordedModelMessages : public ModelMessageSink {
 public:
  // Keeps each model message's text so tests can assert that none was shown.
  void Show(const char*, const char* text) override { texts.emplace_back(text); }
  std::vector<std::string> texts;
};

// Answers the file dialog by running `steps` inside it, then choosing
// `chosen` (nothing: cancel).
class ScriptedFileDialog : public platform::FileDialogResponder {
 public:
  bool Answer(platform::FileDialogRequest& request) override {
    // The steps run while the dialog is open. An empty chosen then cancels; otherwise it is
    // returned as the single choice.
    if (steps) steps(request);
    if (chosen.empty()) return false;
    request.chosen = {chosen};
    return true;
  }
  std::function<void(platform::FileDialogRequest&)> steps;
  std::string chosen;
};

class PreviewDialog : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    Start();
    for (owl::TDocTemplate* tpl = DocTemplates(); tpl; tpl = tpl->GetNextTemplate()) templates.push_back(tpl);
    // The previous responder and sink are kept so TearDown can put them back.
    previousFiles_ = platform::SetFileDialogResponder(&files);
    previousSink_ = SetModelMessageSink(&modelMessages);
    // classes_ holds an EveryObjectClass for the test's length and is reset first in TearDown.
    classes_.emplace();
  }
  void TearDown() override {
    // TearDown undoes SetUp in reverse and clears the preview form runner, so a runner set by one
    // test does not reach the next.
    classes_.reset();
    SetModelMessageSink(previousSink_);
    platform::SetFileDialogResponder(previousFiles_);
    TOpenPreviewDialog::SetPreviewFormRunner(nullptr);
    DialogsTest::TearDown();
  }

  // A native drawing on a paper of width x height mm with `lines`
  // horizontal lines 1 mm apart from y = 1 up, written to name.
  std::string WriteDrawing(const std::string& name, double width, double height, int lines,
                           const std::function<void(VexaDoc&, XBlock&)>& more = {}) {
    std::unique_ptr<VexaDoc> doc(NewDrawing());
    EXPECT_NE(doc, nullptr);
    XBlock* sheet = doc->OwnBlocks()->First();
    sheet->extent = BoundingBox(VPt(0, 0), VPt(width, height));
    // Each line runs from x = 10 to width - 10 at y = i + 1, so at one pixel per mm line i lies at
    // height i + 1.
    for (int i = 0; i < lines; ++i) sheet->Add(std::make_unique<DLine>(VPt(10, i + 1), VPt(width - 10, i + 1)));
    // `more` may add groups, objects or settings before the drawing is written.
    if (more) more(*doc, *sheet);
    const std::string path = File(name);
    EXPECT_TRUE(FindDwgStream(NativeDrawingStreamId)->Write(path.c_str(), doc.get()));
    // The document is released from the unique_ptr and handed to the manager's DeleteDoc, so only
    // the manager deletes it.
    manager_->DeleteDoc(*doc.release());
    return path;
  }

  // Pixel (x, y) of the picture in drawing millimetres (one pixel each).
  static COLORREF PictureAt(const TOpenPreviewDialog& dialog, double x, double y) {
    const vcl::TBitmap& bitmap = dialog.Picture.Bitmap;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap.Handle());
    // Bitmap rows run top down while drawing y grows upward, so y is flipped: on a 297-high
    // picture, y = 2 reads row 294.
    const COLORREF color = GetPixel(dc, static_cast<int>(x), bitmap.Height() - 1 - static_cast<int>(y));
    SelectObject(dc, old);
    DeleteDC(dc);
    return color;
  }

  // Pumps messages until the condition holds or `limit` has passed.
  static bool WaitFor(const std::function<bool()>& condition,
                      std::chrono::milliseconds limit = std::chrono::milliseconds(2000)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition() && std::chrono::steady_clock::now() < end) {
      platform::ProcessPendingMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Returns the condition's last value; with a condition that is never true, it just pumps
    // messages for the whole limit.
    return condition();
  }

  // The preview dialog for an open over the program's templates, run with
  // the scripted answer.
  bool RunOpen(TOpenPreviewDialog& dialog, int filterIndex = 1) {
    std::string filter;
    // Each template adds "description|pattern|", a common dialog filter pair, and FilterIndex
    // counts these pairs from 1.
    for (owl::TDocTemplate* tpl : templates)
      filter += std::string(tpl->GetDescription()) + "|" + tpl->GetFileFilter() + "|";
    dialog.Filter = filter;
    dialog.FilterIndex = filterIndex;
    dialog.InitialDir = Folder().string();
    return dialog.Execute();
  }

  std::vector<owl::TDocTemplate*> templates;
  ScriptedFileDialog files;
  RecordedModelMessages modelMessages;

 private:
  platform::FileDialogResponder* previousFiles_ = nullptr;
  ModelMessageSink* previousSink_ = nullptr;
  std::optional<doc_test::EveryObjectClass> classes_;
};

TEST_F(PreviewDialog, TheManagerGetsThePreviewDialogsOnceInstalled) {
  // Before InstallPreviewDialogs, Open gives no preview dialog. After it, Open gives a
  // TOpenPreviewDialog that is not a save one, and Save gives a TSavePreviewDialog. Dialogs
  // already made keep their type after RemovePreviewDialogs.
  EXPECT_EQ(dynamic_cast<TOpenPreviewDialog*>(MakeDocPathDialog(templates, owl::DocPathPurpose::Open).get()), nullptr);
  InstallPreviewDialogs();
  auto open = MakeDocPathDialog(templates, owl::DocPathPurpose::Open);
  auto save = MakeDocPathDialog(templates, owl::DocPathPurpose::Save);
  RemovePreviewDialogs();
  EXPECT_NE(dynamic_cast<TOpenPreviewDialog*>(open.get()), nullptr);
  EXPECT_EQ(dynamic_cast<TSavePreviewDialog*>(open.get()), nullptr);
  EXPECT_NE(dynamic_cast<TSavePreviewDialog*>(save.get()), nullptr);
}

TEST_F(PreviewDialog, ASettledSelectionShowsTheDrawingWithItsSize) {
  const std::string path = WriteDrawing("a4.DFT", 210, 297, 3);
  TOpenPreviewDialog dialog(nullptr, templates);
  files.chosen = path;
  files.steps = [&](platform::FileDialogRequest& request) {
    // All of this runs inside the open dialog, with the panel placed in extensionHost.
    ASSERT_NE(request.extensionHost, nullptr);
    EXPECT_FALSE(dialog.PreviewButton->Glyph.Empty());
    // The panel lies in the host: picture area, button right of the label.
    EXPECT_EQ(GetParent(dialog.PicturePanel->Handle()), request.extensionHost);
    // The button's right edge is 2 pixels inside the paint panel's right edge.
    EXPECT_EQ(dialog.PreviewButton->Left() + dialog.PreviewButton->Width(),
              dialog.PaintPanel->Left() + dialog.PaintPanel->Width() - 2);
    EXPECT_EQ(dialog.PictureLabel->Caption(), "Slika:");
    EXPECT_EQ(dialog.PreviewCheck->Caption(), "Predogled");
    EXPECT_EQ(dialog.PreviewButton->Hint, "Predogled");
    // Unticked and without a picture, the preview button is off.
    EXPECT_FALSE(dialog.PreviewButton->Enabled());
    dialog.PreviewCheck->SetChecked(true);
    // The selection reaches the dialog through SelectionChanged, and the picture appears only
    // after the delay.
    request.extension->SelectionChanged(path);
    ASSERT_TRUE(WaitFor([&] { return !dialog.Picture.Bitmap.Empty(); }));
    // The label shows the picture's size, here the A4 paper's 210 by 297, unscaled.
    EXPECT_EQ(dialog.PictureLabel->Caption(), " (210x297)");
    EXPECT_TRUE(dialog.PreviewButton->Enabled());
    EXPECT_FALSE(dialog.PreviewIncomplete());
    // (100, 2) lies on the second line; (100, 150) is far above the lines at y = 1, 2 and 3.
    EXPECT_NE(PictureAt(dialog, 100, 2), kWhite);
    EXPECT_EQ(PictureAt(dialog, 100, 150), kWhite);
    // A folder or a missing file takes the picture away.
    request.extension->SelectionChanged(Folder().string());
    ASSERT_TRUE(WaitFor([&] { return dialog.Picture.Bitmap.Empty(); }));
    EXPECT_EQ(dialog.PictureLabel->Caption(), "Slika:");
    EXPECT_FALSE(dialog.PreviewButton->Enabled());
  };
  ASSERT_TRUE(RunOpen(dialog));
  // files.chosen makes the dialog return the path as FileName, and no message box may have
  // appeared.
  EXPECT_EQ(dialog.FileName, path);
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(PreviewDialog, ReadsWaitForTheSelectionToRestAndForTheTick) {
  owl::TDocTemplate* chain = nullptr;
  // An empty chain and a spy template with the SPY pattern give a dialog whose only reader is
  // SpyStream.
  VexaDocTemplate spyTemplate("Spy", "*.SPY", nullptr, "SPY", 0, chain);
  SpyStream spy(&spyTemplate);
  // The files hold native drawings, but the spy reads none of them.
  const std::string a = WriteDrawing("a.SPY", 100, 100, 1), b = WriteDrawing("b.SPY", 100, 100, 1);
  owl::TDocTemplate* only[] = {&spyTemplate};
  TOpenPreviewDialog dialog(nullptr, only);
  files.steps = [&](platform::FileDialogRequest& request) {
    // Unticked: no file is read at all.
    request.extension->SelectionChanged(a);
    // Pumping past the delay with the box unticked must leave the spy unread.
    WaitFor([] { return false; }, kPastTheDelay);
    EXPECT_TRUE(spy.reads.empty());
    // Ticking reads the selected file once it rested.
    dialog.PreviewCheck->SetChecked(true);
    // Ticking does not read at once; the read follows after the delay.
    EXPECT_TRUE(spy.reads.empty());
    ASSERT_TRUE(WaitFor([&] { return !spy.reads.empty(); }));
    EXPECT_EQ(spy.reads, std::vector<std::string>{a});
    // Moving over a file to the next reads only the one it rests on.
    const auto moved = std::chrono::steady_clock::now();
    // b and a are selected back to back. Only a, the last, is read, and not before nine tenths of
    // the delay have passed since the change.
    request.extension->SelectionChanged(b);
    request.extension->SelectionChanged(a);
    ASSERT_TRUE(WaitFor([&] { return spy.reads.size() == 2; }));
    // The toolkit's timers may fire a few per cent early.
    EXPECT_GE(std::chrono::steady_clock::now() - moved,
              std::chrono::milliseconds(TOpenPreviewDialog::kPreviewDelay * 9 / 10));
    // Another wait past the delay shows that b was never read and that a was read only twice in
    // all.
    WaitFor([] { return false; }, kPastTheDelay);
    EXPECT_EQ(spy.reads, (std::vector<std::string>{a, a}));
    // A reader that fails gives no picture.
    EXPECT_EQ(dialog.PictureLabel->Caption(), "Slika:");
    EXPECT_FALSE(dialog.PreviewButton->Enabled());
  };
  dialog.Filter = "Spy|*.SPY";
  // With no chosen file, Execute reports a cancel.
  EXPECT_FALSE(dialog.Execute());
}

TEST_F(PreviewDialog, MoreThanTheBudgetDrawsPartlyAndEnlargingCompletesIt) {
  constexpr int kLines = 250;
  // 250 lines on a 300 by 260 paper exceed the element budget. Lines up to y = kElementBudget are
  // drawn, the next one and the last are not, and PreviewIncomplete reports it.
  const std::string path = WriteDrawing("many.DFT", 300, 260, kLines);
  TOpenPreviewDialog dialog(nullptr, templates);
  dialog.PreviewCheck->SetChecked(true);
  ASSERT_TRUE(dialog.RenderDrawingPreview(path));
  ASSERT_TRUE(dialog.PreviewIncomplete());
  EXPECT_NE(PictureAt(dialog, 150, 1), kWhite);
  EXPECT_NE(PictureAt(dialog, 150, DrawingPreview::kElementBudget), kWhite);
  EXPECT_EQ(PictureAt(dialog, 150, DrawingPreview::kElementBudget + 1), kWhite);
  EXPECT_EQ(PictureAt(dialog, 150, kLines), kWhite);

  // The runner is a lambda without captures, so it reports through statics, reset here in case an
  // earlier run left them set.
  static int shown = 0;
  static SIZE shownSize{};
  shown = 0;
  TOpenPreviewDialog::SetPreviewFormRunner([](TOpenPreviewDialog& d) {
    ++shown;
    shownSize = SIZE{d.Picture.Bitmap.Width(), d.Picture.Bitmap.Height()};
  });
  // PreviewClick draws the whole drawing and hands the dialog to the runner once, at the paper's
  // 300 by 260.
  dialog.PreviewClick(nullptr);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(shownSize.cx, 300);
  EXPECT_EQ(shownSize.cy, 260);
  EXPECT_FALSE(dialog.PreviewIncomplete());
  EXPECT_NE(PictureAt(dialog, 150, DrawingPreview::kElementBudget + 1), kWhite);
  EXPECT_NE(PictureAt(dialog, 150, kLines), kWhite);
}

TEST_F(PreviewDialog, TheEnlargedPictureFitsItsFormAndEscapeClosesIt) {
  const std::string path = WriteDrawing("big.DFT", 300, 260, 3);
  TOpenPreviewDialog dialog(nullptr, templates);
  dialog.PreviewCheck->SetChecked(true);
  ASSERT_TRUE(dialog.RenderDrawingPreview(path));
  dialogs_test::Scripted<TPreviewForm> form(nullptr, dialog.Picture.Bitmap);
  EXPECT_EQ(form.Name(), "PreviewForm");
  EXPECT_EQ(form.Caption(), "Predogled");
  ASSERT_EQ(form.Image->Picture.Bitmap.Width(), 300);
  ASSERT_EQ(form.Image->Picture.Bitmap.Height(), 260);
  // The picture, the panel's border of 5 on each side and 10 more.
  EXPECT_EQ(form.ClientWidth(), 300 + 2 * 5 + 10);
  EXPECT_EQ(form.ClientHeight(), 260 + 2 * 5 + 10);
  // Character 27 is Escape; sent while RunModal runs, it ends the form with mrCancel.
  const int result = form.RunModal([&] { SendMessage(form.Handle(), WM_CHAR, 27, 0); });
  EXPECT_EQ(result, vcl::mrCancel);
}

TEST_F(PreviewDialog, ADrawingSavedForPageViewShowsItsFirstPage) {
  // Two groups hold one line each. With openInGroupView set, only the first group's line at y = 20
  // is drawn and y = 60 stays white; without it, both lines are drawn.
  for (const bool pageView : {true, false}) {
    SCOPED_TRACE(pageView ? "page view" : "whole drawing");
    const std::string path = WriteDrawing("pages.DFT", 200, 100, 0, [&](VexaDoc& doc, XBlock& sheet) {
      doc.openInGroupView = pageView ? 1 : 0;
      auto* first = new Group("Stran 1");
      auto* second = new Group("Stran 2");
      doc.groups.Append(first);
      doc.groups.Append(second);
      DObject* a = sheet.Add(std::make_unique<DLine>(VPt(10, 20), VPt(190, 20)));
      DObject* b = sheet.Add(std::make_unique<DLine>(VPt(10, 60), VPt(190, 60)));
      static_cast<DLine*>(a)->AddToGroup(typeid(DLine), first, CurrentSupervisor());
      static_cast<DLine*>(b)->AddToGroup(typeid(DLine), second, CurrentSupervisor());
    });
    TOpenPreviewDialog dialog(nullptr, templates);
    dialog.PreviewCheck->SetChecked(true);
    ASSERT_TRUE(dialog.RenderDrawingPreview(path));
    EXPECT_NE(PictureAt(dialog, 100, 20), kWhite);
    EXPECT_EQ(PictureAt(dialog, 100, 60) == kWhite, pageView);
  }
}

TEST_F(PreviewDialog, APaperWithoutSizeGivesNoPicture) {
  // A width of 0 or -50 mm gives no preview size. Rendering fails, the bitmap stays empty and no
  // message box appears.
  for (const double side : {0.0, -50.0}) {
    const std::string path = WriteDrawing("flat.DFT", side, 100, 2);
    TOpenPreviewDialog dialog(nullptr, templates);
    dialog.PreviewCheck->SetChecked(true);
    EXPECT_FALSE(dialog.RenderDrawingPreview(path)) << side;
    EXPECT_TRUE(dialog.Picture.Bitmap.Empty()) << side;
  }
  EXPECT_TRUE(boxes.texts.empty());
}

// WithoutTemplateExtension drops an extension only when a template uses it, regardless of case
// ("plan.dxf"), and only from the last path part. So "mapa.DFT/plan" keeps its folder's ".DFT",
// and ".v2", which is no template's, stays.
TEST_F(PreviewDialog, AnotherTypeTakesOnlyATemplatesExtensionOffTheTypedName) {
  const std::string longName = std::string(60, 'n') + ".TPL";
  struct Case {
    std::string typed;
    std::string expected;
  };
  const Case cases[] = {
      {"plan.DFT", "plan"},
      {"plan.dxf", "plan"},
      {longName, std::string(60, 'n')},
      {"načrt.v2", "načrt.v2"},
      {"mapa.DFT/plan", "mapa.DFT/plan"},
      {"a.b\\plan.pic", "a.b\\plan"},
      {"plan", "plan"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(WithoutTemplateExtension(c.typed, templates), c.expected) << c.typed;

  // In the running dialog: the field loses the extension, the default
  // extension follows the type, and the picture goes.
  TOpenPreviewDialog dialog(nullptr, templates);
  std::vector<std::string> typed;
  files.steps = [&](platform::FileDialogRequest& request) {
    for (const char* name : {"risba.DFT", "risba.v2"}) {
      // Each name is typed into the request, the type is switched to 5 and the field's text is
      // kept: "risba.DFT" loses ".DFT", while "risba.v2" stays whole.
      request.fileName = name;
      request.extension->TypeChanged(5);
      typed.push_back(request.fileName);
    }
  };
  EXPECT_FALSE(RunOpen(dialog));
  EXPECT_EQ(typed, (std::vector<std::string>{"risba", "risba.v2"}));
  // Type 5 makes DXF the default extension.
  EXPECT_EQ(dialog.DefaultExt, "DXF");
}

TEST_F(PreviewDialog, ThePanelHostReadsAndSetsTheTypedName) {
  class Reader : public platform::FileDialogExtension {
   public:
    SIZE Size() const override { return SIZE{50, 50}; }
    // Create gets the host window and reads and sets the name field through the common dialog's
    // CDM messages.
    void Create(HWND host) override {
      char small[4];
      // CDM_GETSPEC returns the length the name needs, "risba.DFT" plus its terminating zero,
      // which is 10. It copies only what fits: three characters and a zero, "ris".
      needed = SendMessage(host, CDM_GETSPEC, sizeof small, reinterpret_cast<LPARAM>(small));
      truncated = small;
      // edt1 is the name field and takes the text; any other id is refused.
      EXPECT_TRUE(SendMessage(host, CDM_SETCONTROLTEXT, edt1, reinterpret_cast<LPARAM>("novo ime")));
      EXPECT_FALSE(SendMessage(host, CDM_SETCONTROLTEXT, edt1 + 1, reinterpret_cast<LPARAM>("drugo")));
    }
    LRESULT needed = 0;
    std::string truncated;
  } reader;
  std::string seen;
  // The steps run after the extension was created, so they see the name it set.
  files.steps = [&](platform::FileDialogRequest& request) { seen = request.fileName; };
  char file[64] = "risba.DFT";
  OPENFILENAME ofn;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.extension = &reader;
  // With no chosen file, GetOpenFileName returns false.
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_EQ(reader.needed, 10);
  EXPECT_EQ(reader.truncated, "ris");
  EXPECT_EQ(seen, "novo ime");
}

// Every input of the fuzzing corpora of the drawing formats goes through
// the preview quietly.
TEST_F(PreviewDialog, DamagedFilesOfEveryFormatPreviewWithoutAMessage) {
  struct Corpus {
    const char* folder;
    // Each corpus folder goes with the number of the template whose reader it feeds.
    int templateNumber;
  };
  int files = 0, pictures = 0;
  for (const Corpus corpus : {Corpus{"native_drawing", 0}, Corpus{"zorbo_drawing", 2}, Corpus{"dxf_drawing", 4}}) {
    // A dialog with only that template, so every file goes to its format's reader.
    owl::TDocTemplate* only[] = {TemplateNumber(corpus.templateNumber)};
    TOpenPreviewDialog dialog(nullptr, only);
    dialog.PreviewCheck->SetChecked(true);
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(VEXA_FUZZ_CORPUS) / corpus.folder)) {
      ++files;
      if (dialog.RenderDrawingPreview(entry.path().string())) ++pictures;
      // A message box, model message or shown UI stops the test at the first file that caused it,
      // naming its path.
      ASSERT_TRUE(boxes.texts.empty()) << entry.path();
      ASSERT_TRUE(modelMessages.texts.empty()) << entry.path();
      ASSERT_TRUE(ui_.shown.empty()) << entry.path();
    }
  }
  // More than 1000 files show the corpora were found, and at least one picture shows that reading
  // still succeeds.
  EXPECT_GT(files, 1000);
  EXPECT_GT(pictures, 0);
}

}  // namespace
