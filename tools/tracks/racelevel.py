"""A race level built from a track's description: the road as level geometry over water, the gates, the
start grid, the progress path with its respawn points, the computer drivers' lines and borders, the
race with its catch-up and respawn rules, the cameras, the clock, and the truck templates when the
templates level exists.
"""

import math
import os
import re

from forest import forest_table
from levelfile import Actor, Component, Precise, Raw, Ref, number, top_level_actors, write_level, yaw_rotation
from racingline import RacingLine
from roadmesh import Mesh

TEMPLATES_LEVEL = os.path.join("LEVELS", "TRUCKS", "TRUCKS.CLM")
TEMPLATE_NAMES = ("TRUCK_COE_01", "TRUCK_COE_02", "TRUCK_COE_03", "TRUCK_LN_01", "TRUCK_LN_02", "TRUCK_LN_03")
# The generated actors' unique ids stay below this; the copied templates use ids from it up.
FIRST_TEMPLATE_UID = 10000


class Track:
    """What a race level is made of; distances s are along the centreline."""

    def __init__(self, **fields):
        self.half_width = 7.0  # m, the road deck from the centre to either edge
        self.deck_depth = 2.0  # m, the deck's thickness below the road
        self.wall_height = 3.0  # m above the road
        self.wall_thickness = 1.0
        self.edge_margin = 1.75  # m between a computer driver's line and the road edge
        self.lanes = (-1.2, 1.2, -3.6, 3.6)  # lateral places of AIPath1..4 around the racing line, m
        self.water_height = 0.0
        self.sea_level = 5.0
        self.tightest_line = 20.0  # m, the racing line's smallest radius
        self.walls, self.sands, self.no_respawn, self.checkpoints = [], [], [], []
        self.end_line = None
        self.drive_start = 0.0  # where the drivers' lines and borders start (before the start line)
        self.drive_end = None  # and where an open road's end
        self.scenaric_cameras = []  # (s, lateral, height above the road, in the trackside group)
        self.tunnels = []  # (s at the entry, s at the exit, reverb preset) of straight stretches under cover
        self.forest = None  # a forest.ForestPlan: the trees round the road
        self.race_class = "GwRace"  # the race rules' component, and its own properties
        self.race_properties = []
        self.camera_manager = "GwCamModeMgr"
        self.capsule_ray_mode = False  # the engine's capsule ray mode while the level runs
        self.clock_colours = ()  # the day clock's light: hour, red, green, blue, hour after hour
        self.templates = truck_templates  # data folder -> the actor texts copied in after the level's own
        self.__dict__.update(fields)


def clock(track):
    """The day clock, with the colours of its light when the track gives them."""
    return Component("QelTime", [("Colours", list(track.clock_colours))] if track.clock_colours else [])


# ---- stations and lines


def deck_stations(track):
    """The cross-sections of the road deck: dense enough in bends and on crests, and under walls (1 m
    thick, so a wall's top stays well shaped), with a section at every feature's ends."""
    line = track.line
    marks = [track.start_line, track.start_line + track.line_strip]
    marks += [m for wall in track.walls for m in wall[:2]] + [m for sand in track.sands for m in sand[:2]]
    limits = [(wall[0], wall[1], 3.0) for wall in track.walls]
    spacing = line.spacing_rule(turn_per_step=math.radians(7.0), slope_per_step=0.03, longest=10.0)
    return line.sample(spacing, marks, limits)


def dense_points(track, offset_of, start, end, step=1.0):
    """Points every `step` metres along the line at lateral offset offset_of(s) from s = start to
    s = end; a closed line from the start once round (end unused, the first point not repeated)."""
    line = track.line
    if line.closed:
        end = start + line.length
    count = max(1, math.ceil((end - start) / step - 1e-9))
    stations = [start + (end - start) * k / count for k in range(count + (0 if line.closed else 1))]
    return [(s, line.point(s, offset_of(s))) for s in stations]


