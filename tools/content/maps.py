"""The places the missions happen in: the scenery (templates/Scenery.json), the maps built from them
(templates/Maps.json), the units a level script names and the later missions' vehicles and traps
(templates/Units.json), the unit groups a mission places by one line (templates/Groups.json) and
the ground textures. A template file places only other files' templates. A mission file places one map and may override its ground material, its sun
and the drone's sky; see "Missions" in docs/ARCHITECTURE.md."""
import math
import random

from .builders import comp, json_compact, mesh_renderer, obj, place, png

# ---------------------------------------------------------------- textures

def _lattice(seed, cells):
    rnd = random.Random(seed)
    return [[rnd.random() for _ in range(cells)] for _ in range(cells)]


def _smooth(grid, cells, u, v):
    """Value noise that wraps at the picture's edges, so the ground tiles without seams."""
    x, y = u * cells, v * cells
    x0, y0 = int(x) % cells, int(y) % cells
    x1, y1 = (x0 + 1) % cells, (y0 + 1) % cells
    fx, fy = x - int(x), y - int(y)
    fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    top = grid[y0][x0] * (1 - fx) + grid[y0][x1] * fx
    bottom = grid[y1][x0] * (1 - fx) + grid[y1][x1] * fx
    return top * (1 - fy) + bottom * fy


def ground_noise(size=128):
    octaves = [(_lattice(11 + i, c), c, w) for i, (c, w) in enumerate([(4, 0.5), (8, 0.3), (32, 0.2)])]

    def pixel(x, y):
        u, v = x / size, y / size
        n = sum(_smooth(g, c, u, v) * w for g, c, w in octaves)
        g = int(205 + 50 * n)
        return (g, g, g, 255)
    return pixel


def furrows(size=64):
    """Rows of a ploughed or planted field."""
    def pixel(x, y):
        g = 190 + int(55 * (0.5 + 0.5 * math.cos(x / size * math.tau * 8)))
        return (g, g, g, 255)
    return pixel


def ripples(size=128):
    grid = _lattice(5, 8)

    def pixel(x, y):
        n = _smooth(grid, 8, x / size, y / size)
        g = int(200 + 55 * (0.5 + 0.5 * math.sin((y / size + 0.3 * n) * math.tau * 6)))
        return (g, g, min(255, g + 10), 255)
    return pixel


# ---------------------------------------------------------------- props

def part(name, mesh, pos, scale, material, rot=None):
    t = {"position": list(pos), "scale": list(scale)}
    if rot:
        t["rotation"] = list(rot)
    return obj(name, [mesh_renderer(mesh, material)], transform=t)


def solid(size, center):
    return comp("BoxCollider", {"size": list(size), "center": list(center)})


def at(pos, rot=None, scale=None):
    t = {"position": [round(c, 2) for c in pos]}
    if rot is not None:
        t["rotation"] = [0, round(rot, 1), 0]
    if scale is not None:
        t["scale"] = [round(scale, 2)] * 3
    return t


