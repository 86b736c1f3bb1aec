// A form layout as a language module holds it (UTF-8 text, read as CP1250):
// read, checked against a form's table of components and events, applied
// to the form (every class of the form library may appear), and the form's
// windows made, shown and painted; a layout that does not fit gives way to
// the built-in one.
#include <string>

#include "fuzz/driver/harness.h"
#include "fuzz/driver/program.h"
#include "platform/toolkit.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/form.h"
#include "platform/vcl/page_control.h"
#include "platform/vcl/panels.h"
#include "platform/vcl/std_controls.h"
#include "platform/vcl/timer.h"
#include "platform/vcl/track_bar.h"
#include "platform/win/codepage.h"

namespace fuzz {
namespace {

const char* const kBuiltIn = R"(object FuzzForm: TFuzzForm
  Caption = 'Fuzz'
  object OkBtn: TButton
    Default = True
    ModalResult = mrOk
  end
  object NameE: TEdit
    OnChange = Notify
  end
end
)";

// A form with a handler of every kind and two fields it binds.
class TFuzzForm : public vcl::TForm {
 public:
  explicit TFuzzForm(const std::string& moduleText) : TForm(nullptr) {
    vcl::TFormTable table;
    table.Add("OkBtn", OkBtn);
    table.Add("NameE", NameE);
    table.On("Notify", this, &TFuzzForm::Notify);
    table.On("CloseQuery", this, &TFuzzForm::CloseQuery);
    table.On("KeyDown", this, &TFuzzForm::KeyDown);
    table.On("KeyPress", this, &TFuzzForm::KeyPress);
    table.On("MouseDown", this, &TFuzzForm::MouseDown);
    InitializeFormFrom("TFuzzForm", moduleText, kBuiltIn, table);
  }
  void Notify(vcl::TObject*) {}
  void CloseQuery(vcl::TObject*, bool&) {}
  void KeyDown(vcl::TObject*, WORD&, vcl::TShiftState) {}
  void KeyPress(vcl::TObject*, char&) {}
  void MouseDown(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {}

  vcl::TButton* OkBtn = nullptr;
  vcl::TEdit* NameE = nullptr;
};

}  // namespace

void SetUp() { StartProgram(); }

void Run(std::span<const unsigned char> input) {
  std::string text(reinterpret_cast<const char*>(input.data()), input.size());
  TFuzzForm form(cp1250::FromUtf8(text));
  form.Show();
  platform::ProcessPendingMessages();
  form.Hide();
}

}  // namespace fuzz
