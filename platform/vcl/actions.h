#pragma once
// Actions: a command with a caption and a shortcut that buttons and menu
// entries share; the form's keys run the shortcut of an enabled action of
// its lists. Image lists hold the glyphs of a form's buttons.

#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/component.h"
#include "platform/vcl/graphics.h"

namespace vcl {

// A key with its modifiers, as ShortCut(VK_F2, ssCtrl) builds it.
using TShortCut = unsigned;
TShortCut ShortCut(WORD key, TShiftState shift);

class TAction : public TComponent {
 public:
  explicit TAction(TComponent* owner) : TComponent(owner) {}
  std::string Caption;
  TShortCut ShortCutKey = 0;
  bool Enabled = true;
  TNotifyEvent OnExecute;
  // Runs OnExecute while enabled; true when it ran.
  bool Execute();

  static const TPropertyTable& Properties();
  const TPropertyTable& GetProperties() const override { return Properties(); }
  const char* ClassName() const override { return "TAction"; }
};

class TActionList : public TComponent {
 public:
  explicit TActionList(TComponent* owner) : TComponent(owner) {}
  // The actions the list holds (owned by the form).
  std::vector<TAction*> Actions;
  // Runs the enabled action of that shortcut; true when one ran.
  bool IsShortCut(TShortCut key);
  const char* ClassName() const override { return "TActionList"; }
};

class TImageList : public TComponent {
 public:
  explicit TImageList(TComponent* owner) : TComponent(owner) {}
  int Width = 16;
  int Height = 16;
  // Adds a module's bitmap resource; its index, or -1 when it has none.
  int AddResource(HINSTANCE module, LPCSTR name);
  int Count() const { return static_cast<int>(images_.size()); }
  const TBitmap* Image(int index) const;

  static const TPropertyTable& Properties();
  const TPropertyTable& GetProperties() const override { return Properties(); }
  const char* ClassName() const override { return "TImageList"; }

 private:
  std::vector<std::unique_ptr<TBitmap>> images_;
};

}  // namespace vcl
