/*
 * Builds closed figures as one DBlock of DLine members, line i running from vertex i to vertex i+1
 * and the last back to vertex 0. DOCFigure adopts the block and keeps pointers to its lines.
 * Subclasses compute corners with the construction helpers in Build and write them through
 * SetVertices, where each corner updates two lines. Each command's step table drives its inputs:
 * point requests report through UM_PS messages and typed values through UM_PARAMS_CLOSED. Restart
 * clones the finished block for the next round, and FigureCommandGroup registers the four
 * commands' stencils.
 */
#include "commands/figure_commands.h"

#include "commands/construction_geometry.h"
#include "commands/report_owner.h"
#include "commands/typed_rows.h"
#include "commands/unfinished_object.h"
#include "model/objects/d_block.h"
#include "model/objects/d_line.h"
#include "model/properties/property_box.h"
#include "model/vexa_string.h"
#include "shell/constructing_window.h"
#include "shell/program_messages.h"

// DOCFigure

DEFINE_RESPONSE_TABLE1(DOCFigure, DObjectConstructor)
  EV_MESSAGE(UM_PS_ACCEPTED, NextOnReport),
  EV_MESSAGE(UM_PS_CANCELLED, BackOnReport),
  EV_MESSAGE(UM_PS_MOVED, PreviewOnReport),
END_RESPONSE_TABLE;

DOCFigure::DOCFigure(int count, CommandOrigin& stencil, CEventHandler* before) : DObjectConstructor(stencil, before) {
  DBlock* shown = GetBlock();
  // With no shown block, block stays null, so SetVertexCount does nothing, lines stays empty and
  // IsValid is false.
  if (!shown) return;
  block = static_cast<DBlock*>(Adopt(std::make_unique<DBlock>(shown->GetDrawing())));
  SetVertexCount(count);
}

DOCFigure::~DOCFigure() { TakeOutUnfinished(object); }

// No range check: i must be below Count().
VPt DOCFigure::Vertex(int i) const { return lines[static_cast<size_t>(i)]->t1; }

void DOCFigure::SetVertexCount(int n) {
  if (!block) return;
  // The old lines leave the block before their pointers are dropped, so the block holds no lines
  // the command no longer tracks.
  for (DLine* line : lines) block->Remove(line);
  lines.clear();
  lines.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    auto line = std::make_unique<DLine>();
    // With no window the new lines keep their own defaults.
    if (window) window->ApplyDefaults(*line);
    lines.push_back(static_cast<DLine*>(block->Add(std::move(line))));
  }
}

void DOCFigure::SetVertex(int i, const VPt& point) {
  const size_t count = lines.size();
  if (count == 0) return;
  const size_t at = static_cast<size_t>(i);
  lines[at]->t1 = point;
  // With 4 lines, SetVertex(0, p) sets lines[0]->t1 and lines[3]->t2. Adding count before
  // subtracting 1 keeps the unsigned index from wrapping at i = 0.
  lines[(at + count - 1) % count]->t2 = point;
}

void DOCFigure::SetVertices(const std::vector<VPt>& vertices) {
  // Only the shorter of the two lengths is written; extra vertices or extra lines are left alone.
  const size_t count = std::min(vertices.size(), lines.size());
  for (size_t i = 0; i < count; ++i) SetVertex(static_cast<int>(i), vertices[i]);
}

bool DOCFigure::IsValid() {
  if (lines.empty()) return false;
  // vertices_ is reused here and overwritten with the lines' current starts.
  vertices_.resize(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) vertices_[i] = lines[i]->t1;
  return construction::IsDrawableFigure(vertices_);
}

int DOCFigure::Restart() {
  const DBlock* finished = block;
  // The count is read before block is replaced, because the check below compares the clone with
  // it.
  const int count = Count();
  if (finished) {
    // The copy of the finished figure: its geometry and properties, its
    // lines cloned; never the marking automatic marking has just set.
    auto copy = std::make_unique<DBlock>(*finished);
    copy->flags = static_cast<uint16_t>(copy->flags & ~DObject::Marked);
    block = static_cast<DBlock*>(Adopt(std::move(copy)));
    lines.clear();
    if (block) {
      for (DObject* member = block->First(); member; member = member->Next()) {
        member->flags = static_cast<uint16_t>(member->flags & ~DObject::Marked);
        // Only DLine members are tracked; any other member makes the counts differ below.
        if (auto* line = dynamic_cast<DLine*>(member)) lines.push_back(line);
      }
      // A member that could not be cloned: start with fresh lines.
      if (static_cast<int>(lines.size()) != count || block->Count() != count) {
        // First() is read again after each removal, so the loop runs until the block is empty.
        for (DObject* member = block->First(); member; member = block->First()) block->Remove(member);
        lines.clear();
        // The fresh lines start at (0,0); the next build places them.
        SetVertexCount(count);
      }
    }
  }
  return DObjectConstructor::Restart();
}

