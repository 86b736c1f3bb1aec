// A top-level window's menu bar on the toolkit's menu bar. The menu model
// stays the truth: each pop-up is rebuilt from it when it opens, after the
// window has set its items' states, and every action names its item by
// menu and position, so a changed menu never leaves a stale action behind.
#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include "platform/qt/menu_pointer.h"
#include "platform/qt/peer_widget.h"
#include "platform/qt/window_system.h"
#include "platform/win/codepage.h"
#include "platform/win/menu.h"

namespace platform::qt {
namespace {

QString ToQString(const std::string& text) { return QString::fromStdU16String(cp1250::ToUtf16(text)); }

// A pop-up title that starts with a backspace goes to the right end of the bar.
bool RightAligned(const std::string& text) { return !text.empty() && text.front() == '\b'; }

// The label with the shortcut label after a tab, which the toolkit shows
// right-aligned, as Win32 does after a backspace.
QString ItemText(const std::string& full) {
  const std::string text = RightAligned(full) ? full.substr(1) : full;
  const std::string shortcut = MenuItemShortcut(text);
  QString label = ToQString(MenuItemLabel(text));
  return shortcut.empty() ? label : label + '\t' + ToQString(shortcut);
}

void Fill(QMenu& target, HWND hwnd, HMENU handle);

bool Contains(const Menu& menu, const Menu* target) {
  if (&menu == target) return true;
  for (const MenuItem& item : menu.items) {
    if (item.popup && Contains(*item.popup, target)) return true;
  }
  return false;
}

// An action outlives a change of the window's menu only until the bar is
// rebuilt; until then it must not reach a menu that is gone.
bool Current(HWND hwnd, HMENU handle) {
  const Menu* bar = IsWindow(hwnd) ? MenuFromHandle(GetMenu(hwnd)) : nullptr;
  return bar && Contains(*bar, MenuFromHandle(handle));
}

void AddItem(QMenu& target, HWND hwnd, HMENU handle, int position) {
  const MenuItem& item = MenuFromHandle(handle)->items[static_cast<size_t>(position)];
  if (item.flags & MF_SEPARATOR) {
    target.addSeparator();
    return;
  }
  if (item.popup) {
    QMenu* sub = target.addMenu(ItemText(item.text));
    FollowPointerOver(*sub);
    HMENU popup = HandleOf(item.popup.get());
    sub->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
    QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, hwnd, popup, position] {
      if (!Current(hwnd, popup)) return;
      OpenMenuPopup(hwnd, popup, position, false);
      if (Current(hwnd, popup)) Fill(*sub, hwnd, popup);
    });
    QObject::connect(sub->menuAction(), &QAction::hovered, sub, [hwnd, handle, position] {
      if (Current(hwnd, handle)) HighlightMenuItem(hwnd, handle, position);
    });
    return;
  }
  QAction* action = target.addAction(ItemText(item.text));
  action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
  action->setCheckable((item.flags & MF_CHECKED) != 0);
  action->setChecked((item.flags & MF_CHECKED) != 0);
  QObject::connect(action, &QAction::hovered, action, [hwnd, handle, position] {
    if (Current(hwnd, handle)) HighlightMenuItem(hwnd, handle, position);
  });
  QObject::connect(action, &QAction::triggered, action, [hwnd, handle, position] {
    if (Current(hwnd, handle)) ChooseMenuItem(hwnd, handle, position);
  });
}

void Fill(QMenu& target, HWND hwnd, HMENU handle) {
  target.clear();
  // Sub-menus belong to the menu, not to their actions.
  for (QMenu* sub : target.findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!sub->isVisible()) sub->deleteLater();
  }
  Menu* menu = MenuFromHandle(handle);
  for (size_t i = 0; i < menu->items.size(); ++i) AddItem(target, hwnd, handle, static_cast<int>(i));
}

// Right-aligned pop-ups live on a second bar in the main bar's corner.
QMenuBar& CornerOf(QMenuBar& bar) {
  auto* corner = qobject_cast<QMenuBar*>(bar.cornerWidget(Qt::TopRightCorner));
  if (!corner) {
    corner = new QMenuBar(&bar);
    corner->setNativeMenuBar(false);
    bar.setCornerWidget(corner, Qt::TopRightCorner);
  }
  return *corner;
}

// Pop-up menus belong to their bar, not to their actions: they go with
// the old items.
void Clear(QMenuBar& bar) {
  bar.clear();
  for (QMenu* popup : bar.findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) popup->deleteLater();
}