def thin_out(points, closed, turn=math.radians(10.0), longest=20.0, shortest=2.0):
    """Keeps the first point, then a point whenever the heading has turned by `turn` or the path run
    `longest` metres since the last kept one (and the last point of an open path): a few metres apart
    in bends, longer on straights."""
    kept = [points[0]]
    run, turned = 0.0, 0.0
    for i in range(1, len(points)):
        a, b = points[i - 1][1], points[i][1]
        run += math.dist(a[:2], b[:2])
        if i + 1 < len(points):
            c = points[i + 1][1]
            h0 = math.atan2(b[1] - a[1], b[0] - a[0])
            h1 = math.atan2(c[1] - b[1], c[0] - b[0])
            turned += abs(math.remainder(h1 - h0, 2.0 * math.pi))
        if turned >= turn or run >= longest or (not closed and i == len(points) - 1):
            kept.append(points[i])
            run, turned = 0.0, 0.0
    if closed and math.dist(kept[-1][1][:2], kept[0][1][:2]) < shortest:
        kept.pop()
    return kept


# ---- geometry


def build_mesh(track):
    line, mesh = track.line, Mesh()
    w = track.half_width
    columns = [w - k * w / 2.0 for k in range(5)]
    stations = deck_stations(track)
    road = lambda s: line.height(s)
    below = lambda s: line.height(s) - track.deck_depth
    strip = (track.start_line, track.start_line + track.line_strip)

    def road_material(column, s0, s1):
        return "$LINE" if strip[0] <= s0 < strip[1] else "$GROUND"

    mesh.sweep("deck", line, stations, columns, below, road, road_material, "$WALL")
    for s0, s1, left, right in track.walls:
        part = [s for s in stations if s0 <= s <= s1]
        count = max(1, math.ceil((left - right) / (w / 2.0) - 1e-9))
        wall = [left - (left - right) * k / count for k in range(count + 1)]
        mesh.sweep("wall", line, part, wall, below, lambda s: road(s) + track.wall_height,
                   lambda *_: "$WALL", "$WALL")
    for s0, s1, side, width in track.sands:
        part = [s for s in stations if s0 <= s <= s1]
        edges = [side * (w + width * k / 2.0) for k in range(3)]
        mesh.sweep("sand", line, part, sorted(edges, reverse=True), below, road, lambda *_: "$SAND", "$SAND")
    return mesh


def shapes_text(mesh, water_height, pad):
    """The "Shapes" property: the mesh, one cross-section or one step of triangles a line, then the
    water plane."""
    inner = pad + "    "
    out = ["{", pad + "  { Type = \"TriangleMesh\", Material = \"$GROUND\","]
    out.append(inner + "Materials = { %s }," % ", ".join('"%s"' % m for m in mesh.materials))
    out.append(inner + "Vertices = {")
    for comment, first, count in mesh.vertex_groups:
        coords = ", ".join(number(c) for v in mesh.vertices[first:first + count] for c in v)
        out.append(inner + "  %s, -- %s" % (coords, comment))
    out.append(inner + "},")
    for field, rows in (("Triangles", [list(t) for t in mesh.triangles]),
                        ("TriangleMaterials", [[m] for m in mesh.triangle_materials])):
        out.append(inner + "%s = {" % field)
        for comment, first, count in mesh.triangle_groups:
            flat = ", ".join(str(i) for row in rows[first:first + count] for i in row)
            out.append(inner + "  %s, -- %s" % (flat, comment))
        out.append(inner + "},")
    out.append(pad + "  },")
    out.append(pad + "  { Type = \"Plane\", Normal = {0, 0, 1}, Distance = %s, Material = \"$WATER\" }," %
               number(water_height))
    out.append(pad + "}")
    return Raw("\n".join(out))


# ---- actors


def path_actor(name, points, loop, values=None, extra=()):
    """A path: an actor with an RcFastPathComp whose children are its points, each with an
    RcFastValuePathComp (its "Value" when one is given and not 0)."""
    children = []
    for i, (_, p) in enumerate(points):
        value = values[i] if values else 0.0
        props = [("Value", value)] if value != 0.0 else []
        point = Component("RcFastValuePathComp", props)
        children.append(Actor("%s_%d" % (name, i), position=p, components=[point]))
    return Actor(name, position=(0, 0, 0),
                 components=[Component("RcFastPathComp", [("Loop", loop)])] + list(extra), children=children)


