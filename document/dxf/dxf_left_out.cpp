/*
 * Finds which kinds of content a DXF export drops. Every own block of the document is walked,
 * nested blocks included, and a flag is raised for each kind met. Names then joins the raised
 * flags into one comma-separated list.
 */
#include "document/dxf/dxf_left_out.h"

#include <array>
#include <cstring>

#include "annotation/hatch/d_sraf.h"
#include "annotation/text/d_text.h"
#include "document/vexa_doc.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/objects/d_common_line.h"
#include "model/objects/d_ref_point.h"

namespace {

class LeftOutWalk {
 public:
  // The document's default font and TrueType flag are taken once and compared with each text.
  explicit LeftOutWalk(const VexaDoc& doc) : defaultFont_(doc.textInfo.CleanFontName()), trueType_(doc.textInfo.type) {}

  void Block(const DBlock& block, bool named) {
    bool baseSeen = false;
    for (const DObject* member = block.First(); member; member = member->Next()) {
      if (!member->IsLive() || (member->flags & DObject::NotSaved) != 0) continue;
      if (const auto* point = dynamic_cast<const DRefPoint*>(member)) {
        // The first reference point of a named block is its base point.
        const bool base = named && !baseSeen && typeid(*point) == typeid(DRefPoint);
        baseSeen = baseSeen || base;
        if (!base) points_ = true;
      } else if (dynamic_cast<const DSraf*>(member)) {
        hatches_ = true;
      } else if (!member->IsVisible()) {
        hidden_ = true;
      } else if (const auto* line = dynamic_cast<const DCommonLine*>(member)) {
        if (*line->width.Value() != 0) widths_ = true;
      } else if (const auto* text = dynamic_cast<const DText*>(member)) {
        // A text counts when its TrueType flag or its font name differs from the document default.
        if ((text->trueType != 0) != (trueType_ != 0) || std::strcmp(text->fontName, defaultFont_.data()) != 0)
          fonts_ = true;
      } else if (const DBlock* nested = member->AsBlock()) {
        // Nested blocks are walked as not named, so each of their reference points counts.
        Block(*nested, false);
      }
    }
  }

  std::string Names() const {
    std::string names;
    const auto add = [&](bool lost, const char* name) {
      // Names come in a fixed order, and the ones not met are left out.
      if (!lost) return;
      if (!names.empty()) names += ", ";
      names += name;
    };
    add(hatches_, "šrafure");
    add(points_, "referenčne točke in vozlišča");
    add(widths_, "debeline črt");
    add(fonts_, "pisave besedil");
    add(hidden_, "elementi skritih skupin");
    return names;
  }

 private:
  std::array<char, Info::TextInfo::FontNameSize> defaultFont_;
  unsigned char trueType_;
  bool hatches_ = false, points_ = false, widths_ = false, fonts_ = false, hidden_ = false;
};

}  // namespace

std::string DxfLeftOut(const VexaDoc& doc) {
  const IntXBlockList* own = doc.OwnBlocks();
  // Without an own block list nothing is reported.
  if (!own) return {};
  LeftOutWalk walk(doc);
  // The first block of the list is walked as not named and every later one as named.
  for (const auto& block : own->GetBlocks()) walk.Block(*block, block.get() != own->First());
  return walk.Names();
}
