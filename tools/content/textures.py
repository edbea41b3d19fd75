"""The interface pictures: the drone's crosshairs, markers, glass cracks and icons, and the
carousels' page dots."""
import math
import random

from .builders import png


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
    return files
