"""The five intro comics: how the player comes to own the tower."""
from artkit import *
import comic as C
import icons as I
import people as P
import tower as tw
from scene_kit import cloud, skyline, street, tree, heart, coin_shape, cat_asleep

FULL = (60, 80, 1320, 2300)


def comic_1():
    """Mother hands over the letter and the key."""
    defs = vgradient("win", [(0, PLUM), (0.6, BLUE), (1, ORANGE)])
    b = [rect(0, 0, 1440, 1900, PEACH)]
    for x in range(40, 1440, 140):
        b.append(rect(x, 0, 50, 1880, CREAM, op=0.45))
    # pendant lamp
    b += [circle(720, 380, 260, GOLD, op=0.18), line(720, 60, 720, 260, INK, 6),
          path("M640 330 L670 250 H770 L800 330 Z", GOLD, INK, 6), ellipse(720, 336, 40, 14, CREAM, INK, 4)]
    # mum's framed picture of the tower in its best days
    b += [line(370, 330, 200, 430, INK, 4), line(370, 330, 540, 430, INK, 4), circle(370, 330, 10, INK),
          rect(150, 420, 440, 560, GOLD, rx=14, stroke=INK, sw=8),
          rect(182, 452, 376, 496, SKY, stroke=INK, sw=5),
          rect(182, 900, 376, 48, SAND),
          at(370, 905, tw.tower("lit"), 0.27),
          line(182, 900, 558, 900, INK, 4)]
    for cx, cy in ((230, 520), (500, 560)):
        b += cloud(cx, cy, 0.28, WHITE)
    # window on the evening city
    b += [rect(850, 400, 440, 600, CREAM, rx=12, stroke=INK, sw=8),
          rect(880, 430, 380, 540, "url(#win)", stroke=INK, sw=5),
          circle(1170, 520, 40, CREAM)]
    b += skyline(970, (PLUM,), True, seed=7, x0=880, x1=1200)
    b += [rect(880, 430, 380, 540, None, stroke=INK, sw=5),
          line(1070, 430, 1070, 970, CREAM, 14), line(880, 700, 1260, 700, CREAM, 14)]
    for sx in (930, 1000, 1220):
        b.append(sparkle(sx, 480 + (sx % 70), 12))
    for side in (-1, 1):
        x = 850 if side < 0 else 1290
        b.append(path(f"M{x} 380 q{side * -90} 200 {side * -20} 420 q{side * 40} 120 {side * 10} 240 "
                      f"H{x + side * 70} V380 Z", RED, INK, 6))
        b.append(rect(min(x, x + side * 70) - 6, 760, 82, 24, GOLD, rx=10, stroke=INK, sw=4))
    b.append(rect(820, 360, 500, 30, INK, rx=10))
    # floor, skirting and rug
    b += [rect(0, 1880, 1440, 700, SAND), rect(0, 1860, 1440, 30, CREAM, stroke=INK, sw=5)]
    for y in (1960, 2060, 2180, 2320):
        b.append(line(0, y, 1440, y, INK, 4, op=0.12))
    b += [ellipse(720, 2200, 600, 130, RED, INK, 6), ellipse(720, 2200, 540, 100, None, GOLD, 8)]
    # side table with tea, a plant and the cat
    b += [rect(90, 1640, 170, 22, ORANGE, rx=8, stroke=INK, sw=5), rect(160, 1660, 30, 220, ORANGE, stroke=INK, sw=5),
          rect(110, 1866, 130, 20, ORANGE, rx=8, stroke=INK, sw=5),
          path("M140 1596 H200 L194 1640 H146 Z", WHITE, INK, 5), path("M200 1604 q24 4 0 26", None, INK, 5),
          path("M160 1580 q-10 -20 4 -36 M180 1580 q-10 -20 4 -36", None, WHITE, 5)]
    b += [path("M1200 1880 L1186 1760 H1334 L1320 1880 Z", ORANGE, INK, 6)]
    for dx, dy, rot in ((-40, -140, -30), (0, -190, 0), (40, -140, 30), (-70, -80, -60), (70, -80, 60)):
        b.append(ellipse(0, -60, 34, 74, MINT, INK, 5,
                         extra=f'transform="translate({1260 + dx} {1760 + dy + 60}) rotate({rot})"'))
    b.append(at(1150, 2250, cat_asleep(), 0.9))
    # the hand-over
    b += [circle(720, 1720, 230, GOLD, op=0.35), circle(720, 1720, 160, GOLD, op=0.35)]
    b.append(at(390, 2200, P.mother(arms=((-104, -170), (186, -290)), look=14), 1.6))
    b.append(at(1050, 2200, P.player(arms=((-186, -290), (104, -170)), look=-14, eyes="wide", mouth="o",
                                     brows="up"), 1.6))
    b.append(at(720, 1690, P.envelope(250, 170), 1.0, -6))
    b += [circle(688, 1736, 40, PEACH, INK, 8), circle(752, 1736, 40, PEACH, INK, 8)]
    b += [path("M720 1776 q-30 40 0 80", None, RED, 8), P.key(720, 1900, 1.0, 90)]
    b += [sparkle(560, 1520, 30, WHITE), sparkle(890, 1560, 24, WHITE), sparkle(630, 1960, 22, GOLD),
          sparkle(820, 2000, 18, WHITE)]
    b.append(heart(720, 1440, 50))
    return C.page([FULL + (b,)], 0, defs=defs)


