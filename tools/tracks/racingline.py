"""The racing line of a closed road: the lateral offset from the centre that bends least.

The line is the centre moved sideways by d(s), |d| <= the corridor half-width, chosen to make the sum of
its squared curvature small: wide before a bend, inside at the apex, wide again at the exit. Inside a
bend the line never comes closer to the bend's centre than `tightest` metres, so it never turns sharper
than that. The sum is lowered one station at a time (Gauss-Seidel), first on a coarse spacing, then
refined twice: long waves settle on the coarse stations, short ones on the fine.
"""

import math


def _lower_curvature(line, count, half_width, tightest, offsets, sweeps):
    step = line.length / count
    poses = [line.pose(i * step) for i in range(count)]
    normals = [p.left() for p in poses]
    bends = [p.curvature for p in poses]
    highest = [half_width if k <= 0.0 else min(half_width, 1.0 / k - tightest) for k in bends]
    lowest = [-half_width if k >= 0.0 else -min(half_width, -1.0 / k - tightest) for k in bends]
    d = offsets

    def point(i):
        i %= count
        return (poses[i].x + d[i] * normals[i][0], poses[i].y + d[i] * normals[i][1])

    def second_difference(i):
        (ax, ay), (bx, by), (cx, cy) = point(i - 1), point(i), point(i + 1)
        return (ax - 2.0 * bx + cx, ay - 2.0 * by + cy)

    def weight(i):
        # The squared curvature of a station counts by the length of line it stands for: points inside a
        # bend are closer together.
        i %= count
        return 1.0 / max(0.2, 1.0 - bends[i] * d[i]) ** 3

    for _ in range(sweeps):
        for i in range(count):
            q = [second_difference(j) for j in (i - 1, i, i + 1)]
            w = [weight(j) for j in (i - 1, i, i + 1)]
            gx = w[0] * q[0][0] - 2.0 * w[1] * q[1][0] + w[2] * q[2][0]
            gy = w[0] * q[0][1] - 2.0 * w[1] * q[1][1] + w[2] * q[2][1]
            gradient = gx * normals[i][0] + gy * normals[i][1]
            d[i] = max(lowest[i], min(highest[i], d[i] - gradient / (w[0] + 4.0 * w[1] + w[2])))
    return d


def _refined(offsets):
    out = []
    for i, value in enumerate(offsets):
        out += [value, 0.5 * (value + offsets[(i + 1) % len(offsets)])]
    return out


class RacingLine:
    """The lateral offset d(s) of the racing line, on stations `step` metres apart around a closed
    centreline; zero everywhere on an open one (a straight road's line is its centre)."""

    def __init__(self, line, half_width, tightest, coarse_step=8.0):
        self.line = line
        if not line.closed:
            self.offsets, self.step = [0.0, 0.0], line.length
            return
        count = max(8, round(line.length / coarse_step))
        d = _lower_curvature(line, count, half_width, tightest, [0.0] * count, 2000)
        d = _lower_curvature(line, 2 * count, half_width, tightest, _refined(d), 400)
        d = _lower_curvature(line, 4 * count, half_width, tightest, _refined(d), 100)
        self.offsets, self.step = d, line.length / (4 * count)

    def offset(self, s):
        if self.line.closed:
            s %= self.line.length
        u = s / self.step
        i = min(int(u), len(self.offsets) - 1)
        f = u - i
        return (1.0 - f) * self.offsets[i] + f * self.offsets[(i + 1) % len(self.offsets)]

    def lane(self, s, lane_offset, widest_lane, half_width):
        """The offset of a lane beside the line: the line's offset scaled down by as much as the widest lane
        needs, plus the lane's own offset. The lanes run parallel, each the same distance from its
        neighbours everywhere, and the widest stays within the corridor: a lane that took the line's offset
        whole and was only squeezed at the corridor's edge would meet every lane on the same side of the line
        wherever the line touches that edge, and the trucks on them with it."""
        return self.offset(s) * (1.0 - widest_lane / half_width) + lane_offset
