/*
 * Checks how the master list finds a library file in the blocks folder, reads blocks from it
 * through the fake format on demand and keeps them held, and what it leaves behind when the file,
 * the handler or the read fails. Load calls FindOrLoadBlock on drawing_ with the fake stream id
 * unless a case gives another. Further tests cover lookup without loading, choosing the format by
 * file name, symbols finding their blocks after both sections are written and read, and unlocking
 * blocks of a protected library through a password prompt.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/blocks/library_password.h"
#include "model/objects/d_symbol.h"
#include "model/objects/point_symbol_descriptors.h"
#include "tests/model/blocks/library_fixture.h"

namespace {

using Requests = std::vector<std::vector<std::string>>;

class MasterListTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    // Every test starts with okna.dft on disk, where the fake format holds a with 2 marks and b
    // with 3.
    path_ = LibraryFile("okna.dft");
    file_.contents = {{"a", 2}, {"b", 3}};
  }

  XBlock* Load(const char* file, const char* name, int16_t streamId = FakeStream) {
    return drawing_.masterList.FindOrLoadBlock(file, name, streamId);
  }

  std::string path_;
};

TEST_F(MasterListTest, ALibraryIsAddedOnceAndEachBlockReadOnce) {
  XBlock* a = Load("okna.dft", "a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Count(), 2);
  EXPECT_EQ(a->GetDrawing(), &drawing_);
  EXPECT_EQ(Load("okna.dft", "a"), a) << "a held block is answered without the file";
  XBlock* b = Load("okna.dft", "b");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Count(), 3);

  // Each new name costs one ReadBlocks call asking for that name alone, and the repeated a costs
  // none.
  EXPECT_EQ(file_.requests, (Requests{{"a"}, {"b"}}));
  // The entered name resolves to the file in the blocks folder on both calls.
  EXPECT_EQ(file_.paths, (std::vector<std::string>{path_, path_}));
  EXPECT_EQ(LibraryNames(drawing_.masterList), (std::vector<std::string>{"okna.dft"}));
  const auto* library = dynamic_cast<ExtXBlockList*>(drawing_.masterList.FindList("okna.dft"));
  ASSERT_NE(library, nullptr);
  EXPECT_STREQ(library->ResolvedPath().CStr(), path_.c_str());
  EXPECT_EQ(library->FileType(), FakeStream);
  EXPECT_EQ(a->OwnerList(), library);
}

TEST_F(MasterListTest, NothingIsAddedWhenTheFileCannotGiveTheBlock) {
  const struct {
    const char* id;
    const char* file;
    int16_t streamId;
    bool answer;
    // reads is the number of ReadBlocks calls the case makes; a file not found or a stream with no
    // handler stops before any read.
    size_t reads;
  } cases[] = {
      {"file in none of the places", "drugo.dft", FakeStream, true, 0},
      {"no handler for the stream", "okna.dft", 300, true, 0},
      {"handler cannot read the file", "okna.dft", FakeStream, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    file_.requests.clear();
    file_.answer = c.answer;
    EXPECT_EQ(Load(c.file, "a", c.streamId), nullptr);
    // No library stays in the master list when the block could not be read.
    EXPECT_EQ(drawing_.masterList.Lists().Count(), 0);
    EXPECT_EQ(file_.requests.size(), c.reads);
  }
}

TEST_F(MasterListTest, AFailedReadOfANewNameLeavesTheLibraryAsItWas) {
  ASSERT_NE(Load("okna.dft", "a"), nullptr);
  file_.answer = false;
  EXPECT_EQ(Load("okna.dft", "b"), nullptr);
  // The failed b is not left in the library; a keeps its 2 marks.
  EXPECT_EQ(Contents(*drawing_.masterList.FindList("okna.dft")), (std::vector<std::string>{"a:2"}));
}

TEST_F(MasterListTest, ADamagedFileLeavesItsBlockEmptyButHeld) {
  // Symbols read before the damage may place the block: it is not deleted.
  file_.throwAfterFilling = true;
  XBlock* damaged = Load("okna.dft", "a");
  ASSERT_NE(damaged, nullptr);
  // The fake adds 2 marks to a before it throws, yet the block is held with none.
  EXPECT_EQ(damaged->Count(), 0);
  // Asking again gives back the same held block.
  EXPECT_EQ(Load("okna.dft", "a"), damaged);
  EXPECT_EQ(Contents(*drawing_.masterList.FindList("okna.dft")), (std::vector<std::string>{"a:0"}));
}

TEST_F(MasterListTest, ANameTheFileLacksGivesAnEmptyBlock) {
  XBlock* missing = Load("okna.dft", "vrata");
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->Count(), 0);
  // The fake marks only the names it holds, so a name the file lacks stays unloaded but is still
  // held.
  EXPECT_EQ(missing->loaded, 0);
}

TEST_F(MasterListTest, NoFileMeansTheOwnLibraryAndNamesCompareExactly) {
  IntXBlockList& own = drawing_.masterList.EnsureOwnLibrary();
  // The top block is given a null name; the FindBlock lines below find it by both null and empty.
  XBlock* top = AddBlock(own, nullptr, 0);
  XBlock* okno = AddBlock(own, "okno", 1);
  ASSERT_NE(Load("okna.dft", "a"), nullptr);

  EXPECT_EQ(drawing_.masterList.FindList(nullptr), &own);
  EXPECT_EQ(drawing_.masterList.FindList(""), &own);
  // Library and block names compare exactly, so OKNA.DFT and Okno are not found.
  EXPECT_EQ(drawing_.masterList.FindList("OKNA.DFT"), nullptr);
  EXPECT_EQ(drawing_.masterList.FindBlock(nullptr, ""), top) << "a null name and an empty name are equal";
  EXPECT_EQ(drawing_.masterList.FindBlock("", nullptr), top);
  EXPECT_EQ(drawing_.masterList.FindBlock(nullptr, "okno"), okno);
  EXPECT_EQ(drawing_.masterList.FindBlock(nullptr, "Okno"), nullptr);
  EXPECT_EQ(drawing_.masterList.FindBlock("okna.dft", "b"), nullptr) << "FindBlock loads nothing";
  // The one read recorded is still the Load of a.
  EXPECT_EQ(file_.requests.size(), 1u);
}

TEST_F(MasterListTest, WithoutAStreamIdTheFormatIsChosenByTheFileName) {
  std::vector<std::string> asked;
  // The lookup records each path it is asked about and gives the fake stream only for names ending
  // in .dft; 0 means no format.
  SetBlockStreamLookup([&](const char* path) -> int16_t {
    asked.emplace_back(path);
    const std::string name = path;
    return name.ends_with(".dft") ? FakeStream : int16_t{0};
  });
  EXPECT_EQ(drawing_.masterList.FindOrLoadBlock("okna.pic", "a"), nullptr) << "no format for the file";
  XBlock* a = drawing_.masterList.FindOrLoadBlock("okna.dft", "a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Count(), 2);
  // Both names are asked about as paths in the blocks folder, in call order.
  EXPECT_EQ(asked, (std::vector<std::string>{path_.substr(0, path_.size() - 3) + "pic", path_}));
  // Loading b from the library already held uses the stream id stored with it, so the lookup is
  // not asked a third time.
  EXPECT_EQ(drawing_.masterList.FindOrLoadBlock("okna.dft", "b")->Count(), 3) << "the library's own format";
  EXPECT_EQ(asked.size(), 2u);
}

TEST_F(MasterListTest, SymbolsFindTheirBlocksInTheLibrariesReadBeforeThem) {
  app_.Register(DSymbolDescriptor());
  EXPECT_EQ(drawing_.blockLibraries, &drawing_.masterList);
  // A null name gives the top block, the one the symbols are placed in.
  XBlock* top = drawing_.masterList.AddOwnBlock(nullptr);
  XBlock* okno = drawing_.masterList.AddOwnBlock("okno");
  XBlock* a = Load("okna.dft", "a");
  ASSERT_NE(a, nullptr);
  // LibraryFileName gives the name as entered for a library block and null for an own block.
  EXPECT_STREQ(drawing_.masterList.LibraryFileName(*a), "okna.dft");
  EXPECT_EQ(drawing_.masterList.LibraryFileName(*okno), nullptr);
  for (XBlock* placed : {okno, a}) {
    auto symbol = std::make_unique<DSymbol>();
    symbol->SetBlock(placed);
    top->Add(std::move(symbol));
  }

  // The external libraries first, as the drawing file holds them.
  const Bytes libraries = Section(drawing_.masterList, &MasterList::WriteExtLists);
  const Bytes own = Section(drawing_.masterList, &MasterList::WriteOwnList);
  // Reading the external section first lets the symbols read with the own section find a in
  // other_.
  ReadSection(other_.masterList, &MasterList::ReadExtLists, libraries);
  ReadSection(other_.masterList, &MasterList::ReadOwnList, own);

  ASSERT_NE(other_.OwnBlocks(), nullptr);
  const XBlock* readTop = other_.OwnBlocks()->First();
  ASSERT_EQ(readTop->Count(), 2);
  const auto* first = dynamic_cast<const DSymbol*>(readTop->First());
  const auto* second = dynamic_cast<const DSymbol*>(readTop->First()->Next());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Each symbol read back points at other_'s block of the same library and name, not at
  // drawing_'s.
  EXPECT_EQ(first->Block(), other_.masterList.FindBlock(nullptr, "okno"));
  EXPECT_EQ(second->Block(), other_.masterList.FindBlock("okna.dft", "a"));
  EXPECT_NE(second->Block(), nullptr);
}

// A password form that answers as the test says and records what it was given.
class FakePrompt : public PasswordPrompt {
 public:
  // Records the text each prompt is given and answers as the test set it.
  bool Confirm(const char* scrambled) override {
    asked.emplace_back(scrambled);
    return answer;
  }
  bool answer = false;
  std::vector<std::string> asked;
};

TEST_F(MasterListTest, BlocksOfAProtectedLibraryAreUnlockedOnlyWithItsPassword) {
  XBlock* own = AddBlock(drawing_.masterList.EnsureOwnLibrary(), "", 0);
  XBlock* block = Load("okna.dft", "a");
  ASSERT_NE(block, nullptr);
  auto* library = static_cast<ExtXBlockList*>(block->OwnerList());

  FakePrompt prompt;
  // An unprotected library unlocks without any prompt.
  EXPECT_TRUE(UnlockLibraryBlock(*block)) << "unprotected";
  library->SetProtected(1);
  library->SetPassword("\x11\x22");
  EXPECT_FALSE(UnlockLibraryBlock(*block)) << "no prompt installed";
  SetPasswordPrompt(&prompt);
  EXPECT_FALSE(UnlockLibraryBlock(*block)) << "cancelled";
  prompt.answer = true;
  EXPECT_TRUE(UnlockLibraryBlock(*block));
  // Own blocks unlock without asking, so the prompt saw only two calls.
  EXPECT_TRUE(UnlockLibraryBlock(*own)) << "the drawing's own blocks";
  // The prompt is removed before it goes out of scope.
  SetPasswordPrompt(nullptr);
  // The prompt was given the stored password as set, on both calls.
  EXPECT_EQ(prompt.asked, (std::vector<std::string>{"\x11\x22", "\x11\x22"}));
}

}  // namespace