def comic_2():
    """Arriving at the tired, half-empty tower."""
    defs = vgradient("day", [(0, SKY), (0.6, CREAM), (1, CREAM)])
    b = [rect(0, 0, 1440, 2560, "url(#day)")]
    b += cloud(300, 260, 1.0, CREAM) + cloud(1150, 420, 0.8, CREAM) + cloud(700, 150, 0.6, WHITE, 0.7)
    b += skyline(1960, (SKY,), False, seed=11)
    # bright new neighbours on both sides
    for x0, w, top, col in ((-20, 250, 500, BLUE), (1215, 260, 380, PLUM)):
        b.append(rect(x0, top, w, 2000 - top, col, stroke=INK, sw=6))
        for y in range(top + 40, 1900, 90):
            for x in range(x0 + 30, x0 + w - 40, 70):
                b.append(rect(x, y, 44, 56, SKY, rx=4, op=0.8))
    b.append(at(720, 1960, tw.tower("tired"), 1.0))
    # a crow on the crooked sign, leaves blowing
    b += [ellipse(1000, 330, 40, 26, INK), circle(1030, 306, 18, INK), poly([(1046, 302), (1070, 310), (1046, 316)], GOLD),
          circle(1034, 300, 4, WHITE), path("M970 320 L930 300 L960 340 Z", INK), line(990, 352, 986, 372, INK, 4),
          line(1010, 352, 1012, 372, INK, 4)]
    b += street(1960, 600, dusk=False, pave=330)
    for x, y, r in ((380, 2010, 20), (560, 2110, -30), (880, 2060, 50), (180, 2200, 10), (700, 2240, 70)):
        b.append(ellipse(0, 0, 22, 11, ORANGE, INK, 4, extra=f'transform="translate({x} {y}) rotate({r})"'))
    for x in (260, 640, 1150):
        b.append(path(f"M{x} 1966 l-10 -34 M{x} 1966 l4 -40 M{x} 1966 l14 -30", None, MINT, 6))
    # wind lines
    for x, y in ((120, 1700), (200, 1760), (1300, 1500)):
        b.append(path(f"M{x} {y} q60 -20 120 0 q40 14 60 -10", None, WHITE, 8))
    # the player, suitcase in hand, looking up
    case = [rect(-190, -170, 150, 150, ORANGE, rx=16, stroke=INK, sw=6),
            rect(-190, -120, 150, 26, CREAM, stroke=INK, sw=4),
            path("M-140 -170 v-26 h50 v26", None, INK, 8)]
    b.append(at(1080, 2270, P.player(arms=((-114, -190), (70, -250)), eyes="up", mouth="worry", brows="worry",
                                     look=-10, extra_back=case,
                                     extra_front=[P.key(70, -250, 0.45, -30)]),
                1.0))
    b.append(C.sweat(1200, 1820, 1.0))
    b.append(C.dots_bubble(870, 1610, 0.9))
    return C.page([FULL + (b,)], 1, defs=defs)


