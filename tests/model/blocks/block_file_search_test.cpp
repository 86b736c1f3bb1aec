/*
 * Checks where LocateBlockFile finds a block file. First it tries the name as given, including
 * Windows separators and letter case. Next come the blocks folder and then the chosen template
 * folder, or the drawing folder when none is chosen, both also tried with the bare file name.
 * SearchPlaces points the global blocks and drawing folders at a temporary tree and restores them
 * and the template choice when destroyed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/blocks/block_file_search.h"
#include "model/setup.h"
#include "platform/win/paths.h"
#include "tests/common/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A blocks folder, a drawing folder, a template folder and another folder
// under one temporary root, made the places of the search while it lives.
class SearchPlaces {
 public:
  // The current globals are saved first so the destructor can put them back for later tests.
  SearchPlaces() : savedBlocks_(Vexa::BlocksDir), savedDrawings_(Vexa::DrawingDir) {
    for (const char* folder : {"blocks/sub", "drawings", "templates", "elsewhere"})
      fs::create_directories(root_.File(folder));
    Vexa::BlocksDir = (root_.File("blocks") + "/").c_str();
    Vexa::DrawingDir = (root_.File("drawings") + "/").c_str();
    // Clears any template folder chosen earlier, so each set of places starts from the drawing
    // folder.
    SetBlockFileTemplateFolder(nullptr);
  }
  ~SearchPlaces() {
    Vexa::BlocksDir = savedBlocks_;
    Vexa::DrawingDir = savedDrawings_;
    SetBlockFileTemplateFolder(nullptr);
  }
  SearchPlaces(const SearchPlaces&) = delete;
  SearchPlaces& operator=(const SearchPlaces&) = delete;

  // Writing one byte creates the file.
  void Touch(const std::string& relative) const { std::ofstream(root_.File(relative)) << "x"; }
  std::string Path(const std::string& relative) const { return root_.File(relative); }
  // Where the search found name, relative to the root; "" when not found.
  std::string Found(const std::string& name) const {
    Vexa::String found;
    const bool located = LocateBlockFile(name.c_str(), found);
    // The result and the out string must agree: found exactly when the name is non-empty.
    EXPECT_EQ(located, !found.IsEmpty()) << name;
    if (!located) return "";
    // Both sides are canonicalised so that links in the temporary path do not spoil the relative
    // result; canonical needs the found file to exist.
    return fs::relative(fs::canonical(platform::HostPath(found.CStr())), fs::canonical(root_.File(""))).string();
  }

 private:
  TempFolder root_;
  Vexa::String savedBlocks_;
  Vexa::String savedDrawings_;
};

struct SearchCase {
  const char* id;
  std::vector<const char*> files;  // relative to the root
  std::string name;                // "@" stands for the root folder
  const char* templateFolder;      // relative to the root; null: none chosen
  const char* expected;            // relative to the root; "" not found
};

TEST(BlockFileSearch, LibraryFilesAreFoundInTheThreePlacesInOrder) {
  // A moved file is found by its bare name in the blocks folder or the third place, and a chosen
  // template folder stops the drawing folder from being searched at all. A name ending in a
  // separator has no file part and is never found.
  const SearchCase cases[] = {
      {"bare name in the blocks folder", {"blocks/okno.dft"}, "okno.dft", nullptr, "blocks/okno.dft"},
      {"relative name under the blocks folder", {"blocks/sub/okno.dft", "blocks/okno.dft"}, "sub/okno.dft", nullptr,
       "blocks/sub/okno.dft"},
      {"windows relative name with a parent step", {"elsewhere/okno.dft"}, "..\\elsewhere\\okno.dft", nullptr,
       "elsewhere/okno.dft"},
      {"windows name in other letter case", {"elsewhere/okno.dft"}, "..\\ELSEWHERE\\Okno.DFT", nullptr,
       "elsewhere/okno.dft"},
      {"absolute name that exists wins over the blocks folder", {"elsewhere/okno.dft", "blocks/okno.dft"},
       "@elsewhere/okno.dft", nullptr, "elsewhere/okno.dft"},
      {"moved file found by its bare name: linux path", {"blocks/okno.dft"}, "/gone/folder/okno.dft", nullptr,
       "blocks/okno.dft"},
      {"moved file found by its bare name: windows drive", {"blocks/okno.dft"}, "C:\\Old\\Lib\\okno.dft", nullptr,
       "blocks/okno.dft"},
      {"template folder last chosen", {"templates/okno.dft", "drawings/okno.dft"}, "C:\\Old\\okno.dft",
       "templates", "templates/okno.dft"},
      {"drawing folder when no template was chosen", {"drawings/okno.dft"}, "sub\\okno.dft", nullptr,
       "drawings/okno.dft"},
      {"a chosen template folder replaces the drawing folder", {"drawings/okno.dft"}, "okno.dft", "templates", ""},
      {"nowhere", {"elsewhere/okno.dft"}, "okno.dft", nullptr, ""},
      {"a name without a file part", {}, "sub/", nullptr, ""},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.id);
    // Fresh places per case, so files touched in one case cannot be found in the next.
    SearchPlaces places;
    for (const char* file : c.files) places.Touch(file);
    // A leading '@' is replaced by the root, which turns the name into an absolute path.
    const std::string name = c.name[0] == '@' ? places.Path(c.name.substr(1)) : c.name;
    SetBlockFileTemplateFolder(c.templateFolder ? places.Path(c.templateFolder).c_str() : nullptr);
    EXPECT_EQ(places.Found(name), c.expected);
  }
}

TEST(BlockFileSearch, WithoutAChosenTemplateTheThirdPlaceIsTheDrawingFolder) {
  SearchPlaces places;
  // Until a folder is chosen, the third place is the drawing folder itself.
  EXPECT_STREQ(BlockFileTemplateFolder().CStr(), Vexa::DrawingDir.CStr());
  SetBlockFileTemplateFolder("C:\\VEXACAD\\PREDLOGE");
  // A separator is appended when missing, a backslash for this Windows-style folder, and a folder
  // already ending in '/' is kept as it is.
  EXPECT_STREQ(BlockFileTemplateFolder().CStr(), "C:\\VEXACAD\\PREDLOGE\\");
  SetBlockFileTemplateFolder("/home/risar/predloge/");
  EXPECT_STREQ(BlockFileTemplateFolder().CStr(), "/home/risar/predloge/");
  // An empty choice falls back to the drawing folder again.
  SetBlockFileTemplateFolder("");
  EXPECT_STREQ(BlockFileTemplateFolder().CStr(), Vexa::DrawingDir.CStr());
}

}  // namespace
