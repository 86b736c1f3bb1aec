/*
 * Keeps eight pens, each with a user count. Acquire shares a matching pen first, then replaces the
 * next unused entry in round-robin order; Release lowers a count.
 */
#include "model/view/pen_cache.h"

#include "platform/win/wingdi.h"

PenCache::~PenCache() {
  for (Entry& entry : entries_) {
    if (entry.pen) DeleteObject(entry.pen);
  }
}

HPEN PenCache::Acquire(int style, int width, COLORREF color) {
  for (Entry& entry : entries_) {
    if (entry.pen && entry.style == style && entry.width == width && entry.color == color) {
      ++entry.users;
      return entry.pen;
    }
  }
  for (size_t tried = 0; tried < entries_.size(); ++tried) {
    Entry& entry = entries_[next_];
    next_ = (next_ + 1) % entries_.size();
    if (entry.users > 0) continue;
    HPEN pen = CreatePen(style, width, color);
    // A failed CreatePen leaves the entry and its old pen untouched.
    if (!pen) return nullptr;
    if (entry.pen) DeleteObject(entry.pen);
    entry = Entry{pen, style, width, color, 1};
    return pen;
  }
  return nullptr;
}

void PenCache::Release(HPEN pen) {
  for (Entry& entry : entries_) {
    if (entry.pen == pen && entry.users > 0) {
      --entry.users;
      return;
    }
  }
}
