// The protection form on a drawing and on the settings, driven by clicks:
// which protection changes, in what stored form, and what the user is told.
#include "dialogs/protection_edit.h"
#include "dialogs/pwd_check.h"
#include "dialogs/settings_protection.h"
#include "document/password.h"
#include "document/vexa_doc.h"
#include "model/blocks/library_password.h"
#include "tests/dialogs/dialogs_fixture.h"

namespace dialogs_test {
namespace {

// The two refusal messages the form shows. The tests compare boxes.texts against exactly these
// strings, so any change to the form's wording must be made here as well.
constexpr const char* kDrawingError = "Error - invalid entries in \"Drawing\" page!";
constexpr const char* kSettingsError = "Error - invalid entries in \"Settings\" page!";

// What a test types into one page. protect picks the protect radio button over the allow one, old
// is the current password, and new1 and new2 are the new password and its repeat.
struct Entries {
  bool protect = false;
  std::string old, new1, new2;
};

class Protection : public DialogsTest {
 protected:
  // Each test starts from a new drawing marked clean, so a dirty check afterwards sees only what
  // the form changed.
  void SetUp() override {
    DialogsTest::SetUp();
    Start();
    doc = NewDrawing();
    ASSERT_NE(doc, nullptr);
    doc->SetDirty(false);
  }
  // Puts the drawing into the protected state the form reads: flag set, password stored scrambled,
  // editing not allowed, and clean. The cases compare doc->password against ScramblePassword of
  // the clear text, so the stored form must match.
  void ProtectDrawing(const std::string& password) {
    doc->isProtected = 1;
    doc->password.Assign(ScramblePassword(password).c_str());
    doc->editingAllowed = 0;
    doc->SetDirty(false);
  }

  // Fills the pages as given (null: the page as the form shows it), presses
  // OK and says whether the form closed.
  bool RunOk(const Entries* drawing, const Entries* settings) {
    // The form is built and filled inside RunModal's callback, which runs while the modal loop is
    // live.
    Scripted<TProtectionFrm> form(nullptr);
    form.SetDocument(doc);
    bool closed = false;
    form.RunModal([&] {
      // The radio button is clicked before any text is typed, because the click runs the handler
      // that enables or disables the two new-password edits. Those edits are only written while
      // enabled, so a disabled field keeps what the form put there.
      auto fill = [](TProtectionFrm&, vcl::TRadioButton* allow, vcl::TRadioButton* protect, vcl::TEdit* old,
                     vcl::TEdit* new1, vcl::TEdit* new2, const Entries& e) {
        ClickOn((e.protect ? protect : allow)->Handle());
        old->SetText(e.old);
        if (new1->Enabled()) new1->SetText(e.new1);
        if (new2->Enabled()) new2->SetText(e.new2);
      };
      if (drawing) fill(form, form.DUnprotectRB, form.DProtectRB, form.DStaroE, form.DNovo1E, form.DNovo2E, *drawing);
      if (settings) {
        form.PageControl1->SetActivePage(form.SetProtTab);
        fill(form, form.SUnprotectRB, form.SProtectRB, form.SStaroE, form.SNovo1E, form.SNovo2E, *settings);
      }
      ClickOn(form.OkBtn->Handle());
      // If OK is refused, the form is still modal with no mrOk result. It is then cancelled so
      // that RunModal can return.
      closed = !form.Modal() || form.ModalResult() == vcl::mrOk;
      // Records which page was active after OK, so a refusal can be traced to the page that caused
      // it.
      refusedOn = form.PageControl1->ActivePage();
      if (!closed) form.SetModalResult(vcl::mrCancel);
    });
    formDwgTab = nullptr;
    // Gathers the password edits after the form has returned. The tests expect this to be empty,
    // so the form must clear them whether it closed or not.
    typedLeft = form.DStaroE->Text() + form.DNovo1E->Text() + form.SStaroE->Text() + form.SNovo1E->Text();
    return closed;
  }