LRESULT DOCFigure::NextOnReport(WPARAM, LPARAM owner) {
  // A report for another owner is declined with 0.
  if (!IsReportFor(this, owner)) return Decline(), 0;
  NextStep();
  return 1;
}

LRESULT DOCFigure::BackOnReport(WPARAM, LPARAM owner) {
  if (!IsReportFor(this, owner)) return Decline(), 0;
  Back();
  return 1;
}

LRESULT DOCFigure::PreviewOnReport(WPARAM, LPARAM owner) {
  if (!IsReportFor(this, owner)) return Decline(), 0;
  UpdatePreview();
  return 1;
}

// DOCRectangle2Pts

DEFINE_RESPONSE_TABLE1(DOCRectangle2Pts, DOCFigure)
  EV_MESSAGE(UM_PS_MOVED, UmPsMoved),
END_RESPONSE_TABLE;

DOCRectangle2Pts::DOCRectangle2Pts(CommandOrigin& stencil, CEventHandler* before) : DOCFigure(4, stencil, before) {
  Start();
}

const StepRecord* DOCRectangle2Pts::StepTable() {
  static const StepRecord table[] = {
      MakeStep(&DOCRectangle2Pts::AskFirst, 0, true),
      MakeStep(&DOCRectangle2Pts::AskOpposite, 1, false),
  };
  return table;
}

void DOCRectangle2Pts::AskFirst() {
  // The preview stays hidden until Build has placed corners.
  previewDrawable = false;
  RequestPoint(&first);
}

void DOCRectangle2Pts::AskOpposite() {
  // Seeds the opposite corner with the first one before the point is requested.
  opposite = first;
  RequestPoint(&opposite);
}

void DOCRectangle2Pts::Build() {
  construction::RectangleThrough(first, opposite, vertices_);
  SetVertices(vertices_);
  previewDrawable = true;
}

LRESULT DOCRectangle2Pts::UmPsMoved(WPARAM, LPARAM owner) {
  if (!IsReportFor(this, owner)) return Decline(), 0;
  // This entry replaces DOCFigure's UM_PS_MOVED handler: moves rebuild the preview only while the
  // opposite corner is asked (step value 1).
  if (CurrentStepValue() == 1) UpdatePreview();
  return 1;
}

// DOCRectanglePtXY

DEFINE_RESPONSE_TABLE1(DOCRectanglePtXY, DOCFigure)
  EV_MESSAGE(UM_PARAMS_CLOSED, ParamsClosed),
END_RESPONSE_TABLE;

DOCRectanglePtXY::DOCRectanglePtXY(CommandOrigin& stencil, CEventHandler* before) : DOCFigure(4, stencil, before) {
  Start();
}

const StepRecord* DOCRectanglePtXY::StepTable() {
  static const StepRecord table[] = {
      MakeStep(&DOCRectanglePtXY::AskSizes, 0, true),
      MakeStep(&DOCRectanglePtXY::AskCorner, 1, true),
  };
  return table;
}

void DOCRectanglePtXY::AskSizes() {
  previewDrawable = false;
  const Vexa::String caption(882, "Pravokotnik");
  // The rows write straight into width and height.
  auto* rows = new PropertyList({new TypedNumberRow(1, "X : ", &width), new TypedNumberRow(2, "Y : ", &height)});
  // If the pop-up does not open, the command steps back.
  if (!OpenParams(caption.CStr(), rows)) Back();
}

void DOCRectanglePtXY::AskCorner() { RequestPoint(&corner); }

void DOCRectanglePtXY::Build() {
  construction::RectangleFrom(corner, width, height, vertices_);
  SetVertices(vertices_);
  previewDrawable = true;
}

LRESULT DOCRectanglePtXY::ParamsClosed(WPARAM ok, LPARAM opener) {
  if (!TakeParamsClosed(opener)) return Decline(), 0;
  if (!ok) {
    Back();
  } else if (width == 0 && height == 0) {
    GotoStep(0);  // a rectangle of one point: the sizes again
  } else {
    NextStep();
  }
  return 1;
}

// DOCNShapeBase

DEFINE_RESPONSE_TABLE1(DOCNShapeBase, DOCFigure)
  EV_MESSAGE(UM_PARAMS_CLOSED, ParamsClosed),
  EV_MESSAGE(UM_PS_GETREFPOINT, UmPsGetRefPoint),
