"""The shopping tower seen from the street, in three moods: lit (open, dusk), tired (old, day)."""
from artkit import *

W2 = 480          # half the facade width
F1 = 280          # ground floor height
FH = 210          # upper floor height
TOP = -(F1 + 5 * FH)


def floor_top(k):
    return -F1 if k == 1 else -F1 - (k - 1) * FH


def floor_bottom(k):
    return 0 if k == 1 else floor_top(k) + FH


# what each front shows when the tower is open: (left, right) or a whole floor
LIT_PLAN = {
    1: ("general", "milktea"),
    2: ("hotpot", "couture"),
    3: ("toys", "pets"),
    4: ("gym",),
    5: ("karaoke",),
    6: ("cinema",),
}

AWNING = {
    "general": MINT, "milktea": ORANGE, "hotpot": RED, "couture": PLUM, "toys": BLUE,
    "pets": MINT, "gym": BLUE, "karaoke": PLUM, "cinema": RED,
}


def awning(x, y, w, h, col, stripe=WHITE, torn=None, sw=5):
    """A striped shop awning with a scalloped hem; torn lists scallops that are missing."""
    n = max(3, round(w / 46))
    step = w / n
    b = [rect(x, y, w, h, stripe)]
    for i in range(0, n, 2):
        b.append(rect(x + i * step, y, step, h, col))
    for i in range(n):
        if torn and i in torn:
            continue
        c = col if i % 2 == 0 else stripe
        sx = x + i * step
        b.append(path(f"M{sx:.1f} {y + h} A{step / 2:.1f} {step * 0.42:.1f} 0 0 0 {sx + step:.1f} {y + h} Z",
                      c, INK, sw * 0.8))
    b.append(rect(x, y, w, h, None, stroke=INK, sw=sw))
    b.append(rect(x - 8, y - 10, w + 16, 14, col, rx=7, stroke=INK, sw=sw * 0.8))
    return b


# --- what can be seen through a lit shop window --------------------------------------------

def _lantern(cx, cy, r):
    return [line(cx, cy - r - 14, cx, cy - r, INK, 3),
            ellipse(cx, cy, r * 0.9, r, RED, INK, 3),
            rect(cx - r * 0.5, cy - r - 4, r, 7, GOLD, stroke=INK, sw=2),
            rect(cx - r * 0.5, cy + r - 3, r, 7, GOLD, stroke=INK, sw=2),
            line(cx, cy + r + 4, cx, cy + r + 14, GOLD, 4)]


