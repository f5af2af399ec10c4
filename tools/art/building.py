"""The tower the game is played in: sky, street, tower shell with lobby and elevator, the plot
sprites (empty, locked, scaffolds) and, per shop kind, the shop room (back wall, frame, sign).
Sizes follow building_layout (PX pixels per world unit); shop rooms are drawn in layout pixels.
"""
import random

from artkit import *
import building_layout as L
from scene_kit import cloud, tree

KIND_COLOUR = {"HotPotShop": RED, "ShoppingShop": MINT, "MilkTeaShop": ORANGE, "CoutureShop": PLUM,
               "ToyShop": BLUE, "PetShop": GOLD, "GymShop": BLUE, "KtvShop": PLUM, "MovieShop": RED}
KIND_WALL = {"HotPotShop": PEACH, "ShoppingShop": CREAM, "MilkTeaShop": SAND, "CoutureShop": PEACH,
             "ToyShop": SKY, "PetShop": CREAM, "GymShop": SAND, "KtvShop": PLUM, "MovieShop": PLUM}


def _wy(top, y):
    """World y to picture y for a picture whose top edge is world y `top`."""
    return (top - y) * L.PX


def _wx(left, x):
    return (x - left) * L.PX


# --- backdrop ------------------------------------------------------------------------------------

def sky():
    w, h = L.SKY_W * L.PX, L.BG_SIZE[1] * L.PX
    top = L.BG_CENTRE[1] + L.BG_SIZE[1] / 2
    # The clouds keep their places over the camera box; the wider sky adds a few on each side.
    inset = (L.SKY_W - L.BG_SIZE[0]) / 2 * L.PX
    defs = vgradient("day", [(0, SKY), (0.75, CREAM), (1, CREAM)])
    b = [rect(0, 0, w, h, "url(#day)")]
    for cx, cy, s in ((260, 500, 1.3), (1700, 900, 1.1), (420, 1700, 0.9), (1800, 2300, 1.0), (300, 2900, 0.8)):
        b += cloud(inset + cx, cy, s, WHITE, 0.85)
    for cx, cy, s in ((500, 700, 1.0), (900, 1900, 0.8), (w - 600, 600, 1.2), (w - 1000, 1500, 0.9)):
        b += cloud(cx, cy, s, WHITE, 0.85)
    ground = _wy(top, L.GROUND)
    for (x, y, bw, bh), windows in _city():
        b.append(rect(x, y, bw, bh, BLUE, op=0.35))
        for wx, wy in windows:
            b.append(rect(wx, wy, 26, 40, WHITE, rx=4, op=0.45))
    b.append(rect(0, ground, w, h - ground, PLUM))
    return svg(int(w), int(h), b, defs)


def _city():
    """The backdrop city behind the tower, the same every run: per block, its box (x, y, w, h) and
    the top-left corners of its windows, in sky picture pixels."""
    w = L.SKY_W * L.PX
    ground = _wy(L.BG_CENTRE[1] + L.BG_SIZE[1] / 2, L.GROUND)
    rnd = random.Random(7)
    blocks = []
    x = -20
    while x < w:
        bw, bh = rnd.randint(160, 300), rnd.randint(500, 1300)
        windows = []
        blocks.append(((x, ground - bh, bw, bh + 10), windows))
        for wy in range(int(ground - bh + 40), int(ground - 40), 90):
            for wx in range(int(x + 30), int(x + bw - 40), 60):
                if rnd.random() < 0.4:
                    windows.append((wx, wy))
        x += bw + rnd.randint(0, 40)
    return blocks


def city_lights():
    """The city's lit windows at night, laid exactly over the sky's windows: about two in three glow
    Gold with a soft halo; the rest stay dark. Drawn untinted over the night sky."""
    w, h = L.SKY_W * L.PX, L.BG_SIZE[1] * L.PX
    rnd = random.Random(11)
    b = []
    for wx, wy in (p for _, windows in _city() for p in windows):
        if rnd.random() < 0.65:
            b.append(rect(wx - 10, wy - 10, 46, 60, GOLD, rx=12, op=0.22))
            b.append(rect(wx, wy, 26, 40, GOLD, rx=4, op=0.95))
            b.append(rect(wx + 4, wy + 4, 8, 14, WHITE, rx=3, op=0.45))
    return svg(int(w), int(h), b)