def props():
    """Scenery pieces; buildings are solid (shots stop on them), plants and rocks are not."""
    return [
        obj("Tree", tag="Scene", children=[
            part("Trunk", "Cylinder", (0, 1.6, 0), (0.7, 1.6, 0.7), "RangeTrunk"),
            part("Crown", "Sphere", (0, 4.4, 0), (4.2, 3.6, 4.2), "RangeTree")]),
        obj("Fir", tag="Scene", children=[
            part("Trunk", "Cylinder", (0, 1.2, 0), (0.6, 1.2, 0.6), "RangeTrunk"),
            part("Lower", "Cone", (0, 3.4, 0), (4.0, 3.2, 4.0), "PineGreen"),
            part("Upper", "Cone", (0, 6.0, 0), (2.8, 2.6, 2.8), "PineGreen")]),
        obj("Palm", tag="Scene", children=[
            part("Trunk", "Cylinder", (0, 3.5, 0), (0.5, 3.5, 0.5), "PalmTrunk"),
            part("Fronds", "Sphere", (0, 7.2, 0), (5.5, 1.2, 5.5), "PalmGreen")]),
        obj("Bush", tag="Scene", children=[part("Leaves", "Sphere", (0, 0.8, 0), (2.6, 1.6, 2.6), "RangeFoliage")]),
        obj("Boulder", tag="Scene", children=[part("Stone", "Sphere", (0, 0.6, 0), (3.2, 1.8, 2.6), "RockGrey")]),
        obj("Dune", tag="Scene", children=[part("Sand", "Sphere", (0, 0, 0), (36, 5, 22), "GroundDune")]),
        obj("House", tag="Metal", comps=[solid((8, 5, 7), (0, 2.5, 0))], children=[
            part("Walls", "Box", (0, 2.2, 0), (8, 4.4, 7), "WallWhite"),
            part("Roof", "Box", (0, 4.7, 0), (8.8, 0.6, 7.8), "RangeRoof"),
            part("Door", "Box", (0, 1.1, 3.52), (1.4, 2.2, 0.05), "Wood")]),
        obj("Hut", tag="Metal", comps=[solid((5, 3.5, 5), (0, 1.75, 0))], children=[
            part("Walls", "Box", (0, 1.4, 0), (5, 2.8, 5), "Wood"),
            part("Roof", "Cone", (0, 3.6, 0), (7, 1.6, 7), "Thatch")]),
        obj("Barn", tag="Metal", comps=[solid((12, 7, 18), (0, 3.5, 0))], children=[
            part("Walls", "Box", (0, 3, 0), (12, 6, 18), "WallBrick"),
            part("Roof", "Box", (0, 6.4, 0), (13, 0.8, 19), "RoofGrey")]),
        obj("Block", tag="Metal", comps=[solid((14, 18, 14), (0, 9, 0))], children=[
            part("Tower", "Box", (0, 9, 0), (14, 18, 14), "WallConcrete"),
            part("Windows", "Box", (0, 9.5, 0), (14.1, 14, 12), "WindowDark"),
            part("Rim", "Box", (0, 18.2, 0), (14.6, 0.6, 14.6), "RoofGrey")]),
        obj("Shop", tag="Metal", comps=[solid((10, 6, 8), (0, 3, 0))], children=[
            part("Walls", "Box", (0, 3, 0), (10, 6, 8), "WallSand"),
            part("Awning", "Box", (0, 3.2, 4.6), (9, 0.2, 1.6), "AwningRed"),
            part("Roof", "Box", (0, 6.2, 0), (10.4, 0.4, 8.4), "RoofGrey")]),
        obj("Warehouse", tag="Metal", comps=[solid((30, 10, 16), (0, 5, 0))], children=[
            part("Walls", "Box", (0, 4.5, 0), (30, 9, 16), "RangeSteel"),
            part("Roof", "Box", (0, 9.3, 0), (31, 0.8, 17), "RoofGrey"),
            part("Gate", "Box", (0, 3.5, 8.02), (8, 7, 0.05), "WindowDark")]),
        obj("Hangar", tag="Metal", comps=[solid((36, 14, 30), (0, 7, 0))], children=[
            part("Shell", "Cylinder", (0, 0, 0), (36, 15, 28), "RangeSteel", rot=(90, 0, 0)),
            part("Door", "Box", (0, 5, 14.1), (22, 10, 0.1), "WindowDark")]),
        obj("Control Tower", tag="Metal", comps=[solid((6, 20, 6), (0, 10, 0))], children=[
            part("Shaft", "Cylinder", (0, 8, 0), (4, 8, 4), "WallConcrete"),
            part("Cab", "Box", (0, 17.5, 0), (8, 3, 8), "CarGlass"),
            part("Top", "Box", (0, 19.3, 0), (8.6, 0.6, 8.6), "RoofGrey")]),
        obj("Factory", tag="Metal", comps=[solid((34, 12, 22), (0, 6, 0))], children=[
            part("Hall", "Box", (0, 6, 0), (34, 12, 22), "WallBrick"),
            part("Roof", "Box", (0, 12.3, 0), (35, 0.6, 23), "RoofGrey"),
            part("Chimney", "Cylinder", (12, 16, -6), (2.6, 16, 2.6), "WallConcrete"),
            part("Chimney Cap", "Cylinder", (12, 32.2, -6), (3, 0.4, 3), "Charred")]),
        obj("Fuel Tanks", tag="Metal", comps=[solid((20, 8, 8), (0, 4, 0))], children=[
            part("Tank A", "Cylinder", (-6, 3.5, 0), (7, 3.5, 7), "MissileWhite"),
            part("Tank B", "Cylinder", (6, 3.5, 0), (7, 3.5, 7), "MissileWhite"),
            part("Pipe", "Box", (0, 1, 0), (12, 0.6, 0.6), "SteelGrey")]),
        obj("Containers", tag="Metal", comps=[solid((14, 6, 6), (0, 3, 0))], children=[
            part("Box A", "Box", (-3.6, 1.4, 0), (6.4, 2.8, 2.6), "RangeRust"),
            part("Box B", "Box", (3.6, 1.4, 0.2), (6.4, 2.8, 2.6), "ContainerBlue"),
            part("Box C", "Box", (0, 4.2, 0), (6.4, 2.8, 2.6), "RangeRust")]),
        obj("Crane", tag="Metal", comps=[solid((4, 24, 4), (0, 12, 0))], children=[
            part("Mast", "Box", (0, 11, 0), (2.4, 22, 2.4), "CraneYellow"),
            part("Jib", "Box", (0, 22.5, 8), (1.6, 1.6, 26), "CraneYellow"),
            part("Hook", "Box", (0, 16, 18), (0.3, 12, 0.3), "TetherCable")]),
        obj("Pier", tag="Road", comps=[solid((10, 1, 40), (0, 0.5, 0))], children=[
            part("Deck", "Box", (0, 0.6, 0), (10, 0.5, 40), "Wood"),
            part("Post L", "Box", (-4.6, 0.2, 19), (0.8, 1.2, 0.8), "RangeTrunk"),
            part("Post R", "Box", (4.6, 0.2, 19), (0.8, 1.2, 0.8), "RangeTrunk")]),
        obj("Bridge", tag="Road", comps=[solid((14, 1, 40), (0, 1, 0))], children=[
            part("Deck", "Box", (0, 1, 0), (14, 0.6, 40), "RangeConcrete"),
            part("Rail L", "Box", (-6.8, 1.8, 0), (0.4, 1, 40), "SteelGrey"),
            part("Rail R", "Box", (6.8, 1.8, 0), (0.4, 1, 40), "SteelGrey")]),
        obj("Ridge", tag="Terrain", comps=[solid((24, 22, 90), (0, 11, 0))], children=[
            part("Wall", "Box", (0, 10, 0), (24, 20, 90), "GroundRedRock"),
            part("Crest", "Box", (0, 20.5, 0), (20, 1.4, 86), "RockRed")]),
        obj("Field", tag="Scene", children=[part("Crop", "Box", (0, 0.04, 0), (40, 0.05, 30), "FieldCrop")]),
        obj("Pond", tag="Scene", children=[part("Water", "Cylinder", (0, 0.03, 0), (30, 0.02, 22), "Water")]),
        obj("Tent", tag="Metal", comps=[solid((6, 3, 5), (0, 1.5, 0))], children=[
            part("Canvas", "Cone", (0, 1.6, 0), (6, 3.2, 5), "TentOlive")]),
        obj("Sandbags", tag="Scene", children=[
            part("Front", "Box", (0, 0.5, 2), (5, 1, 1), "Sandbag"),
            part("Left", "Box", (-2.5, 0.5, 0), (1, 1, 4), "Sandbag"),
            part("Right", "Box", (2.5, 0.5, 0), (1, 1, 4), "Sandbag")]),
        obj("Fence", tag="Scene", children=[part("Rail", "Box", (0, 0.9, 0), (0.3, 1.8, 30), "Wood")]),
        obj("Checkpoint", tag="Metal", comps=[solid((3.4, 3.4, 3.4), (-9, 1.7, 0))], children=[
            part("Booth", "Box", (-9, 1.5, 0), (3.2, 3, 3.2), "WallWhite"),
            part("Booth Roof", "Box", (-9, 3.15, 0), (3.8, 0.3, 3.8), "RoofGrey"),
            part("Post", "Box", (-6.6, 0.6, 0), (0.5, 1.2, 0.5), "SteelGrey"),
            part("Boom", "Box", (0, 1.1, 0), (13, 0.3, 0.3), "AwningRed"),
            part("Sandbags L", "Box", (-13, 0.5, 1.5), (5, 1, 1.2), "Sandbag"),
            part("Sandbags R", "Box", (9, 0.5, 1.5), (5, 1, 1.2), "Sandbag"),
            part("Flag Pole", "Cylinder", (-10.5, 4, -1.2), (0.12, 4, 0.12), "SteelGrey"),
            part("Flag", "Box", (-11.4, 7.2, -1.2), (1.6, 1, 0.05), "FriendFlag")]),
        obj("Boat Wreck", tag="Scene", children=[
            part("Hull", "Box", (0, 0.4, 0), (5, 1.6, 14), "BoatHull", rot=(0, 0, 8)),
            part("Cabin", "Box", (0, 1.8, -2), (3.4, 2, 4), "WallWhite", rot=(0, 0, 8))]),
    ]