def _content(kind, x, y, w, h, dim=False):
    b = []
    cx, bot = x + w / 2, y + h
    if kind == "hotpot":
        b += _lantern(x + 40, y + 32, 16) + _lantern(x + w - 40, y + 32, 16)
        b.append(rect(cx - 90, bot - 22, 180, 12, INK, rx=4))
        b.append(path(f"M{cx - 58} {bot - 58} H{cx + 58} L{cx + 48} {bot - 24} H{cx - 48} Z", INK))
        b.append(ellipse(cx, bot - 58, 58, 12, RED, INK, 3))
        for dx in (-26, 0, 26):
            b.append(path(f"M{cx + dx} {bot - 76} c-10 -10 10 -16 0 -28", None, WHITE, 5))
    elif kind == "general":
        for sy in (y + 44, y + 86):
            b.append(rect(x + 14, sy, w - 28, 7, INK, rx=3))
        cols = [RED, BLUE, MINT, ORANGE, PLUM, RED, SKY, MINT]
        bx = x + 24
        i = 0
        while bx + 26 < x + w - 20:
            b.append(rect(bx, y + 16, 24, 28, cols[i % 8], stroke=INK, sw=2))
            b.append(rect(bx + 6, y + 58, 26, 28, cols[(i + 3) % 8], stroke=INK, sw=2))
            bx += 38
            i += 1
    elif kind == "milktea":
        for dx, s in ((-70, 1.0), (10, 0.85), (80, 0.7)):
            ccx = cx + dx
            top, hh = bot - 88 * s, 80 * s
            b.append(line(ccx + 8 * s, top - 26 * s, ccx - 4 * s, top + 14 * s, RED, 7 * s))
            b.append(path(f"M{ccx - 26 * s:.1f} {top:.1f} H{ccx + 26 * s:.1f} L{ccx + 19 * s:.1f} {top + hh:.1f} "
                          f"H{ccx - 19 * s:.1f} Z", PEACH, INK, 3))
            b.append(rect(ccx - 29 * s, top - 7 * s, 58 * s, 9 * s, WHITE, rx=4 * s, stroke=INK, sw=2))
            for px, py in ((-9, 0.72), (2, 0.82), (11, 0.7), (-2, 0.62)):
                b.append(circle(ccx + px * s, top + hh * py, 4.5 * s, INK))
    elif kind == "couture":
        b.append(rect(x + 18, y + 14, w - 36, 6, INK, rx=3))
        for i, col in enumerate((RED, BLUE, MINT, GOLD)):
            dx = x + 54 + i * (w - 108) / 3
            b.append(path(f"M{dx:.1f} {y + 17} v10", None, INK, 3))
            b.append(path(f"M{dx - 16:.1f} {y + 30} H{dx + 16:.1f} L{dx + 10:.1f} {y + 52} L{dx + 30:.1f} {bot - 8} "
                          f"H{dx - 30:.1f} L{dx - 10:.1f} {y + 52} Z", col, INK, 3))
    elif kind == "toys":
        for bx, by, col in ((x + 50, y + 34, RED), (x + 84, y + 24, BLUE), (x + 116, y + 40, MINT)):
            b.append(path(f"M{bx} {by + 22} q-8 30 6 60", None, INK, 2))
            b.append(ellipse(bx, by, 18, 22, col, INK, 3))
        tx, ty = x + w - 90, bot - 40
        b += [circle(tx - 22, ty - 40, 12, ORANGE, INK, 3), circle(tx + 22, ty - 40, 12, ORANGE, INK, 3),
              ellipse(tx, ty + 8, 34, 30, ORANGE, INK, 3), circle(tx, ty - 22, 28, ORANGE, INK, 3),
              ellipse(tx, ty - 14, 12, 9, PEACH), circle(tx - 10, ty - 28, 3.5, INK), circle(tx + 10, ty - 28, 3.5, INK)]
    elif kind == "pets":
        px, py = x + 90, bot - 44
        b += [poly([(px - 34, py - 30), (px - 28, py - 66), (px - 6, py - 42)], ORANGE, INK, 3),
              poly([(px + 34, py - 30), (px + 28, py - 66), (px + 6, py - 42)], ORANGE, INK, 3),
              ellipse(px, py - 16, 40, 34, ORANGE, INK, 3),
              circle(px - 14, py - 20, 4, INK), circle(px + 14, py - 20, 4, INK),
              path(f"M{px - 8} {py - 6} q8 7 16 0", None, INK, 3),
              ellipse(px, py + 28, 52, 10, BLUE, INK, 3)]
        for i, (qx, qy) in enumerate(((x + w - 120, y + 30), (x + w - 70, y + 62))):
            b += [ellipse(qx, qy + 8, 13, 11, PLUM), circle(qx - 13, qy - 8, 5.5, PLUM),
                  circle(qx, qy - 13, 5.5, PLUM), circle(qx + 13, qy - 8, 5.5, PLUM)]
    elif kind == "gym":
        by = y + h * 0.55
        for gx in (x + w * 0.3, x + w * 0.72):
            b += [rect(gx - 60, by - 5, 120, 10, INK, rx=4),
                  rect(gx - 56, by - 28, 18, 56, PLUM, rx=5, stroke=INK, sw=3),
                  rect(gx + 38, by - 28, 18, 56, PLUM, rx=5, stroke=INK, sw=3),
                  rect(gx - 72, by - 18, 12, 36, RED, rx=4, stroke=INK, sw=3),
                  rect(gx + 60, by - 18, 12, 36, RED, rx=4, stroke=INK, sw=3)]
    elif kind == "karaoke":
        for sx, sy, col in ((x + 40, y + 24, GOLD), (x + w - 50, y + 30, MINT), (x + w * 0.5, y + 20, RED)):
            b.append(circle(sx, sy, 12, col, op=0.9))
        mx, my = x + w * 0.32, y + 36
        b += [path(f"M{mx} {my + 22} L{mx + 10} {bot - 8}", None, INK, 12),
              circle(mx, my, 22, GOLD, INK, 3),
              path(f"M{mx - 14} {my - 6} h28 M{mx - 16} {my + 6} h32", None, INK, 2)]
        nx, ny = x + w * 0.66, y + 64
        b += [ellipse(nx, ny, 12, 9, WHITE), path(f"M{nx + 10} {ny} V{ny - 44} q16 6 22 22", None, WHITE, 5),
              ellipse(nx + 56, ny + 8, 10, 8, WHITE), path(f"M{nx + 64} {ny + 8} V{ny - 30}", None, WHITE, 5)]
    elif kind == "cinema":
        b.append(rect(x + 20, y + 12, w - 40, h - 56, SKY if not dim else PLUM, rx=6, stroke=INK, sw=3))
        b.append(path(f"M{x + 20} {y + 12} L{x + 70} {y + h - 44} H{x + 20} Z", WHITE, op=0.35))
        n = int((w - 30) / 44)
        for i in range(n):
            sx = x + 22 + i * 44
            b.append(rect(sx, bot - 36, 36, 36, RED, rx=10, stroke=INK, sw=3))
    return b


