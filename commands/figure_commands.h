#pragma once
// The figure commands: the group "Lik". Rectangles through two corners or
// from a corner and typed sizes, regular polygons on a base side or about
// a centre. A figure is one block of n lines joined end to end, so that it
// is drawn, moved and saved as one object. Every figure command repeats.

#include <vector>

#include "commands/object_constructor.h"
#include "model/vpt.h"

class DBlock;
class DLine;

constexpr uint32_t CM_RECTANGLE_2PTS = 670;
constexpr uint32_t CM_RECTANGLE_PT_XY = 671;
constexpr uint32_t CM_NSHAPE_BASE_LINE = 672;
constexpr uint32_t CM_NSHAPE_CEN_PT = 673;

// The base of the figure commands: the block under construction and its
// lines; line i runs from vertex i to vertex i+1, the last back to 0.
class DOCFigure : public DObjectConstructor {
 public:
  explicit DOCFigure(int count, CommandOrigin& stencil, CEventHandler* before = nullptr);
  ~DOCFigure() override;
  // The next figure is an unfinished copy of the finished one.
  int Restart() override;
  // Finite corners that do not all coincide.
  bool IsValid() override;

  DBlock* Block() const { return block; }
  int Count() const { return static_cast<int>(lines.size()); }
  // Vertex i, the start of line i.
  VPt Vertex(int i) const;

 protected:
  // n new lines at (0,0) with the window's defaults replace the block's.
  void SetVertexCount(int n);
  // Line i starts at the point, line i-1 (the last for 0) ends there.
  void SetVertex(int i, const VPt& point);
  // Every vertex from the list (as many as there are lines).
  void SetVertices(const std::vector<VPt>& vertices);
  LRESULT NextOnReport(WPARAM, LPARAM owner);
  LRESULT BackOnReport(WPARAM, LPARAM owner);
  LRESULT PreviewOnReport(WPARAM, LPARAM owner);

  DBlock* block = nullptr;
  std::vector<DLine*> lines;  // members of the block, not owned here
  std::vector<VPt> vertices_;  // built corners, kept between moves

  DECLARE_RESPONSE_TABLE(DOCFigure);
};

class DOCRectangle2Pts : public DOCFigure {
 public:
  explicit DOCRectangle2Pts(CommandOrigin& stencil, CEventHandler* before = nullptr);
  int StepCount() override { return 2; }
  const StepRecord* StepTable() override;
  void Build() override;

  VPt first;
  VPt opposite;

 private:
  void AskFirst();
  void AskOpposite();
  LRESULT UmPsMoved(WPARAM, LPARAM owner);

  DECLARE_RESPONSE_TABLE(DOCRectangle2Pts);
};

class DOCRectanglePtXY : public DOCFigure {
 public:
  explicit DOCRectanglePtXY(CommandOrigin& stencil, CEventHandler* before = nullptr);
  int StepCount() override { return 2; }
  const StepRecord* StepTable() override;
  void Build() override;

  double width = 0;
  double height = 0;
  VPt corner;

 private:
  void AskSizes();
  void AskCorner();
  // OK with both sizes 0 asks for the sizes again.
  LRESULT ParamsClosed(WPARAM ok, LPARAM opener);

  DECLARE_RESPONSE_TABLE(DOCRectanglePtXY);
};

// The regular polygons: a typed vertex count, then the points A and B.
class DOCNShapeBase : public DOCFigure {
 public:
  static constexpr int MinVertices = 3;
  static constexpr int MaxVertices = 1000;

  explicit DOCNShapeBase(CommandOrigin& stencil, CEventHandler* before = nullptr);
  int StepCount() override { return 3; }
  const StepRecord* StepTable() override;
  // A and B apart, and a drawable figure.
  bool IsValid() override;

  int n = MinVertices;
  VPt a;
  VPt b;

 protected:
  // Whether the build has points to work from (A and B apart at step 2).
  bool CanBuild();

 private:
  void AskCount();
  void AskA();
  void AskB();
  // OK with a count of 3 to 1000 goes on; any other count asks again.
  LRESULT ParamsClosed(WPARAM ok, LPARAM opener);
  LRESULT UmPsGetRefPoint(WPARAM, LPARAM target);

  DECLARE_RESPONSE_TABLE(DOCNShapeBase);
};

// On the base side A->B, to its left.
class DOCNShapeBaseLine : public DOCNShapeBase {
 public:
  explicit DOCNShapeBaseLine(CommandOrigin& stencil, CEventHandler* before = nullptr);
  void Build() override;
};

// About the centre A with the first vertex B.
class DOCNShapeCenPt : public DOCNShapeBase {
 public:
  explicit DOCNShapeCenPt(CommandOrigin& stencil, CEventHandler* before = nullptr);
  void Build() override;
};

// The group "Lik", made on first use; it stands in the DODList.
DObjectConstDesc& FigureCommandGroup();