# ---------------------------------------------------------------- maps

class Scatter:
    """Seeded placements, kept apart from roads, water and each other."""

    def __init__(self, seed, keep_out=()):
        self.rnd = random.Random(seed)
        self.keep_out = list(keep_out)  # (x0, z0, x1, z1) boxes
        self.taken = []

    def free(self, x, z, gap):
        if any(x0 <= x <= x1 and z0 <= z <= z1 for x0, z0, x1, z1 in self.keep_out):
            return False
        return all((x - tx) ** 2 + (z - tz) ** 2 >= (gap + tg) ** 2 for tx, tz, tg in self.taken)

    def points(self, n, area, gap=6.0, tries=40):
        x0, z0, x1, z1 = area
        out = []
        for _ in range(n):
            for _ in range(tries):
                x, z = self.rnd.uniform(x0, x1), self.rnd.uniform(z0, z1)
                if self.free(x, z, gap):
                    self.taken.append((x, z, gap))
                    out.append((x, z))
                    break
        return out

    def plants(self, kinds, n, area, gap=6.0, sizes=(0.8, 1.3)):
        return [place(self.rnd.choice(kinds), transform=at((x, 0, z), self.rnd.uniform(0, 360),
                                                            self.rnd.uniform(*sizes)))
                for x, z in self.points(n, area, gap)]


def strip(name, center, size, material, tag="Road", y=0.05, rot=0):
    """A flat band on the ground: a road, a runway, a river."""
    t = {"position": [center[0], y, center[1]], "scale": [size[0], 0.1, size[1]]}
    if rot:
        t["rotation"] = [0, rot, 0]
    return obj(name, [mesh_renderer("Box", material)], transform=t, tag=tag)


def water(name, center, size, material="Water"):
    t = {"position": [center[0], 0.04, center[1]], "scale": [size[0] / 10, 1, size[1] / 10]}
    return obj(name, [mesh_renderer("Plane", material)], transform=t, tag="Scene")


def houses(kind, spots, material=None):
    out = []
    for x, z, rot in spots:
        o = place(kind, transform=at((x, 0, z), rot))
        if material:
            o["overrides"] = [{"path": "Roof", "component": "MeshRenderer", "fields": {"sharedMaterials": [material]}}]
        out.append(o)
    return out


def map_template(name, ground, sun_color, sun_intensity, children, sun_angle=(55, -35, 0)):
    """A map root: the sun, the shared sound source the units play on, the ground and the
    map's own pieces. The ground is far larger than the drone's reach, so no edge shows."""
    base = [
        obj("Sun", [comp("Light", {"lightType": "Directional", "color": list(sun_color) + [1],
                                   "intensity": sun_intensity})],
            transform={"position": [0, 50, 0], "rotation": list(sun_angle)}),
        obj("SoundsSource", [comp("AudioSource", {"playOnAwake": False})]),
        obj("Ground", [mesh_renderer("Plane", ground), comp("TerrainCollider")],
            transform={"scale": [80, 1, 80]}, tag="Terrain"),
    ]
    return obj(name, children=base + children)


