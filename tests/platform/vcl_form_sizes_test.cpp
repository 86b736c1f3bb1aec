// A form's layout comes from the language module, a file a translator may
// replace: positions and sizes beyond reason in it are kept within the
// system's coordinates, and the form's windows are made and painted quickly
// within a screen's worth of pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>

#include "platform/toolkit.h"
#include "platform/vcl/form.h"
#include "platform/vcl/std_controls.h"
#include "platform/win/wingdi.h"
#include "tests/common/cpu_clock.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's allocation hooks (GCC ships no header for them).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace {

// Bytes allocated while `counting` is on (under AddressSanitizer).
std::atomic<bool> counting{false};
std::atomic<long long> allocated{0};
#if defined(__SANITIZE_ADDRESS__)
void CountAllocation(const volatile void*, size_t size) {
  if (counting) allocated += static_cast<long long>(size);
}
void IgnoreFree(const volatile void*) {}
[[maybe_unused]] const bool hooked = __sanitizer_install_malloc_and_free_hooks(CountAllocation, IgnoreFree) != 0;
#endif

const char* const kSizesForm = R"(object SizesForm: TSizesForm
  object OkBtn: TButton
  end
end
)";

class TSizesForm : public vcl::TForm {
 public:
  explicit TSizesForm(const std::string& layout) : TForm(nullptr) {
    vcl::TFormTable table;
    table.Add("OkBtn", OkBtn);
    InitializeFormFrom("TSizesForm", layout, kSizesForm, table);
  }
  vcl::TButton* OkBtn = nullptr;
};

// The pixels of the window's screen: the part its contexts draw on.
long long ScreenPixels(HWND hwnd) {
  HDC dc = GetDC(hwnd);
  RECT box{};
  GetClipBox(dc, &box);
  ReleaseDC(hwnd, dc);
  return static_cast<long long>(box.right - box.left) * (box.bottom - box.top);
}

long long ScreenSize() {
  return static_cast<long long>(GetSystemMetrics(SM_CXSCREEN)) * GetSystemMetrics(SM_CYSCREEN);
}

// The largest screen among the form's windows, and all of them together.
struct PixelCounts {
  long long largest = 0;
  long long all = 0;
};
PixelCounts FormPixels(vcl::TForm& form) {
  PixelCounts pixels;
  auto count = [&](HWND hwnd) {
    const long long n = ScreenPixels(hwnd);
    pixels.largest = std::max(pixels.largest, n);
    pixels.all += n;
  };
  count(form.Handle());
  for (int i = 0; i < form.ComponentCount(); ++i) {
    if (auto* control = dynamic_cast<vcl::TControl*>(form.Component(i)); control && control->HandleAllocated()) {
      count(control->Handle());
    }
  }
  return pixels;
}

// A form as large as a layout can ask, with three dozen panels nested as
// deep as a layout may go, each as large and as far off as a layout can
// ask, aligned every way in turn.
std::string NestedPanels() {
  const char* const aligns[] = {"alTop", "alLeft", "alClient", "alBottom", "alRight", "alNone"};
  int made = 0;
  std::string text =
      "object SizesForm: TSizesForm\n"
      "  ClientWidth = 99999999\n"
      "  ClientHeight = 99999999\n"
      "  object OkBtn: TButton\n"
      "  end\n";
  std::string closing;
  for (int depth = 1; depth <= 11; ++depth) {
    const std::string indent(2 * depth, ' ');
    const int panels = depth == 1 ? 6 : 3;
    for (int i = 0; i < panels; ++i) {
      const bool far = made % 2 == 0;
      text += indent + "object P" + std::to_string(made) + ": TPanel\n";
      text += indent + "  Align = " + aligns[made % 6] + "\n";
      text += indent + "  Left = " + (far ? "-99999999" : "99999999") + "\n";
      text += indent + "  Top = " + (far ? "99999999" : "-99999999") + "\n";
      text += indent + "  Width = 99999999\n" + indent + "  Height = 99999999\n";
      ++made;
      // The last panel of each depth holds the next.
      if (i + 1 < panels) text += indent + "end\n";
    }
    closing = indent + "end\n" + closing;
  }
  return text + closing + "end\n";
}

TEST(VclFormSizes, AHugeButtonKeepsTheSystemsRangeAndAScreensWorthOfPixels) {
  TSizesForm form(
      "object SizesForm: TSizesForm\n"
      "  object OkBtn: TButton\n"
      "    Width = 99999999\n"
      "    Height = 17\n"
      "  end\n"
      "end\n");
  ASSERT_EQ(form.LayoutSource(), vcl::TLayoutSource::Module);
  EXPECT_EQ(form.OkBtn->Width(), 32767);
  EXPECT_EQ(form.OkBtn->Height(), 17);
  form.Show();
  platform::ProcessPendingMessages();
  RECT button;
  GetClientRect(form.OkBtn->Handle(), &button);
  EXPECT_EQ(button.right, 32767);
  const PixelCounts pixels = FormPixels(form);
  EXPECT_LE(pixels.all, ScreenSize());
  EXPECT_EQ(ScreenPixels(form.OkBtn->Handle()), static_cast<long long>(form.ClientWidth()) * 17)
      << "the button holds what shows of it in the form";
}

TEST(VclFormSizes, ThreeDozenNestedPanelsAreMadeQuicklyWithinAScreensWorthEach) {
  const std::string layout = NestedPanels();
  allocated = 0;
  counting = true;
  const auto start = CpuClock::now();
  TSizesForm form(layout);
  form.Show();
  platform::ProcessPendingMessages();
  const double seconds = std::chrono::duration<double>(CpuClock::now() - start).count();
  counting = false;
  ASSERT_EQ(form.LayoutSource(), vcl::TLayoutSource::Module);
  ASSERT_EQ(form.ComponentCount(), 37);
  EXPECT_LT(seconds, 5.0);
  EXPECT_LE(form.ClientWidth(), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_LE(form.ClientHeight(), GetSystemMetrics(SM_CYSCREEN));
  const PixelCounts pixels = FormPixels(form);
  EXPECT_LE(pixels.largest, ScreenSize());
#if defined(__SANITIZE_ADDRESS__)
  EXPECT_LT(allocated, 64LL << 20) << "bytes allocated to make, show and paint the form";
#endif
}

}  // namespace
