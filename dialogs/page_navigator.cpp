/*
 * Runs the page navigator for a view. pages_ holds the drawing's groups that count as pages, in
 * document order. The view's pageFilter is the current page, and the track bar position mirrors
 * its index. syncing_ stops the change handlers from reacting while code sets controls. The timer
 * steps through the pages, and the compact form hides the page tools until UnlockDrawing allows
 * the detail mode. InstallPageNavigator makes a form for each view and forwards group removals to
 * it, so the list stays valid.
 */
#include "dialogs/page_navigator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>

#include "dialogs/page_copies.h"
#include "dialogs/page_names.h"
#include "dialogs/protection_edit.h"
#include "dialogs/pwd_check.h"
#include "model/blocks/x_block.h"
#include "model/groups/group.h"
#include "model/vexa_string.h"
#include "platform/vcl/canvas.h"
#include "platform/win/c_locale.h"
#include "shell/browser_notices.h"
#include "shell/group_removal.h"
#include "shell/program_messages.h"
#include "shell/vexa_view.h"

namespace {

// WM_COMMAND ids sent to the view by the "Groups..." and "Default properties..." buttons.
constexpr UINT kCmGroupWindow = 751;
constexpr UINT kCmDefaultProperties = 753;
// The property read by IsPage: an absent value or a non-zero first byte means shown.
constexpr int16_t kVisibility = 11;
constexpr int kGlyphSide = 16;

// Every object and handler name here must match the tables in the constructor. The track bar's Max
// and the timer's interval are set again by the code.
const char* const kLayout = R"(object GroupNavigatorFrm: TGroupNavigatorFrm
  Caption = 'Group Navigation'
  BorderStyle = bsDialog
  BorderIcons = [biSystemMenu]
  ClientWidth = 274
  ClientHeight = 170
  OnHide = FormHide
  OnShow = FormShow
  object BtnFirst: TSpeedButton
    Left = 0
    Top = 0
    Width = 23
    Height = 22
    Caption = '|<'
    OnClick = BtnFirstClick
  end
  object BtnPrev: TSpeedButton
    Left = 24
    Top = 0
    Width = 23
    Height = 22
    Caption = '<'
    OnClick = BtnPrevClick
  end
  object GroupL: TLabel
    Left = 48
    Top = 5
    Width = 80
    Alignment = taCenter
    AutoSize = False
    Caption = '-'
  end
  object TrackBar1: TTrackBar
    Left = 47
    Top = -2
    Width = 80
    Height = 25
    Visible = False
    Max = 4
    Position = 4
    OnChange = TrackBar1Change
  end
  object BtnNext: TSpeedButton
    Left = 128
    Top = 0
    Width = 23
    Height = 22
    Caption = '>'
    OnClick = BtnNextClick
  end
  object BtnLast: TSpeedButton
    Left = 152
    Top = 0
    Width = 23
    Height = 22
    Caption = '>|'
    OnClick = BtnLastClick
  end
  object PlayBtn: TBitBtn
    Left = 183
    Top = 0
    Width = 25
    Height = 25
    Hint = 'Play/Stop'
    ShowHint = True
    OnClick = PlayBtnClick
  end
  object DetailBtn: TBitBtn
    Left = 215
    Top = 0
    Width = 25
    Height = 25
    Caption = '>>'
    OnClick = DetailBtnClick
  end
  object BitBtn1: TBitBtn
    Left = 247
    Top = 0
    Width = 25
    Height = 25
    Caption = 'X'
    Cancel = True
    OnClick = BitBtn1Click
  end
  object Label3: TLabel
    Left = 0
    Top = 40
    Caption = 'New page name'
  end
  object PageNameE: TEdit
    Left = 8
    Top = 55
    Width = 65
    Height = 21
    Text = 'Page 1'
  end
  object BitBtn7: TBitBtn
    Left = 80
    Top = 32
    Width = 90
    Height = 22
    Caption = 'Empty page'
    Action = CreateEmptyPageAction
  end
  object BitBtn8: TBitBtn
    Left = 96
    Top = 56
    Width = 74
    Height = 22
    Caption = 'Copy page'
    Font.Style = [fsBold]
    Action = CreateCopyPageAction
  end
  object BitBtn9: TBitBtn
    Left = 80
    Top = 80
    Width = 90
    Height = 22
    Caption = 'Reference page'
    Action = CreateReferencePageAction
  end
  object LoopCheck: TCheckBox
    Left = 8
    Top = 104
    Width = 160
    Caption = 'Loop'
    OnClick = LoopCheckClick
  end
  object ThroughAllCheck: TCheckBox
    Left = 8
    Top = 120
    Width = 160
    Caption = 'All layers'
    Action = ThroughAllAction
  end
  object Label1: TLabel
    Left = 8
    Top = 147
    Caption = 'Animation speed:'
  end
  object Edit1: TEdit
    Left = 96
    Top = 144
    Width = 73
    Height = 21
    OnChange = Edit1Change
    OnExit = Edit1Exit
  end
  object BitBtn2: TBitBtn
    Left = 176
    Top = 32
    Width = 96
    Height = 25
    Caption = 'Protection...'
    OnClick = BitBtn2Click
  end
  object BitBtn4: TBitBtn
    Left = 176
    Top = 61
    Width = 96
    Height = 25
    Caption = 'Groups...'
    OnClick = BitBtn4Click
  end
  object BitBtn6: TBitBtn
    Left = 176
    Top = 91
    Width = 96
    Height = 25
    Caption = 'Default properties...'
    OnClick = BitBtn6Click
  end
  object Timer1: TTimer
    Enabled = False
    Interval = 1000
    OnTimer = Timer1Timer
  end
  object ActionList1: TActionList
    object CreateEmptyPageAction: TAction
      Caption = 'Empty page'
      OnExecute = CreateEmptyPageActionExecute
    end
    object CreateCopyPageAction: TAction
      Caption = 'Copy page'
      OnExecute = CreateCopyPageActionExecute
    end
    object CreateReferencePageAction: TAction
      Caption = 'Reference page'
      OnExecute = CreateReferencePageActionExecute
    end
    object ThroughAllAction: TAction
      Caption = 'All layers'
      OnExecute = ThroughAllActionExecute
    end
  end
  object ActionList2: TActionList
    object GrowShrinkAction: TAction
      ShortCut = 116
      OnExecute = GrowShrinkActionExecute
    end
  end
end
)";

