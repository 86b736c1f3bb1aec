#!/usr/bin/python3
# Writes the DXF fixtures of the reader tests with python3-ezdxf. Run once
# by hand (Debian's /usr/bin/python3); the files are checked in and the
# tests read them without Python.
import math
import os

import ezdxf

here = os.path.dirname(os.path.abspath(__file__))


def common(doc):
    doc.layers.add("Zid", color=3, linetype="DASHED")
    hidden = doc.layers.add("Skrito", color=5)
    hidden.off()
    block = doc.blocks.new("Vrata", base_point=(5, 5))
    block.add_line((5, 5), (15, 5))
    block.add_circle((10, 10), 2)
    msp = doc.modelspace()
    msp.add_line((0, 0), (100, 50), dxfattribs={"layer": "Zid"})
    msp.add_line((0, 10), (100, 10), dxfattribs={"layer": "Zid", "color": 1})
    msp.add_circle((50, 50), 10, dxfattribs={"layer": "Skrito"})
    msp.add_arc((20, 20), 5, 30, 60)
    msp.add_text("Levo", dxfattribs={"insert": (10, 80), "height": 5}).set_placement(
        (10, 80))
    msp.add_text("Sredina", dxfattribs={"height": 4}).set_placement(
        (60, 90), align=ezdxf.enums.TextEntityAlignment.CENTER)
    msp.add_blockref("Vrata", (200, 100), dxfattribs={"rotation": 90, "xscale": 2, "yscale": 2})
    msp.add_point((7, 8))
    poly = msp.add_polyline2d([(0, 0), (10, 0), (10, 10)], close=True)
    poly.vertices[0].dxf.bulge = 1.0
    doc.header["$LIMMIN"] = (0, 0)
    doc.header["$LIMMAX"] = (420, 297)
    return msp


def r12():
    doc = ezdxf.new("R12", setup=True)
    common(doc)
    doc.saveas(os.path.join(here, "r12.dxf"))


def r2000():
    doc = ezdxf.new("R2000", setup=True)
    msp = common(doc)
    msp.add_ellipse((0, 0), major_axis=(0, 10), ratio=0.5, start_param=0, end_param=math.pi)
    msp.add_lwpolyline([(0, 0), (5, 5), (10, 0)])
    msp.add_mtext("Ne bere se", dxfattribs={"insert": (0, 0)})
    hatch = msp.add_hatch(color=2)
    hatch.paths.add_polyline_path([(0, 0), (10, 0), (10, 10)], is_closed=True)
    dim = msp.add_linear_dim(base=(0, 120), p1=(0, 110), p2=(125, 110))
    dim.render()
    doc.saveas(os.path.join(here, "r2000.dxf"))


def r2018():
    doc = ezdxf.new("R2018")
    doc.layers.add("Žaba", color=5)
    msp = doc.modelspace()
    msp.add_text("Žaba čaka", dxfattribs={"layer": "Žaba", "height": 3, "insert": (1, 2)})
    msp.add_line((0, 0), (1, 1), dxfattribs={"layer": "Žaba"})
    doc.saveas(os.path.join(here, "r2018_utf8.dxf"), encoding="utf-8")


def names_outside_cp1250():
    # Two blocks and two layers whose names CP1250 cannot hold, one INSERT
    # of each block and one line on each layer.
    doc = ezdxf.new("R2000")
    doc.layers.add("Ж", color=1)
    doc.layers.add("Щ", color=2)
    doc.blocks.new("Ж1").add_line((0, 0), (10, 0))
    doc.blocks.new("Щ1").add_circle((0, 0), 5)
    msp = doc.modelspace()
    msp.add_blockref("Ж1", (100, 100))
    msp.add_blockref("Щ1", (200, 100))
    msp.add_line((0, 0), (1, 1), dxfattribs={"layer": "Ж"})
    msp.add_line((0, 0), (2, 2), dxfattribs={"layer": "Щ"})
    doc.saveas(os.path.join(here, "names_outside_cp1250.dxf"))


