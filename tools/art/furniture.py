"""One picture per level of every furniture item of the shipped sheets, and the clerk portraits,
each also as the shop panel's grid icon (the sheet's FurnitureUI name).

A level reads better than the one below it: level 0 is plain, worn Sand; colour, goods and
details grow with each level; the last two levels get gold trim, the top level sparkles.
Pictures are drawn at the size the market layout gives the item (layout pixels).
"""
import json
import os

from artkit import *
import building_layout as L
from building import KIND_COLOUR

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "Resources"))

GOODS = [RED, BLUE, MINT, ORANGE, PLUM, GOLD, SKY]

# item name (picture name without level) -> drawing archetype
ARCHETYPE = {
    "Table": "counter", "Pot": "pots", "SauceBar": "shelf", "Lantern": "hanging",
    "Shelf": "shelf", "Checkout": "counter", "Fridge": "tank", "Cart": "cart",
    "Counter": "counter", "TeaBrewer": "machine", "MenuBoard": "tank", "Stools": "seats",
    "Rack": "rack", "Mirror": "tank", "FittingRoom": "booth", "Mannequin": "mannequin",
    "ToyShelf": "shelf", "ClawMachine": "machine", "Train": "train", "Balloons": "balloons",
    "Beds": "seats", "Grooming": "counter", "FoodShelf": "shelf", "Aquarium": "tank",
    "Treadmill": "treadmill", "Dumbbells": "weights", "SpinBikes": "bikes", "YogaCorner": "seats", "Lockers": "booth",
    "Microphones": "mics", "Sofas": "seats", "SongScreen": "tank", "Lights": "hanging", "DrinksBar": "counter",
    "Seats": "seats", "Screen": "movie_screen", "Projector": "machine", "Popcorn": "pots", "TicketDesk": "booth",
}


def _body(level, col):
    return SAND if level == 0 else (CREAM if level == 1 else col)


def _count(level, top, most):
    return 1 + round((most - 1) * level / max(top, 1))


def counter(w, h, lv, top, col):
    b = [rect(10, h * 0.45, w - 20, h * 0.55 - 10, _body(lv, col), rx=10, stroke=INK, sw=5),
         rect(4, h * 0.45 - 14, w - 8, 18, WHITE if lv else SAND, rx=8, stroke=INK, sw=4)]
    n = _count(lv, top, 5)
    for i in range(n):
        cx = 30 + (i + 0.5) * (w - 60) / n
        b += [path(f"M{cx - 14:.0f} {h * 0.45 - 14:.0f} h28 l-5 -24 h-18 Z", GOODS[i % 7], INK, 3)]
    for i in range(1, 3 if lv else 2):
        b.append(line(w * i / 3, h * 0.45 + 12, w * i / 3, h - 16, INK, 3, op=0.35))
    return b


def pots(w, h, lv, top, col):
    b = [rect(10, h * 0.55, w - 20, h * 0.45 - 10, _body(lv, col), rx=10, stroke=INK, sw=5)]
    n = _count(lv, top, 3)
    for i in range(n):
        cx = 20 + (i + 0.5) * (w - 40) / n
        r = min((w - 40) / n * 0.4, 34)
        b += [path(f"M{cx - r:.0f} {h * 0.55:.0f} a{r:.0f} {r * 0.8:.0f} 0 0 1 {2 * r:.0f} 0 Z", INK),
              ellipse(cx, h * 0.55 - r * 0.75, r, r * 0.25, RED if lv else ORANGE, INK, 3)]
        if lv:
            b.append(path(f"M{cx:.0f} {h * 0.55 - r * 1.1:.0f} c-10 -10 10 -16 0 -28", None, WHITE, 5))
    return b


