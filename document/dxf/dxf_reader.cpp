/*
 * Reads an ASCII DXF file pair by pair into the document's own library. Read loops over the
 * top-level pairs and hands each section to ReadSection. ReadSection sends it to the header, the
 * layer table, the block definitions or the entities, and skips any other section whole. All the
 * readers share one current pair: havePair_ says whether pairs_ holds one, and each reader returns
 * with the pair that stopped it still current, so its caller can decide what that pair means. The
 * index and the object maker live on Read's stack and are reached through index_ and maker_ only
 * while Read runs.
 */
#include "document/dxf/dxf_reader.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "document/dxf/dxf_finish.h"
#include "document/vexa_doc.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/file_exceptions.h"
#include "model/groups/group.h"
#include "model/model_messages.h"
#include "model/objects/d_ref_point.h"
#include "model/properties/property_ids.h"
#include "model/vexa_string.h"

namespace {

// A binary DXF begins with a 22-byte sentinel whose last 14 bytes are
// these.
bool IsBinaryDxf(std::string_view head) {
  // These are bytes 8 to 21 of the 22-byte sentinel. The string_view is built with length 14 so
  // that it keeps the trailing NUL, which a plain literal would drop.
  constexpr std::string_view tail("Binary DXF\r\n\x1a\0", 14);
  return head.size() >= 22 && head.substr(8, 14) == tail;
}

template <class T>
void SetGroupValue(Group& group, int16_t propertyId, T value) {
  auto owned = std::make_unique<T>(value);
  // The value is handed to the group only when SetProperty reports success. Otherwise the
  // unique_ptr deletes it at the end of the scope.
  if (group.SetProperty(propertyId, owned.get(), true)) owned.release();
}

// Which corner of a header box a variable sets: 0 minimum, 1 maximum, -1
// none.
int CornerOf(std::string_view variable, const char* minName, const char* maxName) {
  if (EqualsNoCase(variable, minName)) return 0;
  if (EqualsNoCase(variable, maxName)) return 1;
  return -1;
}

// Holds a short entity name beyond the reading of the entity's pairs.
struct KindName {
  // The copy is needed because the Keyword view is of the current pair, which changes once
  // ReadFrom reads on. Names longer than 16 bytes are cut to 16.
  explicit KindName(std::string_view name) : length(std::min(name.size(), sizeof text)) {
    std::memcpy(text, name.data(), length);
  }
  std::string_view View() const { return std::string_view(text, length); }
  char text[16];
  size_t length;
};

}  // namespace

DxfReader::DxfReader(std::FILE* file, VexaDoc& doc) : doc_(doc), lines_(file), pairs_(lines_) {}

void DxfReader::Read() {
  // Only the first 22 bytes are looked at, before any pair is read.
  if (IsBinaryDxf(lines_.Head(22)))
    throw Vexa::RefusedFileException(
        "DXFRead : binary DXF files are not read.",
        Vexa::String(1255, "To je binarna datoteka DXF; program bere le besedilne (ASCII) datoteke DXF.").CStr());
  IntXBlockList& own = doc_.masterList.EnsureOwnLibrary();
  // The first block of the own library holds the drawing itself. One is created when the library
  // is still empty.
  main_ = own.First() ? own.First() : own.NewBlock(nullptr);
  DxfDrawingIndex index(doc_, own, encoding_);
  DxfObjectMaker maker(doc_, index, encoding_);
  // Both pointers refer to locals of Read, so they are cleared on every way out of this method.
  index_ = &index;
  maker_ = &maker;

  bool complete = false;
  bool sections = false;
  try {
    havePair_ = pairs_.Next();
    while (havePair_) {
      if (pairs_.Is(0, "EOF")) {
        complete = true;
        break;
      }
      if (pairs_.Is(0, "SECTION")) {
        sections = true;
        havePair_ = pairs_.Next();
        // A SECTION that is not followed by a code-2 name is not read. The loop goes on from the
        // pair that followed it.
        if (havePair_ && pairs_.Code() == 2) ReadSection();
        continue;
      }
      havePair_ = pairs_.Next();
    }
  } catch (...) {
    // On an exception, whatever was read is still finished and reported before the exception is
    // rethrown.
    ReportLosses(FinishDxfDrawing(doc_, *main_, HeaderBox()));
    index_ = nullptr;
    maker_ = nullptr;
    throw;
  }
  ReportLosses(FinishDxfDrawing(doc_, *main_, HeaderBox()));
  index_ = nullptr;
  maker_ = nullptr;
  if (complete) return;
  // Neither a section nor the end: nothing of the file was DXF.
  if (!sections)
    throw Vexa::RefusedFileException("DXFRead : no DXF sections.",
                                     Vexa::String(1256, "Datoteka ni risba DXF: v njej ni razdelkov DXF.").CStr());
  // Sections were read, but the pairs ran out before an EOF pair.
  throw Vexa::EOFException();
}

