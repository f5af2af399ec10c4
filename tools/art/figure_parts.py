"""The pictures a walking figure is put together from: head, torso, arms, legs and a prop.

Every part is drawn around its joint (the bone's origin) in picture pixels, y down, at U pixels per
skeleton unit, and `part()` turns it into an SVG plus the attachment box (centre and size in skeleton
units, y up) that puts the picture back on the joint. Figures face left, seen three-quarters: the
near arm and leg are the "F" ones, the face looks left and the hair covers the back of the head on
the right. The game mirrors a figure that walks right.

A look is a dict (see LOOK_DEFAULTS); the same look draws the portrait of the comment list.
"""
from artkit import *

U = 40                     # picture pixels per skeleton unit
HEAD_R = 80                # the head's radius: 2 units (a 10-unit figure's head is 40 % of it)
HEAD_CY = -68              # the head's centre above the neck joint
OUT = 7                    # outline width of the figures

LOOK_DEFAULTS = dict(
    skin=PEACH, hair="short", hair_col=INK, top=RED, top_style="tee", bottom=BLUE, bottom_style="trousers",
    shoes=INK, sleeve="long", hat=None, hat_col=RED, glasses=False, beard=None, blush=True, mouth="smile",
    eyes="dot", prop=None, prop_col=GOLD, extra=(), accent=GOLD, apron=None,
)


def look(**kw):
    d = dict(LOOK_DEFAULTS)
    d.update(kw)
    return d


def part(body, box, pad=10):
    """An SVG of body (drawn around the joint) cropped to box (x0, y0, x1, y1 in joint pixels) and its
    attachment: centre and size in skeleton units, y up."""
    x0, y0, x1, y1 = box[0] - pad, box[1] - pad, box[2] + pad, box[3] + pad
    w, h = x1 - x0, y1 - y0
    pic = svg(int(round(w)), int(round(h)), [g(body, f"translate({-x0:g} {-y0:g})")])
    att = {"x": round((x0 + w / 2) / U, 3), "y": round(-(y0 + h / 2) / U, 3),
           "width": round(w / U, 3), "height": round(h / U, 3)}
    return pic, att


# --- head ------------------------------------------------------------------------------------------

def _hair_back(lk):
    """Hair that hangs behind the head and the shoulders (drawn before the face)."""
    c, s = lk["hair_col"], lk["hair"]
    if s == "long":
        return [path("M-70 -40 C-96 40 -80 96 -40 110 L70 116 C110 90 112 20 84 -40 Z", c, INK, OUT)]
    if s == "ponytail":
        return [path("M60 -60 C130 -70 150 10 118 70 C112 30 96 0 70 -10 Z", c, INK, OUT)]
    if s == "bun":
        return [circle(52, -84, 36, c, INK, OUT)]
    if s == "curly":
        return [circle(x, y, r, c, INK, OUT) for x, y, r in
                ((74, 30, 40), (-70, 26, 36), (92, -30, 44), (-84, -36, 40), (60, -80, 46), (-50, -84, 46),
                 (4, -100, 50))]
    if s == "bob":
        return [path("M-84 -10 C-92 50 -70 64 -40 62 L70 66 C100 56 100 10 86 -20 Z", c, INK, OUT)]
    return []


def _hair_front(lk):
    """Hair over the top of the head: the fringe on the face side (left), the back covered (right)."""
    c, s = lk["hair_col"], lk["hair"]
    if s == "bald":
        return [path("M24 -76 C70 -66 90 -30 84 16 L66 20 C66 -10 50 -40 22 -52 Z", c, INK, OUT - 2)]
    if s == "spiky":
        return [path("M-84 -4 C-92 -50 -70 -80 -50 -88 L-58 -118 L-26 -98 L-10 -130 L12 -100 L40 -124 L46 -92 "
                     "L84 -96 L76 -64 C96 -40 92 0 86 22 L64 26 C66 -4 56 -28 36 -40 C4 -30 -40 -36 -66 -40 "
                     "C-76 -28 -80 -18 -84 -4 Z", c, INK, OUT)]
    if s == "curly":
        return [circle(x, y, r, c, INK, OUT) for x, y, r in
                ((-56, -62, 30), (-20, -80, 32), (20, -78, 34), (56, -56, 34), (74, -14, 30))]
    if s == "mohawk":
        return [path("M-30 -74 L-20 -132 L0 -96 L14 -140 L28 -98 L50 -128 L52 -70 Z", c, INK, OUT),
                path("M40 -60 C70 -40 84 -10 82 16 L70 18 C68 -10 56 -30 36 -44 Z", c, INK, OUT - 2)]
    # short, bob, long, ponytail, bun: a smooth cap with a side fringe
    low = {"short": 24, "bun": 20, "ponytail": 20, "bob": 56, "long": 60}.get(s, 24)
    return [path(f"M-86 -2 C-94 -64 -44 -94 6 -92 C62 -90 96 -54 88 {low} L68 {low + 4} "
                 f"C70 -8 58 -30 40 -42 C14 -26 -36 -34 -62 -46 C-70 -30 -78 -18 -86 -2 Z", c, INK, OUT)]


