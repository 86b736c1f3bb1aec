/*
 * Maps a class name written in a layout to a function that creates that class for a given owner.
 * Make<T> gives one factory per class. FindClass compares the name against a fixed table in order
 * and returns null for any name not listed; TColorBtn, for instance, is not in this table.
 */
#include "platform/vcl/class_registry.h"

#include <utility>

#include "platform/vcl/actions.h"
#include "platform/vcl/browse_edits.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/common_dialogs.h"
#include "platform/vcl/outline.h"
#include "platform/vcl/page_control.h"
#include "platform/vcl/panels.h"
#include "platform/vcl/std_controls.h"
#include "platform/vcl/timer.h"
#include "platform/vcl/track_bar.h"

namespace vcl {
namespace {

template <class T>
TComponent* Make(TComponent* owner) {
  // With a non-null owner, the new component joins that owner's list and is deleted with it; with
  // a null owner, the caller owns it.
  return new T(owner);
}

}  // namespace

TComponentFactory FindClass(const std::string& name) {
  static const std::pair<const char*, TComponentFactory> classes[] = {
      {"TPanel", &Make<TPanel>},         {"TGroupBox", &Make<TGroupBox>},     {"TLabel", &Make<TLabel>},
      {"TImage", &Make<TImage>},         {"TPaintBox", &Make<TPaintBox>},     {"TEdit", &Make<TEdit>},
      {"TButton", &Make<TButton>},       {"TCheckBox", &Make<TCheckBox>},     {"TRadioButton", &Make<TRadioButton>},
      {"TListBox", &Make<TListBox>},     {"TComboBox", &Make<TComboBox>},     {"TBitBtn", &Make<TBitBtn>},
      {"TSpeedButton", &Make<TSpeedButton>}, {"TPageControl", &Make<TPageControl>}, {"TTabSheet", &Make<TTabSheet>},
      {"TTrackBar", &Make<TTrackBar>},   {"TTimer", &Make<TTimer>},       {"TOutline", &Make<TOutline>},
      {"TAction", &Make<TAction>},       {"TActionList", &Make<TActionList>}, {"TImageList", &Make<TImageList>},
      {"TColorDialog", &Make<TColorDialog>}, {"TOpenDialog", &Make<TOpenDialog>}, {"TSaveDialog", &Make<TSaveDialog>},
      {"TDirectoryEdit", &Make<TDirectoryEdit>}, {"TFilenameEdit", &Make<TFilenameEdit>},
  };
  for (const auto& [className, factory] : classes) {
    // Exact, case-sensitive comparison, unlike property names.
    if (name == className) return factory;
  }
  return nullptr;
}

}  // namespace vcl
