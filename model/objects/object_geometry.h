#pragma once
// Geometry-only assignment and finiteness of the line-like objects. The
// two-object edits work on a copy and hand the result back only when every
// step succeeded; they copy the shape, while the object keeps its groups,
// flags, owner, list links and styles.

#include <initializer_list>

class DCircle;
class DEllipse;
class DLine;

void AssignGeometry(DLine& target, const DLine& source);
void AssignGeometry(DCircle& target, const DCircle& source);
void AssignGeometry(DEllipse& target, const DEllipse& source);

// Whether every coordinate, length and angle is finite: an operation never
// stores anything else (the arc drawing and the files cannot use it).
bool HasFiniteGeometry(const DLine& line);
bool HasFiniteGeometry(const DCircle& circle);
bool HasFiniteGeometry(const DEllipse& ellipse);

// Whether all the values are finite.
bool AllFinite(std::initializer_list<double> values);