def border_actor(name, points, loop):
    """A border path: its points are plain actors (the drivers read borders as points only)."""
    children = [Actor("%s_%d" % (name, i), position=p) for i, (_, p) in enumerate(points)]
    return Actor(name, position=(0, 0, 0), components=[Component("RcFastPathComp", [("Loop", loop)])],
                 children=children)


def gate(track, name, s, race, kind, side):
    pose, z = track.line.pose(s), track.line.height(s)
    return Actor(name, position=(pose.x, pose.y, z + 2.0), rotation=yaw_rotation(pose.heading),
                 scale=(track.half_width + 2.0, 1.0, 4.0),
                 components=[Component("RcPortalTrigger", [("Type", "Vertical"), ("Side", side)]),
                             Component("RcPortalAction", [("Race", Ref(race)), ("Type", kind)])])


# m above the road: where a truck put on a grid place has its origin. On its wheels a sample truck's origin
# stands about 0.8 m up; put at the road's height its body sat half inside the road, and the physics threw it
# out, up or through the road.
GRID_HEIGHT = 1.0


def grid(track):
    """Ten places in two staggered columns 6 m apart, 8 m between rows, the first place 6 m behind
    track.grid_front, GRID_HEIGHT above the road."""
    places = []
    for k in range(10):
        row, column = divmod(k, 2)
        s = track.grid_front - 6.0 - 8.0 * row - 4.0 * column
        lateral = 3.0 if column == 0 else -3.0
        pose = track.line.pose(s)
        x, y = pose.offset(lateral)
        places.append(Actor("StartPos_%d" % (k + 1), position=(x, y, track.line.height(s) + GRID_HEIGHT),
                            rotation=yaw_rotation(pose.heading),
                            components=[Component("GwStartPos", [("Id", k + 1)])]))
    return Actor("Grid", position=(0, 0, 0), components=[Component("GwStartRace")], children=places)


def progress_path(track):
    """The race's progress path: one section from the start line, its points on the road centre; a
    respawn point wherever a truck can be put back facing a straight road."""
    closed = track.line.closed
    points = thin_out(dense_points(track, lambda s: 0.0, track.start_line, track.end_line), closed)
    values = [-1.0 if any(a <= s % track.line.length <= b for a, b in track.no_respawn) else 0.0
              for s, _ in points]
    section = path_actor("Lap", points, closed, values)
    # A loop is one section that follows itself; a sprint's section has none before or after it.
    neighbours = [Ref(section)] if closed else []
    section.components.append(Component("RcMultiPathSection", [("SectionsBefore", neighbours),
                                                               ("SectionsAfter", neighbours)]))
    return Actor("Multipath", position=(0, 0, 0),
                 components=[Component("RcMultiPath", [("FirstSection", Ref(section)), ("ValuePath", True)])],
                 children=[section])


def tightest_turn(points, closed):
    """The smallest radius of the circle through three consecutive points of a path, m."""
    p = [q[:2] for _, q in points]
    ends = range(len(p)) if closed else range(1, len(p) - 1)
    radii = []
    for i in ends:
        a, b, c = p[i - 1], p[i], p[(i + 1) % len(p)]
        twice_area = abs((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]))
        if twice_area > 1e-9:
            radii.append(math.dist(a, b) * math.dist(b, c) * math.dist(c, a) / (2.0 * twice_area))
    return min(radii) if radii else math.inf


def driver_paths(track, collisions):
    """AIPath1..4, lanes around the racing line, each with its borders on the road edges."""
    closed = track.line.closed
    corridor = track.half_width - track.edge_margin
    racing = RacingLine(track.line, corridor, track.tightest_line)
    widest = max(abs(lane) for lane in track.lanes)
    paths, actors, tightest = [], [], math.inf
    for index, lane in enumerate(track.lanes, start=1):
        name = "AIPath%d" % index
        points = thin_out(dense_points(track, lambda s, lane=lane: racing.lane(s, lane, widest, corridor),
                                       track.drive_start, track.drive_end), closed)
        tightest = min(tightest, tightest_turn(points, closed))
        # The editor's border generator sits on the first line, reading the road from the level geometry.
        extra = [Component("RcBorderGenerator", [("Collisions mesh", Ref(collisions))])] if index == 1 else []
        path = path_actor(name, points, closed, extra=extra)
        paths.append(path)
        actors.append(path)
        for side, lateral in (("_Left", track.half_width), ("_Right", -track.half_width)):
            edge = dense_points(track, lambda s, d=lateral: d, track.drive_start, track.drive_end)
            actors.append(border_actor(name + side, thin_out(edge, closed), closed))
    return paths, actors, tightest