def shelf(w, h, lv, top, col):
    b = [rect(12, 8, w - 24, h - 16, _body(lv, col), rx=10, stroke=INK, sw=5)]
    rows = 2 if h < 150 else 3
    fill = (lv + 1) / (top + 1)
    for r in range(rows):
        y = 8 + (r + 1) * (h - 16) / rows
        b.append(rect(16, y - 8, w - 32, 8, INK, rx=3))
        slots = int((w - 40) // 26)
        for s in range(int(slots * fill)):
            b.append(rect(22 + s * 26, y - 8 - 28, 20, 28, GOODS[(s + r * 3) % 7], rx=4, stroke=INK, sw=2))
    return b


def hanging(w, h, lv, top, col):
    b = [rect(6, 4, w - 12, 10, INK, rx=5)]
    n = _count(lv, top, 5)
    for i in range(n):
        cx = 20 + (i + 0.5) * (w - 40) / n
        cy = h * (0.45 + 0.15 * (i % 2))
        r = min(22, (w - 40) / n * 0.42)
        if lv:
            b.append(circle(cx, cy, r * 1.8, GOLD, op=0.25))
        b += [line(cx, 12, cx, cy - r, INK, 3), ellipse(cx, cy, r * 0.9, r, col if lv else SAND, INK, 3),
              rect(cx - r * 0.5, cy + r - 3, r, 6, GOLD, stroke=INK, sw=2)]
    return b


def seats(w, h, lv, top, col):
    n = _count(lv, top, 4)
    b = []
    sw_ = (w - 30) / n
    for i in range(n):
        x = 15 + i * sw_
        b += [rect(x + 4, h * 0.35, sw_ - 8, h * 0.4, _body(lv, col), rx=16, stroke=INK, sw=4),
              rect(x, h * 0.62, sw_, h * 0.18, _body(lv, col), rx=10, stroke=INK, sw=4),
              rect(x + 8, h * 0.8, 10, h * 0.2 - 8, INK), rect(x + sw_ - 18, h * 0.8, 10, h * 0.2 - 8, INK)]
    return b


def tank(w, h, lv, top, col):
    b = [rect(10, 8, w - 20, h * 0.78, _body(lv, col), rx=12, stroke=INK, sw=5),
         rect(24, 22, w - 48, h * 0.78 - 28, SKY if lv else CREAM, rx=8, stroke=INK, sw=3),
         rect(w * 0.3, h * 0.78 + 8, w * 0.4, h * 0.22 - 16, INK, rx=6)]
    n = _count(lv, top, 5) - 1
    for i in range(n):
        b.append(ellipse(40 + (i + 0.5) * (w - 80) / max(n, 1), 22 + (h * 0.78 - 28) * (0.35 + 0.3 * (i % 2)), 12, 8,
                         GOODS[i % 7], INK, 2))
    b.append(path(f"M34 {h * 0.5:.0f} l24 -26", None, WHITE, 6, extra='stroke-opacity="0.6"'))
    return b


def machine(w, h, lv, top, col):
    b = [rect(w * 0.15, 8, w * 0.7, h - 16, _body(lv, col), rx=16, stroke=INK, sw=5),
         rect(w * 0.22, 22, w * 0.56, h * 0.42, SKY if lv else CREAM, rx=10, stroke=INK, sw=3)]
    n = _count(lv, top, 4)
    for i in range(n):
        b.append(circle(w * 0.28 + i * (w * 0.44) / max(n - 1, 1), h * 0.7, 8, GOLD if lv else WHITE, INK, 3))
    b.append(rect(w * 0.3, h - 34, w * 0.4, 14, INK, rx=6))
    return b


def rack(w, h, lv, top, col):
    b = [rect(20, 10, w - 40, 8, INK, rx=4), rect(20, 10, 8, h - 20, INK), rect(w - 28, 10, 8, h - 20, INK),
         rect(10, h - 14, w - 20, 8, INK, rx=4)]
    n = _count(lv, top, 5)
    for i in range(n):
        cx = 40 + (i + 0.5) * (w - 80) / n
        hw = min(20, (w - 80) / n * 0.4)
        c = GOODS[i % 7] if lv else SAND
        b += [path(f"M{cx:.0f} 18 v10", None, INK, 3),
              path(f"M{cx - hw:.0f} 30 H{cx + hw:.0f} L{cx + hw * 1.5:.0f} {h * 0.7:.0f} H{cx - hw * 1.5:.0f} Z", c, INK, 3)]
    return b


def booth(w, h, lv, top, col):
    n = _count(lv, top, 3)
    b = []
    bw = (w - 20) / n
    for i in range(n):
        x = 10 + i * bw
        b += [rect(x + 3, 8, bw - 6, h - 16, _body(lv, col), rx=10, stroke=INK, sw=4),
              rect(x + 12, 22, bw - 24, h * 0.5, WHITE if lv else CREAM, rx=6, stroke=INK, sw=3),
              circle(x + bw - 20, h * 0.62, 6, GOLD, INK, 2)]
    return b


def weights(w, h, lv, top, col):
    """A low rack with pairs of dumbbells."""
    b = [rect(14, h * 0.55, w - 28, 12, INK, rx=5), rect(24, h * 0.55, 10, h * 0.45 - 10, INK),
         rect(w - 34, h * 0.55, 10, h * 0.45 - 10, INK), rect(14, h - 30, w - 28, 12, INK, rx=5)]
    n = _count(lv, top, 5)
    for i in range(n):
        cx = 34 + (i + 0.5) * (w - 68) / n
        for y in (h * 0.55 - 14, h - 44):
            r = 9 + 2 * (i % 3)
            b += [rect(cx - 18, y - 3, 36, 6, INK, rx=3), circle(cx - 16, y, r, _body(lv, col), INK, 3),
                  circle(cx + 16, y, r, _body(lv, col), INK, 3)]
    return b


def mics(w, h, lv, top, col):
    """Microphone stands; better ones shine."""
    n = _count(lv, top, 4)
    b = []
    for i in range(n):
        cx = 30 + (i + 0.5) * (w - 60) / n
        b += [rect(cx - 24, h - 18, 48, 10, INK, rx=5), rect(cx - 3, h * 0.35, 6, h * 0.65 - 18, INK),
              path(f"M{cx:.0f} {h * 0.35:.0f} l18 -14", None, INK, 5),
              circle(cx + 22, h * 0.35 - 20, 13, _body(lv, col) if lv else SAND, INK, 3)]
        if lv >= 2:
            b.append(circle(cx + 22, h * 0.35 - 20, 24, GOLD, op=0.25))
    return b


def mannequin(w, h, lv, top, col):
    """Dress forms on stands."""
    n = _count(lv, top, 3)
    b = []
    for i in range(n):
        cx = 20 + (i + 0.5) * (w - 40) / n
        c = GOODS[(i + 4) % 7] if lv else SAND
        b += [rect(cx - 20, h - 16, 40, 8, INK, rx=4), rect(cx - 3, h * 0.62, 6, h * 0.38 - 16, INK),
              circle(cx, 18, 9, CREAM, INK, 3),
              path(f"M{cx - 12:.0f} 30 H{cx + 12:.0f} L{cx + 8:.0f} {h * 0.35:.0f} L{cx + 22:.0f} {h * 0.64:.0f} "
                   f"H{cx - 22:.0f} L{cx - 8:.0f} {h * 0.35:.0f} Z", c, INK, 3)]
    return b


def balloons(w, h, lv, top, col):
    """A bunch of balloons tied to a weight; more and brighter with each level."""
    n = _count(lv, top, 6)
    b = [rect(w / 2 - 16, h - 28, 32, 20, INK, rx=6)]
    for i in range(n):
        bx = w / 2 + (i - (n - 1) / 2) * min(22, (w - 50) / max(n, 1))
        by = h * 0.3 + (i % 2) * 14
        b += [path(f"M{w / 2:.0f} {h - 28:.0f} Q{bx:.0f} {h * 0.6:.0f} {bx:.0f} {by + 18:.0f}", None, INK, 2),
              ellipse(bx, by, 14, 17, GOODS[i % 7] if lv else SAND, INK, 3),
              circle(bx - 5, by - 6, 3, WHITE, op=0.6)]
    return b


def train(w, h, lv, top, col):
    """A toy train on a track: an engine and a wagon per level."""
    n = _count(lv, top, 4)
    b = [rect(6, h - 18, w - 12, 8, INK, rx=4)]
    cw = (w - 24) / n
    for i in range(n):
        x = 12 + i * cw
        c = (col if i == 0 else GOODS[i % 7]) if lv else SAND
        top_y = h * (0.35 if i == 0 else 0.5)
        b.append(rect(x + 3, top_y, cw - 6, h - 30 - top_y, c, rx=8, stroke=INK, sw=3))
        if i == 0:
            b.append(rect(x + cw * 0.55, top_y - 16, 12, 18, INK, rx=3))
        b += [circle(x + cw * 0.28, h - 24, 8, INK), circle(x + cw * 0.72, h - 24, 8, INK)]
    return b


def cart(w, h, lv, top, col):
    """Shopping carts: a basket on wheels."""
    n = _count(lv, top, 3)
    b = []
    cw = (w - 20) / n
    for i in range(n):
        x = 10 + i * cw
        b += [path(f"M{x + 4:.0f} {h * 0.3:.0f} h{cw * 0.2:.0f} l{cw * 0.12:.0f} {h * 0.4:.0f} h{cw * 0.56:.0f} "
                   f"l{cw * 0.06:.0f} {-h * 0.3:.0f} Z", _body(lv, col), INK, 3),
              circle(x + cw * 0.38, h - 16, 7, INK), circle(x + cw * 0.82, h - 16, 7, INK)]
        if lv:
            b.append(rect(x + cw * 0.4, h * 0.3, 14, 14, GOODS[i % 7], rx=3, stroke=INK, sw=2))
    return b


def bikes(w, h, lv, top, col):
    """Spin bikes in a row."""
    n = _count(lv, top, 3)
    b = []
    cw = (w - 20) / n
    for i in range(n):
        x = 10 + i * cw
        c = _body(lv, col)
        b += [circle(x + cw * 0.3, h - 26, 16, INK), circle(x + cw * 0.3, h - 26, 8, c),
              path(f"M{x + cw * 0.3:.0f} {h - 26:.0f} L{x + cw * 0.55:.0f} {h * 0.35:.0f} "
                   f"M{x + cw * 0.3:.0f} {h - 26:.0f} L{x + cw * 0.8:.0f} {h - 14:.0f}", None, c if lv else INK, 7),
              rect(x + cw * 0.45, h * 0.3, cw * 0.22, 8, INK, rx=4),
              path(f"M{x + cw * 0.75:.0f} {h - 16:.0f} L{x + cw * 0.78:.0f} {h * 0.3:.0f} h10", None, INK, 5)]
    return b


def treadmill(w, h, lv, top, col):
    """Treadmills: a belt, a post and a console; better ones get screens and colour."""
    n = _count(lv, top, 2)
    b = []
    cw = (w - 20) / n
    for i in range(n):
        x = 10 + i * cw
        b += [rect(x + 6, h - 40, cw - 12, 24, INK, rx=12), rect(x + 14, h - 34, cw - 28, 10, _body(lv, col), rx=5),
              path(f"M{x + cw - 24:.0f} {h - 36:.0f} L{x + cw - 40:.0f} {h * 0.3:.0f}", None, INK, 8),
              rect(x + cw - 76, h * 0.2, 60, 26, SKY if lv else CREAM, rx=6, stroke=INK, sw=3)]
    return b


def movie_screen(w, h, lv, top, col):
    """The cinema screen between curtains; a play sign on the better screens."""
    b = [rect(8, 6, w - 16, h * 0.8, INK, rx=8), rect(20, 16, w - 40, h * 0.8 - 20, WHITE if lv else CREAM)]
    cur = RED if lv else SAND
    b += [path(f"M8 6 h{w * 0.16:.0f} q-10 {h * 0.4:.0f} 0 {h * 0.8:.0f} h-{w * 0.16:.0f} Z", cur, INK, 3),
          path(f"M{w - 8:.0f} 6 h-{w * 0.16:.0f} q10 {h * 0.4:.0f} 0 {h * 0.8:.0f} h{w * 0.16:.0f} Z", cur, INK, 3)]
    if lv >= 2:
        cx, cy = w / 2, h * 0.42
        b.append(poly([(cx - 14, cy - 18), (cx + 20, cy), (cx - 14, cy + 18)], col, INK, 3))
    return b


DRAW = {"counter": counter, "pots": pots, "shelf": shelf, "hanging": hanging, "seats": seats, "tank": tank,
        "machine": machine, "rack": rack, "booth": booth, "weights": weights, "mics": mics, "mannequin": mannequin,
        "balloons": balloons, "train": train, "cart": cart, "bikes": bikes, "treadmill": treadmill,
        "movie_screen": movie_screen}


def piece(arch, w, h, level, top, col):
    b = [ellipse(w / 2, h - 6, w * 0.45, 8, INK, op=0.25)]
    b += DRAW[arch](w, h, level, top, col)
    if level == 0:
        b += [circle(w * 0.3, h * 0.6, 10, INK, op=0.15), circle(w * 0.7, h * 0.4, 7, INK, op=0.15)]
    if level >= top - 1 and level > 0:
        b.append(rect(6, h - 16, w - 12, 10, GOLD, rx=5, stroke=INK, sw=3))
    if level == top:
        b += [sparkle(w - 20, 20, 16, GOLD), sparkle(22, h * 0.4, 12, WHITE), star(w / 2, 16, 13, GOLD, INK, 3)]
    return b


def clerk(level, top, col):
    """Portrait of the shop's clerks: one figure per clerk employed (level 0 shows an empty frame)."""
    w, h = 240, 160
    b = [rect(6, 6, w - 12, h - 12, CREAM, rx=20, stroke=INK, sw=6)]
    if level == 0:
        b += [circle(w / 2, 62, 26, INK, op=0.2), rect(w / 2 - 40, 92, 80, 50, INK, rx=20, op=0.2)]
    for i in range(level):
        cx = w / 2 + (i - (level - 1) / 2) * min(52, (w - 60) / max(level, 1))
        s = 0.8 if level > 3 else 1.0
        b += [rect(cx - 26 * s, 96, 52 * s, 50, col, rx=18 * s, stroke=INK, sw=4),
              circle(cx, 72, 24 * s, PEACH, INK, 4), path(f"M{cx - 24 * s:.0f} 68 a24 24 0 0 1 {48 * s:.0f} 0 Z", INK),
              circle(cx - 8 * s, 76, 3, INK), circle(cx + 8 * s, 76, 3, INK)]
    for i in range(top):
        b.append(star(30 + i * 24, h - 24, 9, GOLD if i < level else WHITE, INK, 2))
    return b


def icon(body, w, h):
    """A grid icon for the shop panel: the picture on a round-cornered Cream tile."""
    sc = min(150 / w, 130 / h)
    return svg(200, 200, [rect(6, 10, 188, 184, INK, rx=28, op=0.25), rect(6, 6, 188, 184, CREAM, rx=28, stroke=INK, sw=6),
                          at(100 - w * sc / 2, 98 - h * sc / 2, body, sc)])


def _sheets():
    kinds = json.load(open(os.path.join(ROOT, "Config", "FurnitureConfig.json"), encoding="utf-8"))["FurnitureList"]
    for kind in kinds:
        sheet = json.load(open(os.path.join(ROOT, "Config", "FurnitureJson", kind + ".json"), encoding="utf-8"))
        lay = json.load(open(os.path.join(ROOT, "Config", "FurniturePostion", kind, "PostionConfig.json"),
                             encoding="utf-8"))["skins"]["default"]
        yield kind, sheet["ShopFurniture"], lay


def files():
    f = {}
    for kind, models, lay in _sheets():
        # furniture in the shop's colour, except where that colour is the wall's (the karaoke's plum)
        col = SKY if kind == "KtvShop" else KIND_COLOUR[kind]
        for m in models:
            levels = m["Furniture"]
            top = len(levels) - 1
            for lv, fl in enumerate(levels):
                img = fl["FurnitureImg"]
                ui = fl["FurnitureUI"]
                if m["ViewStateEnum"] == 1:
                    f[f"{kind}/{img}.svg"] = (lambda lv, top, col: lambda: svg(240, 160, clerk(lv, top, col)))(lv, top, col)
                    f[f"{kind}/{ui}.svg"] = (lambda lv, top, col: lambda: icon(clerk(lv, top, col), 240, 160))(lv, top, col)
                    continue
                base = img.rsplit("_", 1)[0]
                a = lay[img][img]
                w, h = int(a["width"]), int(a["height"])
                f[f"{kind}/{img}.svg"] = (lambda arch, w, h, lv, top, col: lambda: svg(w, h, piece(arch, w, h, lv, top, col)))(
                    ARCHETYPE[base], w, h, lv, top, col)
                f[f"{kind}/{ui}.svg"] = (lambda arch, w, h, lv, top, col: lambda: icon(piece(arch, w, h, lv, top, col), w, h))(
                    ARCHETYPE[base], w, h, lv, top, col)
    return f


FILES = files()
