#pragma once
// The layer object behind an HFONT: the LOGFONT it was made from and, once
// text is drawn or measured with it, the scaled instance it resolves to.

#include <atomic>
#include <memory>

#include "platform/win/gdi/objects.h"
#include "platform/win/wingdi_text.h"

namespace gdi {

class FontInstance;

class Font final : public HFONT__ {
 public:
  explicit Font(const LOGFONT& logFont, Lifetime lifetime = Lifetime::Owned) : core(lifetime), log_(logFont) {}
  ObjectCore core;
  const LOGFONT& Log() const { return log_; }
  // Shared with every font of the same size and face; resolved on first
  // use, by whichever thread draws or measures with the font first.
  FontInstance& Instance() const;

 private:
  LOGFONT log_;
  mutable std::shared_ptr<FontInstance> instance_;
  mutable std::atomic<FontInstance*> resolved_ = nullptr;
};

Font* StockFont(int index);

}  // namespace gdi
