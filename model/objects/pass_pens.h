#pragma once
// The pens one drawing pass draws lines and conics with, by what a member
// asks for: most members of a drawing share a few looks, so a pass resolves
// each look once, however many levels draw it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "model/objects/d_common_line.h"
#include "model/view/draw_env.h"
#include "model/view/line_pen.h"
#include "platform/owl/color.h"
#include "platform/win/direct_raster.h"

// How a level of a pass colours its members: by their own colour indices
// through the pass's environment, all in one index (a symbol's), or all in
// one colour (an override).
struct Colouring {
  enum Kind : uint8_t { OwnIndex, OneIndex, OneColour };
  Kind kind = OwnIndex;
  uint32_t value = 0;  // the index, or the colour
  bool operator==(const Colouring&) const = default;
};

class PassPens {
 public:
  // The pen of a line-like member as its own Draw selects it in env, which
  // colours as colouring says; selection: the colour of marked members,
  // null when they draw as any other.
  const DirectRaster::Pen& Of(const DCommonLine& member, const DirectRaster& raster, DrawEnv& env,
                              const owl::TColor* selection, const Colouring& colouring) {
    Key key;
    key.lineType = *member.lineType.Value();
    if (selection && member.IsMarked()) {
      key.colouring = {Colouring::OneColour, static_cast<uint32_t>(*selection)};
    } else if (colouring.kind == Colouring::OwnIndex) {
      key.colouring = {Colouring::OwnIndex, static_cast<uint32_t>(static_cast<uint16_t>(*member.color.Value()))};
    } else {
      key.colouring = colouring;
    }
    const double width = *member.width.Value();
    std::memcpy(&key.width, &width, sizeof width);
    if (slots_[last_].used && slots_[last_].key == key) return slots_[last_].pen;
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i].used && slots_[i].key == key) return slots_[last_ = i].pen;
    }
    // The colour as DrawMember and GetColor give it.
    const owl::TColor color = key.colouring.kind == Colouring::OneColour
                                  ? owl::TColor(static_cast<COLORREF>(key.colouring.value))
                                  : env.GetColor(env.MapColor(*member.color.Value()));
    last_ = next_;
    next_ = (next_ + 1) % slots_.size();
    slots_[last_] = {
        key, raster.MakePen(static_cast<unsigned char>(key.lineType), LinePen::DeviceWidth(env, width), color), true};
    return slots_[last_].pen;
  }

  // A new raster may hold its pixels otherwise.
  void Forget() {
    for (Slot& slot : slots_) slot.used = false;
  }

 private:
  struct Key {
    uint64_t width = 0;  // the bits of the width in millimetres
    Colouring colouring;
    char lineType = 0;
    bool operator==(const Key&) const = default;
  };
  struct Slot {
    Key key;
    DirectRaster::Pen pen;
    bool used = false;
  };

  std::array<Slot, 8> slots_{};
  size_t last_ = 0;
  size_t next_ = 0;
};