// The play button's two pictures: a triangle while stopped, two bars
// while the pages play.
void DrawPlayGlyph(vcl::TBitBtn& button, bool playing) {
  // The glyph is drawn on a memory DC compatible with the screen, kGlyphSide pixels square.
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, kGlyphSide, kGlyphSide);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(memory, bitmap);
  vcl::TCanvas canvas(memory);
  canvas.Brush.Color = vcl::clBtnFace;
  canvas.FillRect(RECT{0, 0, kGlyphSide, kGlyphSide});
  if (playing) {
    canvas.Brush.Color = vcl::clBlack;
    canvas.FillRect(RECT{4, 3, 7, 13});
    canvas.FillRect(RECT{9, 3, 12, 13});
  } else {
    canvas.Pen.Color = vcl::clGreen;
    for (int row = 0; row < 10; ++row) {
      // Row lengths run 1, 3, 5, 7, 9, 9, 7, 5, 3, 1 from x = 5, which draws a triangle pointing
      // right.
      const int length = 2 * std::min(row, 9 - row) + 1;
      canvas.MoveTo(5, 3 + row);
      canvas.LineTo(5 + length, 3 + row);
    }
  }
  // The bitmap is selected back out before the DC is deleted, so it is free to be handed to the
  // glyph.
  SelectObject(memory, old);
  DeleteDC(memory);
  button.Glyph.Assign(bitmap, kGlyphSide, kGlyphSide);
  button.Invalidate();
}

// Shortest text that reads back as the same seconds ("1", "0.5").
std::string SecondsText(unsigned milliseconds) {
  // For example, 500 ms gives "0.5", 1000 gives "1", and 1250 gives "1.25".
  char text[32];
  platform::FormatC(text, sizeof text, "%.15g", milliseconds / 1000.0);
  return text;
}

