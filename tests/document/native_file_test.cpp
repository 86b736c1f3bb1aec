#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "annotation/dimension/d_dimension.h"
#include "annotation/dimension/dimension_module.h"
#include "annotation/hatch/cp_circle.h"
#include "annotation/hatch/d_sraf.h"
#include "annotation/hatch/hatch_module.h"
#include "annotation/text/d_text.h"
#include "annotation/text/text_module.h"
#include "document/block_choosers/block_file_names.h"
#include "document/block_choosers/select_block.h"
#include "document/block_choosers/select_block_from_file.h"
#include "model/blocks/block_file_search.h"
#include "document/block_file_lookups.h"
#include "document/dwg_stream.h"
#include "model/blocks/ext_x_block_list.h"
#include "model/file_exceptions.h"
#include "model/groups/group.h"
#include "model/model_messages.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_node.h"
#include "model/objects/d_ref_point.h"
#include "model/objects/d_symbol.h"
#include "model/objects/group_followers.h"
#include "model/objects/line_descriptors.h"
#include "model/objects/object_descriptors.h"
#include "model/objects/point_symbol_descriptors.h"
#include "model/properties/pd_list.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "platform/message_box.h"
#include "tests/document/document_fixture.h"
#include "tests/document/native_file.h"
#include "tests/model/memory_canvas.h"

namespace doc_test {
namespace {

std::string NativeFilePath(const std::string& name) { return std::string(VEXA_NATIVE_FILES) + "/" + name; }

class RecordedBoxes : public platform::MessageBoxResponder {
 public:
  int Answer(HWND, std::string_view text, std::string_view caption, UINT type) override {
    shown.push_back({std::string(text), std::string(caption), type});
    return IDOK;
  }
  struct Box {
    std::string text;
    std::string caption;
    UINT type;
  };
  std::vector<Box> shown;
};

class NativeFile : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    BuildTextModule();
    BuildDimensionModule();
    BuildHatchModule();
    app_ = std::make_unique<AppSupervisor>();
    app_->Register(DBlockDescriptor());
    app_->Register(DLineDescriptor());
    app_->Register(DCircleDescriptor());
    app_->Register(DDimensionDescriptor());
    app_->Register(DTextDescriptor());
    app_->Register(DSrafDescriptor());
    app_->MakeCurrent();
    previousBoxes_ = platform::SetMessageBoxResponder(&boxes_);
    Start();
  }
  void TearDown() override {
    platform::SetMessageBoxResponder(previousBoxes_);
    blanks_.clear();
    manager_.reset();
    SetCurrentSupervisor(nullptr);
    app_.reset();
    ReleaseHatchModule();
    ReleaseDimensionModule();
    ReleaseTextModule();
    DocumentTest::TearDown();
  }

  VexaDwgStream& Stream() { return *static_cast<VexaDwgStream*>(FindDwgStream(NativeDrawingStreamId)); }

  // A new drawing with its top block holding lines and circles.
  VexaDoc* Sample(int lines = 2, int circles = 1) {
    VexaDoc* doc = NewDrawing();
    EXPECT_NE(doc, nullptr);
    IntXBlockList& own = doc->masterList.EnsureOwnLibrary();
    if (own.Count() == 0) own.NewBlock(nullptr);
    XBlock* top = own.First();
    for (int i = 0; i < lines; ++i) top->Add(std::make_unique<DLine>(VPt(i, 0), VPt(i, 10)));
    for (int i = 0; i < circles; ++i) {
      auto circle = std::make_unique<DCircle>();
      circle->centre = VPt(3, 4);
      circle->radius = 2.5 + i;
      top->Add(std::move(circle));
    }
    top->extent = BoundingBox(VPt(0, 0), VPt(297, 210));
    return doc;
  }

  // A vector text and a TrueType text in the document's top block.
  static void AddTexts(VexaDoc& doc) {
    XBlock* top = doc.OwnBlocks()->First();
    for (const uint8_t trueType : {0, 1}) {
      auto text = std::make_unique<DText>();
      text->refPoint = VPt(20, 30 + 10 * trueType);
      text->height = 5;
      text->charWidth = 70;
      text->spacing = 80;
      text->angle = Angle(15, true);
      text->lineSpacing = 1.5;
      text->proportional = trueType != 0;
      text->trueType = trueType;
      text->SetFontName(trueType ? "Arial" : "SIMP_SLO");
      text->text.Assign(trueType ? "_D12 _+0,1" : "Šrafura_D");
      top->Add(std::move(text));
    }
  }

  // A linear dimension with filled arrows and an angular one with ticks,
  // each with its value, in the document's top block.
  static void AddDimensions(VexaDoc& doc) {
    XBlock* top = doc.OwnBlocks()->First();
    for (const unsigned char kind : {0, 1}) {
      auto dimension = std::make_unique<DDimension>();
      dimension->color.SetOwn(8);
      dimension->kind = kind;
      dimension->refPoint = kind ? VPt(60, 80) : VPt(10, 50);
      dimension->markKind = kind ? 2 : 1;
      dimension->markSize = 2.5;
      dimension->end1 = kind ? VPt(25, 0) : VPt(0, 12);
      dimension->end2 = kind ? VPt(0, 25) : VPt(40, 12);
      dimension->extension2 = kind ? 1.5 : 0;
      dimension->extLineType = kind;
      dimension->extLineOverhang = 3;
      dimension->extLineLength1 = kind ? 0 : 6;
      dimension->extLineLength2 = kind ? 0 : 6;
      DText& value = dimension->text;
      value.refPoint = kind ? VPt(20, 20) : VPt(20, 13);
      value.height = 3.5;
      value.charWidth = 70;
      value.spacing = 15;
      value.alignment = 2;
      value.lineSpacing = 1;
      value.SetFontName("SIMP_SLO");
      value.text.Assign(kind ? "90_D" : "40");
      top->Add(std::move(dimension));
    }
  }

  // A solid hatch whose contour ends in an arc, and a line hatch, in the
  // document's top block.
  static void AddHatches(VexaDoc& doc) {
    XBlock* top = doc.OwnBlocks()->First();
    auto solid = std::make_unique<DSraf>();
    solid->color.SetOwn(5);
    for (const VPt& corner : {VPt(100, 100), VPt(140, 100)}) solid->contour.Append(std::make_unique<CPLine>(corner));
    auto arc = std::make_unique<CPCircle>();
    arc->start = VPt(140, 100);
    arc->centre = VPt(120, 100);
    arc->radius = 20;
    arc->startAngle = Angle(0, true);
    arc->endAngle = Angle(180, true);
    solid->contour.Append(std::move(arc));
    top->Add(std::move(solid));

    auto lines = std::make_unique<DSraf>();
    for (const VPt& corner : {VPt(150, 100), VPt(180, 100), VPt(180, 130), VPt(150, 130)})
      lines->contour.Append(std::make_unique<CPLine>(corner));
    lines->SetFillType(DSraf::Lines, std::make_unique<DLine>(VPt(0, 0), VPt(1, 1)));
    lines->ySpacing = 2.5;
    lines->origin = VPt(150, 100);
    top->Add(std::move(lines));
  }

  // A document as the manager makes one to open a file: not initialised as
  // a new drawing, so without blocks.
  VexaDoc* Blank() { return blanks_.emplace_back(std::make_unique<VexaDoc>(nullptr)).get(); }

