/*
 * Implements the round and chamfer corner commands. A shared base owns the piece (an arc or a
 * line) that it places in the shown block; ARound and AChamfer ask for the piece's values, and
 * Build calls the pair method from the round or chamfer table on clones of the two picked objects
 * to fit the piece between them. ApplyToObjects copies the clones' shapes back onto the picked
 * objects and makes the piece live. Restart then starts a copy for the next corner, and the
 * destructor and Cancel remove a piece that never became live.
 */
#include "commands/corner_commands.h"

#include "commands/typed_rows.h"
#include "model/groups/grp_value.h"
#include "model/objects/d_block.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_line.h"
#include "model/objects/object_geometry.h"
#include "model/pairs/class_pair_tables.h"
#include "model/pairs/pair_params.h"
#include "model/properties/property_box.h"
#include "model/properties/property_ids.h"
#include "model/vexa_string.h"
#include "model/view/draw_env.h"
#include "shell/constructing_window.h"

namespace {

// The piece takes the first object's colour setting. A group the piece is
// not in cannot be followed (the file would keep a stale own value): the
// colour shown becomes its own then.
void TakeColourOf(DObject& piece, const DObject& object) {
  piece.color = object.color;
  if (!piece.color.IsOwn() && GroupReferenceOf(piece, prop::Color.id, piece.color.Value(), false) == 0)
    piece.color.SetOwn(*object.color.Value());
}

// The pair method of the table on the first clone, with the record's
// common part filled from the picks.
bool CallCornerMethod(ConstructingWindow& window, const ListObjId& table, DObject* object, DObject* other,
                      PairEditParam& param, VPt& own, VPt& theirs, VPt& point) {
  // A zero id means the table has no method for this pair of classes, so no corner can be made.
  const int32_t id = FindPairMethodId(table, object, other);
  if (!id) return false;
  param.pick1 = &own;
  param.pick2 = &theirs;
  param.other = other;
  param.client = window.GetSupervisor();
  param.point = &point;
  // The method gets pointers to Build's copies of the picks and the crossing, so whatever it
  // writes there leaves picked unchanged. Only a positive result counts as success.
  return window.CallMethod(id, object, &param) > 0;
}

}  // namespace

// CornerModifier

CornerModifier::CornerModifier(CommandOrigin& stencil, CEventHandler* before) : MyBase(stencil, 0, before) {}

CornerModifier::~CornerModifier() { DropUnfinishedPiece(); }

const StepRecord* CornerModifier::StepTable() {
  // The values first, then the picks; both steps have value 0.
  static const StepRecord steps[] = {
      MakeStep(&CornerModifier::Ask, 0, true),
      MakeStep(&CornerModifier::Pick, 0, true),
  };
  return steps;
}

void CornerModifier::Adopt(std::unique_ptr<DCommonLine> piece, bool defaults) {
  DBlock* block = GetBlock();
  if (!block) return;
  // Live and Marked are cleared, so the piece enters the block unfinished and unmarked. Defaults
  // are applied only when asked for; Restart's copies pass false.
  piece->flags = static_cast<uint16_t>(piece->flags & ~(DObject::Live | DObject::Marked));
  if (defaults) window->ApplyDefaults(*piece);
  piece_ = static_cast<DCommonLine*>(block->Add(std::move(piece)));
}

void CornerModifier::DropUnfinishedPiece() {
  // Wherever it lies now (the window may show another block meanwhile).
  if (piece_ && !piece_->IsLive()) {
    if (DBlock* holder = piece_->Owner()) holder->Remove(piece_);
  }
  piece_ = nullptr;
}

void CornerModifier::DrawPreview(DrawEnv& env) {
  if (piece_) piece_->Draw(env);
  if (clone1) clone1->Draw(env);
  if (clone2) clone2->Draw(env);
}

bool CornerModifier::ApplyToObjects() {
  DObject* first = picked.first;
  DObject* second = picked.second;
  // Every check runs before any change, so a failing piece or shape leaves both objects untouched.
  if (!piece_ || !PieceIsValid() || !CanTakeShape(*first, *clone1) || !CanTakeShape(*second, *clone2)) return false;
  TakeShape(*first, *clone1);
  TakeShape(*second, *clone2);
  // In the objects' common block, or in the shown one.
  DBlock* common = first->Owner();
  // The piece moves only when both objects share a block and the piece lies elsewhere; otherwise
  // it stays in the block it was added to.
  if (common && common == second->Owner() && piece_->Owner() != common) common->Add(piece_);
  piece_->flags |= DObject::Live;
  TakeColourOf(*piece_, *first);
  return true;
}