def window(x, y, w, h, kind, mood, fill=None):
    """A shop window; mood: lit, dark, boarded, dim."""
    b = []
    if mood == "lit":
        bg = {"karaoke": PLUM, "cinema": INK}.get(kind, GOLD)
        b.append(rect(x, y, w, h, bg, rx=10))
        if bg == GOLD:
            b.append(rect(x + 8, y + 8, w - 16, h - 16, CREAM, rx=8, op=0.55))
        b += _content(kind, x, y, w, h)
        b.append(path(f"M{x + w - 90} {y} h40 l-60 {h} h-40 Z", WHITE, op=0.18))
    elif mood == "dim":
        b.append(rect(x, y, w, h, GOLD, rx=10, op=0.55))
        b.append(rect(x, y, w, h, SAND, rx=10, op=0.35))
        b += _content(kind, x, y, w, h, dim=True)
        b.append(rect(x, y, w, h, INK, rx=10, op=0.12))
    else:
        b.append(rect(x, y, w, h, PLUM, rx=10))
        b.append(path(f"M{x + 30} {y + h} l50 {-h} h36 l-50 {h} Z", BLUE, op=0.7))
        b.append(path(f"M{x + 130} {y + h} l50 {-h} h14 l-50 {h} Z", BLUE, op=0.5))
        if mood == "boarded":
            b.append(path(f"M{x + 6} {y + 20} L{x + w - 6} {y + h - 30} L{x + w - 6} {y + h - 4} L{x + 6} {y + 46} Z",
                          SAND, INK, 4))
            b.append(path(f"M{x + 6} {y + h - 30} L{x + w - 6} {y + 14} L{x + w - 6} {y + 40} L{x + 6} {y + h - 4} Z",
                          SAND, INK, 4))
            for nx, ny in ((x + 16, y + 33), (x + w - 16, y + h - 17), (x + 16, y + h - 17), (x + w - 16, y + 27)):
                b.append(circle(nx, ny, 4, INK))
    b.append(rect(x, y, w, h, None, rx=10, stroke=INK, sw=5))
    return b


def shopfront(x, top, w, h, kind, mood, aw_col=None, torn=None, aw=True, droop=0):
    b = []
    col = aw_col or AWNING.get(kind, RED)
    wy = top + 74
    b += window(x + 14, wy, w - 28, h - 74 - 30, kind, mood)
    b.append(rect(x + 4, top + h - 34, w - 8, 12, CREAM, rx=4, stroke=INK, sw=4))
    if aw:
        a = awning(x, top + 18, w, 42, col, WHITE if mood == "lit" else CREAM, torn)
        if droop:
            a = [g(a, f"rotate({droop} {x if droop > 0 else x + w} {top + 18})")]
        b += a
    return b


def _plants(x, y, n, col=MINT):
    b = []
    for i in range(n):
        b.append(circle(x + i * 34, y, 22, col, INK, 4))
    return b


