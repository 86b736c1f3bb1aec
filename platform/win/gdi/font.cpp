/*
 * Resolves a font's shared instance lazily, and makes the stock fonts, each built on first request
 * and kept for the program's life.
 */
#include "platform/win/gdi/font.h"

#include <cstring>
#include <mutex>

#include "platform/win/gdi/font_instance.h"

namespace gdi {

FontInstance& Font::Instance() const {
  // The acquire load pairs with the release store below, so a thread that sees the pointer also
  // sees the finished instance; only the earliest calls take the lock.
  if (FontInstance* resolved = resolved_.load(std::memory_order_acquire)) return *resolved;
  static std::mutex lock;
  const std::lock_guard held(lock);
  if (!instance_) instance_ = FontInstance::For(log_);
  resolved_.store(instance_.get(), std::memory_order_release);
  return *instance_;
}

namespace {

Font MakeStock(const char* face, LONG height, LONG weight) {
  LOGFONT f;
  f.lfHeight = height;
  f.lfWeight = weight;
  std::strncpy(f.lfFaceName, face, LF_FACESIZE - 1);
  return Font(f, Lifetime::Stock);
}

}  // namespace

Font* StockFont(int index) {
  static Font system = MakeStock("MS Sans Serif", 16, FW_BOLD);
  static Font gui = MakeStock("MS Sans Serif", -11, FW_NORMAL);
  static Font variable = MakeStock("MS Sans Serif", -13, FW_NORMAL);
  static Font fixed = MakeStock("Courier New", -13, FW_NORMAL);
  // Indexes naming the same stock face share one font; any other index gives null.
  switch (index) {
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT: return &system;
    case DEFAULT_GUI_FONT: return &gui;
    case ANSI_VAR_FONT: return &variable;
    case ANSI_FIXED_FONT:
    case OEM_FIXED_FONT:
    case SYSTEM_FIXED_FONT: return &fixed;
    default: return nullptr;
  }
}

}  // namespace gdi
