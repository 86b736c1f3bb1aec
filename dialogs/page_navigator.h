#pragma once
// TGroupNavigatorFrm, the page navigator of one drawing window: the pages
// are the drawing's visible ordinary groups (with "All layers" every group).
// It steps through them, plays them as an animation, makes empty, copied
// and shared pages, and in its detail mode opens the protection form, the
// groups window and the default properties of its window. The current page
// is the view's page filter; the window owns the navigator.

#include <string>
#include <vector>
#include <string_view>

#include "platform/vcl/actions.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/form.h"
#include "platform/vcl/panels.h"
#include "platform/vcl/std_controls.h"
#include "platform/vcl/timer.h"
#include "platform/vcl/track_bar.h"
#include "shell/view_openers.h"

class Group;
class VexaView;

class TGroupNavigatorFrm : public vcl::TForm, public PageNavigator {
 public:
  // The layout built into the program; the language module's replaces it.
  static std::string_view BuiltInLayout();
  // Heights of the two modes (outer pixels) and the line between them.
  static constexpr int kCompactHeight = 52;
  static constexpr int kDetailedHeight = 194;
  static constexpr int kDetailedAbove = 150;
  // The animation interval is kept within these (milliseconds).
  static constexpr unsigned kMinInterval = 10;
  static constexpr unsigned kMaxInterval = 24u * 60 * 60 * 1000;

  explicit TGroupNavigatorFrm(VexaView& view);
  ~TGroupNavigatorFrm() override;

  vcl::TSpeedButton* BtnFirst = nullptr;
  vcl::TSpeedButton* BtnPrev = nullptr;
  vcl::TSpeedButton* BtnNext = nullptr;
  vcl::TSpeedButton* BtnLast = nullptr;
  vcl::TLabel* GroupL = nullptr;
  vcl::TTrackBar* TrackBar1 = nullptr;
  vcl::TBitBtn* PlayBtn = nullptr;
  vcl::TBitBtn* DetailBtn = nullptr;
  vcl::TBitBtn* BitBtn1 = nullptr;
  vcl::TLabel* Label3 = nullptr;
  vcl::TEdit* PageNameE = nullptr;
  vcl::TBitBtn* BitBtn7 = nullptr;
  vcl::TBitBtn* BitBtn8 = nullptr;
  vcl::TBitBtn* BitBtn9 = nullptr;
  vcl::TCheckBox* LoopCheck = nullptr;
  vcl::TCheckBox* ThroughAllCheck = nullptr;
  vcl::TLabel* Label1 = nullptr;
  vcl::TEdit* Edit1 = nullptr;
  vcl::TBitBtn* BitBtn2 = nullptr;
  vcl::TBitBtn* BitBtn4 = nullptr;
  vcl::TBitBtn* BitBtn6 = nullptr;
  vcl::TTimer* Timer1 = nullptr;
  vcl::TActionList* ActionList1 = nullptr;
  vcl::TAction* CreateEmptyPageAction = nullptr;
  vcl::TAction* CreateCopyPageAction = nullptr;
  vcl::TAction* CreateReferencePageAction = nullptr;
  vcl::TAction* ThroughAllAction = nullptr;
  vcl::TActionList* ActionList2 = nullptr;
  vcl::TAction* GrowShrinkAction = nullptr;

  // PageNavigator
  void ShowNavigator() override { SetVisible(true); }
  void SwitchDetail() override { DetailBtnClick(nullptr); }

  // The pages in order (not owned).
  const std::vector<Group*>& Pages() const { return pages_; }
  // The caption's end: the drawing's title as it was at creation.
  const std::string& CaptionSuffix() const { return captionSuffix_; }
  bool Playing() const { return Timer1->Enabled(); }
  bool Detailed() const { return Height() > kDetailedAbove; }

  // Makes the group (one of the list, or none) the current page.
  void ShowPage(Group* group);
  void RebuildPageList();
  // A new page named after PageNameE, right after the current one.
  Group* NewEmptyPage();
  // The groups window deleted the group (before freeing it).
  void GroupRemoved(Group* group);

  void FormShow(vcl::TObject* sender);
  void FormHide(vcl::TObject* sender);
  void BtnFirstClick(vcl::TObject* sender);
  void BtnPrevClick(vcl::TObject* sender);
  void BtnNextClick(vcl::TObject* sender);
  void BtnLastClick(vcl::TObject* sender);
  void TrackBar1Change(vcl::TObject* sender);
  void PlayBtnClick(vcl::TObject* sender);
  void DetailBtnClick(vcl::TObject* sender);
  void GrowShrinkActionExecute(vcl::TObject* sender);
  void BitBtn1Click(vcl::TObject* sender);
  void CreateEmptyPageActionExecute(vcl::TObject* sender);
  void CreateCopyPageActionExecute(vcl::TObject* sender);
  void CreateReferencePageActionExecute(vcl::TObject* sender);
  void LoopCheckClick(vcl::TObject* sender);
  void ThroughAllActionExecute(vcl::TObject* sender);
  void Edit1Change(vcl::TObject* sender);
  void Edit1Exit(vcl::TObject* sender);
  void BitBtn2Click(vcl::TObject* sender);
  void BitBtn4Click(vcl::TObject* sender);
  void BitBtn6Click(vcl::TObject* sender);
  void Timer1Timer(vcl::TObject* sender);

 private:
  // Takes the drawing's interval and loop flag, moves the form to the
  // screen's upper right corner and makes it compact.
  void FormInit();
  // The controls below the compact form's edge work only while detailed.
  void EnableDetailControls();
  // The index of the view's current page in the list, or -1.
  int CurrentIndex() const;
  void SetLastIndex(int count);
  void SetPosition(int index);
  void SetPlaying(bool playing);
  void SetCaptionFor(const char* name);
  // The view draws its page again and the running command takes the
  // view's defaults (the current page among them) once more.
  void PageChanged();

  VexaView& view_;
  std::vector<Group*> pages_;
  std::string captionSuffix_;
  bool syncing_ = false;  // the form sets its own controls
};

// The interval of a text of seconds ("0.5", "2,5"), kept within the
// navigator's limits; none when the text is no number.
bool ParseAnimationInterval(const std::string& text, unsigned& milliseconds);
unsigned ClampAnimationInterval(double milliseconds);

// Makes each drawing window's navigator on its first request and passes
// it the deleted groups (installed at start-up).
void InstallPageNavigator();
void RemovePageNavigator();