def tunnels(track):
    """The level's reflections outside tunnels, and a volume over each tunnel's stretch of road (2 m beyond
    either edge, 6 m high) that gives the trucks inside its reverb and reflections."""
    actors = [Actor("LevelCubeMap", position=(0, 0, 0), components=[
        Component("GwLevelCubeMap", [("CubeMap", "DATA:/TEXTURES/CUBEMAPS/%s.DDS" % track.name)])])]
    for i, (s0, s1, reverb) in enumerate(track.tunnels, start=1):
        middle = 0.5 * (s0 + s1)
        pose, z = track.line.pose(middle), track.line.height(middle)
        actors.append(Actor("Tunnel%d" % i, position=(pose.x, pose.y, z + 3.0),
                            rotation=yaw_rotation(pose.heading),
                            scale=(track.half_width + 2.0, 0.5 * (s1 - s0), 3.0), components=[
                                Component("TriggerVolume"),
                                Component("GwTunnelTriggerAction", [
                                    ("ReverbPreset", reverb),
                                    ("Cubemap", "DATA:/TEXTURES/CUBEMAPS/TUNNEL.DDS")])]))
    return actors


def cameras(track):
    spring = Component("GwSpringCamera", [
        ("Pitch Target Value", 12), ("Pitch Elasticity", 36), ("Pitch Sponginess", 12), ("Pitch MaxExtent", 20),
        ("Yaw Target Value", 0), ("Yaw Elasticity", 36), ("Yaw Sponginess", 12), ("Yaw MaxExtent", 45),
        ("Distance Target Value", 8), ("Distance Elasticity", 36), ("Distance Sponginess", 12),
        ("Distance MaxExtent", 3), ("Focale normale", 70), ("Focale boosted", 85),
        ("Focale change delay", 10), ("Focale restore delay", 6), ("Focale Front", 60), ("Focale Back", 80),
        ("Focale Front Boosted", 80), ("Focale Back Boosted", 100)])
    children = [Actor("SpringCam", components=[spring])]
    # Around the truck's anchor 1.5 m above its origin: yaw 0 ahead, pi behind; pitch 0 straight above.
    views = (("Rear", 9, math.pi, 1.2), ("Left", 8, -0.5 * math.pi, 1.3), ("Right", 8, 0.5 * math.pi, 1.3),
             ("Front", 9, 0.0, 1.3), ("Up", 14, math.pi, 0.25))
    for name, distance, yaw, pitch in views:
        children.append(Actor(name, components=[Component("RcViewCamera", [
            ("Offset", (0, 0, 1.5)), ("Distance", distance), ("Yaw", Precise(yaw)), ("Pitch", Precise(pitch))])]))
    grouped = []
    for i, (s, lateral, height, in_group) in enumerate(track.scenaric_cameras, start=1):
        x, y, z = track.line.point(s, lateral)
        camera = Actor("Trackside_%d" % i, position=(x, y, z + height), components=[
            Component("RcScenaricCamera", [("Enabled", 1), ("FollowTarget", 1), ("TriggerRadius", 40)])])
        (grouped if in_group else children).append(camera)
    if grouped:
        children.append(Actor("TracksideGroup", position=(0, 0, 0), group=True, children=grouped))
    return Actor("Cameras", position=(0, 0, 0), components=[Component(track.camera_manager)], children=children)


