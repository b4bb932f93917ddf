"""The six truck models of the sample data: their body-part rows, read from the game's own body-part tables
(Sources/TruckBody/TruckBodyPartTables.cpp) so that the two never disagree, where each part sits on the
truck, and the node lines of each model's mesh."""

import os
import re

from levelfile import Raw, value

TABLES = os.path.join("Sources", "TruckBody", "TruckBodyPartTables.cpp")
# TruckType order; the template actors' names.
MODELS = (("COE_1", "TRUCK_COE_01", "s_aCoe1"), ("COE_2", "TRUCK_COE_02", "s_aCoe2"),
          ("COE_3", "TRUCK_COE_03", "s_aCoe3"), ("LN_1", "TRUCK_LN_01", "s_aLn1"),
          ("LN_2", "TRUCK_LN_02", "s_aLn2"), ("LN_3", "TRUCK_LN_03", "s_aLn3"))
LENGTHS = {"COE": 6.5, "LN": 7.4}  # m: the cab-over trucks are shorter than the long-nosed ones
LODS = 2
MASKS = {"ONE": 1, "A": 17, "B": 33, "BOTH": 49}


class Row:
    def __init__(self, name, mask, joints):
        self.name, self.mask, self.joints = name, mask, joints


def read_rows(root):
    """{table name: [Row]} from the game's tables."""
    with open(os.path.join(root, TABLES), encoding="utf-8") as source:
        text = source.read()
    names = dict(re.findall(r"\{\s*([A-Z_]+),\s*\"([A-Za-z_]+)\"", text))
    tables = {}
    for table, body in re.findall(r"const Row (s_a\w+)\[\] = \{(.*?)\n\};", text, re.S):
        rows = re.findall(r"\{([A-Z_]+), ([A-Z]+), (\d)", body)
        tables[table] = [Row(names[part], MASKS[mask], int(joints)) for part, mask, joints in rows]
    return tables


def place(name, length):
    """Where a part's Dummy_ node sits in the truck's model space (the truck faces -Y, Z up, its left at
    -X), from the words of its name; `length` is the truck's length in metres."""
    words = name.split("_")
    x = -1.15 if "Left" in words else 1.15 if "Right" in words else 0.0
    y, z = 0.0, 1.2
    if "Back" in words or name == "Back_Spoiler":
        y = length / 2 - 0.1
    if "Front" in words or "Retro" in words or "Door" in words:
        y = -length / 2 + (0.9 if "Door" in words else 0.5 if "Retro" in words else 0.1)
    if "Airfoil" in words:
        y, z = -length / 2 + 1.6, 2.3
    if "Middle" in words:
        y = 0.0
    if "Up" in words:
        z += 1.0
    if name in ("Spoiler", "SunVisor"):
        y, z = -length / 2 + 0.6, 2.9
    if name == "Back_Left" or name == "Back_Right":
        x = -0.8 if name == "Back_Left" else 0.8
        z = 0.7
    if "Retro" in words:
        x, z = x * 1.15, 2.0
    if name == "Front" or name == "Front_Up":
        z = 0.7 if name == "Front" else 1.8
    return (x, y, z)


def part_lines(row, length):
    x, y, z = place(row.name, length)
    dummy = "Dummy_" + row.name
    lines = ["%s %g %g %g" % (dummy, x, y, z - 1.0)]
    prefixes = {1: [""], 17: ["A_"], 33: ["B_"], 49: ["A_", "B_"]}[row.mask]
    # A part that hangs breaks first; a mirror's glass breaks without a dent; a fixed part only dents.
    looks = ["_Clean", "_Break"] if "Retro" in row.name else ["_Clean", "_Damage", "_Break"] if row.joints \
        else ["_Clean", "_Damage"]
    for prefix in prefixes:
        for look in looks:
            lines.append("%s%s%s 0 0 0 %d %s" % (prefix, row.name, look, LODS, dummy))
    return lines


def model_lines(rows, length):
    lines = []
    for row in rows:
        lines += part_lines(row, length)
    lines += ["Cab 0 %g 0.9 %d" % (-length / 2 + 1.2, LODS), "A_Cab 0 %g 0.9 %d" % (-length / 2 + 1.2, LODS),
              "B_Cab 0 %g 1 %d" % (-length / 2 + 1.2, LODS), "Body 0 0 0 %d" % LODS]
    return lines


def node_list(lines):
    """A model's node lines, one a line in the file."""
    pad = " " * 10
    return Raw("{\n" + "".join("%s%s,\n" % (pad, value(line)) for line in lines) + pad[:-2] + "}")