  // Draws every block of every library of the drawing, as its windows
  // and the exports do.
  static void DrawEveryBlock(VexaDoc& doc) {
    // A millimetre a pixel: patterns are drawn line by line, not filled.
    MemoryCanvas canvas(320, 320);
    for (const XBlockList* list = doc.masterList.Lists().Head(); list; list = list->Next())
      for (const auto& block : list->GetBlocks()) {
        DrawingView view(block.get());
        view.SetSupervisor(CurrentSupervisor());
        view.world = BoundingBox(VPt(0, 0), VPt(320, 320));
        view.origin = owl::TPoint(0, 320);
        VirtCoordSystem system;
        DrawEnv env(&view, &canvas.Dc(), &system, DrawMode::Normal);
        block->Draw(env);
      }
  }

  Bytes Saved(VexaDoc& doc, const std::string& name) {
    EXPECT_TRUE(Stream().Write(File(name).c_str(), &doc));
    return TempFolder::ReadBytes(File(name));
  }

  // A number that is not finite, as a damaged file holds it: the program
  // never writes one, so the drawing holds a mark in its place, and the
  // saved file the number in place of the mark. Answers how many marks
  // were replaced.
  static constexpr double kMark = 7.25e301;
  int SavedSpoilt(VexaDoc& doc, const std::string& name, const std::vector<std::pair<double, double>>& marks) {
    Bytes bytes = Saved(doc, name);
    int spoilt = 0;
    for (const auto& [mark, value] : marks) {
      unsigned char markBytes[8], valueBytes[8];
      std::memcpy(markBytes, &mark, 8);
      std::memcpy(valueBytes, &value, 8);
      for (auto at = bytes.begin(); (at = std::search(at, bytes.end(), markBytes, markBytes + 8)) != bytes.end(); ++spoilt)
        at = std::copy(valueBytes, valueBytes + 8, at);
    }
    TempFolder::WriteBytes(File(name), bytes);
    return spoilt;
  }

  std::unique_ptr<AppSupervisor> app_;
  std::vector<std::unique_ptr<VexaDoc>> blanks_;
  RecordedBoxes boxes_;
  platform::MessageBoxResponder* previousBoxes_ = nullptr;
};

TEST_F(NativeFile, ASmallDrawingHasTheHeaderTheSectionOrderAndOneOwnBlockSection) {
  VexaDoc* doc = Sample();
  const Bytes bytes = Saved(*doc, "small.DFT");

  // Signature, version 0x00010003, then the empty title: tag 1005, the end
  // offset 16 and the length 0.
  const Bytes head = {0x89, 0x19, 0x08, 0x07, 0x03, 0x00, 0x01, 0x00, 0x05, 0x10,
                      0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x10};
  ASSERT_GE(bytes.size(), head.size());
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + head.size()), head);

  const std::vector<SectionSpan> sections = SectionsOf(bytes);
  EXPECT_EQ(sections.back().end, static_cast<long>(bytes.size()));
  const std::vector<uint16_t> tags = TagsOf(bytes);
  EXPECT_EQ(tags, (std::vector<uint16_t>{0x1005, 0x1004, 0x1001, 0x1010, 0x1006, 0x1007, 0x2001, 0x1008, 0x1009,
                                         0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x2010, 0x2011,
                                         0x2012, 0x3001, 0x2014, 0x2016, 0x2018, 0x2019, 0x2020, 0x2021, 0}));
  // A section present always has a payload; those of one value have its size.
  const std::map<uint16_t, long> sizes = {{0x1005, 2}, {0x1008, 1}, {0x1009, 1}, {0x2001, 40}, {0x2003, 1},
                                          {0x2009, 1}, {0x2014, 1}, {0x2016, 2}, {0x2020, 4}, {0x2021, 1}};
  for (size_t i = 0; i + 1 < sections.size(); ++i) {
    const SectionSpan& section = sections[i];
    EXPECT_GT(section.end, section.begin) << std::hex << section.tag;
    const auto size = sizes.find(section.tag);
    if (size == sizes.end()) continue;
    EXPECT_EQ(section.end - section.begin, size->second) << std::hex << section.tag;
  }
}

TEST_F(NativeFile, ASmallDrawingIsSavedByteForByte) {
  const Bytes golden = {
#include "tests/document/small_drawing.inc"
  };
  VexaDoc* doc = Sample();
  AddTexts(*doc);
  AddDimensions(*doc);
  AddHatches(*doc);
  EXPECT_EQ(Saved(*doc, "small.DFT"), golden);

  VexaDoc* read = Blank();
  ASSERT_TRUE(Stream().Read(File("small.DFT").c_str(), read));
  EXPECT_EQ(Saved(*read, "again.DFT"), golden);
}

// Every object class, groups that objects follow, members that are not
// written, named and nested blocks, symbols of the drawing's own blocks and
// of a library's, and a library whose file is gone (its stored copies are
// written), against bytes checked in.
TEST_F(NativeFile, ARichDrawingIsSavedByteForByte) {
  for (ObjectDescriptor* descriptor : std::initializer_list<ObjectDescriptor*>{
           DEllipseDescriptor(), DRefPointDescriptor(), DNodeDescriptor(), DSymbolDescriptor()})
    app_->Register(descriptor);
  VexaDoc* doc = Sample(3, 2);
  AddTexts(*doc);
  AddDimensions(*doc);
  AddHatches(*doc);
  doc->title.Assign("Bogata risba");
  auto* layers = new Group("Plasti", 0);
  layers->SetProperty(10, new int16_t(4), true);
  layers->SetProperty(256, new double(0.5), true);
  doc->groups.Append(layers);
  auto* dims = NewGroup("Kote", 7, 1);
  dims->SetSectionMark(1);
  doc->groups.Append(dims);

  XBlock* top = doc->OwnBlocks()->First();
  top->rid = 3;
  auto ellipse = std::make_unique<DEllipse>();
  ellipse->centre = VPt(50, 60);
  ellipse->a = 20;
  ellipse->b = 10;
  ellipse->rotation = Angle(30, true);
  ellipse->start = Angle(10, true);
  ellipse->end = Angle(200, true);
  ellipse->AddToGroup(typeid(DEllipse), layers, CurrentSupervisor());
  top->Add(std::move(ellipse));
  top->Add(std::make_unique<DRefPoint>(VPt(1, 2)))->AddToGroup(typeid(DRefPoint), dims, CurrentSupervisor());
  top->Add(std::make_unique<DNode>(VPt(3, 4)));
  top->Add(std::make_unique<DLine>(VPt(7, 7), VPt(8, 8)))->flags |= DObject::NotSaved;
  top->Add(std::make_unique<DLine>(VPt(9, 9), VPt(8, 8)))->flags &= ~DObject::Live;
  DObject* grouped = top->Add(std::make_unique<DLine>(VPt(-1, -2), VPt(-3, -4)));
  grouped->AddToGroup(typeid(DLine), layers, CurrentSupervisor());
  grouped->AddToGroup(typeid(DLine), dims, CurrentSupervisor());

  // Blocks nested two deep, with a member left out at the inner level.
  auto* outer = static_cast<DBlock*>(top->Add(std::make_unique<DBlock>(doc)));
  outer->rid = 11;
  outer->Add(std::make_unique<DLine>(VPt(0, 0), VPt(5, 5)));
  auto* inner = static_cast<DBlock*>(outer->Add(std::make_unique<DBlock>(doc)));
  inner->Add(std::make_unique<DNode>(VPt(6, 6)));
  inner->Add(std::make_unique<DRefPoint>(VPt(6, 7)))->flags |= DObject::NotSaved;
  outer->Add(std::make_unique<DRefPoint>(VPt(5, 5)));

  XBlock* screw = AddBlock(*doc->OwnBlocks(), "VIJAK", 1, 2);
  screw->extent = BoundingBox(VPt(-1, -2), VPt(3, 4));
  screw->Add(std::make_unique<DRefPoint>(VPt(0, 0)));
  auto library = std::make_unique<ExtXBlockList>("C:\\bloki\\knjiznica.DFT", "", NativeDrawingStreamId);
  library->SetProtected(1);
  library->SetPassword("skrito");
  XBlock* nut = library->NewBlock("MATICA");
  nut->extent = BoundingBox(VPt(0, 0), VPt(10, 10));
  nut->Add(std::make_unique<DCircle>())->AddToGroup(typeid(DCircle), layers, CurrentSupervisor());
  library->NewBlock("PRAZEN");
  doc->masterList.Append(std::move(library));
  for (XBlock* placed : {screw, nut}) {
    auto symbol = std::make_unique<DSymbol>();
    symbol->SetBlock(placed);
    symbol->position = VPt(100, 20);
    symbol->base = VPt(1, 1);
    symbol->rotation = Angle(45, true);
    symbol->scaleX = 2;
    symbol->scaleY = -1;
    top->Add(std::move(symbol));
  }
  // A symbol inside a named block, of a block of the library.
  auto nested = std::make_unique<DSymbol>();
  nested->SetBlock(nut);
  screw->Add(std::move(nested));

  const Bytes saved = Saved(*doc, "rich.DFT");
  EXPECT_EQ(saved, TempFolder::ReadBytes(NativeFilePath("rich_drawing.DFT")));
  VexaDoc* read = Blank();
  ASSERT_TRUE(Stream().Read(File("rich.DFT").c_str(), read));
  EXPECT_EQ(Saved(*read, "again.DFT"), saved);
}