def room_glow():
    """The warm light of a half-floor room at night: a ceiling lamp, its cone and the pool it lights
    on the floor, all Gold glow over the room. Sized to a half plot."""
    w, h = L.HALF_W * L.PX, L.FLOOR_H * L.PX
    cx = w / 2
    b = [
        # the whole room a little warmer
        rect(20, 20, w - 40, h - 40, GOLD, rx=16, op=0.10),
        # the cone under the lamp
        poly([(cx - 40, 44), (cx + 40, 44), (cx + 230, h - 40), (cx - 230, h - 40)], GOLD, op=0.16),
        # the pool on the floor
        ellipse(cx, h - 44, 250, 30, GOLD, op=0.30),
        # the lamp's halo and the lamp
        ellipse(cx, 40, 120, 44, GOLD, op=0.28),
        ellipse(cx, 40, 62, 22, GOLD, op=0.45),
        rect(cx - 40, 26, 80, 22, GOLD, rx=11, stroke=INK, sw=4),
        rect(cx - 26, 31, 30, 8, WHITE, rx=4, op=0.55),
    ]
    return svg(int(w), int(h), b)


def street():
    """Pavement and road under the tower, from the lobby floor down to the bottom of the camera box."""
    w = L.SKY_W * L.PX
    bottom = L.BG_CENTRE[1] - L.BG_SIZE[1] / 2
    h = (L.GROUND - bottom) * L.PX
    pave = 3.0 * L.PX
    b = [rect(0, 0, w, pave, SAND), rect(0, 0, w, 10, INK, op=0.25)]
    for x in range(0, int(w) + 200, 120):
        b.append(line(x, 12, x - 30, pave - 4, INK, 4, op=0.18))
    b.append(rect(0, pave - 6, w, 36, CREAM, stroke=INK, sw=6))
    road = pave + 30
    b.append(rect(0, road, w, h - road, BLUE))
    b.append(rect(0, road, w, h - road, INK, op=0.2))
    for x in range(-40, int(w), 320):
        b.append(rect(x, road + 2.2 * L.PX, 180, 22, CREAM, rx=11, op=0.7))
    b.append(rect(0, road + 5.6 * L.PX, w, h - road - 5.6 * L.PX, INK, op=0.25))
    for x in range(0, int(w), 200):
        b.append(rect(x + 20, road + 6.4 * L.PX, 120, 60, CREAM, rx=10, op=0.2))
    return svg(int(w), int(h), b)


# --- the tower -----------------------------------------------------------------------------------