// A page is an ordinary group that is not hidden, or any group when every
// group counts.
bool IsPage(const Group& group, bool allGroups) {
  // Without "All layers", only groups with Id 0 whose visibility property is absent or non-zero
  // count as pages.
  if (allGroups) return true;
  if (group.Id() != 0) return false;
  const void* visibility = group.GetProperty(kVisibility);
  return !visibility || *static_cast<const char*>(visibility) != 0;
}

// Null when the view has no navigator or its navigator is a different type.
TGroupNavigatorFrm* NavigatorOf(VexaView& view) { return dynamic_cast<TGroupNavigatorFrm*>(view.Navigator()); }

}  // namespace

unsigned ClampAnimationInterval(double milliseconds) {
  // The negated comparison also sends NaN to the minimum. Values in range are truncated toward
  // zero.
  if (!(milliseconds >= TGroupNavigatorFrm::kMinInterval)) return TGroupNavigatorFrm::kMinInterval;
  if (milliseconds >= TGroupNavigatorFrm::kMaxInterval) return TGroupNavigatorFrm::kMaxInterval;
  return static_cast<unsigned>(milliseconds);
}

bool ParseAnimationInterval(const std::string& text, unsigned& milliseconds) {
  std::string number = text;
  // A comma is accepted as the decimal point. Fixed format rejects an exponent, and any text left
  // over makes the parse fail. For example, "0,25" gives 250 ms before clamping, while "-1" parses
  // and is clamped to the minimum.
  std::replace(number.begin(), number.end(), ',', '.');
  double seconds = 0;
  const char* end = number.data() + number.size();
  const auto [stop, error] = std::from_chars(number.data(), end, seconds, std::chars_format::fixed);
  if (error != std::errc() || stop != end || !std::isfinite(seconds)) return false;
  milliseconds = ClampAnimationInterval(std::trunc(seconds * 1000));
  return true;
}

std::string_view TGroupNavigatorFrm::BuiltInLayout() { return kLayout; }

// view_ is a reference, so the view must outlive the form. The title suffix combines the drawing's
// title with a text from the language module.
TGroupNavigatorFrm::TGroupNavigatorFrm(VexaView& view) : TForm(nullptr, view.GetHandle()), view_(view) {
  captionSuffix_ = std::string(view.doc.GetTitle()) + Vexa::String(965, " - Group Navigation").CStr();
  vcl::TFormTable table;
  table.Add("BtnFirst", BtnFirst);
  table.Add("BtnPrev", BtnPrev);
  table.Add("BtnNext", BtnNext);
  table.Add("BtnLast", BtnLast);
  table.Add("GroupL", GroupL);
  table.Add("TrackBar1", TrackBar1);
  table.Add("PlayBtn", PlayBtn);
  table.Add("DetailBtn", DetailBtn);
  table.Add("BitBtn1", BitBtn1);
  table.Add("Label3", Label3);
  table.Add("PageNameE", PageNameE);
  table.Add("BitBtn7", BitBtn7);
  table.Add("BitBtn8", BitBtn8);
  table.Add("BitBtn9", BitBtn9);
  table.Add("LoopCheck", LoopCheck);
  table.Add("ThroughAllCheck", ThroughAllCheck);
  table.Add("Label1", Label1);
  table.Add("Edit1", Edit1);
  table.Add("BitBtn2", BitBtn2);
  table.Add("BitBtn4", BitBtn4);
  table.Add("BitBtn6", BitBtn6);
  table.Add("Timer1", Timer1);
  table.Add("ActionList1", ActionList1);
  table.Add("CreateEmptyPageAction", CreateEmptyPageAction);
  table.Add("CreateCopyPageAction", CreateCopyPageAction);
  table.Add("CreateReferencePageAction", CreateReferencePageAction);
  table.Add("ThroughAllAction", ThroughAllAction);
  table.Add("ActionList2", ActionList2);
  table.Add("GrowShrinkAction", GrowShrinkAction);
  table.On("FormShow", this, &TGroupNavigatorFrm::FormShow);
  table.On("FormHide", this, &TGroupNavigatorFrm::FormHide);
  table.On("BtnFirstClick", this, &TGroupNavigatorFrm::BtnFirstClick);
  table.On("BtnPrevClick", this, &TGroupNavigatorFrm::BtnPrevClick);
  table.On("BtnNextClick", this, &TGroupNavigatorFrm::BtnNextClick);
  table.On("BtnLastClick", this, &TGroupNavigatorFrm::BtnLastClick);
  table.On("TrackBar1Change", this, &TGroupNavigatorFrm::TrackBar1Change);
  table.On("PlayBtnClick", this, &TGroupNavigatorFrm::PlayBtnClick);
  table.On("DetailBtnClick", this, &TGroupNavigatorFrm::DetailBtnClick);
  table.On("GrowShrinkActionExecute", this, &TGroupNavigatorFrm::GrowShrinkActionExecute);
  table.On("BitBtn1Click", this, &TGroupNavigatorFrm::BitBtn1Click);
  table.On("CreateEmptyPageActionExecute", this, &TGroupNavigatorFrm::CreateEmptyPageActionExecute);
  table.On("CreateCopyPageActionExecute", this, &TGroupNavigatorFrm::CreateCopyPageActionExecute);
  table.On("CreateReferencePageActionExecute", this, &TGroupNavigatorFrm::CreateReferencePageActionExecute);
  table.On("LoopCheckClick", this, &TGroupNavigatorFrm::LoopCheckClick);
  table.On("ThroughAllActionExecute", this, &TGroupNavigatorFrm::ThroughAllActionExecute);
  table.On("Edit1Change", this, &TGroupNavigatorFrm::Edit1Change);
  table.On("Edit1Exit", this, &TGroupNavigatorFrm::Edit1Exit);
  table.On("BitBtn2Click", this, &TGroupNavigatorFrm::BitBtn2Click);
  table.On("BitBtn4Click", this, &TGroupNavigatorFrm::BitBtn4Click);
  table.On("BitBtn6Click", this, &TGroupNavigatorFrm::BitBtn6Click);
  table.On("Timer1Timer", this, &TGroupNavigatorFrm::Timer1Timer);
  InitializeForm("TGroupNavigatorFrm", BuiltInLayout(), table);
  // The stopped glyph is drawn once the form has been built from its layout.
  DrawPlayGlyph(*PlayBtn, false);
  FormInit();
}

