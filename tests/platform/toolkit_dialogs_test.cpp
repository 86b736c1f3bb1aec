// The toolkit's own colour and file dialogs and pop-up menus, answered by
// a timer that acts on them as a user would.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDateTime>
#include <QAbstractButton>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/common_dialogs.h"
#include "platform/qt/file_list_texts.h"
#include "platform/qt/toolkit_texts.h"
#include "platform/toolkit.h"
#include "platform/win/commdlg.h"
#include "platform/win/windows.h"
#include "tests/common/temp_folder.h"

namespace {

// Runs `act` on the modal dialog (or pop-up) once it shows.
template <class Widget, class Act>
void WhenShown(Act act) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
    QWidget* shown = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activePopupWidget();
    if (auto* widget = qobject_cast<Widget*>(shown)) {
      timer->stop();
      timer->deleteLater();
      act(widget);
    }
  });
  timer->start(5);
}

class Panel : public platform::FileDialogExtension {
 public:
  SIZE Size() const override { return SIZE{120, 150}; }
  void Create(HWND h) override { host = h; }
  void Closed() override { closed = true; }
  HWND host = nullptr;
  bool closed = false;
};

TEST(ToolkitDialogs, FileDialogWithThePanelChoosesAFile) {
  TempFolder folder;
  folder.Write("plan.dft", "x");
  std::string start = folder.Path().string();
  char file[260] = "";
  Panel panel;
  OPENFILENAME ofn;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrInitialDir = start.c_str();
  ofn.lpstrFilter = "Risbe\0*.dft\0";
  ofn.Flags = OFN_FILEMUSTEXIST;
  ofn.extension = &panel;
  WhenShown<QFileDialog>([](QFileDialog* dialog) {
    dialog->selectFile("plan.dft");
    QMetaObject::invokeMethod(dialog, "accept");
  });
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_EQ(std::string(file), start + "/plan.dft");
  EXPECT_NE(panel.host, nullptr);
  EXPECT_TRUE(panel.closed);
  EXPECT_FALSE(IsWindow(panel.host));

  WhenShown<QFileDialog>([](QFileDialog* dialog) { QMetaObject::invokeMethod(dialog, "reject"); });
  EXPECT_FALSE(GetSaveFileName(&ofn));
}

// The panel reads and sets the name typed in the dialog's own field.
TEST(ToolkitDialogs, ThePanelReadsAndSetsTheTypedName) {
  TempFolder folder;
  std::string start = folder.Path().string();
  char file[260] = "plan.dft";
  Panel panel;
  OPENFILENAME ofn;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrInitialDir = start.c_str();
  ofn.lpstrFilter = "Risbe\0*.dft\0";
  ofn.extension = &panel;
  std::string read;
  WhenShown<QFileDialog>([&panel, &read](QFileDialog* dialog) {
    auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(field, nullptr);
    field->setText(QString::fromUtf16(u"načrt.dft"));
    char typed[64] = {};
    SendMessage(panel.host, CDM_GETSPEC, sizeof typed, reinterpret_cast<LPARAM>(typed));
    read = typed;
    SendMessage(panel.host, CDM_SETCONTROLTEXT, edt1, reinterpret_cast<LPARAM>("načrt"));
    EXPECT_EQ(field->text(), QString::fromUtf16(u"načrt"));
    QMetaObject::invokeMethod(dialog, "reject");
  });
  EXPECT_FALSE(GetSaveFileName(&ofn));
  EXPECT_EQ(read, "načrt.dft");
}