def tower():
    left, top = L.TOWER_X0, L.ROOF_TOP
    w = (L.TOWER_X1 - L.TOWER_X0) * L.PX
    h = (L.ROOF_TOP - L.GROUND) * L.PX
    X = lambda x: _wx(left, x)  # noqa: E731
    Y = lambda y: _wy(top, y)  # noqa: E731
    b = []
    body_top = Y(L.ROOF)
    b.append(rect(12, body_top + 14, w - 24, h - body_top - 14, INK, op=0.25))
    b.append(rect(6, body_top, w - 12, h - body_top, SAND, stroke=INK, sw=8))
    # interiors of the plot strip, dark until a plot sprite or a shop covers them
    for k in range(1, L.FLOORS + 1):
        b.append(rect(X(L.PLOT_X0), Y(L.floor_bottom(k) + L.FLOOR_H), (L.PLOT_X1 - L.PLOT_X0) * L.PX,
                      L.FLOOR_H * L.PX, PLUM))
    # elevator shaft: glass column with rails, a door and a lamp on every floor
    sx, sw_ = X(L.SHAFT_X0), (L.SHAFT_X1 - L.SHAFT_X0) * L.PX
    b.append(rect(sx, body_top + 20, sw_, Y(L.GROUND) - body_top - 20, SKY, stroke=INK, sw=6))
    b.append(rect(sx + 20, body_top + 20, sw_ * 0.25, Y(L.GROUND) - body_top - 20, WHITE, op=0.3))
    for rx_ in (sx + 40, sx + sw_ - 40):
        b.append(line(rx_, body_top + 24, rx_, Y(L.GROUND) - 4, INK, 5, op=0.5))
    for k in range(0, L.FLOORS + 1):
        fb = Y(L.floor_bottom(k))
        dw, dh = sw_ - 70, 6.2 * L.PX
        dx = sx + 35
        # the doorway; its two sliding leaves are sprites of their own (door_leaf), animated
        b.append(rect(dx - 8, fb - dh - 8, dw + 16, dh + 8, CREAM, rx=12, stroke=INK, sw=5))
        b.append(rect(dx, fb - dh, dw, dh, INK, rx=8, op=0.35))
        b.append(circle(dx + dw / 2, fb - dh - 26, 13, GOLD, INK, 4))
    # floor slabs
    for k in range(0, L.FLOORS + 1):
        yb = Y(L.floor_bottom(k) + (L.FLOOR_H if k else L.LOBBY_TOP - L.GROUND))
        b.append(rect(0, yb - 14, w, 28, CREAM, stroke=INK, sw=6))
    # lobby: cream hall, glass doors with an awning, plants, a bench
    ly0, ly1 = Y(L.LOBBY_TOP) + 14, Y(L.GROUND)
    b.append(rect(X(L.PLOT_X0), ly0, (L.PLOT_X1 - L.PLOT_X0) * L.PX, ly1 - ly0, CREAM))
    for i in range(0, 12):
        tx = X(L.PLOT_X0) + i * 110
        b.append(line(tx, ly1 - 60, tx + 40, ly1 - 4, INK, 3, op=0.15))
    b.append(rect(X(L.PLOT_X0), ly1 - 60, (L.PLOT_X1 - L.PLOT_X0) * L.PX, 60, SAND, op=0.7))
    dx0, dx1 = X(L.ENTRANCE_X - 4.2), X(L.ENTRANCE_X + 4.2)
    dtop = ly1 - 7.2 * L.PX
    b.append(rect(dx0 - 16, dtop - 16, dx1 - dx0 + 32, ly1 - dtop + 16, INK, rx=10))
    for j in range(2):
        px0 = dx0 + j * (dx1 - dx0) / 2
        b.append(rect(px0 + 6, dtop, (dx1 - dx0) / 2 - 12, ly1 - dtop - 4, SKY, stroke=INK, sw=5))
        b.append(path(f"M{px0 + 40:.0f} {dtop + 40:.0f} l60 -0 l-120 180", None, WHITE, 10,
                      extra='stroke-opacity="0.5"'))
        b.append(rect(px0 + ((dx1 - dx0) / 2 - 40 if j == 0 else 28), dtop + 2.6 * L.PX, 12, 70, GOLD, rx=6,
                      stroke=INK, sw=3))
    n = 8
    aw_w = dx1 - dx0 + 120
    ax = dx0 - 60
    step = aw_w / n
    ay = dtop - 120
    b.append(rect(ax, ay, aw_w, 80, WHITE, stroke=INK, sw=5))
    for i in range(0, n, 2):
        b.append(rect(ax + i * step, ay, step, 80, RED))
    for i in range(n):
        b.append(path(f"M{ax + i * step:.0f} {ay + 80} a{step / 2:.0f} 30 0 0 0 {step:.0f} 0 Z",
                      RED if i % 2 == 0 else WHITE, INK, 4))
    b.append(rect(ax, ay, aw_w, 80, None, stroke=INK, sw=5))
    for px_ in (X(L.PLOT_X0 + 2.2), X(L.PLOT_X1 - 6.0)):
        b += [rect(px_ - 50, ly1 - 110, 100, 100, ORANGE, rx=14, stroke=INK, sw=5),
              circle(px_ - 30, ly1 - 170, 55, MINT, INK, 5), circle(px_ + 30, ly1 - 190, 60, MINT, INK, 5),
              circle(px_, ly1 - 230, 55, MINT, INK, 5)]
    bx = X(L.PLOT_X1 - 10.5)
    b += [rect(bx, ly1 - 100, 200, 30, BLUE, rx=12, stroke=INK, sw=5),
          rect(bx + 20, ly1 - 70, 16, 66, INK), rect(bx + 164, ly1 - 70, 16, 66, INK)]
    # cornice and the roof sign (blank: the game may write on it)
    b.append(rect(-4, body_top - 30, w + 8, 60, RED, rx=12, stroke=INK, sw=7))
    sgw = 22 * L.PX
    sgx = (w - sgw) / 2
    b.append(rect(sgx + 40, 30, 20, body_top - 60, INK))
    b.append(rect(sgx + sgw - 60, 30, 20, body_top - 60, INK))
    b.append(rect(sgx, 14, sgw, body_top - 70, GOLD, rx=30, stroke=INK, sw=8))
    b.append(rect(sgx + 24, 36, sgw - 48, body_top - 114, RED, rx=20, stroke=INK, sw=5))
    for i in range(11):
        b.append(circle(sgx + 40 + i * (sgw - 80) / 10, 14 + (body_top - 70) - 16, 9, WHITE))
    b.append(star(sgx + 100, 100, 38, GOLD, INK))
    b.append(star(sgx + sgw - 100, 100, 38, GOLD, INK))
    return svg(int(w), int(h), b)