def farmland():
    s = Scatter(101, keep_out=[(-10, -400, 10, 400), (-400, 52, 400, 68)])
    kids = [strip("Road", (0, 0), (12, 800), "DirtRoad"), strip("Lane", (0, 60), (800, 9), "DirtRoad")]
    for i, (x, z, w, d, mat) in enumerate([(-45, -10, 50, 36, "FieldCrop"), (-45, 100, 60, 50, "FieldGreen"),
                                           (55, 20, 60, 40, "FieldGreen"), (70, 110, 50, 40, "FieldCrop"),
                                           (-110, 40, 40, 60, "FieldCrop"), (120, -60, 50, 40, "FieldCrop")]):
        kids.append(place("Field", "Field %d" % i, transform={"position": [x, 0, z], "scale": [w / 40, 1, d / 30]},
                          overrides=[{"path": "Crop", "component": "MeshRenderer", "fields": {"sharedMaterials": [mat]}}]))
        s.keep_out.append((x - w / 2, z - d / 2, x + w / 2, z + d / 2))
    farm = [(24, -30, 90), (24, -46, 90), (-24, 78, 0), (30, 78, 180), (-140, -80, 30), (140, 150, 200)]
    kids += houses("House", [(x, z, r) for x, z, r in farm])
    kids.append(place("Barn", transform=at((36, -8, 0), 0)))
    kids.append(place("Barn", transform=at((-130, 120, 0), 90)))
    for x, z, _ in farm:
        s.keep_out.append((x - 8, z - 8, x + 8, z + 8))
    s.keep_out += [(28, -20, 44, 4), (-142, 110, -118, 130)]
    kids.append(place("Pond", transform=at((-60, -70, 0))))
    s.keep_out.append((-76, -82, -44, -58))
    # Hedgerows along the lane and scattered copses.
    kids += [place("Tree", transform=at((x, 0, 70), 0, 0.9 + 0.1 * (i % 3))) for i, x in enumerate(range(-190, 200, 24)) if abs(x) > 14]
    kids += s.plants(["Tree", "Tree", "Bush"], 70, (-220, -220, 220, 260), gap=7)
    return map_template("Map Farmland", "GroundMeadow", (1, 0.95, 0.85), 1.0, kids)


def desert():
    s = Scatter(202, keep_out=[(-400, 12, 400, 28), (-6, -400, 6, 12)])
    kids = [strip("Highway", (0, 20), (800, 14), "RangeRoad"), strip("Track", (0, -190), (8, 420), "DirtRoad")]
    kids += [strip("Line %d" % i, (x, 20), (10, 0.4), "RunwayMark", y=0.11) for i, x in enumerate(range(-200, 220, 25))]
    village = [(60, 50, 0), (76, 56, 90), (58, 70, 180), (80, 74, 90), (-90, -40, 30), (-76, -52, 120)]
    kids += houses("House", village, "WallSand")
    for x, z, _ in village:
        s.keep_out.append((x - 9, z - 9, x + 9, z + 9))
    kids.append(place("Pond", transform=at((-70, 80, 0), 0, 1.2)))
    s.keep_out.append((-90, 66, -50, 94))
    kids += [place("Palm", transform=at((-70 + 24 * math.cos(a), 0, 80 + 18 * math.sin(a)), a * 40, 1.0))
             for a in [i * 0.7 for i in range(9)]]
    kids += [place("Dune", transform=at((x, -2, z), r)) for x, z, r in
             [(-150, 150, 20), (120, 150, -30), (-160, -120, 60), (150, -100, 10), (10, 200, 90), (-20, -200, 0)]]
    kids += s.plants(["Boulder", "Boulder", "Bush"], 55, (-220, -220, 220, 240), gap=8, sizes=(0.7, 1.8))
    return map_template("Map Desert", "GroundSand", (1, 0.93, 0.78), 1.15, kids, (60, -20, 0))


def town():
    s = Scatter(303)
    kids = []
    for i, x in enumerate([-70, 0, 70]):
        kids.append(strip("Avenue %d" % i, (x, 40), (12, 700), "RangeRoad"))
    for i, z in enumerate([-40, 40, 120]):
        kids.append(strip("Street %d" % i, (0, z), (700, 10), "RangeRoad"))
    kids.append(strip("Square", (35, 80), (46, 60), "Paving", y=0.06))
    kinds = ["Block", "House", "Shop", "Block", "Shop", "House"]
    n = 0
    for cx in [-105, -35, 35, 105]:
        for cz in [-80, 0, 80, 160]:
            if (cx, cz) == (35, 80):
                continue  # the market square
            for dx, dz in [(-14, -14), (14, 14), (14, -14)] if n % 2 else [(-14, 14), (14, -14)]:
                kids.append(place(kinds[n % len(kinds)], transform=at((cx + dx, 0, cz + dz), 90 * (n % 4))))
                n += 1
    kids += [place("Tree", transform=at((x + 8, 0, z), 0, 0.7)) for x in [-70, 0, 70] for z in range(-160, 230, 30)]
    kids += s.plants(["Tree", "Bush"], 20, (-260, -230, -150, 260), gap=8)
    kids += s.plants(["Tree", "Bush"], 20, (150, -230, 260, 260), gap=8)
    return map_template("Map Town", "GroundPaved", (1, 0.96, 0.9), 1.0, kids)


def harbor():
    s = Scatter(404, keep_out=[(-400, 60, 400, 400), (-400, 20, 400, 36)])
    kids = [water("Sea", (0, 250), (800, 380)), strip("Quay", (0, 56), (800, 10), "RangeConcrete", tag="Metal", y=0.2),
            strip("Harbour Road", (0, 28), (800, 10), "RangeRoad")]
    kids += [place("Pier", transform=at((x, 0, 80), 0)) for x in (-90, -30, 60)]
    kids += [place("Warehouse", transform=at((x, 0, 2), 0)) for x in (-120, -70, 40, 100)]
    kids += [place("Crane", transform=at((x, 0, 50), 0)) for x in (-50, 20, 130)]
    kids += [place("Containers", transform=at((x, 0, z), r)) for x, z, r in
             [(-10, 8, 0), (-16, -12, 90), (74, -14, 0), (150, 10, 90), (-150, -16, 0)]]
    kids += [place("Boat Wreck", transform=at((x, 0, z), r)) for x, z, r in [(-150, 110, 30), (170, 150, -60)]]
    kids += houses("House", [(x, -60, r) for x, r in [(-100, 0), (-70, 90), (20, 0), (90, 180), (130, 90)]])
    kids += s.plants(["Tree", "Palm", "Bush"], 40, (-220, -230, 220, -80), gap=8)
    return map_template("Map Harbor", "GroundSand", (1, 0.95, 0.88), 1.05, kids)


