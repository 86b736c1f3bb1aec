// Files dropped from the desktop onto a window that accepts them.
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <string>
#include <vector>

#include "platform/qt/peer_widget.h"
#include "platform/qt/window_system.h"
#include "platform/win/codepage.h"
#include "platform/win/shellapi.h"

namespace platform::qt {
namespace {

// The window that takes a drop at a window: itself or its nearest
// ancestor that accepts files.
Window* Acceptor(Window* window) {
  for (; window; window = window->IsChild() ? window->parent : nullptr) {
    if (window->exStyle & WS_EX_ACCEPTFILES) return window;
  }
  return nullptr;
}

// A name as CP1250, or nothing when a character has no CP1250 form: such
// a file must not be opened under another name.
bool ToCp1250(const QString& name, std::string& out) {
  out.clear();
  for (char32_t c : name.toStdU32String()) {
    const char byte = cp1250::FromUnicode(c, '\0');
    if (byte == '\0') return false;
    out += byte;
  }
  return true;
}

}  // namespace

bool AcceptsDrop(HWND hwnd, const QMimeData* data) {
  Window* window = Acceptor(WindowSystem::Get().Find(hwnd));
  return window && data && data->hasUrls();
}

void DropFiles(HWND hwnd, POINT client, const QMimeData* data) {
  WindowSystem& system = WindowSystem::Get();
  Window* source = system.Find(hwnd);
  Window* target = Acceptor(source);
  if (!target || !data) return;
  std::vector<std::string> names;
  std::string refused;
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) continue;
    std::string name;
    if (ToCp1250(url.toLocalFile(), name)) {
      names.push_back(name);
    } else {
      refused += "\n" + cp1250::FromUtf8(url.toLocalFile().toStdString());
    }
  }
  // The point in the accepting window's client area.
  const POINT from = system.ClientOrigin(*source), to = system.ClientOrigin(*target);
  const POINT point{client.x + from.x - to.x, client.y + from.y - to.y};
  if (!names.empty()) {
    system.PostInput(MSG{target->handle, WM_DROPFILES, reinterpret_cast<WPARAM>(platform::MakeDrop(target->handle, point, names)), 0, 0, {}});
  }
  if (!refused.empty()) {
    // Told after the drop has ended, not inside the toolkit's drop handling.
    const std::string text = "Imena teh datotek vsebujejo znake, ki jih program ne more uporabiti:" + refused;
    HWND owner = target->handle;
    QTimer::singleShot(0, [owner, text] { MessageBox(IsWindow(owner) ? owner : nullptr, text.c_str(), "Napaka", MB_OK | MB_ICONSTOP); });
  }
}

}  // namespace platform::qt

void DragAcceptFiles(HWND hwnd, BOOL accept) {
  using platform::qt::WindowSystem;
  platform::qt::Window* window = WindowSystem::Get().Find(hwnd);
  if (!window) return;
  window->exStyle = accept ? (window->exStyle | WS_EX_ACCEPTFILES) : (window->exStyle & ~WS_EX_ACCEPTFILES);
  if (platform::qt::PeerWidget* peer = WindowSystem::Get().EnsurePeer(*window)) peer->setAcceptDrops(accept != FALSE);
}