def elevator_car():
    w, h = 4.6 * L.PX, 6.6 * L.PX
    return svg(int(w), int(h), [
        rect(6, 6, w - 12, h - 12, WHITE, rx=16, stroke=INK, sw=6),
        rect(22, 26, w - 44, h - 70, SKY, rx=10, stroke=INK, sw=4),
        rect(30, 34, 30, h - 90, WHITE, op=0.45),
        rect(6, h - 40, w - 12, 34, GOLD, rx=8, stroke=INK, sw=5)])


def door_leaf():
    """One sliding leaf of an elevator door: tinted glass in a cream frame with a gold pull, see-through
    enough that the car and its riders show behind it."""
    w, h = L.DOOR_LEAF[0] * L.PX, L.DOOR_LEAF[1] * L.PX
    return svg(int(w), int(h), [
        rect(4, 4, w - 8, h - 8, CREAM, rx=8, stroke=INK, sw=5, op=0.95),
        rect(18, 18, w - 36, h - 36, SKY, rx=6, stroke=INK, sw=3, op=0.55),
        line(34, 40, 34 + w * 0.25, 40 + w * 0.4, WHITE, 8, op=0.7),
        rect(w - 30, h * 0.42, 10, h * 0.16, GOLD, rx=5, stroke=INK, sw=3)])


def street_tree():
    return svg(360, 420, [tree(180, 416, 1.0)])


# --- plots ---------------------------------------------------------------------------------------

