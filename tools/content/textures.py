"""The interface pictures: the drone's crosshairs, markers, glass cracks and icons, the
carousels' page dots, and the game's own icon for the desktop (icons/)."""
import math
import random

from .builders import json_compact, png


def crosshair(x, y, s=128):
    c = s / 2 - 0.5
    d = math.hypot(x - c, y - c)
    on = abs(d - 40) < 2 or (abs(x - c) < 1.5 and 12 < abs(y - c) < 56) or \
        (abs(y - c) < 1.5 and 12 < abs(x - c) < 56) or d < 2.5
    return (255, 255, 255, 255) if on else (0, 0, 0, 0)


def cockpit(x, y, s=128):
    c = s / 2 - 0.5
    on = (abs(x - c) < 1.5 and abs(y - c) < 30) or (abs(y - c) < 1.5 and abs(x - c) < 30) or \
        abs(max(abs(x - c), abs(y - c)) - 50) < 1.5 and min(abs(x - c), abs(y - c)) > 30
    return (120, 255, 140, 255) if on else (0, 0, 0, 0)


def brackets(x, y, s=64):
    m = max(abs(x - 31.5), abs(y - 31.5))
    edge = abs(m - 29) < 2.5 and min(abs(x - 31.5), abs(y - 31.5)) > 12
    return (255, 60, 40, 255) if edge else (0, 0, 0, 0)


def diamond(x, y, s=64):
    d = abs(x - 31.5) + abs(y - 31.5)
    if abs(d - 22) < 3:
        return (255, 70, 50, 255)
    return (255, 70, 50, 70) if d < 22 else (0, 0, 0, 0)


def arrow(x, y, s=64):
    # A rocket seen from above, pointing up the picture.
    u, v = x - 31.5, y - 31.5
    body = abs(u) < 5 and -20 < v < 22
    head = v <= -20 and abs(u) < (v + 34) * 0.6
    fins = 14 < v < 24 and abs(u) < 12
    if body or head or fins:
        return (255, 150, 30, 255)
    if math.hypot(u, v) < 30 and math.hypot(u, v) > 27:
        return (255, 60, 40, 255)
    return (0, 0, 0, 0)


