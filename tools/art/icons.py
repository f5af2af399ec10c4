"""Big shop icons for the planning comic, each centred on (0, 0) and about 300 across."""
from artkit import *


def hotpot():
    b = [rect(-110, 150, 220, 26, INK, rx=10),
         g(path("M-100 70 q-10 -40 10 -60 q10 30 30 10 q0 -40 30 -50 q0 40 30 40 q20 -30 40 -30 q-10 40 10 50 "
                "q10 -20 30 -10 q0 30 -10 50 Z", ORANGE, INK, 5), "translate(-10 82)"),
         ellipse(-178, -10, 30, 20, None, INK, 10), ellipse(178, -10, 30, 20, None, INK, 10),
         path("M-160 -30 Q-150 90 0 96 Q150 90 160 -30 Z", GOLD, INK, 6),
         path("M-120 10 Q-40 40 60 30", None, WHITE, 8, extra='stroke-opacity="0.5"'),
         ellipse(0, -34, 164, 46, CREAM, INK, 6),
         ellipse(0, -34, 140, 34, RED),
         path("M0 -68 C-50 -50 50 -18 0 0 A140 34 0 0 0 140 -34 A140 34 0 0 0 0 -68 Z", WHITE),
         ellipse(0, -34, 140, 34, None, INK, 4),
         path("M-100 -44 q20 -14 40 -2 q-10 14 -40 2 Z", RED, INK, 3),
         path("M-60 -24 q20 -12 36 4 q-16 10 -36 -4 Z", RED, INK, 3),
         path("M40 -50 q22 -10 36 6 q-16 10 -36 -6 Z", MINT, INK, 3),
         path("M80 -30 q16 -14 36 -4 q-12 14 -36 4 Z", MINT, INK, 3)]
    for dx in (-70, 0, 70):
        b.append(path(f"M{dx} -96 c-24 -24 24 -40 0 -70 c-20 -24 16 -40 4 -60", None, SKY, 10))
    return b


def milktea():
    return [
            path("M-86 -110 H86 L64 150 Q62 164 48 164 H-48 Q-62 164 -64 150 Z", PEACH, INK, 6),
            path("M-86 -110 H86 L82 -60 H-82 Z", CREAM),
            path("M-86 -110 H86 L64 150 Q62 164 48 164 H-48 Q-62 164 -64 150 Z", None, INK, 6),
            path("M-96 -110 Q0 -190 96 -110 Z", WHITE, INK, 6),
            rect(-100, -122, 200, 22, WHITE, rx=10, stroke=INK, sw=5),
            path("M34 -220 L52 -206 L8 -120", None, INK, 30), path("M34 -220 L52 -206 L8 -120", None, RED, 20),
            path("M0 30 c-20 -26 -50 0 0 34 c50 -34 20 -60 0 -34 Z", RED, INK, 4)] + \
           [circle(x, y, 13, INK) for x, y in ((-40, 130), (-10, 140), (24, 132), (46, 112), (-30, 104), (8, 110),
                                              (-52, 90), (36, 88))] + \
           [path("M-60 -40 L-46 120", None, WHITE, 10, extra='stroke-opacity="0.5"')]


def cinema():
    b = [g([rect(-60, -40, 230, 150, INK, rx=10),
            path("M-60 -40 H170 V-10 H-60 Z", INK),
            rect(-66, -96, 240, 46, INK, rx=6, stroke=INK, sw=4)] +
           [poly([(-50 + i * 56, -92), (-20 + i * 56, -92), (-40 + i * 56, -54), (-70 + i * 56, -54)], WHITE)
            for i in range(4)] +
           [circle(40, 40, 34, None, WHITE, 8)], "translate(20 -40) rotate(8)")]
    b += [circle(x, y, r, c, INK, 4) for x, y, r, c in
          ((-110, -70, 36, CREAM), (-60, -96, 38, GOLD), (-10, -74, 36, CREAM), (-140, -30, 32, GOLD),
           (-30, -40, 34, CREAM), (-84, -48, 34, CREAM))]
    b.append(path("M-170 -30 H20 L-10 170 H-140 Z", WHITE, INK, 6))
    # red stripes across the bucket, from its rim (-170..20) down to its base (-140..-10)
    for i in range(3):
        u0, u1 = (i * 2 + 0.5) / 6, (i * 2 + 1.5) / 6
        t0, t1 = -170 + 190 * u0, -170 + 190 * u1
        b0, b1 = -140 + 130 * u0, -140 + 130 * u1
        b.append(path(f"M{t0:.1f} -30 H{t1:.1f} L{b1:.1f} 170 H{b0:.1f} Z", RED))
    b.append(path("M-170 -30 H20 L-10 170 H-140 Z", None, INK, 6))
    b.append(rect(-182, -44, 214, 24, RED, rx=8, stroke=INK, sw=5))
    return b


def dumbbell():
    return [rect(-110, -12, 220, 24, INK, rx=10),
            rect(-100, -60, 36, 120, PLUM, rx=10, stroke=INK, sw=5), rect(64, -60, 36, 120, PLUM, rx=10, stroke=INK, sw=5),
            rect(-134, -40, 30, 80, RED, rx=8, stroke=INK, sw=5), rect(104, -40, 30, 80, RED, rx=8, stroke=INK, sw=5),
            path("M-92 -46 v40", None, WHITE, 6, extra='stroke-opacity="0.5"')]


def dress():
    return [path("M0 -120 q-24 0 -24 22 M0 -120 q24 0 24 22", None, INK, 6),
            path("M-70 -80 L0 -110 L70 -80", None, INK, 8),
            path("M-36 -90 Q0 -70 36 -90 L44 -20 L100 110 Q0 140 -100 110 L-44 -20 Z", RED, INK, 6),
            rect(-48, -30, 96, 20, GOLD, rx=8, stroke=INK, sw=4),
            path("M-60 90 Q0 110 60 90", None, WHITE, 6, extra='stroke-opacity="0.6"')]


def microphone():
    return [path("M-8 10 L-30 150", None, INK, 30), path("M-8 10 L-30 150", None, PLUM, 20),
            circle(0, -40, 60, GOLD, INK, 6),
            path("M-40 -70 L40 -10 M-56 -40 L26 22 M-30 -90 L56 -30", None, ORANGE, 5),
            path("M-30 -70 a40 40 0 0 1 30 -20", None, WHITE, 8),
            ellipse(90, 60, 18, 14, INK), path("M106 60 V-20 q30 10 36 40", None, INK, 8)]


def teddy():
    return [circle(-60, -80, 34, ORANGE, INK, 6), circle(60, -80, 34, ORANGE, INK, 6),
            circle(-60, -80, 16, PEACH), circle(60, -80, 16, PEACH),
            ellipse(0, 80, 84, 70, ORANGE, INK, 6), circle(0, -30, 80, ORANGE, INK, 6),
            ellipse(0, -6, 32, 24, PEACH, INK, 4), ellipse(0, -16, 12, 8, INK),
            circle(-30, -44, 8, INK), circle(30, -44, 8, INK),
            path("M-16 10 q16 12 32 0", None, INK, 5),
            poly([(0, 56), (-40, 36), (-40, 76)], RED, INK, 4), poly([(0, 56), (40, 36), (40, 76)], RED, INK, 4),
            circle(0, 56, 10, RED, INK, 4)]
