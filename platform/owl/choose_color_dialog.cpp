/*
 * Execute fills a CHOOSECOLOR from the caller's data and runs the dialog. The custom colour array
 * is passed by pointer, so changes the user makes land in the caller's array; Color changes only
 * on OK.
 */
#include "platform/owl/choose_color_dialog.h"

namespace owl {

TChooseColorDialog::TChooseColorDialog(TWindow* parent, TData& data, LPCSTR, const char* title)
    : parent_(parent), data_(data), title_(title ? title : "") {}

int TChooseColorDialog::Execute() {
  CHOOSECOLOR choose;
  choose.hwndOwner = parent_ ? parent_->GetHandle() : nullptr;
  choose.rgbResult = data_.Color;
  choose.lpCustColors = data_.CustColors;
  choose.Flags = data_.Flags;
  choose.lpszTitle = title_.empty() ? nullptr : title_.c_str();
  data_.Error = 0;
  // Both Cancel and a failure of the dialog return IDCANCEL, with Error left at 0.
  if (!ChooseColor(&choose)) return IDCANCEL;
  data_.Color = choose.rgbResult;
  return IDOK;
}

}  // namespace owl