def _hat(lk):
    c, h = lk["hat_col"], lk["hat"]
    if h == "cap":
        return [path("M-78 -40 C-74 -112 74 -112 80 -36 Z", c, INK, OUT),
                path("M-60 -42 H-124 Q-132 -30 -116 -26 H-56 Z", c, INK, OUT - 1)]
    if h == "chef":
        return [rect(-70, -66, 140, 30, WHITE, rx=10, stroke=INK, sw=OUT),
                path("M-66 -64 C-110 -90 -70 -150 -30 -126 C-20 -168 40 -168 46 -124 C84 -150 116 -92 68 -64 Z",
                     WHITE, INK, OUT)]
    if h == "paper":
        return [path("M-78 -44 L-50 -112 H56 L82 -44 Z", c, INK, OUT), rect(-78, -56, 160, 16, WHITE, rx=6)]
    if h == "beanie":
        return [path("M-84 -30 C-86 -118 86 -118 84 -30 Z", c, INK, OUT),
                rect(-88, -44, 176, 26, c, rx=12, stroke=INK, sw=OUT - 1), circle(0, -120, 16, WHITE, INK, 5)]
    if h == "visor":
        return [rect(-84, -60, 168, 22, c, rx=10, stroke=INK, sw=OUT - 1),
                path("M-80 -48 H-128 Q-132 -36 -118 -34 H-78 Z", c, INK, OUT - 1)]
    if h == "band":
        return [rect(-86, -58, 172, 20, c, rx=10, stroke=INK, sw=OUT - 1)]
    if h == "bow":
        return [path("M-20 -96 L-56 -118 L-56 -76 Z", c, INK, 5), path("M-20 -96 L14 -118 L14 -76 Z", c, INK, 5),
                circle(-20, -96, 10, c, INK, 5)]
    if h == "propeller":
        return [path("M-80 -34 C-76 -112 76 -112 80 -34 Z", c, INK, OUT),
                path("M-60 -64 C-20 -92 20 -92 60 -64", None, GOLD, 10), line(0, -96, 0, -124, INK, 6),
                ellipse(-30, -126, 32, 9, RED, INK, 4), ellipse(30, -126, 32, 9, GOLD, INK, 4)]
    return []


def _face(lk, back=False):
    """The face, seen from the left front; nothing of it shows from behind."""
    if back:
        return []
    b = []
    for ex in (-44, -6):
        if lk["eyes"] == "closed":
            b.append(path(f"M{ex - 9} -2 q9 -10 18 0", None, INK, 5))
        else:
            b.append(ellipse(ex, -2, 7, 10, INK))
            b.append(circle(ex + 3, -6, 3, WHITE))
    if lk["blush"]:
        b += [ellipse(-60, 22, 11, 7, RED, op=0.35), ellipse(14, 22, 11, 7, RED, op=0.35)]
    m = lk["mouth"]
    if m == "grin":
        b.append(path("M-42 26 Q-24 28 -6 26 Q-10 48 -24 48 Q-38 48 -42 26 Z", RED, INK, 4))
    elif m == "o":
        b.append(ellipse(-24, 34, 7, 9, RED, INK, 4))
    else:
        b.append(path("M-38 28 q14 14 28 0", None, INK, 5))
    if lk["glasses"]:
        for ex in (-44, -6):
            b.append(circle(ex, -2, 17, WHITE, INK, 4, op=0.3))
        b.append(line(-27, -4, -23, -4, INK, 4))
        b.append(line(11, -4, 40, -8, INK, 4))
    if lk["glasses"] == "shades":
        for ex in (-44, -6):
            b.append(circle(ex, -2, 17, INK, op=0.85))
            b.append(circle(ex - 5, -8, 4, WHITE, op=0.8))
    beard = lk["beard"]
    if beard == "full":
        b.append(path("M-80 8 C-76 70 -10 92 30 64 C54 48 66 30 66 12 C40 40 -10 50 -30 50 C-56 48 -70 34 -80 8 Z",
                      lk["hair_col"], INK, 5))
        b.append(path("M-38 30 q14 10 28 0", None, PEACH, 4))
    elif beard == "moustache":
        b.append(path("M-44 18 C-40 8 -26 10 -24 16 C-22 10 -8 8 -4 18 C-14 24 -22 22 -24 18 C-26 22 -36 24 -44 18 Z",
                      lk["hair_col"], INK, 4))
    return b