def snow():
    s = Scatter(505, keep_out=[(-8, -400, 8, 400), (20, 50, 100, 120)])
    kids = [strip("Road", (0, 0), (12, 800), "Tarmac"), water("Frozen Lake", (60, 85), (70, 60), "WaterIce")]
    cabins = [(-30, -20, 0), (-30, 4, 180), (30, -50, 90), (-80, 110, 30), (110, -120, 200)]
    kids += houses("House", cabins, "RoofSnow")
    for x, z, _ in cabins:
        s.keep_out.append((x - 8, z - 8, x + 8, z + 8))
    kids += s.plants(["Fir", "Fir", "Fir", "Boulder"], 110, (-230, -230, 230, 260), gap=6, sizes=(0.8, 1.5))
    return map_template("Map Snow", "GroundSnow", (0.9, 0.95, 1.0), 0.95, kids, (40, -50, 0))


def jungle():
    s = Scatter(606, keep_out=[(-400, 58, 400, 84), (-8, -400, 8, 58), (-40, -40, 40, 30)])
    kids = [water("River", (0, 71), (800, 24)), place("Bridge", transform=at((0, 0, 71), 0)),
            strip("Trail", (0, -150), (10, 420), "DirtRoad"), strip("Far Trail", (0, 200), (10, 240), "DirtRoad")]
    kids += [place("Hut", transform=at((x, 0, z), r)) for x, z, r in
             [(-24, -10, 0), (-18, 14, 90), (22, -14, 45), (26, 12, 180), (0, 24, 0)]]
    kids += s.plants(["Tree", "Tree", "Palm", "Bush"], 150, (-240, -240, 240, 270), gap=5, sizes=(0.9, 1.6))
    return map_template("Map Jungle", "GroundJungle", (1, 0.97, 0.85), 0.9, kids)


def airfield():
    s = Scatter(707, keep_out=[(40, -400, 80, 400), (-60, -10, 40, 6), (-120, -80, 20, -20)])
    kids = [strip("Runway", (60, 0), (30, 420), "Tarmac"), strip("Taxiway", (-10, -2), (100, 10), "Tarmac"),
            strip("Apron", (-50, -50), (120, 50), "RangeConcrete")]
    kids += [strip("Mark %d" % i, (60, z), (1.2, 14), "RunwayMark", y=0.11) for i, z in enumerate(range(-190, 200, 30))]
    kids += [place("Hangar", transform=at((x, 0, -90), 0)) for x in (-100, -55, -10)]
    kids += [place("Control Tower", transform=at((10, 0, 20), 0)), place("Fuel Tanks", transform=at((-90, 0, 20), 0))]
    kids += [place("Fence", transform=at((x, 0, z), r)) for x, z, r in [(100, -150, 0), (100, -120, 0), (100, 120, 0), (100, 150, 0)]]
    kids += s.plants(["Bush", "Boulder", "Tree"], 45, (-230, -230, 230, 260), gap=9)
    return map_template("Map Airfield", "GroundSteppe", (1, 0.95, 0.82), 1.05, kids)


def canyon():
    s = Scatter(808, keep_out=[(-45, -400, 45, 400)])
    kids = [strip("Road", (0, 0), (10, 800), "DirtRoad")]
    kids += [place("Ridge", transform=at((x, 0, z), r)) for x, z, r in
             [(-70, -140, 5), (-80, -50, -8), (-66, 40, 10), (-84, 130, -4), (-60, 210, 6),
              (72, -150, -6), (66, -60, 6), (84, 30, -10), (70, 120, 4), (78, 210, -6)]]
    kids += [place("Tent", transform=at((x, 0, z), r)) for x, z, r in [(-22, 40, 0), (-22, 52, 0), (22, 46, 90)]]
    kids += s.plants(["Boulder", "Boulder", "Bush"], 60, (-40, -230, 40, 260), gap=9, sizes=(0.6, 1.6))
    kids += s.plants(["Boulder"], 30, (-240, -230, 240, 260), gap=14, sizes=(1.5, 3))
    return map_template("Map Canyon", "GroundRedRock", (1, 0.88, 0.72), 1.1, kids, (50, 20, 0))


def industrial():
    s = Scatter(909, keep_out=[(-400, -8, 400, 8), (-60, 20, 60, 120)])
    kids = [strip("Rail A", (0, -2), (800, 1.2), "SteelGrey", y=0.15), strip("Rail B", (0, 2), (800, 1.2), "SteelGrey", y=0.15),
            strip("Ballast", (0, 0), (800, 9), "RockGrey", y=0.06), strip("Yard Road", (-90, 60), (10, 500), "RangeRoad")]
    kids += [place("Factory", transform=at((x, 0, z), r)) for x, z, r in [(-40, -50, 0), (60, -50, 0), (120, 140, 90), (-150, 110, 90)]]
    kids += [place("Fuel Tanks", transform=at((x, 0, z), r)) for x, z, r in [(140, 40, 90), (-140, -120, 0), (20, 150, 0)]]
    kids += [place("Containers", transform=at((x, 0, z), r)) for x, z, r in [(-60, 30, 0), (50, 30, 90), (0, 110, 0), (80, 100, 0)]]
    kids += [place("Warehouse", transform=at((x, 0, z), r)) for x, z, r in [(-30, 180, 0), (150, -130, 90)]]
    kids += s.plants(["Bush", "Boulder"], 30, (-230, -230, 230, 260), gap=10)
    return map_template("Map Industrial", "GroundAsh", (0.95, 0.9, 0.85), 0.9, kids, (45, -60, 0))


MAPS = [farmland, desert, town, harbor, snow, jungle, airfield, canyon, industrial]


# ---------------------------------------------------------------- unit groups

def point(name, pos, oid):
    return {"name": name, "id": oid, "transform": {"position": list(pos)}}


def unit(template, name, pos, fields=None, rot=None):
    o = place(template, name, transform=at(pos, rot))
    if fields:
        o["overrides"] = [{"path": "", "component": "EnemyAI", "fields": fields}]
    return o


_routes = [0]


