#pragma once
// One export in the zorbo record format: the objects of a block as
// records, and the symbol files of the blocks their symbols use.
//
// Records of the members of a nested block carry nesting codes around the
// block's RID (one less for the first record written, one more for the
// last), so a reader groups them again; dimensions become groups of
// primitive records of their own.

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

#include "document/zorbo/symbol_file_names.h"
#include "document/zorbo/zorbo_records.h"
#include "model/vexa_string.h"
#include "model/vpt.h"

class DBlock;
class DCircle;
class DDimension;
class DEllipse;
class DLine;
class DObject;
class DSymbol;
class DText;
class XBlock;
namespace Vexa {
class PlainFile;
}

namespace zorbo {

class Exporter {
 public:
  // Symbol files are written into folder (ending in a separator, or empty
  // for the current folder).
  explicit Exporter(std::string folder) : folder_(std::move(folder)) {}

  // The 'V' record.
  static void WriteVersion(Vexa::PlainFile& file);
  // A record of a point alone: 'X' or 'Q'.
  static void WritePointRecord(Vexa::PlainFile& file, char type, const VPt& point);
  static void WriteEnd(Vexa::PlainFile& file);

  // The members of block, every coordinate less offset.
  void WriteObjects(Vexa::PlainFile& file, const DBlock& block, const VPt& offset);
  // WriteObjects, then one symbol file per block the symbols use (those of
  // the symbol files included). False when a symbol file cannot be written.
  bool WriteBodyAndSymbols(Vexa::PlainFile& file, const DBlock& top, const VPt& offset);

 private:
  // One block used by symbols.
  struct Sym {
    Vexa::String key;
    std::string fileName;
    XBlock* block;
    VPt referencePoint;  // the base point of the first symbol placing it
  };

  // How one object's records are placed in its depth-1 group.
  struct Placement {
    bool first;
    bool last;
  };

  // The members of block as one group placed in the group around it.
  void WriteObjectsPlaced(Vexa::PlainFile& file, const DBlock& block, const VPt& offset, Placement outer);
  void WriteMember(Vexa::PlainFile& file, const DObject& member, const VPt& offset, Placement placement);
  // The header of a record of an ordinary object; first and last say
  // whether it is the first and the last record of its group.
  RecordHeader Header(const DObject& object, char type, uint8_t length, bool first, bool last) const;
  int16_t NestingCode(bool first, bool last) const;
  int16_t NextCounter() { return static_cast<int16_t>(static_cast<uint16_t>(++counter_)); }

  void WriteLine(Vexa::PlainFile& file, const DLine& line, const VPt& offset, Placement placement);
  void WriteCircle(Vexa::PlainFile& file, const DCircle& circle, const VPt& offset, Placement placement);
  void WriteEllipse(Vexa::PlainFile& file, const DEllipse& ellipse, const VPt& offset, Placement placement);
  void WriteText(Vexa::PlainFile& file, const DText& text, const VPt& offset, Placement placement);
  void WriteSymbol(Vexa::PlainFile& file, const DSymbol& symbol, const VPt& offset, Placement placement);
  void WriteDimension(Vexa::PlainFile& file, const DDimension& dimension, const VPt& offset);
  // One part of a dimension: its header on the dimensions' layer.
  void DimensionPartHeader(Vexa::PlainFile& file, const DDimension& dimension, int16_t code, char type,
                           uint8_t length);
  // The sector and chord lines of an arc, after its record.
  void WriteArcLines(Vexa::PlainFile& file, const DObject& arc, const VPt& centre, const VPt& start, const VPt& end,
                     char cutOut, char chord, const VPt& offset, Placement placement);

  Sym& EntryFor(const DSymbol& symbol);
  bool WriteSymbolFile(const Sym& entry);

  std::string folder_;
  uint32_t counter_ = 0;
  int16_t nestingBase_ = 0;
  int depth_ = 0;
  std::deque<Sym> cache_;  // walked while it grows: a deque keeps entries in place
  std::unordered_map<std::string, size_t> cacheIndex_;  // by key
  SymbolFileNames names_;
};

// Whether the object gives any record: the block of a symbol is needed, a
// nested block needs a member that gives one.
bool IsWritten(const DObject& object);

// The characters a text shows: up to its first grave accent, at most
// capacity of them.
std::string ShownText(const DText& text, size_t capacity);
// The fields shared by the text records, up to the flags word.
void WriteTextFields(Vexa::PlainFile& file, const DText& text, const VPt& at);

// Thousandths of a millimetre, tenths of a degree: truncated toward zero
// and held to 16 bits.
int16_t ToStoredInt(double value, double factor);

}  // namespace zorbo
