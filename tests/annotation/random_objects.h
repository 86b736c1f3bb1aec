/*
 * Produces random drawing objects for search tests from one seeded std::mt19937. Every helper and
 * Make draw from that engine, so one seed with the same order of calls gives the same objects
 * again. Make builds one object of a chosen kind, and Make() also draws the kind. Text and
 * Dimension both go through FillText, while Line, Arc and Ellipse go through Widen. The two free
 * functions fill a block and its inner block with fixed members for the symbols to place.
 */
#pragma once
// Random drawing objects of every kind for the tests of the searches:
// lines, arcs with radius lines and chords, turned elliptic arcs, reference
// points, nodes, symbols of a given block (turned, scaled, mirrored),
// vector and TrueType texts in every alignment and direction, linear
// dimensions and hatches with straight and circular parts; widths both zero
// and not.

#include <cmath>
#include <memory>
#include <random>

#include "annotation/dimension/d_dimension.h"
#include "annotation/hatch/cp_circle.h"
#include "annotation/hatch/d_sraf.h"
#include "annotation/text/d_text.h"
#include "model/contour/contour_part.h"
#include "model/geometry_constants.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"
#include "model/objects/d_node.h"
#include "model/objects/d_ref_point.h"
#include "model/objects/d_symbol.h"

class FontListElement;
class XBlock;

class RandomObjects {
 public:
  enum Kind { Line, Arc, Ellipse, RefPoint, Node, Symbol, Text, Dimension, Hatch, KindCount };

  // Objects in the box from (0, 0) to size; symbols place the block; texts
  // draw with the font.
  RandomObjects(unsigned seed, VPt size, XBlock* block, FontListElement* font)
      : random_(seed), size_(size), block_(block), font_(font) {}

  std::mt19937& Engine() { return random_; }
  // Draws from [low, high). A fresh distribution per call costs nothing extra, and all randomness
  // still comes from random_.
  double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
  // Gives 0 to n - 1, so n must be at least 1; a test like Below(4) == 0 holds about one time in
  // four.
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  // A point anywhere in the box from (0, 0) to size_, which needs both sizes non-negative.
  VPt Point() { return VPt(Uniform(0, size_.x), Uniform(0, size_.y)); }
  // An angle of 0 up to 360 degrees.
  Angle Degrees() { return Angle(Uniform(0, 360), true); }

