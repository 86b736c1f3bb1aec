/*
 * Edits the document's colour palette through an owner-drawn list whose items carry the addresses
 * of the palette entries. Refill rebuilds that list data after each change to the palette. Change
 * opens a property popup that writes into the selected entry itself, and Add appends an entry and
 * opens the same popup. EvParamsClosed runs on UM_PARAMS_CLOSED when the popup closes: it removes
 * an added entry that was not confirmed, or marks the document changed. While a popup is open,
 * popupOpen_ turns the three commands away and their buttons are disabled.
 */
#include "shell/color_palette_dlg.h"

#include <cstring>
#include <string>

#include "document/vexa_doc.h"
#include "model/language_module.h"
#include "model/palette/color_palette.h"
#include "model/properties/property_frame.h"
#include "model/properties/text_property.h"
#include "platform/owl/application.h"
#include "platform/owl/dc.h"
#include "platform/owl/gdi_objects.h"
#include "shell/color_property.h"
#include "shell/constructing_window.h"
#include "shell/palette_indices.h"
#include "shell/program_messages.h"

namespace {

constexpr UINT kPopupCaption = 490;  // "Sprememba barve"
constexpr UINT kNameLabel = 491;     // "Ime : "
constexpr UINT kColorLabel = 492;    // "Barva : "
constexpr UINT kNewName = 493;       // "Nova barva"
// Pixel height of each list row, set in SetupWindow.
constexpr int kItemHeight = 22;

// Tells whether the popup changed an entry, by comparing its colour value and its name.
bool SameEntry(const ColorItem& a, const ColorItem& b) {
  return a.Color.GetValue() == b.Color.GetValue() && std::strcmp(a.Name.CStr(), b.Name.CStr()) == 0;
}

}  // namespace

// Each item's data is the address of its palette entry, which DrawItem reads back.
ColorListBoxData::ColorListBoxData(ColorPalette& palette) {
  for (int i = 0; i < palette.Count(); ++i)
    AddStringItem(palette[i].Name.CStr(), reinterpret_cast<ULONG_PTR>(&palette[i]));
}

DEFINE_RESPONSE_TABLE1(ColorListBox, owl::TListBox)
EV_WM_KEYDOWN,
END_RESPONSE_TABLE;