// Each file type names its patterns once: a description that ends in them
// already shows as it stands (the picture export's, the settings form's),
// one without them gets them added, as the toolkit takes them from there.
TEST(ToolkitDialogs, EachFileTypeNamesItsPatternsOnce) {
  const char filter[] =
      "Windows Enhanced Metafiles(*.emf)\0*.emf\0Windows Bitmaps(*.bmp)\0*.bmp\0"
      "vexaCAD predloge (*.tpl)\0*.tpl\0Vse datoteke (*.*)\0*.*\0"
      "Risbe\0*.dft;*.dxf\0Slike (*.emf)\0*.emf;*.wmf\0";
  const QStringList shownTypes{"Windows Enhanced Metafiles(*.emf)", "Windows Bitmaps(*.bmp)",
                               "vexaCAD predloge (*.tpl)",          "Vse datoteke (*.*)",
                               "Risbe (*.dft *.dxf)",               "Slike (*.emf) (*.emf *.wmf)"};
  char file[260] = "";
  OPENFILENAME ofn;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrFilter = filter;
  ofn.nFilterIndex = 2;
  QStringList shown;
  QString chosen;
  QStringList listed;
  WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    shown = dialog->nameFilters();
    chosen = dialog->selectedNameFilter();
    if (auto* types = dialog->findChild<QComboBox*>("fileTypeCombo"))
      for (int i = 0; i < types->count(); ++i) listed << types->itemText(i);
    QMetaObject::invokeMethod(dialog, "reject");
  });
  EXPECT_FALSE(GetSaveFileName(&ofn));
  const std::string expected = shownTypes.join('|').toStdString();
  EXPECT_EQ(shown.join('|').toStdString(), expected);
  EXPECT_EQ(listed.join('|').toStdString(), expected) << "what the user reads";
  EXPECT_EQ(chosen.toStdString(), shownTypes[1].toStdString());
}

TEST(ToolkitDialogs, SaveDialogSpeaksSlovenian) {
  char file[260] = "";
  OPENFILENAME ofn;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrFilter = "Risbe\0*.dft\0";
  QStringList labels, buttons;
  WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    for (QLabel* label : dialog->findChildren<QLabel*>()) labels << label->text();
    for (QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>()) {
      for (QAbstractButton* button : box->buttons()) buttons << button->text();
    }
    QMetaObject::invokeMethod(dialog, "reject");
  });
  EXPECT_FALSE(GetSaveFileName(&ofn));
  for (const char16_t* label : {u"Išči v:", u"Ime &datoteke:", u"Datoteke vrste:"}) {
    EXPECT_TRUE(labels.contains(QString::fromUtf16(label))) << labels.join('|').toStdString();
  }
  for (const char16_t* button : {u"&Shrani", u"Prekliči"}) {
    EXPECT_TRUE(buttons.contains(QString::fromUtf16(button))) << buttons.join('|').toStdString();
  }
  // The standard buttons of message boxes too.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString::fromUtf16(u"&Da"));
}

