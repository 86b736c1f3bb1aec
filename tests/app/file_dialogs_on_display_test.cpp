// The program's open and save dialogs as the toolkit shows them on a real X
// display: the picture area with its "Preview" box beside the list of
// files, and Save As writing the type chosen under the name chosen. A user
// in a thread of its own clicks and types through XTest while the program's
// thread runs the dialog; what the dialog shows is read on the program's
// thread and from the screen.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QScrollBar>
#include <QTreeView>
#include <QLineEdit>
#include <QPushButton>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "app_fixture.h"
#include "dialogs/open_save_preview_dlg.h"
#include "document/doc_templates.h"
#include "document/dwg_stream.h"
#include "document/vexa_doc.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/objects/d_line.h"
#include "platform/owl/doc_manager.h"
#include "shell/doc_path_dialog.h"
#include "shell/vexa_frame.h"
#include "shell/vexa_manager.h"
#include "tests/common/real_x_driver.h"
#include "tests/common/x_input.h"
#include "tests/common/x_screen.h"
#include "tests/common/xvfb_server.h"

namespace {

using namespace std::chrono_literals;

// Runs f on the program's thread and returns its result; the program's
// thread must be serving the toolkit meanwhile (a dialog's loop, or the
// pump of WhileUserActs).
template <class F>
auto OnProgram(F f) {
  using Result = decltype(f());
  if constexpr (std::is_void_v<Result>) {
    QMetaObject::invokeMethod(qApp, f, Qt::BlockingQueuedConnection);
  } else {
    Result result{};
    QMetaObject::invokeMethod(qApp, [&] { result = f(); }, Qt::BlockingQueuedConnection);
    return result;
  }
}

// Asks until the program's answer is true, or the time is up.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = 5000ms) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!OnProgram(condition)) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(30ms);
  }
  return true;
}

QFileDialog* ShownFileDialog() { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); }

QPoint CentreOnScreen(const QWidget* widget) { return widget->mapToGlobal(widget->rect().center()); }

// A window of the program on the screen.
RECT ScreenRect(HWND hwnd) {
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  return rect;
}

// The dialogs the document manager runs, as the program makes them; the
// last one made stays known to the test.
TOpenPreviewDialog* lastDialog = nullptr;
std::unique_ptr<vcl::TOpenDialog> MakeKnownDialog(std::span<owl::TDocTemplate* const> templates,
                                                  owl::DocPathPurpose purpose) {
  std::unique_ptr<TOpenPreviewDialog> dialog =
      purpose == owl::DocPathPurpose::Save ? std::make_unique<TSavePreviewDialog>(nullptr, templates)
                                           : std::make_unique<TOpenPreviewDialog>(nullptr, templates);
  lastDialog = dialog.get();
  return dialog;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class FileDialogsOnDisplay : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    SetDocPathDialogMaker(&MakeKnownDialog);
  }
  void TearDown() override {
    InstallPreviewDialogs();
    lastDialog = nullptr;
    AppFixture::TearDown();
  }

  // Runs the main window's command while the user acts in a thread of its
  // own; the program's thread serves the toolkit until the user is done. A
  // dialog the user left open (a step failed) is cancelled, so that the
  // command ends.
  void WhileUserActs(UINT command, const std::function<void()>& user) {
    std::atomic<bool> returned{false}, done{false};
    std::thread thread([&] {
      user();
      while (!returned) {
        OnProgram([] {
          if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
          if (QFileDialog* dialog = ShownFileDialog()) dialog->reject();
        });
        std::this_thread::sleep_for(50ms);
      }
      done = true;
    });
    application->Frame()->HandleMessage(WM_COMMAND, command, 0);
    returned = true;
    while (!done) {
      platform::ProcessPendingMessages();
      std::this_thread::sleep_for(5ms);
    }
    thread.join();
    platform::ProcessPendingMessages();
  }

  // A native drawing of 120 x 80 mm with its edges and a diagonal.
  std::string WriteDrawing(const std::string& name) {
    owl::TDocManager& manager = *application->GetDocManager();
    auto* doc = dynamic_cast<VexaDoc*>(NewNativeDrawing(manager));
    EXPECT_NE(doc, nullptr);
    if (!doc) return {};
    XBlock* sheet = doc->OwnBlocks()->First();
    sheet->extent = BoundingBox(VPt(0, 0), VPt(120, 80));
    const VPt corners[] = {VPt(1, 1), VPt(119, 1), VPt(119, 79), VPt(1, 79)};
    for (int i = 0; i < 4; ++i) sheet->Add(std::make_unique<DLine>(corners[i], corners[(i + 1) % 4]));
    sheet->Add(std::make_unique<DLine>(VPt(0, 0), VPt(120, 80)));
    const std::string path = (folder / name).string();
    EXPECT_TRUE(FindDwgStream(NativeDrawingStreamId)->Write(path.c_str(), doc));
    doc->SetDirty(false);
    manager.DeleteDoc(*doc);
    return path;
  }
};

