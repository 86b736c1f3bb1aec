// A damaged language module: the program opens the module its settings
// name, as at start-up, and loads every resource the module holds through
// the loaders it uses for them: menus (walked item by item), accelerator
// tables, dialog templates (their fonts measured, laid out in pixels), bitmaps, icons, cursors and
// the texts of the string tables.
#include <string>
#include <vector>

#include "fuzz/driver/fuzz_module.h"
#include "fuzz/driver/harness.h"
#include "fuzz/driver/program.h"
#include "model/language_module.h"
#include "platform/win/accelerators.h"
#include "platform/win/codepage.h"
#include "platform/win/dialog_template.h"
#include "platform/win/dib.h"
#include "platform/win/menu.h"
#include "platform/win/module.h"
#include "platform/win/resources.h"
#include "platform/win/wingdi.h"

namespace fuzz {
namespace {

constexpr WORD kStringsPerBlock = 16;

// The resource name in the form the loaders take.
struct Win32Name {
  explicit Win32Name(const platform::ResourceId& id) {
    if (!id.IsNumber()) text = cp1250::FromUtf16(id.Name());
    number = id.Number();
    named = !id.IsNumber();
  }
  LPCSTR Get() const { return named ? text.c_str() : MAKEINTRESOURCE(number); }

  std::string text;
  WORD number = 0;
  bool named = false;
};

void WalkMenu(HMENU menu, int depth) {
  if (depth > 32) return;
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    char text[256];
    GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    GetMenuItemID(menu, i);
    GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    if (HMENU sub = GetSubMenu(menu, i)) WalkMenu(sub, depth + 1);
  }
}

void LoadEntry(HINSTANCE module, const platform::ResourceEntry& entry) {
  const Win32Name name(entry.name);
  if (!entry.type.IsNumber()) return;
  switch (entry.type.Number()) {
    case 2:  // RT_BITMAP
      if (HBITMAP bitmap = LoadBitmap(module, name.Get())) DeleteObject(bitmap);
      break;
    case 4:  // RT_MENU
      if (HMENU menu = LoadMenu(module, name.Get())) {
        WalkMenu(menu, 0);
        DestroyMenu(menu);
      }
      break;
    case 5:  // RT_DIALOG
      if (auto dialog = platform::LoadDialogTemplate(module, name.Get())) {
        const platform::DialogBaseUnits base = platform::BaseUnitsOf(*dialog);
        platform::DialogUnitsToPixels(dialog->bounds, base);
        for (const auto& item : dialog->items) platform::DialogUnitsToPixels(item.bounds, base);
      }
      break;
    case 6:  // RT_STRING: the block numbered n holds ids (n - 1) * 16 ...
      if (name.named || name.number == 0) break;
      for (WORD i = 0; i < kStringsPerBlock; ++i) {
        const UINT id = (name.number - 1u) * kStringsPerBlock + i;
        char text[256];
        char shortText[3];
        LoadString(module, id, text, sizeof text);
        LoadString(module, id, shortText, sizeof shortText);
      }
      break;
    case 9:  // RT_ACCELERATOR
      if (HACCEL table = LoadAccelerators(module, name.Get())) {
        std::vector<ACCEL> entries(static_cast<size_t>(CopyAcceleratorTable(table, nullptr, 0)));
        CopyAcceleratorTable(table, entries.data(), static_cast<int>(entries.size()));
        DestroyAcceleratorTable(table);
      }
      break;
    case 12:  // RT_GROUP_CURSOR
      if (HCURSOR cursor = LoadCursor(module, name.Get())) DestroyCursor(cursor);
      break;
    case 14:  // RT_GROUP_ICON
      if (HICON icon = LoadIcon(module, name.Get())) DestroyIcon(icon);
      break;
    default:
      break;
  }
}

}  // namespace

void SetUp() {
  VexaFuzzSetModuleResources(nullptr, 0);
  StartProgram("[Files]\r\nINTL.dll=vexacad.FUZ\r\n");
  // The toolkit's font database is start-up work.
  platform::MeasureDialogFont(platform::DialogFont{8, 0, 0, 0, "MS Sans Serif"});
}

void Run(std::span<const unsigned char> input) {
  Vexa::CloseLanguageModule();
  VexaFuzzSetModuleResources(input.data(), input.size());
  Vexa::OpenLanguageModule();
  if (HINSTANCE module = Vexa::LanguageModule()) {
    if (const platform::ResourceTable* table = platform::ModuleResources(module))
      for (const platform::ResourceEntry& entry : table->Entries()) LoadEntry(module, entry);
  }
  Vexa::CloseLanguageModule();
  VexaFuzzSetModuleResources(nullptr, 0);
}

}  // namespace fuzz
