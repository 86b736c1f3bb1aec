#pragma once
// The SVG elements of lines, circles, ellipses, their arcs, and
// dimensions. Each writer returns true when it wrote the object; a sink
// failure throws.

class DCircle;
class DDimension;
class DEllipse;
class DLine;

namespace svg {

class ExportContext;

void WriteLine(ExportContext& ctx, const DLine& line);
void WriteCircle(ExportContext& ctx, const DCircle& circle);
void WriteEllipse(ExportContext& ctx, const DEllipse& ellipse);
void WriteDimension(ExportContext& ctx, const DDimension& dimension);

}  // namespace svg