TEST_F(NativeFile, AProtectedDrawingKeepsItsBlocksUnder1011AndReadsThemBack) {
  VexaDoc* doc = Sample(3, 2);
  doc->isProtected = 1;
  const std::vector<uint16_t> tags = TagsOf(Saved(*doc, "locked.DFT"));
  EXPECT_EQ(std::count(tags.begin(), tags.end(), 0x1011), 1);
  EXPECT_EQ(std::count(tags.begin(), tags.end(), 0x1007), 0);

  VexaDoc* read = Blank();
  ASSERT_TRUE(Stream().Read(File("locked.DFT").c_str(), read));
  ASSERT_NE(read->OwnBlocks(), nullptr);
  ASSERT_EQ(read->OwnBlocks()->Count(), 1);
  EXPECT_EQ(read->OwnBlocks()->First()->Count(), 5);
}

TEST_F(NativeFile, EverySectionOfTheDrawingReadsBackAsWritten) {
  VexaDoc* doc = Sample(2, 1);
  doc->title.Assign("Načrt pritličja");
  doc->showConstAid = 0;
  doc->showRefPoint = 0;
  doc->palette.Flush();
  doc->palette.Append(ColorItem(RGB(1, 2, 3), "temna"));
  doc->palette.Append(ColorItem(RGB(250, 128, 0), "oranžna"));
  doc->groups.Append(NewGroup("Osi", 0, 0));
  Group* marked = NewGroup("Kote", 7, 1);
  marked->SetSectionMark(1);
  doc->groups.Append(marked);
  XBlock* named = AddBlock(*doc->OwnBlocks(), "VIJAK", 0, 3);
  named->extent = BoundingBox(VPt(-1, -2), VPt(3, 4));
  doc->defaultObject.width.SetOwn(0.35);
  doc->grid.origin = VPt(1.5, -2.5);
  doc->grid.visible = 1;
  doc->switches.ortho = 1;
  doc->switches.fastIsection = 1;
  doc->textInfo.height = 7.5;
  doc->password.Assign("geslo");
  doc->openInGroupView = 1;
  doc->autoOpen = 3;
  doc->animationPeriod = 2500;
  doc->animationLoop = 1;
  Saved(*doc, "all.DFT");

  VexaDoc* read = Blank();
  ASSERT_TRUE(Stream().Read(File("all.DFT").c_str(), read));
  EXPECT_EQ(read->title, Vexa::String("Načrt pritličja"));
  EXPECT_EQ(read->showConstAid, 0);
  EXPECT_EQ(read->showRefPoint, 0);
  ASSERT_EQ(read->palette.Count(), 2);
  EXPECT_EQ(read->palette[1].Name, Vexa::String("oranžna"));
  EXPECT_EQ(read->palette[1].Color, owl::TColor(RGB(250, 128, 0)));

  Group* axes = FindGroupByName(read->groups, "Osi");
  ASSERT_NE(axes, nullptr);
  EXPECT_EQ(axes->SectionMark(), 0);
  EXPECT_EQ(*static_cast<unsigned char*>(axes->GetProperty(VisibilityProperty)), 0);
  Group* dims = FindGroupByName(read->groups, "Kote");
  ASSERT_NE(dims, nullptr);
  EXPECT_EQ(dims->SectionMark(), 1);
  EXPECT_EQ(dims->Id(), 7);

  ASSERT_NE(read->OwnBlocks(), nullptr);
  ASSERT_EQ(read->OwnBlocks()->Count(), 2);
  EXPECT_EQ(read->OwnBlocks()->First()->Count(), 3);
  EXPECT_EQ(read->OwnBlocks()->First()->extent.max.x, 297);
  XBlock* screw = read->OwnBlocks()->FindHeldBlock("VIJAK");
  ASSERT_NE(screw, nullptr);
  EXPECT_EQ(screw->Count(), 3);
  EXPECT_EQ(screw->extent.min.y, -2);
  EXPECT_EQ(static_cast<DCircle*>(screw->Members().Tail())->radius, 3);
  EXPECT_EQ(*read->defaultObject.width.Value(), 0.35);
  EXPECT_EQ(read->grid.origin.y, -2.5);
  EXPECT_EQ(read->switches.fastIsection, 1);
  EXPECT_EQ(read->textInfo.height, 7.5);
  EXPECT_EQ(read->password, Vexa::String("geslo"));
  EXPECT_EQ(read->autoOpen, 3);
  EXPECT_EQ(read->animationPeriod, 2500u);

  // What was read is saved again byte for byte.
  EXPECT_EQ(Saved(*read, "again.DFT"), TempFolder::ReadBytes(File("all.DFT")));
}

