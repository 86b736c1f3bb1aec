#pragma once
// TForm: a top-level window of the form library, made from a layout in
// text form. Each form class names its layout, its components (fields it
// binds by name) and its event handlers (names the layout may use) in one
// table; the language module's layout of the class is taken when it binds
// the same table, the built-in one otherwise.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/vcl/control.h"

namespace vcl {

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
enum class TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
                       poMainFormCenter, poOwnerFormCenter };

// What a form binds of its layout.
class TFormTable {
 public:
  struct Field {
    std::string name;
    std::function<bool(TComponent*)> accepts;  // the class fits the field
    std::function<void(TComponent*)> bind;
  };

  template <class T>
  void Add(const char* name, T*& field) {
    T** slot = &field;
    fields.push_back({name, [](TComponent* c) { return dynamic_cast<T*>(c) != nullptr; },
                      [slot](TComponent* c) { *slot = dynamic_cast<T*>(c); }});
  }
  template <class F>
  void On(const char* name, F* self, void (F::*method)(TObject*)) {
    events.emplace_back(name, TNotifyEvent([self, method](TObject* s) { (self->*method)(s); }));
  }
  template <class F>
  void On(const char* name, F* self, void (F::*method)(TObject*, bool&)) {
    events.emplace_back(name, TCloseQueryEvent([self, method](TObject* s, bool& b) { (self->*method)(s, b); }));
  }
  template <class F>
  void On(const char* name, F* self, void (F::*method)(TObject*, WORD&, TShiftState)) {
    events.emplace_back(name,
                        TKeyEvent([self, method](TObject* s, WORD& k, TShiftState sh) { (self->*method)(s, k, sh); }));
  }
  template <class F>
  void On(const char* name, F* self, void (F::*method)(TObject*, char&)) {
    events.emplace_back(name, TKeyPressEvent([self, method](TObject* s, char& k) { (self->*method)(s, k); }));
  }
  template <class F>
  void On(const char* name, F* self, void (F::*method)(TObject*, TMouseButton, TShiftState, int, int)) {
    events.emplace_back(name, TMouseEvent([self, method](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
                          (self->*method)(s, b, sh, x, y);
                        }));
  }

  const TAnyEvent* FindEvent(const std::string& name) const;

  std::vector<Field> fields;
  std::vector<std::pair<std::string, TAnyEvent>> events;
};

enum class TLayoutSource { None, Module, BuiltIn };

class TForm : public TWinControl {
 public:
  // parentWindow: the window the form belongs to (disabled while it runs
  // modally); null: the application's main window.
  explicit TForm(TComponent* owner, HWND parentWindow = nullptr);
  ~TForm() override;

  TFormBorderStyle BorderStyle = TFormBorderStyle::bsSizeable;
  unsigned BorderIcons = biSystemMenu | biMinimize | biMaximize;
  TPosition Position = TPosition::poDesigned;
  bool KeyPreview = false;

  int ClientWidth() const { return Width() - 2 * FrameX(); }
  int ClientHeight() const { return Height() - 2 * FrameY() - CaptionY(); }
  void SetClientWidth(int width) { SetWidth(width + 2 * FrameX()); }
  void SetClientHeight(int height) { SetHeight(height + 2 * FrameY() + CaptionY()); }
  RECT ClientRect() const override { return RECT{0, 0, ClientWidth(), ClientHeight()}; }

  TWinControl* ActiveControl() const { return activeControl_; }
  void SetActiveControl(TWinControl* control);
  // The next control in tab order after `from` (forward or back).
  TWinControl* FindNextControl(TWinControl* from, bool forward) const;
  void SelectNext(TWinControl* from, bool forward);

  TModalResult ModalResult() const { return modalResult_; }
  // A modal form closes once its result is set and OnCloseQuery agrees.
  void SetModalResult(TModalResult result);
  bool Modal() const { return modal_; }

  void SetVisible(bool visible) override;
  // Shows the form and brings it to the front with the keys, also when it
  // shows already under other windows.
  void Show();
  // Raises the shown form above the others, activates it and gives the
  // keys to its active control.
  void BringToFront();
  // Closes the form when OnCloseQuery agrees; a modal form ends with
  // mrCancel.
  void Close();
  bool CloseQuery();
  // Runs the form until its modal result is set; returns the result.
  int ShowModal();

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TCloseQueryEvent OnCloseQuery;

  TLayoutSource LayoutSource() const { return layoutSource_; }
  HWND ParentWindow() const { return parentWindow_; }
  // The window the form belongs to from its next showing on.
  void SetParentWindow(HWND parentWindow) { parentWindow_ = parentWindow; }

  void CreateHandle() override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

  static const TPropertyTable& Properties();
  const TPropertyTable& GetProperties() const override { return Properties(); }
  const char* ClassName() const override { return "TForm"; }
  bool AcceptsControls() const override { return true; }

 protected:
  // Reads the form's layout (the language module's RCDATA named className
  // in capitals, else builtIn), binds the table, makes the windows and
  // runs OnCreate.
  void InitializeForm(const char* className, std::string_view builtIn, const TFormTable& table);
  // The same with the language module's layout text given (CP1250).
  void InitializeFormFrom(const char* className, std::string_view moduleText, std::string_view builtIn,
                          const TFormTable& table);
  // Whether the form's handlers may run: not while it is being destroyed.
  bool Destroying() const { return destroying_; }
  void ApplyBounds() override;

 private:
  friend class TControl;
  friend class TWinControl;
  HWND CreateTopLevel(DWORD style, HWND owner) {
    return CreateOwnWindow(style, owner, Left(), Top(), ClientWidth(), ClientHeight());
  }
  bool DialogKey(TControl& control, UINT msg, WORD key);
  // Alt and a letter: the control whose caption underlines it.
  bool Mnemonic(char typed);
  void FocusArrived(TWinControl* control);
  void PlaceOnScreen();
  // The active control, or the first in tab order, takes the keys.
  void FocusActiveControl();
  void EndModal();
  int FrameX() const;
  int FrameY() const;
  int CaptionY() const;

  HWND parentWindow_ = nullptr;
  TWinControl* activeControl_ = nullptr;
  TModalResult modalResult_ = mrNone;
  bool modal_ = false;
  HWND focusBefore_ = nullptr;  // the focus when a modeless form was shown
  bool destroying_ = false;
  bool closing_ = false;  // OnCloseQuery runs
  char swallowChar_ = 0;  // the character of a key the form used
  TLayoutSource layoutSource_ = TLayoutSource::None;
};

// The first control below `container` that Tab stops at and that can take
// the focus, or null.
TWinControl* FirstTabStopIn(const TWinControl& container);

// The application: the module layouts and strings come from and the window
// forms belong to.
class TApplication {
 public:
  HINSTANCE ResourceModule = nullptr;
  HWND MainWindow = nullptr;
  std::string Title = "vexaCAD";
  bool ShowHint = true;
  // Handles pending messages.
  void ProcessMessages();
};
extern TApplication* const Application;

// A message box on the active form.
void ShowMessage(const std::string& text);
enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgButton : unsigned { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8 };
int MessageDlg(const std::string& text, TMsgDlgType type, unsigned buttons);

}  // namespace vcl