def head(lk, back=False):
    """The head with its hair and hat: the face (left) or, from behind, hair all over."""
    return part(head_body(lk, back), (-135, HEAD_CY - _head_top(lk), 135, HEAD_CY + 120))


def _head_top(lk):
    """How far over the head's centre its hair or hat reaches (picture pixels)."""
    hat = {"chef": 170, "propeller": 140, "beanie": 138, "bow": 120, "cap": 110, "paper": 112}.get(lk["hat"], 0)
    hair = {"spiky": 132, "mohawk": 142, "curly": 152, "bun": 122}.get(lk["hair"], 96)
    return max(hat, hair)


def head_body(lk, back=False):
    """The head's shapes around the neck joint (the portraits draw them too)."""
    b = []
    b += _hair_back(lk)
    b.append(circle(46, 6, 14, lk["skin"], INK, OUT - 2))       # the ear, on the back side
    if back and lk["hair"] != "bald":
        b.append(circle(0, 0, HEAD_R, lk["hair_col"], INK, OUT))
        b.append(circle(-60, 6, 14, lk["skin"], INK, OUT - 2))
    else:
        b.append(circle(0, 0, HEAD_R, lk["skin"], INK, OUT))
        if back:
            b.append(path("M-70 -10 C-70 50 70 50 78 -10", None, lk["hair_col"], 24))
        b += _face(lk)
        b += _hair_front(lk)
    b += _hat(lk)
    for e in lk["extra"]:
        if e == "earrings":
            b.append(circle(44, 26, 8, GOLD, INK, 4))
        if e == "headphones" and not back:
            b.append(path("M-70 -30 C-70 -120 70 -120 70 -30", None, INK, 14))
            b.append(rect(34, -30, 40, 56, RED, rx=16, stroke=INK, sw=5))
    return [g(b, f"translate(0 {HEAD_CY})")]


# --- torso -----------------------------------------------------------------------------------------

def torso(lk, back=False):
    """From the hips (the joint) up to the shoulders, 2.95 units; skirts and dresses hang below."""
    return part(torso_body(lk, back), (-80, -140, 100, 84))