def race(track):
    """The race, its catch-up (computer drivers 100 m behind a leading player go 5 % faster, 500 m
    behind 25 %; ahead of a last player as much slower), its respawn rules, its sound bank (the
    countdown's beep, then the start signal, then the HUD's) and the in-race HUD."""
    catch_up = [("Activate", True)]
    for i in range(5):
        catch_up += [("Distance%d" % i, 100 * (i + 1)), ("Factor%d" % i, 0.05 * (i + 1)),
                     ("AIFactor%d" % i, 0.05 * (i + 1))]
    gates_after_start = len(track.checkpoints) + (1 if track.end_line is not None else 0)
    return Actor("Race", position=(0, 0, 0), components=[
        Component(track.race_class,
                  [("NbLaps", track.laps), ("NbCheckPoints", gates_after_start)] + track.race_properties),
        Component("RcCatchUp", catch_up),
        Component("RcRespawnChecker", [("Respawn when touching deadly surface", True),
                                       ("Respawn when under sea level", True), ("Sea level", track.sea_level),
                                       ("Respawn when upside down", True)]),
        Component("BankSound", [("Sounds", ["DATA:/SOUNDS/RACE/COUNTDOWN_BEEP.CAF",
                                            "DATA:/SOUNDS/RACE/COUNTDOWN_START.CAF"] + hud_sounds())]),
        Component("RcHUD")])


def hud_sounds():
    """The in-race HUD's sounds, which it finds in the race's sound bank by file: game over, reward,
    medal, time information, whoosh."""
    return ["DATA:/SOUNDS/RACE/GUI_GAMEOVER.CAF", "DATA:/SOUNDS/MENU/S_MENU_REWARD_02.CAF",
            "DATA:/SOUNDS/RACE/GUI_MEDAL.CAF", "DATA:/SOUNDS/RACE/GUI_TIME_INFO.CAF",
            "DATA:/SOUNDS/MENU/E_MENU_WHOOSH_01.CAF"]


def computer_drivers():
    """The AI manager with its forecaster (the borders push from 3 m, the other trucks from 3 m, by the
    depth of their overlap: a pack ahead of a truck at the start no longer shifts its aim past the road's
    edge) and the drivers' settings: they aim at least 14 m ahead, not 20, since the chord to a point 20 m
    ahead cuts the hairpins by 3 m, and on the inside lanes that put the wheels off the road; and a driver
    whose pushes cancel out (a truck ahead on one side, the border on the other) slows down, by up to half
    its speed, rather than drive on at full speed into the truck it cannot pass. Half its speed comes at a
    3 m cancel already: two trucks 2.4 m apart on neighbouring lanes touch, so a driver boxed in by a few
    metres has no room to wait for, and by the time the pushes cancelled by 20 m it had run into the truck
    ahead. The forecast looks 0.35 s ahead: a driver closing on a truck sees it further ahead by the ground
    it gains in that time, and at 0.45 s it saw a truck standing on its line so early and so fully that it
    swerved round it at full lock and full speed, across the lanes of the trucks beside it."""
    return Actor("AI", position=(0, 0, 0), components=[
        Component("GwAiMgr"),
        Component("RcForeCaster", [
            ("Forecast time", 0.35), ("Borders range", 3), ("Borders weight", 2), ("Attractive range", 2),
            ("Attractive weight", 1), ("Obstacle range", 3), ("Obstacle weight", 2), ("Vehicle range", 3),
            ("Vehicle weight", 1), ("Forecast capsule length", 8), ("Forecast capsule width", 1.5)]),
        Component("RcAISettings", [("Min forecast dist", 14), ("Speed control max error", 3),
                                   ("Speed control max reduction", 0.5)])])


def ghost():
    """The time attack's ghost: a truck-sized kinematic box in the ghost group (6), which the trucks, their
    wheels and the other ghosts pass through. The race binds it to the player's truck and its record; it
    waits out of the way, far under the level, until it replays the player's best lap."""
    return Actor("Ghost", position=(0, 0, -100), components=[
        Component("RigidBody", [("Kinematic", True), ("Collision group", 6),
                                ("Shapes", [Raw("{ Type = \"Box\", Size = {2.5, 6, 1.5} }")])]),
        Component("RcVehicleGhost")])


def race_path(track, name, gates, drivers, progress, start_grid, bounds):
    (x0, y0), (x1, y1) = bounds
    return Actor(name, position=(0, 0, 0), components=[Component("GwRacePath", [
        ("CheckPoints", [Ref(g) for g in gates]), ("AiPaths", [Ref(p) for p in drivers]),
        ("Paths", Ref(progress)), ("Feinces", []), ("StartActors", Ref(start_grid)),
        ("Map", "DATA:/TEXTURES/MAPS/%s.CTX" % track.name),
        # The minimap draws half a unit per metre: the track's middle sits on the map's origin.
        ("MapOffset", (-0.25 * (x0 + x1), -0.25 * (y0 + y1))), ("MapAngularOffset", 0)])])