void DxfReader::ReportLosses(PlacementsLeftOut leftOut) const {
  std::string text;
  // A zero count adds no line. For example, refused_ = 3 appends the message text followed by "
  // 3.".
  const auto line = [&text](long count, int textId, const char* fallback) {
    if (count <= 0) return;
    if (!text.empty()) text += '\n';
    text += Vexa::String(textId, fallback).CStr();
    text += ' ' + std::to_string(count) + '.';
  };
  line(refused_, 1252, "Elementov z neveljavnimi števili, ki niso bili prebrani:");
  line(encoding_.Replaced(), 1253, "Znakov, ki jih ni mogoče prikazati in so nadomeščeni z '?':");
  // ReportLosses runs before index_ and maker_ are cleared, so the renamed blocks and layers and
  // the cells left out are counted.
  if (index_) {
    line(index_->RenamedBlocks(), 1250, "Preimenovanih blokov:");
    line(index_->RenamedLayers(), 1251, "Preimenovanih plasti:");
  }
  // Cells of arrays beyond what one file may place are symbols left out as
  // those that would make the drawing too large.
  if (maker_) leftOut.tooWide += maker_->CellsLeftOut();
  if (leftOut.Any()) {
    if (!text.empty()) text += '\n';
    text += LeftOutPlacementsText(leftOut);
  }
  if (!text.empty()) ShowModelMessage("Branje DXF", text.c_str());
}

std::optional<BoundingBox> DxfReader::HeaderBox() const {
  // A box is used only when both of its corners were read. The limits win over the extents.
  if (hasLimits_[0] && hasLimits_[1] && IsUsableBox(limits_)) return limits_;
  if (hasExtents_[0] && hasExtents_[1] && IsUsableBox(extents_)) return extents_;
  return std::nullopt;
}

void DxfReader::ReadSection() {
  const std::string_view name = pairs_.Keyword();
  if (EqualsNoCase(name, "HEADER")) {
    ReadHeader();
  } else if (EqualsNoCase(name, "TABLES")) {
    ReadRecords("LAYER", &DxfReader::ReadLayer);
  } else if (EqualsNoCase(name, "BLOCKS")) {
    ReadRecords("BLOCK", &DxfReader::ReadBlock);
  } else if (EqualsNoCase(name, "ENTITIES")) {
    havePair_ = pairs_.Next();
    ReadEntities(*main_);
  } else {
    // An unknown section is skipped up to the first code-0 pair that EndsEntities accepts.
    while ((havePair_ = pairs_.Next()) && !(pairs_.Code() == 0 && EndsEntities())) {
    }
  }
  // Only an ENDSEC is consumed here. EOF, SECTION or BLOCK stay current for Read.
  if (havePair_ && pairs_.Is(0, "ENDSEC")) havePair_ = pairs_.Next();
}

