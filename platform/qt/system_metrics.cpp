/*
 * Answers Win32 queries for screen metrics, the work area and system colours. Screen sizes come
 * from the toolkit's primary screen, and everything else the toolkit does not report is a fixed
 * value. GetSystemMetrics and SystemParametersInfo both fall back to a 1024 by 768 screen at the
 * origin when there is no primary screen. GetSysColor reads a fixed table whose entry n answers
 * index n.
 */
#include <QApplication>
#include <QScreen>

#include "platform/win/winuser.h"

int GetSystemMetrics(int index) {
  QScreen* screen = QGuiApplication::primaryScreen();
  // all is the whole screen; available leaves out what the desktop reserves for its panels and
  // docks, and equals all when there is no screen.
  QRect all = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  QRect available = screen ? screen->availableGeometry() : all;
  switch (index) {
    case SM_CXSCREEN: return all.width();
    case SM_CYSCREEN: return all.height();
    // The FULLSCREEN sizes come from the available area, not from the whole screen.
    case SM_CXFULLSCREEN: return available.width();
    case SM_CYFULLSCREEN: return available.height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 16;
    case SM_CYCAPTION: return 19;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYMENU: return 19;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXDRAG:
    // Drag thresholds follow the toolkit's own start-drag distance, the same for both axes.
    case SM_CYDRAG: return QApplication::startDragDistance();
    case SM_CMOUSEBUTTONS: return 3;
    case SM_MOUSEWHEELPRESENT: return 1;
    // Any metric not listed, unknown indices included, reads as 0.
    default: return 0;
  }
}

BOOL SystemParametersInfo(UINT action, UINT, void* param, UINT) {
  // Only SPI_GETWORKAREA is answered; any other action, or a null param, returns FALSE without
  // writing anything. The second and fourth arguments are ignored.
  if (action != SPI_GETWORKAREA || !param) return FALSE;
  QScreen* screen = QGuiApplication::primaryScreen();
  // RECT's right and bottom are exclusive: left + width, not QRect::right(), which is one less. A
  // 1920 by 1040 area at (0, 40) gives {0, 40, 1920, 1080}.
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  *static_cast<RECT*>(param) = RECT{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
  return TRUE;
}

COLORREF GetSysColor(int index) {
  // The classic scheme the program's own colours were chosen against.
  static const COLORREF kColors[] = {
      RGB(192, 192, 192),  // COLOR_SCROLLBAR
      RGB(0, 128, 128),    // COLOR_BACKGROUND
      RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
      RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
      RGB(192, 192, 192),  // COLOR_MENU
      RGB(255, 255, 255),  // COLOR_WINDOW
      RGB(0, 0, 0),        // COLOR_WINDOWFRAME
      RGB(0, 0, 0),        // COLOR_MENUTEXT
      RGB(0, 0, 0),        // COLOR_WINDOWTEXT
      RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
      RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
      RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
      RGB(128, 128, 128),  // COLOR_APPWORKSPACE
      RGB(0, 0, 128),      // COLOR_HIGHLIGHT
      RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
      RGB(192, 192, 192),  // COLOR_BTNFACE
      RGB(128, 128, 128),  // COLOR_BTNSHADOW
      RGB(128, 128, 128),  // COLOR_GRAYTEXT
      RGB(0, 0, 0),        // COLOR_BTNTEXT
      RGB(192, 192, 192),  // COLOR_INACTIVECAPTIONTEXT
      RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
      RGB(0, 0, 0),        // COLOR_3DDKSHADOW
      RGB(223, 223, 223),  // COLOR_3DLIGHT
      RGB(0, 0, 0),        // COLOR_INFOTEXT
      RGB(255, 255, 225),  // COLOR_INFOBK
  };
  // Indices outside the table, negative ones included, give 0, which is black. The table must stay
  // in the order of the COLOR_ constants, since the index selects the entry directly.
  return index >= 0 && index < static_cast<int>(std::size(kColors)) ? kColors[index] : 0;
}
