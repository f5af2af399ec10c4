"""Writes the main-menu HUD pictures: the money and build bars, the round icon
buttons of the right-hand column and the special visitors, the column, the
switch boxes with their tick and the gift-code field."""
from artkit import *


def badge(colour, symbol):
    """A round icon button: a coloured disc with a white ring and a symbol in the middle."""
    b = [circle(100, 110, 86, INK, op=SHADOW_OPACITY),
         circle(100, 98, 86, colour, INK, 6),
         circle(100, 98, 72, None, WHITE, 5, extra='stroke-opacity="0.45"'),
         path("M44 70 A62 62 0 0 1 84 38", None, WHITE, 8, extra='stroke-opacity="0.55"')]
    b.extend(symbol)
    return svg(200, 200, b)


def gear():
    pts = []
    import math
    for i in range(16):
        r = 50 if i % 2 == 0 else 38
        a = math.radians(i * 22.5)
        pts.append((100 + r * math.cos(a), 98 + r * math.sin(a)))
    return [poly(pts, WHITE, INK, 5), circle(100, 98, 17, colour_hole(), INK, 5)]


def colour_hole():
    return BLUE


def clipboard():
    return [rect(62, 50, 76, 98, WHITE, rx=12, stroke=INK, sw=5),
            rect(80, 40, 40, 22, SAND, rx=8, stroke=INK, sw=4),
            line(76, 84, 124, 84, INK, 6), line(76, 104, 124, 104, INK, 6), line(76, 124, 108, 124, INK, 6)]


def smile():
    return [circle(100, 98, 48, GOLD, INK, 5),
            circle(84, 88, 6, INK), circle(116, 88, 6, INK),
            path("M78 108 Q100 132 122 108", None, INK, 6),
            circle(72, 106, 7, RED, op=0.35), circle(128, 106, 7, RED, op=0.35)]


def gift():
    return [rect(56, 84, 88, 62, WHITE, rx=8, stroke=INK, sw=5),
            rect(50, 66, 100, 24, GOLD, rx=6, stroke=INK, sw=5),
            rect(92, 66, 16, 80, RED, stroke=INK, sw=4),
            path("M100 66 Q76 36 66 56 Q62 68 100 66 Q138 68 134 56 Q124 36 100 66", RED, INK, 4)]


def arrow_tab():
    b = [rect(8, 20, 110, 180, INK, rx=40, op=SHADOW_OPACITY),
         rect(8, 8, 110, 180, CREAM, rx=40, stroke=INK, sw=6),
         path("M76 60 L44 98 L76 136", None, INK, 12)]
    return svg(130, 210, b)


def column():
    b = [rect(6, 20, 268, 1000, INK, rx=60, op=SHADOW_OPACITY),
         rect(6, 6, 268, 1000, CREAM, rx=60, stroke=INK, sw=6),
         rect(24, 24, 232, 964, None, rx=44, stroke=SAND, sw=6)]
    return svg(280, 1030, b)


def money_bar():
    b = [rect(6, 18, 588, 110, INK, rx=55, op=SHADOW_OPACITY),
         rect(6, 6, 588, 110, INK, rx=55, stroke=WHITE, sw=6),
         rect(120, 22, 450, 78, PLUM, rx=39),
         # the coin at the left end
         circle(62, 61, 46, GOLD, INK, 5), circle(62, 61, 34, None, ORANGE, 4),
         rect(50, 49, 24, 24, ORANGE, rx=3, stroke=INK, sw=3),
         path("M34 50 A32 32 0 0 1 52 30", None, WHITE, 5, extra='stroke-opacity="0.8"')]
    return svg(600, 130, b)


def build_bar():
    b = [rect(6, 18, 688, 110, INK, rx=55, op=SHADOW_OPACITY),
         rect(6, 6, 688, 110, INK, rx=55, stroke=WHITE, sw=6),
         # a hammer at the left end
         circle(62, 61, 46, ORANGE, INK, 5),
         rect(56, 50, 12, 46, SAND, rx=5, stroke=INK, sw=3),
         rect(38, 32, 48, 24, SKY, rx=6, stroke=INK, sw=4)]
    return svg(700, 130, b)


def video_button():
    return badge(MINT, [poly([(84, 66), (84, 130), (136, 98)], WHITE, INK, 5)])


def lady():
    return badge(PLUM, [circle(100, 80, 26, PEACH, INK, 5),
                        path("M72 76 Q100 32 128 76 Q114 58 100 60 Q86 58 72 76", WHITE, INK, 4),
                        path("M62 150 Q100 96 138 150 Z", RED, INK, 5),
                        star(100, 44, 12, GOLD, INK, 3)])


def tour():
    return badge(SKY, [line(76, 48, 76, 150, INK, 8),
                       path("M80 52 L138 68 L80 94 Z", RED, INK, 5),
                       circle(118, 128, 16, PEACH, INK, 4)])


def red_dot():
    return svg(60, 60, [circle(30, 30, 24, RED, WHITE, 6)])


def switch_box():
    b = [rect(6, 16, 128, 128, INK, rx=28, op=SHADOW_OPACITY),
         rect(6, 6, 128, 128, WHITE, rx=28, stroke=INK, sw=6),
         rect(20, 20, 100, 100, None, rx=18, stroke=SAND, sw=5)]
    return svg(140, 150, b)


def tick():
    b = [path("M26 80 L60 112 L124 34", None, INK, 26),
         path("M26 80 L60 112 L124 34", None, MINT, 14)]
    return svg(150, 140, b)


def input_box():
    b = [rect(6, 6, 888, 148, WHITE, rx=30, stroke=INK, sw=6),
         rect(22, 22, 856, 116, None, rx=20, stroke=SAND, sw=5)]
    return svg(900, 160, b)


def row_box():
    b = [rect(6, 6, 888, 168, SAND, rx=28, op=0.6),
         rect(6, 6, 888, 168, None, rx=28, stroke=SAND, sw=5)]
    return svg(900, 180, b)


FILES = {
    "hud/icon_task.svg": lambda: badge(MINT, clipboard()),
    "hud/icon_setting.svg": lambda: badge(BLUE, gear()),
    "hud/icon_satisfaction.svg": lambda: badge(ORANGE, smile()),
    "hud/icon_gratitude.svg": lambda: badge(RED, gift()),
    "hud/icon_video.svg": video_button,
    "hud/icon_fupo.svg": lady,
    "hud/icon_tour.svg": tour,
    "hud/arrow_tab.svg": arrow_tab,
    "hud/column.svg": column,
    "hud/money_bar.svg": money_bar,
    "hud/build_bar.svg": build_bar,
    "hud/red_dot.svg": red_dot,
    "hud/switch_box.svg": switch_box,
    "hud/tick.svg": tick,
    "hud/input_box.svg": input_box,
    "hud/row_box.svg": row_box,
}


def sheet(w, h):
    """A dialog body like ui/panel at another size (pictures are not nine-sliced)."""
    b = [rect(6, 20, w - 12, h - 26, INK, rx=48, op=SHADOW_OPACITY),
         rect(6, 6, w - 12, h - 26, CREAM, rx=48, stroke=INK, sw=6),
         rect(30, 30, w - 60, h - 74, None, rx=28, stroke=SAND, sw=6)]
    for cx, cy in ((58, 58), (w - 58, 58), (58, h - 72), (w - 58, h - 72)):
        b.append(circle(cx, cy, 8, SAND))
    return svg(w, h, b)


FILES["hud/sheet.svg"] = lambda: sheet(1100, 1200)
FILES["hud/sheet_tall.svg"] = lambda: sheet(1200, 1900)