// The user ticks "Preview" and clicks a drawing in the list: the picture
// shows beside the list, on the screen.
void PreviewTheDrawing(XInput& user, const XScreen& screen, const std::string& name) {
  ASSERT_TRUE(WaitFor([] { return ShownFileDialog() && lastDialog; }));
  TOpenPreviewDialog* dialog = lastDialog;

  // The panel lies in the dialog, right of the list of files, as wide as it
  // asked to be and as high as the dialog lets it.
  struct Layout {
    QRect dialog, list;
    RECT panel{};
    bool panelShown = false;
    int columns = 0, room = 0;  // the list's columns' whole width, the room they have
    bool scrolls = false;
  };
  const Layout layout = OnProgram([&] {
    Layout seen;
    QFileDialog* shown = ShownFileDialog();
    seen.dialog = QRect(shown->mapToGlobal(QPoint(0, 0)), shown->size());
    for (QAbstractItemView* view : shown->findChildren<QAbstractItemView*>()) {
      const QString name = view->objectName();
      if ((name == "listView" || name == "treeView") && view->isVisible())
        seen.list = QRect(view->mapToGlobal(QPoint(0, 0)), view->size());
    }
    if (auto* tree = shown->findChild<QTreeView*>("treeView")) {
      seen.columns = tree->header()->length();
      seen.room = tree->viewport()->width();
      seen.scrolls = tree->horizontalScrollBar()->isVisible();
    }
    seen.panel = ScreenRect(dialog->PicturePanel->Handle());
    seen.panelShown = IsWindowVisible(dialog->PicturePanel->Handle()) != FALSE;
    return seen;
  });
  ASSERT_TRUE(layout.panelShown);
  ASSERT_FALSE(layout.list.isEmpty());
  EXPECT_GE(layout.panel.right - layout.panel.left, 169);
  EXPECT_GE(layout.panel.bottom - layout.panel.top, 200);
  EXPECT_GE(layout.panel.left, layout.list.right());
  EXPECT_GE(layout.panel.bottom, layout.list.bottom()) << "the picture area is not as high as the dialog";
  EXPECT_TRUE(layout.dialog.contains(QRect(layout.panel.left, layout.panel.top, layout.panel.right - layout.panel.left,
                                           layout.panel.bottom - layout.panel.top)));
  // At the dialog's width the list's columns show whole, unscrolled.
  EXPECT_GT(layout.columns, 0);
  EXPECT_LE(layout.columns, layout.room);
  EXPECT_FALSE(layout.scrolls);

  const RECT check = OnProgram([&] { return ScreenRect(dialog->PreviewCheck->Handle()); });
  user.ClickAt((check.left + check.right) / 2, (check.top + check.bottom) / 2);
  ASSERT_TRUE(WaitFor([&] { return dialog->PreviewCheck->Checked(); })) << "the click did not tick \"Preview\"";

  QPoint item;
  ASSERT_TRUE(WaitFor([&] {
    QFileDialog* shown = ShownFileDialog();
    for (QAbstractItemView* view : shown ? shown->findChildren<QAbstractItemView*>() : QList<QAbstractItemView*>()) {
      if (!view->isVisible() || (view->objectName() != "listView" && view->objectName() != "treeView")) continue;
      for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
        const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
        if (index.data().toString() != QString::fromStdString(name)) continue;
        item = view->viewport()->mapToGlobal(view->visualRect(index).center());
        return true;
      }
    }
    return false;
  })) << name << " is not in the list";
  user.ClickAt(item.x(), item.y());
  ASSERT_TRUE(WaitFor([&] { return dialog->PictureLabel->Caption() == " (120x80)"; }))
      << OnProgram([&] { return dialog->PictureLabel->Caption(); });

  // The picture, centred in the paint box, is the white sheet with its
  // lines.
  const RECT picture = OnProgram([&] {
    POINT box{dialog->PaintBox->Left(), dialog->PaintBox->Top()};
    ClientToScreen(dialog->PaintPanel->Handle(), &box);
    const int left = box.x + (dialog->PaintBox->Width() - 120) / 2;
    const int top = box.y + (dialog->PaintBox->Height() - 80) / 2;
    return RECT{left, top, left + 120, top + 80};
  });
  bool drawn = false;
  int white = 0, inked = 0;
  for (int attempt = 0; attempt < 50 && !drawn; ++attempt) {
    std::this_thread::sleep_for(50ms);
    white = inked = 0;
    for (uint32_t pixel : screen.Pixels(picture.left, picture.top, 120, 80)) (pixel == 0xFFFFFF ? white : inked)++;
    drawn = white > 120 * 80 / 2 && inked > 200;
  }
  EXPECT_TRUE(drawn) << white << " white and " << inked << " other pixels where the picture should be";
}