def route(prefix, name, points):
    """Way-points as children of a holder; ids are numbered across the file, where they must be unique."""
    _routes[0] += 1
    ids = ["%s%d_%d" % (prefix, _routes[0], i) for i in range(len(points))]
    holder = obj(name, children=[point("%s %d" % (name, i), p, ids[i]) for i, p in enumerate(points)])
    return holder, ids


def on_route(ids, start=0):
    """A patrol over the route's points, beginning at `start` (units sit on their first point)."""
    order = ids[start:] + ids[:start]
    return {"patrol": [{"ref": i} for i in order]}


def groups():
    _routes[0] = 0
    g = []
    # Standing squads: soldiers around a point, facing out.
    for n in (2, 3, 4):
        g.append(obj("Squad %d" % n, children=[
            unit("Soldier", "Soldier %d" % i, (round(5 * math.cos(i * math.tau / n), 1), 0, round(5 * math.sin(i * math.tau / n), 1)),
                 rot=90 - math.degrees(i * math.tau / n)) for i in range(n)]))
    # A patrol walking a square, each man starting at his own corner.
    holder, ids = route("pp", "Patrol Route", [(-12, 0, -12), (12, 0, -12), (12, 0, 12), (-12, 0, 12)])
    g.append(obj("Patrol 2", children=[holder] + [unit("Soldier", "Soldier %d" % i, (0, 0, 0), on_route(ids, 2 * i)) for i in range(2)]))
    holder, ids = route("pp", "Patrol Route", [(-12, 0, -12), (12, 0, -12), (12, 0, 12), (-12, 0, 12)])
    g.append(obj("Patrol 3", children=[holder] + [unit("Soldier", "Soldier %d" % i, (0, 0, 0), on_route(ids, i)) for i in range(3)]))
    # Rocket teams: their rockets fly at the drone and crack its glass.
    g.append(obj("Rocket Pair", children=[place("Sandbags", transform=at((0, 0, 0)))] +
                 [unit("RocketSoldier", "Rocket Soldier %d" % i, (-4 + 8 * i, 0, 0), rot=180) for i in range(2)]))
    # Tank columns: each tank drives the road forwards and back, a gap apart.
    for n in (2, 3):
        kids = []
        for i in range(n):
            holder, ids = route("c%d_" % i, "Column Route %d" % i, [(0, 0, -18 * i), (0, 0, 200 - 18 * i)])
            kids += [holder, unit("Tank", "Tank %d" % i, (0, 0, -18 * i), on_route(ids))]
        g.append(obj("Tank Column %d" % n, children=kids))
    # Parked tanks side by side.
    g.append(obj("Tank Park", children=[unit("Tank", "Tank %d" % i, (-9 + 9 * i, 0, 0)) for i in range(3)]))
    # Helicopters circling a square, one or two at opposite corners.
    sq = [(-40, 18, -40), (40, 18, -40), (40, 18, 40), (-40, 18, 40)]
    holder, ids = route("ho", "Orbit", sq)
    g.append(obj("Heli Orbit", children=[holder, unit("Helicopter", "Helicopter", sq[0], on_route(ids))]))
    holder, ids = route("ho", "Orbit", sq)
    g.append(obj("Heli Pair", children=[holder] + [unit("Helicopter", "Helicopter %d" % i, sq[2 * i], on_route(ids, 2 * i)) for i in range(2)]))
    # A jet on a wide racetrack.
    track = [(-140, 30, -60), (140, 30, -60), (140, 30, 150), (-140, 30, 150)]
    holder, ids = route("jt", "Racetrack", track)
    g.append(obj("Jet Pass", children=[holder, unit("Jet", "Jet", track[0], on_route(ids))]))
    holder, ids = route("jt", "Racetrack", track)
    g.append(obj("Jet Pair", children=[holder] + [unit("Jet", "Jet %d" % i, track[2 * i], on_route(ids, 2 * i)) for i in range(2)]))
    return g


# ---------------------------------------------------------------- objective units

def lock_mark(height):
    return obj("LockMark", active=False, transform={"position": [0, height, 0]}, children=[
        part("Arrow", "Cone", (0, 0, 0), (1.6, 1.6, 1.6), "LockRed", rot=(180, 0, 0)),
        part("Ring", "Cylinder", (0, 1.4, 0), (2.6, 0.05, 2.6), "LockRed")])


def enemy(fields, lockable=True):
    f = {"DeathSound": "explosion"}
    if lockable:
        f["Lock_UI"] = {"path": "./LockMark"}
    f.update(fields)
    return comp("EnemyAI", f)


