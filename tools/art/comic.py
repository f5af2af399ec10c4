"""Comic page furniture: the cream page, rounded panel frames, the page dots and speech props."""
import math
import random

from artkit import *

PAGE_W, PAGE_H = 1440, 2560
FRAME_R = 40
FRAME_W = 10
SHADOW_D = 16
DOTS_Y = 2470


def _shadow_sliver(x, y, w, h, r, d):
    """The part of a rounded panel's offset shadow that falls outside the panel."""
    s = math.sqrt(r * r - (r - d) ** 2)
    return (f"M{x + w - r + s:.1f} {y + d} L{x + w + d - r} {y + d} A{r} {r} 0 0 1 {x + w + d} {y + d + r} "
            f"L{x + w + d} {y + h + d - r} A{r} {r} 0 0 1 {x + w + d - r} {y + h + d} "
            f"L{x + d + r} {y + h + d} A{r} {r} 0 0 1 {x + d} {y + h + d - r} "
            f"L{x + d} {y + h - r + s:.1f} A{r} {r} 0 0 0 {x + r} {y + h} "
            f"L{x + w - r} {y + h} A{r} {r} 0 0 0 {x + w} {y + h - r} "
            f"L{x + w} {y + r} A{r} {r} 0 0 0 {x + w - r + s:.1f} {y + d} Z")


def page(panels, index, count=5, defs=""):
    """panels: list of (x, y, w, h, shapes). Shapes may spill past their panel; the page mat hides it.
    Later panels are drawn over earlier ones, so a panel must not spill into one drawn before it."""
    b = []
    for x, y, w, h, body in panels:
        b.append(f"<!-- panel at {x},{y} -->")
        b += body
    holes = " ".join(rrect_d(x, y, w, h, FRAME_R) for x, y, w, h, _ in panels)
    b.append(path(f"M0 0 H{PAGE_W} V{PAGE_H} H0 Z {holes}", CREAM, extra='fill-rule="evenodd"'))
    # sand polka dots on the page, only where no panel is
    for row, yy in enumerate(range(30, PAGE_H, 64)):
        for xx in range(30 + (row % 2) * 32, PAGE_W, 64):
            if any(x - 24 < xx < x + w + SHADOW_D + 24 and y - 24 < yy < y + h + SHADOW_D + 24
                   for x, y, w, h, _ in panels):
                continue
            if abs(yy - DOTS_Y) < 40:
                continue
            b.append(circle(xx, yy, 5, SAND))
    for x, y, w, h, _ in panels:
        b.append(path(_shadow_sliver(x, y, w, h, FRAME_R, SHADOW_D), INK, op=SHADOW_OPACITY))
        b.append(rect(x, y, w, h, None, rx=FRAME_R, stroke=INK, sw=FRAME_W))
    # which picture of the story this is
    x0 = PAGE_W / 2 - (count - 1) * 30
    for i in range(count):
        if i == index:
            b.append(rect(x0 + i * 60 - 26, DOTS_Y - 16, 52, 32, RED, rx=16, stroke=INK, sw=5))
        else:
            b.append(circle(x0 + i * 60, DOTS_Y, 13, SAND, INK, 4))
    return svg(PAGE_W, PAGE_H, b, defs)


def sweat(x, y, s=1.0):
    return at(x, y, [path("M0 -40 C14 -16 26 0 26 16 A26 26 0 0 1 -26 16 C-26 0 -14 -16 0 -40 Z", SKY, INK, 5),
                     path("M-10 10 a12 12 0 0 0 6 14", None, WHITE, 5)], s)


def dots_bubble(x, y, s=1.0):
    return at(x, y, [circle(-80, 70, 14, WHITE, INK, 5), circle(-50, 40, 20, WHITE, INK, 5),
                     rect(-60, -90, 240, 120, WHITE, rx=60, stroke=INK, sw=6),
                     circle(0, -30, 14, INK), circle(60, -30, 14, INK), circle(120, -30, 14, INK)], s)


def bulb(x, y, s=1.0):
    b = []
    for i in range(8):
        a = math.radians(-90 + (i - 3.5) * 30)
        b.append(line(92 * math.cos(a), -20 + 92 * math.sin(a), 130 * math.cos(a), -20 + 130 * math.sin(a), GOLD, 12))
    b += [circle(0, -20, 66, GOLD, INK, 6),
          rect(-30, 36, 60, 40, CREAM, rx=8, stroke=INK, sw=5),
          line(-24, 52, 24, 52, INK, 4), line(-24, 64, 24, 64, INK, 4),
          path("M-14 28 L-14 -6 Q0 -30 14 -6 L14 28", None, ORANGE, 6),
          path("M-36 -44 a44 44 0 0 1 28 -28", None, WHITE, 10)]
    return at(x, y, b, s)


def thought_cloud(cx, cy, w, h, col=WHITE):
    """A bumpy thought cloud, its bumps spaced around an ellipse."""
    rx, ry = w / 2, h / 2
    n = 14
    bumps = []
    for i in range(n):
        a = 2 * math.pi * i / n
        r = (0.2 if i % 2 else 0.25) * min(w, h)
        bumps.append((cx + (rx - r * 0.6) * math.cos(a), cy + (ry - r * 0.6) * math.sin(a), r))
    b = [circle(x, y, r, col, INK, 8) for x, y, r in bumps]
    b.append(ellipse(cx, cy, rx - 24, ry - 24, col))
    b += [circle(x, y, r - 8, col) for x, y, r in bumps]
    return b


def burst(cx, cy, r, col=GOLD, n=12, inner=0.6, stroke=INK):
    pts = []
    for i in range(n * 2):
        rr = r if i % 2 == 0 else r * inner
        a = math.pi * i / n
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(pts, col, stroke, 6)


def confetti(x, y, w, h, seed=1, n=40, avoid=None):
    """Scattered paper bits; avoid is a box (x0, y0, x1, y1) left clear."""
    rnd = random.Random(seed)
    cols = [RED, GOLD, MINT, SKY, ORANGE, WHITE, BLUE]
    b = []
    for i in range(n):
        cx, cy = x + rnd.random() * w, y + rnd.random() * h
        c = cols[i % len(cols)]
        if avoid and avoid[0] < cx < avoid[2] and avoid[1] < cy < avoid[3]:
            continue
        if i % 3 == 0:
            b.append(circle(cx, cy, rnd.randint(8, 13), c))
        else:
            b.append(rect(-14, -6, 28, 12, c, rx=3,
                          extra=f'transform="translate({cx:.0f} {cy:.0f}) rotate({rnd.randint(0, 180)})"'))
    return b


def firework(cx, cy, r, col):
    b = []
    for i in range(12):
        a = math.radians(i * 30)
        b.append(line(cx + r * 0.35 * math.cos(a), cy + r * 0.35 * math.sin(a),
                      cx + r * math.cos(a), cy + r * math.sin(a), col, 10))
        b.append(circle(cx + r * 1.15 * math.cos(a), cy + r * 1.15 * math.sin(a), 7, col))
    b.append(circle(cx, cy, 12, WHITE))
    return b