void DxfReader::ReadHeader() {
  havePair_ = pairs_.Next();
  while (havePair_ && pairs_.Code() != 0) {
    if (pairs_.Code() != 9) {
      havePair_ = pairs_.Next();
      continue;
    }
    const std::string variable(pairs_.Keyword());
    VPt point;
    bool x = false, y = false;
    // One variable's values run until the next code 9 or code 0. The next variable's code-9 pair
    // is left current, so the outer loop does not read past it.
    while ((havePair_ = pairs_.Next()) && pairs_.Code() != 0 && pairs_.Code() != 9) {
      const int code = pairs_.Code();
      if (code == 1 && EqualsNoCase(variable, "$ACADVER")) encoding_.SetVersion(pairs_.Value());
      if (code == 3 && EqualsNoCase(variable, "$DWGCODEPAGE")) encoding_.SetCodePage(pairs_.Value());
      // Codes 10–18 give x and codes 20–28 give y. A later code in the same run overwrites an
      // earlier one.
      if (code >= 10 && code <= 18) {
        point.x = pairs_.Real();
        x = true;
      }
      if (code >= 20 && code <= 28) {
        point.y = pairs_.Real();
        y = true;
      }
    }
    // Variables without both coordinates, such as $ACADVER, set no corner.
    if (!x || !y) continue;
    if (const int corner = CornerOf(variable, "$LIMMIN", "$LIMMAX"); corner >= 0) {
      (corner ? limits_.max : limits_.min) = point;
      hasLimits_[corner] = true;
    }
    if (const int corner = CornerOf(variable, "$EXTMIN", "$EXTMAX"); corner >= 0) {
      (corner ? extents_.max : extents_.min) = point;
      hasExtents_[corner] = true;
    }
  }
}

void DxfReader::ReadRecords(const char* record, void (DxfReader::*read)()) {
  havePair_ = pairs_.Next();
  while (havePair_) {
    // Pairs such as (0 TABLE) and (0 ENDTAB), and every other pair outside the records, are passed
    // over.
    if (pairs_.Code() != 0) {
      havePair_ = pairs_.Next();
    } else if (pairs_.Is(0, record)) {
      (this->*read)();
    } else if (pairs_.Is(0, "ENDSEC") || pairs_.Is(0, "EOF") || pairs_.Is(0, "SECTION")) {
      return;
    } else {
      havePair_ = pairs_.Next();
    }
  }
}

void DxfReader::ReadLayer() {
  havePair_ = entity_.ReadFrom(pairs_);
  Group* group = index_->AddLayer(entity_.name);
  if (entity_.hasColor) {
    const int32_t c = entity_.color;
    // The magnitude in 64 bits: the most negative 32-bit number has none in 32.
    const int color = DxfObjectMaker::PaletteIndex(c < 0 ? -int64_t{c} : c, doc_.palette.Count());
    if (color >= 0) SetGroupValue<int16_t>(*group, prop::GroupColor.id, static_cast<int16_t>(color));
    // Visibility is set only when the layer record gives a color.
    SetGroupValue<char>(*group, prop::GroupVisible.id, c >= 0 ? 1 : 0);
  }
  if (!entity_.lineType.empty()) {
    const int lineType = DxfObjectMaker::LineTypeIndex(entity_.lineType);
    if (lineType >= 0) SetGroupValue<char>(*group, prop::GroupLineType.id, static_cast<char>(lineType));
  }
  if (entity_.Has(70)) {
    // Bit 1 of code 70 is the frozen flag.
    const bool frozen = (entity_.Int(70) & 1) != 0;
    SetGroupValue<char>(*group, prop::GroupFrozen.id, frozen ? 1 : 0);
    // Other programs neither show nor print what lies on a frozen layer.
    if (frozen) SetGroupValue<char>(*group, prop::GroupVisible.id, 0);
  }
}

void DxfReader::ReadBlock() {
  havePair_ = entity_.ReadFrom(pairs_);
  // A block without a name could never be placed: it is read and dropped.
  std::unique_ptr<XBlock> dropped;
  XBlock* target = index_->Block(entity_.name);
  if (!target) {
    dropped = std::make_unique<XBlock>(&doc_);
    target = dropped.get();
  }
  // A later definition of a name replaces the earlier one; an INSERT that
  // came first placed the block already, and keeps it.
  while (DObject* member = target->First()) target->Remove(member);
  // The base point, when given, becomes the block's first member, as a reference point.
  if (entity_.HasPoint(0)) target->Add(std::make_unique<DRefPoint>(entity_.Point(0)));
  ReadEntities(*target);
  // The ENDBLK record's own pairs are skipped up to the next code-0 pair.
  if (havePair_ && pairs_.Is(0, "ENDBLK")) havePair_ = SkipToCodeZero();
}