// A document builds its system groups from the settings before it reads a
// file; a value the user cleared must not come back from the settings. A
// later record of the group that lacks a value drops it also when objects
// read before already follow it: they keep it as their own.
TEST_F(NativeFile, AClearedSystemGroupValueStaysClearedAfterSaveAndOpen) {
  WriteIni(ReadIni() + "[SystemGroups]\r\nOsi=5 1 3 0.35 2\r\n");
  VexaDoc* doc = Sample(1, 0);
  Group* axes = doc->groups.FindSystemGroup(5);
  ASSERT_NE(axes, nullptr);
  ASSERT_NE(axes->GetProperty(10), nullptr);
  DLine* line = static_cast<DLine*>(doc->OwnBlocks()->First()->First());
  line->color.SetOwn(6);
  line->AddToGroup(typeid(DLine), axes, CurrentSupervisor());
  ASSERT_EQ(*line->color.Value(), 3);
  const Bytes following = Saved(*doc, "following.DFT");

  // Cleared as the groups window clears it.
  doc->ReleaseGroupValue(axes->GetProperty(10));
  axes->RemoveProperty(10);
  const Bytes cleared = Saved(*doc, "cleared.DFT");

  VexaDoc* read = Blank();
  ASSERT_NE(read->groups.FindSystemGroup(5)->GetProperty(10), nullptr);  // from the settings
  ASSERT_TRUE(Stream().Read(File("cleared.DFT").c_str(), read));
  Group* readAxes = read->groups.FindSystemGroup(5);
  ASSERT_NE(readAxes, nullptr);
  EXPECT_EQ(readAxes->GetProperty(10), nullptr);
  ASSERT_NE(readAxes->GetProperty(257), nullptr);
  EXPECT_EQ(*static_cast<char*>(readAxes->GetProperty(257)), 2);
  const DLine* readLine = static_cast<const DLine*>(read->OwnBlocks()->First()->First());
  EXPECT_TRUE(readLine->color.IsOwn());
  EXPECT_EQ(*readLine->color.Value(), 6);

  // The file with the colour, then the cleared group's section once more.
  const SectionSpan groups = SectionsOf(cleared)[2];
  ASSERT_EQ(groups.tag, 0x1001);
  Bytes twice(following.begin(), following.begin() + SectionsOf(following).back().begin - 2);
  const uint32_t end = static_cast<uint32_t>(twice.size() + 6 + (groups.end - groups.begin));
  twice.insert(twice.end(), {0x01, 0x10});
  for (int i = 0; i < 4; ++i) twice.push_back(static_cast<unsigned char>(end >> (8 * i)));
  twice.insert(twice.end(), cleared.begin() + groups.begin, cleared.begin() + groups.end);
  twice.insert(twice.end(), {0x00, 0x00});
  TempFolder::WriteBytes(File("twice.DFT"), twice);
  VexaDoc* again = Blank();
  ASSERT_TRUE(Stream().Read(File("twice.DFT").c_str(), again));
  EXPECT_EQ(again->groups.FindSystemGroup(5)->GetProperty(10), nullptr);
  const DLine* againLine = static_cast<const DLine*>(again->OwnBlocks()->First()->First());
  EXPECT_TRUE(againLine->color.IsOwn());
  EXPECT_EQ(*againLine->color.Value(), 6);
}

// A value that a later group record of the file drops is let go of by
// everything that follows it: the template line of a line hatch, a
// dimension's text and the hatch defaults' line and symbol. Under the
// sanitizers a follower left behind is drawn from freed memory.
TEST_F(NativeFile, AGroupValueTheFileDropsIsLetGoOfByEveryFollower) {
  VexaDoc* doc = Sample(0, 0);
  AddDimensions(*doc);
  AddHatches(*doc);
  auto* layers = new Group("Plasti", 7);
  layers->SetProperty(10, new int16_t(4), true);
  layers->SetProperty(11, new char(1), true);
  layers->SetProperty(256, new double(0.5), true);
  layers->SetProperty(257, new char(2), true);
  doc->groups.Append(layers);
  const XBlock* top = doc->OwnBlocks()->First();
  auto nth = [](const DBlock& block, int n) {
    DObject* object = block.First();
    while (n-- > 0) object = object->Next();
    return object;
  };
  DObject& templateLine = *static_cast<DSraf*>(nth(*top, 3))->Template();
  DText& dimensionText = static_cast<DDimension*>(nth(*top, 0))->text;
  templateLine.color.SetOwn(6);
  dimensionText.color.SetOwn(6);
  doc->srafInfo.symbol.color.SetOwn(6);
  templateLine.AddToGroup(typeid(DLine), layers, CurrentSupervisor());
  dimensionText.AddToGroup(typeid(DText), layers, CurrentSupervisor());
  doc->srafInfo.line.AddToGroup(typeid(DLine), layers, CurrentSupervisor());
  doc->srafInfo.symbol.Groups().Append(layers);
  doc->srafInfo.symbol.color.Follow(layers->GetProperty(10));
  ASSERT_EQ(*templateLine.color.Value(), 4);
  ASSERT_EQ(*dimensionText.color.Value(), 4);
  ASSERT_EQ(*doc->srafInfo.line.width.Value(), 0.5);
  const Bytes saved = Saved(*doc, "layers.DFT");

  const struct {
    const char* name;
    Section later;
  } cases[] = {
      {"a cleared copy of the group", {0x1001, EmptyGroupList("Plasti", 7)}},
      {"a cleared copy as a marked group", {0x1010, EmptyGroupList("Plasti", 7)}},
      {"another group of the same system id", {0x1001, EmptyGroupList("Osi", 7)}},
  };
  for (const auto& c : cases) {
    std::vector<Section> sections = PayloadsOf(saved);
    sections.push_back(c.later);
    TempFolder::WriteBytes(File("dropped.DFT"), FileOf(saved, sections));
    VexaDoc* read = Blank();
    ASSERT_TRUE(Stream().Read(File("dropped.DFT").c_str(), read)) << c.name;
    ASSERT_EQ(read->groups.FindSystemGroup(7)->Properties().Count(), 0) << c.name;
    DrawEveryBlock(*read);
    EXPECT_EQ(FindStrayFollower(*read), nullptr) << c.name;
    const XBlock* readTop = read->OwnBlocks()->First();
    const DObject& readTemplate = *static_cast<DSraf*>(nth(*readTop, 3))->Template();
    const DText& readText = static_cast<DDimension*>(nth(*readTop, 0))->text;
    for (const DObject* follower : {&readTemplate, static_cast<const DObject*>(&readText),
                                    static_cast<const DObject*>(&read->srafInfo.symbol)}) {
      EXPECT_TRUE(follower->color.IsOwn()) << c.name;
      EXPECT_EQ(*follower->color.Value(), 6) << c.name;
    }
    EXPECT_TRUE(read->srafInfo.line.width.IsOwn()) << c.name;
  }
}