// The list of files names sizes, kinds and dates in Slovenian, numbers
// with the decimal point, whatever the toolkit's locale would write.
TEST(ToolkitDialogs, TheListOfFilesSpeaksSlovenian) {
  TempFolder folder;
  folder.Write("plan.dft", "abc");
  folder.Write("velika.bin", std::string(9000, 'x'));
  folder.Write("README", "a");
  std::filesystem::create_directory(folder.Path() / "mapa");
  std::string start = folder.Path().string();
  char file[260] = "";
  OPENFILENAME ofn;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrInitialDir = start.c_str();
  ofn.lpstrFilter = "Vse\0*\0";
  std::map<QString, QStringList> rows;
  WhenShown<QFileDialog>([&rows](QFileDialog* dialog) {
    auto* timer = new QTimer(dialog);
    QObject::connect(timer, &QTimer::timeout, dialog, [&rows, dialog, timer] {
      auto* view = dialog->findChild<QAbstractItemView*>("treeView");
      if (!view) return;
      const QAbstractItemModel* model = view->model();
      rows.clear();
      for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        QStringList texts;
        for (int column = 1; column < 4; ++column)
          texts << model->index(row, column, view->rootIndex()).data().toString();
        rows[model->index(row, 0, view->rootIndex()).data().toString()] = texts;
      }
      // The toolkit reads the folder and the files' details on its own.
      if (rows.size() < 4 || rows[QStringLiteral("velika.bin")].value(0).isEmpty()) return;
      timer->stop();
      QMetaObject::invokeMethod(dialog, "reject");
    });
    timer->start(10);
  });
  EXPECT_FALSE(GetOpenFileName(&ofn));
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[QStringLiteral("plan.dft")].mid(0, 2), (QStringList{QStringLiteral("3 bajti"), QStringLiteral("Datoteka DFT")}));
  EXPECT_EQ(rows[QStringLiteral("velika.bin")].mid(0, 2), (QStringList{QStringLiteral("8.79 KiB"), QStringLiteral("Datoteka BIN")}));
  EXPECT_EQ(rows[QStringLiteral("README")].mid(0, 2), (QStringList{QStringLiteral("1 bajt"), QStringLiteral("Datoteka")}));
  EXPECT_EQ(rows[QStringLiteral("mapa")].mid(0, 2), (QStringList{QString(), QStringLiteral("Mapa")}));
  // Day, month and year in numbers, the time to the minute.
  const QDateTime now = QDateTime::currentDateTime();
  const QString today = QStringLiteral("%1. %2. %3 ").arg(now.date().day()).arg(now.date().month()).arg(now.date().year());
  EXPECT_TRUE(rows[QStringLiteral("plan.dft")].value(2).startsWith(today)) << rows[QStringLiteral("plan.dft")].value(2).toStdString();
}

// Sizes in words that agree with the number, larger ones with the decimal
// point.
TEST(ToolkitDialogs, FileSizesAreWrittenInSlovenian) {
  const std::pair<qint64, const char*> cases[] = {
      {0, "0 bajtov"},          {1, "1 bajt"},        {2, "2 bajta"},           {4, "4 bajti"},
      {5, "5 bajtov"},          {101, "101 bajt"},    {102, "102 bajta"},       {111, "111 bajtov"},
      {1023, "1023 bajtov"},    {1536, "1.50 KiB"},   {5 << 20, "5.00 MiB"},    {qint64{3} << 30, "3.00 GiB"},
      // The unit follows the number rounded: just below the next unit is
      // 1.00 of it; TiB is the largest.
      {1048570, "1023.99 KiB"},
      {1048571, "1.00 MiB"},
      {(1 << 20) - 1, "1.00 MiB"},
      {(qint64{1} << 30) - 1, "1.00 GiB"},
      {(qint64{1} << 40) - 1, "1.00 TiB"},
      {(qint64{1} << 50) - 1, "1024.00 TiB"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(platform::qt::FileSizeText(bytes).toStdString(), text) << bytes;
}

// A new profile: what the toolkit's dialogs remember goes to a folder of
// the test's own while it lives.
class NewProfile {
 public:
  NewProfile() { SetPath(QString::fromStdString(folder_.Path().string())); }
  ~NewProfile() { SetPath(previous_); }
  NewProfile(const NewProfile&) = delete;
  NewProfile& operator=(const NewProfile&) = delete;

 private:
  static void SetPath(const QString& path) { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path); }
  TempFolder folder_;
  QString previous_ = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
};

// The widths of the size, kind and date columns of the list, and the widths
// the toolkit finds their rows and their headers need, once the folder has
// been read; the columns' whole width and the room the list gives them, and
// whether the list scrolls sideways. `user` then acts on the header before
// the dialog closes.
struct ColumnWidths {
  std::vector<int> shown, needed, headers;
  int length = 0, room = 0;
  bool scrolls = false;
};

ColumnWidths ListColumnWidths(const std::string& folder, const std::function<void(QHeaderView&)>& user = {},
                              platform::FileDialogExtension* extension = nullptr) {
  char file[260] = "";
  OPENFILENAME ofn;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrInitialDir = folder.c_str();
  ofn.lpstrFilter = "Risbe\0*.dft;*.dxf\0Vse\0*\0";
  ofn.extension = extension;
  ColumnWidths widths;
  WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    auto* timer = new QTimer(dialog);
    QObject::connect(timer, &QTimer::timeout, dialog, [&, dialog, timer] {
      auto* view = dialog->findChild<QTreeView*>("treeView");
      if (!view) return;
      const QAbstractItemModel* model = view->model();
      const int rows = model->rowCount(view->rootIndex());
      if (rows < 4) return;
      for (int row = 0; row < rows; ++row)
        if (model->index(row, 3, view->rootIndex()).data().toString().isEmpty()) return;
      timer->stop();
      const auto* items = static_cast<const QAbstractItemView*>(view);
      for (int column = 1; column < 4; ++column) {
        widths.shown.push_back(view->header()->sectionSize(column));
        widths.needed.push_back(items->sizeHintForColumn(column));
        widths.headers.push_back(view->header()->sectionSizeHint(column));
      }
      widths.length = view->header()->length();
      widths.room = view->viewport()->width();
      widths.scrolls = view->horizontalScrollBar()->isVisible();
      if (user) user(*view->header());
      QMetaObject::invokeMethod(dialog, "reject");
    });
    timer->start(10);
  });
  EXPECT_FALSE(GetOpenFileName(&ofn));
  return widths;
}

