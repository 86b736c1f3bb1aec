// The clipboard on QClipboard. What the desktop's clipboard holds is read
// once each time it changes (Qt's change signal) and kept: the private
// block as global memory, a metafile as a picture. Asking whether a format
// is there, as the paste command's enabler does at every idle moment, then
// never waits on another program.
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/win/clipboard.h"
#include "platform/win/winuser.h"

namespace {

constexpr const char* kEmfMime = "image/x-emf";
constexpr const char* kPngMime = "image/png";

// A metafile that other programs may also take as PNG: the PNG is made only
// when one asks for it.
class PictureMimeData final : public QMimeData {
 public:
  PictureMimeData(QByteArray emf, QSize pngSize) : emf_(std::move(emf)), pngSize_(pngSize) {}
  QStringList formats() const override {
    QStringList list = QMimeData::formats();
    list << QString::fromLatin1(kEmfMime) << QString::fromLatin1(kPngMime);
    return list;
  }
  bool hasFormat(const QString& type) const override {
    return type == QLatin1String(kEmfMime) || type == QLatin1String(kPngMime) || QMimeData::hasFormat(type);
  }

 protected:
  QVariant retrieveData(const QString& type, QMetaType meta) const override {
    if (type == QLatin1String(kEmfMime)) return emf_;
    if (type == QLatin1String(kPngMime)) return Png();
    return QMimeData::retrieveData(type, meta);
  }

 private:
  QByteArray Png() const {
    HENHMETAFILE metafile =
        SetEnhMetaFileBits(static_cast<UINT>(emf_.size()), reinterpret_cast<const BYTE*>(emf_.constData()));
    if (!metafile) return {};
    const int width = std::max(1, pngSize_.width()), height = std::max(1, pngSize_.height());
    BITMAPINFO info{};
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    QByteArray png;
    if (bitmap && bits) {
      HGDIOBJ old = SelectObject(dc, bitmap);
      PatBlt(dc, 0, 0, width, height, WHITENESS);
      const RECT all{0, 0, width, height};
      PlayEnhMetaFile(dc, metafile, &all);
      SelectObject(dc, old);
      QImage image(static_cast<const uchar*>(bits), width, height, width * 4, QImage::Format_RGB32);
      QBuffer buffer(&png);
      buffer.open(QIODevice::WriteOnly);
      image.save(&buffer, "PNG");
    }
    if (bitmap) DeleteObject(bitmap);
    DeleteDC(dc);
    DeleteEnhMetaFile(metafile);
    return png;
  }

  QByteArray emf_;
  QSize pngSize_;
};

struct Board {
  // The opening.
  bool open = false;
  HWND opener = nullptr;
  bool emptied = false;
  HGLOBAL pendingBlock = nullptr;
  HENHMETAFILE pendingPicture = nullptr;
  // What the desktop's clipboard held when it last changed.
  QClipboard* watched = nullptr;
  bool read = false;
  unsigned reads = 0;  // how often the clipboard was read
  HGLOBAL block = nullptr;
  HENHMETAFILE picture = nullptr;
};

Board& State() {
  static Board board;
  return board;
}

void DropPending(Board& board) {
  if (board.pendingBlock) GlobalFree(board.pendingBlock);
  if (board.pendingPicture) DeleteEnhMetaFile(board.pendingPicture);
  board.pendingBlock = nullptr;
  board.pendingPicture = nullptr;
}

void DropRead(Board& board) {
  if (board.block) GlobalFree(board.block);
  if (board.picture) DeleteEnhMetaFile(board.picture);
  board.block = nullptr;
  board.picture = nullptr;
}

void ReadDesktop(Board& board) {
  DropRead(board);
  board.read = true;
  ++board.reads;
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  if (!mime) return;
  if (mime->hasFormat(QLatin1String(platform::kPrivateBlockMime))) {
    const QByteArray bytes = mime->data(QLatin1String(platform::kPrivateBlockMime));
    if (!bytes.isEmpty()) {
      board.block = GlobalAlloc(GMEM_MOVEABLE, static_cast<size_t>(bytes.size()));
      if (void* target = GlobalLock(board.block)) {
        std::memcpy(target, bytes.constData(), static_cast<size_t>(bytes.size()));
        GlobalUnlock(board.block);
      }
    }
  }
  if (mime->hasFormat(QLatin1String(kEmfMime))) {
    const QByteArray bytes = mime->data(QLatin1String(kEmfMime));
    board.picture = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), reinterpret_cast<const BYTE*>(bytes.constData()));
  }
}