// The timer is stopped so no tick reaches the form while it is being destroyed.
TGroupNavigatorFrm::~TGroupNavigatorFrm() { Timer1->SetEnabled(false); }

// syncing_ keeps Edit1Change and LoopCheckClick from writing back the document values they are
// being filled from. The form is then placed near the top right corner, 20 pixels in from the
// screen's right edge.
void TGroupNavigatorFrm::FormInit() {
  syncing_ = true;
  Timer1->SetEnabled(false);
  Timer1->SetInterval(ClampAnimationInterval(view_.doc.animationPeriod));
  LoopCheck->SetChecked(view_.doc.animationLoop != 0);
  Edit1->SetText(SecondsText(Timer1->Interval()));
  syncing_ = false;
  Position = vcl::TPosition::poDesigned;
  SetBounds(GetSystemMetrics(SM_CXSCREEN) - Width() - 20, 20, Width(), Height());
  // Built in its detailed height: this makes it compact.
  DetailBtnClick(nullptr);
}

// Returns -1 when there is no current page or the current page is not in pages_.
int TGroupNavigatorFrm::CurrentIndex() const {
  if (!view_.pageFilter) return -1;
  const auto at = std::find(pages_.begin(), pages_.end(), view_.pageFilter);
  return at == pages_.end() ? -1 : static_cast<int>(at - pages_.begin());
}

// The bar runs from 0 to count - 1; with 5 pages, positions 0 to 4.
void TGroupNavigatorFrm::SetLastIndex(int count) {
  // Without pages the bar keeps its old end.
  if (count < 1) return;
  syncing_ = true;
  TrackBar1->SetMax(count - 1);
  syncing_ = false;
}

void TGroupNavigatorFrm::SetPosition(int index) {
  syncing_ = true;
  // Done under syncing_ so TrackBar1Change does not show the page again.
  TrackBar1->SetPosition(index);
  syncing_ = false;
}

void TGroupNavigatorFrm::SetCaptionFor(const char* name) {
  SetCaption(std::string(name) + " | " + captionSuffix_);
  GroupL->SetCaption(name);
}

