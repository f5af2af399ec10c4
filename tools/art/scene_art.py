"""Writes the full-screen pictures: the splash street and the five intro comics."""
from artkit import *
import comics
import people as P
import tower as tw
from scene_kit import CW, CH, cloud, dusk_sky, skyline, street, tree, lamp


def splash_background():
    """The tower at dusk from across the street. Kept calm where the game draws: the title high in the
    sky (y 200..580), the loading bar on the road (y 2380..2480)."""
    defs, b = dusk_sky(0, 0, CW, CH)
    for i, (sx, sy) in enumerate(((110, 330), (300, 110), (1320, 330), (1130, 80), (70, 660), (1390, 600),
                                   (720, 70), (520, 130), (930, 140))):
        b.append(sparkle(sx, sy, 14 if i % 3 else 20, WHITE))
    b.append(circle(1250, 760, 56, CREAM))
    b += cloud(170, 880, 1.1, PEACH, 0.65) + cloud(1230, 1030, 0.9, PEACH, 0.55)
    ground = 2200
    b += skyline(ground, (PLUM, BLUE))
    b.append(rect(0, ground - 60, CW, 60, PLUM, op=0.5))
    b.append(circle(720, 1480, 640, GOLD, op=0.1))
    b.append(at(720, ground, tw.tower("lit"), 0.98))
    b += street(ground, CH - ground, lanes=False)
    b.append(lamp(40, ground + 60, 0.9))
    b.append(g([lamp(0, 0, 0.9)], f"translate(1400 {ground + 60}) scale(-1 1)"))
    b.append(tree(150, ground + 30, 0.95))
    b.append(tree(1290, ground + 30, 1.0))
    bag = [rect(90, -190, 60, 70, GOLD, rx=6, stroke=INK, sw=5), path("M104 -190 q16 -30 32 0", None, INK, 5)]
    for i, (x, back) in enumerate(((560, True), (660, True), (900, False), (420, False))):
        kw = dict(back=back)
        if not back:
            kw.update(extra_front=bag, mouth="grin", look=-24 if x > 720 else 24)
        b.append(at(x, ground + 84, P.customer(i, **kw), 0.34))
    return svg(CW, CH, b, defs)


FILES = {
    "splash/background.svg": splash_background,
}
FILES.update(comics.FILES)