// Clicks the dialog's button of that role (accept or reject).
void PressDialogButton(XInput& user, QDialogButtonBox::ButtonRole role) {
  const QPoint at = OnProgram([role] {
    QFileDialog* shown = ShownFileDialog();
    auto* box = shown ? shown->findChild<QDialogButtonBox*>() : nullptr;
    for (QAbstractButton* button : box ? box->buttons() : QList<QAbstractButton*>())
      if (box->buttonRole(button) == role) return CentreOnScreen(button);
    return QPoint(-1, -1);
  });
  ASSERT_NE(at, QPoint(-1, -1));
  user.ClickAt(at.x(), at.y());
}

// One Save As: what the user does, and what must be written.
struct SaveAsCase {
  const char* id;
  const char* typed;     // typed over the offered name; null: left as offered
  int type;              // the file type chosen, 1-based; 0: left as shown
  const char* written;   // the file that must be written (none of that name before)
  const char* contents;  // found in it: the chosen type's own writer wrote it
};

// The templates in the dialog's order: DFT, TPL, PIC, SYB, DXF, SVG.
constexpr int kNative = 1, kDxf = 5, kSvg = 6;
const char kNativeSignature[] = "\x89\x19\x08\x07";

const SaveAsCase kSaveAsCases[] = {
    {"SVG chosen for a typed name", "soba", kSvg, "soba.SVG", "<svg"},
    {"the drawing's own type", "soba", kNative, "soba.DFT", kNativeSignature},
    {"SVG chosen for the drawing's name", nullptr, kSvg, "soba.SVG", "<svg"},
    // The dialog starts on the type chosen last (SVG; the export left the
    // drawing its soba.DFT): the name offered must not keep ".DFT".
    {"the type shown first with the drawing's name", nullptr, 0, "soba.SVG", "<svg"},
    {"DXF chosen for the drawing's name", nullptr, kDxf, "soba.DXF", "SECTION"},
    {"a typed extension of another type takes that type", "plan.DFT", 0, "plan.DFT", kNativeSignature},
};

// Closes what pops up over the dialog (the name field's completions), until
// nothing has for a while.
void DismissPopups(XInput& user) {
  for (int quiet = 0, round = 0; quiet < 4 && round < 40; ++round) {
    std::this_thread::sleep_for(50ms);
    if (OnProgram([] { return QApplication::activePopupWidget() != nullptr; })) {
      user.Key("Escape");
      quiet = 0;
    } else {
      ++quiet;
    }
  }
}