def torso_body(lk, back=False):
    """The torso's shapes around the hip joint."""
    top, bot = lk["top"], lk["bottom"]
    b = []
    if "backpack" in lk["extra"]:
        b.append(rect(24, -112, 64, 96, lk["accent"], rx=18, stroke=INK, sw=OUT))
        b.append(rect(40, -70, 40, 34, lk["accent"], rx=10, stroke=INK, sw=5))
    if "fur" in lk["extra"]:
        b.append(path("M-40 -110 C-90 -40 -50 40 -10 60", None, WHITE, 30))
    style = lk["bottom_style"]
    if style == "skirt":
        b.append(path("M-44 -20 H46 L66 56 Q66 64 58 64 H-56 Q-64 64 -64 56 Z", bot, INK, OUT))
    elif style == "dress":
        b.append(path("M-44 -40 H46 L72 70 Q72 78 64 78 H-62 Q-70 78 -70 70 Z", top, INK, OUT))
    else:
        b.append(rect(-46, -20, 94, 40, bot, rx=14, stroke=INK, sw=OUT))
    ts = lk["top_style"]
    long_top = ts in ("coat", "blazer")
    hem = 24 if long_top else 2
    b.append(path(f"M-46 {hem - 8} L-44 -96 Q-44 -118 -20 -118 H22 Q46 -118 46 -96 L50 {hem - 8} "
                  f"Q50 {hem} 42 {hem} H-38 Q-46 {hem} -46 {hem - 8} Z", top, INK, OUT))
    if style == "dress":
        b.append(rect(-44, -34, 92, 12, lk["accent"], rx=6, stroke=INK, sw=4))
    if not back:
        if ts == "shirt":
            b.append(path("M-30 -116 L-12 -92 L0 -116", CREAM, INK, 4))
            b.append(path("M-6 -112 L-14 -60 L-4 -46 L6 -60 Z", lk["accent"], INK, 4))
        elif ts in ("blazer", "coat"):
            b.append(path("M-34 -116 L-8 -60 L-30 -20", None, INK, 5))
            b.append(path("M-24 -116 L-8 -86 L6 -116 Z", CREAM, INK, 4))
            for y in (-50, -20):
                b.append(circle(-22, y, 5, lk["accent"], INK, 3))
        elif ts == "hoodie":
            b.append(path("M-30 -118 Q0 -92 30 -118", None, INK, 5))
            b.append(rect(-34, -54, 60, 34, top, rx=12, stroke=INK, sw=4))
        elif ts == "polo":
            b.append(path("M-32 -118 L-14 -96 L4 -118 Z", WHITE, INK, 4))
            b.append(circle(-12, -80, 4, WHITE))
        elif ts == "vest":
            b.append(path("M-30 -118 L-10 -70 L10 -118 Z", CREAM, INK, 4))
            b.append(path("M-26 -110 L-10 -104 L6 -110 L6 -96 L-10 -102 L-26 -96 Z", lk["accent"], INK, 3))
        elif ts == "overalls":
            b.append(rect(-36, -80, 70, 80, bot, rx=10, stroke=INK, sw=5))
            b.append(line(-32, -80, -26, -116, INK, 6))
            b.append(circle(-26, -70, 6, GOLD, INK, 3))
        elif ts == "tank":
            b.append(path("M-30 -118 Q-8 -90 14 -118", lk["skin"], INK, 4))
        else:  # tee
            b.append(path("M-28 -118 Q-8 -100 12 -118", None, INK, 5))
        if lk["apron"]:
            b.append(path("M-42 -80 H36 V10 Q36 18 28 18 H-34 Q-42 18 -42 10 Z", lk["apron"], INK, 5))
            b.append(line(-38, -80, -16, -116, INK, 5))
            b.append(rect(-28, -44, 40, 22, WHITE, rx=6, op=0.5))
        if "badge" in lk["extra"]:
            b.append(rect(-36, -92, 26, 16, WHITE, rx=4, stroke=INK, sw=3))
        if "tie" in lk["extra"]:
            b.append(path("M-16 -114 L-24 -100 L-12 -98 L-18 -60 L-8 -48 L0 -60 L-6 -98 L4 -100 L-4 -114 Z",
                          lk["accent"], INK, 3))
        if "bowtie" in lk["extra"]:
            b.append(path("M-10 -112 L-32 -122 L-32 -100 Z M-10 -112 L12 -122 L12 -100 Z", lk["accent"], INK, 3))
        if "necklace" in lk["extra"]:
            for i in range(7):
                b.append(circle(-34 + i * 10, -110 + abs(3 - i) * -3 + 14, 6, GOLD, INK, 2))
            b.append(circle(-4, -88, 10, RED, INK, 3))
            b.append(circle(-6, -92, 3, WHITE))
        if "scarf" in lk["extra"]:
            b.append(path("M-40 -114 Q0 -96 40 -114 L36 -100 Q0 -82 -36 -100 Z", lk["accent"], INK, 4))
            b.append(rect(-28, -100, 18, 50, lk["accent"], rx=6, stroke=INK, sw=4))
        if "whistle" in lk["extra"]:
            b.append(path("M-24 -116 L-20 -70", None, RED, 4))
            b.append(rect(-30, -72, 20, 12, GOLD, rx=5, stroke=INK, sw=3))
    if "fur" in lk["extra"]:
        for x, y in ((-40, -112), (-14, -118), (14, -118), (40, -110), (52, -88), (-52, -88)):
            b.append(circle(x, y, 18, WHITE, INK, 4))
    return b


# --- limbs -----------------------------------------------------------------------------------------

def arm(lk):
    """From the shoulder (the joint) down to the hand, 2.4 units."""
    sleeve_end = {"long": 84, "short": 36, "none": 0}[lk["sleeve"]]
    b = [path("M0 0 L0 84", None, INK, 40), path("M0 0 L0 84", None, lk["skin"], 28)]
    if sleeve_end:
        b.append(path(f"M0 0 L0 {sleeve_end}", None, lk["top"], 28))
    if "fur" in lk["extra"]:
        b.append(circle(0, 80, 20, WHITE, INK, 4))
    if "bracelet" in lk["extra"]:
        b.append(rect(-15, 72, 30, 10, GOLD, rx=4, stroke=INK, sw=3))
    b.append(circle(0, 96, 17, lk["skin"], INK, OUT - 2))
    return part(b, (-28, -24, 28, 118))


