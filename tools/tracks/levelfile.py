"""Level files (.CLM) in the engine's format: Lua data, `Actors = { ... }`, each actor with its name,
unique id, transform, components (class and properties by their level names) and children.

Writing: Actor and Component trees become readable Lua text, numbers rounded to the millimetre.
Reading: a small parser of the Lua table constructors level files are made of (strings, numbers,
booleans, nested tables, comments), which also tells where each top-level actor's text lies, so that
actors can be copied from one level file into another as they were written.
"""

import math
import re


class Raw:
    """Lua text written as it is (a value the writer does not lay out itself)."""

    def __init__(self, text):
        self.text = text


class Component:
    def __init__(self, class_name, properties=()):
        self.class_name = class_name
        self.properties = list(properties)  # (name, value) in the order given


class Precise(float):
    """A number written to the millionth: angles and rotations, where a millimetre's rounding shows."""


class Ref:
    """A reference to another actor, written as that actor's unique id."""

    def __init__(self, actor):
        self.actor = actor


class Actor:
    def __init__(self, name, uid=None, position=None, rotation=None, scale=None, group=False,
                 components=(), children=(), inactive=False):
        self.name, self.uid = name, uid
        self.position, self.rotation, self.scale, self.group = position, rotation, scale, group
        self.inactive = inactive
        self.components = list(components)
        self.children = list(children)


def number(value):
    if isinstance(value, bool):
        raise TypeError("a bool is not a number")
    if isinstance(value, int):
        return str(value)
    if not math.isfinite(value):
        raise ValueError("level files hold finite numbers only")
    text = ("%.6f" if isinstance(value, Precise) else "%.3f") % value
    text = text.rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def value(v):
    if isinstance(v, Raw):
        return v.text
    if isinstance(v, Ref):
        if v.actor.uid is None:
            raise ValueError("%s is referred to but has no unique id" % v.actor.name)
        return str(v.actor.uid)
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, (int, float)):
        return number(v)
    if isinstance(v, str):
        return '"%s"' % v.replace("\\", "\\\\").replace('"', '\\"')
    if isinstance(v, (list, tuple)):
        return "{" + ", ".join(value(x) for x in v) + "}"
    raise TypeError("no level-file form for %r" % (v,))


def yaw_rotation(heading):
    """The quaternion {x, y, z, w} that points an actor's forward axis (local -Y) along `heading`."""
    half = 0.5 * (heading + 0.5 * math.pi)
    return (Precise(0.0), Precise(0.0), Precise(math.sin(half)), Precise(math.cos(half)))


def write_actor(actor, depth, out):
    pad = "  " * depth
    head = ['Name = %s' % value(actor.name)]
    if actor.uid is not None:
        head.append("UID = %d" % actor.uid)
    if actor.position is not None:
        head.append("Position = %s" % value(actor.position))
    if actor.rotation is not None:
        head.append("Rotation = %s" % value(actor.rotation))
    if actor.scale is not None:
        head.append("Scale = %s" % value(actor.scale))
    if actor.group:
        head.append("Group = true")
    if actor.inactive:
        head.append("Inactive = true")
    if not actor.children and len(actor.components) <= 1:
        # A leaf with at most one short component fits one line.
        parts, single = list(head), []
        if actor.components:
            write_component(actor.components[0], 0, single)
            parts.append("Components = { %s }" % single[0].rstrip(","))
        line = "%s{ %s }," % (pad, ", ".join(parts))
        if len(single) <= 1 and len(line) <= 140:
            out.append(line)
            return
    out.append("%s{ %s," % (pad, ", ".join(head)))
    if actor.components:
        out.append("%s  Components = {" % pad)
        for component in actor.components:
            write_component(component, depth + 2, out)
        out.append("%s  }," % pad)
    if actor.children:
        out.append("%s  Children = {" % pad)
        for child in actor.children:
            write_actor(child, depth + 2, out)
        out.append("%s  }," % pad)
    out.append("%s}," % pad)


def write_component(component, depth, out):
    pad = "  " * depth
    if not component.properties:
        out.append('%s{ Class = "%s" },' % (pad, component.class_name))
        return
    entries = ['["%s"] = %s' % (name, value(v)) for name, v in component.properties]
    line = '%s{ Class = "%s", Properties = { %s } },' % (pad, component.class_name, ", ".join(entries))
    if len(line) <= 110 and "\n" not in line:
        out.append(line)
        return
    out.append('%s{ Class = "%s", Properties = {' % (pad, component.class_name))
    for entry in entries:
        out.append("%s    %s," % (pad, entry))
    out.append("%s} }," % pad)