int CornerModifier::Restart() {
  if (piece_ && piece_->IsLive()) {
    // A live piece now belongs to the drawing. The command lets go of it and keeps a copy with the
    // same values, so DropUnfinishedPiece never removes the live one.
    std::unique_ptr<DCommonLine> next = CopyOfPiece();
    piece_ = nullptr;
    Adopt(std::move(next), false);
  }
  return MyBase::Restart();
}

void CornerModifier::Cancel() {
  MyBase::Cancel();
  DropUnfinishedPiece();
}

// ARound

ARound::ARound(CommandOrigin& stencil, CEventHandler* before) : CornerModifier(stencil, before) {
  auto arc = std::make_unique<DCircle>();
  arc->color.SetOwn(4);
  arc->width.SetOwn(0.0);
  arc->lineType.SetOwn(0);
  Adopt(std::move(arc), true);
  // The radius is set after Adopt, so the typed radius starts at 0 whatever the defaults set.
  if (DCircle* made = Arc()) made->radius = 0;
  Start();
}

DCircle* ARound::Arc() const { return static_cast<DCircle*>(piece_); }

void ARound::AskValues() {
  // Without a piece, which happens when there was no shown block at construction, the command
  // quits.
  if (!piece_) return static_cast<void>(Quit());
  const Vexa::String caption(829, "Zaokrožitev");
  const Vexa::String label(830, "Polmer : ");
  OpenParams(caption.CStr(), new PropertyList({new TypedLengthRow(1, label.CStr(), &Arc()->radius)}));
}

std::unique_ptr<DCommonLine> ARound::CopyOfPiece() const { return std::make_unique<DCircle>(*Arc()); }

// Valid only with finite geometry and a radius above 1e-6.
bool ARound::PieceIsValid() const { return HasFiniteGeometry(*Arc()) && Arc()->radius > 1e-6; }

void ARound::Build() {
  // Needs a crossing pair and clones of both picks; otherwise previewDrawable keeps its earlier
  // value.
  if (!piece_ || !HasCrossingPair() || !CloneBoth()) return;
  VPt own = picked.firstPick, theirs = picked.secondPick, point = intersection;
  RoundParam param;
  param.arc = Arc();
  previewDrawable = CallCornerMethod(*window, ListRound(), clone1.get(), clone2.get(), param, own, theirs, point);
}

// AChamfer

AChamfer::AChamfer(CommandOrigin& stencil, CEventHandler* before) : CornerModifier(stencil, before) {
  auto line = std::make_unique<DLine>();
  line->color.SetOwn(4);
  line->width.SetOwn(0.0);
  line->lineType.SetOwn(0);
  Adopt(std::move(line), true);
  Start();
}

DLine* AChamfer::Line() const { return static_cast<DLine*>(piece_); }

void AChamfer::AskValues() {
  if (!piece_) return static_cast<void>(Quit());
  const Vexa::String caption(831, "Posnetje");
  const Vexa::String angleLabel(825, "Kot : ");
  const Vexa::String distanceLabel(832, "Oddaljenost : ");
  OpenParams(caption.CStr(), new PropertyList({new TypedAngleRow(1, angleLabel.CStr(), &angle),
                                               new TypedLengthRow(2, distanceLabel.CStr(), &distance)}));
}

std::unique_ptr<DCommonLine> AChamfer::CopyOfPiece() const { return std::make_unique<DLine>(*Line()); }

// Valid only with finite geometry and line ends more than 1e-6 apart.
bool AChamfer::PieceIsValid() const {
  const DLine& line = *Line();
  return HasFiniteGeometry(line) && line.t1.Distance(line.t2) > 1e-6;
}

void AChamfer::Build() {
  if (!piece_ || !HasCrossingPair() || !CloneBoth()) return;
  VPt own = picked.firstPick, theirs = picked.secondPick, point = intersection;
  // The angle is copied, so the method gets a pointer to a local and the typed angle stays as
  // entered.
  Angle at = angle;
  ChamferParam param;
  param.chamfer = Line();
  param.angle = &at;
  param.distance = distance;
  previewDrawable = CallCornerMethod(*window, ListChamfer(), clone1.get(), clone2.get(), param, own, theirs, point);
}