// Objects whose records come before the group sections keep their groups:
// their names make the groups, which the sections then fill.
// Numbers that are infinite or no number at all, as a damaged file holds
// them (the program never writes them: each is saved as a mark and put in
// place of the mark in the file). An object whose record holds one is
// left out and the drawing opens as a damaged one, with the rest of it; a
// setting, a group value or a block's extent reads as 0. Whatever opens is
// drawn.
TEST_F(NativeFile, AnObjectWithANumberThatIsNoNumberIsLeftOutAndOtherSuchNumbersReadAs0) {
  // Marks no drawing of the test holds, and what each stands for.
  const double nan = kMark, inf = 7.5e301;
  const std::vector<std::pair<double, double>> marks = {{nan, std::numeric_limits<double>::quiet_NaN()},
                                                        {-inf, -std::numeric_limits<double>::infinity()},
                                                        {inf, std::numeric_limits<double>::infinity()}};
  auto topMember = [](VexaDoc& doc, int index) -> DObject& {
    DObject* member = doc.OwnBlocks()->First()->First();
    while (index-- > 0) member = member->Next();
    return *member;
  };
  struct Case {
    const char* name;
    std::function<void(VexaDoc&)> spoil;
    int topMembers;  // of 5: two lines, a circle, a vector and a TrueType text
    int screwMembers;  // of 2: a line and a circle
    std::function<bool(VexaDoc&)> mended;
  } cases[] = {
      {"the height of a TrueType text",
       [&](VexaDoc& d) { static_cast<DText&>(topMember(d, 4)).height = nan; }, 4, 2, {}},
      {"a line's end", [&](VexaDoc& d) { static_cast<DLine&>(topMember(d, 1)).t2.x = -inf; }, 4, 2, {}},
      {"a circle's start angle",
       [&](VexaDoc& d) { static_cast<DCircle&>(topMember(d, 2)).start = Angle::FromParts(10, nan); }, 4, 2, {}},
      {"a line's own width in a block",
       [&](VexaDoc& d) { static_cast<DLine*>(d.OwnBlocks()->FindHeldBlock("VIJAK")->First())->width.SetOwn(inf); },
       5, 1, {}},
      {"a group's width",
       [&](VexaDoc& d) {
         auto* thick = new Group("Debele", 0);
         thick->SetProperty(256, new double(nan), true);
         d.groups.Append(thick);
       },
       5, 2,
       [](VexaDoc& d) { return *static_cast<double*>(FindGroupByName(d.groups, "Debele")->GetProperty(256)) == 0; }},
      {"the grid's step", [&](VexaDoc& d) { d.grid.dx = inf; }, 5, 2, [](VexaDoc& d) { return d.grid.dx == 0; }},
      {"the text defaults' height", [&](VexaDoc& d) { d.textInfo.height = nan; }, 5, 2,
       [](VexaDoc& d) { return d.textInfo.height == 0; }},
      {"the sheet's extent", [&](VexaDoc& d) { d.OwnBlocks()->First()->extent.max.y = nan; }, 5, 2,
       [](VexaDoc& d) { return d.OwnBlocks()->First()->extent.max.y == 0; }},
  };
  for (const Case& c : cases) {
    VexaDoc* doc = Sample(2, 1);
    AddTexts(*doc);
    AddBlock(*doc->OwnBlocks(), "VIJAK", 1, 1);
    c.spoil(*doc);
    const std::string path = File("spoilt.DFT");
    ASSERT_EQ(SavedSpoilt(*doc, "spoilt.DFT", marks), 1) << c.name;
    manager_->DeleteDoc(*doc);
    ui_.shown.clear();

    VexaDoc* read = OpenDrawing(NativeDrawingTemplate(), path);
    ASSERT_NE(read, nullptr) << c.name;
    EXPECT_EQ(read->OwnBlocks()->First()->Count(), c.topMembers) << c.name;
    ASSERT_NE(read->OwnBlocks()->FindHeldBlock("VIJAK"), nullptr) << c.name;
    EXPECT_EQ(read->OwnBlocks()->FindHeldBlock("VIJAK")->Count(), c.screwMembers) << c.name;
    const bool damaged = !c.mended;
    // A damaged drawing opens as a new one, so that saving keeps the file.
    EXPECT_EQ(read->GetDocPath() == nullptr, damaged) << c.name;
    EXPECT_EQ(ui_.shown.size(), damaged ? 1u : 0u) << c.name;
    if (c.mended) {
      EXPECT_TRUE(c.mended(*read)) << c.name;
    }
    DrawEveryBlock(*read);
    manager_->DeleteDoc(*read);
  }
}

// A drawing whose only object is left out still brings its groups, their
// values and its settings: it opens as a damaged one, unnamed, as it does
// with other objects beside the one left out.
TEST_F(NativeFile, ADrawingWhoseOnlyObjectIsLeftOutOpensAsADamagedOne) {
  VexaDoc* doc = Sample(1, 0);
  static_cast<DLine*>(doc->OwnBlocks()->First()->First())->t2.y = kMark;
  Group* axes = NewGroup("Osi", 0, 1);
  axes->SetProperty(10, new int16_t(4), true);
  doc->groups.Append(axes);
  doc->grid.dx = 7;
  doc->title.Assign("osamljena");
  const std::string path = File("alone.DFT");
  ASSERT_EQ(SavedSpoilt(*doc, "alone.DFT", {{kMark, std::numeric_limits<double>::quiet_NaN()}}), 1);
  manager_->DeleteDoc(*doc);
  ui_.shown.clear();

  VexaDoc* read = OpenDrawing(NativeDrawingTemplate(), path);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->OwnBlocks()->First()->Count(), 0);
  EXPECT_EQ(read->GetDocPath(), nullptr) << "saving must not replace the damaged file";
  EXPECT_TRUE(read->IsDirty());
  Group* readAxes = FindGroupByName(read->groups, "Osi");
  ASSERT_NE(readAxes, nullptr);
  ASSERT_NE(readAxes->GetProperty(10), nullptr);
  EXPECT_EQ(*static_cast<int16_t*>(readAxes->GetProperty(10)), 4);
  EXPECT_EQ(read->grid.dx, 7);
  EXPECT_EQ(read->title, Vexa::String("osamljena"));
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_NE(ui_.shown[0].text.find("Ne znam prebrati datoteke\n" + path + "\n\nDatoteka je poškodovana."), std::string::npos)
      << ui_.shown[0].text;
  EXPECT_NE(ui_.shown[0].text.find("nova risba brez imena"), std::string::npos) << ui_.shown[0].text;
  manager_->DeleteDoc(*read);
}

TEST_F(NativeFile, ObjectsReadBeforeTheirGroupsKeepThem) {
  VexaDoc* doc = Sample(1, 0);
  auto* layers = new Group("Plasti", 0);
  layers->SetProperty(10, new int16_t(4), true);
  layers->SetProperty(12, new char(1), true);
  doc->groups.Append(layers);
  auto* line = static_cast<DLine*>(doc->OwnBlocks()->First()->First());
  line->color.SetOwn(6);
  line->AddToGroup(typeid(DLine), layers, CurrentSupervisor());
  const Bytes saved = Saved(*doc, "ordered.DFT");
  // Both group sections go to the end. Block records hold file offsets:
  // unknown sections of the same sizes keep the group sections' places.
  std::vector<Section> sections = PayloadsOf(saved);
  for (const uint16_t tag : {0x1001, 0x1010}) {
    const auto groups = std::find_if(sections.begin(), sections.end(), [tag](const Section& s) { return s.tag == tag; });
    ASSERT_NE(groups, sections.end()) << tag;
    const Section moved = *groups;
    groups->tag = 0x7777;
    sections.push_back(moved);
  }
  TempFolder::WriteBytes(File("late.DFT"), FileOf(saved, sections));

  VexaDoc* read = Blank();
  ASSERT_TRUE(Stream().Read(File("late.DFT").c_str(), read));
  Group* readLayers = FindGroupByName(read->groups, "Plasti");
  ASSERT_NE(readLayers, nullptr);
  ASSERT_NE(readLayers->GetProperty(10), nullptr);
  int named = 0;
  for (const Group* group = read->groups.Head(); group; group = group->Next()) named += group->Name() == layers->Name();
  EXPECT_EQ(named, 1);
  const DObject* readLine = read->OwnBlocks()->First()->First();
  ASSERT_EQ(readLine->Groups().Count(), 1);
  EXPECT_EQ(readLine->Groups()[0], readLayers);
  EXPECT_TRUE(readLine->IsFrozen());
  // Its colour named a group that held no value yet: the own colour.
  EXPECT_TRUE(readLine->color.IsOwn());
  EXPECT_EQ(*readLine->color.Value(), 6);
}

TEST_F(NativeFile, ABareDrawingTakesItsOwnSectionsAndSkipsTheDocuments) {
  VexaDoc* doc = Sample(2, 2);
  doc->title.Assign("predogled");
  doc->defaultObject.width.SetOwn(0.7);
  Saved(*doc, "preview.DFT");

  ::Drawing preview;
  DwgFile file;
  ASSERT_EQ(file.Open(File("preview.DFT").c_str()), 1);
  file.descriptors = &app_->Descriptors();
  EXPECT_EQ(preview.ReadSections(file), 1);
  file.Close();
  EXPECT_EQ(preview.title, Vexa::String("predogled"));
  ASSERT_NE(preview.OwnBlocks(), nullptr);
  EXPECT_EQ(preview.OwnBlocks()->First()->Count(), 4);
}