void TGroupNavigatorFrm::PageChanged() {
  view_.RenderAgain();
  if (view_.GetHandle()) PostMessage(view_.GetHandle(), UM_DEFAULTSPOPUP_CLOSED, 1, 0);
}

// A group that is not in pages_ falls back to the first page. For a listed group, the arrows
// follow its position: with 3 pages at index 2, Next and Last are disabled and Prev and First are
// enabled. With no group, only First stays enabled. Every path flushes the view's marked set
// before changing pageFilter, then renders.
void TGroupNavigatorFrm::ShowPage(Group* group) {
  if (group) {
    const auto at = std::find(pages_.begin(), pages_.end(), group);
    if (at == pages_.end()) {
      BtnFirstClick(nullptr);
      return;
    }
    SetPosition(static_cast<int>(at - pages_.begin()));
    view_.marked.Flush();
    SetCaptionFor(group->Name().CStr());
    view_.pageFilter = group;
    const int position = TrackBar1->Position();
    BtnNext->SetEnabled(position < TrackBar1->Max());
    BtnLast->SetEnabled(position < TrackBar1->Max());
    BtnPrev->SetEnabled(position > 0);
    BtnFirst->SetEnabled(position > 0);
    PageChanged();
    return;
  }
  view_.marked.Flush();
  SetCaptionFor("-");
  view_.pageFilter = nullptr;
  BtnPrev->SetEnabled(false);
  BtnNext->SetEnabled(false);
  BtnLast->SetEnabled(false);
  BtnFirst->SetEnabled(true);
  PageChanged();
}

void TGroupNavigatorFrm::BtnFirstClick(vcl::TObject*) {
  // With no pages, all four arrows are disabled and the current page is left as it is.
  if (pages_.empty()) {
    for (vcl::TSpeedButton* button : {BtnFirst, BtnPrev, BtnNext, BtnLast}) button->SetEnabled(false);
    return;
  }
  ShowPage(pages_.front());
}

void TGroupNavigatorFrm::BtnLastClick(vcl::TObject*) {
  if (pages_.empty()) {
    for (vcl::TSpeedButton* button : {BtnFirst, BtnPrev, BtnNext, BtnLast}) button->SetEnabled(false);
    return;
  }
  ShowPage(pages_.back());
}

// At index 0, or with no current page, nothing happens.
void TGroupNavigatorFrm::BtnPrevClick(vcl::TObject*) {
  const int index = CurrentIndex();
  if (index > 0) ShowPage(pages_[static_cast<size_t>(index - 1)]);
}

void TGroupNavigatorFrm::BtnNextClick(vcl::TObject*) {
  const int index = CurrentIndex();
  if (index >= 0 && static_cast<size_t>(index) + 1 < pages_.size()) ShowPage(pages_[static_cast<size_t>(index + 1)]);
}

// Ignored while syncing_, so only a move by the user shows a page.
void TGroupNavigatorFrm::TrackBar1Change(vcl::TObject*) {
  if (syncing_) return;
  const int position = TrackBar1->Position();
  if (position >= 0 && static_cast<size_t>(position) < pages_.size()) ShowPage(pages_[static_cast<size_t>(position)]);
}

void TGroupNavigatorFrm::RebuildPageList() {
  pages_.clear();
  const bool all = ThroughAllCheck->Checked();
  for (Group* group = view_.doc.groups.Head(); group; group = group->Next())
    if (IsPage(*group, all)) pages_.push_back(group);
  SetLastIndex(static_cast<int>(pages_.size()));
  // The current page is shown again if it is still a page; otherwise ShowPage falls back to the
  // first one.
  ShowPage(view_.pageFilter);
}

void TGroupNavigatorFrm::FormShow(vcl::TObject*) {
  RebuildPageList();
  // The form always opens on the first page.
  BtnFirstClick(nullptr);
}

// Leaving the form returns the view to all objects, unless the view is closing. pages_ is cleared
// so no group pointers are kept while the form is hidden.
void TGroupNavigatorFrm::FormHide(vcl::TObject*) {
  if (!view_.IsClosing() && view_.pageFilter) {
    view_.marked.Flush();
    view_.pageFilter = nullptr;
    PageChanged();
  }
  pages_.clear();
}