def objective_units():
    """The units a level script names (captain, tower, store, boat) and the vehicles and
    traps of the later missions."""
    captain = obj("Captain", tag="Human", transform={"scale": [2, 2, 2]}, comps=[
        solid((2.2, 3, 2.2), (0, 1.5, 0)),
        enemy({"moveSpeed": 2.0, "Human": True, "scoreValue": 1000, "MyDestroyEffect": "SoldierDown", "Loop": True,
               "Rotationspeed": 1.0})], children=[
        part("Coat", "Capsule", (0, 1.1, 0), (0.95, 0.75, 0.95), "OfficerCoat"),
        part("Head", "Sphere", (0, 2.3, 0), (0.6, 0.6, 0.6), "Skin"),
        part("Beret", "Cylinder", (0, 2.62, 0), (0.7, 0.12, 0.7), "EnemyRed"),
        part("Sash", "Box", (0, 1.4, 0.42), (0.9, 0.18, 0.1), "CraneYellow"),
        part("Flag Pole", "Cylinder", (-0.6, 2.4, -0.3), (0.06, 1.4, 0.06), "SteelGrey"),
        part("Flag", "Box", (-0.95, 3.4, -0.3), (0.7, 0.45, 0.03), "EnemyRed"),
        lock_mark(4.4)])
    legs = [part("Leg %d" % i, "Cylinder", (x, 12, z), (0.6, 12, 0.6), "SteelGrey")
            for i, (x, z) in enumerate([(-2.4, -2.4), (2.4, -2.4), (2.4, 2.4), (-2.4, 2.4)])]
    braces = [part("Brace %d" % i, "Box", (0, 4 + 6 * i, 0), (5.4, 0.35, 5.4), "SteelGrey") for i in range(4)]
    tower = obj("Radio Tower", tag="Enemy", comps=[
        solid((6, 30, 6), (0, 15, 0)),
        enemy({"moveSpeed": 0, "scoreValue": 2000, "MyDestroyEffect": "BunkerWreck"})],
        children=legs + braces + [
            part("Cabin", "Box", (0, 25, 0), (4, 3, 4), "RangeRust"),
            part("Antenna", "Cylinder", (0, 30, 0), (0.25, 4, 0.25), "SteelGrey"),
            part("Beacon", "Sphere", (0, 34.2, 0), (1, 1, 1), "FuseRed"),
            lock_mark(37)])
    mast = obj("Signal Mast", tag="Scene", children=[
        part("Base", "Box", (0, 1, 0), (8, 2, 8), "RangeConcrete"),
        part("Shaft", "Cylinder", (0, 14, 0), (1.6, 13, 1.6), "WallWhite"),
        part("Band", "Cylinder", (0, 18, 0), (1.7, 1.2, 1.7), "EnemyRed"),
        part("Dish", "Box", (0, 26, 1), (6, 2.6, 0.3), "RadarGreen", rot=(-20, 0, 0)),
        part("Beacon", "Sphere", (0, 28.4, 0), (1, 1, 1), "FuseRed")])
    ruin = obj("Mast Ruin", tag="Particle", active=False, children=[
        part("Rubble", "Box", (0, 1, 0), (9, 2, 9), "Charred"),
        part("Fallen Shaft", "Cylinder", (10, 1.2, 2), (1.6, 11, 1.6), "WallWhite", rot=(0, 0, 88)),
        obj("Smoke", [comp("ParticleSystem", {"emissionRate": 30, "startLifetime": 4, "startSpeed": 5, "startSize": 5,
                                               "startColor": [0.25, 0.25, 0.25, 0.45], "coneAngle": 12, "maxParticles": 200})],
            transform={"position": [0, 2, 0], "rotation": [-90, 0, 0]}),
        obj("Fire", [comp("ParticleSystem", {"emissionRate": 50, "startLifetime": 0.9, "startSpeed": 4, "startSize": 2.5,
                                              "startColor": [1, 0.5, 0.08, 1], "coneAngle": 20, "maxParticles": 150})],
            transform={"position": [0, 1.5, 0], "rotation": [-90, 0, 0]})])
    crates = [part("Crate %d" % i, "Box", (x, 0.8, z), (1.6, 1.6, 1.6), "MenuCrate") for i, (x, z) in
              enumerate([(-6, 6), (-4, 6.4), (-6, 8), (6, 6.5), (7.6, 6)])]
    store = obj("Weapon Store", tag="Enemy", comps=[
        solid((14, 6, 10), (0, 3, 0)),
        enemy({"moveSpeed": 0, "scoreValue": 1500, "MyDestroyEffect": "BunkerWreck"})], children=[
        part("Hall", "Box", (0, 2.6, 0), (14, 5.2, 10), "TentOlive"),
        part("Roof", "Cylinder", (0, 5.2, 0), (10, 7, 9), "RoofGrey", rot=(0, 0, 90)),
        part("Door", "Box", (0, 2, 5.02), (5, 4, 0.05), "WindowDark"),
        part("Mark", "Box", (0, 4.4, 5.05), (2.6, 0.9, 0.05), "CraneYellow")] + crates + [lock_mark(11)])
    riders = [place("Soldier", "Soldier %d" % i, transform=at((x, 1.2, z), 0, 0.85)) for i, (x, z) in
              enumerate([(-1.2, 3), (1.2, 0.5), (-1.2, -2)])]
    riders += [place("RocketSoldier", "Rocket Soldier %d" % i, transform=at((x, 1.2, z), 0, 0.85)) for i, (x, z) in
               enumerate([(1.2, 3.2), (1.2, -2.4)])]
    boat = obj("Assault Boat", comps=[
        comp("EnemyAI", {"moveSpeed": 3, "Loop": False, "Rotationspeed": 0.3, "scoreValue": 0})], children=[
        part("Hull", "Box", (0, 0.5, 0), (5, 1.4, 13), "BoatHull"),
        part("Bow", "Cylinder", (0, 0.5, 6.4), (5, 0.7, 3), "BoatHull"),
        part("Wheelhouse", "Box", (0, 2.2, -4.4), (3, 2, 2.6), "WallWhite"),
        obj("Wake", [comp("ParticleSystem", {"emissionRate": 40, "startLifetime": 1.5, "startSpeed": 2, "startSize": 2,
                                              "startColor": [0.9, 0.95, 1, 0.5], "coneAngle": 30, "maxParticles": 100})],
            transform={"position": [0, 0.2, -6.8], "rotation": [0, 180, 0]})] + riders)
    wheels = [part("Wheel %d" % i, "Cylinder", (x, 0.55, z), (1.1, 0.25, 1.1), "DarkRubber", rot=(0, 0, 90))
              for i, (x, z) in enumerate([(-1.5, 1.7), (1.5, 1.7), (-1.5, -1.7), (1.5, -1.7)])]
    jeep = obj("Jeep", tag="Tank", comps=[
        solid((3.4, 2.6, 5.6), (0, 1.3, 0)),
        enemy({"moveSpeed": 8, "scoreValue": 300, "MyDestroyEffect": "TankWreck", "Loop": False, "Rotationspeed": 0.4})],
        children=[part("Body", "Box", (0, 1.1, 0), (3, 1, 5.2), "EnemyArmour"),
                  part("Bonnet", "Box", (0, 1.5, 1.6), (2.8, 0.4, 1.8), "EnemyArmour"),
                  part("Frame", "Box", (0, 2.3, -0.4), (2.8, 0.15, 2.4), "Track"),
                  part("Gun", "Box", (0, 2.6, -1.2), (0.25, 0.25, 2), "Track")] + wheels + [lock_mark(4.5)])
    truck = obj("Shield Truck", tag="Sheild", comps=[
        solid((4.4, 4.4, 9), (0, 2.2, 0)),
        enemy({"moveSpeed": 3.5, "scoreValue": 800, "MyDestroyEffect": "TankWreck", "Loop": False, "Rotationspeed": 0.3},
              lockable=False)],
        children=[part("Cab", "Box", (0, 1.8, 3.2), (3.8, 2.6, 2.4), "TankDark"),
                  part("Box", "Box", (0, 2.2, -1.2), (4.2, 3.4, 6), "SteelGrey"),
                  part("Plate L", "Box", (-2.25, 2, -1), (0.2, 3, 6.6), "TankOlive"),
                  part("Plate R", "Box", (2.25, 2, -1), (0.2, 3, 6.6), "TankOlive"),
                  part("Plough", "Box", (0, 1, 4.6), (4.4, 1.6, 0.4), "TankOlive", rot=(20, 0, 0))] +
        [part("Wheel %d" % i, "Cylinder", (x, 0.6, z), (1.2, 0.3, 1.2), "DarkRubber", rot=(0, 0, 90))
         for i, (x, z) in enumerate([(-2, 3), (2, 3), (-2, -3), (2, -3)])])
    # A mine whose blast kills a friendly tank standing on it (the friendly tank dies of "Grenad").
    blast = obj("Mine Blast", tag="Grenad", comps=[
        comp("SphereCollider", {"radius": 5}), comp("Rigidbody", {"mass": 1, "useGravity": False}),
        comp("RemoveAfter", {"lifetime": 0.3})], children=[place("Blast", "Blast")])
    deadly = obj("Deadly Mine", tag="Untagged", comps=[
        comp("BoxCollider", {"size": [2.6, 1.0, 2.6], "center": [0, 0.7, 0], "isTrigger": True}),
        comp("MinesAI", {"MyDestroyEffect": "Mine Blast"})], children=[
        part("Casing", "Cylinder", (0, 0.12, 0), (1.8, 0.12, 1.8), "MineGrey"),
        part("Fuse", "Sphere", (0, 0.3, 0), (0.4, 0.22, 0.4), "FuseRed"),
        part("Flag", "Box", (0.9, 0.9, 0), (0.05, 0.5, 0.6), "FuseRed")])
    # What a lost friendly post leaves: a wreck, and the mission fails 7 s later.
    lost = obj("Post Lost", tag="Particle", comps=[comp("LevelFailed")], children=[place("TankWreck", "Wreck")])
    return [captain, tower, mast, ruin, store, boat, jeep, truck, blast, deadly, lost]


