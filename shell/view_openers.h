#pragma once
// The forms a drawing window opens that shell/ does not know: the forms
// install their openers at start-up. Without one the command does nothing.

#include <memory>

class VexaView;

// Opens the settings form on the window at a page: 0 general, 2 text font,
// 3 dimension, 5 hatch.
using SettingsOpener = void (*)(VexaView& view, int page);
void SetSettingsOpener(SettingsOpener opener);
SettingsOpener GetSettingsOpener();

// The page navigator of a drawing window (commands 759 and 760). The forms
// make it on the window's first request; the window owns it from then on.
class PageNavigator {
 public:
  virtual ~PageNavigator() = default;
  // Shows the navigator; each showing starts at the first page.
  virtual void ShowNavigator() = 0;
  // The detail button: the compact form grows (a locked drawing asks for
  // its password first) and the detailed one shrinks.
  virtual void SwitchDetail() = 0;
};
using PageNavigatorFactory = std::unique_ptr<PageNavigator> (*)(VexaView& view);
void SetPageNavigatorFactory(PageNavigatorFactory factory);
PageNavigatorFactory GetPageNavigatorFactory();
