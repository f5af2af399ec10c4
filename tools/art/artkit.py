"""Small helpers for writing the game's flat SVG art by hand in Python.

Every picture only uses the palette below (with opacity where the style guide allows it)
and plain shapes that both librsvg and nanosvg (SDL2_image) draw the same way:
no text, filters, masks, clip paths, <use>, stylesheets or external references.
"""
import math

INK = "#3B2F3F"
CREAM = "#FFF5E1"
SAND = "#F3D9B1"
PEACH = "#FFC9A3"
SKY = "#8ED1EE"
BLUE = "#4A7BD0"
PLUM = "#5B3F78"
RED = "#E4574B"
GOLD = "#FFC23D"
MINT = "#46BE8E"
ORANGE = "#F5892B"
WHITE = "#FFFFFF"

PALETTE = [INK, CREAM, SAND, PEACH, SKY, BLUE, PLUM, RED, GOLD, MINT, ORANGE, WHITE]

SHADOW_OPACITY = 0.25


def _num(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s not in ("", "-0") else "0"
    return str(v)


def _paint(fill, stroke, sw, op, extra):
    a = []
    a.append(f'fill="{fill}"' if fill else 'fill="none"')
    if op is not None and fill:
        a.append(f'fill-opacity="{_num(op)}"')
    if stroke:
        a.append(f'stroke="{stroke}" stroke-width="{_num(sw)}" stroke-linejoin="round" stroke-linecap="round"')
    if extra:
        a.append(extra)
    return " ".join(a)


def rect(x, y, w, h, fill, rx=0, stroke=None, sw=6, op=None, extra=""):
    r = f' rx="{_num(rx)}" ry="{_num(rx)}"' if rx else ""
    return (f'<rect x="{_num(x)}" y="{_num(y)}" width="{_num(w)}" height="{_num(h)}"{r} '
            f'{_paint(fill, stroke, sw, op, extra)}/>')


def circle(cx, cy, r, fill, stroke=None, sw=6, op=None, extra=""):
    return f'<circle cx="{_num(cx)}" cy="{_num(cy)}" r="{_num(r)}" {_paint(fill, stroke, sw, op, extra)}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=None, sw=6, op=None, extra=""):
    return (f'<ellipse cx="{_num(cx)}" cy="{_num(cy)}" rx="{_num(rx)}" ry="{_num(ry)}" '
            f'{_paint(fill, stroke, sw, op, extra)}/>')


def path(d, fill=None, stroke=None, sw=6, op=None, extra=""):
    return f'<path d="{d}" {_paint(fill, stroke, sw, op, extra)}/>'


def poly(points, fill, stroke=None, sw=6, op=None, extra=""):
    pts = " ".join(f"{_num(x)},{_num(y)}" for x, y in points)
    return f'<polygon points="{pts}" {_paint(fill, stroke, sw, op, extra)}/>'


def line(x1, y1, x2, y2, stroke=INK, sw=6, op=None):
    o = f' stroke-opacity="{_num(op)}"' if op is not None else ""
    return (f'<path d="M{_num(x1)} {_num(y1)} L{_num(x2)} {_num(y2)}" fill="none" stroke="{stroke}" '
            f'stroke-width="{_num(sw)}" stroke-linecap="round"{o}/>')


def g(body, transform=None):
    if isinstance(body, (list, tuple)):
        body = "\n".join(body)
    t = f' transform="{transform}"' if transform else ""
    return f"<g{t}>\n{body}\n</g>"


def at(x, y, body, s=1.0, rot=0):
    t = f"translate({_num(x)} {_num(y)})"
    if rot:
        t += f" rotate({_num(rot)})"
    if s != 1.0:
        t += f" scale({_num(s)})"
    return g(body, t)


def flip(body):
    return g(body, "scale(-1 1)")


def shadow_rect(x, y, w, h, rx, dy=12, dx=0):
    return rect(x + dx, y + dy, w, h, INK, rx=rx, op=SHADOW_OPACITY)


def round_top(x, y, w, h, r):
    """Path of a rectangle with only its top corners rounded (dialog header bands)."""
    return (f"M{_num(x)} {_num(y + r)} A{_num(r)} {_num(r)} 0 0 1 {_num(x + r)} {_num(y)} "
            f"H{_num(x + w - r)} A{_num(r)} {_num(r)} 0 0 1 {_num(x + w)} {_num(y + r)} "
            f"V{_num(y + h)} H{_num(x)} Z")


def rrect_d(x, y, w, h, r):
    """Path data of a rounded rectangle (used for frame holes with evenodd fill)."""
    return (f"M{_num(x + r)} {_num(y)} H{_num(x + w - r)} A{_num(r)} {_num(r)} 0 0 1 {_num(x + w)} {_num(y + r)} "
            f"V{_num(y + h - r)} A{_num(r)} {_num(r)} 0 0 1 {_num(x + w - r)} {_num(y + h)} "
            f"H{_num(x + r)} A{_num(r)} {_num(r)} 0 0 1 {_num(x)} {_num(y + h - r)} "
            f"V{_num(y + r)} A{_num(r)} {_num(r)} 0 0 1 {_num(x + r)} {_num(y)} Z")


def vgradient(gid, stops):
    """A top-to-bottom linear gradient; stops are (offset 0..1, colour)."""
    s = "".join(f'<stop offset="{_num(o)}" stop-color="{c}"/>' for o, c in stops)
    return (f'<linearGradient id="{gid}" x1="0%" y1="0%" x2="0%" y2="100%" '
            f'gradientUnits="objectBoundingBox">{s}</linearGradient>')


def svg(w, h, body, defs=""):
    if isinstance(body, (list, tuple)):
        body = "\n".join(body)
    d = f"<defs>{defs}</defs>\n" if defs else ""
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{d}{body}\n</svg>\n')


def star(cx, cy, r, fill, stroke=None, sw=4, inner=0.45, points=5, rot=-90):
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(rot + i * 180 / points)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(pts, fill, stroke, sw)


def sparkle(cx, cy, r, fill=WHITE):
    """Four-pointed twinkle."""
    q = r * 0.22
    d = (f"M{_num(cx)} {_num(cy - r)} Q{_num(cx + q)} {_num(cy - q)} {_num(cx + r)} {_num(cy)} "
         f"Q{_num(cx + q)} {_num(cy + q)} {_num(cx)} {_num(cy + r)} Q{_num(cx - q)} {_num(cy + q)} "
         f"{_num(cx - r)} {_num(cy)} Q{_num(cx - q)} {_num(cy - q)} {_num(cx)} {_num(cy - r)} Z")
    return path(d, fill)