bool DxfReader::EndsEntities() const {
  return pairs_.Is(0, "ENDBLK") || pairs_.Is(0, "ENDSEC") || pairs_.Is(0, "EOF") || pairs_.Is(0, "SECTION") ||
         pairs_.Is(0, "BLOCK");
}

void DxfReader::ReadEntities(DBlock& into) {
  while (havePair_) {
    if (pairs_.Code() != 0) {
      havePair_ = pairs_.Next();
      continue;
    }
    if (EndsEntities()) return;
    if (pairs_.Is(0, "POLYLINE")) {
      ReadPolyline(into);
      continue;
    }
    // The entity's kind is copied here, before ReadFrom moves the current pair on.
    const KindName kind(pairs_.Keyword());
    havePair_ = entity_.ReadFrom(pairs_);
    // A single bad number refuses the whole entity, and the refusal is counted.
    if (entity_.bad.any()) {
      ++refused_;
      continue;
    }
    maker_->AddTo(into, kind.View(), entity_);
  }
}

void DxfReader::ReadPolyline(DBlock& into) {
  havePair_ = entity_.ReadFrom(pairs_);
  // The header is copied because entity_ is reused for each VERTEX.
  const DxfEntity header = entity_;
  bool refused = header.bad.any();
  const int32_t flags = header.Int(70);
  // Meshes and polyface meshes are no outlines.
  const bool mesh = (flags & (16 | 64)) != 0;
  const bool mirrored = header.Mirrored();
  auto block = std::make_unique<DBlock>(&doc_);
  DxfVertex first, previous;
  int count = 0;
  // The loop ends at the first code-0 pair that is not a VERTEX, normally SEQEND.
  while (havePair_ && pairs_.Is(0, "VERTEX")) {
    havePair_ = entity_.ReadFrom(pairs_);
    // Spline frame points, mesh vertices and face records are not on the
    // outline.
    if (mesh || (entity_.Int(70) & (16 | 64 | 128)) != 0) continue;
    if (entity_.bad.any()) refused = true;
    // Once any vertex is refused, the remaining vertices are still read so the pairs stay in step,
    // but no segments are built. The whole polyline is then counted once.
    if (refused) continue;
    DxfVertex vertex;
    vertex.at = entity_.Point(0);
    // Mirroring negates x, and it also flips the sign of the bulge, because the arcs then turn the
    // other way.
    if (mirrored) vertex.at.x = -vertex.at.x;
    vertex.startWidth = entity_.Real(40, header.Real(40));
    vertex.endWidth = entity_.Real(41, header.Real(41));
    vertex.bulge = mirrored ? -entity_.Real(42) : entity_.Real(42);
    // n vertices give n−1 segments, and closing adds one more. For example, 4 vertices closed give
    // 4 segments.
    if (count++ == 0) first = vertex;
    else block->Add(maker_->PolylineSegment(previous, vertex, header));
    previous = vertex;
  }
  // The count > 1 test keeps a single vertex from being joined to itself.
  if ((flags & 1) != 0 && count > 1) block->Add(maker_->PolylineSegment(previous, first, header));
  if (havePair_ && pairs_.Is(0, "SEQEND")) havePair_ = SkipToCodeZero();
  if (refused) {
    ++refused_;
    return;
  }
  // A polyline that produced no segments is dropped.
  if (block->Count() > 0) into.Add(std::move(block));
}

bool DxfReader::SkipToCodeZero() {
  // Returns true with the code-0 pair current, or false at the end of the file.
  while (pairs_.Next())
    if (pairs_.Code() == 0) return true;
  return false;
}