// On a new profile the size, kind and date columns are as wide as the
// texts of their rows need; a column the user made wider stays so in the
// next dialog.
TEST(ToolkitDialogs, TheListsColumnsFitTheirTextsAndKeepAWiderOne) {
  NewProfile profile;
  TempFolder folder;
  folder.Write("plan.dft", std::string(1023, 'x'));       // "1023 bajtov"
  folder.Write("velika.dxf", std::string(1048570, 'x'));  // "1023.99 KiB"
  QFile late(QString::fromStdString(folder.Write("pozno.dft", "x").string()));
  ASSERT_TRUE(late.open(QIODevice::ReadWrite));
  ASSERT_TRUE(late.setFileTime(QDateTime(QDate(2026, 12, 28), QTime(23, 59)), QFileDevice::FileModificationTime));
  late.close();
  std::filesystem::create_directory(folder.Path() / "mapa");

  const ColumnWidths first = ListColumnWidths(folder.Path().string(), [](QHeaderView& header) {
    header.resizeSection(1, header.sectionSize(1) + 40);
  });
  ASSERT_EQ(first.shown.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_GE(first.shown[i], first.needed[i]) << "column " << i + 1;
  const ColumnWidths next = ListColumnWidths(folder.Path().string());
  ASSERT_EQ(next.shown.size(), 3u);
  EXPECT_EQ(next.shown[0], first.shown[0] + 40);
}

// At the dialog's default width every column shows whole, headers too:
// without the program's panel and with it.
TEST(ToolkitDialogs, AtTheDefaultWidthEveryColumnShowsWhole) {
  TempFolder folder;
  folder.Write("plan.dft", std::string(1023, 'x'));
  folder.Write("velika.dxf", std::string(1048570, 'x'));
  folder.Write("pozno.dft", "x");
  std::filesystem::create_directory(folder.Path() / "mapa");
  class PreviewSized : public Panel {
    SIZE Size() const override { return SIZE{169, 200}; }
  };
  PreviewSized panel;
  for (platform::FileDialogExtension* extension : {static_cast<platform::FileDialogExtension*>(nullptr),
                                                    static_cast<platform::FileDialogExtension*>(&panel)}) {
    SCOPED_TRACE(extension ? "with the panel" : "without a panel");
    NewProfile profile;
    const ColumnWidths widths = ListColumnWidths(folder.Path().string(), {}, extension);
    ASSERT_EQ(widths.shown.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_GE(widths.shown[i], widths.needed[i]) << "column " << i + 1;
      EXPECT_GE(widths.shown[i], widths.headers[i]) << "the header of column " << i + 1;
    }
    EXPECT_LE(widths.length, widths.room);
    EXPECT_FALSE(widths.scrolls);
  }
}

TEST(ToolkitDialogs, WithoutTheCatalogueTheToolkitSpeaksEnglish) {
  TempFolder empty;
  platform::qt::ToolkitTexts texts;
  EXPECT_FALSE(texts.Load(QString::fromStdString(empty.Path().string())));
  EXPECT_TRUE(texts.translate("QPlatformTheme", "Cancel").isEmpty());
}

TEST(ToolkitDialogs, ColorDialogAndPopupMenu) {
  COLORREF custom[16] = {};
  CHOOSECOLOR choose;
  choose.rgbResult = RGB(1, 2, 3);
  choose.Flags = CC_RGBINIT;
  choose.lpCustColors = custom;
  WhenShown<QColorDialog>([](QColorDialog* dialog) {
    dialog->setCurrentColor(QColor(10, 20, 30));
    dialog->accept();
  });
  ASSERT_TRUE(ChooseColor(&choose));
  EXPECT_EQ(choose.rgbResult, RGB(10, 20, 30));

  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, 11, "Prvi");
  AppendMenu(menu, MF_STRING, 12, "Drugi");
  WhenShown<QMenu>([](QMenu* popup) { popup->actions().at(1)->trigger(); popup->close(); });
  // The toolkit's own menu, not the tests' default answer.
  platform::PopupMenuResponder* answer = platform::SetPopupMenuResponder(nullptr);
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 10, 10, 0, nullptr, nullptr), 12);
  platform::SetPopupMenuResponder(answer);
  DestroyMenu(menu);
}