void Build(QMenuBar& main, HWND hwnd, HMENU handle) {
  Clear(main);
  Clear(CornerOf(main));
  Menu* menu = MenuFromHandle(handle);
  for (size_t i = 0; i < menu->items.size(); ++i) {
    const MenuItem& item = menu->items[i];
    const int position = static_cast<int>(i);
    QMenuBar& bar = RightAligned(item.text) ? CornerOf(main) : main;
    if (!item.popup) {
      QAction* action = bar.addAction(ItemText(item.text));
      QObject::connect(action, &QAction::triggered, &bar, [hwnd, handle, position] {
        if (Current(hwnd, handle)) ChooseMenuItem(hwnd, handle, position);
      });
      continue;
    }
    QMenu* popup = bar.addMenu(ItemText(item.text));
    FollowPointerOver(*popup);
    HMENU popupHandle = HandleOf(item.popup.get());
    QObject::connect(popup, &QMenu::aboutToShow, popup, [popup, hwnd, popupHandle, position] {
      if (!Current(hwnd, popupHandle)) return;
      OpenMenuPopup(hwnd, popupHandle, position, true);
      if (Current(hwnd, popupHandle)) Fill(*popup, hwnd, popupHandle);
    });
    QObject::connect(popup, &QMenu::aboutToHide, popup, [hwnd] {
      if (IsWindow(hwnd)) CloseMenu(hwnd);
    });
    Fill(*popup, hwnd, popupHandle);
  }
  // The corner bar's contents changed after the main bar placed it: set it
  // again so the main bar makes room for it at its new size.
  QMenuBar& corner = CornerOf(main);
  corner.adjustSize();
  main.setCornerWidget(&corner, Qt::TopRightCorner);
  corner.setVisible(!corner.actions().isEmpty());
}

QMenuBar* BarOf(PeerWidget& peer) { return peer.findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly); }

}  // namespace

void AttachMenuBar(Window& window) {
  PeerWidget* peer = window.peer;
  if (!peer || window.IsChild()) return;
  QMenuBar* bar = BarOf(*peer);
  if (!window.menu) {
    delete bar;
    peer->SetClientTop(0);
  } else {
    if (!bar) {
      bar = new QMenuBar(peer);
      bar->setNativeMenuBar(false);
    }
    Build(*bar, window.handle, window.menu);
    const int height = bar->sizeHint().height();
    bar->setGeometry(0, 0, window.Width(), height);
    bar->show();
    peer->SetClientTop(height);
  }
  peer->PlaceClient(window.rect);
}

bool OpenMenuByMnemonic(Window& window, char typed) {
  QMenuBar* bar = window.peer ? BarOf(*window.peer) : nullptr;
  Menu* menu = MenuFromHandle(window.menu);
  const int position = menu && bar ? FindMenuMnemonic(*menu, typed) : -1;
  if (position < 0) return false;
  const MenuItem& item = menu->items[static_cast<size_t>(position)];
  // The bars hold one action per item, in the menu's order.
  const bool right = RightAligned(item.text);
  QMenuBar& holder = right ? CornerOf(*bar) : *bar;
  qsizetype index = 0;
  for (int i = 0; i < position; ++i) index += RightAligned(menu->items[static_cast<size_t>(i)].text) == right;
  QAction* action = holder.actions().value(index);
  if (!action) return false;
  if (!item.popup) return ChooseMenuItem(window.handle, window.menu, position);
  holder.setActiveAction(action);
  // The first item highlighted, as the toolkit's own mnemonics do it: by
  // the pop-up's keyboard move, which opens no sub-menu on the way.
  if (QMenu* popup = action->menu(); popup && popup->isVisible()) {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(popup, &down);
  }
  return true;
}

}  // namespace platform::qt

using platform::qt::WindowSystem;

BOOL SetMenu(HWND hwnd, HMENU menu) {
  platform::qt::Window* window = WindowSystem::Get().Find(hwnd);
  if (!window || window->IsChild()) return FALSE;
  window->menu = menu;
  platform::qt::AttachMenuBar(*window);
  return TRUE;
}

HMENU GetMenu(HWND hwnd) {
  platform::qt::Window* window = WindowSystem::Get().Find(hwnd);
  return window ? window->menu : nullptr;
}

BOOL DrawMenuBar(HWND hwnd) {
  platform::qt::Window* window = WindowSystem::Get().Find(hwnd);
  if (!window || !window->menu) return FALSE;
  platform::qt::AttachMenuBar(*window);
  return TRUE;
}
