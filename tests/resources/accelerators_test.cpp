// The accelerator tables of the language module: which command a key runs.

#include <gtest/gtest.h>

#include <optional>

#include "language_module.h"
#include "platform/win/accelerators.h"

namespace {

using platform::KeyEvent;

// Windows virtual-key codes. Letter keys use their uppercase character as the virtual key, as 'X'
// does below.
constexpr WORD kBack = 0x08;
constexpr WORD kInsert = 0x2D;
constexpr WORD kDelete = 0x2E;
constexpr WORD kAdd = 0x6B;
constexpr WORD kSubtract = 0x6D;
constexpr WORD kF2 = 0x71;
constexpr WORD kF3 = 0x72;
constexpr WORD kF4 = 0x73;
constexpr WORD kF5 = 0x74;
constexpr WORD kF6 = 0x75;
constexpr WORD kF8 = 0x77;

// One key to look up. The name labels failures, and event tells a virtual key apart from a typed
// character. Modifiers are FCONTROL, FSHIFT and FALT bits.
struct Press {
  const char* name;
  KeyEvent event;
  WORD code;
  BYTE modifiers;
  std::optional<WORD> command;  // none: no entry takes the key
  BYTE noInvert = 0;            // FNOINVERT when the entry keeps the menu title
};

class Accelerators : public LanguageModule {
 protected:
  // Loads the table by id from the language module. For each press it checks that an entry is
  // found exactly when a command is expected, then checks the command and the FNOINVERT bit. A
  // mismatch in whether an entry was found ends the check.
  void Check(WORD tableId, std::initializer_list<Press> presses) {
    HACCEL table = LoadAccelerators(module(), MAKEINTRESOURCE(tableId));
    ASSERT_NE(table, nullptr) << tableId;
    for (const Press& p : presses) {
      const std::optional<ACCEL> found = platform::FindAccelerator(table, p.event, p.code, p.modifiers);
      ASSERT_EQ(found.has_value(), p.command.has_value()) << p.name;
      if (!found) continue;
      EXPECT_EQ(found->cmd, *p.command) << p.name;
      EXPECT_EQ(found->fVirt & FNOINVERT, p.noInvert) << p.name;
    }
    DestroyAcceleratorTable(table);
  }
};

TEST_F(Accelerators, DrawingViewKeys) {
  // Character entries ignore case here, since 't' and 'T' both run 661, but 'x' is unbound.
  // Modifiers must match exactly: Ctrl+Shift+X finds nothing although Ctrl+X does. Character
  // entries are not matched by virtual key either, so the key F with Shift finds nothing while the
  // character 'F' finds 703.
  Check(601, {
                 {"F2", KeyEvent::VirtualKey, kF2, 0, 402, FNOINVERT},
                 {"F3", KeyEvent::VirtualKey, kF3, 0, 401, FNOINVERT},
                 {"F4", KeyEvent::VirtualKey, kF4, 0, 403, FNOINVERT},
                 {"F5", KeyEvent::VirtualKey, kF5, 0, 760, FNOINVERT},
                 {"F6", KeyEvent::VirtualKey, kF6, 0, 605, FNOINVERT},
                 {"F8", KeyEvent::VirtualKey, kF8, 0, 612, FNOINVERT},
                 {"Ctrl+pad plus", KeyEvent::VirtualKey, kAdd, FCONTROL, 404, FNOINVERT},
                 {"Ctrl+pad minus", KeyEvent::VirtualKey, kSubtract, FCONTROL, 405, FNOINVERT},
                 {"Ctrl+X", KeyEvent::VirtualKey, 'X', FCONTROL, 409},
                 {"Shift+Del", KeyEvent::VirtualKey, kDelete, FSHIFT, 409},
                 {"Ctrl+C", KeyEvent::VirtualKey, 'C', FCONTROL, 406},
                 {"Ctrl+Ins", KeyEvent::VirtualKey, kInsert, FCONTROL, 406},
                 {"Ctrl+V", KeyEvent::VirtualKey, 'V', FCONTROL, 408},
                 {"Shift+Ins", KeyEvent::VirtualKey, kInsert, FSHIFT, 408},
                 {"Ctrl+A", KeyEvent::VirtualKey, 'A', FCONTROL, 625},
                 {"Del", KeyEvent::VirtualKey, kDelete, 0, 616, FNOINVERT},
                 {"Alt+Backspace", KeyEvent::VirtualKey, kBack, FALT, 600},
                 {"Alt+D", KeyEvent::VirtualKey, 'D', FALT, 758},
                 {"t", KeyEvent::Character, 't', 0, 661},
                 {"T", KeyEvent::Character, 'T', 0, 661},
                 {"o", KeyEvent::Character, 'o', 0, 680},
                 {"E", KeyEvent::Character, 'E', 0, 685},
                 {"f", KeyEvent::Character, 'f', 0, 703},
                 {"F", KeyEvent::Character, 'F', 0, 703},
                 {"y", KeyEvent::Character, 'y', 0, 653},
                 {"B", KeyEvent::Character, 'B', 0, 700},
                 // Keys no entry takes.
                 {"pad plus without Ctrl", KeyEvent::VirtualKey, kAdd, 0, std::nullopt},
                 {"Shift+F2", KeyEvent::VirtualKey, kF2, FSHIFT, std::nullopt},
                 {"Ctrl+Shift+X", KeyEvent::VirtualKey, 'X', FCONTROL | FSHIFT, std::nullopt},
                 {"the key F, not the character", KeyEvent::VirtualKey, 'F', FSHIFT, std::nullopt},
                 {"Alt+f", KeyEvent::Character, 'f', FALT, std::nullopt},
                 {"x", KeyEvent::Character, 'x', 0, std::nullopt},
                 {"Ctrl+D", KeyEvent::VirtualKey, 'D', FCONTROL, std::nullopt},
             });
}

TEST_F(Accelerators, FirstOfTwoF2EntriesWins) {
  HACCEL table = LoadAccelerators(module(), MAKEINTRESOURCE(601));
  ASSERT_NE(table, nullptr);
  ACCEL entries[40];
  // A null buffer returns the entry count, 32. A 40-entry buffer still copies and returns 32.
  ASSERT_EQ(CopyAcceleratorTable(table, nullptr, 0), 32);
  ASSERT_EQ(CopyAcceleratorTable(table, entries, 40), 32);
  EXPECT_EQ(entries[0].key, kF2);
  EXPECT_EQ(entries[0].cmd, 402);
  // Entries 0 and 30 both bind plain F2. The lookup returns the earlier one, 402.
  EXPECT_EQ(entries[30].key, kF2);
  EXPECT_EQ(entries[30].cmd, 753);
  EXPECT_EQ(platform::FindAccelerator(table, KeyEvent::VirtualKey, kF2, 0)->cmd, 402);
  DestroyAcceleratorTable(table);
}

TEST_F(Accelerators, MainFrameKeys) {
  // Ctrl+F4 and Alt+F4 run different commands, and plain F4 is unbound.
  Check(501, {
                 {"Ctrl+N", KeyEvent::VirtualKey, 'N', FCONTROL, 24331, FNOINVERT},
                 {"Ctrl+O", KeyEvent::VirtualKey, 'O', FCONTROL, 24332, FNOINVERT},
                 {"Ctrl+S", KeyEvent::VirtualKey, 'S', FCONTROL, 24333, FNOINVERT},
                 {"Ctrl+P", KeyEvent::VirtualKey, 'P', FCONTROL, 24337, FNOINVERT},
                 {"Ctrl+F4", KeyEvent::VirtualKey, kF4, FCONTROL, 24339, FNOINVERT},
                 {"Alt+F4", KeyEvent::VirtualKey, kF4, FALT, 24310, FNOINVERT},
                 // Menu item 512 shows Ctrl-D, but no table binds it.
                 {"Ctrl+D", KeyEvent::VirtualKey, 'D', FCONTROL, std::nullopt},
                 {"F4", KeyEvent::VirtualKey, kF4, 0, std::nullopt},
             });
}

}  // namespace