def comic_3():
    """The key turns; inside, dusty empty floors and the old elevator."""
    top = (60, 80, 1320, 760)
    low = (60, 880, 1320, 1500)
    a = [rect(0, 0, 1440, 900, SAND)]
    for y in range(60, 900, 70):
        a.append(line(0, y, 1440, y, INK, 3, op=0.08))
    a += [rect(250, 40, 940, 900, INK, rx=10),
          rect(276, 66, 430, 900, PLUM, stroke=INK, sw=5), rect(734, 66, 430, 900, PLUM, stroke=INK, sw=5)]
    for x in (320, 780):
        a.append(path(f"M{x} 900 l180 -834 h70 l-180 834 Z", BLUE, op=0.45))
    for x, y, r in ((400, 200, 50), (1000, 300, 60), (900, 700, 40), (340, 760, 46), (560, 140, 34)):
        a.append(circle(x, y, r, SAND, op=0.45))
    a += [path("M276 66 q70 30 90 110 M276 66 L370 150 M276 66 L330 180 M296 90 q30 -4 44 -24 M300 130 q40 -8 58 -50",
               None, WHITE, 4),
          rect(670, 300, 24, 200, GOLD, rx=10, stroke=INK, sw=5), rect(746, 300, 24, 200, GOLD, rx=10, stroke=INK, sw=5),
          rect(660, 540, 120, 150, GOLD, rx=20, stroke=INK, sw=6), circle(720, 600, 38, CREAM, INK, 5),
          rect(712, 590, 16, 40, INK, rx=6)]
    a.append(C.burst(880, 450, 90, WHITE, 10, 0.55))
    a.append(C.burst(880, 450, 54, GOLD, 10, 0.55, stroke=None))
    for i in range(3):
        a.append(path(f"M{940 + i * 30} {380 - i * 40} l40 -30", None, INK, 8))
    a.append(P.key(430, 610, 1.55, 0))
    a += [path("M0 740 Q200 700 380 650", None, INK, 96), path("M0 740 Q200 700 380 650", None, RED, 82),
          circle(405, 636, 62, PEACH, INK, 6), ellipse(470, 600, 36, 24, PEACH, INK, 6),
          path("M380 610 q20 10 40 0 M376 650 q24 10 48 0", None, INK, 4)]
    a += [path("M430 460 A160 160 0 0 1 560 520", None, WHITE, 12), poly([(580, 520), (540, 490), (540, 550)], WHITE),
          path("M430 770 A160 160 0 0 1 300 720", None, WHITE, 12), poly([(280, 720), (320, 690), (330, 750)], WHITE)]

    lb = []
    floors = [(2280, 2400), (1860, 2280), (1440, 1840), (1020, 1420), (860, 1000)]
    lb.append(rect(0, 860, 1440, 1560, CREAM))
    lb.append(rect(0, 860, 1440, 1560, SAND, op=0.7))
    for y in (1840, 1420, 1000):
        lb.append(rect(0, y, 1440, 20, CREAM, stroke=INK, sw=5))
    lb.append(rect(0, 2280, 1440, 140, PLUM, stroke=INK, sw=6))
    lb.append(rect(0, 2280, 1440, 20, CREAM, stroke=INK, sw=5))
    # walls at both sides, with the open door on the left of the ground floor
    lb += [rect(0, 860, 140, 1000, INK, op=0.55), rect(0, 1860, 140, 100, INK, op=0.55),
           rect(1300, 860, 140, 1420, INK, op=0.55)]
    # cobwebs and dust on every floor
    for y in (1020, 1440, 1860):
        for x, s in ((140, 1), (1300, -1)):
            lb.append(path(f"M{x} {y + 20} q{s * 60} 30 {s * 80} 110 M{x} {y + 20} L{x + s * 120} {y + 90} "
                           f"M{x} {y + 20} L{x + s * 60} {y + 130} M{x + s * 30} {y + 34} q{s * 20} 20 {s * 10} 40 "
                           f"M{x + s * 70} {y + 56} q{s * -10} 30 {s * -30} 40", None, WHITE, 4))
    for x, y in ((300, 1830), (620, 1830), (1100, 1410), (420, 1410), (1180, 1830), (980, 2270)):
        lb += [ellipse(x, y, 40, 14, CREAM, INK, 3), circle(x - 14, y - 10, 12, CREAM), circle(x + 12, y - 12, 14, CREAM)]
    lb += tw.window(600, 1120, 180, 150, "", "boarded") + tw.window(1080, 1530, 180, 150, "", "boarded")
    lb += tw.window(1060, 1100, 180, 150, "", "dark") + tw.window(560, 1540, 180, 150, "", "dark")
    # boxes, a covered counter, an old mannequin, a bare bulb, a tipped chair
    lb += [rect(200, 1700, 140, 140, ORANGE, stroke=INK, sw=5), rect(230, 1600, 110, 100, SAND, stroke=INK, sw=5),
           line(200, 1770, 340, 1770, INK, 4), rect(1060, 1310, 160, 110, ORANGE, stroke=INK, sw=5),
           path("M1020 2280 L1040 2090 Q1140 2060 1260 2090 L1280 2280 Z", CREAM, INK, 6),
           path("M1090 2100 L1080 2280 M1180 2090 L1200 2280", None, SAND, 6),
           circle(480, 1130, 40, SAND, INK, 5), path("M440 1180 H520 L540 1330 H420 Z", SAND, INK, 5),
           line(480, 1330, 480, 1410, INK, 6), line(440, 1412, 520, 1412, INK, 6),
           line(560, 1020, 560, 1120, INK, 4), circle(560, 1140, 20, CREAM, INK, 4),
           line(330, 1440, 330, 1540, INK, 4), circle(330, 1560, 20, CREAM, INK, 4),
           g([rect(-50, -10, 100, 16, ORANGE, stroke=INK, sw=4), rect(-50, -90, 16, 80, ORANGE, stroke=INK, sw=4),
              rect(-46, 6, 12, 60, ORANGE, stroke=INK, sw=3), rect(34, 6, 12, 60, ORANGE, stroke=INK, sw=3)],
             "translate(660 1780) rotate(-70)")]
    # the glass elevator shaft and its cab waiting on the ground floor
    lb += [rect(820, 860, 180, 1420, SKY, op=0.5), line(820, 860, 820, 2280, INK, 8), line(1000, 860, 1000, 2280, INK, 8),
           line(910, 860, 910, 1960, INK, 4), rect(835, 1960, 150, 320, SAND, rx=8, stroke=INK, sw=6),
           line(910, 1990, 910, 2280, INK, 5), poly([(910, 1900), (890, 1930), (930, 1930)], CREAM, INK, 4)]
    for y in (1100, 1560):
        lb.append(path(f"M830 {y} l60 -60 v40 l-60 60 Z", WHITE, op=0.4))
    # gloom, then the light through the door
    lb.append(rect(0, 860, 1440, 1420, PLUM, op=0.35))
    lb += [poly([(140, 1960), (140, 2280), (980, 2280), (560, 1960)], GOLD, op=0.4),
           poly([(140, 1990), (140, 2280), (760, 2280), (440, 1990)], CREAM, op=0.35),
           rect(100, 1960, 44, 320, GOLD)]
    for x, y in ((300, 2040), (420, 2120), (560, 2060), (640, 2200), (260, 2180), (720, 2140)):
        lb.append(circle(x, y, 6, WHITE, op=0.9))
    lb += [ellipse(420, 2270, 140, 30, CREAM, op=0.8), circle(330, 2250, 30, CREAM, op=0.8),
           circle(520, 2250, 34, CREAM, op=0.8)]
    lb.append(at(420, 2276, P.player(arms=((-104, -170), (140, -470)), eyes="wide", mouth="o", brows="up", look=20,
                                     extra_front=[P.key(140, -480, 0.5, -60)]),
                 0.72))
    lb.append(C.sweat(310, 1920, 0.7))
    return C.page([top + (a,), low + (lb,)], 2)


