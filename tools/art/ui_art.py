"""Writes the splash, dialog, button, tip and coin pictures."""
import math

from artkit import *


def title_plate():
    b = []
    # ribbon tails behind the plate, each with a folded flap in shade
    for side in (-1, 1):
        def X(x):
            return 550 + side * (x - 550)
        b.append(poly([(X(40), 176), (X(230), 176), (X(230), 316), (X(40), 316), (X(96), 246)], INK,
                      op=SHADOW_OPACITY, extra=f'transform="translate(0 12)"'))
        b.append(poly([(X(40), 176), (X(230), 176), (X(230), 316), (X(40), 316), (X(96), 246)], RED, INK, 6))
        b.append(poly([(X(170), 316), (X(230), 316), (X(230), 276)], INK, op=0.35))
        b.append(poly([(X(170), 316), (X(230), 316), (X(230), 276)], None, INK, 6))
    b.append(shadow_rect(150, 64, 800, 252, 44, dy=14))
    b.append(rect(150, 64, 800, 252, RED, rx=44, stroke=INK, sw=6))
    b.append(rect(172, 86, 756, 208, None, rx=28, stroke=GOLD, sw=6))
    b.append(rect(184, 98, 732, 184, None, rx=20, stroke=WHITE, sw=3, extra='stroke-opacity="0.35"'))
    # stars riding on the top edge
    b.append(star(550, 58, 40, GOLD, INK, 5))
    b.append(star(462, 70, 24, GOLD, INK, 4))
    b.append(star(638, 70, 24, GOLD, INK, 4))
    b.append(sparkle(200, 40, 18, GOLD))
    b.append(sparkle(905, 34, 14, WHITE))
    b.append(circle(970, 60, 6, WHITE))
    b.append(circle(130, 70, 6, GOLD))
    return svg(1100, 360, b)


def progress_back():
    b = [rect(3, 3, 994, 58, INK, rx=29, stroke=WHITE, sw=6),
         rect(12, 12, 976, 40, PLUM, rx=20),
         rect(24, 40, 952, 6, INK, rx=3, op=0.35)]
    return svg(1000, 64, b)


def progress_fill():
    # The same box as the back; drawn over it and cut off from the right by the fill amount,
    # so nothing in it depends on where the right end falls.
    b = [rect(12, 12, 976, 40, GOLD, rx=20)]
    x = 44
    while x + 24 < 960:
        b.append(poly([(x, 52), (x + 20, 52), (x + 40, 12), (x + 20, 12)], ORANGE, op=0.55))
        x += 48
    b.append(rect(30, 18, 940, 8, WHITE, rx=4, op=0.55))
    b.append(rect(12, 44, 976, 8, ORANGE, rx=4, op=0.5))
    return svg(1000, 64, b)


def age_button():
    b = [circle(100, 108, 88, INK, op=SHADOW_OPACITY),
         circle(100, 96, 88, WHITE, INK, 6),
         circle(100, 96, 72, BLUE, INK, 4),
         circle(100, 96, 80, None, SKY, 4, extra='stroke-dasharray="6 10"'),
         # small laurel leaves low on the ring, away from the centre text
         ]
    for side in (-1, 1):
        for i, ang in enumerate((118, 136, 154)):
            a = math.radians(ang if side > 0 else 180 - ang)
            cx, cy = 100 + 58 * math.cos(a), 96 + 58 * math.sin(a)
            b.append(ellipse(0, 0, 9, 5, MINT, extra=f'transform="translate({cx:.1f} {cy:.1f}) rotate({ang - 90 if side > 0 else 90 - ang})"'))
    b.append(path("M62 44 A58 58 0 0 1 108 38", None, WHITE, 6, op=None, extra='stroke-opacity="0.55"'))
    return svg(200, 200, b)


def _dialog(w, h, head_h, head_col, inner=True):
    """A cream dialog with a coloured header band; returns the list of shapes."""
    b = [shadow_rect(6, 6, w - 12, h - 24, 48, dy=14),
         rect(6, 6, w - 12, h - 24, CREAM, rx=48)]
    if head_h:
        b.append(path(round_top(6, 6, w - 12, head_h, 48), head_col))
        b.append(rect(6, 6 + head_h - 10, w - 12, 10, INK, op=0.18))
        # scalloped trim under the band
        span = w - 12 - 96
        n = round(span / 48)
        step = span / n
        for i in range(n):
            x = 54 + i * step
            b.append(path(f"M{x:.1f} {6 + head_h} A{step / 2:.1f} {step * 0.35:.1f} 0 0 0 {x + step:.1f} {6 + head_h} Z",
                          head_col))
    b.append(rect(6, 6, w - 12, h - 24, None, rx=48, stroke=INK, sw=6))
    return b