def mine_row():
    return obj("Mine Row", children=[place("Deadly Mine", "Mine %d" % i, transform=at((0, 0, 10 * i))) for i in range(4)])


def outpost():
    """A friendly post the enemy gunners shoot at: losing it fails the mission 7 s later."""
    post = place("FriendlyTank", "Friendly Post", overrides=[
        {"path": "", "component": "FreindTankAI", "fields": {"MyDestroyEffect": "Post Lost", "Health_bullet": 0.04}},
        {"path": "HealthCanvas/EscortBar/EscortLabel", "component": "Text", "fields": {"text": "OUTPOST"}}])
    return obj("Outpost", children=[post, place("Sandbags", transform=at((0, 0, 6), 0, 1.6)),
                                    place("Tent", transform=at((-8, 0, -2), 90))])


def bazaar():
    """Three bombers at the edges of a crowded square (the countdown mission)."""
    _routes[0] += 1
    ring = [(round(14 * math.cos(a * math.tau / 8), 1), 0, round(14 * math.sin(a * math.tau / 8), 1)) for a in range(8)]
    bombers = [(-26, 0, 8), (24, 0, 12), (2, 0, -27)]
    stalls = [(-20, 0, 5), (19, 0, 9), (2, 0, -21)]  # one stall inside each danger zone
    pts = ring + [(0, 0, 0)] + stalls
    ids = ["bz%d_%d" % (_routes[0], i) for i in range(len(pts))]
    walk = {"patrol": [{"ref": i} for i in ids]}
    people = [place("Civilian", "Civilian %d" % i, transform=at(ring[(i * 3) % 8]),
                    overrides=[{"path": "", "component": "CrowdAI", "fields": walk}]) for i in range(8)]
    return obj("Bazaar", children=[
        obj("Bazaar Points", children=[point("Bazaar Point %d" % i, p, ids[i]) for i, p in enumerate(pts)])] +
        [place("Bomber", "Bomber %d" % i, transform=at(b)) for i, b in enumerate(bombers)] + people +
        [place("Shop", transform=at((x, 0, z), r)) for x, z, r in [(-30, -22, 45), (32, -20, -45), (-6, 32, 180), (34, 34, 200)]])


def outputs():
    return {
        "textures/GroundNoise.png": png(128, 128, ground_noise()),
        "textures/Furrows.png": png(64, 64, furrows()),
        "textures/Ripples.png": png(128, 128, ripples()),
        "templates/Scenery.json": json_compact({"templates": props()}, 160),
        "templates/Maps.json": json_compact({"templates": [m() for m in MAPS]}, 160),
        "templates/Units.json": json_compact({"templates": objective_units()}, 160),
        "templates/Groups.json": json_compact({"templates": groups() + [mine_row(), outpost(), bazaar()]}, 160),
    }
