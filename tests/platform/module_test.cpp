/*
 * Tests the module layer against a test library and the language module: LoadLibrary finds plain,
 * relative and Windows-style names and looks in the program's folder, counts loads per module and
 * hands the same handle back; LoadString copies numbered texts as single-byte text cut to the
 * caller's buffer; FindResource matches numbered, named and custom-typed resources; GetProcAddress
 * looks only in the module asked. LoadedModule frees its module at the end of each test, and
 * GetModuleHandle(nullptr) stands for the program itself.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>

#include "platform/win/module.h"

// Looked up in the test program through GetModuleHandle(nullptr).
extern "C" __attribute__((visibility("default"))) int VexaTestExport() { return 42; }

namespace {

constexpr const char* kTestModule = "test_module.so";
constexpr const char* kLanguageModule = "vexacad.SLV";

// The buffer starts filled with 0x7F, so the check that the byte at the returned count is NUL
// proves LoadString wrote the terminator; only the counted characters are returned.
std::string Load(HINSTANCE module, UINT id, int size = 256) {
  std::string buffer(static_cast<size_t>(size), '\x7F');
  int count = LoadString(module, id, buffer.data(), size);
  EXPECT_EQ(buffer[static_cast<size_t>(count)], '\0') << id;
  return buffer.substr(0, static_cast<size_t>(count));
}

// The 250-character text of the test module: ten-character blocks, each
// starting with its offset.
std::string LongText() {
  std::string text;
  for (int offset = 0; offset < 250; offset += 10) {
    char block[11];
    // Each block is its three-digit offset and seven dashes, such as "240-------", so a cut text
    // shows where it stopped; 11 bytes leave room for the NUL.
    std::snprintf(block, sizeof block, "%03d-------", offset);
    text += block;
  }
  return text;
}

// Loads a module for one test and frees it after.
class LoadedModule {
 public:
  // A failed load leaves module_ null, and the destructor then frees nothing.
  explicit LoadedModule(const char* name) : module_(LoadLibrary(name)) {}
  ~LoadedModule() {
    if (module_) FreeLibrary(module_);
  }
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;
  HINSTANCE get() const { return module_; }

 private:
  HINSTANCE module_;
};

}  // namespace

TEST(LoadString, ReadsTheModulesTextsAsCp1250) {
  LoadedModule module(kTestModule);
  ASSERT_NE(module.get(), nullptr);
  struct Case {
    UINT id;
    std::string text;
  } cases[] = {
      {1, "First"},
      {15, "Last of the first block"},
      {16, "First of the second block"},
      {151, "Napaka"},
      {201, "Šrafura čćžšđ ČĆŽŠĐ"},
      {202, "A\nB"},
      {300, LongText()},
      {65535, "Highest id"},
  };
  for (const Case& c : cases) EXPECT_EQ(Load(module.get(), c.id), c.text) << c.id;
  // The texts come as single-byte text, not UTF-8: the first letter arrives as one byte before the
  // 'r'.
  EXPECT_EQ(Load(module.get(), 201).substr(0, 2), "\x8Ar");
}

TEST(LoadString, MissingAndEmptyTextsReturnZero) {
  LoadedModule module(kTestModule);
  ASSERT_NE(module.get(), nullptr);
  // Id 0, ids between texts and an id above the 16-bit range all give 0 and leave an empty string.
  for (UINT id : {0u, 2u, 17u, 200u, 999u, 70000u}) {
    char buffer[16] = "unchanged";
    EXPECT_EQ(LoadString(module.get(), id, buffer, sizeof buffer), 0) << id;
    EXPECT_STREQ(buffer, "") << id;
  }
}

TEST(LoadString, CutsToTheCallersBuffer) {
  LoadedModule module(kTestModule);
  ASSERT_NE(module.get(), nullptr);
  // A buffer of n characters keeps n - 1 and the NUL: 199 keeps 198, 250 keeps 249 and 251 holds
  // all 250; a buffer of 1 holds only the NUL.
  EXPECT_EQ(Load(module.get(), 300, 199), LongText().substr(0, 198));
  EXPECT_EQ(Load(module.get(), 300, 251), LongText());
  EXPECT_EQ(Load(module.get(), 300, 250), LongText().substr(0, 249));
  EXPECT_EQ(Load(module.get(), 1, 1), "");

  char untouched = 'x';
  // A zero size or a null buffer writes nothing and returns 0.
  EXPECT_EQ(LoadString(module.get(), 1, &untouched, 0), 0);
  EXPECT_EQ(untouched, 'x');
  EXPECT_EQ(LoadString(module.get(), 1, nullptr, 10), 0);
}

TEST(FindResource, FindsByNumberTextAndCustomType) {
  LoadedModule module(kTestModule);
  ASSERT_NE(module.get(), nullptr);
  struct Case {
    LPCSTR name;
    LPCSTR type;
    std::string data;
  } cases[] = {
      {"TFormLayout", RT_RCDATA, "namedAB"},
      {MAKEINTRESOURCE(7), RT_RCDATA, "numbered"},
      {"#7", RT_RCDATA, "numbered"},
      {"template", "FORMDATA", "custom"},
  };
  for (const Case& c : cases) {
    HRSRC found = FindResource(module.get(), c.name, c.type);
    ASSERT_NE(found, nullptr) << c.data;
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module.get(), found)));
    EXPECT_EQ(std::string(bytes, SizeofResource(module.get(), found)), c.data);
  }
  EXPECT_EQ(FindResource(module.get(), MAKEINTRESOURCE(8), RT_RCDATA), nullptr);
  // A wrong type finds nothing, whatever the name.
  EXPECT_EQ(FindResource(module.get(), "TFORMLAYOUT", RT_MENU), nullptr);
  EXPECT_EQ(FindResource(module.get(), nullptr, RT_RCDATA), nullptr);
}

TEST(LanguageModule, ExportsItsBuildDate) {
  LoadedModule module(kLanguageModule);
  ASSERT_NE(module.get(), nullptr);
  auto getDate = reinterpret_cast<const char* (*)()>(GetProcAddress(module.get(), "GetDate"));
  ASSERT_NE(getDate, nullptr);
  // The date must read as a three-letter month, a day padded with a space or a digit, and a
  // four-digit year.
  EXPECT_TRUE(std::regex_match(getDate(), std::regex("(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [ 123][0-9] [0-9]{4}")))
      << getDate();
}

TEST(LanguageModule, HoldsTheProgramsTexts) {
  LoadedModule module(kLanguageModule);
  ASSERT_NE(module.get(), nullptr);
  struct Case {
    UINT id;
    const char* text;
  } cases[] = {
      {151, "Napaka"},
      {152, "Pozor !"},
      {153, "vexaCAD"},
      {154, "0x24"},
      {155, ""},
      {156, "Da"},
      {157, "Ne"},
      {158, "Vrednost ni v mejah [%lg,%lg]."},
      {487, "Prišlo je do napake pri branju: premalo elementov"},
      {488, "Prišlo je do napake pri branju: neznan element"},
  };
  for (const Case& c : cases) EXPECT_EQ(Load(module.get(), c.id), c.text) << c.id;
}

TEST(LoadLibrary, MissingOrUnusableFilesGiveNull) {
  EXPECT_EQ(LoadLibrary("no_such_module.SLV"), nullptr);
  EXPECT_EQ(LoadLibrary("/no/such/folder/vexacad.SLV"), nullptr);
  EXPECT_EQ(LoadLibrary(""), nullptr);
  EXPECT_EQ(LoadLibrary(nullptr), nullptr);

  std::filesystem::path notALibrary = std::filesystem::temp_directory_path() / "vexa_not_a_library.SLV";
  FILE* file = std::fopen(notALibrary.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("text, not code", file);
  std::fclose(file);
  // A file that exists but is not a library is refused too.
  EXPECT_EQ(LoadLibrary(notALibrary.c_str()), nullptr);
  std::filesystem::remove(notALibrary);
}

TEST(LoadLibrary, FindsRelativeNamesInTheProgramsFolder) {
  std::filesystem::path before = std::filesystem::current_path();
  // The working folder is moved away so a hit can only come from the program's folder, and
  // restored before the assertion so a failure does not leave it moved.
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  HINSTANCE module = LoadLibrary(kLanguageModule);
  std::filesystem::current_path(before);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(Load(module, 151), "Napaka");
  EXPECT_EQ(FreeLibrary(module), TRUE);
}

TEST(LoadLibrary, AcceptsWindowsPaths) {
  // The program's own folder, taken from /proc/self/exe and written with backslashes.
  std::string path = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / kTestModule).string();
  std::replace(path.begin(), path.end(), '/', '\\');
  std::string relative = std::string(".\\") + kTestModule;
  for (const std::string& name : {path, relative}) {
    HINSTANCE module = LoadLibrary(name.c_str());
    ASSERT_NE(module, nullptr) << name;
    EXPECT_EQ(Load(module, 1), "First") << name;
    FreeLibrary(module);
  }
}

TEST(LoadLibrary, SameModuleSameHandleCountedLoads) {
  HINSTANCE first = LoadLibrary(kTestModule);
  HINSTANCE second = LoadLibrary(kTestModule);
  ASSERT_NE(first, nullptr);
  // A second load of the same module gives the same handle; each FreeLibrary undoes one load and a
  // third one fails.
  EXPECT_EQ(second, first);
  EXPECT_EQ(FreeLibrary(first), TRUE);
  EXPECT_EQ(Load(second, 1), "First");  // still loaded once more
  EXPECT_EQ(FreeLibrary(second), TRUE);
  EXPECT_EQ(FreeLibrary(second), FALSE);
  EXPECT_EQ(FreeLibrary(nullptr), FALSE);
}

TEST(GetProcAddress, FindsExportsOnly) {
  LoadedModule module(kTestModule);
  ASSERT_NE(module.get(), nullptr);
  EXPECT_EQ(GetProcAddress(module.get(), "GetDate"), nullptr);  // a module without the export still loads
  EXPECT_EQ(GetProcAddress(module.get(), "VexaTestExport"), nullptr);  // the program's, not the module's
  EXPECT_EQ(GetProcAddress(module.get(), nullptr), nullptr);
  EXPECT_EQ(GetProcAddress(nullptr, "GetDate"), nullptr);
}

TEST(GetModuleHandle, TheProgramIsAModuleWithoutTexts) {
  HINSTANCE program = GetModuleHandle(nullptr);
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(GetModuleHandle(nullptr), program);
  auto exported = reinterpret_cast<int (*)()>(GetProcAddress(program, "VexaTestExport"));
  ASSERT_NE(exported, nullptr);
  EXPECT_EQ(exported(), 42);
  // The program has no texts, and a null module reads none either.
  EXPECT_EQ(Load(program, 151), "");
  EXPECT_EQ(Load(nullptr, 151), "");
  EXPECT_EQ(FreeLibrary(program), TRUE);  // the program stays loaded
  EXPECT_NE(GetProcAddress(program, "VexaTestExport"), nullptr);
}