def comic_4():
    """Planning: shops dreamt up over a blueprint."""
    b = [rect(0, 0, 1440, 2560, PLUM)]
    for x in range(0, 1440, 160):
        b.append(rect(x, 0, 70, 1800, BLUE, op=0.15))
    b.append(circle(300, 1520, 900, GOLD, op=0.12))
    b.append(circle(300, 1520, 600, GOLD, op=0.14))
    b += C.thought_cloud(720, 620, 1120, 900)
    b.append(at(390, 640, I.hotpot(), 0.95))
    b.append(at(760, 520, I.milktea(), 0.95, 6))
    b.append(at(1080, 700, I.cinema(), 0.9, -4))
    for x, y, r in ((930, 1330, 26), (990, 1230, 38), (1040, 1110, 50)):
        b.append(circle(x, y, r, WHITE, INK, 7))
    for (x, y, r), icon, s in (((220, 1220, 120), I.dumbbell(), 0.6), ((1250, 1310, 110), I.dress(), 0.55),
                               ((470, 1240, 90), I.teddy(), 0.42)):
        b.append(circle(x, y, r, WHITE, INK, 7))
        b.append(at(x, y, icon, s))
    b.append(C.bulb(720, 1240, 0.9))
    # desk lamp
    b += [path("M200 1786 L170 1600 L300 1480", None, INK, 16), circle(170, 1600, 14, INK),
          ellipse(200, 1790, 80, 20, INK),
          g([path("M-70 40 Q-70 -60 0 -60 Q70 -60 70 40 Z", GOLD, INK, 6), ellipse(0, 42, 56, 14, CREAM, INK, 4)],
            "translate(320 1470) rotate(-40)")]
    b.append(at(720, 2010, P.player(arms=((-150, -200), (160, -330)), eyes="up", mouth="grin", brows="up", look=8),
                1.15))
    # pencil in the raised hand
    b.append(g([rect(-14, -120, 28, 170, GOLD, stroke=INK, sw=5), rect(-14, -140, 28, 26, RED, rx=6, stroke=INK, sw=5),
                poly([(-14, 50), (14, 50), (0, 90)], PEACH, INK, 5), poly([(-5, 76), (5, 76), (0, 90)], INK)],
               "translate(904 1640) rotate(24)"))
    b.append(circle(904, 1631, 30, PEACH, INK, 6))
    # the desk and the blueprint
    b += [rect(0, 1790, 1440, 800, SAND), rect(0, 1780, 1440, 30, ORANGE, stroke=INK, sw=6)]
    bp = [rect(-480, -220, 960, 440, BLUE, rx=8, stroke=INK, sw=6)]
    for x in range(-440, 480, 40):
        bp.append(line(x, -210, x, 210, WHITE, 2, op=0.25))
    for y in range(-200, 220, 40):
        bp.append(line(-470, y, 470, y, WHITE, 2, op=0.25))
    bp += [rect(-160, -170, 320, 360, None, stroke=WHITE, sw=6), rect(-110, -200, 220, 30, None, stroke=WHITE, sw=5),
           rect(-24, -170, 48, 300, None, stroke=WHITE, sw=4)]
    for i in range(1, 6):
        bp.append(line(-160, -170 + i * 60, 160, -170 + i * 60, WHITE, 4))
    bp += [circle(-90, 100, 18, None, WHITE, 4), path("M70 80 h40 l-6 34 h-28 Z", None, WHITE, 4),
           rect(40, -150, 100, 40, None, stroke=WHITE, sw=4), line(-100, 160, 100, 160, WHITE, 4),
           line(-260, -170, -260, 190, WHITE, 4), line(-276, -170, -244, -170, WHITE, 4),
           line(-276, 190, -244, 190, WHITE, 4), star(300, -60, 40, None, WHITE, 5),
           circle(300, 80, 44, None, WHITE, 5), rect(286, 66, 28, 28, None, stroke=WHITE, sw=4),
           poly([(480, 220), (420, 220), (480, 160)], SKY, INK, 5)]
    b.append(g(bp, "translate(700 2080) rotate(-3)"))
    b += [circle(577, 1780, 30, PEACH, INK, 6)]
    b += [g([path("M-50 -110 H50 L40 40 H-40 Z", PEACH, INK, 6), rect(-56, -122, 112, 20, WHITE, rx=8, stroke=INK, sw=5),
             line(16, -170, 0, -110, RED, 14)] + [circle(x, y, 9, INK) for x, y in ((-20, 20), (4, 26), (24, 14), (-6, 4))],
            "translate(1270 1920)"),
          g([rect(-180, -25, 360, 50, CREAM, rx=6, stroke=INK, sw=5)] +
            [line(-160 + i * 32, -25, -160 + i * 32, -25 + (22 if i % 2 else 12), INK, 4) for i in range(11)],
            "translate(250 2315) rotate(-6)")]
    return C.page([FULL + (b,)], 3)