TEST_F(NativeFile, OlderVersionsReadTheirBlockNumbersAsTheyStoredThem) {
  struct Case {
    int32_t version;
    int16_t ridRead;
  } cases[] = {{0x00010001, 0}, {0x00010002, 9}};
  for (const Case& c : cases) {
    VexaDoc* doc = Sample(1, 1);
    doc->OwnBlocks()->First()->rid = 9;
    doc->title.Assign("stara");
    const std::string path = File("old.DFT");
    WriteWithVersion(*doc, path, c.version);
    const Bytes bytes = TempFolder::ReadBytes(path);
    EXPECT_EQ(LittleEndian(bytes, 4, 4), static_cast<uint32_t>(c.version));

    VexaDoc* read = Blank();
    ASSERT_TRUE(Stream().Read(path.c_str(), read)) << std::hex << c.version;
    EXPECT_EQ(read->title, Vexa::String("stara"));
    ASSERT_NE(read->OwnBlocks(), nullptr);
    EXPECT_EQ(read->OwnBlocks()->First()->Count(), 2) << std::hex << c.version;
    EXPECT_EQ(read->OwnBlocks()->First()->rid, c.ridRead) << std::hex << c.version;
  }
}

TEST_F(NativeFile, UnknownSectionsAreSkippedByTheirEnd) {
  // Title "ab", an unknown section of five bytes, reference points hidden.
  const Bytes bytes = {0x89, 0x19, 0x08, 0x07, 0x03, 0x00, 0x01, 0x00,  // header
                       0x05, 0x10, 0x12, 0x00, 0x00, 0x00, 0x02, 0x00, 'a', 'b',
                       0x77, 0x77, 0x1d, 0x00, 0x00, 0x00, 0x09, 0x10, 0x00, 0x00, 0x00,
                       0x09, 0x10, 0x24, 0x00, 0x00, 0x00, 0x00,
                       0x00, 0x00};
  TempFolder::WriteBytes(File("unknown.DFT"), bytes);
  VexaDoc* read = Blank();
  read->showRefPoint = 1;
  ASSERT_TRUE(Stream().Read(File("unknown.DFT").c_str(), read));
  EXPECT_EQ(read->title, Vexa::String("ab"));
  EXPECT_EQ(read->showRefPoint, 0);
}

TEST_F(NativeFile, AFileCutInTheOwnBlocksKeepsTheSectionsBefore) {
  VexaDoc* doc = Sample(4, 0);
  doc->title.Assign("odrezana");
  Bytes bytes = Saved(*doc, "whole.DFT");
  const std::vector<SectionSpan> sections = SectionsOf(bytes);
  const auto own = std::find_if(sections.begin(), sections.end(), [](const SectionSpan& s) { return s.tag == 0x1007; });
  ASSERT_NE(own, sections.end());
  bytes.resize((own->begin + own->end) / 2);
  TempFolder::WriteBytes(File("cut.DFT"), bytes);

  VexaDoc* read = Blank();
  EXPECT_THROW(Stream().Read(File("cut.DFT").c_str(), read), Vexa::EOFException);
  EXPECT_EQ(read->title, Vexa::String("odrezana"));
}

TEST_F(NativeFile, ForeignAndMissingFilesAreRefusedWithoutAMessage) {
  TempFolder::WriteBytes(File("foreign.DFT"), {'P', 'K', 3, 4, 3, 0, 1, 0, 0, 0});
  VexaDoc* doc = NewDrawing();
  XBlock* block = doc->masterList.EnsureOwnLibrary().NewBlock("X");
  for (const char* name : {"foreign.DFT", "missing.DFT"}) {
    EXPECT_FALSE(Stream().Read(File(name).c_str(), doc)) << name;
    EXPECT_FALSE(Stream().ReadBlocks(File(name).c_str(), 1, &block)) << name;
  }
  EXPECT_TRUE(boxes_.shown.empty());
}

TEST_F(NativeFile, AFailedWriteTellsTheUserAndPassesTheFailureOn) {
  VexaDoc* doc = Sample();
  // A title longer than a file string can hold cannot be written.
  doc->title.Assign(std::string(70000, 'x').c_str());
  EXPECT_THROW(Stream().Write(File("fails.DFT").c_str(), doc), Vexa::WriteException);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].text, "Napaka pri zapisovanju! Poskusite shraniti pod drugo ime ali v drug format.");
  EXPECT_EQ(boxes_.shown[0].caption, "\"vexaCAD\" napaka!");
  EXPECT_EQ(boxes_.shown[0].type, UINT(MB_OKCANCEL));
}

// A library drawing of three blocks and a group, protected, written with
// the sections a library reader looks at.
class LibraryFile : public NativeFile {
 protected:
  void SetUp() override {
    NativeFile::SetUp();
    path_ = File("lib.DFT");
    VexaDoc* source = Sample(1, 0);
    AddBlock(*source->OwnBlocks(), "VIJAK", 0, 1)->extent = BoundingBox(VPt(0, 0), VPt(2, 2));
    AddBlock(*source->OwnBlocks(), "MATICA", 2, 0)->extent = BoundingBox(VPt(-5, -5), VPt(5, 5));
    source->groups.Append(NewGroup("Osi", 0, 0));
    source->groups.Append(NewGroup("Šrafure", 0, 1));
    source->isProtected = 1;
    source->password.Assign("scrambled");
    WriteLibrary(*source);
  }

  void WriteLibrary(VexaDoc& source) {
    DwgFile file;
    ASSERT_TRUE(file.Create(path_.c_str(), VexaDwgStream::Version));
    ASSERT_EQ(file.Open(path_.c_str()), 1);
    file.descriptors = &app_->Descriptors();
    const uint16_t sections[] = {0x1005, 0x1001, 0x1011, 0};
    source.WriteSectionList(sections, file);
    WriteSection(file, 0x2014, [](DwgFile& f) { f.WriteValue<unsigned char>(1); });
    WriteSection(file, 0x2016, [](DwgFile& f) { f.WriteString("scrambled"); });
    file.WriteValue<uint16_t>(0);
    ASSERT_EQ(file.Close(), 1);
  }

  static void WriteSection(DwgFile& file, uint16_t tag, const std::function<void(DwgFile&)>& payload) {
    file.WriteValue(tag);
    const long endField = file.Tell();
    file.WriteValue<int32_t>(0);
    payload(file);
    const long end = file.Tell();
    file.Seek(endField);
    file.WriteValue<int32_t>(end);
    file.Seek(end);
  }

  // A library of the target drawing that asks for blocks of these names.
  std::vector<XBlock*> Requested(::Drawing& target, std::initializer_list<const char*> names) {
    auto list = std::make_unique<ExtXBlockList>(path_.c_str(), path_.c_str(), NativeDrawingStreamId);
    library_ = list.get();
    target.masterList.Append(std::move(list));
    std::vector<XBlock*> blocks;
    for (const char* name : names) blocks.push_back(library_->NewBlock(name));
    return blocks;
  }

  std::string path_;
  ExtXBlockList* library_ = nullptr;
};

