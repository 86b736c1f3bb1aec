// The clipboard on QClipboard. What the desktop's clipboard holds is read
// once each time another program changes it (Qt's change signal) and kept:
// the private block as global memory, a metafile as a picture. Asking
// whether a format is there, as the paste command's enabler does at every
// idle moment, then never waits on another program.
//
// What this program publishes is shared, not copied: the desktop's data
// and the layer's handles are the same bytes, held until both let go, and
// a picture promised at copy is made once, when a program first asks.
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/win/clipboard.h"
#include "platform/win/gdi/metafile_records.h"
#include "platform/win/winuser.h"

namespace {

constexpr const char* kEmfMime = "image/x-emf";
constexpr const char* kPngMime = "image/png";

// Global memory handed to the clipboard: freed once neither the layer nor
// the desktop's data refers to it.
using SharedMemory = std::shared_ptr<void>;

SharedMemory Own(HGLOBAL memory) {
  return SharedMemory(memory, [](void* handle) { GlobalFree(static_cast<HGLOBAL>(handle)); });
}

// A picture on the clipboard: made already, or promised and made when it
// is first asked for.
class Picture {
 public:
  explicit Picture(HENHMETAFILE made) : metafile_(made) {}
  explicit Picture(std::unique_ptr<platform::ClipboardRenderer> renderer) : renderer_(std::move(renderer)) {}
  ~Picture() {
    if (metafile_) DeleteEnhMetaFile(metafile_);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  // Null when it cannot be made.
  HENHMETAFILE Metafile() {
    if (renderer_) {
      // Taken first: a renderer that asks the clipboard again finds nothing.
      std::unique_ptr<platform::ClipboardRenderer> renderer = std::move(renderer_);
      metafile_ = static_cast<HENHMETAFILE>(renderer->Render(CF_ENHMETAFILE));
    }
    return metafile_;
  }
  // The metafile's bytes, shared with it; empty when there is none.
  QByteArray Bytes() {
    const std::vector<unsigned char>* bytes = gdi::MetafileBytes(Metafile());
    if (!bytes || bytes->empty()) return {};
    return QByteArray::fromRawData(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size()));
  }

 private:
  std::unique_ptr<platform::ClipboardRenderer> renderer_;
  HENHMETAFILE metafile_ = nullptr;
};

using SharedPicture = std::shared_ptr<Picture>;

// The PNG's size: the opener's client area, fitted to the picture's frame.
QSize PngSize(QSize client, const std::vector<unsigned char>& emf) {
  int width = std::max(client.width(), 1), height = std::max(client.height(), 1);
  if (emf.size() >= 40) {
    auto at = [&emf](size_t offset) {
      int32_t v = 0;
      for (int i = 3; i >= 0; --i) v = v << 8 | emf[offset + i];
      return v;
    };
    const double frameWidth = at(32) - at(24), frameHeight = at(36) - at(28);
    if (frameWidth > 0 && frameHeight > 0) {
      if (frameWidth * height >= frameHeight * width)
        height = std::max(1, static_cast<int>(width * frameHeight / frameWidth));
      else
        width = std::max(1, static_cast<int>(height * frameWidth / frameHeight));
    }
  }
  return QSize(width, height);
}

QByteArray Png(HENHMETAFILE metafile, QSize client) {
  const std::vector<unsigned char>* emf = gdi::MetafileBytes(metafile);
  if (!emf) return {};
  const QSize size = PngSize(client, *emf);
  const int width = size.width(), height = size.height();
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
  return png;
}

// What this program publishes: the private block as the very bytes of its
// global memory, and a picture that other programs may also take as PNG.
// Each is made only when a program asks for it.
class PublishedData final : public QMimeData {
 public:
  PublishedData(SharedMemory block, SharedPicture picture, QSize client)
      : block_(std::move(block)), picture_(std::move(picture)), client_(client) {}
  QStringList formats() const override {
    QStringList list;
    if (block_) list << QString::fromLatin1(platform::kPrivateBlockMime);
    if (picture_) list << QString::fromLatin1(kEmfMime) << QString::fromLatin1(kPngMime);
    return list;
  }
  bool hasFormat(const QString& type) const override { return formats().contains(type); }

 protected:
  QVariant retrieveData(const QString& type, QMetaType) const override {
    if (block_ && type == QLatin1String(platform::kPrivateBlockMime)) {
      HGLOBAL memory = static_cast<HGLOBAL>(block_.get());
      // The bytes stay put while the block is held: no lock is kept.
      const char* data = static_cast<const char*>(GlobalLock(memory));
      if (!data) return {};
      GlobalUnlock(memory);
      return QByteArray::fromRawData(data, static_cast<qsizetype>(GlobalSize(memory)));
    }
    if (picture_ && type == QLatin1String(kEmfMime)) return picture_->Bytes();
    if (picture_ && type == QLatin1String(kPngMime)) {
      if (png_.isNull()) png_ = Png(picture_->Metafile(), client_);
      return png_;
    }
    return {};
  }