def number_actors(actors, first=1):
    """Unique ids for the top-level actors and every actor another one refers to, in file order."""
    referred = set()

    def find(actor):
        for component in actor.components:
            for _, v in component.properties:
                for item in v if isinstance(v, list) else [v]:
                    if isinstance(item, Ref):
                        referred.add(id(item.actor))
        for child in actor.children:
            find(child)

    def give(actor, top, uid):
        if top or id(actor) in referred:
            actor.uid, uid = uid, uid + 1
        for child in actor.children:
            uid = give(child, False, uid)
        return uid

    for actor in actors:
        find(actor)
    uid = first
    for actor in actors:
        uid = give(actor, True, uid)
    return uid


def build_level(track, data_folder):
    """The level file's text and its figures."""
    mesh = build_mesh(track)
    ground = Actor("Track", position=(0, 0, 0), components=[Component("RigidBody", [
        ("Mass", 0), ("Collision group", 0), ("Material", "$GROUND"),
        ("Shapes", shapes_text(mesh, track.water_height, " " * 8))])])
    race_actor = race(track)
    gates = [gate(track, "StartLine", track.start_line, race_actor, "StartLine", "Both")]
    gates += [gate(track, "CheckPoint%d" % i, s, race_actor, "CheckPoint", "Normal")
              for i, s in enumerate(track.checkpoints, start=1)]
    if track.end_line is not None:
        gates.append(gate(track, "EndLine", track.end_line, race_actor, "EndLine", "Normal"))
    progress = progress_path(track)
    start_grid = grid(track)
    drivers, driver_actors, tightest = driver_paths(track, ground)
    xs = [v[0] for v in mesh.vertices]
    ys = [v[1] for v in mesh.vertices]
    bounds = ((min(xs), min(ys)), (max(xs), max(ys)))
    paths = [race_path(track, name, gates, drivers, progress, start_grid, bounds) for name in track.race_paths]
    race_actor.components[0].properties.append(("Path", Ref(paths[0])))
    actors = [Actor("InGame", position=(0, 0, 0)), ground, race_actor] + paths + gates + [start_grid, progress]
    actors += driver_actors + [computer_drivers(), cameras(track),
                               Actor("Clock", position=(0, 0, 0), components=[clock(track)])]
    actors += tunnels(track)
    actors.append(ghost())
    last_uid = number_actors(actors)
    assert last_uid < FIRST_TEMPLATE_UID
    templates = track.templates(data_folder)
    lap = progress.children[0].children
    figures = {"progress path points": len(lap), "driver line points": len(drivers[0].children),
               "tightest driver line turn (m)": tightest,
               "deck sections": len(deck_stations(track)), "triangles": len(mesh.triangles),
               "vertices": len(mesh.vertices), "smallest triangle angle": mesh.smallest_angle(),
               "truck templates": len(templates)}
    return with_forest(track, write_level(track.header, actors, templates, track.capsule_ray_mode), figures, bounds, data_folder)


def with_forest(track, text, figures, bounds, data_folder):
    """The level text with the track's forest table after the actors, and the forest's figures."""
    if track.forest is None:
        return text, figures
    table, forest_figures = forest_table(track, track.forest, bounds, data_folder)
    figures.update(("forest %s" % name, count) for name, count in forest_figures.items())
    return text + table, figures


def truck_templates(data_folder):
    """The six truck templates, copied as they stand from the templates level when it exists. Their
    unique ids must not meet the generated ones."""
    path = os.path.join(data_folder, TEMPLATES_LEVEL)
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as source:
        texts = top_level_actors(source.read(), TEMPLATE_NAMES)
    for text in texts:
        for uid in re.findall(r"\bUID\s*=\s*(\d+)", text):
            if int(uid) < FIRST_TEMPLATE_UID:
                raise SystemExit("%s: template unique id %s is below %d, which the race levels use" %
                                 (path, uid, FIRST_TEMPLATE_UID))
    return texts