def crack(seed):
    rnd = random.Random(seed)
    lines = []
    for _ in range(7):
        x, y = rnd.uniform(80, 176), rnd.uniform(80, 176)
        a = rnd.uniform(0, math.tau)
        for _ in range(6):
            a += rnd.uniform(-0.6, 0.6)
            nx, ny = x + math.cos(a) * rnd.uniform(14, 30), y + math.sin(a) * rnd.uniform(14, 30)
            lines.append((x, y, nx, ny))
            x, y = nx, ny

    # Only lines closer than 3 pixels change a pixel, so each 16-pixel cell keeps the lines whose
    # box, grown by 3, reaches it; that is most of the time the picture takes to draw.
    cells = {}
    for seg in lines:
        ax, ay, bx, by = seg
        for cx in range(int((min(ax, bx) - 3) // 16), int((max(ax, bx) + 3) // 16) + 1):
            for cy in range(int((min(ay, by) - 3) // 16), int((max(ay, by) + 3) // 16) + 1):
                cells.setdefault((cx, cy), []).append(seg)

    def near(px, py):
        best = 9.0
        for (ax, ay, bx, by) in cells.get((px // 16, py // 16), ()):
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
            best = min(best, math.hypot(px - ax - t * dx, py - ay - t * dy))
        return best

    def pixel(x, y):
        d = near(x, y)
        if d < 1.2:
            return (240, 250, 255, 230)
        if d < 3.0:
            return (200, 220, 235, 90)
        return (0, 0, 0, 0)
    return pixel


def dot(s):
    """A white disc, its rim smoothed over one pixel: the page markers of the carousels."""
    c = s / 2 - 0.5

    def pixel(x, y):
        a = max(0.0, min(1.0, s / 2 - 0.3 - math.hypot(x - c, y - c)))
        return (255, 255, 255, int(a * 255))
    return pixel


def noise(x, y):
    v = (x * 73856093 ^ y * 19349663) % 256
    band = 40 if (y // 6) % 2 else 0
    return (v, v, min(255, v + band), 200)


def smooth(d):
    """Coverage of a pixel whose centre is `d` pixels inside an edge (negative: outside)."""
    return max(0.0, min(1.0, d + 0.5))


def blend(under, over, a):
    return tuple(u + (o - u) * a for u, o in zip(under, over))


def app_icon(s):
    """A drone seen from above, amber on a dark rounded square: the game's desktop icon."""
    k = s / 256.0
    c = s / 2 - 0.5
    back, amber, dark = (16, 22, 31), (250, 168, 30), (120, 74, 10)

    def pixel(x, y):
        u, v = (x - c) / k, (y - c) / k  # in the 256-pixel design
        # Rounded square: 16 units of margin, corners of radius 44.
        qx, qy = max(abs(u) - 84, 0), max(abs(v) - 84, 0)
        inside = (44 - math.hypot(qx, qy)) * k
        if inside <= -0.5:
            return (0, 0, 0, 0)
        col = back
        # Four arms on the diagonals, a rotor ring at the end of each.
        for sx, sy in ((1, 1), (1, -1), (-1, 1), (-1, -1)):
            along = (u * sx + v * sy) / math.sqrt(2)
            across = abs(u * sy - v * sx) / math.sqrt(2)
            if 0 < along < 78:
                col = blend(col, amber, smooth((7 - across) * k))
            r = math.hypot(u - sx * 58, v - sy * 58)
            col = blend(col, amber, smooth((6 - abs(r - 30)) * k))
            col = blend(col, dark, smooth((9 - r) * k))
        r = math.hypot(u, v)
        col = blend(col, amber, smooth((26 - r) * k))
        col = blend(col, back, smooth((9 - math.hypot(u, v + 8)) * k))  # the camera's lens
        return tuple(int(round(ch)) for ch in col) + (int(round(255 * smooth(inside))),)
    return pixel


def outputs():
    files = {
        "textures/Crosshair.png": png(128, 128, crosshair),
        "textures/CrosshairCockpit.png": png(128, 128, cockpit),
        "textures/LockMark.png": png(64, 64, brackets),
        "textures/EnemyMarker.png": png(64, 64, diamond),
        "textures/RocketIcon.png": png(64, 64, arrow),
    }
    for i in range(3):
        files["textures/GlassCrack%d.png" % (i + 1)] = png(256, 256, crack(i + 7))
    files["textures/BrokenScreen.png"] = png(64, 64, noise)
    files["textures/Dot.png"] = png(20, 20, dot(20))
    files["textures/DotSmall.png"] = png(12, 12, dot(12))
    for size in (256, 64):
        files["icons/korvessa-%d.png" % size] = png(size, size, app_icon(size))
    files["textures/UiAtlas.png"], cells = atlas()
    files["sprites.json"] = json_compact({"sprites": SPRITES + [
        {"name": n, "texture": "UiAtlas", "region": r} for n, r in cells]})
    return files


# Pictures of their own, and the atlas's cells; a region is [x, y, width, height] in the
# picture's pixels, y down from its top.
SPRITES = [
    {"name": "PageDot", "texture": "DotSmall", "region": [0, 0, 12, 12]},
    {"name": "PageDotOn", "texture": "Dot", "region": [0, 0, 20, 20]},
    {"name": "GlassCrack1", "texture": "GlassCrack1", "region": [0, 0, 256, 256]},
    {"name": "GlassCrack2", "texture": "GlassCrack2", "region": [0, 0, 256, 256]},
    {"name": "GlassCrack3", "texture": "GlassCrack3", "region": [0, 0, 256, 256]},
    {"name": "BrokenScreen", "texture": "BrokenScreen", "region": [0, 0, 64, 64]},
    {"name": "RocketIcon", "texture": "RocketIcon", "region": [0, 0, 64, 64]},
]


# ---------------------------------------------------------------- the interface's icon atlas
# Every icon of the interface is a 64-pixel cell of one picture, textures/UiAtlas.png, so the
# interface draws them all from one texture; sprites.json names each cell. Icons are drawn
# from signed distances (negative inside), which gives smooth edges at any size.

CELL = 64
ATLAS_COLUMNS = 8

WHITE = (255, 255, 255)
GOLD = (250, 190, 40)
GOLD_DARK = (170, 110, 10)
GREEN = (70, 190, 90)
GREEN_DARK = (30, 110, 50)


def d_circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def d_ring(cx, cy, r, w):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - w / 2


def d_box(cx, cy, hw, hh, round_=0.0):
    def d(x, y):
        qx, qy = abs(x - cx) - hw + round_, abs(y - cy) - hh + round_
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - round_
    return d


def d_segment(ax, ay, bx, by, w):
    def d(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - w / 2
    return d


def d_polygon(points):
    def d(x, y):
        best, inside = 1e9, False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            best = min(best, math.hypot(x - ax - t * dx, y - ay - t * dy))
            if (ay > y) != (by > y) and x < ax + (y - ay) * dx / dy:
                inside = not inside
        return -best if inside else best
    return d


def d_union(*ds):
    return lambda x, y: min(d(x, y) for d in ds)


def d_cut(a, b):
    """a without b."""
    return lambda x, y: max(a(x, y), -b(x, y))


def icon(*layers):
    """Layers of (distance, colour) drawn over each other, later on top."""
    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        r = g = b = a = 0.0
        for dist, col in layers:
            cov = max(0.0, min(1.0, 0.5 - dist(px, py)))
            if cov <= 0:
                continue
            # "over": the new layer covers what is under it by its coverage
            na = cov + a * (1 - cov)
            if na > 0:
                r = (col[0] * cov + r * a * (1 - cov)) / na
                g = (col[1] * cov + g * a * (1 - cov)) / na
                b = (col[2] * cov + b * a * (1 - cov)) / na
            a = na
        return (int(round(r)), int(round(g)), int(round(b)), int(round(a * 255)))
    return pixel


def star(cx, cy, r_out, r_in, points=5, turn=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = turn + i * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return d_polygon(pts)


def hsv_wheel(x, y):
    u, v = x + 0.5 - 32, y + 0.5 - 32
    d = math.hypot(u, v)
    cov = max(0.0, min(1.0, 0.5 - (abs(d - 19) - 9)))
    h = (math.atan2(v, u) / math.tau) % 1.0
    i, f = int(h * 6), h * 6 - int(h * 6)
    q, t = 1 - f, f
    rgb = [(1, t, 0), (q, 1, 0), (0, 1, t), (0, q, 1), (t, 0, 1), (1, 0, q)][i % 6]
    return tuple(int(255 * c) for c in rgb) + (int(cov * 255),)


def icons():
    """Name -> pixel function of one 64-pixel cell; y runs down the picture."""
    c = 32
    lens = d_polygon([(6, 32), (20, 20), (32, 17), (44, 20), (58, 32), (44, 44), (32, 47), (20, 44)])
    return {
        # currencies
        "IconCoin": icon((d_circle(c, c, 26), GOLD_DARK), (d_circle(c, c, 22), GOLD),
                         (star(c, c, 13, 6), GOLD_DARK)),
        "IconMoney": icon((d_box(c, c, 28, 17, 4), GREEN_DARK), (d_box(c, c, 25, 14, 3), GREEN),
                          (d_circle(c, c, 8), GREEN_DARK), (d_circle(c, c, 5), GREEN)),
        # the HUD's counters
        "IconSoldier": icon((d_circle(c, 15, 9), WHITE),
                            (d_polygon([(16, 58), (20, 30), (44, 30), (48, 58)]), WHITE)),
        "IconTank": icon((d_box(c, 42, 27, 9, 4), WHITE), (d_box(26, 29, 12, 7, 3), WHITE),
                         (d_segment(34, 28, 60, 20, 5), WHITE),
                         (d_box(c, 42, 21, 3, 1.5), (60, 60, 60))),
        "IconHeli": icon((d_box(26, 36, 16, 10, 9), WHITE), (d_segment(36, 36, 60, 30, 5), WHITE),
                         (d_segment(6, 16, 50, 16, 4), WHITE), (d_segment(26, 16, 26, 28, 4), WHITE),
                         (d_segment(14, 52, 40, 52, 4), WHITE)),
        "IconJet": icon((d_polygon([(32, 4), (37, 24), (60, 44), (60, 50), (37, 42), (36, 52), (44, 60),
                                    (20, 60), (28, 52), (27, 42), (4, 50), (4, 44), (27, 24)]), WHITE)),
        "IconRpg": icon((d_circle(24, 15, 8), WHITE), (d_polygon([(10, 58), (14, 30), (34, 30), (38, 58)]), WHITE),
                        (d_segment(12, 40, 60, 16, 7), WHITE)),
        "IconTimer": icon((d_ring(c, 35, 22, 6), WHITE), (d_box(c, 8, 7, 3, 1), WHITE),
                          (d_segment(c, 35, c, 21, 4), WHITE), (d_segment(c, 35, 42, 40, 4), WHITE)),
        "IconScore": icon((star(c, 34, 28, 12), GOLD)),
        "IconEnergy": icon((d_polygon([(38, 4), (12, 36), (30, 36), (24, 60), (52, 26), (34, 26)]), GOLD)),
        "IconLock": icon((d_cut(d_ring(c, 26, 14, 7), d_box(c, 40, 30, 12)), WHITE),
                         (d_box(c, 42, 22, 16, 4), WHITE), (d_circle(c, 38, 5), (40, 40, 40)),
                         (d_box(c, 46, 2.5, 6), (40, 40, 40))),
        # weapons
        "IconGun": icon(*[(d_union(d_box(x, 38, 5, 16, 2), d_circle(x, 22, 5)), WHITE) for x in (16, 32, 48)]),
        "IconMissile": icon((d_segment(12, 52, 46, 18, 10), WHITE),
                            (d_polygon([(41, 13), (58, 6), (51, 23)]), WHITE),
                            (d_polygon([(6, 42), (20, 42), (10, 56)]), WHITE),
                            (d_polygon([(22, 58), (22, 44), (8, 54)]), WHITE)),
        "IconRocket": icon((d_box(c, 30, 8, 18, 7), WHITE), (d_polygon([(24, 16), (32, 2), (40, 16)]), WHITE),
                           (d_polygon([(24, 36), (12, 50), (24, 48)]), WHITE),
                           (d_polygon([(40, 36), (52, 50), (40, 48)]), WHITE),
                           (d_polygon([(27, 49), (32, 62), (37, 49)]), GOLD)),
        "IconTarget": icon((d_ring(c, c, 16, 4), WHITE), (d_segment(c, 4, c, 22, 4), WHITE),
                           (d_segment(c, 42, c, 60, 4), WHITE), (d_segment(4, c, 22, c, 4), WHITE),
                           (d_segment(42, c, 60, c, 4), WHITE), (d_circle(c, c, 4), WHITE)),
        # drone controls
        "IconVision": icon((d_cut(lens, d_circle(c, c, 12)), WHITE), (d_circle(c, c, 7), WHITE)),
        "IconNight": icon((d_cut(d_circle(30, 32, 24), d_circle(42, 24, 20)), WHITE)),
        "IconFocus": icon((d_ring(27, 27, 16, 6), WHITE), (d_segment(39, 39, 56, 56, 9), WHITE),
                          (d_segment(20, 27, 34, 27, 4), WHITE), (d_segment(27, 20, 27, 34, 4), WHITE)),
        "IconTick": icon((d_circle(c, c, 27), (60, 170, 80)),
                         (d_union(d_segment(17, 33, 28, 44, 7), d_segment(28, 44, 47, 21, 7)), WHITE)),
        "IconSound": icon((d_polygon([(8, 24), (20, 24), (34, 10), (34, 54), (20, 40), (8, 40)]), WHITE),
                          (d_cut(d_ring(34, 32, 14, 5), d_box(22, 32, 14, 30)), WHITE),
                          (d_cut(d_ring(34, 32, 24, 5), d_box(22, 32, 14, 30)), WHITE)),
        "IconMusic": icon((d_circle(18, 48, 9), WHITE), (d_circle(46, 42, 9), WHITE),
                          (d_segment(25, 48, 25, 12, 5), WHITE), (d_segment(53, 42, 53, 6, 5), WHITE),
                          (d_polygon([(23, 10), (55, 4), (55, 14), (23, 20)]), WHITE)),
        # vision modes
        "ModePreFilters": icon((d_box(24, 24, 16, 16, 3), (150, 150, 150)), (d_box(32, 32, 16, 16, 3), (200, 200, 200)),
                               (d_box(40, 40, 16, 16, 3), WHITE)),
        "ModePosterize": icon(*[(d_box(10 + 11 * i, 58 - 7 * (i + 1), 4.5, 7 * (i + 1), 1), WHITE) for i in range(5)]),
        "ModeThermal": icon((d_circle(c, c, 26), (60, 40, 200)), (d_circle(c, c, 19), (220, 40, 60)),
                            (d_circle(c, c, 12), (250, 160, 30)), (d_circle(c, c, 5), (255, 250, 200))),
        "ModeBlueprint": icon((d_box(c, c, 26, 26, 3), (40, 90, 200)),
                              *[(d_segment(10 + 11 * i, 8, 10 + 11 * i, 56, 2), WHITE) for i in range(5)],
                              *[(d_segment(8, 10 + 11 * i, 56, 10 + 11 * i, 2), WHITE) for i in range(5)]),
        "ModeHSV": hsv_wheel,
        "ModeNeon": icon((d_union(*[d_segment(x0, y0, x1, y1, 5) for (x0, y0, x1, y1) in
                                    [(6, 44, 18, 20), (18, 20, 30, 44), (30, 44, 42, 20), (42, 20, 56, 44)]]),
                          (80, 255, 200))),
        "ModeThreshold": icon((d_circle(c, c, 26), WHITE), (d_cut(d_circle(c, c, 22), d_box(16, c, 16, 30)), (20, 20, 20))),
        "ModeBCS": icon((d_circle(c, c, 11), GOLD),
                        *[(d_segment(c + 17 * math.cos(a), c + 17 * math.sin(a), c + 26 * math.cos(a),
                                     c + 26 * math.sin(a), 5), GOLD) for a in [i * math.tau / 8 for i in range(8)]]),
    }


def atlas():
    """The atlas picture and the sprites naming its cells (pixels, y down from the top)."""
    drawn = icons()
    names = list(drawn)
    rows = (len(names) + ATLAS_COLUMNS - 1) // ATLAS_COLUMNS
    w, h = ATLAS_COLUMNS * CELL, rows * CELL

    def pixel(x, y):
        i = (y // CELL) * ATLAS_COLUMNS + x // CELL
        return drawn[names[i]](x % CELL, y % CELL) if i < len(names) else (0, 0, 0, 0)
    regions = [(n, [(i % ATLAS_COLUMNS) * CELL, (i // ATLAS_COLUMNS) * CELL, CELL, CELL])
               for i, n in enumerate(names)]
    return png(w, h, pixel), regions