// Connects to the change signal once per application object, and reads the
// clipboard once before the first change.
Board& Watched() {
  Board& board = State();
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (board.watched != clipboard) {
    board.watched = clipboard;
    board.read = false;
    QObject::connect(clipboard, &QClipboard::dataChanged, clipboard, [] { ReadDesktop(State()); });
  }
  if (!board.read) ReadDesktop(board);
  return board;
}

QByteArray BytesOf(HGLOBAL memory) {
  const size_t size = GlobalSize(memory);
  const void* data = GlobalLock(memory);
  QByteArray bytes = data ? QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(size)) : QByteArray();
  if (data) GlobalUnlock(memory);
  return bytes;
}

// The PNG's size: the opener's client area, fitted to the picture's frame.
QSize PngSize(HWND opener, HENHMETAFILE picture) {
  RECT client{0, 0, 800, 600};
  if (opener && IsWindow(opener)) GetClientRect(opener, &client);
  int width = std::max<int>(client.right, 1), height = std::max<int>(client.bottom, 1);
  std::vector<BYTE> header(100);
  if (GetEnhMetaFileBits(picture, static_cast<UINT>(header.size()), header.data()) == header.size()) {
    auto at = [&header](size_t offset) {
      int32_t v = 0;
      for (int i = 3; i >= 0; --i) v = v << 8 | header[offset + i];
      return v;
    };
    const double frameWidth = at(32) - at(24), frameHeight = at(36) - at(28);
    if (frameWidth > 0 && frameHeight > 0) {
      if (frameWidth * height >= frameHeight * width) height = std::max(1, static_cast<int>(width * frameHeight / frameWidth));
      else width = std::max(1, static_cast<int>(height * frameWidth / frameHeight));
    }
  }
  return QSize(width, height);
}

void Publish(Board& board) {
  QMimeData* mime = nullptr;
  if (board.pendingPicture) {
    std::vector<unsigned char> bytes(GetEnhMetaFileBits(board.pendingPicture, 0, nullptr));
    GetEnhMetaFileBits(board.pendingPicture, static_cast<UINT>(bytes.size()), bytes.data());
    mime = new PictureMimeData(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())),
                               PngSize(board.opener, board.pendingPicture));
  } else {
    mime = new QMimeData();
  }
  if (board.pendingBlock) mime->setData(QLatin1String(platform::kPrivateBlockMime), BytesOf(board.pendingBlock));
  DropPending(board);
  const unsigned reads = board.reads;
  QGuiApplication::clipboard()->setMimeData(mime);
  // The change signal may come later (or not at all on some platforms):
  // then the new contents are read now.
  if (board.reads == reads) ReadDesktop(board);
}

}  // namespace

BOOL OpenClipboard(HWND owner) {
  Board& board = Watched();
  if (board.open) return FALSE;
  board.open = true;
  board.opener = owner;
  board.emptied = false;
  return TRUE;
}

BOOL CloseClipboard() {
  Board& board = State();
  if (!board.open) return FALSE;
  if (board.emptied) Publish(board);
  board.open = false;
  board.emptied = false;
  board.opener = nullptr;
  return TRUE;
}

BOOL EmptyClipboard() {
  Board& board = State();
  if (!board.open) return FALSE;
  DropPending(board);
  board.emptied = true;
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  Board& board = State();
  if (!board.open || !board.emptied || !data) return nullptr;
  switch (format) {
    case CF_OWNERDISPLAY:
      if (board.pendingBlock) GlobalFree(board.pendingBlock);
      board.pendingBlock = static_cast<HGLOBAL>(data);
      return data;
    case CF_ENHMETAFILE:
      if (board.pendingPicture) DeleteEnhMetaFile(board.pendingPicture);
      board.pendingPicture = static_cast<HENHMETAFILE>(data);
      return data;
    default: return nullptr;
  }
}

HANDLE GetClipboardData(UINT format) {
  Board& board = State();
  if (!board.open) return nullptr;
  switch (format) {
    case CF_OWNERDISPLAY: return board.emptied ? board.pendingBlock : board.block;
    case CF_ENHMETAFILE: return board.emptied ? board.pendingPicture : board.picture;
    default: return nullptr;
  }
}

BOOL IsClipboardFormatAvailable(UINT format) {
  Board& board = Watched();
  switch (format) {
    case CF_OWNERDISPLAY: return board.block != nullptr;
    case CF_ENHMETAFILE: return board.picture != nullptr;
    default: return FALSE;
  }
}
