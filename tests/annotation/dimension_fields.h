/*
 * Compares two DimensionData values with one gtest expectation per field, thirteen in all, so a
 * failure names the field that differs.
 */
#pragma once
// Field-by-field comparison of the dimension's own fields.

#include <gtest/gtest.h>

#include "annotation/dimension/dimension_data.h"

// The fields are checked in the order the record writes them.
inline void ExpectSameFields(const DimensionData& a, const DimensionData& b) {
  EXPECT_EQ(a.kind, b.kind);
  EXPECT_EQ(a.refPoint, b.refPoint);
  EXPECT_EQ(a.markKind, b.markKind);
  EXPECT_EQ(a.markSize, b.markSize);
  EXPECT_EQ(a.visibleMarks, b.visibleMarks);
  EXPECT_EQ(a.end1, b.end1);
  EXPECT_EQ(a.end2, b.end2);
  EXPECT_EQ(a.extension1, b.extension1);
  EXPECT_EQ(a.extension2, b.extension2);
  EXPECT_EQ(a.extLineType, b.extLineType);
  EXPECT_EQ(a.extLineOverhang, b.extLineOverhang);
  EXPECT_EQ(a.extLineLength1, b.extLineLength1);
  EXPECT_EQ(a.extLineLength2, b.extLineLength2);
}
