"""The centre of a road: a chain of straights and arcs laid from a start pose, with a height profile.

Lengths are metres, headings radians from the world X axis towards Y (world Z is up). The lateral
offset of a point is measured along the left normal: positive to the left of the driving direction.
"""

import math


class Straight:
    def __init__(self, length):
        self.length = length

    def turn(self):
        return 0.0


class Arc:
    """A bend of the given radius; a positive angle (degrees) turns left."""

    def __init__(self, radius, degrees):
        self.radius = radius
        self.angle = math.radians(degrees)
        self.length = radius * abs(self.angle)

    def turn(self):
        return self.angle


class Pose:
    def __init__(self, x, y, heading, curvature=0.0):
        self.x, self.y, self.heading, self.curvature = x, y, heading, curvature

    def left(self):
        return (-math.sin(self.heading), math.cos(self.heading))

    def forward(self):
        return (math.cos(self.heading), math.sin(self.heading))

    def offset(self, lateral):
        nx, ny = self.left()
        return (self.x + lateral * nx, self.y + lateral * ny)


def advance(pose, piece, distance):
    """The pose `distance` metres into `piece` laid from `pose`."""
    h = pose.heading
    if isinstance(piece, Straight):
        return Pose(pose.x + distance * math.cos(h), pose.y + distance * math.sin(h), h, 0.0)
    side = 1.0 if piece.angle > 0 else -1.0
    cx = pose.x - side * piece.radius * math.sin(h)
    cy = pose.y + side * piece.radius * math.cos(h)
    h2 = h + side * distance / piece.radius
    return Pose(cx + side * piece.radius * math.sin(h2), cy - side * piece.radius * math.cos(h2), h2,
                side / piece.radius)


class Crest:
    """A hump of `height` metres over `length` metres from `start`: a cosine rise and fall."""

    def __init__(self, start, length, height):
        self.start, self.length, self.height = start, length, height

    def __call__(self, s):
        u = (s - self.start) / self.length
        return 0.0 if u <= 0.0 or u >= 1.0 else 0.5 * self.height * (1.0 - math.cos(2.0 * math.pi * u))

    def slope_change_rate(self):
        """The largest change of slope per metre (the hump's sharpest vertical curvature)."""
        return 0.5 * self.height * (2.0 * math.pi / self.length) ** 2


class Centreline:
    """Pieces laid one after the other from the start pose. A closed centreline ends where it starts."""

    def __init__(self, start, pieces, base_height, closed, crests=()):
        self.start, self.pieces, self.base_height, self.closed = start, pieces, base_height, closed
        self.crests = list(crests)
        self.piece_starts = [0.0]
        self.piece_poses = [start]
        for piece in pieces:
            self.piece_poses.append(advance(self.piece_poses[-1], piece, piece.length))
            self.piece_starts.append(self.piece_starts[-1] + piece.length)
        self.length = self.piece_starts[-1]

    def closure_error(self):
        end = self.piece_poses[-1]
        return math.hypot(end.x - self.start.x, end.y - self.start.y)

    def pose(self, s):
        """The pose at distance s along the centreline (wrapped on a closed one)."""
        if self.closed:
            s %= self.length
        s = min(max(s, 0.0), self.length)
        for i, piece in enumerate(self.pieces):
            if s <= self.piece_starts[i + 1] or i == len(self.pieces) - 1:
                return advance(self.piece_poses[i], piece, s - self.piece_starts[i])
        raise AssertionError("no piece")

    def height(self, s):
        if self.closed:
            s %= self.length
        return self.base_height + sum(crest(s) for crest in self.crests)

    def point(self, s, lateral=0.0):
        """The road surface at distance s and a lateral offset: (x, y, z)."""
        x, y = self.pose(s).offset(lateral)
        return (x, y, self.height(s))

    def joints(self):
        """Where one piece or crest hands over to the next: sampling never steps across these."""
        marks = set(self.piece_starts)
        for crest in self.crests:
            marks.update((crest.start, crest.start + 0.5 * crest.length, crest.start + crest.length))
        return sorted(marks)

    def sample(self, spacing, marks=(), limits=()):
        """Stations along the centreline: the joints and `marks` always, between them evenly spaced
        steps no longer than `spacing(s)` allows. `limits` are (from, to, longest step) ranges.
        A closed centreline's last station is the one before the end (the end is station 0 again)."""
        stops = sorted(set(self.joints()) | {m for m in marks if 0.0 <= m <= self.length})
        stations = []
        for a, b in zip(stops, stops[1:]):
            if b - a < 1e-6:
                continue
            longest = min(spacing(a + f * (b - a)) for f in (0.0, 0.25, 0.5, 0.75, 1.0))
            for lo, hi, step in limits:
                if a < hi and b > lo:
                    longest = min(longest, step)
            count = max(1, math.ceil((b - a) / longest - 1e-9))
            stations.extend(a + (b - a) * k / count for k in range(count))
        if not self.closed:
            stations.append(self.length)
        return stations

    def spacing_rule(self, turn_per_step, slope_per_step, longest):
        """A spacing function: at most `turn_per_step` radians of heading and `slope_per_step` of
        slope change between stations, and never more than `longest` metres."""
        crest_rate = max([c.slope_change_rate() for c in self.crests] or [0.0])

        def spacing(s):
            step = longest
            curvature = abs(self.pose(s).curvature)
            if curvature > 0.0:
                step = min(step, turn_per_step / curvature)
            if crest_rate > 0.0 and any(c.start <= s <= c.start + c.length for c in self.crests):
                step = min(step, slope_per_step / crest_rate)
            return step

        return spacing


def close_loop(start, build_pieces):
    """Solves the two free straight lengths (a, b) that make build_pieces(a, b) end where it started;
    the free straights must not be parallel. Positions are linear in straight lengths."""

    def end(a, b):
        line = Centreline(start, build_pieces(a, b), 0.0, False)
        pose = line.piece_poses[-1]
        return pose.x - start.x, pose.y - start.y

    x0, y0 = end(0.0, 0.0)
    xa, ya = end(1.0, 0.0)
    xb, yb = end(0.0, 1.0)
    a11, a21, a12, a22 = xa - x0, ya - y0, xb - x0, yb - y0
    det = a11 * a22 - a12 * a21
    a = (-x0 * a22 + a12 * y0) / det
    b = (-a11 * y0 + a21 * x0) / det
    return a, b