def tower(mood="lit"):
    """The whole tower, ground at y=0, centred on x=0, about 1000 wide and 1600 high."""
    lit = mood == "lit"
    b = []
    # rooftop sign on two posts, behind the parapet
    sign_rot = 0 if lit else -5
    sign = [rect(-214, -1440, 22, 110, INK), rect(192, -1440, 22, 110, INK),
            line(-203, -1440, 203, -1330, INK, 5), line(203, -1440, -203, -1330, INK, 5)]
    board = [rect(-300, -1600, 600, 170, RED if lit else SAND, rx=26, stroke=INK, sw=6),
             rect(-278, -1578, 556, 126, None, rx=16, stroke=GOLD if lit else CREAM, sw=5)]
    for i in range(14):
        bx = -270 + i * 540 / 13
        for by in (-1616, -1414):
            on = lit or i % 3 == 0
            board.append(circle(bx, by, 9, GOLD if on else CREAM, INK, 3))
    # the tower's mark: a shopping bag between two stars
    board += [path("M-40 -1548 C-40 -1588 40 -1588 40 -1548", None, INK, 8),
              rect(-62, -1552, 124, 92, GOLD if lit else CREAM, rx=12, stroke=INK, sw=6),
              circle(-30, -1530, 6, INK), circle(30, -1530, 6, INK),
              star(-150, -1514, 34, WHITE if lit else CREAM, INK, 4),
              star(150, -1514, 34, WHITE if lit else CREAM, INK, 4)]
    if not lit:
        board.append(path("M160 -1600 l-20 60 l24 30", None, INK, 4))
    b.append(g(sign))
    b.append(g(board, f"rotate({sign_rot} 0 -1515)"))
    # elevator machine room and roof props
    b.append(rect(-96, -1420, 192, 90, CREAM, rx=8, stroke=INK, sw=6))
    b.append(rect(-60, -1396, 120, 36, SKY if lit else SAND, rx=6, stroke=INK, sw=4))
    b.append(line(420, -1350, 420, -1480, INK, 6))
    b.append(poly([(420, -1480), (476, -1462), (420, -1444)], MINT if lit else CREAM, INK, 4))
    b.append(rect(-440, -1420, 110, 80, PLUM if lit else SAND, rx=14, stroke=INK, sw=5))
    b.append(rect(-432, -1434, 94, 18, CREAM, rx=9, stroke=INK, sw=4))
    # body
    b.append(rect(-W2, TOP, 2 * W2, -TOP, SAND, stroke=INK, sw=6))
    b.append(rect(-W2, TOP, 36, -TOP, CREAM, stroke=INK, sw=5))
    b.append(rect(W2 - 36, TOP, 36, -TOP, CREAM, stroke=INK, sw=5))
    # upper floors
    for k in range(2, 7):
        t, h = floor_top(k), FH
        plan = LIT_PLAN[k]
        if lit:
            if len(plan) == 2:
                b += shopfront(-450, t, 370, h, plan[0], "lit")
                b += shopfront(80, t, 370, h, plan[1], "lit")
            else:
                b += awning(-450, t + 18, 900, 42, AWNING[plan[0]], WHITE)
                b += window(-436, t + 74, 342, h - 104, plan[0], "lit")
                b += window(94, t + 74, 342, h - 104, plan[0], "lit")
                b.append(rect(-446, t + h - 34, 892, 12, CREAM, rx=4, stroke=INK, sw=4))
        else:
            moods = {2: ("dark", "boarded"), 3: ("boarded", "dark"), 4: ("dark", "dark"),
                     5: ("dark", "boarded"), 6: ("boarded", "dark")}[k]
            torn = {2: ({1, 4}, None), 3: (None, {0, 2, 3}), 4: ({5}, {1}), 5: (None, {2, 6}), 6: ({3}, None)}[k]
            droop = {3: (0, 7), 5: (-6, 0)}.get(k, (0, 0))
            noaw = {4: (False, True), 6: (True, False)}.get(k, (True, True))
            b += shopfront(-450, t, 370, h, "", moods[0], SAND, torn[0], noaw[0], droop[0])
            b += shopfront(80, t, 370, h, "", moods[1], SAND, torn[1], noaw[1], droop[1])
        b.append(rect(-W2 - 10, floor_bottom(k) - 18, 2 * W2 + 20, 20, CREAM, rx=4, stroke=INK, sw=5))
    # the glass elevator shaft
    b.append(rect(-72, TOP, 144, -TOP - F1, SKY if lit else BLUE, stroke=INK, sw=6))
    if not lit:
        b.append(rect(-72, TOP, 144, -TOP - F1, INK, op=0.35))
    for k in range(2, 7):
        b.append(line(-72, floor_bottom(k) - 8, 72, floor_bottom(k) - 8, INK, 6))
    b.append(line(0, TOP, 0, floor_top(3) + 40, INK, 3))
    cab_y = floor_top(3) + 40
    b.append(rect(-52, cab_y, 104, 140, GOLD if lit else SAND, rx=8, stroke=INK, sw=5))
    if lit:
        b += [circle(-16, cab_y + 56, 14, PEACH, INK, 3), rect(-30, cab_y + 72, 28, 60, RED, rx=10, stroke=INK, sw=3),
              circle(18, cab_y + 60, 13, PEACH, INK, 3), rect(6, cab_y + 74, 26, 58, MINT, rx=10, stroke=INK, sw=3)]
    for i in range(3):
        b.append(path(f"M{-60 + i * 50} {TOP + 40 + i * 260} l60 -60 v30 l-60 60 Z", WHITE, op=0.3))
    # ground floor: entrance between two shops
    t = -F1
    if lit:
        b += shopfront(-450, t + 10, 276, F1 - 10, "general", "lit")
        b += shopfront(174, t + 10, 276, F1 - 10, "milktea", "lit")
    else:
        b += shopfront(-450, t + 10, 276, F1 - 10, "general", "dim", SAND, {2})
        b += shopfront(174, t + 10, 276, F1 - 10, "", "boarded", SAND, None, False)
    b.append(rect(-130, -206, 260, 206, INK))
    for dx in (-122, 4):
        b.append(rect(dx, -198, 118, 198, GOLD if lit else PLUM, stroke=INK, sw=4))
        if lit:
            b.append(rect(dx + 8, -190, 102, 182, CREAM, op=0.45))
        b.append(path(f"M{dx + 20} {-10} l50 -180 h26 l-50 180 Z", WHITE, op=0.3))
    b.append(line(-14, -120, -14, -80, INK, 8))
    b.append(line(14, -120, 14, -80, INK, 8))
    b += awning(-170, -262, 340, 48, RED if lit else SAND, WHITE if lit else CREAM, None if lit else {1, 5})
    b.append(rect(-W2 - 10, -14, 2 * W2 + 20, 20, CREAM, rx=4, stroke=INK, sw=5))
    b.append(rect(-160, -4, 320, 14, CREAM, stroke=INK, sw=4))
    # parapet with potted plants
    if lit:
        b += _plants(-300, TOP - 40, 4) + _plants(200, TOP - 40, 4)
    else:
        b.append(path("M-330 -1352 q10 -40 30 -10 q8 -30 20 0", None, INK, 4))
    b.append(rect(-W2 - 20, TOP - 30, 2 * W2 + 40, 40, CREAM, rx=6, stroke=INK, sw=6))
    if not lit:
        b += _wear()
    return b


def _wear():
    """Cracks, stains and a cobweb on the tired tower."""
    b = []
    for x, y in ((-470, -1100), (300, -640), (-120, -1180), (420, -300)):
        b.append(path(f"M{x} {y} l14 30 l-10 22 l18 30 l-6 24", None, INK, 4))
    for x, y, h in ((-300, -880, 90), (250, -1090, 70), (-200, -460, 80), (380, -880, 60)):
        b.append(rect(x, y, 26, h, INK, rx=13, op=0.1))
    b.append(path("M440 -1310 q-40 10 -50 50 M440 -1310 L384 -1270 M440 -1310 L400 -1250 M412 -1304 q-8 20 -20 26 "
                  "M426 -1282 q-18 6 -26 0", None, CREAM, 3))
    return b