def leg(lk):
    """From the hip (the joint) to the sole, 3.4 units; the shoe points left."""
    style = lk["bottom_style"]
    b = []
    if style in ("skirt", "dress"):
        b.append(rect(-13, -6, 26, 118, lk["skin"], rx=12, stroke=INK, sw=OUT - 1))
    elif style == "shorts":
        b.append(rect(-13, 30, 26, 84, lk["skin"], rx=12, stroke=INK, sw=OUT - 1))
        b.append(rect(-20, -10, 40, 66, lk["bottom"], rx=14, stroke=INK, sw=OUT))
    else:
        b.append(rect(-19, -10, 38, 124, lk["bottom"], rx=14, stroke=INK, sw=OUT))
    b.append(path("M22 112 Q24 136 12 136 H-36 Q-48 136 -44 124 Q-40 112 -22 110 Z", lk["shoes"], INK, OUT - 1))
    return part(b, (-50, -16, 30, 140))


# --- props (held in the near hand) ---------------------------------------------------------------

def prop(lk):
    kind, c = lk["prop"], lk["prop_col"]
    if kind == "handbag":
        b = [path("M-18 0 Q-4 -30 14 0", None, INK, 6),
             path("M-34 4 H34 L30 54 Q30 60 24 60 H-24 Q-30 60 -30 54 Z", c, INK, OUT - 1),
             circle(0, 20, 7, WHITE, INK, 3)]
        return part(b, (-40, -34, 40, 64))
    if kind == "flag":
        # a pole from the hand to well over the head, the pennant at its top
        # a pole from the hand leaning forward to well over the head, the pennant at its top
        b = [line(4, 24, -60, -340, INK, 10), line(4, 24, -60, -340, SAND, 5),
             path("M-60 -338 L-170 -300 L-54 -282 Z", c, INK, OUT - 1), star(-100, -306, 14, WHITE),
             circle(-60, -342, 8, GOLD, INK, 3)]
        return part(b, (-176, -352, 12, 30))
    if kind == "cane":
        b = [path("M0 -4 L-14 138", None, INK, 12), path("M0 -4 L-14 138", None, ORANGE, 6),
             path("M0 -4 Q14 -20 24 -4", None, INK, 10)]
        return part(b, (-22, -22, 30, 142))
    if kind == "shopping":
        b = [path("M-14 0 Q0 -24 14 0", None, INK, 5),
             rect(-30, 2, 60, 62, c, rx=8, stroke=INK, sw=OUT - 1), star(0, 32, 12, WHITE)]
        return part(b, (-34, -26, 34, 68))
    if kind == "balloon":
        b = [path("M0 0 C-14 -60 14 -100 0 -150", None, INK, 3), ellipse(0, -190, 34, 42, c, INK, OUT - 1),
             path("M-14 -206 q8 -14 20 -16", None, WHITE, 6)]
        return part(b, (-38, -236, 38, 4))
    if kind == "book":
        b = [rect(-30, -4, 44, 56, c, rx=6, stroke=INK, sw=OUT - 1), line(-20, 10, 4, 10, WHITE, 4)]
        return part(b, (-34, -8, 18, 56))
    if kind == "tray":
        b = [rect(-70, -8, 90, 12, SAND, rx=6, stroke=INK, sw=5), rect(-50, -36, 24, 28, c, rx=6, stroke=INK, sw=4),
             rect(-16, -30, 22, 22, WHITE, rx=6, stroke=INK, sw=4)]
        return part(b, (-74, -40, 24, 8))
    if kind == "mic":
        b = [rect(-6, -40, 12, 50, INK, rx=5), circle(0, -48, 14, c, INK, 4)]
        return part(b, (-16, -64, 16, 12))
    if kind == "popcorn":
        b = [path("M-26 -30 H26 L18 30 H-18 Z", WHITE, INK, 5), rect(-12, -30, 8, 60, RED), rect(6, -30, 8, 60, RED)]
        b += [circle(x, -36, 11, CREAM, INK, 3) for x in (-18, -4, 10, 22)]
        return part(b, (-30, -50, 34, 32))
    if kind == "dumbbell":
        b = [rect(-40, -6, 80, 12, INK, rx=4), rect(-48, -20, 16, 40, c, rx=5, stroke=INK, sw=4),
             rect(32, -20, 16, 40, c, rx=5, stroke=INK, sw=4)]
        return part(b, (-50, -22, 50, 22))
    if kind == "bone":
        b = [path("M-30 -4 H30", None, INK, 18), path("M-30 -4 H30", None, WHITE, 8)]
        b += [circle(x, y, 9, WHITE, INK, 4) for x in (-32, 32) for y in (-10, 4)]
        return part(b, (-44, -22, 44, 16))
    return None
