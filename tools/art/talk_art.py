"""Writes the pictures of the comment panel, the speech bubble and the tutorial overlay:
talk/good_mark, talk/bad_mark, talk/bubble, guidance/finger, guidance/click_ring, guidance/dialogue_box.

Run from anywhere: python3 tools/art/talk_art.py (make_art.py writes them too).
"""
import os

from artkit import *


def face_mark(colour, mouth):
    """A round marker: a coloured disc with a white face (smile or frown)."""
    b = [circle(60, 66, 52, INK, op=SHADOW_OPACITY),
         circle(60, 58, 52, colour, INK, 6),
         path("M26 40 A40 40 0 0 1 50 20", None, WHITE, 6, extra='stroke-opacity="0.55"'),
         circle(44, 50, 6, WHITE), circle(76, 50, 6, WHITE),
         path(mouth, None, WHITE, 7)]
    return svg(120, 124, b)


def good_mark():
    return face_mark(MINT, "M38 68 Q60 90 82 68")


def bad_mark():
    return face_mark(ORANGE, "M38 82 Q60 62 82 82")


def bubble():
    """A speech bubble with its tail at the bottom centre; the game writes the text inside."""
    body = (f"M60 6 H640 A54 54 0 0 1 694 60 V186 A54 54 0 0 1 640 240 H390 L350 290 L330 240 H60 "
            f"A54 54 0 0 1 6 186 V60 A54 54 0 0 1 60 6 Z")
    b = [path(body, INK, op=SHADOW_OPACITY, extra='transform="translate(0 10)"'),
         path(body, WHITE, INK, 6),
         path("M40 60 A30 30 0 0 1 70 30 H200", None, SKY, 8, extra='stroke-opacity="0.6"'),
         circle(650, 200, 8, SAND)]
    return svg(700, 304, b)


def finger():
    """A hand pointing up; the tip of the index finger is at (48, 8) of the 200 x 260 picture."""
    b = [rect(34, 14, 56, 150, INK, rx=28, op=SHADOW_OPACITY),
         # sleeve
         rect(56, 214, 120, 40, RED, rx=14, stroke=INK, sw=6),
         rect(70, 222, 92, 8, WHITE, rx=4, op=0.45),
         # fist with the curled fingers
         rect(28, 104, 156, 118, PEACH, rx=48, stroke=INK, sw=6),
         path("M92 122 Q124 112 150 124", None, INK, 5),
         path("M92 152 Q126 142 156 156", None, INK, 5),
         path("M96 182 Q126 174 150 186", None, INK, 5),
         # index finger
         rect(22, 8, 52, 150, PEACH, rx=26, stroke=INK, sw=6),
         rect(34, 26, 12, 44, WHITE, rx=6, op=0.45),
         path("M30 48 H66", None, INK, 3, extra='stroke-opacity="0.35"'),
         # thumb over the fist
         ellipse(52, 168, 30, 22, PEACH, INK, 6),
         circle(150, 200, 10, RED, op=0.35)]
    return svg(200, 260, b)


def click_ring():
    """A pulse ring: two rings, clear in the middle."""
    b = [circle(100, 100, 86, None, WHITE, 12),
         circle(100, 100, 86, None, GOLD, 5),
         circle(100, 100, 64, None, WHITE, 4, extra='stroke-opacity="0.55"')]
    return svg(200, 200, b)


def dialogue_box():
    """The tutorial's dialogue box: a Cream dialog with the mall's old steward at its left."""
    b = [shadow_rect(6, 40, 1188, 312, 48, dy=14),
         rect(6, 40, 1188, 312, CREAM, rx=48, stroke=INK, sw=6),
         rect(30, 64, 1140, 264, None, rx=30, stroke=SAND, sw=6),
         # the steward's portrait badge
         circle(150, 196, 118, INK, op=SHADOW_OPACITY),
         circle(150, 186, 118, SKY, INK, 6),
         # head, hair, face
         circle(150, 176, 70, PEACH, INK, 6),
         path("M84 160 Q90 100 150 100 Q210 100 216 160 Q196 128 150 128 Q104 128 84 160 Z", WHITE, INK, 5),
         circle(126, 176, 8, INK), circle(174, 176, 8, INK),
         circle(129, 173, 3, WHITE), circle(177, 173, 3, WHITE),
         ellipse(106, 200, 14, 9, RED, op=0.35), ellipse(194, 200, 14, 9, RED, op=0.35),
         path("M118 206 Q134 196 150 206 Q166 196 182 206 Q166 222 150 212 Q134 222 118 206 Z", WHITE, INK, 4),
         # collar and bow tie
         path("M88 268 Q150 236 212 268 L212 290 H88 Z", PLUM, INK, 5),
         poly([(150, 256), (120, 240), (120, 272)], RED, INK, 4),
         poly([(150, 256), (180, 240), (180, 272)], RED, INK, 4),
         circle(150, 256, 8, GOLD, INK, 3),
         sparkle(1120, 92, 16, GOLD)]
    return svg(1200, 370, b)


FILES = {
    "talk/good_mark.svg": good_mark,
    "talk/bad_mark.svg": bad_mark,
    "talk/bubble.svg": bubble,
    "guidance/finger.svg": finger,
    "guidance/click_ring.svg": click_ring,
    "guidance/dialogue_box.svg": dialogue_box,
}

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "Resources", "images"))


def write():
    for rel, make in FILES.items():
        out = os.path.join(ROOT, rel)
        os.makedirs(os.path.dirname(out), exist_ok=True)
        with open(out, "w", encoding="utf-8") as f:
            f.write(make())
        print(rel)


if __name__ == "__main__":
    write()