def _dashes(x, y, w, h, col, sw, dash, gap):
    """A dashed rectangle outline drawn as short strokes (no dash arrays, so every renderer agrees)."""
    b = []
    for (x0, y0, x1, y1) in ((x, y, x + w, y), (x + w, y, x + w, y + h), (x + w, y + h, x, y + h), (x, y + h, x, y)):
        length = abs(x1 - x0) + abs(y1 - y0)
        n = int(length // (dash + gap))
        for i in range(n):
            t0 = (i * (dash + gap) + gap / 2) / length
            t1 = t0 + dash / length
            b.append(line(x0 + (x1 - x0) * t0, y0 + (y1 - y0) * t0, x0 + (x1 - x0) * t1, y0 + (y1 - y0) * t1,
                          col, sw))
    return b


def plot_empty(whole):
    w, h = (2 if whole else 1) * L.HALF_W * L.PX, L.FLOOR_H * L.PX
    b = [rect(0, 0, w, h, SAND), rect(0, h - 70, w, 70, PEACH), line(0, h - 70, w, h - 70, INK, 5, op=0.3)]
    for i in range(0, int(w), 160):
        b.append(rect(i + 30, 40, 100, 70, WHITE, rx=10, op=0.35))
    b += _dashes(36, 36, w - 72, h - 72 - 60, WHITE, 12, 56, 34)
    cx, cy = w / 2, h / 2 - 30
    b += [circle(cx, cy + 10, 110, INK, op=0.25), circle(cx, cy, 110, MINT, INK, 8),
          rect(cx - 16, cy - 66, 32, 132, WHITE, rx=16), rect(cx - 66, cy - 16, 132, 32, WHITE, rx=16)]
    return svg(int(w), int(h), b)


def plot_lock():
    """A padlock badge drawn over a locked plot (the plot sprite itself is tinted dark)."""
    return svg(200, 220, [
        ellipse(100, 206, 70, 12, INK, op=0.25),
        path("M52 100 V70 a48 48 0 0 1 96 0 V100", None, INK, 34),
        path("M52 100 V70 a48 48 0 0 1 96 0 V100", None, CREAM, 18),
        rect(26, 92, 148, 112, GOLD, rx=24, stroke=INK, sw=8),
        rect(40, 104, 120, 22, WHITE, rx=11, op=0.45),
        circle(100, 144, 16, INK), rect(92, 150, 16, 30, INK, rx=6)])


def fitment(whole):
    """Scaffold: poles, planks, cross braces, a safety net and striped tape across the front."""
    w, h = (2 if whole else 1) * L.HALF_W * L.PX, L.FLOOR_H * L.PX
    b = [rect(0, 0, w, h, SAND), rect(0, 0, w, h, INK, op=0.12)]
    b.append(rect(0, h - 60, w, 60, PEACH))
    bays = int(round(w / 220))
    bw = w / bays
    for i in range(bays):
        x0 = i * bw
        b.append(path(f"M{x0 + 20:.0f} {h - 80} L{x0 + bw - 20:.0f} {h * 0.52:.0f} M{x0 + 20:.0f} {h * 0.52:.0f} "
                      f"L{x0 + bw - 20:.0f} 40", None, ORANGE, 10))
    b.append(rect(0, 20, w, h * 0.5, BLUE, op=0.18))
    for i in range(bays + 1):
        px_ = min(max(i * bw, 18), w - 18)
        b.append(rect(px_ - 12, 8, 24, h - 16, GOLD, rx=8, stroke=INK, sw=5))
    for py in (h * 0.52, h - 60):
        b.append(rect(6, py - 18, w - 12, 36, ORANGE, rx=8, stroke=INK, sw=5))
        for i in range(int(w // 120)):
            b.append(line(40 + i * 120, py - 10, 40 + i * 120, py + 10, INK, 3, op=0.4))
    # striped tape
    ty, th = h * 0.32, 54
    b.append(rect(-4, ty, w + 8, th, GOLD, stroke=INK, sw=5))
    for i in range(-1, int(w // 70) + 2):
        x0 = i * 70
        b.append(poly([(x0, ty + th), (x0 + 34, ty), (x0 + 62, ty), (x0 + 28, ty + th)], INK))
    b.append(rect(-4, ty, w + 8, th, None, stroke=INK, sw=5))
    # cones and a bucket
    for cx in (70, w - 90):
        b += [poly([(cx - 36, h - 14), (cx, h - 120), (cx + 36, h - 14)], ORANGE, INK, 5),
              rect(cx - 24, h - 78, 48, 16, WHITE), rect(cx - 46, h - 20, 92, 14, ORANGE, rx=6, stroke=INK, sw=4)]
    bx = w / 2 - 40
    b += [path(f"M{bx} {h - 110} h80 l-10 96 h-60 Z", BLUE, INK, 5), ellipse(bx + 40, h - 110, 40, 10, CREAM, INK, 4)]
    return svg(int(w), int(h), b)


# --- shop rooms ----------------------------------------------------------------------------------

def back_wall(kind):
    big = kind in L.BIG_KINDS
    w, h = (1420 if big else 700), 460
    wall, col = KIND_WALL[kind], KIND_COLOUR[kind]
    dark = wall == PLUM
    b = [rect(0, 0, w, h, wall)]
    # a pattern on the wallpaper, one per kind family
    for i in range(0, w, 70):
        if kind in ("HotPotShop", "MovieShop", "ToyShop"):
            b.append(rect(i, 0, 34, h - 90, WHITE if not dark else BLUE, op=0.22))
        else:
            for j in range(40, h - 100, 80):
                b.append(circle(i + 35 + (j // 80 % 2) * 35, j, 8, WHITE if not dark else GOLD, op=0.3))
    b.append(rect(0, h - 120, w, 14, col, op=0.8))
    b.append(rect(0, h - 106, w, 106, SAND if not dark else BLUE))
    for i in range(0, w, 90):
        b.append(line(i, h - 106, i + 30, h, INK, 3, op=0.18))
    b.append(line(0, h - 106, w, h - 106, INK, 4, op=0.35))
    return svg(w, h, b)


def frame(kind):
    big = kind in L.BIG_KINDS
    w, h = (1440 if big else 720), 480
    col = KIND_COLOUR[kind]
    hole = rrect_d(22, 40, w - 44, h - 72, 14)
    outer = f"M0 0 H{w} V{h} H0 Z"
    b = [path(outer + " " + hole, CREAM, INK, 6, extra='fill-rule="evenodd"')]
    b.append(rect(0, 0, w, 40, col, stroke=INK, sw=6))
    for i in range(0, w, 48):
        b.append(rect(i + 6, 8, 24, 24, WHITE, rx=6, op=0.35))
    b.append(rect(0, h - 32, w, 32, SAND, stroke=INK, sw=6))
    for x in (0, w - 22):
        b.append(rect(x, 40, 22, h - 72, SAND, stroke=INK, sw=5))
    return svg(w, h, b)


EMBLEM = {}


def _emblem(kind, cx, cy):
    """A small picture that names the shop kind without words."""
    if kind == "HotPotShop":
        return [path(f"M{cx - 40} {cy - 6} h80 l-10 38 h-60 Z", INK), ellipse(cx, cy - 6, 40, 9, RED, INK, 3),
                path(f"M{cx - 12} {cy - 20} c-8 -8 8 -14 0 -24 M{cx + 12} {cy - 20} c-8 -8 8 -14 0 -24", None, WHITE, 5)]
    if kind == "ShoppingShop":
        return [rect(cx - 32, cy - 20, 64, 56, MINT, rx=8, stroke=INK, sw=4),
                path(f"M{cx - 16} {cy - 20} q16 -36 32 0", None, INK, 5)]
    if kind == "MilkTeaShop":
        return [path(f"M{cx - 26} {cy - 24} h52 l-8 62 h-36 Z", PEACH, INK, 4), line(cx + 6, cy - 46, cx - 2, cy - 10, RED, 6),
                circle(cx - 8, cy + 22, 5, INK), circle(cx + 8, cy + 26, 5, INK), circle(cx, cy + 14, 5, INK)]
    if kind == "CoutureShop":
        return [path(f"M{cx - 14} {cy - 36} h28 l-4 18 l26 54 h-72 l26 -54 Z", PLUM, INK, 4)]
    if kind == "ToyShop":
        return [circle(cx - 20, cy - 26, 12, ORANGE, INK, 3), circle(cx + 20, cy - 26, 12, ORANGE, INK, 3),
                circle(cx, cy, 32, ORANGE, INK, 4), circle(cx - 10, cy - 4, 4, INK), circle(cx + 10, cy - 4, 4, INK),
                ellipse(cx, cy + 10, 11, 8, PEACH)]
    if kind == "PetShop":
        return [ellipse(cx, cy + 12, 22, 18, INK), circle(cx - 24, cy - 10, 9, INK), circle(cx - 8, cy - 24, 9, INK),
                circle(cx + 8, cy - 24, 9, INK), circle(cx + 24, cy - 10, 9, INK)]
    if kind == "GymShop":
        return [rect(cx - 34, cy - 5, 68, 10, INK, rx=4), rect(cx - 44, cy - 24, 16, 48, BLUE, rx=5, stroke=INK, sw=4),
                rect(cx + 28, cy - 24, 16, 48, BLUE, rx=5, stroke=INK, sw=4)]
    if kind == "KtvShop":
        return [circle(cx, cy - 16, 20, SKY, INK, 4), path(f"M{cx - 8} {cy + 4} l4 36 h8 l4 -36 Z", INK),
                path(f"M{cx + 28} {cy - 30} v30 a8 8 0 1 1 -4 -6", None, INK, 4)]
    return [path(f"M{cx - 30} {cy - 18} h60 l-8 54 h-44 Z", WHITE, INK, 4),
            path(f"M{cx - 18} {cy - 18} l4 54 M{cx} {cy - 18} v54 M{cx + 18} {cy - 18} l-4 54", None, RED, 6),
            circle(cx - 16, cy - 26, 12, CREAM, INK, 3), circle(cx + 4, cy - 30, 13, CREAM, INK, 3),
            circle(cx + 20, cy - 22, 11, CREAM, INK, 3)]


def shop_sign(kind):
    col = KIND_COLOUR[kind]
    return svg(200, 150, [
        line(60, 0, 60, 26, INK, 5), line(140, 0, 140, 26, INK, 5),
        rect(10, 24, 180, 116, col, rx=22, stroke=INK, sw=6),
        rect(26, 38, 148, 88, CREAM, rx=14, stroke=INK, sw=4)] + _emblem(kind, 100, 86))


def title_plate(kind):
    """The shop panel's title picture: a plate in the shop's colour with its emblem; the name is written by the game."""
    col = KIND_COLOUR[kind]
    return svg(640, 180, [rect(8, 20, 624, 150, INK, rx=40, op=0.25), rect(8, 8, 624, 150, col, rx=40, stroke=INK, sw=6),
                          rect(24, 22, 592, 30, WHITE, rx=15, op=0.25), circle(92, 83, 56, CREAM, INK, 5)]
               + _emblem(kind, 92, 88))


def files():
    f = {
        "mall/sky.svg": sky,
        "mall/city_lights.svg": city_lights,
        "mall/room_glow.svg": room_glow,
        "mall/street.svg": street,
        "mall/tower.svg": tower,
        "mall/elevator_car.svg": elevator_car,
        "mall/door_leaf.svg": door_leaf,
        "mall/street_tree.svg": street_tree,
        "mall/plot_empty_half.svg": lambda: plot_empty(False),
        "mall/plot_empty_whole.svg": lambda: plot_empty(True),
        "mall/plot_lock.svg": plot_lock,
        "mall/Fitment.svg": lambda: fitment(False),
        "mall/BigFitment.svg": lambda: fitment(True),
    }
    for kind in L.SMALL_KINDS + L.BIG_KINDS:
        f[f"{kind}/{kind}_beijingban.svg"] = (lambda k: lambda: back_wall(k))(kind)
        f[f"{kind}/{kind}_kuangjia.svg"] = (lambda k: lambda: frame(k))(kind)
        f[f"{kind}/ShopSign.svg"] = (lambda k: lambda: shop_sign(k))(kind)
        f[f"TitleShopImg/{kind}.svg"] = (lambda k: lambda: title_plate(k))(kind)
    return f


FILES = files()
