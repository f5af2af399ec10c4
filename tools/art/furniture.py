"""One picture per level of every furniture item of the shipped sheets, and the clerk portraits.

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
    "Shelf": "shelf", "Checkout": "counter", "Fridge": "tank", "Cart": "seats",
    "Counter": "counter", "TeaBrewer": "machine", "MenuBoard": "tank", "Stools": "seats",
    "Rack": "rack", "Mirror": "tank", "FittingRoom": "booth", "Mannequin": "rack",
    "ToyShelf": "shelf", "ClawMachine": "machine", "Train": "seats", "Balloons": "hanging",
    "Beds": "seats", "Grooming": "counter", "FoodShelf": "shelf", "Aquarium": "tank",
    "Treadmill": "machine", "Dumbbells": "rack", "SpinBikes": "seats", "YogaCorner": "seats", "Lockers": "booth",
    "Microphones": "counter", "Sofas": "seats", "SongScreen": "tank", "Lights": "hanging", "DrinksBar": "counter",
    "Seats": "seats", "Screen": "tank", "Projector": "machine", "Popcorn": "pots", "TicketDesk": "booth",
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


DRAW = {"counter": counter, "pots": pots, "shelf": shelf, "hanging": hanging, "seats": seats, "tank": tank,
        "machine": machine, "rack": rack, "booth": booth}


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
    return svg(w, h, b)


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
        col = KIND_COLOUR[kind]
        for m in models:
            levels = m["Furniture"]
            top = len(levels) - 1
            for lv, fl in enumerate(levels):
                img = fl["FurnitureImg"]
                if m["ViewStateEnum"] == 1:
                    f[f"{kind}/{img}.svg"] = (lambda lv, top, col: lambda: clerk(lv, top, col))(lv, top, col)
                    continue
                base = img.rsplit("_", 1)[0]
                a = lay[img][img]
                w, h = int(a["width"]), int(a["height"])
                f[f"{kind}/{img}.svg"] = (lambda arch, w, h, lv, top, col: lambda: svg(w, h, piece(arch, w, h, lv, top, col)))(
                    ARCHETYPE[base], w, h, lv, top, col)
    return f


FILES = files()
