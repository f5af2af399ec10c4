"""Writes the pictures of the rewarded videos: the sponsor break's poster and
countdown disc, and the gratitude panel's viewing slots (empty, watched,
claimed) and its coin."""
from artkit import *


def poster():
    """The sponsor's poster: an evening sky over the tower, a gift in front, twinkles around."""
    w, h = 1200, 1500
    defs = vgradient("sky", [(0, PLUM), (0.45, BLUE), (0.8, ORANGE), (1, GOLD)])
    b = [rect(6, 22, w - 12, h - 28, INK, rx=60, op=SHADOW_OPACITY),
         rect(6, 6, w - 12, h - 28, 'url(#sky)', rx=60, stroke=INK, sw=6)]
    # The tower: six storeys with lit windows.
    tx, ty, tw, th = 380, 330, 440, 900
    b.append(rect(tx + 18, ty + 18, tw, th, INK, rx=24, op=SHADOW_OPACITY))
    b.append(rect(tx, ty, tw, th, CREAM, rx=24, stroke=INK, sw=6))
    b.append(rect(tx + 150, ty - 80, 140, 90, RED, rx=18, stroke=INK, sw=6))
    for floor in range(6):
        y = ty + 40 + floor * 140
        for col in range(3):
            x = tx + 40 + col * 130
            lit = (floor + col) % 3 != 0
            b.append(rect(x, y, 100, 90, GOLD if lit else PLUM, rx=14, stroke=INK, sw=5))
    # The gift in front of the tower.
    gx, gy = 600, 1150
    b.append(rect(gx - 190, gy - 10, 380, 230, INK, rx=20, op=SHADOW_OPACITY))
    b.append(rect(gx - 200, gy - 20, 380, 230, RED, rx=20, stroke=INK, sw=6))
    b.append(rect(gx - 230, gy - 90, 440, 90, RED, rx=16, stroke=INK, sw=6))
    b.append(rect(gx - 40, gy - 90, 60, 320, GOLD, stroke=INK, sw=5))
    b.append(path(f"M{gx - 10} {gy - 90} Q{gx - 130} {gy - 230} {gx - 170} {gy - 140} "
                  f"Q{gx - 180} {gy - 90} {gx - 10} {gy - 90} Q{gx + 160} {gy - 90} {gx + 150} {gy - 140} "
                  f"Q{gx + 110} {gy - 230} {gx - 10} {gy - 90}", GOLD, INK, 5))
    for cx, cy, r in ((180, 220, 40), (1010, 300, 54), (220, 900, 30), (1000, 820, 36), (150, 1280, 26)):
        b.append(sparkle(cx, cy, r, WHITE))
    for cx, cy in ((260, 520), (960, 560), (1040, 1200)):
        b.append(star(cx, cy, 34, GOLD, INK, 4))
    return svg(w, h, b, defs)


def countdown_disc():
    return svg(200, 200, [circle(100, 110, 86, INK, op=SHADOW_OPACITY),
                          circle(100, 98, 86, CREAM, INK, 6),
                          circle(100, 98, 70, None, GOLD, 10)])


def slot(kind):
    """A viewing slot: an empty frame, a watched film (mint) or a claimed coin (gold)."""
    b = [rect(8, 22, 184, 184, INK, rx=36, op=SHADOW_OPACITY),
         rect(8, 8, 184, 184, SAND if kind == "empty" else WHITE, rx=36, stroke=INK, sw=6)]
    if kind == "empty":
        b.append(path("M82 66 L136 100 L82 134 Z", None, INK, 6, extra='stroke-opacity="0.35"'))
    elif kind == "watched":
        b += [circle(100, 100, 62, MINT, INK, 6), path("M84 70 L134 100 L84 130 Z", WHITE, INK, 5)]
    else:
        b += [circle(100, 100, 62, GOLD, INK, 6), circle(100, 100, 46, None, ORANGE, 6),
              path("M72 100 L94 122 L132 78", None, INK, 12)]
    return svg(200, 200, b)


def coin():
    return svg(160, 160, [circle(80, 88, 66, INK, op=SHADOW_OPACITY), circle(80, 80, 66, GOLD, INK, 6),
                          circle(80, 80, 48, None, ORANGE, 6), sparkle(60, 58, 14, WHITE)])


FILES = {
    "ads/sponsor_poster.svg": poster,
    "ads/countdown_disc.svg": countdown_disc,
    "ads/slot_empty.svg": lambda: slot("empty"),
    "ads/slot_watched.svg": lambda: slot("watched"),
    "ads/slot_claimed.svg": lambda: slot("claimed"),
    "ads/coin.svg": coin,
}