void TGroupNavigatorFrm::SetPlaying(bool playing) {
  Timer1->SetEnabled(playing);
  DrawPlayGlyph(*PlayBtn, playing);
}

void TGroupNavigatorFrm::PlayBtnClick(vcl::TObject*) { SetPlaying(!Playing()); }

// On each tick the timer steps forward. At the end it goes back to the first page when Loop is
// ticked. When neither is possible, playback stops.
void TGroupNavigatorFrm::Timer1Timer(vcl::TObject*) {
  if (BtnNext->Enabled()) {
    BtnNextClick(nullptr);
  } else if (LoopCheck->Checked() && BtnFirst->Enabled()) {
    BtnFirstClick(nullptr);
  } else {
    SetPlaying(false);
  }
}

// Text that does not parse is ignored. A valid value stops playback before the new interval is
// applied.
void TGroupNavigatorFrm::Edit1Change(vcl::TObject*) {
  if (syncing_) return;
  unsigned interval = 0;
  if (!ParseAnimationInterval(Edit1->Text(), interval)) return;
  SetPlaying(false);
  Timer1->SetInterval(interval);
}

// The box is rewritten in normal form, so "0,50" becomes "0.5". The document changes, and is
// marked dirty, only when the interval differs.
void TGroupNavigatorFrm::Edit1Exit(vcl::TObject*) {
  syncing_ = true;
  Edit1->SetText(SecondsText(Timer1->Interval()));
  syncing_ = false;
  if (view_.doc.animationPeriod == Timer1->Interval()) return;
  view_.doc.animationPeriod = Timer1->Interval();
  view_.doc.SetDirtyShapesTold();
}

void TGroupNavigatorFrm::LoopCheckClick(vcl::TObject*) {
  if (syncing_) return;
  // The document stores the flag as 0 or 1.
  const unsigned char loop = LoopCheck->Checked() ? 1 : 0;
  if (view_.doc.animationLoop == loop) return;
  view_.doc.animationLoop = loop;
  view_.doc.SetDirtyShapesTold();
}

void TGroupNavigatorFrm::ThroughAllActionExecute(vcl::TObject*) { RebuildPageList(); }

// Opening the details needs UnlockDrawing, and a refusal leaves everything as it was. Closing them
// needs no check.
void TGroupNavigatorFrm::DetailBtnClick(vcl::TObject*) {
  if (!Detailed()) {
    if (!UnlockDrawing(view_.doc, Handle())) return;
    SetHeight(kDetailedHeight);
    DetailBtn->SetCaption("<<");
  } else {
    SetHeight(kCompactHeight);
    DetailBtn->SetCaption(">>");
  }
  EnableDetailControls();
}

void TGroupNavigatorFrm::EnableDetailControls() {
  // The compact form only cuts its lower controls off at its edge: unseen,
  // they must take neither the focus nor a key (Enter on "Empty page"
  // would change a locked drawing) until the detail mode is granted.
  const bool detailed = Detailed();
  // The compact form's client bottom: its window height minus the frame. For example, "Empty page"
  // at top 32 with height 22 ends at 54, and stays enabled only if compactBottom is at least 54.
  const int compactBottom = kCompactHeight - (Height() - ClientHeight());
  vcl::TWinControl* focused = ActiveControl();
  for (vcl::TControl* control : Controls()) {
    if (control->Top() + control->Height() <= compactBottom) continue;
    // The focus moves to the detail button before the focused control is disabled.
    if (!detailed && control == focused) DetailBtn->SetFocus();
    control->SetEnabled(detailed);
  }
}

void TGroupNavigatorFrm::GrowShrinkActionExecute(vcl::TObject*) {
  // F5 on the form itself belongs to the drawing window; on one of its
  // controls it switches the detail mode.
  if (HandleAllocated() && GetFocus() == Handle()) {
    if (view_.GetHandle()) SendMessage(view_.GetHandle(), WM_KEYDOWN, VK_F5, 0);
    return;
  }
  DetailBtnClick(nullptr);
}

void TGroupNavigatorFrm::BitBtn1Click(vcl::TObject*) { Close(); }

