"""Level geometry as one triangle mesh with a material per triangle.

Every part (the road deck, a wall, a sand strip) is a closed solid swept along the centreline: at each
station a cross-section ring (the top from left to right, the right side down, the bottom from right
to left, the left side up) is joined to the next station's ring by quads. A part that does not go
round the loop is closed by a cap at each end. Each part thus shares its edges between exactly two of
its own triangles, and its triangles face outwards.
"""

import math


class Mesh:
    def __init__(self):
        self.vertices = []  # (x, y, z)
        self.triangles = []  # (a, b, c), counter-clockwise seen from outside
        self.triangle_materials = []  # index into self.materials, one per triangle
        self.materials = []
        self.vertex_groups = []  # (comment, first vertex, vertex count), for the level file's layout
        self.triangle_groups = []  # (comment, first triangle, triangle count)

    def material(self, name):
        if name not in self.materials:
            self.materials.append(name)
        return self.materials.index(name)

    def _add_triangle(self, a, b, c, material):
        self.triangles.append((a, b, c))
        self.triangle_materials.append(material)

    def _add_quad(self, a0, b0, b1, a1, material):
        self._add_triangle(a0, b0, b1, material)
        self._add_triangle(a0, b1, a1, material)

    def sweep(self, name, line, stations, columns, bottom, top, top_material, other_material):
        """A solid along `stations` (distances along `line`) between the lateral `columns` (left to
        right) from height bottom(s) to top(s). top_material(column, s0, s1) names the material of a
        top quad; the sides, the bottom and the caps are `other_material`. Goes round when the line is
        closed and the stations cover it, else is capped at both ends."""
        rings = []
        for s in stations:
            pose = line.pose(s)
            first = len(self.vertices)
            for lateral in columns:
                x, y = pose.offset(lateral)
                self.vertices.append((x, y, top(s)))
            for lateral in reversed(columns):
                x, y = pose.offset(lateral)
                self.vertices.append((x, y, bottom(s)))
            rings.append(list(range(first, len(self.vertices))))
            self.vertex_groups.append(("%s, s = %.1f" % (name, s), first, len(self.vertices) - first))
        round_loop = line.closed and len(stations) > 2 and stations[0] == 0.0 and stations[-1] < line.length
        side = self.material(other_material)
        steps = len(rings) if round_loop else len(rings) - 1
        for i in range(steps):
            first = len(self.triangles)
            s0, s1 = stations[i], stations[(i + 1) % len(stations)] if i + 1 < len(stations) else line.length
            self._join(rings[i], rings[(i + 1) % len(rings)], len(columns), s0, s1, top_material, side)
            self.triangle_groups.append(("%s, s = %.1f" % (name, s0), first, len(self.triangles) - first))
        if not round_loop:
            first = len(self.triangles)
            self._cap(rings[0], len(columns), side, forwards=False)
            self._cap(rings[-1], len(columns), side, forwards=True)
            self.triangle_groups.append(("%s, end caps" % name, first, len(self.triangles) - first))

    def _join(self, ring0, ring1, column_count, s0, s1, top_material, side):
        for k in range(len(ring0)):
            n = (k + 1) % len(ring0)
            is_top = k < column_count - 1
            material = self.material(top_material(k, s0, s1)) if is_top else side
            self._add_quad(ring0[k], ring0[n], ring1[n], ring1[k], material)

    def _cap(self, ring, column_count, material, forwards):
        for j in range(column_count - 1):
            top0, top1 = ring[j], ring[j + 1]
            bottom1, bottom0 = ring[len(ring) - 2 - j], ring[len(ring) - 1 - j]
            if forwards:
                self._add_quad(top0, top1, bottom1, bottom0, material)
            else:
                self._add_quad(top0, bottom0, bottom1, top1, material)

    def smallest_angle(self):
        """The smallest corner angle of any triangle, degrees."""
        smallest = 180.0
        for tri in self.triangles:
            p = [self.vertices[i] for i in tri]
            for k in range(3):
                a, b, c = p[k], p[(k + 1) % 3], p[(k + 2) % 3]
                u = [b[i] - a[i] for i in range(3)]
                v = [c[i] - a[i] for i in range(3)]
                cosine = sum(u[i] * v[i] for i in range(3)) / math.sqrt(
                    sum(x * x for x in u) * sum(x * x for x in v))
                smallest = min(smallest, math.degrees(math.acos(max(-1.0, min(1.0, cosine)))))
        return smallest