 private:
  SharedMemory block_;
  SharedPicture picture_;
  QSize client_;
  mutable QByteArray png_;
};

struct Board {
  // The opening.
  bool open = false;
  HWND opener = nullptr;
  bool emptied = false;
  SharedMemory pendingBlock;
  SharedPicture pendingPicture;
  // What the desktop's clipboard held when it last changed, or what this
  // program published there (published names the data it handed over).
  QClipboard* watched = nullptr;
  bool read = false;
  const QMimeData* published = nullptr;
  SharedMemory block;
  SharedPicture picture;
  // The desktop's clipboard changed while this program held it open (long
  // work let the toolkit take in events): what the opener reads stays
  // until it closes, as on Win32, where nobody else may set it meanwhile.
  bool changedWhileOpen = false;
};

// Lives as long as the process: what it holds is freed through global
// memory, which must not be gone before it.
Board& State() {
  static Board* board = new Board;
  return *board;
}

void DropPending(Board& board) {
  board.pendingBlock.reset();
  board.pendingPicture.reset();
}

void ReadDesktop(Board& board) {
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  // This program's own data is what it published: nothing to read back.
  if (board.published && mime == board.published) {
    board.read = true;
    return;
  }
  board.published = nullptr;
  board.block.reset();
  board.picture.reset();
  board.read = true;
  if (!mime) return;
  if (mime->hasFormat(QLatin1String(platform::kPrivateBlockMime))) {
    const QByteArray bytes = mime->data(QLatin1String(platform::kPrivateBlockMime));
    if (!bytes.isEmpty()) {
      HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, static_cast<size_t>(bytes.size()));
      if (void* target = GlobalLock(memory)) {
        std::memcpy(target, bytes.constData(), static_cast<size_t>(bytes.size()));
        GlobalUnlock(memory);
      }
      board.block = Own(memory);
    }
  }
  if (mime->hasFormat(QLatin1String(kEmfMime))) {
    const QByteArray bytes = mime->data(QLatin1String(kEmfMime));
    if (HENHMETAFILE picture =
            SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), reinterpret_cast<const BYTE*>(bytes.constData())))
      board.picture = std::make_shared<Picture>(picture);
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
    board.published = nullptr;
    QObject::connect(clipboard, &QClipboard::dataChanged, clipboard, [] {
      Board& state = State();
      if (state.open) {
        state.changedWhileOpen = true;
      } else {
        ReadDesktop(state);
      }
    });
  }
  if (!board.read) ReadDesktop(board);
  return board;
}

// The client area of the opener, whose size the PNG takes.
QSize ClientSize(HWND opener) {
  RECT client{0, 0, 800, 600};
  if (opener && IsWindow(opener)) GetClientRect(opener, &client);
  return QSize(client.right, client.bottom);
}

void Publish(Board& board) {
  auto* mime = new PublishedData(board.pendingBlock, board.pendingPicture, ClientSize(board.opener));
  board.block = std::move(board.pendingBlock);
  board.picture = std::move(board.pendingPicture);
  board.published = mime;
  // Known by its address only while it exists: another object may later
  // take the same address.
  QObject::connect(mime, &QObject::destroyed, [mime] {
    if (State().published == mime) State().published = nullptr;
  });
  board.read = true;
  QGuiApplication::clipboard()->setMimeData(mime);
  // Another program may take the clipboard between the two: then its data
  // is what the layer keeps.
  if (QGuiApplication::clipboard()->mimeData() != mime) ReadDesktop(board);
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
  if (board.changedWhileOpen) {
    board.changedWhileOpen = false;
    ReadDesktop(board);
  }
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
    case CF_OWNERDISPLAY: board.pendingBlock = Own(static_cast<HGLOBAL>(data)); return data;
    case CF_ENHMETAFILE: board.pendingPicture = std::make_shared<Picture>(static_cast<HENHMETAFILE>(data)); return data;
    default: return nullptr;
  }
}

bool platform::SetClipboardDataLater(UINT format, std::unique_ptr<ClipboardRenderer> renderer) {
  Board& board = State();
  if (!board.open || !board.emptied || !renderer || format != CF_ENHMETAFILE) return false;
  board.pendingPicture = std::make_shared<Picture>(std::move(renderer));
  return true;
}

HANDLE GetClipboardData(UINT format) {
  Board& board = State();
  if (!board.open) return nullptr;
  switch (format) {
    case CF_OWNERDISPLAY: return (board.emptied ? board.pendingBlock : board.block).get();
    case CF_ENHMETAFILE: {
      const SharedPicture& picture = board.emptied ? board.pendingPicture : board.picture;
      return picture ? picture->Metafile() : nullptr;
    }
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
