#pragma once
// A symbol: a placed copy of a named block (an XBlock of the drawing's own
// blocks or of a block library) at a position, turned and scaled. The
// block's base point lands on the position. The symbol draws, measures and
// bounds the block's members through its composed coordinate system, and
// draws them all in its own colour.
//
// Blocks can place each other in a cycle (a block holding a symbol of
// itself, or A a symbol of B and B one of A). A symbol whose block is being
// walked already, further out in the same walk, draws, measures and bounds
// nothing, so every walk ends (block_walk.h); walks keep their own stacks,
// so symbols nested however deep are drawn and measured.
//
// A symbol read from a file whose block cannot be found keeps the library
// file and block name it names, and writes them back, so saving a drawing
// whose library is missing keeps the link.

#include <cstdint>

#include "model/angle.h"
#include "model/objects/d_object.h"
#include "model/vexa_string.h"
#include "model/vpt.h"

struct CharPointParam;
struct MirrorParam;
struct RotateParam;
struct ScaleParam;
struct VectorMoveParam;
class ObjectDescriptor;
class VirtCoordSystem;
class XBlock;

// Method 1182: the block that takes the old one's place.
struct ReplaceBlockParam {
  XBlock* oldBlock = nullptr;
  XBlock* newBlock = nullptr;
};

class DSymbol : public DObject {
 public:
  static constexpr int16_t ClassId = 4162;

  // At (0, 0) with base (0, 0), rotation 0, factors 1 and no block.
  DSymbol();
  DSymbol(const DSymbol& other) = default;

  // The smallest member distance under the composed system; DBL_MAX
  // without a block.
  double Distance(const VirtCoordSystem& cs, const VPt& p) const override;
  // The block's box under the composed system; the empty box (minimum
  // corner above the maximum) without a block.
  BoundingBox GetBoundingRect(const VirtCoordSystem& cs) const override;
  // The block's members' own tests under the composed system.
  bool MayLieWithin(const VirtCoordSystem& cs, const VPt& point, double radius) const override;
  // The block's reach under the composed system; nowhere without a block.
  ObjectReach ReachOf(const VirtCoordSystem& cs, std::vector<const DBlock*>& walked) const override;
  // The block through a SymbolDE. A symbol inside the block it places, and
  // one of an unnamed block of the drawing's own (a top block), drops its
  // block and draws nothing. Returns 1.
  int Draw(DrawEnv& env) const override;
  const DSymbol* AsSymbol() const override { return this; }
  bool MayPlaceBlocks() const override { return true; }
  // The block Draw draws: none without a block or without an owner block.
  // A symbol inside the block it places, and one of an unnamed block of
  // the drawing's own (a top block), drops its block and draws nothing.
  const XBlock* BlockToDraw() const;

  // The system in which the block's members are drawn, measured and
  // bounded: the symbol's placement followed by cs, exactly. Offset
  // cs(position), origin base; where a turn and two factors hold the
  // product (cs scales both axes alike, or the symbol turns by quarters)
  // those of FittedCoordSystem, else the product with an inner rotation
  // (a turned symbol inside an unevenly scaled one is sheared).
  VirtCoordSystem ComposeCoordSystem(const VirtCoordSystem& cs) const;
  // The placement a symbol of its own would need to stand as this one does
  // under cs: a turn and two factors, exact where ComposeCoordSystem needs
  // no inner rotation. A symbol inside a mirrored one draws the mirror of
  // its picture; one inside an unevenly scaled one turns as it is drawn
  // there.
  VirtCoordSystem FittedCoordSystem(const VirtCoordSystem& cs) const;

  // Empty without a block; the block's name, and for a library block the
  // name, "@" and the library's file name.
  Vexa::String GetBlockName() const;

  // The block; setting it forgets a link that could not be resolved.
  XBlock* Block() const { return block_; }
  void SetBlock(XBlock* block);
  // The library file (null: the drawing's own blocks) and block name of a
  // block named in a file but not found; both empty once a block is set.
  const Vexa::String& UnresolvedFile() const { return unresolvedFile_; }
  const Vexa::String& UnresolvedName() const { return unresolvedName_; }

  // The common part, then: internal (byte), the library's file name (only
  // for a library block), the block name, position, base, rotation as
  // degrees and radians, scaleX, scaleY.
  void Write(DwgFile& file) const override;
  // ReadInDrawing with the symbol's own drawing.
  int Read(DwgFile& file) override;
  // Reads the record and finds the block among the block libraries already
  // loaded in the drawing, loading nothing. For symbols held outside any
  // block (templates), which name their drawing themselves.
  int ReadInDrawing(DwgFile& file, Drawing* drawing);

  // The memory record: as the file record, the rotation in radians only.
  // The body of a block of the drawing's own travels in the record's block
  // header area, once per block, for pasting into another drawing.
  void StoreSize(size_t& size) const override;
  void Store(Vexa::MemoryWriter& out) const override;
  // Finds the block as a file read does, loads a library block that is not
  // loaded, and rebuilds a block of the drawing's own that the target
  // drawing lacks from the header area.
  int Restore(Vexa::MemoryReader& in) override;

  // The methods by id. Into a target: the target (a clone of this symbol)
  // receives the result.
  int Clone(DObject** clone) const;              // 1002
  int FirstCharPoint(CharPointParam* param);     // 1003: the block's first reference point, placed
  int NextCharPoint(CharPointParam* param);      // 1004: the next one; 0 when there is none
  int VectorMove(VectorMoveParam* param);        // 1101
  int Transform(VirtCoordSystem* cs);            // 1104: in place, fitted as FittedCoordSystem fits
  int Rotate(RotateParam* param);                // 1117
  int Mirror(MirrorParam* param);                // 1118: the Y factor negated; no axis, no change
  int Scale(ScaleParam* param);                  // 1119: along the drawing's axes, as FittedCoordSystem
  int UsesBlock(XBlock* block);                  // 1181: 1 when the block is this one's
  int ReplaceBlock(ReplaceBlockParam* param);    // 1182

  VPt position;         // property 145
  VPt base;             // the point of the block placed at the position
  Angle rotation;       // property 149
  double scaleX = 1.0;  // property 147
  double scaleY = 1.0;  // property 148

 private:
  friend class DSymbolPD;  // binds the block as property 144

  // Moves the record to the block's next live reference point, placed as
  // the symbol draws it; false at the end, the record unchanged.
  bool NextReferencePoint(CharPointParam& param) const;
  // Internal byte, library file and block name as the records hold them.
  struct Link {
    bool internal = true;
    const char* file = nullptr;
    const char* name = nullptr;
  };
  Link CurrentLink() const;
  // Takes the block of that link from the drawing's loaded libraries, or
  // keeps the link when the block is not there.
  void LinkTo(Drawing* drawing, bool internal, const Vexa::String& file, const Vexa::String& name);
  // A block of the drawing's own that the target drawing lacks, made anew
  // from the body the copy carries in its header area. False when the body
  // met a class of no object and the block stays cut short.
  bool RebuildOwnBlock(const Vexa::MemoryReader& in, const Vexa::String& name);
  // The fields of DObject and DSymbol; the target's links and owner stay.
  void AssignTo(DSymbol& target) const;

  mutable XBlock* block_ = nullptr;  // property 144; Draw drops a block that would never end
  bool unresolvedInternal_ = true;
  Vexa::String unresolvedFile_;
  Vexa::String unresolvedName_;
};

// The symbol's method table: 1002, 1003, 1004, 1101, 1104, 1117, 1118,
// 1119, 1181, 1182 and the nearest characteristic point 1005.
void AddDSymbolMethods(ObjectDescriptor& descriptor);