def comic_5():
    """The tower lit again, customers streaming in."""
    defs = vgradient("sky5", [(0, PLUM), (0.5, BLUE), (0.85, ORANGE), (1, GOLD)])
    b = [rect(0, 0, 1440, 2560, "url(#sky5)")]
    b += C.firework(260, 300, 120, GOLD) + C.firework(1190, 240, 100, MINT) + C.firework(1180, 640, 70, RED)
    b += C.firework(230, 720, 70, SKY)
    b += skyline(1900, (PLUM, BLUE), True, seed=5)
    b.append(circle(720, 1200, 620, GOLD, op=0.14))
    b.append(at(720, 1900, tw.tower("lit"), 0.9))
    b += street(1900, 700, dusk=True)
    b.append(tree(90, 1930, 0.8))
    b.append(tree(1350, 1930, 0.8))
    # customers walking in at the door, others leaving with bags
    bag = [rect(90, -190, 60, 70, GOLD, rx=6, stroke=INK, sw=5), path("M104 -190 q16 -30 32 0", None, INK, 5)]
    for i, (x, y, back) in enumerate(((640, 1986, True), (790, 1980, True), (520, 1996, False), (930, 1994, False),
                                      (710, 1960, True))):
        kw = dict(back=back, look=0 if back else (30 if x < 720 else -30))
        if not back:
            kw["extra_front"] = bag
            kw["mouth"] = "grin"
        b.append(at(x, y, P.customer(i + 1, **kw), 0.4))
    b += C.confetti(60, 120, 1320, 1500, seed=4, n=60, avoid=(250, 340, 1190, 1900))
    for x, y, s in ((180, 1560, 1.0), (1290, 1500, 0.8), (150, 1200, 0.7), (1270, 1760, 0.9)):
        b.append(at(x, y, coin_shape(), s))
    b.append(at(340, 2340, P.player(arms=((-170, -560), (170, -560)), eyes="closed", mouth="grin"), 1.0))
    b.append(at(1100, 2340, P.mother(arms=((-104, -170), (170, -500)), mouth="grin", look=-16), 0.95))
    b += [sparkle(180, 1860, 28), sparkle(520, 1800, 22), sparkle(1300, 1860, 26)]
    return C.page([FULL + (b,)], 4, defs=defs)


FILES = {
    "intro/comic_1.svg": comic_1,
    "intro/comic_2.svg": comic_2,
    "intro/comic_3.svg": comic_3,
    "intro/comic_4.svg": comic_4,
    "intro/comic_5.svg": comic_5,
}
