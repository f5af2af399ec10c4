"""Scenery shared by the splash and the comics: skies, clouds, far-off city, trees, lamps, the street."""
import random

from artkit import *

CW, CH = 1440, 2560


def dusk_sky(x, y, w, h, gid="sky"):
    defs = vgradient(gid, [(0, PLUM), (0.45, BLUE), (0.8, ORANGE), (1, GOLD)])
    return defs, [rect(x, y, w, h, f"url(#{gid})")]


def cloud(cx, cy, s, col=CREAM, op=None, outline=False):
    st = INK if outline else None
    parts = [(-60, 10, 46), (-10, -18, 60), (50, 0, 48), (95, 18, 34)]
    b = [ellipse(cx + 15 * s, cy + 30 * s, 125 * s, 30 * s, col, st, 5, op)]
    for dx, dy, r in parts:
        b.append(circle(cx + dx * s, cy + dy * s, r * s, col, st, 5, op))
    if outline:
        # cover the inner outlines so the cloud reads as one shape
        b.append(ellipse(cx + 15 * s, cy + 26 * s, 118 * s, 26 * s, col))
        for dx, dy, r in parts:
            b.append(circle(cx + dx * s, cy + dy * s, r * s - 4, col))
    return b


def skyline(y, cols=(PLUM, BLUE), lit=True, seed=3, x0=0, x1=CW):
    """Rows of far-off city blocks standing on y."""
    rnd = random.Random(seed)
    b = []
    for row, col in enumerate(cols):
        x = x0 - (40 if x0 == 0 else 0) + row * 60
        while x < x1:
            w = rnd.randint(110, 200)
            if x0 and x + w > x1:
                w = x1 - x
                if w < 40:
                    break
            h = rnd.randint(260, 620) - row * 140
            b.append(rect(x, y - h, w, h + 4, col))
            if row == 0:
                b.append(rect(x + w * 0.4, y - h - 40, 8, 40, col))
            for wy in range(int(y - h + 30), int(y - 30), 56):
                for wx in range(int(x + 18), int(x + w - 30), 40):
                    if rnd.random() < (0.35 if lit else 0.5):
                        b.append(rect(wx, wy, 18, 26, GOLD if lit else SKY, op=0.85 if lit else 0.35, rx=3))
            x += w + rnd.randint(-10, 30)
    return b


def tree(x, y, s=1.0, col=MINT):
    return at(x, y, [rect(-14, -150, 28, 150, INK, rx=8),
                     circle(-50, -190, 70, col, INK, 6), circle(50, -200, 66, col, INK, 6),
                     circle(0, -260, 84, col, INK, 6),
                     ellipse(-40, -190, 60, 50, col), ellipse(40, -200, 56, 50, col), circle(0, -250, 70, col),
                     path("M-40 -290 a50 50 0 0 1 40 -30", None, WHITE, 8, op=None, extra='stroke-opacity="0.45"')],
              s)


def lamp(x, y, s=1.0, lit=True):
    b = [rect(-9, -420, 18, 420, INK, rx=6), rect(-26, -16, 52, 22, INK, rx=6),
         path("M0 -420 q0 -40 50 -40 h20", None, INK, 14)]
    if lit:
        b.insert(0, circle(78, -430, 90, GOLD, op=0.25))
    b += [path("M50 -448 h56 l-10 26 h-36 Z", INK), ellipse(78, -418, 22, 14, GOLD if lit else CREAM, INK, 4)]
    return at(x, y, b, s)


def street(y, h, dusk=True, pave=90, lanes=True):
    """Pavement starting at y and a road below it, down to y+h."""
    b = [rect(0, y, CW, pave, SAND), rect(0, y, CW, 8, INK, op=0.25)]
    for x in range(0, CW + pave, 120):
        b.append(line(x, y + 10, x - pave * 0.22, y + pave - 2, INK, 3, op=0.18))
    for yy in range(y + 90, y + pave - 20, 90):
        b.append(line(0, yy, CW, yy, INK, 3, op=0.18))
    top = y + pave + 20
    b.append(rect(0, y + pave - 6, CW, 26, CREAM, stroke=INK, sw=5))
    b.append(rect(0, top, CW, h - pave - 20, PLUM if dusk else BLUE))
    b.append(rect(0, top, CW, h - pave - 20, INK, op=0.35 if dusk else 0.15))
    if lanes:
        for x in range(-40, CW, 240):
            b.append(rect(x, top + (h - pave - 20) * 0.5 - 8, 130, 16, GOLD if dusk else CREAM, rx=8, op=0.6))
    return b


def heart(cx, cy, r, col=RED):
    return path(f"M{cx} {cy + r} C{cx - r * 1.6} {cy - r * 0.2} {cx - r * 0.8} {cy - r * 1.4} {cx} {cy - r * 0.5} "
                f"C{cx + r * 0.8} {cy - r * 1.4} {cx + r * 1.6} {cy - r * 0.2} {cx} {cy + r} Z", col, INK, 6)


def coin_shape():
    """The gold coin of the money popup, centred on (0, 0), 96 across."""
    return [circle(0, 0, 40, GOLD, INK, 5), circle(0, 0, 30, None, ORANGE, 4),
            rect(-10, -10, 20, 20, ORANGE, rx=3, stroke=INK, sw=3),
            path("M-26 -10 A28 28 0 0 1 -10 -26", None, WHITE, 5)]


def cat_asleep():
    """A ginger cat curled up asleep, centred on (0, 0)."""
    return [path("M60 10 C140 20 150 -60 100 -70", None, INK, 30), path("M60 10 C140 20 150 -60 100 -70", None, ORANGE, 20),
            ellipse(0, 0, 110, 56, ORANGE, INK, 6),
            poly([(-120, -40), (-108, -90), (-80, -54)], ORANGE, INK, 5),
            poly([(-60, -52), (-52, -96), (-24, -60)], ORANGE, INK, 5),
            circle(-76, -20, 50, ORANGE, INK, 6),
            path("M-100 -20 q10 8 20 0 M-64 -20 q10 8 20 0", None, INK, 5),
            ellipse(-76, -4, 8, 5, RED, op=0.6),
            path("M-20 20 q30 -30 70 -10 M0 -40 q20 10 40 0", None, INK, 5, extra='stroke-opacity="0.35"')]