def panel():
    w, h = 1200, 800
    b = _dialog(w, h, 0, None)
    b.append(rect(30, 30, w - 60, h - 72, None, rx=28, stroke=SAND, sw=6))
    for cx, cy in ((58, 58), (w - 58, 58), (58, h - 70), (w - 58, h - 70)):
        b.append(circle(cx, cy, 8, SAND))
    return svg(w, h, b)


def button(w, h, body, text_dark=False):
    r = (h - 12) / 2
    b = [rect(3, 12, w - 6, h - 15, INK, rx=r - 3, op=SHADOW_OPACITY * 1.6),
         rect(3, 3, w - 6, h - 15, body, rx=r - 3, stroke=INK, sw=6),
         rect(28, 16, w - 56, (h - 15) * 0.3, WHITE, rx=(h - 15) * 0.15, op=0.35 if not text_dark else 0.5),
         circle(w - 46, 30, 6, WHITE, op=0.7)]
    return svg(w, h, b)


def dim():
    return svg(4, 4, [rect(0, 0, 4, 4, INK, op=0.6)])


def tip_box():
    w, h = 1100, 700
    b = _dialog(w, h, 130, RED)
    # a gold bell, the tip's emblem, on the left of the band
    b.append(at(110, 72, [
        circle(0, 36, 10, GOLD, INK, 4),
        path("M-34 26 C-34 -12 -22 -34 0 -34 C22 -34 34 -12 34 26 L42 34 H-42 Z", GOLD, INK, 5),
        circle(0, -38, 7, GOLD, INK, 4),
        path("M-16 -14 C-14 -22 -8 -26 -2 -27", None, WHITE, 5),
    ]))
    b.append(circle(w - 110, 72, 10, GOLD))
    b.append(circle(w - 150, 72, 7, CREAM, op=0.6))
    b.append(rect(60, 180, w - 120, 300, WHITE, rx=28))
    b.append(rect(60, 180, w - 120, 300, None, rx=28, stroke=SAND, sw=4))
    return svg(w, h, b)


def age_panel():
    w, h = 1200, 900
    b = _dialog(w, h, 150, BLUE)
    # a little shield, the notice's emblem
    b.append(at(116, 82, [
        path("M0 -46 L38 -32 V4 C38 30 20 44 0 52 C-20 44 -38 30 -38 4 V-32 Z", WHITE, INK, 5),
        path("M0 -32 L26 -22 V4 C26 22 14 32 0 38 Z", SKY),
        path("M-14 4 L-3 16 L18 -8", None, MINT, 7),
    ]))
    b.append(rect(60, 200, w - 120, 520, WHITE, rx=28))
    b.append(rect(60, 200, w - 120, 520, None, rx=28, stroke=SAND, sw=4))
    return svg(w, h, b)


def close_button():
    b = [circle(60, 68, 52, INK, op=SHADOW_OPACITY),
         circle(60, 58, 52, RED, INK, 6),
         path("M40 38 L80 78 M80 38 L40 78", None, WHITE, 12),
         path("M28 44 A36 36 0 0 1 48 24", None, WHITE, 5, extra='stroke-opacity="0.5"')]
    return svg(120, 120, b)


def coin():
    b = [ellipse(48, 90, 30, 5, INK, op=SHADOW_OPACITY),
         circle(48, 46, 40, GOLD, INK, 5),
         circle(48, 46, 30, None, ORANGE, 4),
         rect(38, 36, 20, 20, ORANGE, rx=3, stroke=INK, sw=3),
         path("M22 36 A28 28 0 0 1 38 20", None, WHITE, 5, extra='stroke-opacity="0.8"'),
         circle(70, 64, 3, WHITE, op=0.8)]
    return svg(96, 96, b)


FILES = {
    "splash/title_plate.svg": title_plate,
    "splash/progress_back.svg": progress_back,
    "splash/progress_fill.svg": progress_fill,
    "splash/age_button.svg": age_button,
    "splash/age_panel.svg": age_panel,
    "ui/panel.svg": panel,
    "ui/button_primary.svg": lambda: button(480, 140, RED),
    "ui/button_secondary.svg": lambda: button(480, 140, SKY, text_dark=True),
    "ui/close_button.svg": close_button,
    "ui/dim.svg": dim,
    "tip/tip_box.svg": tip_box,
    "tip/ok_button.svg": lambda: button(420, 140, MINT),
    "money/coin.svg": coin,
}
