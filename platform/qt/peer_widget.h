#pragma once
// The toolkit widget that shows a window. It only translates: each toolkit
// event becomes the window system's input in Win32 terms, and painting
// copies the window's screen image out.

#include <QWidget>

#include <array>

#include "platform/win/windef.h"

class QMimeData;

namespace platform::qt {

// Drops of files (drop_target.cpp).
bool AcceptsDrop(HWND hwnd, const QMimeData* data);
void DropFiles(HWND hwnd, POINT client, const QMimeData* data);

class PeerWidget : public QWidget {
 public:
  PeerWidget(HWND hwnd, QWidget* parent, Qt::WindowFlags flags);

  HWND Handle() const { return hwnd_; }
  // The window is gone; events that still arrive are dropped.
  void Detach() { hwnd_ = nullptr; }
  // Where the client area starts: below a menu bar at the top.
  int ClientTop() const { return clientTop_; }
  // A new strip height moves the client part and the child peers in it.
  void SetClientTop(int top);
  // Places the peer so that its client part covers the window's client
  // rectangle (in the parent's client or screen coordinates); a strip above
  // lies outside it. A child's place is below its parent's strip.
  void PlaceClient(const RECT& client);
  // The edges of the window manager's frame around a top-level peer
  // (_NET_FRAME_EXTENTS, as the toolkit reads them); none while it has no
  // frame, and for a child.
  QMargins FrameMargins() const;
  // The top-level window this peer's window lies in.
  HWND TopLevelHandle() const;
  // The window manager's frame offers no resizing: the peer's size is
  // fixed, and changes only when the program places it.
  void KeepSize(bool keep) { keepSize_ = keep; }
  // The window's pixels are being drawn on: they show on the next toolkit
  // paint, asked for once until it comes.
  // Tells the window system this top-level peer's size and place again,
  // as a resize and a move of the toolkit do.
  void TellGeometry();
  void ShowDrawing() {
    if (paintAsked_) return;
    paintAsked_ = true;
    update();
  }
  // The program's cursor over this peer, so that the toolkit's is set only
  // when it changes, not at every WM_SETCURSOR of a mouse move. Only a
  // lasting handle (a standard cursor) is remembered: another may be
  // destroyed and its handle reused for a new shape.
  bool ShowsCursor(HCURSOR cursor) const { return cursorKnown_ && shownCursor_ == cursor; }
  void ShowCursor(HCURSOR cursor, const QCursor& shape, bool lasting) {
    shownCursor_ = cursor;
    cursorKnown_ = lasting;
    setCursor(shape);
  }
  // Only the given part of the client area (client coordinates) was drawn
  // on: the toolkit repaints that part alone, not the scroll bars and
  // strips around it, as a preview drawn per mouse move would make it.
  void ShowClientDrawing(const QRect& area);

 protected:
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  enum class Click { Press, Release, Double };
  void MouseButton(QMouseEvent* event, Click click);
  void Key(QKeyEvent* event, bool down);

  POINT ClientPoint(const QPointF& position) const;
  bool InCaption(const QPointF& position) const;

  HWND hwnd_;
  int clientTop_ = 0;
  bool keepSize_ = false;
  bool paintAsked_ = false;
  // The parts of the client area asked to show since the last paint, one by
  // one (client coordinates): a box around them all would take in pixels
  // nobody asked for, and what is drawn there later would be taken as
  // asked already and never reach the screen.
  static constexpr int kClientParts = 8;
  std::array<QRect, kClientParts> clientAsked_;
  int clientAskedCount_ = 0;
  HCURSOR shownCursor_ = nullptr;
  bool cursorKnown_ = false;
};

}  // namespace platform::qt
