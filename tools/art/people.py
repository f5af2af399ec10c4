"""Round-headed figures for the comics and the street: the player, the mother and customers.

A figure stands with its feet at (0, 0) and is about 540 high at scale 1.
"""
from artkit import *

SHOULDER_Y = -300


def _arm(sx, sy, hx, hy, sleeve, skin=PEACH):
    ex, ey = (sx + hx) / 2 + (8 if hx > sx else -8), (sy + hy) / 2 + 10
    d = f"M{sx} {sy} Q{ex:.1f} {ey:.1f} {hx} {hy}"
    return [path(d, None, INK, 54), path(d, None, sleeve, 42), circle(hx, hy, 25, skin, INK, 5)]


def _eyes(dx, kind):
    b = []
    for ex in (-36 + dx, 36 + dx):
        if kind == "closed":
            b.append(path(f"M{ex - 13} -404 q13 -16 26 0", None, INK, 7))
        elif kind == "up":
            b.append(ellipse(ex, -418, 11, 15, INK))
            b.append(circle(ex + 4, -424, 4, WHITE))
        elif kind == "wide":
            b.append(ellipse(ex, -410, 14, 18, WHITE, INK, 5))
            b.append(circle(ex + dx * 0.2, -408, 7, INK))
        else:
            b.append(ellipse(ex, -410, 11, 15, INK))
            b.append(circle(ex + 4, -416, 4, WHITE))
    return b


def _mouth(dx, kind):
    x = dx * 0.6
    if kind == "grin":
        return [path(f"M{x - 30} -372 Q{x} -372 {x + 30} -372 Q{x + 26} -332 {x} -332 Q{x - 26} -332 {x - 30} -372 Z",
                     RED, INK, 5),
                path(f"M{x - 14} -344 q14 -10 28 0", None, PEACH, 5)]
    if kind == "o":
        return [ellipse(x, -360, 11, 14, RED, INK, 5)]
    if kind == "worry":
        return [path(f"M{x - 22} -360 q11 -10 22 0 q11 10 22 0", None, INK, 6)]
    return [path(f"M{x - 22} -370 q22 22 44 0", None, INK, 6)]


def _brows(dx, kind):
    if kind == "worry":
        return [path(f"M{-52 + dx} -446 l30 -10", None, INK, 6), path(f"M{52 + dx} -446 l-30 -10", None, INK, 6)]
    if kind == "up":
        return [path(f"M{-50 + dx} -448 q14 -12 28 0", None, INK, 6), path(f"M{22 + dx} -448 q14 -12 28 0", None, INK, 6)]
    return []


HAIR = {
    # hair drawn over the head circle (centre 0,-420, radius 100)
    "short": ("M-106 -404 C-116 -500 -60 -542 4 -540 C70 -538 118 -494 106 -404 "
              "C100 -444 86 -462 64 -468 L46 -446 L30 -470 L4 -452 L-18 -474 L-42 -450 C-70 -466 -96 -452 -106 -404 Z"),
    "bob": ("M-110 -340 C-124 -470 -70 -540 0 -540 C70 -540 124 -470 110 -340 L84 -340 "
            "C86 -400 78 -446 50 -462 C10 -448 -40 -448 -62 -466 C-84 -440 -88 -400 -84 -340 Z"),
    "mother": ("M-108 -390 C-118 -496 -60 -534 0 -534 C60 -534 118 -496 108 -390 C100 -430 88 -452 66 -462 "
               "C36 -470 10 -452 0 -440 C-10 -452 -36 -470 -66 -462 C-88 -452 -100 -430 -108 -390 Z"),
    "spiky": ("M-106 -404 C-112 -470 -90 -500 -70 -512 L-80 -546 L-40 -526 L-20 -566 L6 -532 L40 -560 L52 -522 "
              "L92 -530 L84 -496 C110 -470 112 -440 106 -404 C96 -440 70 -460 40 -462 C0 -452 -50 -452 -80 -456 "
              "C-96 -440 -104 -424 -106 -404 Z"),
}