  VexaDoc* doc = nullptr;
  vcl::TTabSheet* refusedOn = nullptr;
  vcl::TTabSheet* formDwgTab = nullptr;
  std::string typedLeft;
};

// Each row starts from one drawing state, presses OK once, and checks the result. In "protect
// again without a new password" the drawing is already protected with abc and protect is chosen
// with a wrong old password and no new one: the form closes, abc stays, and the drawing is not
// dirty.
TEST_F(Protection, DrawingPageCases) {
  struct Case {
    const char* id;
    std::string protectedWith;  // empty: unprotected at the start
    Entries drawing;
    bool closes;
    bool isProtected;
    std::string password;  // in clear; stored scrambled
    bool dirty;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"protect an unprotected drawing", "", {true, "", "abc", "abc"}, true, true, "abc", true, {}},
      {"old password needed even to protect", "", {true, "x", "abc", "abc"}, false, false, "", false, {kDrawingError}},
      {"repeat differs", "", {true, "", "abc", "abd"}, false, false, "", false, {kDrawingError}},
      {"protect again without a new password", "abc", {true, "wrong", "", ""}, true, true, "abc", false, {}},
      {"new password for a protected drawing", "abc", {true, "abc", "xyz", "xyz"}, true, true, "xyz", true, {}},
      {"allow with the right password", "abc", {false, "abc", "", ""}, true, false, "", true, {}},
      {"allow with a wrong password", "abc", {false, "ABC", "", ""}, false, true, "abc", false, {kDrawingError}},
      {"control character in a password", "", {true, "", "a\tb", "a\tb"}, false, false, "", false, {kDrawingError}},
      {"nothing chosen changes nothing", "", {false, "", "", ""}, true, false, "", false, {}},
  };
  // The one drawing is shared by every row, so each row first resets it to its own starting state.
  for (const Case& c : cases) {
    boxes.texts.clear();
    if (c.protectedWith.empty()) {
      doc->isProtected = 0;
      doc->password.Assign("");
      doc->editingAllowed = 1;
      doc->SetDirty(false);
    } else {
      ProtectDrawing(c.protectedWith);
    }
    EXPECT_EQ(RunOk(&c.drawing, nullptr), c.closes) << c.id;
    EXPECT_EQ(doc->isProtected != 0, c.isProtected) << c.id;
    EXPECT_EQ(std::string(doc->password.CStr()), ScramblePassword(c.password)) << c.id;
    // editingAllowed must always be the opposite of isProtected, whatever the row.
    EXPECT_EQ(doc->editingAllowed != 0, !c.isProtected) << c.id;
    EXPECT_EQ(doc->IsDirty(), c.dirty) << c.id;
    EXPECT_EQ(boxes.texts, c.messages) << c.id;
    EXPECT_EQ(typedLeft, "") << c.id << ": the typed passwords stay in the hidden form";
  }
}

// The settings password goes to the [Protection] section of the ini as an argon2id hash. Neither
// the clear password nor its scrambled form may appear anywhere in the file.
TEST_F(Protection, SettingsPageKeepsAnArgonHashAndNeverThePassword) {
  Entries protect{true, "", "Skrivno", "Skrivno"};
  ASSERT_TRUE(RunOk(nullptr, &protect));
  EXPECT_TRUE(settings_protection::IsProtected());
  std::string ini = ReadIni();
  EXPECT_NE(ini.find("[Protection]"), std::string::npos);
  EXPECT_NE(ini.find("Settings=$argon2id$"), std::string::npos);
  EXPECT_EQ(ini.find("Skrivno"), std::string::npos);
  EXPECT_EQ(ini.find(ScramblePassword("Skrivno")), std::string::npos);

  // A new run reads it from the file.
  Vexa::IniSetFile((Folder() / "VEXACAD.INI").string().c_str());
  EXPECT_TRUE(settings_protection::Checker().Matches("Skrivno"));
  EXPECT_FALSE(settings_protection::Checker().Matches("skrivno"));

  // The drawing page right, the settings page wrong: neither changes.
  boxes.texts.clear();
  Entries drawing{true, "", "abc", "abc"};
  Entries wrongRepeat{true, "Skrivno", "novo", "nova"};
  // The drawing page alone is valid, yet OK is refused with only the settings message and the
  // drawing stays unprotected. Nothing is applied unless every page is valid.
  EXPECT_FALSE(RunOk(&drawing, &wrongRepeat));
  EXPECT_EQ(boxes.texts, std::vector<std::string>{kSettingsError});
  EXPECT_EQ(doc->isProtected, 0);
  EXPECT_TRUE(settings_protection::Checker().Matches("Skrivno"));

  // Allowing with the right password removes the Settings key entirely rather than leaving it
  // empty.
  Entries allow{false, "Skrivno", "", ""};
  ASSERT_TRUE(RunOk(nullptr, &allow));
  EXPECT_FALSE(settings_protection::IsProtected());
  EXPECT_EQ(ReadIni().find("Settings="), std::string::npos);
}

TEST_F(Protection, AnOlderScrambledSettingsPasswordIsAcceptedAndReplacedByAHash) {
  // A scrambled value written straight into the ini still counts as protected. The old clear
  // password unlocks it, and the new password is then written as a hash.
  WriteIni("[Protection]\r\nSettings=" + ScramblePassword("staro") + "\r\n");
  EXPECT_TRUE(settings_protection::IsProtected());
  Entries change{true, "staro", "novo", "novo"};
  ASSERT_TRUE(RunOk(nullptr, &change));
  EXPECT_NE(ReadIni().find("Settings=$argon2id$"), std::string::npos);
  EXPECT_TRUE(settings_protection::Checker().Matches("novo"));
}

TEST_F(Protection, SettingsThatCannotBeWrittenAreNotReportedAsProtected) {
  // The ini path sits in a folder that is never created, so writing the settings fails. The user
  // gets one message, and the drawing page, though valid, is not applied either.
  Vexa::IniSetFile((Folder() / "missing" / "VEXACAD.INI").string().c_str());
  Entries protect{true, "", "pw", "pw"};
  Entries drawing{true, "", "abc", "abc"};
  EXPECT_FALSE(RunOk(&drawing, &protect));
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_FALSE(settings_protection::IsProtected());
  EXPECT_EQ(doc->isProtected, 0) << "nothing changes unless everything can be done";
}

// Ctrl+Tab, or Ctrl+Shift+Tab, with the modifiers pressed first.
void TurnPage(bool back) {
  const HWND focus = GetFocus();
  platform::simulated::KeyPress(focus, "Control");
  if (back) platform::simulated::KeyPress(focus, "Ctrl+Shift");
  Key(focus, back ? "Ctrl+Shift+Tab" : "Ctrl+Tab", "\t");
  if (back) platform::simulated::KeyRelease(focus, "Ctrl+Shift");
  Key(focus, "Control");
}

// Only keys are used here. Ctrl+Tab moves to the settings page and its first radio button,
// Ctrl+Shift+Tab moves back, and Down checks the protect button. Tab then goes from the new edit
// to the repeat edit, and Return presses OK.
TEST_F(Protection, TheKeyboardAloneTurnsThePagesAndProtectsTheDrawing) {
  Scripted<TProtectionFrm> form(nullptr);
  form.SetDocument(doc);
  form.RunModal([&] {
    form.DUnprotectRB->SetFocus();
    TurnPage(false);
    EXPECT_EQ(form.PageControl1->ActivePage(), form.SetProtTab);
    EXPECT_EQ(form.ActiveControl(), form.SUnprotectRB) << "the focus goes to the page shown";
    TurnPage(true);
    EXPECT_EQ(form.PageControl1->ActivePage(), form.DwgProtTab);
    ASSERT_EQ(form.ActiveControl(), form.DUnprotectRB);
    Key(GetFocus(), "Down");
    EXPECT_TRUE(form.DProtectRB->Checked());
    EXPECT_EQ(form.ActiveControl(), form.DProtectRB);
    EXPECT_TRUE(form.DNovo1E->Enabled()) << "choosing by key runs the buttons' handler";
    form.DNovo1E->SetFocus();
    Type(GetFocus(), "abc");
    Key(GetFocus(), "Tab", "\t");
    Type(GetFocus(), "abc");
    Key(GetFocus(), "Return", "\r");
  });
  EXPECT_EQ(form.ModalResult(), vcl::mrOk);
  EXPECT_EQ(doc->isProtected, 1);
  EXPECT_EQ(std::string(doc->password.CStr()), ScramblePassword("abc"));
}

// Once the prompt is installed, ConfirmPassword shows the password form. Later queues the keys so
// they reach the form's focused edit only after the prompt's modal loop is running. The right
// password with Return gives true, Esc gives false, and with no prompt the answer is false.
TEST_F(Protection, TheModelsPromptIsThePasswordForm) {
  InstallPasswordPrompt();
  std::string scrambled = ScramblePassword("geslo");
  // The typing goes to whatever has the focus once the prompt runs.
  Later later;
  later.Do([] {
    Type(GetFocus(), "geslo");
    Key(GetFocus(), "Return", "\r");
  });
  EXPECT_TRUE(ConfirmPassword(scrambled.c_str()));
  later.Do([] { Key(GetFocus(), "Esc", "\x1b"); });
  EXPECT_FALSE(ConfirmPassword(scrambled.c_str()));
  RemovePasswordPrompt();
  EXPECT_FALSE(ConfirmPassword(scrambled.c_str())) << "no prompt, no password";
}

}  // namespace
}  // namespace dialogs_test