def write_level(header, actors, copied=(), capsule_ray_mode=False):
    """The level file: comment lines, then the actors; `copied` are actor texts taken verbatim from
    another level file (see top_level_actors), put after the written actors. `capsule_ray_mode` asks the
    engine for its capsule ray mode while the level runs."""
    out = ["-- " + line if line else "--" for line in header]
    if capsule_ray_mode:
        out.append("CapsuleRayMode = true")
    out.append("Actors = {")
    for actor in actors:
        write_actor(actor, 1, out)
    for text in copied:
        out.append("  " + text.strip() + ",")
    out.append("}")
    return "\n".join(out) + "\n"


# ---- reading

_TOKEN = re.compile(r"""
    (?P<space>\s+)
  | (?P<comment>--\[(?P<eq>=*)\[.*?\](?P=eq)\]|--[^\n]*)
  | (?P<string>"(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*')
  | (?P<number>0[xX][0-9a-fA-F]+|(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?)
  | (?P<name>[A-Za-z_][A-Za-z_0-9]*)
  | (?P<symbol>[{}\[\]=,;\-])
""", re.VERBOSE | re.DOTALL)


class LuaTable:
    """A Lua table: its list part in order and its named entries."""

    def __init__(self):
        self.items = []
        self.fields = {}

    def get(self, key, default=None):
        return self.fields.get(key, default)


class _Parser:
    def __init__(self, text):
        self.tokens = []
        pos = 0
        while pos < len(text):
            match = _TOKEN.match(text, pos)
            if not match:
                raise ValueError("level file: cannot read at character %d: %r" % (pos, text[pos:pos + 20]))
            kind = match.lastgroup if match.lastgroup != "eq" else "comment"
            if kind not in ("space", "comment"):
                self.tokens.append((kind, match.group(kind), match.start(), match.end()))
            pos = match.end()
        self.at = 0

    def peek(self, symbol=None):
        if self.at >= len(self.tokens):
            return None
        token = self.tokens[self.at]
        return token if symbol is None or token[1] == symbol else None

    def _next_is(self, symbol):
        return self.at + 1 < len(self.tokens) and self.tokens[self.at + 1][1] == symbol

    def take(self, symbol=None):
        token = self.peek()
        if token is None or (symbol is not None and token[1] != symbol):
            raise ValueError("level file: expected %r, found %r" % (symbol, token and token[1]))
        self.at += 1
        return token

    def value(self):
        kind, text, _, _ = self.peek()
        if text == "{":
            return self.table()
        if text == "-":
            self.take("-")
            return -self.value()
        self.take()
        if kind == "string":
            return bytes(text[1:-1], "utf-8").decode("unicode_escape")
        if kind == "number":
            return int(text, 16) if text.lower().startswith("0x") else float(text)
        if text in ("true", "false"):
            return text == "true"
        if text == "nil":
            return None
        raise ValueError("level file: unexpected %r" % text)

    def table(self, spans=None):
        self.take("{")
        table = LuaTable()
        while not self.peek("}"):
            start = self.peek()[2]
            if self.peek("["):
                self.take("[")
                key = self.value()
                self.take("]")
                self.take("=")
                table.fields[key] = self.value()
            elif self.peek()[0] == "name" and self._next_is("="):
                key = self.take()[1]
                self.take("=")
                table.fields[key] = self.value()
            else:
                table.items.append(self.value())
                if spans is not None:
                    spans.append((start, self.tokens[self.at - 1][3]))
            if not (self.peek(",") or self.peek(";")):
                break
            self.take()
        self.take("}")
        return table


def read_level(text):
    """The level file's actor list (LuaTables) and, for each actor, where its text lies in `text`."""
    parser = _Parser(text)
    parser.take("Actors")
    parser.take("=")
    spans = []
    actors = parser.table(spans)
    return actors.items, spans


def top_level_actors(text, names):
    """The texts of the top-level actors of a level file that carry one of `names`, in file order."""
    actors, spans = read_level(text)
    return [text[a:b] for actor, (a, b) in zip(actors, spans) if actor.get("Name") in names]