// The user types, picks the type and saves; the extension of the name
// offered is always the type shown's.
void SaveAs(XInput& user, const SaveAsCase& c, const std::vector<std::string>& extensions) {
  ASSERT_TRUE(WaitFor([] { return ShownFileDialog() != nullptr; })) << c.id;
  QFileDialog* const dialog = OnProgram([] { return ShownFileDialog(); });
  auto nameAndType = [dialog] {
    auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
    auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
    return std::make_pair(field ? field->text().toStdString() : std::string("?"), types ? types->currentIndex() : -1);
  };
  // The name's extension, when it is one of the types', is the shown one's.
  auto agrees = [&extensions](const std::pair<std::string, int>& shown) {
    const size_t dot = shown.first.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : shown.first.substr(dot + 1);
    for (size_t i = 0; i < extensions.size(); ++i)
      if (extension == extensions[i]) return static_cast<int>(i) == shown.second;
    return true;
  };
  const auto offered = OnProgram(nameAndType);
  EXPECT_TRUE(agrees(offered)) << c.id << ": the name \"" << offered.first << "\" is offered under type "
                               << offered.second + 1;

  if (c.typed) {
    const QPoint field = OnProgram([dialog] { return CentreOnScreen(dialog->findChild<QLineEdit*>("fileNameEdit")); });
    user.ClickAt(field.x(), field.y());
    user.Key("ctrl+a");
    user.Type(c.typed);
    ASSERT_TRUE(WaitFor([&] { return nameAndType().first == c.typed; })) << c.id;
    DismissPopups(user);
  }
  if (c.type) {
    const QPoint types = OnProgram([dialog] { return CentreOnScreen(dialog->findChild<QComboBox*>("fileTypeCombo")); });
    user.ClickAt(types.x(), types.y());
    ASSERT_TRUE(WaitFor([] { return QApplication::activePopupWidget() != nullptr; })) << c.id;
    user.Key("Home");
    for (int i = 1; i < c.type; ++i) user.Key("Down");
    user.Key("Return");
    ASSERT_TRUE(WaitFor([&] { return nameAndType().second == c.type - 1; })) << c.id;
    const auto after = OnProgram(nameAndType);
    EXPECT_TRUE(agrees(after)) << c.id << ": after the type changed the name is \"" << after.first << "\"";
  }
  // A name the program would not take brings a new dialog back.
  OnProgram([dialog] { dialog->setProperty("vexaAnswered", true); });
  PressDialogButton(user, QDialogButtonBox::AcceptRole);
  ASSERT_TRUE(WaitFor([] {
    QFileDialog* shown = ShownFileDialog();
    return !shown || !shown->property("vexaAnswered").toBool();
  }, 10000ms)) << c.id;
  EXPECT_FALSE(OnProgram([] { return ShownFileDialog() != nullptr; })) << c.id << ": the dialog came back";
}

// Run by the test below in a process of its own on a real display.
TEST_F(FileDialogsOnDisplay, DISABLED_OnTheDisplay) {
  if (!real_x::RunByParent()) GTEST_SKIP() << "run by FileDialogsOnDisplay.AsTheToolkitShowsThem";
  XInput user;
  XScreen screen;
  ASSERT_TRUE(user.Ok() && screen.Ok()) << "no X display with XTest";
  StartLocal();
  platform::SetFileDialogResponder(nullptr);  // the toolkit's own dialogs
  owl::TDocManager& manager = *application->GetDocManager();

  // Open: the preview beside the list of files.
  WriteDrawing("plan.DFT");
  WhileUserActs(owl::CM_FILEOPEN, [&] {
    PreviewTheDrawing(user, screen, "plan.DFT");
    PressDialogButton(user, QDialogButtonBox::RejectRole);
  });
  EXPECT_TRUE(manager.GetDocList().empty());
  std::filesystem::remove(folder / "plan.DFT");

  // Save As, case by case on one drawing.
  std::vector<std::string> extensions;
  for (owl::TDocTemplate* tpl = DocTemplates(); tpl; tpl = tpl->GetNextTemplate())
    extensions.emplace_back(tpl->GetDefaultExt());
  ASSERT_EQ(extensions, (std::vector<std::string>{"DFT", "TPL", "PIC", "SYB", "DXF", "SVG"}));
  auto* doc = dynamic_cast<VexaDoc*>(NewNativeDrawing(manager));
  ASSERT_NE(doc, nullptr);
  doc->OwnBlocks()->First()->Add(std::make_unique<DLine>(VPt(10, 10), VPt(100, 50)));
  doc->SetDirty(true);
  boxes.answer = IDYES;
  for (const SaveAsCase& c : kSaveAsCases) {
    boxes.boxes.clear();
    std::filesystem::remove(folder / c.written);
    WhileUserActs(owl::CM_FILESAVEAS, [&] { SaveAs(user, c, extensions); });
    const std::string written = ReadFile(folder / c.written);
    EXPECT_NE(written.find(c.contents), std::string::npos) << c.id << ": " << c.written << " holds "
                                                          << written.substr(0, 40);
    // Nothing of the name chosen was there: no file to replace.
    for (const ShownBox& box : boxes.boxes) ADD_FAILURE() << c.id << ": asked \"" << box.text << "\"";
  }
  EXPECT_TRUE(std::filesystem::exists(folder / "soba.css"));
}

TEST(FileDialogsOnDisplayRun, AsTheToolkitShowsThem) {
  XvfbServer server("1280x1024x24", true);
  if (server.Display().empty()) GTEST_SKIP() << "no test X server (Xvfb, see tools/install-deps.sh)";
  const real_x::ChildRun run = real_x::RunTestOnDisplay(server.Display(), "FileDialogsOnDisplay.DISABLED_OnTheDisplay", {}, 180s);
  EXPECT_TRUE(run.passed) << run.report;
}

}  // namespace
