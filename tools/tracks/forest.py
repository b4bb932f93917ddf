"""A race level's forest: trees of the sample tree files scattered round the road, each at least a given
clearance off the road's edges, written as the level's "Forest" table (the format is in
Corvane/GameServices/ForestTable.h). The placing is the same on every run: its own random sequence."""

import math
import os
import struct

from levelfile import number

# The tree files of the sample trees (tools/make_trees writes them), with the share of the trees each gets.
TREE_FILES = (("DATA:/TREES/BUSH.CSI", 0.2), ("DATA:/TREES/OAK.CST", 0.35), ("DATA:/TREES/PINE.CST", 0.45))
# An entry that loads nothing: a tree of another kit's format, listed as the level data may list one.
SRT_ENTRY = "DATA:/TREES/SPRUCE.SRT"
AMBIENT = (0.85, 0.9, 0.85, 1.0)
OPTIONS = (0, 1, 1, 1)  # billboards, cascaded, spot and leaf shadows


class ForestPlan:
    """How many trees, at least how far off the road's edges (m), within how far of the road's bounds, at
    least how far apart, and which one in how many gets no collision capsules."""

    def __init__(self, count, clearance, reach=140.0, spacing=4.0, free_every=10, srt_trees=12):
        self.count, self.clearance, self.reach, self.spacing = count, clearance, reach, spacing
        self.free_every, self.srt_trees = free_every, srt_trees


class Sequence:
    """A small linear congruential generator, so that the placing does not hang on Python's own."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) % (1 << 64)
        return (self.state >> 11) / float(1 << 53)


def capsule_count(data_folder, path):
    """The collision capsules of a tree file (its TDAT chunk's count), 0 for a model or no file."""
    if not path.upper().endswith(".CST"):
        return 0
    real = os.path.join(data_folder, *path.split(":/", 1)[1].split("/"))
    with open(real, "rb") as source:
        data = source.read()
    at = 0
    while at + 8 <= len(data):
        name, size = data[at:at + 4], struct.unpack_from("<I", data, at + 4)[0]
        if name == b"TDAT":
            return struct.unpack_from("<I", data, at + 8 + 4 + 24)[0]
        at += 8 + size
    raise SystemExit("%s: no TDAT chunk" % real)


def road_points(track, step=2.0):
    count = max(1, int(track.line.length / step))
    return [track.line.point(track.line.length * k / count)[:2] for k in range(count + (0 if track.line.closed else 1))]


def place(track, plan, bounds):
    """The trees' places (x, y), each at least plan.clearance off the road and plan.spacing from the
    others, in the order they were drawn."""
    (x0, y0), (x1, y1) = bounds
    x0, y0, x1, y1 = x0 - plan.reach, y0 - plan.reach, x1 + plan.reach, y1 + plan.reach
    road = road_points(track)
    # The road's centre points by cells of the clearance, so that a candidate looks at the cells round it.
    near = plan.clearance + track.half_width
    cells = {}
    for p in road:
        cells.setdefault((int(p[0] // near), int(p[1] // near)), []).append(p)
    taken = {}
    places = []
    sequence = Sequence(20240501)
    while len(places) < plan.count:
        x = round(x0 + (x1 - x0) * sequence.next(), 3)
        y = round(y0 + (y1 - y0) * sequence.next(), 3)
        cx, cy = int(x // near), int(y // near)
        if any(math.dist((x, y), p) < near for dx in (-1, 0, 1) for dy in (-1, 0, 1)
               for p in cells.get((cx + dx, cy + dy), ())):
            continue
        sx, sy = int(x // plan.spacing), int(y // plan.spacing)
        if any(math.dist((x, y), q) < plan.spacing for dx in (-1, 0, 1) for dy in (-1, 0, 1)
               for q in taken.get((sx + dx, sy + dy), ())):
            continue
        taken.setdefault((sx, sy), []).append((x, y))
        places.append((x, y, sequence.next()))
    return places


def entry_text(path, trees):
    """One entry of the table: the six lists, wrapped, then the ambient colour and the options."""
    out = ["  { File = \"%s\"," % path]
    columns = (("X", lambda t: number(t[0])), ("Y", lambda t: number(t[1])), ("Z", lambda t: number(t[2])),
               ("Scale", lambda t: number(t[3])), ("Rotation", lambda t: number(t[4])),
               ("Collision", lambda t: str(t[5])))
    for name, text in columns:
        values = [text(t) for t in trees]
        out.append("    %s = {" % name)
        for first in range(0, len(values), 16):
            out.append("      " + ", ".join(values[first:first + 16]) + ",")
        out.append("    },")
    out.append("    Ambient = {%s}, Options = {%s} }," % (", ".join(number(a) for a in AMBIENT),
                                                          ", ".join(str(o) for o in OPTIONS)))
    return out


def forest_table(track, plan, bounds, data_folder):
    """The level's "Forest" table and its figures: the trees of the tree files that load, their files,
    and the collision capsules of those that have them."""
    places = place(track, plan, bounds)
    entries = {path: [] for path, _ in TREE_FILES}
    for i, (x, y, pick) in enumerate(places):
        share = 0.0
        path = TREE_FILES[-1][0]
        for candidate, part in TREE_FILES:
            share += part
            if pick < share:
                path = candidate
                break
        rotation = round(2.0 * math.pi * ((i * 0.618033988749895) % 1.0), 3)
        scale = round(0.8 + 0.45 * ((i * 0.414213562373095) % 1.0), 3)
        free = (i + 1) % plan.free_every == 0
        entries[path].append((x, y, track.water_height, scale, rotation, 0 if free else 1))
    # The entry that loads nothing stands out of the way, far beyond the trees.
    entries[SRT_ENTRY] = [(5000.0 + 10.0 * k, 5000.0, 0.0, 1.0, 0.0, 1) for k in range(plan.srt_trees)]
    out = ["Forest = {"]
    for path in sorted(entries):
        out += entry_text(path, entries[path])
    out.append("}")
    capsules = sum(capsule_count(data_folder, path) * sum(t[5] for t in trees)
                   for path, trees in entries.items() if path != SRT_ENTRY)
    figures = {"trees": len(places), "base trees": len(TREE_FILES), "capsules": capsules}
    return "\n".join(out) + "\n", figures
