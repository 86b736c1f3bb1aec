#pragma once
// Where an object can be near a point: the area that a search for objects
// near a point may skip without asking the object. An object's reach under
// a coordinate system holds every point p for which its MayLieWithin(cs,
// p, r) answers true, once grown by factor * r on every side, and its box
// (GetBoundingRect) under the same system. Reference points measure half
// their distance and so reach twice as far: their factor is 2.
//
// The reach also holds everything the object's Draw under the same system
// sets, but for a few pixels (marks, the rounding of points to pixels):
// a drawing pass leaves out what lies beyond it. Part of that may not scale
// with the system: widths of lines and the glyphs of TrueType texts keep
// their size however a symbol scales them. fixed is how far the box reaches
// beyond the rest for such parts, in units of the system's target; under
// another system the rest maps with the system and fixed stays.

#include <cmath>
#include <cstdint>

#include "model/bounding_box.h"

struct ObjectReach {
  enum class Kind : uint8_t {
    Nowhere,     // never near any point (no extent)
    Box,         // within factor * r of the box
    Everywhere,  // its tests cannot be bounded (coordinates that are not numbers)
  };

  static ObjectReach Nowhere() { return ObjectReach{Kind::Nowhere, BoundingBox(), 1.0, 0.0}; }
  static ObjectReach Everywhere() { return ObjectReach{Kind::Everywhere, BoundingBox(), 1.0, 0.0}; }
  // A box of non-numbers reaches everywhere.
  static ObjectReach Of(const BoundingBox& box, double factor = 1.0, double fixed = 0.0) {
    const bool numbers = !std::isnan(box.min.x) && !std::isnan(box.min.y) && !std::isnan(box.max.x) &&
                         !std::isnan(box.max.y) && !std::isnan(factor) && !std::isnan(fixed);
    return numbers ? ObjectReach{Kind::Box, box, factor, fixed} : Everywhere();
  }

  // The reach of two objects together.
  ObjectReach& operator|=(const ObjectReach& other) {
    if (kind == Kind::Everywhere || other.kind == Kind::Nowhere) return *this;
    if (kind == Kind::Nowhere || other.kind == Kind::Everywhere) return *this = other;
    box |= other.box;
    factor = std::fmax(factor, other.factor);
    fixed = std::fmax(fixed, other.fixed);
    return *this;
  }

  Kind kind = Kind::Nowhere;
  BoundingBox box;
  double factor = 1.0;
  double fixed = 0.0;
};