// Every text a window of the toolkit shows: title, labels, buttons, group
// and tab titles and the entries of its lists.
QStringList ShownTexts(QWidget* top) {
  QStringList texts{top->windowTitle()};
  for (QLabel* label : top->findChildren<QLabel*>()) texts << label->text();
  for (QAbstractButton* button : top->findChildren<QAbstractButton*>()) texts << button->text();
  for (QGroupBox* group : top->findChildren<QGroupBox*>()) texts << group->title();
  for (QTabWidget* tabs : top->findChildren<QTabWidget*>()) {
    for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
  }
  for (QComboBox* box : top->findChildren<QComboBox*>()) {
    for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
  }
  return texts;
}

// The print dialog, its printer properties and the colour dialog show no
// English words where the toolkit's catalogue has none.
TEST(ToolkitDialogs, PrintAndColourDialogsSpeakSlovenian) {
  QStringList shown;
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  QPrintDialog print(&printer);
  QTimer::singleShot(0, &print, [&] {
    shown << ShownTexts(&print);
    auto* properties = print.findChild<QAbstractButton*>("properties");
    ASSERT_NE(properties, nullptr);
    WhenShown<QDialog>([&](QDialog* dialog) {
      shown << ShownTexts(dialog);
      dialog->reject();
    });
    properties->click();
    print.reject();
  });
  print.exec();
  QColorDialog color;
  QTimer::singleShot(0, &color, [&] {
    shown << ShownTexts(&color);
    color.reject();
  });
  color.exec();
  ASSERT_TRUE(shown.contains(QString::fromUtf16(u"Natisni v datoteko (PDF)"))) << "the print dialog was looked at";
  ASSERT_TRUE(shown.contains(QString::fromUtf16(u"Velikost strani:"))) << "and its properties";
  for (const char* english : {"Write PDF file", "Pages", "Page Set:", "All Pages", "Double Sided Printing", "Off",
                              "Long side binding", "Printer Properties", "Job Options", "Page Layout",
                              "Pages per sheet:", "Page order:", "Left to Right, Top to Bottom", "Job Control",
                              "Scheduled printing:", "Banner Pages", "&Pick Screen Color"}) {
    EXPECT_FALSE(shown.contains(QString::fromUtf8(english))) << english;
  }
  EXPECT_TRUE(shown.contains(QString::fromUtf16(u"Zapiši datoteko PDF")));
}

}  // namespace

