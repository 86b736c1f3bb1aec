#!/usr/bin/python3
# Writes the damaged DXF files of malformed/ that the reader must open
# without crashing or hanging. Run once by hand; the files are checked in.
import os

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "malformed")


def pairs(*items):
    return "".join(f"{code}\n{value}\n" for code, value in items)


def entities(*items):
    return pairs((0, "SECTION"), (2, "ENTITIES"), *items, (0, "ENDSEC"), (0, "EOF"))


def write(name, text):
    mode = "wb" if isinstance(text, bytes) else "w"
    with open(os.path.join(here, name), mode) as f:
        f.write(text)


line = [(0, "LINE"), (10, 0), (20, 0), (11, 1), (21, 1)]
write("long_line.dxf", entities((0, "TEXT"), (1, "x" * 10000), (40, 1)))
write("long_names.dxf", pairs((0, "SECTION"), (2, "TABLES"), (0, "LAYER"), (2, "L" * 300), (62, 3), (0, "ENDSEC"),
                              (0, "SECTION"), (2, "BLOCKS"), (0, "BLOCK"), (2, "B" * 300), *line, (0, "ENDBLK"),
                              (0, "ENDSEC")) + entities((0, "INSERT"), (2, "B" * 300), (8, "L" * 300), (6, "T" * 300)))
write("binary.dxf", b"Program Binary DXF\r\n\x1a\x00" + bytes(range(256)) * 4)
write("nan_inf.dxf", entities((0, "CIRCLE"), (10, "nan"), (20, "-inf"), (40, "1e999"), (0, "ELLIPSE"), (11, "nan"),
                              (21, 0), (40, "inf"), (0, "ARC"), (40, 1), (50, "1e308"), (51, "-1e308"),
                              (0, "INSERT"), (2, "X"), (41, "nan"), (42, "1e-320")))
write("huge_colours.dxf", pairs((0, "SECTION"), (2, "TABLES"), (0, "LAYER"), (2, "L"), (62, "-2147483649"),
                                (0, "LAYER"), (2, "M"), (62, "-2147483648"), (0, "ENDSEC")) + entities((0, "LINE"), (8, "L"), (62, "99999999999999999999"),
                                                          (0, "LINE"), (62, "-2147483648")))
write("block_without_name.dxf", pairs((0, "SECTION"), (2, "BLOCKS"), (0, "BLOCK"), (10, 1), (20, 1), *line,
                                      (0, "ENDBLK"), (0, "ENDSEC")) + entities((0, "INSERT"), (2, "")))
write("block_without_end.dxf", pairs((0, "SECTION"), (2, "BLOCKS"), (0, "BLOCK"), (2, "A"), *line, (0, "ENDSEC"))
      + entities(*line, (0, "INSERT"), (2, "A")))
write("polyline_without_seqend.dxf", entities((0, "POLYLINE"), (70, 1), (0, "VERTEX"), (10, 1), (20, 1),
                                              (42, "1e300"), (0, "VERTEX"), (10, 1), (20, 1), (42, 1)))
write("missing_sections.dxf", pairs((0, "LINE"), (10, 1), (0, "ENDSEC"), (0, "SECTION")))
write("empty.dxf", "")
write("truncated.dxf", entities(*line)[:37])
write("self_insert.dxf", pairs((0, "SECTION"), (2, "BLOCKS"), (0, "BLOCK"), (2, "A"), (0, "INSERT"), (2, "B"),
                               (0, "ENDBLK"), (0, "BLOCK"), (2, "B"), (0, "INSERT"), (2, "A"), (0, "ENDBLK"),
                               (0, "ENDSEC")) + entities((0, "INSERT"), (2, "A")))
write("garbage_codes.dxf", "zero\nSECTION\n  2x\nENTITIES\n\x00\n\x00\n0\nLINE\n99999999999\n1\n-5\n\n0\nEOF")
write("only_crs.dxf", "\r" * 5000)
write("huge_finite.dxf", pairs((0, "SECTION"), (2, "BLOCKS"), (0, "BLOCK"), (2, "B"), (10, 0), (20, 0), *line,
                               (0, "ENDBLK"), (0, "ENDSEC"))
      + entities((0, "CIRCLE"), (10, "-1e308"), (20, 0), (40, "1e308"), (0, "INSERT"), (2, "B"), (10, 5), (20, 5),
                 (41, "-1e308"), (42, "-1e308")))
