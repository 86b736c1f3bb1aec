// The titles the window manager gets for the frames it draws: a title that
// does not fit keeps its beginning, cut with "...", while the window's own
// text stays whole; a message box is as wide as its whole title needs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <string>

#include "platform/qt/caption_fit.h"
#include "platform/qt/peer_widget.h"
#include "platform/qt/window_system.h"
#include "platform/simulated_input.h"
#include "platform/win/codepage.h"
#include "platform/win/non_client.h"
#include "platform/win/wingdi.h"
#include "window_fixture.h"

namespace {

class WindowCaptions : public vexa_test::RecordingWindows {
 protected:
  // The title the toolkit hands the window manager, CP1250.
  static std::string Shown(HWND hwnd) {
    const platform::qt::Window* window = platform::qt::WindowSystem::Get().Find(hwnd);
    return window && window->peer ? cp1250::FromUtf16(window->peer->windowTitle().toStdU16String()) : "?";
  }
  static std::string Text(HWND hwnd) {
    char text[64] = "";
    GetWindowText(hwnd, text, sizeof text);
    return text;
  }
};

TEST_F(WindowCaptions, ATitleThatDoesNotFitKeepsItsBeginning) {
  HWND hwnd = MakeWindow(RECT{20, 20, 166, 320}, nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  SetWindowText(hwnd, "Objekti");
  platform::ProcessPendingMessages();
  const std::string cut = Shown(hwnd);
  ASSERT_GT(cut.size(), 3u);
  EXPECT_EQ(cut.substr(cut.size() - 3), "...");
  EXPECT_EQ(std::string("Objekti").rfind(cut.substr(0, cut.size() - 3), 0), 0u) << cut;
  EXPECT_LT(cut.size(), std::string("Objekti...").size());
  EXPECT_EQ(Text(hwnd), "Objekti");

  // Wide enough, the title shows whole; narrow again, cut again.
  MoveWindow(hwnd, 20, 20, 400, 300, TRUE);
  platform::ProcessPendingMessages();
  EXPECT_EQ(Shown(hwnd), "Objekti");
  MoveWindow(hwnd, 20, 20, 146, 300, TRUE);
  platform::ProcessPendingMessages();
  EXPECT_EQ(Shown(hwnd), cut);

  // Fewer boxes in the bar leave the title more room.
  HWND bare = MakeWindow(RECT{20, 20, 166, 320}, nullptr, WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_VISIBLE);
  SetWindowText(bare, "Objekti");
  platform::ProcessPendingMessages();
  EXPECT_EQ(Shown(bare), "Objekti");
}

// A title that names a file by its path keeps the file's name where the
// title does not fit: the folders give way first, then the name's end.
TEST_F(WindowCaptions, APathInATitleThatDoesNotFitKeepsTheFilesName) {
  const struct {
    const char* id;
    const char* title;
    int width;
    const char* kept;  // the end the shown title keeps; empty: cut at its end
  } cases[] = {
      {"relative path", "../../mapa_z_dolgim_imenom/druga_dolga_mapa/bloki/pohistvo.DFT", 260, "/pohistvo.DFT"},
      {"drive path", "C:\\Risbe\\Knjiznice simbolov\\Elektro\\stikala_in_vticnice.DFT", 300,
       "\\stikala_in_vticnice.DFT"},
      {"name alone too long", "../bloki/zelo_zelo_dolgo_ime_knjiznice_simbolov.DFT", 150, ""},
      {"fits", "bloki/vrata.DFT", 400, "bloki/vrata.DFT"},
  };
  for (const auto& c : cases) {
    HWND hwnd = MakeWindow(RECT{20, 20, 20 + c.width, 220}, nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
    SetWindowText(hwnd, c.title);
    platform::ProcessPendingMessages();
    const std::string shown = Shown(hwnd), title = c.title;
    if (shown == title) {
      EXPECT_EQ(title, c.kept) << c.id << " shows whole";
      continue;
    }
    const std::string kept = *c.kept ? c.kept : title.substr(title.find_last_of("/\\") + 1, 6);
    if (*c.kept) {
      ASSERT_GT(shown.size(), kept.size()) << c.id << ": " << shown;
      EXPECT_EQ(shown.substr(shown.size() - kept.size()), kept) << c.id << ": " << shown;
      EXPECT_EQ(shown.substr(shown.size() - kept.size() - 3, 3), "...") << c.id << ": " << shown;
      EXPECT_EQ(title.rfind(shown.substr(0, shown.size() - kept.size() - 3), 0), 0u) << c.id << ": " << shown;
    } else {
      EXPECT_EQ(shown.rfind(kept, 0), 0u) << c.id << ": the name's beginning, " << shown;
      EXPECT_EQ(shown.substr(shown.size() - 3), "...") << c.id << ": " << shown;
    }
    EXPECT_EQ(Text(hwnd), title.substr(0, 63)) << c.id;
  }
}

// A caption the program's windows draw themselves ends before its boxes,
// cut with "..." where the title does not fit: no letter runs under them.
TEST_F(WindowCaptions, ADrawnCaptionEndsBeforeItsBoxes) {
  HWND frame = MakeWindow(RECT{0, 0, 400, 300}, nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND child = CreateWindowEx(WS_EX_DRAWNCAPTION, kClass, "WWWWWWWWWWWWWWWWWWWWWWWW",
                              WS_CHILD | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_VISIBLE, 10, 10,
                              150, 100, frame, nullptr, nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  platform::ProcessPendingMessages();
  RECT whole, client;
  GetWindowRect(child, &whole);
  GetClientRect(child, &client);
  const int caption = (whole.bottom - whole.top) - client.bottom, middle = caption / 2;
  // Where the boxes begin.
  const auto hit = [&](int x) {
    return SendMessage(child, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(whole.left + x), static_cast<WORD>(whole.top + middle)));
  };
  int boxes = 0;
  while (boxes < whole.right - whole.left && hit(boxes) == HTCAPTION) ++boxes;
  ASSERT_GT(boxes, 40);
  ASSERT_LT(boxes, whole.right - whole.left - 40);
  const COLORREF fills[] = {GetSysColor(COLOR_ACTIVECAPTION), GetSysColor(COLOR_INACTIVECAPTION)};
  const auto ink = [&](int x, int y) {
    const COLORREF pixel = platform::simulated::ShownPixel(child, POINT{x, y - caption});
    return pixel != fills[0] && pixel != fills[1];
  };
  int inked = 0, inGap = 0;
  for (int y = 2; y < caption - 2; ++y) {
    for (int x = 0; x < boxes - 3; ++x) inked += ink(x, y);
    for (int x = boxes - 3; x < boxes; ++x) inGap += ink(x, y);
  }
  EXPECT_GT(inked, 50) << "no title drawn";
  EXPECT_EQ(inGap, 0) << "the title runs into the boxes";
}

// Answers the message box once it shows: its width and the title as the
// window manager could show it in that width.
struct SeenBox {
  int width = 0;
  QString title, fitted;
};

SeenBox ShowBox(const char* text, const char* caption, UINT type) {
  SeenBox seen;
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, timer, [timer, &seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    timer->stop();
    timer->deleteLater();
    seen.width = box->width();
    seen.title = box->windowTitle();
    seen.fitted = platform::qt::FittedCaption(box->windowTitle(), box->width(), box->windowFlags());
    box->done(0);
  });
  timer->start(5);
  MessageBox(nullptr, text, caption, type);
  return seen;
}

TEST_F(WindowCaptions, AMessageBoxIsAsWideAsItsWholeTitle) {
  struct Case {
    const char* text;
    const char* caption;
    UINT type;
  };
  const Case cases[] = {
      {"Blok KROG\nje zaseden!", "Brisanje bloka", MB_OK},
      {"Ni", "Prišlo je do napake pri branju", MB_OK | MB_ICONHAND},
      {"Risba ni shranjena.", "Pozor !", MB_YESNOCANCEL | MB_ICONEXCLAMATION},
  };
  for (const Case& c : cases) {
    const SeenBox seen = ShowBox(c.text, c.caption, c.type);
    EXPECT_EQ(seen.title.toStdU16String(), cp1250::ToUtf16(c.caption));
    EXPECT_EQ(seen.fitted.toStdString(), seen.title.toStdString()) << c.caption << ": " << seen.width << " wide";
  }
}

}  // namespace