  std::unique_ptr<DObject> Make(Kind kind) {
    switch (kind) {
      case Line: {
        const VPt a = Point();
        // One line in eight has both ends at the same point, so zero-length lines get tested. The
        // rest end up to 12 away in each coordinate, so lines near the edge can leave the box.
        auto line = std::make_unique<DLine>(a, Below(8) == 0 ? a : a + VPt(Uniform(-12, 12), Uniform(-12, 12)));
        Widen(*line);
        return line;
      }
      case Arc: {
        auto arc = std::make_unique<DCircle>();
        arc->centre = Point();
        arc->radius = Uniform(0.2, 15);
        // Two arcs in three get a random start and end. The rest keep the constructed start and
        // end at Angle360.
        if (Below(3) > 0) {
          arc->start = Degrees();
          arc->end = Degrees();
        } else {
          arc->end = Angle360;
        }
        // cutOut is drawn from 0-3 and chord from 0-1, so every combination of the two occurs.
        arc->cutOut = static_cast<char>(Below(4));
        arc->chord = static_cast<char>(Below(2));
        Widen(*arc);
        return arc;
      }
      case Ellipse: {
        auto ellipse = std::make_unique<DEllipse>();
        ellipse->centre = Point();
        ellipse->a = Uniform(0.2, 15);
        ellipse->b = Uniform(0.1, 8);
        ellipse->rotation = Degrees();
        // Ellipses are split evenly between random start and end and the Angle360 end. The
        // rotation is random in both cases.
        if (Below(2) > 0) {
          ellipse->start = Degrees();
          ellipse->end = Degrees();
        } else {
          ellipse->end = Angle360;
        }
        ellipse->cutOut = static_cast<char>(Below(4));
        ellipse->chord = static_cast<char>(Below(2));
        Widen(*ellipse);
        return ellipse;
      }
      case RefPoint:
        return std::make_unique<DRefPoint>(Point());
      case Node:
        return std::make_unique<DNode>(Point());
      case Symbol: {
        auto symbol = std::make_unique<DSymbol>();
        symbol->SetBlock(block_);
        symbol->position = Point();
        symbol->base = VPt(Uniform(-2, 2), Uniform(-2, 2));
        symbol->rotation = Degrees();
        // Each axis is mirrored in one symbol out of four, so both are negative in about one in
        // sixteen.
        symbol->scaleX = Uniform(0.3, 2) * (Below(4) == 0 ? -1 : 1);
        symbol->scaleY = Uniform(0.3, 2) * (Below(4) == 0 ? -1 : 1);
        return symbol;
      }
      case Text: {
        auto text = std::make_unique<DText>();
        // One text in four is empty. Otherwise the one-line and two-line contents come equally
        // often, each about three in eight.
        FillText(*text, Point(), Below(4) == 0 ? "" : Below(2) == 0 ? "Besedilo" : "Dve\r\nvrstici _D");
        return text;
      }
      case Dimension: {
        auto dimension = std::make_unique<DDimension>();
        dimension->kind = static_cast<unsigned char>(Below(2));
        dimension->refPoint = Point();
        // end1 always has x below 0 and end2 has x of 0 or more, so the two never trade places in
        // x.
        dimension->end1 = VPt(Uniform(-10, 0), Uniform(-5, 5));
        dimension->end2 = VPt(Uniform(0, 10), Uniform(-5, 5));
        dimension->markKind = static_cast<unsigned char>(Below(5));
        dimension->markSize = Uniform(0.5, 3);
        dimension->visibleMarks = 2;
        dimension->extLineOverhang = Uniform(0, 2);
        dimension->extLineLength1 = Uniform(0, 6);
        dimension->extLineLength2 = Uniform(0, 6);
        // The dimension text goes through the same FillText as plain texts, so its look, font and
        // TrueType share vary the same way.
        FillText(dimension->text, VPt(Uniform(-5, 5), Uniform(-3, 3)), "12,5");
        return dimension;
      }
      case Hatch:
      // Any value that is not a listed kind, including KindCount, also yields a hatch.
      default: {
        auto hatch = std::make_unique<DSraf>();
        const VPt at = Point();
        if (Below(3) == 0) {
          auto disc = std::make_unique<CPCircle>();
          disc->start = at;
          disc->centre = at + VPt(Uniform(-3, 3), Uniform(-3, 3));
          // The radius is the distance from the drawn centre back to the start, so the start
          // always lies on the circle.
          disc->radius = disc->centre.Distance(at);
          hatch->contour.Append(std::move(disc));
        } else {
          // The polygon has 3 to 6 corners at even turns with random radii. With 4 corners the
          // turns are 0, π/2, π and 3π/2, and each corner lies 1 to 9 from at.
          const int corners = 3 + Below(4);
          for (int i = 0; i < corners; ++i) {
            const double turn = 2 * 3.141592653589793 * i / corners;
            const double r = Uniform(1, 9);
            hatch->contour.Append(std::make_unique<CPLine>(at + VPt(r * std::cos(turn), r * std::sin(turn))));
          }
        }
        return hatch;
      }
    }
  }
  // There are KindCount (9) kinds, so Below gives 0 to 8 and every kind is equally likely.
  std::unique_ptr<DObject> Make() { return Make(static_cast<Kind>(Below(KindCount))); }
  // A text of random look, a third of them TrueType.
  void FillText(DText& text, VPt at, const char* content) {
    // Height, angle, alignment and decoration vary, while character width 60, spacing 80 and line
    // pitch 1.5 stay fixed. About one text in five is vertical.
    text.refPoint = at;
    text.height = Uniform(1, 6);
    text.charWidth = 60;
    text.spacing = 80;
    text.lineSpacing = 1.5;
    text.angle = Degrees();
    text.alignment = static_cast<uint8_t>(Below(4));
    text.direction = static_cast<uint8_t>(Below(5) == 0 ? 1 : 0);
    text.decoration = static_cast<uint8_t>(Below(4));
    text.italic = Below(3) == 0;
    text.proportional = Below(2) == 0;
    // A TrueType text carries only a font name and no font element. A vector text gets font_ as
    // given to the constructor.
    if (Below(3) == 0) {
      text.trueType = 1;
      text.SetFontName("Arial");
      text.fontElement = nullptr;
    } else {
      text.SetFontName("SIMP_SLO");
      text.fontElement = font_;
    }
    text.text.Assign(content);
  }

 private:
  void Widen(DCommonLine& line) {
    // One object in three gets its own width of 0 up to 1.5, which may be near zero. The rest keep
    // the width they were built with.
    if (Below(3) == 0) line.width.SetOwn(Uniform(0, 1.5));
  }
  std::mt19937 random_;
  VPt size_;
  // Passed to every symbol's SetBlock; RandomObjects never deletes it.
  XBlock* block_;
  FontListElement* font_;
};

// The members of the block that the tests' symbols place: a line, a wide
// arc with radius lines and a reference point, and in the inner block,
// which a symbol in the block places (AddTurnedSymbolOf), a line.
inline void AddSymbolBlockMembers(DBlock& block, DBlock& inner) {
  // The inner block holds a single line. The outer block gets a line, an arc from the default
  // start to 100 degrees with its own width 0.4, and a reference point.
  inner.Add(std::make_unique<DLine>(VPt(-1, 0), VPt(1, 3)));
  block.Add(std::make_unique<DLine>(VPt(0, 0), VPt(4, 2)));
  auto arc = std::make_unique<DCircle>();
  arc->centre = VPt(1, -1);
  arc->radius = 2;
  arc->end = Angle(100, true);
  arc->cutOut = 3;
  arc->width.SetOwn(0.4);
  block.Add(std::move(arc));
  block.Add(std::make_unique<DRefPoint>(VPt(-3, 1)));
}

// Adds to block a symbol of inner at (2, 2) turned by 30 degrees, with its scale and base left as
// constructed.
inline void AddTurnedSymbolOf(DBlock& block, XBlock& inner) {
  auto nested = std::make_unique<DSymbol>();
  nested->SetBlock(&inner);
  nested->position = VPt(2, 2);
  nested->rotation = Angle(30, true);
  block.Add(std::move(nested));
}