void ColorListBox::DrawItem(DRAWITEMSTRUCT& draw) {
  // A negative item id, which the system sends for an empty list, draws nothing.
  if (static_cast<int>(draw.itemID) < 0) return;
  // The layer hands a list with strings its text as item data, so the
  // entry's address is asked for by index.
  const auto* entry = reinterpret_cast<const ColorItem*>(GetItemData(static_cast<int>(draw.itemID)));
  if (!entry) return;
  owl::TDC dc(draw.hDC);
  owl::TRect cell(draw.rcItem);
  const bool marked = draw.itemState & (ODS_SELECTED | ODS_FOCUS);
  const owl::TColor back = GetSysColor(marked ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  const owl::TColor text = GetSysColor(marked ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
  dc.FillRect(cell, owl::TBrush(back));
  // The entry writes its own name beside the swatch.
  entry->Draw(dc, cell, text, back);
}

void ColorListBox::EvKeyDown(UINT key, UINT, UINT) {
  UINT command = 0;
  switch (key) {
    case VK_SPACE: command = ColorPaletteDlg::ChangeId; break;
    case VK_INSERT: command = ColorPaletteDlg::AddId; break;
    case VK_DELETE: command = ColorPaletteDlg::DeleteId; break;
    default: DefaultProcessing(); return;
  }
  if (GetParent()) GetParent()->PostMessage(WM_COMMAND, command, 0);
}

DEFINE_RESPONSE_TABLE1(ColorPaletteDlg, owl::TDialog)
EV_LBN_DBLCLK(ColorPaletteDlg::ListId, CmChange),
EV_COMMAND(ColorPaletteDlg::ChangeId, CmChange),
EV_COMMAND(ColorPaletteDlg::AddId, CmAdd),
EV_COMMAND(ColorPaletteDlg::DeleteId, CmDelete),
EV_MESSAGE(UM_PARAMS_CLOSED, EvParamsClosed),
END_RESPONSE_TABLE;

// Without a language module, the program's own serves both the dialog template and the strings.
ColorPaletteDlg::ColorPaletteDlg(owl::TWindow* parent, VexaDoc& document, HINSTANCE language)
    : owl::TDialog(parent, TemplateId, language ? language : Vexa::LanguageModule()),
      language_(language ? language : Vexa::LanguageModule()),
      list_(new ColorListBox(this, ListId)),
      document_(document),
      palette_(document.palette),
      data_(palette_) {
  SetTransferBuffer(&data_);
}

std::string ColorPaletteDlg::Text(UINT id, const char* fallback) const {
  char text[256];
  // LoadString gives 0 when the module has no such string, and then the fallback is used.
  if (LoadString(language_, id, text, sizeof text) > 0) return text;
  return fallback;
}

void ColorPaletteDlg::SetupWindow() {
  owl::TDialog::SetupWindow();
  list_->SendMessage(LB_SETITEMHEIGHT, 0, kItemHeight);
}

void ColorPaletteDlg::Refill(int index) {
  data_ = ColorListBoxData(palette_);
  list_->Transfer(&data_, owl::tdSetData);
  // An index of -1 leaves the list with no selection.
  if (index >= 0) list_->SetSelIndex(index);
  list_->Invalidate();
}

void ColorPaletteDlg::EnableEditing(bool enable) {
  for (int id : {ChangeId, AddId, DeleteId})
    if (HWND button = GetItemHandle(id)) EnableWindow(button, enable ? TRUE : FALSE);
}

void ColorPaletteDlg::MarkChanged() {
  changed_ = true;
  // Colours move nothing: the blocks' spatial indexes stay.
  document_.SetDirtyShapesTold();
}

void ColorPaletteDlg::CmChange() {
  // Only one popup at a time.
  if (popupOpen_) return;
  const int index = list_->GetSelIndex();
  if (index < 0 || index >= palette_.Count()) return;
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  ScreenToClient(GetHandle(), &cursor);
  HFONT font = ConstructingWindow::PropertyFont();

  ColorItem& entry = palette_[index];
  editIndex_ = index;
  // Kept so EvParamsClosed can tell whether the popup changed the entry.
  before_ = entry;
  const std::string name = Text(kNameLabel, "Ime : ");
  const std::string color = Text(kColorLabel, "Barva : ");
  // The rows point into the palette entry itself, so the popup edits palette_[index] in place.
  auto* rows = new PropertyList({new StringProperty(1, name.c_str(), &entry.Name, 0),
                                 new Vexa::TColorProperty(2, color.c_str(), &entry.Color, 0)});
  popupOpen_ = true;
  EnableEditing(false);
  const std::string caption = Text(kPopupCaption, "Sprememba barve");
  PropertyFrame* frame = ShowPropertyFrame(this, owl::TRect(cursor.x, cursor.y, cursor.x, cursor.y), caption.c_str(),
                                           rows, true, font, UM_PARAMS_CLOSED);
  popup_ = frame ? frame->GetHandle() : nullptr;
  // If no popup could be shown, the state goes back as if one had closed; an entry Add appended
  // then stays in the palette.
  if (!popup_) {
    popupOpen_ = false;
    pending_ = false;
    EnableEditing(true);
  }
}

void ColorPaletteDlg::CmAdd() {
  if (popupOpen_) return;
  if (palette_.Count() >= MaxPaletteEntries) {
    MessageBeep(MB_ICONHAND);
    return;
  }
  const int selected = list_->GetSelIndex();
  const std::string newName = Text(kNewName, "Nova barva");
  // The new entry copies the selected one, or, with no selection, has an undefined colour and the
  // new name.
  ColorItem entry(owl::TColor(Vexa::TColorProperty::kUndefined), newName.c_str());
  if (selected >= 0 && selected < palette_.Count()) entry = palette_[selected];
  palette_.Append(std::move(entry));
  Refill(palette_.Count() - 1);
  // Marks the last entry as Add's, so that an unconfirmed popup takes it back.
  pending_ = true;
  CmChange();
}

void ColorPaletteDlg::CmDelete() {
  if (popupOpen_) return;
  const int index = list_->GetSelIndex();
  // Entries below FirstDeletablePaletteEntry, and the -1 of no selection, cannot be deleted.
  if (index < FirstDeletablePaletteEntry) return;
  // Refused for an entry that objects, groups or defaults still use.
  if (!DeletePaletteEntry(document_, static_cast<int16_t>(index))) {
    MessageBeep(MB_ICONHAND);
    return;
  }
  changed_ = true;
  // The same index stays selected, or the new last entry when the last one went. For example,
  // deleting index 4 of 5 entries selects 3.
  Refill(index < palette_.Count() ? index : palette_.Count() - 1);
}

LRESULT ColorPaletteDlg::EvParamsClosed(WPARAM confirmed, LPARAM) {
  // After an Add, before_ is the appended entry as it was copied, so edits made to it in the popup
  // count too.
  const bool edited = editIndex_ >= 0 && editIndex_ < palette_.Count() && !SameEntry(before_, palette_[editIndex_]);
  if (pending_ && !confirmed) {
    // Take back exactly what Add appended, whatever the palette's length.
    palette_.RemoveAt(palette_.Count() - 1);
    Refill(palette_.Count() - 1);
  } else {
    // A confirmed Add or a changed entry marks the document changed.
    if (pending_ || edited) MarkChanged();
    list_->Invalidate();
  }
  pending_ = false;
  popupOpen_ = false;
  popup_ = nullptr;
  editIndex_ = -1;
  EnableEditing(true);
  return 1;
}
