#pragma once
// SelModifier: the base of the commands that transform the marked objects
// of a construction window (move, rotate, scale). Once the transform's
// first input is fixed (Begin), clones of the marked objects are added to
// the shown block unfinished and follow the input inverted; the marked
// objects show in the modify colour meanwhile. At the end the clones take
// their sources' places (with copy mode on they are added beside them) and
// become the selection; quitting takes them out again and leaves all as it
// was. A subclass says how a clone follows from its source.

#include <cstdint>
#include <memory>
#include <vector>

#include "commands/const_win_command.h"
#include "commands/inverted_layer.h"
#include "commands/param_popup.h"
#include "model/vpt.h"
#include "shell/command_stencil.h"

class DObject;
class DisplayList;
class MethodDispatch;
class PackedClones;
class PointServer;
class PropertyList;

class SelModifier : public ConstWinCommand {
 public:
  explicit SelModifier(CommandOrigin& stencil, CEventHandler* before = nullptr);
  // A modifier deleted without ending (its window went) leaves no clones.
  ~SelModifier() override;

  // The clones take their sources' places; the command ends.
  bool Finish() override;
  // Takes the clones out again; the selection stays as it was.
  void Cancel() override;
  // The clones' blocks hear of the clones' shapes when they go live; the
  // clones then take their sources' places in the blocks' lists.
  bool TellsShapeChanges() const override { return true; }

  // The parameter pop-up while it is open.
  HWND ParamsFrame() const { return params_.Frame(); }

  VPt target;  // written by the point input of the last step

 protected:
  // Nothing marked: the command is done at once; otherwise it starts.
  void StartIfMarked();
  void Begin();
  // Recomputes clone i from source i, each through Transform.
  virtual void ComputeClones() = 0;
  // Runs a transform method of the object into a clone. A method that
  // refuses (its result would not be finite, a mirror axis without a
  // direction) leaves its clone as it was: the whole transform is then
  // neither shown nor applied, since applied to the others alone it would
  // tear the selection apart. A class without the method keeps its clone.
  void Transform(int32_t method, DObject* object, void* param);
  // The same through a dispatch that resolved the method once per class,
  // for a run over every clone.
  void Transform(MethodDispatch& method, DObject* object, void* param);
  // The sources' geometry packed for transforming their clones with the
  // method without a dispatch per object; made at the first use once the
  // clones are. The modifier transforms the others itself.
  PackedClones& Packed(int32_t method);
  // A transform of the packed clones refused.
  void Refuse() { refused_ = true; }
  // The clones follow a new input: erased, computed again, drawn again.
  virtual void Update();
  void Recompute();
  void ErasePreview();
  void DrawPreviewIfFocused();
  // Called before the preview is drawn where none shows; false leaves it
  // undrawn. A modifier whose preview is a picture brings it up to date.
  virtual bool PreparePreview() { return true; }
  // Whether PreparePreview computes the clones itself where it shows them:
  // then the clones are computed beforehand only when no preview shows.
  virtual bool PreviewComputesClones() const { return false; }
  // Inverts the preview on the window: every clone drawn through R2_NOT.
  // Called twice with nothing changed in between, it leaves the screen as
  // it was. The clones are drawn once for showing them: their inverted
  // picture is kept, and taking it off inverts the same pixels again.
  virtual void InvertPreview();
  // Whether the preview shows: InvertPreview then takes it off.
  bool PreviewShown() const { return previewShown_; }
  // A paint took the preview off the screen; what it showed may have
  // changed with it (the view, the objects' visibility).
  virtual void PreviewPainted() {}
  // Whether a transform method refused in the last computation.
  bool Refused() const { return refused_; }
  PointServer* RequestPoint(VPt* point);
  // Opens the parameter pop-up at the cursor; quits when it cannot.
  void OpenParams(const char* caption, PropertyList* rows);
  bool Mine(LPARAM owner) const;

  std::vector<DObject*> sources_;
  std::vector<DObject*> clones_;
  // Whether the clones have a transform to show; the preview is drawn only
  // while they have.
  bool drawable_ = true;

 private:
  // Draws the marked objects on the screen in the modify colour.
  void ShowMarkedModifying();
  void TogglePreview();
  // The preview shown from its picture shows the clones as they are now,
  // or is taken off and they show as they can.
  void ShowCurrentClones();
  // A step of a preview shown from its picture: the clones, computed anew,
  // are drawn into the next picture, which the window shows in place of
  // the shown one. A newer pointer position that waits may have the step
  // given up: the shown picture then stays, for the newer position's own
  // step. NotShown, with the window as it was, when the step shows no
  // preview or no picture can be had.
  enum class Step : uint8_t { Shown, GivenUp, NotShown };
  Step ShowNextPicture();
  // Whether newer input makes the step drawn useless: the pointer has moved
  // on and come to rest, or a click, a key or a wheel waits.
  bool NewerInputWaits() const;
  InvertedLayer& ShownPicture() { return pictures_[shownPicture_]; }
  void ClearPictures();
  void DropClones();
  bool HasMarkedAncestor(const DObject& object) const;
  bool AllClonesFinite() const;

  LRESULT UmPsAccepted(WPARAM, LPARAM owner);
  LRESULT UmPsCancelled(WPARAM, LPARAM owner);
  LRESULT UmPsMoved(WPARAM, LPARAM owner);
  LRESULT UmParamsClosed(WPARAM ok, LPARAM opener);
  LRESULT UmFeedbackRedraw(WPARAM, LPARAM);
  LRESULT UmFeedbackReset(WPARAM, LPARAM);
  LRESULT UmFeedbackErase(WPARAM, LPARAM);
  void EvKillFocus(HWND);
  void EvSetFocus(HWND);
  void EvTimer(UINT id);

  ParamPopup params_;
  std::unique_ptr<DisplayList> cloneList_;  // the clones as the preview draws them
  std::unique_ptr<PackedClones> packed_;
  // The pictures of the preview inverted on the window: the one shown, and
  // the next step's.
  InvertedLayer pictures_[2];
  int shownPicture_ = 0;
  bool pictureShown_ = false;  // the preview shows from the shown picture
  bool previewShown_ = false;
  bool refused_ = false;  // a transform method refused in the last computation
  // A step was given up: the shown picture is of clones older than these.
  bool behind_ = false;

  DECLARE_RESPONSE_TABLE(SelModifier);
};

// The stencil of a modifier: enabled only in a construction window with
// marked objects; the command ends after one use.
bool HasMarkedObjects(owl::TWindow* window);

template <class C>
class ModifierStencil : public CommandStencil {
 public:
  ModifierStencil(uint32_t id, const char* name) : CommandStencil(id, static_cast<int>(id), name, kEditingMasks) {}
  Command* CreateCommand() override { return new C(*this); }
  bool IsEnabled(owl::TWindow* window) override { return HasMarkedObjects(window); }
};