def figure(hair="short", hair_col=INK, top=RED, bottom=BLUE, skin=PEACH, look=0, eyes="dot", mouth="smile",
           brows="", arms=None, back=False, skirt=False, glasses=False, bun=False, hood=False, ponytail=False,
           cap=None, extra_front=None, extra_back=None, blush=True):
    """One figure. arms: (left hand, right hand) positions, or None for hands at the sides."""
    b = []
    if extra_back:
        b += extra_back
    lh, rh = arms or ((-104, -170), (104, -170))
    if ponytail and not back:
        b.append(path("M70 -500 C150 -520 170 -420 130 -360 C150 -430 120 -470 70 -470 Z", hair_col, INK, 5))
    if bun:
        b.append(circle(0, -540, 44, hair_col, INK, 5))
        b.append(path("M-30 -566 q30 -20 60 0", None, INK, 4))
    # legs or skirt, and shoes
    b += [ellipse(-34, -14, 38, 18, INK), ellipse(34, -14, 38, 18, INK)]
    if skirt:
        b.append(rect(-40, -80, 28, 70, skin, rx=12, stroke=INK, sw=5))
        b.append(rect(12, -80, 28, 70, skin, rx=12, stroke=INK, sw=5))
        b.append(path("M-74 -200 H74 L104 -60 Q104 -50 94 -50 H-94 Q-104 -50 -104 -60 Z", bottom, INK, 6))
    else:
        b.append(rect(-54, -180, 46, 164, bottom, rx=18, stroke=INK, sw=6))
        b.append(rect(8, -180, 46, 164, bottom, rx=18, stroke=INK, sw=6))
    # torso
    b.append(path("M-72 -322 Q-88 -322 -90 -302 L-96 -176 Q-96 -154 -74 -154 H74 Q96 -154 96 -176 "
                  "L90 -302 Q88 -322 72 -322 Z", top, INK, 6))
    if hood and not back:
        b.append(path("M-60 -322 Q0 -270 60 -322", None, INK, 5))
        b.append(line(-20, -300, -24, -250, WHITE, 6))
        b.append(line(20, -300, 24, -250, WHITE, 6))
        b.append(rect(-44, -230, 88, 44, top, rx=14, stroke=INK, sw=4))
    if skirt and not back:
        b.append(poly([(-30, -322), (0, -270), (30, -322)], CREAM, INK, 4))
    # arms
    b += _arm(-78, SHOULDER_Y, lh[0], lh[1], top, skin)
    b += _arm(78, SHOULDER_Y, rh[0], rh[1], top, skin)
    # head
    b += [circle(-100, -410, 20, skin, INK, 5), circle(100, -410, 20, skin, INK, 5)]
    if back:
        b.append(circle(0, -420, 100, hair_col, INK, 6))
        if hood:
            b.append(path("M-80 -330 Q0 -290 80 -330 Q60 -270 0 -266 Q-60 -270 -80 -330 Z", top, INK, 5))
    else:
        b.append(circle(0, -420, 100, skin, INK, 6))
        b.append(path(HAIR[hair], hair_col, INK, 5))
        b += _eyes(look, eyes) + _mouth(look, mouth) + _brows(look, brows)
        if blush:
            b += [ellipse(-60 + look, -374, 16, 10, RED, op=0.35), ellipse(60 + look, -374, 16, 10, RED, op=0.35)]
        if glasses:
            for ex in (-36 + look, 36 + look):
                b.append(circle(ex, -410, 26, WHITE, INK, 5, op=0.25))
            b.append(line(-10 + look, -412, 10 + look, -412, INK, 5))
    if cap:
        b.append(path("M-100 -440 C-96 -530 96 -530 100 -440 Z", cap, INK, 5))
        b.append(path("M20 -446 H150 Q156 -432 140 -430 H20 Z" if not back else "M-90 -446 H90", cap, INK, 5))
    if extra_front:
        b += extra_front
    return b


def player(**kw):
    base = dict(hair="short", hair_col=INK, top=RED, bottom=BLUE, hood=True)
    base.update(kw)
    return figure(**base)


def mother(**kw):
    base = dict(hair="mother", hair_col=WHITE, top=PLUM, bottom=BLUE, skirt=True, glasses=True, bun=True,
                eyes="closed")
    base.update(kw)
    return figure(**base)


CUSTOMERS = [
    dict(hair="bob", hair_col=ORANGE, top=MINT, bottom=PLUM),
    dict(hair="spiky", hair_col=PLUM, top=GOLD, bottom=BLUE),
    dict(hair="short", hair_col=INK, top=SKY, bottom=INK, cap=RED),
    dict(hair="bob", hair_col=INK, top=ORANGE, bottom=BLUE, skirt=True),
    dict(hair="short", hair_col=SAND, top=BLUE, bottom=INK, ponytail=True),
    dict(hair="spiky", hair_col=INK, top=RED, bottom=SAND),
]


def customer(i, **kw):
    base = dict(CUSTOMERS[i % len(CUSTOMERS)])
    base.update(kw)
    return figure(**base)


def key(x=0, y=0, s=1.0, rot=0):
    """The golden key of the tower, its bow centred on (x, y)."""
    b = [circle(0, 0, 46, GOLD, INK, 6), circle(0, 0, 18, CREAM, INK, 5),
         rect(40, -12, 150, 24, GOLD, rx=8, stroke=INK, sw=6),
         rect(150, 8, 18, 34, GOLD, stroke=INK, sw=5), rect(118, 8, 16, 24, GOLD, stroke=INK, sw=5),
         path("M-26 -26 a36 36 0 0 1 24 -12", None, WHITE, 6)]
    return at(x, y, b, s, rot)


def envelope(w=220, h=150, col=CREAM):
    return [rect(-w / 2, -h / 2, w, h, col, rx=10, stroke=INK, sw=6),
            path(f"M{-w / 2 + 6} {-h / 2 + 6} L0 {h * 0.12:.1f} L{w / 2 - 6} {-h / 2 + 6}", None, INK, 6),
            circle(0, h * 0.1, 20, RED, INK, 5),
            star(0, h * 0.1, 11, GOLD)]