// The page goes after the current page, both in the drawing's groups and in pages_. With no
// current page, CurrentIndex is -1 and it goes to the front of pages_. For example, pages [A, B,
// C] with B current become [A, B, new, C]. The chosen name goes back into the box, so "Page 2",
// when taken, yields "Page 3" next.
Group* TGroupNavigatorFrm::NewEmptyPage() {
  VexaDoc& doc = view_.doc;
  const std::string name = NewPageName(PageNameE->Text(), doc.groups);
  auto* page = new Group(name.c_str(), 0);
  doc.groups.InsertAfter(view_.pageFilter, page);
  const int index = CurrentIndex();
  pages_.insert(pages_.begin() + (index + 1), page);
  PageNameE->SetText(name);
  SetLastIndex(static_cast<int>(pages_.size()));
  // A new page moves nothing; the copies of a page are appended to their
  // block, and objects that join a page only list one more group.
  doc.SetDirtyShapesTold();
  return page;
}

void TGroupNavigatorFrm::CreateEmptyPageActionExecute(vcl::TObject*) { ShowPage(NewEmptyPage()); }

// The current page is read before the new one is made. Without a shown block, the new page stays
// empty.
void TGroupNavigatorFrm::CreateCopyPageActionExecute(vcl::TObject*) {
  Group* current = view_.pageFilter;
  Group* page = NewEmptyPage();
  if (view_.shownBlock) CopyPageObjects(view_, *view_.shownBlock, current, page);
  NotifyObjectsChanged();
  ShowPage(page);
}

void TGroupNavigatorFrm::CreateReferencePageActionExecute(vcl::TObject*) {
  Group* current = view_.pageFilter;
  Group* page = NewEmptyPage();
  // The objects stay where they are and also list the new page.
  if (view_.shownBlock) SharePageObjects(*view_.shownBlock, current, page);
  ShowPage(page);
}

void TGroupNavigatorFrm::BitBtn2Click(vcl::TObject*) {
  ShowProtectionForm(&view_.doc, view_.GetHandle());
  // The drawing locked just now: its page tools go out of reach again.
  if (!view_.doc.editingAllowed && Detailed()) DetailBtnClick(nullptr);
}

void TGroupNavigatorFrm::BitBtn4Click(vcl::TObject*) {
  if (view_.GetHandle()) SendMessage(view_.GetHandle(), WM_COMMAND, kCmGroupWindow, 0);
}

void TGroupNavigatorFrm::BitBtn6Click(vcl::TObject*) {
  if (view_.GetHandle()) SendMessage(view_.GetHandle(), WM_COMMAND, kCmDefaultProperties, 0);
}

// When the current page is removed, the view moves to the next page, else to the previous one,
// else to no page. This happens before the erase, while CurrentIndex can still find the group. The
// list and the bar are then updated.
void TGroupNavigatorFrm::GroupRemoved(Group* group) {
  if (!group) return;
  if (group == view_.pageFilter) {
    const int index = CurrentIndex();
    if (index >= 0 && BtnNext->Enabled()) {
      BtnNextClick(nullptr);
    } else if (index > 0 && BtnPrev->Enabled()) {
      BtnPrevClick(nullptr);
    } else {
      ShowPage(nullptr);
    }
  }
  const auto at = std::find(pages_.begin(), pages_.end(), group);
  if (at == pages_.end()) return;
  pages_.erase(at);
  SetLastIndex(static_cast<int>(pages_.size()));
  // A current page outside the list stays where it is.
  const int index = CurrentIndex();
  if (index >= 0) SetPosition(index);
}

// Each view gets its own navigator form. The hook passes removed groups to a view's navigator only
// when it is this form type.
void InstallPageNavigator() {
  SetPageNavigatorFactory([](VexaView& view) -> std::unique_ptr<PageNavigator> {
    return std::make_unique<TGroupNavigatorFrm>(view);
  });
  SetGroupRemovedHook([](VexaView& view, Group* group) {
    if (TGroupNavigatorFrm* navigator = NavigatorOf(view)) navigator->GroupRemoved(group);
  });
}

// The hook and the factory are cleared in the reverse order of installation.
void RemovePageNavigator() {
  SetGroupRemovedHook(nullptr);
  SetPageNavigatorFactory(nullptr);
}