END_RESPONSE_TABLE;

// The count 0 leaves the block empty until the vertex count is accepted. Start is called by the
// subclasses' constructors.
DOCNShapeBase::DOCNShapeBase(CommandOrigin& stencil, CEventHandler* before) : DOCFigure(0, stencil, before) {}

const StepRecord* DOCNShapeBase::StepTable() {
  static const StepRecord table[] = {
      MakeStep(&DOCNShapeBase::AskCount, 0, true),
      MakeStep(&DOCNShapeBase::AskA, 1, true),
      MakeStep(&DOCNShapeBase::AskB, 2, false),
  };
  return table;
}

void DOCNShapeBase::AskCount() {
  previewDrawable = false;
  const Vexa::String caption(884, "Mnogokotnik");
  const Vexa::String count(885, "Število oglišč : ");
  if (!OpenParams(caption.CStr(), new PropertyList({new TypedCountRow(1, count.CStr(), &n)}))) Back();
}

void DOCNShapeBase::AskA() {
  previewDrawable = false;
  RequestPoint(&a);
}

void DOCNShapeBase::AskB() { RequestPoint(&b); }

// Step 2 or later means B is being asked. A and B closer than 1e-6 give no build; for example,
// (0,0) and (0,5e-7) fail.
bool DOCNShapeBase::CanBuild() { return CurrentStep() >= 2 && a.Distance(b) >= 1e-6; }

bool DOCNShapeBase::IsValid() { return CanBuild() && DOCFigure::IsValid(); }

LRESULT DOCNShapeBase::ParamsClosed(WPARAM ok, LPARAM opener) {
  if (!TakeParamsClosed(opener)) return Decline(), 0;
  if (!ok) {
    Back();
  } else if (n < MinVertices || n > MaxVertices) {
    GotoStep(0);  // the pop-up again, with the count as typed
  } else {
    // The lines are made only once the count is accepted, so Count() equals n from here on.
    SetVertexCount(n);
    NextStep();
  }
  return 1;
}

LRESULT DOCNShapeBase::UmPsGetRefPoint(WPARAM, LPARAM target) {
  // Only while B is asked is A handed out as the reference point; target must point to a VPt.
  if (CurrentStepValue() != 2) return Decline(), 0;
  *reinterpret_cast<VPt*>(target) = a;
  return 1;
}

DOCNShapeBaseLine::DOCNShapeBaseLine(CommandOrigin& stencil, CEventHandler* before) : DOCNShapeBase(stencil, before) {
  Start();
}

void DOCNShapeBaseLine::Build() {
  if (!CanBuild()) {
    previewDrawable = false;
    return;
  }
  // Count() supplies n, the vertex count accepted in the pop-up.
  construction::PolygonOnSide(a, b, Count(), vertices_);
  SetVertices(vertices_);
  previewDrawable = true;
}

DOCNShapeCenPt::DOCNShapeCenPt(CommandOrigin& stencil, CEventHandler* before) : DOCNShapeBase(stencil, before) {
  Start();
}

void DOCNShapeCenPt::Build() {
  if (!CanBuild()) {
    previewDrawable = false;
    return;
  }
  construction::PolygonAboutCentre(a, b, Count(), vertices_);
  SetVertices(vertices_);
  previewDrawable = true;
}

// The group

namespace {

template <class C>
class FigureStencil : public DObjectConstructorStencil {
 public:
  FigureStencil(uint32_t id, int labelId, const char* label)
      : DObjectConstructorStencil(id, Vexa::String(labelId, label).CStr()) {}
  // Each command is created with its stencil as origin.
  Command* CreateCommand() override { return new C(*this); }
};

}  // namespace

DObjectConstDesc& FigureCommandGroup() {
  // The static group is built on the first call with the four stencils in this order; later calls
  // return the same group.
  static DObjectConstDesc group(
      Vexa::String(880, "Lik").CStr(), CM_RECTANGLE_2PTS,
      {new FigureStencil<DOCRectangle2Pts>(CM_RECTANGLE_2PTS, 881, "Pravokotnik (2 točki)"),
       new FigureStencil<DOCRectanglePtXY>(CM_RECTANGLE_PT_XY, 883, "Pravokotnik (dimenzije)"),
       new FigureStencil<DOCNShapeBaseLine>(CM_NSHAPE_BASE_LINE, 886, "Mnogokotnik z osnovnico"),
       new FigureStencil<DOCNShapeCenPt>(CM_NSHAPE_CEN_PT, 887, "Mnogokotnik s središčem")});
  return group;
}