TEST_F(LibraryFile, RequestedBlocksAreFilledByNameWithTheFilesGroupsAndProtection) {
  ::Drawing target;
  target.groups.Append(NewGroup("Osi", 0, 1));
  std::vector<XBlock*> blocks = Requested(target, {"MATICA", "NIMA", "VIJAK"});

  ASSERT_TRUE(Stream().ReadBlocks(path_.c_str(), 3, blocks.data()));
  EXPECT_EQ(blocks[0]->loaded, 1);
  EXPECT_EQ(blocks[0]->Count(), 2);
  EXPECT_EQ(blocks[0]->extent.min.x, -5);
  EXPECT_EQ(blocks[1]->loaded, 0);
  EXPECT_EQ(blocks[1]->Count(), 0);
  EXPECT_EQ(blocks[1]->extent.max.x, 0);
  EXPECT_EQ(blocks[2]->loaded, 1);
  EXPECT_EQ(blocks[2]->Count(), 1);

  // The target's own group of a name the file also has stays as it was.
  EXPECT_EQ(target.groups.Count(), 2);
  Group* axes = FindGroupByName(target.groups, "Osi");
  EXPECT_EQ(*static_cast<unsigned char*>(axes->GetProperty(VisibilityProperty)), 1);
  EXPECT_NE(FindGroupByName(target.groups, "Šrafure"), nullptr);

  EXPECT_TRUE(library_->IsProtected());
  EXPECT_EQ(library_->Password(), Vexa::String("scrambled"));
}

TEST_F(LibraryFile, AFirstRequestedBlockWithoutANameTakesEveryBlockOfTheFile) {
  ::Drawing target;
  std::vector<XBlock*> blocks = Requested(target, {""});
  ASSERT_TRUE(Stream().ReadBlocks(path_.c_str(), 1, blocks.data()));
  EXPECT_EQ(blocks[0]->loaded, 1);
  EXPECT_EQ(blocks[0]->Count(), 1 + 1 + 2);
}

TEST_F(LibraryFile, NoRequestedBlockReadsNothing) {
  EXPECT_TRUE(Stream().ReadBlocks(path_.c_str(), 0, nullptr));
  EXPECT_FALSE(Stream().ReadBlocks(File("missing.DFT").c_str(), 0, nullptr));
}

TEST_F(LibraryFile, ADrawingReadsItsLibraryBlocksFromTheLibraryFile) {
  InstallBlockFileLookups();
  EXPECT_EQ(FindBlockStream("C:\\bloki\\lib.dft"), NativeDrawingStreamId);
  EXPECT_EQ(FindBlockStream("lib.TPL"), NativeTemplateStreamId);
  EXPECT_EQ(FindBlockReader(NativeDrawingStreamId), &Stream());

  // The drawing stored an old copy of VIJAK; the library file's one wins.
  VexaDoc* doc = Sample(0, 0);
  std::vector<XBlock*> stored = Requested(*doc, {"VIJAK"});
  stored[0]->Add(std::make_unique<DLine>(VPt(0, 0), VPt(1, 1)));
  stored[0]->Add(std::make_unique<DLine>(VPt(0, 0), VPt(1, 1)));
  Saved(*doc, "user.DFT");

  VexaDoc* read = Blank();
  ASSERT_TRUE(Stream().Read(File("user.DFT").c_str(), read));
  XBlock* screw = read->masterList.FindBlock(path_.c_str(), "VIJAK");
  ASSERT_NE(screw, nullptr);
  EXPECT_EQ(screw->loaded, 1);
  ASSERT_EQ(screw->Count(), 1);
  EXPECT_NE(dynamic_cast<DCircle*>(screw->First()), nullptr);
  RemoveBlockFileLookups();
}

TEST_F(NativeFile, TheBlockNamesOfADrawingFileComeFromItsHeadersAlone) {
  VexaDoc* doc = Sample(1, 0);
  AddBlock(*doc->OwnBlocks(), "VIJAK", 0, 1);
  AddBlock(*doc->OwnBlocks(), "MATICA", 1, 0);
  Bytes bytes = Saved(*doc, "vijaki.DFT");
  std::optional<std::vector<std::string>> names = ReadDrawingBlockNames(File("vijaki.DFT").c_str());
  ASSERT_TRUE(names.has_value());
  EXPECT_EQ(*names, (std::vector<std::string>{"", "VIJAK", "MATICA"}));

  // A file cut inside its block headers cannot be opened; a protected
  // drawing offers nothing.
  for (const SectionSpan& section : SectionsOf(bytes))
    if (section.tag == 0x1007) bytes.resize(static_cast<size_t>(section.begin) + 12);
  TempFolder::WriteBytes(File("damaged.DFT"), bytes);
  EXPECT_FALSE(ReadDrawingBlockNames(File("damaged.DFT").c_str()).has_value());
  EXPECT_FALSE(ReadDrawingBlockNames(File("missing.DFT").c_str()).has_value());
  doc->isProtected = 1;
  Saved(*doc, "locked.DFT");
  names = ReadDrawingBlockNames(File("locked.DFT").c_str());
  ASSERT_TRUE(names.has_value());
  EXPECT_TRUE(names->empty());
}

// The path dialog picks a prepared file as a native drawing.
class PathUi : public RecordingUi {
 public:
  int SelectDocPath(std::span<owl::TDocTemplate* const> templates, std::string& path, long, owl::DocPathPurpose,
                    owl::TDocument*) override {
    offered.assign(templates.begin(), templates.end());
    startedInBlocksDir = PathDialogStartsInBlocksDir();
    for (size_t i = 0; i < templates.size(); ++i)
      if (templates[i] == NativeDrawingTemplate()) {
        path = chosen;
        return static_cast<int>(i) + 1;
      }
    return 0;
  }
  std::string chosen;
  std::vector<owl::TDocTemplate*> offered;
  bool startedInBlocksDir = false;
};

TEST_F(NativeFile, ABlockFromAFileWithOneBlockComesAtOnceAndFormatsWithoutBlocksAreNotOffered) {
  InstallBlockFileLookups();
  Vexa::String savedBlocksDir(Vexa::BlocksDir);
  Vexa::BlocksDir.Assign((Folder().string() + "/").c_str());
  PathUi pathUi;
  manager_->SetUi(&pathUi);
  Saved(*Sample(2, 0), "one.DFT");
  VexaDoc* target = Sample(0, 0);

  pathUi.chosen = File("one.DFT");
  XBlock* block = SelectBlockFromFile(*manager_, *target, nullptr);
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(pathUi.startedInBlocksDir);
  EXPECT_FALSE(PathDialogStartsInBlocksDir());
  EXPECT_EQ(block->Count(), 2);
  auto* library = dynamic_cast<ExtXBlockList*>(block->OwnerList());
  ASSERT_NE(library, nullptr);
  EXPECT_STREQ(library->NameAsEntered().CStr(), "one.DFT");
  for (owl::TDocTemplate* tpl : pathUi.offered) {
    const TplDwgStream* stream = TplDwgStream::FindForTemplate(tpl);
    ASSERT_NE(stream, nullptr);
    EXPECT_NE(stream->StreamId(), DxfStreamId);
    EXPECT_NE(stream->StreamId(), SvgStreamId);
  }

  VexaDoc* locked = Sample(1, 0);
  locked->isProtected = 1;
  Saved(*locked, "locked.DFT");
  pathUi.chosen = File("locked.DFT");
  EXPECT_EQ(SelectBlockFromFile(*manager_, *target, nullptr), nullptr);

  manager_->SetUi(&ui_);
  Vexa::BlocksDir = savedBlocksDir;
  RemoveBlockFileLookups();
}

// The symbol chooser whose "Dodaj..." asks the document manager's path
// dialog, as the program's does.
class FileChooser : public SelectBlock {
 public:
  FileChooser(owl::TDocManager& manager, ::Drawing& drawing)
      : SelectBlock(nullptr, drawing, nullptr, nullptr), manager_(manager), drawing_(drawing) {}

