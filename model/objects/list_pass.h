#pragma once
// One drawing pass over a block, a symbol or loose objects, with everything
// they place: a stack of levels, each a block (or the loose objects) with
// the environment its members draw in. In lists mode it draws from display
// lists into the raster, taken again after each member that draws itself;
// otherwise every member draws itself, in turn.
//
// The walk (list_pass.cpp) takes the members level by level; the culling
// (list_pass_culling.cpp) leaves out what an index finds away from the
// area drawn; each kind's drawing straight into the pixels sits in
// list_pass_members.cpp.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/bounding_box.h"
#include "model/objects/display_list.h"
#include "model/objects/member_index.h"
#include "model/objects/pass_pens.h"
#include "model/objects/symbol_de.h"
#include "model/objects/direct_canvas.h"
#include "model/view/draw_env.h"
#include "model/virt_coord_system.h"
#include "platform/win/direct_raster.h"
#include "platform/win/drawing_pass.h"

class Angle;
class BlockInks;
class DCircle;
class DEllipse;
class DLine;
class Group;
class XBlock;

class ListPass {
 public:
  ListPass(DrawEnv& env, bool lists);
  ListPass(const ListPass&) = delete;
  ListPass& operator=(const ListPass&) = delete;
  // Every level left, and the context's state as the calls would have left
  // it, on every way out.
  ~ListPass();

  void RunBlock(const DBlock& block);
  void RunSymbol(const DSymbol& symbol);
  void RunObjects(const std::vector<uint64_t>& entries) { RunLoose(entries.data(), entries.data() + entries.size()); }

 private:
  using Kind = DisplayList::Kind;

  // One block (or the loose objects) of the stack.
  struct Level {
    // Where the members come from: a list's entries, or the block's own
    // member list; with an index, only the members it found.
    const uint64_t* entry = nullptr;
    const uint64_t* end = nullptr;
    const DObject* member = nullptr;
    bool linked = false;
    std::optional<MemberIndex::Candidates> found;
    size_t nextFound = 0;
    BoundingBox area;  // where the members found may show, in the block's coordinates
    const DisplayList* list = nullptr;
    // A block's members (drawn if visible, on the page, marked ones in the
    // selection colour), or loose objects, each drawn as its own Draw.
    bool members = false;
    const Group* page = nullptr;
    DrawEnv* env = nullptr;             // where members draw themselves
    std::optional<SymbolDE> symbolEnv;  // a symbol's level's own
    VirtCoordSystem cs;                 // where the members land
    const XBlock* entered = nullptr;    // the block a symbol walked into
    // The enclosing level's override, put back when this level ends.
    DrawEnv* restoreOn = nullptr;
    DrawEnv::ColorOverride saved;
    const owl::TColor* selection = nullptr;
    Colouring colouring;
    bool done = false;
    bool measure = false;  // the extent of the view's block is measured
  };

  // The walk.
  void RunLoose(const uint64_t* begin, const uint64_t* end);
  void Run();
  static std::vector<std::unique_ptr<Level>>& Levels();
  static BlockInks& Inks();
  Level& Push();
  // Ends the innermost level; the level that entered it goes on after the
  // member it was entered for (when after).
  void Pop(bool after);
  // A block's members as the level's: where they come from, culled when
  // that pays.
  void Enter(Level& level, const DBlock& block, bool top);
  // The level's next entry; false at its end.
  bool Next(Level& level, uint64_t& entry);
  Colouring ColouringOf(const Level& level) const;
  void AfterMember(Level& level);
  void Visit(Level& level, uint64_t entry);
  void EnterBlock(Level& level, const DBlock& block, bool marked);
  void EnterSymbol(Level& level, const DSymbol& symbol, bool marked);
  void DrawItself(Level& level, const DObject& member, bool marked);

  // The culling.
  void CullTop(Level& level, const DBlock& block, const DisplayList& list);
  void CullInner(Level& level, const DBlock& block);
  void Cull(Level& level, const MemberIndex& index, const BoundingBox& area);

  // Each kind straight into the pixels.
  void DrawLine(Level& level, const DLine& line);
  template <class Conic>
  void DrawConic(Level& level, const Conic& conic, const VPt& centre, double a, double b, const Angle& rotation);
  bool DrewDirect(Level& level, const DObject& member, bool marked);
  bool DrewBelowAPixel(Level& level, const DObject& member, bool marked);
  bool DrewSymbolBelowAPixel(Level& level, const DSymbol& symbol, const XBlock& block,
                             const VirtCoordSystem& composed);
  bool MaySitOnAPixel(const XBlock& block, const VirtCoordSystem& composed) const;
  bool OnOnePixel(const BoundingBox& box, owl::TPoint& pixel) const;
  void EndPixel(const owl::TPoint& p, const DirectRaster::Pen& pen);
  void TakeRaster();

  static inline size_t depth_ = 0;  // levels in use, of every pass under way

  DrawEnv& env_;
  const bool lists_;
  const size_t base_;  // the levels below are an enclosing pass's
  HDC dc_ = nullptr;
  std::optional<DrawingPass> windowPass_;  // ends after the raster
  std::optional<DirectRaster> raster_;
  RECT clipBox_{};
  const RECT* clip_ = nullptr;
  PassPens pens_;
  uint32_t visited_ = 0;
  std::optional<DirectCanvas> canvas_;  // on raster_, while it lasts
  std::optional<BoundingBox> area_;  // where members can show; none outside lists mode
  BoundingBox world_;                // the view's world rectangle, its corners in order
  bool build_ = false;               // the indexes of blocks may be built for culling
  BoundingBox extent_;
  uint64_t root_ = 0;
};