def far(name, x0, y0, near_origin):
    # Surveyed geometry far from the default limits (0, 0)-(420, 297), an
    # INSERT of an empty block at the origin and, optionally, a line inside
    # the limits too.
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    msp.add_line((x0, y0), (x0 + 5000, y0 + 3000))
    msp.add_circle((x0 + 2500, y0 + 1500), 1000)
    doc.blocks.new("PRAZEN")
    msp.add_blockref("PRAZEN", (0, 0))
    if near_origin:
        msp.add_line((10, 10), (20, 20))
    doc.header["$LIMMIN"] = (0, 0)
    doc.header["$LIMMAX"] = (420, 297)
    doc.saveas(os.path.join(here, name))


def every_entity():
    # Every entity the reader reads, in blocks too, with layers, colours and
    # line types; the reader test compares what it reads with what ezdxf
    # draws of each entity.
    doc = ezdxf.new("R2000")
    doc.layers.add("Zid", color=3, linetype="DASHED")
    doc.layers.add("Okna", color=4)
    door = doc.blocks.new("Vrata", base_point=(5, 5))
    door.add_line((5, 5), (15, 5), dxfattribs={"color": 2})
    door.add_arc((5, 5), 10, 0, 90, dxfattribs={"layer": "Zid"})
    door.add_ellipse((10, 10), major_axis=(3, 1), ratio=0.5, start_param=1, end_param=4)
    window = doc.blocks.new("Okno", base_point=(0, 0))
    window.add_line((0, 0), (30, 0))
    window.add_blockref("Vrata", (10, 0), dxfattribs={"rotation": 90, "xscale": 1.5, "yscale": 1.5})
    poly = window.add_polyline2d([(0, 5), (10, 5), (10, 15)])
    poly.vertices[0].dxf.bulge = 0.4
    msp = doc.modelspace()
    msp.add_line((0, 0), (100, 50), dxfattribs={"layer": "Zid"})
    msp.add_line((0, 10), (100, 10), dxfattribs={"color": 1, "linetype": "DOT"})
    msp.add_circle((50, 50), 10, dxfattribs={"layer": "Okna"})
    msp.add_arc((20, 20), 5, 30, 60)
    msp.add_arc((20, 40), 5, 300, 30, dxfattribs={"color": 6})
    msp.add_ellipse((150, 50), major_axis=(20, 10), ratio=0.4)
    msp.add_ellipse((150, 100), major_axis=(0, 12), ratio=0.5, start_param=0.5, end_param=5)
    msp.add_ellipse((200, 100), major_axis=(8, -6), ratio=0.3, start_param=5, end_param=1,
                    dxfattribs={"extrusion": (0, 0, -1)})
    poly = msp.add_polyline2d([(0, 100), (20, 100), (20, 120), (0, 120)], close=True,
                              dxfattribs={"layer": "Zid"})
    poly.vertices[1].dxf.bulge = 0.5
    poly.vertices[3].dxf.bulge = -1
    msp.add_trace([(30, 100), (40, 100), (30, 105), (40, 105)])
    msp.add_solid([(50, 100), (60, 100), (50, 110)], dxfattribs={"color": 5})
    msp.add_point((70, 100))
    msp.add_blockref("Vrata", (100, 150), dxfattribs={"rotation": 30, "xscale": 2, "yscale": 2})
    msp.add_blockref("Okno", (150, 150), dxfattribs={"rotation": 45, "xscale": -1, "yscale": 1})
    msp.add_blockref("Okno", (200, 150), dxfattribs={"layer": "Okna"})
    msp.add_blockref("Vrata", (250, 150), dxfattribs={"rotation": 90, "column_count": 3, "column_spacing": 20,
                                                       "row_count": 2, "row_spacing": 15})
    msp.add_blockref("Vrata", (300, 150), dxfattribs={"extrusion": (0, 0, -1), "rotation": 20})
    doc.header["$LIMMIN"] = (0, 0)
    doc.header["$LIMMAX"] = (420, 297)
    doc.saveas(os.path.join(here, "every_entity.dxf"))


r12()
r2000()
r2018()
names_outside_cp1250()
far("far_2e7.dxf", 2e7, 5e6, False)
far("far_1e9.dxf", 1e9, 1e9, True)
every_entity()