 protected:
  XBlock* BlockFromFile() override { return SelectBlockFromFile(manager_, drawing_, this); }

 private:
  owl::TDocManager& manager_;
  ::Drawing& drawing_;
};

// What the model shows the user, as the program's message boxes would.
class RecordedMessages : public ModelMessageSink {
 public:
  RecordedMessages() : previous_(SetModelMessageSink(this)) {}
  ~RecordedMessages() override { SetModelMessageSink(previous_); }
  void Show(const char* title, const char* text) override { shown.push_back(std::string(title) + ": " + text); }
  std::vector<std::string> shown;

 private:
  ModelMessageSink* previous_;
};

// A library file whose block loses an object on loading says so, naming
// the file, as a drawing file that loses one does; the block keeps what was
// read. A drawing that places the block tells it again when it is opened.
TEST_F(NativeFile, ALibraryBlockThatLosesAnObjectOnLoadingTellsTheUser) {
  InstallBlockFileLookups();
  Vexa::String savedBlocksDir(Vexa::BlocksDir);
  Vexa::BlocksDir.Assign((Folder().string() + "/").c_str());
  PathUi pathUi;
  manager_->SetUi(&pathUi);
  VexaDoc* source = Sample(2, 0);
  static_cast<DLine*>(source->OwnBlocks()->First()->First())->t1.x = kMark;
  ASSERT_EQ(SavedSpoilt(*source, "lib.DFT", {{kMark, std::numeric_limits<double>::infinity()}}), 1);
  manager_->DeleteDoc(*source);
  const std::string told = "Napaka: Ne znam prebrati datoteke\n" + File("lib.DFT") +
                           "\n\nDatoteka je poškodovana.\n\nIz knjižnice je prevzeto, kar je bilo mogoče prebrati.";

  VexaDoc* target = Sample(0, 0);
  RecordedMessages messages;
  pathUi.chosen = File("lib.DFT");
  {
    FileChooser chooser(*manager_, *target);
    ASSERT_TRUE(chooser.Create());
    chooser.SendMessage(WM_COMMAND, SelectBlock::kAdd, 0);
    XBlock* block = chooser.SelectedBlock();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->Count(), 1) << "the good line";
    EXPECT_EQ(messages.shown, std::vector<std::string>{told});
    auto symbol = std::make_unique<DSymbol>();
    symbol->SetBlock(block);
    target->OwnBlocks()->First()->Add(std::move(symbol));
    chooser.Destroy();
  }
  Saved(*target, "user.DFT");
  manager_->DeleteDoc(*target);

  messages.shown.clear();
  manager_->SetUi(&ui_);
  ui_.shown.clear();
  VexaDoc* read = OpenDrawing(NativeDrawingTemplate(), File("user.DFT"));
  ASSERT_NE(read, nullptr);
  EXPECT_STREQ(read->GetDocPath(), File("user.DFT").c_str()) << "the drawing itself is whole";
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_NE(ui_.shown[0].text.find(told.substr(std::string("Napaka: ").size())), std::string::npos) << ui_.shown[0].text;
  manager_->DeleteDoc(*read);
  Vexa::BlocksDir = savedBlocksDir;
  RemoveBlockFileLookups();
}

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's runtime, which serves every allocation then.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

// The bytes the program holds allocated now.
size_t AllocatedBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

// "Dodaj..." of a library block and "Izloči" of it, again and again, keep
// one copy of the block and its library, kept for holders that may have
// been missed: the kept one is taken again and read anew from the file.
TEST_F(NativeFile, TakingALibraryBlockAgainAfterRemovingItKeepsOneCopy) {
  InstallBlockFileLookups();
  Vexa::String savedBlocksDir(Vexa::BlocksDir);
  Vexa::BlocksDir.Assign((Folder().string() + "/").c_str());
  PathUi pathUi;
  manager_->SetUi(&pathUi);
  VexaDoc* source = Sample(2000, 0);
  Saved(*source, "lib.DFT");
  manager_->DeleteDoc(*source);
  VexaDoc* target = Sample(0, 0);
  pathUi.chosen = File("lib.DFT");
  FileChooser chooser(*manager_, *target);
  ASSERT_TRUE(chooser.Create());
  auto takeAndRemove = [&](int lines) {
    chooser.SendMessage(WM_COMMAND, SelectBlock::kAdd, 0);
    XBlock* block = chooser.SelectedBlock();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->Count(), lines);
    chooser.SendMessage(WM_COMMAND, SelectBlock::kRemove, 0);
    EXPECT_EQ(chooser.SelectedBlock(), nullptr);
    EXPECT_EQ(target->masterList.Lists().Count(), 1) << "the library left with its block";
  };
  const size_t before = AllocatedBytes();
  takeAndRemove(2000);
  const size_t oneCopy = AllocatedBytes() - before;
  for (int round = 0; round < 10; ++round) takeAndRemove(2000);
  EXPECT_LT(AllocatedBytes() - before, oneCopy + oneCopy / 2);

  // Taken again, the block is what the file holds now.
  Saved(*Sample(3, 0), "lib.DFT");
  takeAndRemove(3);
  chooser.Destroy();
  manager_->SetUi(&ui_);
  Vexa::BlocksDir = savedBlocksDir;
  RemoveBlockFileLookups();
}

// A block file is entered by its name relative to the blocks folder
// setting, which is expected to end in a separator: a file in that folder by
// its bare name. The search for library files finds it again by that name,
// also when the setting lacks the separator and when the path is deep.
TEST_F(NativeFile, ABlockFileIsEnteredByANameTheLibrarySearchFindsAgain) {
  InstallBlockFileLookups();
  Vexa::String savedBlocksDir(Vexa::BlocksDir);
  PathUi pathUi;
  manager_->SetUi(&pathUi);
  std::string deep;
  for (int i = 0; i < 9; ++i) deep += "globoka_mapa_z_dolgim_imenom_" + std::to_string(i) + "/";
  std::filesystem::create_directories(Folder() / deep);
  Saved(*Sample(2, 0), "one.DFT");
  Saved(*Sample(2, 0), deep + "two.DFT");
  const std::string folder = Folder().string();
  const struct {
    std::string blocksDir, file, entered;
  } cases[] = {
      {folder + "/", "one.DFT", "one.DFT"},
      {folder, "one.DFT", Folder().filename().string() + "/one.DFT"},
      {folder + "/", deep + "two.DFT", deep + "two.DFT"},
  };
  for (const auto& c : cases) {
    Vexa::BlocksDir.Assign(c.blocksDir.c_str());
    pathUi.chosen = File(c.file);
    XBlock* block = SelectBlockFromFile(*manager_, *Sample(0, 0), nullptr);
    auto* library = block ? dynamic_cast<ExtXBlockList*>(block->OwnerList()) : nullptr;
    EXPECT_NE(library, nullptr) << c.file;
    if (!library) continue;
    EXPECT_EQ(std::string(library->NameAsEntered().CStr()), c.entered);
    Vexa::String found;
    EXPECT_TRUE(LocateBlockFile(library->NameAsEntered().CStr(), found));
    EXPECT_EQ(std::string(found.CStr()), pathUi.chosen);
  }
  EXPECT_GT(File(deep + "two.DFT").size(), 256u);
  manager_->SetUi(&ui_);
  Vexa::BlocksDir = savedBlocksDir;
  RemoveBlockFileLookups();
}

}  // namespace
}  // namespace doc_test
