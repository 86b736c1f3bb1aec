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
#include "model/objects/per_class_answer.h"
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

// What the bands of one pass share (band_pass.h): the culling of the
// view's block, decided once before they start, and the blocks they found
// without a current list, to be listed afterwards.
struct BandPlan {
  // The view's block's index, current and settled, for each band to cull
  // by its own area; null when the bands draw every member.
  const MemberIndex* index = nullptr;
  // Else which bands each member of the view's block can show in
  // (band_masks.h), one mask per entry of its list; null when every band
  // draws every member.
  const uint32_t* masks = nullptr;
  // The first band measures the extent of the view's block.
  bool measure = false;
};

// What one band found: the blocks it walked for want of a current list.
struct BandFindings {
  std::vector<const DBlock*> unlisted;
};

class ListPass {
 public:
  ListPass(DrawEnv& env, bool lists);
  // One band of a pass, in lists mode: env draws on the band's context,
  // whose clip box is the band. Nothing shared changes but the first
  // band's measure: no list or index is made, nested blocks whose lists
  // are not current are walked, and those that draw themselves take turns.
  ListPass(DrawEnv& env, const BandPlan& plan, unsigned band, BandFindings& findings);

  // The plan of the bands of a pass in env over block, the view's block
  // culled as a whole pass would (its index built when that pays), in
  // area (the pass's ShownArea); on the GUI thread, before the bands.
  // Whether a pass is under way on the calling thread.
  static bool UnderWay() { return depth_ > 0; }

  static BandPlan PlanBands(const DrawEnv& env, const DBlock& block, const std::optional<BoundingBox>& area);
  // The extent of the block's members measured for the list, as a whole
  // pass measures it.
  static void Measured(const DisplayList& list, const BoundingBox& extent);
  ListPass(const ListPass&) = delete;
  ListPass& operator=(const ListPass&) = delete;
  // Every level left, and the context's state as the calls would have left
  // it, on every way out.
  ~ListPass();

  void RunBlock(const DBlock& block);
  void RunSymbol(const DSymbol& symbol);
  // Loose objects; in a band whose plan has masks, they are the masks of
  // these entries.
  void RunObjects(const std::vector<uint64_t>& entries) {
    RunLoose(entries.data(), entries.data() + entries.size(), band_ ? band_->masks : nullptr);
  }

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
    // With masks, the entries of the band's members: mask i belongs to
    // the entry i places after maskBase.
    const uint32_t* mask = nullptr;
    const uint64_t* maskBase = nullptr;
    uint32_t bandBit = 0;
    // The kinds of members met without a list's entry (walked, or found
    // by an index), worked out once per class.
    PerClassAnswer<Kind> kinds;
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
  void RunLoose(const uint64_t* begin, const uint64_t* end, const uint32_t* masks = nullptr);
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
  void PrefetchInk(const Level& level, uint64_t entry) const;
  Colouring ColouringOf(const Level& level) const;
  void AfterMember(Level& level);
  void Visit(Level& level, uint64_t entry);
  void EnterBlock(Level& level, const DBlock& block, bool marked);
  void EnterSymbol(Level& level, const DSymbol& symbol, bool marked);
  void DrawItself(Level& level, const DObject& member, bool marked);

  // The culling.
  void CullTop(Level& level, const DBlock& block, const DisplayList& list);
  void CullBand(Level& level, const DBlock& block);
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

  static inline thread_local size_t depth_ = 0;  // levels in use, of every pass under way on the thread

  DrawEnv& env_;
  const bool lists_;
  const size_t base_;  // the levels below are an enclosing pass's
  HDC dc_ = nullptr;
  std::optional<DrawingPass> windowPass_;  // ends after the raster
  std::optional<DirectRaster> raster_;
  RECT clipBox_{};
  const RECT* clip_ = nullptr;
  PassPens pens_;
  // Members visited by the thread's passes: bands draw a part each.
  static inline thread_local uint32_t visitedOnThread_ = 0;
  std::optional<DirectCanvas> canvas_;  // on raster_, while it lasts
  std::optional<BoundingBox> area_;  // where members can show; none outside lists mode
  BoundingBox world_;                // the view's world rectangle, its corners in order
  bool build_ = false;               // the indexes of blocks may be built for culling
  const BandPlan* band_ = nullptr;   // a band's, or null for a whole pass
  unsigned bandNumber_ = 0;
  // Lists and indexes are only read, not made: in a band, and in a pass
  // that a band's member runs (a hatch's pattern symbols).
  bool frozen_ = false;
  static inline thread_local int bandsUnderWay_ = 0;  // on the thread
  static inline thread_local BandFindings* findings_ = nullptr;  // of the thread's band
  // Where members can show in a band: the area within reach of its rows.
  std::optional<BoundingBox> cullArea_;
  BoundingBox extent_;
  uint64_t root_ = 0;
};
