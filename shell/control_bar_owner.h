#pragma once
// The shared context tool bar above the drawings and whoever fills it. The
// bar shows the gadgets of one owner at a time (the drawing view whose
// child window was activated last, or the MDI client); the owner keeps
// its gadgets, the bar only borrows them.

#include <memory>
#include <vector>

#include "model/list.h"
#include "platform/owl/gadgets/gadget_window.h"

class TControlBarOwner;

// One gadget of an owner's list.
struct GadgetItem : Vexa::ListNode<GadgetItem> {
  explicit GadgetItem(owl::TGadget* g) : gadget(g) {}
  owl::TGadget* gadget;
};

// An owner's gadgets: the set owns them, its items point at them.
class OwnedGadgets {
 public:
  void Add(owl::TGadget* gadget);
  bool Empty() const { return gadgets_.empty(); }
  Vexa::List<GadgetItem>& Items() { return items_; }

 private:
  std::vector<std::unique_ptr<owl::TGadget>> gadgets_;
  Vexa::List<GadgetItem> items_{Vexa::OwnsNodes};
};

class TVarControlBar : public owl::TControlBar {
 public:
  explicit TVarControlBar(owl::TWindow* parent = nullptr);
  ~TVarControlBar() override;

  // The program's one context bar (the main frame's), or null.
  static TVarControlBar* Instance();

  TControlBarOwner* Owner() const { return owner_; }

 private:
  friend class TControlBarOwner;
  TControlBarOwner* owner_ = nullptr;
};

class TControlBarOwner {
 public:
  TControlBarOwner() = default;
  // An owner that goes while the bar shows its gadgets empties the bar.
  virtual ~TControlBarOwner();
  TControlBarOwner(const TControlBarOwner&) = delete;
  TControlBarOwner& operator=(const TControlBarOwner&) = delete;

  // Shows this owner's gadgets in the context bar; without force nothing
  // happens when it shows them already.
  virtual void TakeControlBar(bool force);
  // Appends the gadgets of GetGadgets, in order, to the bar.
  virtual void InsertGadgets();
  virtual Vexa::List<GadgetItem>& GetGadgets() = 0;
};
