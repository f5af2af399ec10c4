"""The people and vehicles of the street and the shops as skeletons: the eight customer figures of
Config/CustomerInformationSheet.json, one clerk uniform per shop kind (Config/ClerkInformationSheet.json),
the rich lady, the tour guide, the bus and the car, plus the customers' portraits for the comment list.

Each figure is Resources/Skeletons/<Group>/<Name>.json with its part pictures under
Resources/Skeletons/<Group>/<Name>/ (written by skeletons.py, the engine's format). People are about
10 units tall with the feet at (0, 0) and face left; the animations are those of
Config/ClerkSpineAimInfo.json: "walk", "idle", "walk_back" (walking away: the back of the head shows)
and "work" (a clerk at the counter; the guide waves his flag, the rich lady shows off her bag).
Vehicles face right (they drive left to right) and have "drive" (wheels turning) and "idle".

Run through make_art.py (python3 tools/art/make_art.py Skeletons) or on its own.
"""
import os

import figure_parts as P
import skeletons
from artkit import *
from building import KIND_COLOUR

RES = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "Resources"))

L = P.look

# Customer figures, named as the sheet's paths (Skeletons/Customer/<name>).
CUSTOMERS = {
    "Girl": L(hair="ponytail", hair_col=ORANGE, top=MINT, sleeve="short", bottom=PLUM, bottom_style="skirt",
              shoes=RED, prop="shopping", prop_col=RED, mouth="grin"),
    "Boy": L(hair="spiky", hair_col=INK, top=GOLD, top_style="hoodie", bottom=BLUE, shoes=RED,
             extra=("headphones",)),
    "OfficeLady": L(hair="bob", hair_col=INK, top=BLUE, top_style="blazer", bottom=INK, bottom_style="skirt",
                    shoes=RED, prop="handbag", prop_col=RED, extra=("earrings",), accent=GOLD),
    "Student": L(hair="short", hair_col=PLUM, skin=SAND, top=WHITE, top_style="shirt", accent=RED, bottom=BLUE,
                 shoes=INK, glasses=True, extra=("backpack",), prop="book", prop_col=MINT),
    "Grandpa": L(hair="bald", hair_col=WHITE, top=MINT, top_style="coat", bottom=PLUM, shoes=INK, glasses=True,
                 beard="moustache", prop="cane", accent=SAND, eyes="closed"),
    "Grandma": L(hair="bun", hair_col=WHITE, top=RED, top_style="coat", bottom=SAND, bottom_style="skirt",
                 shoes=PLUM, glasses=True, prop="handbag", prop_col=PLUM, accent=GOLD),
    "Kid": L(hair="short", hair_col=GOLD, top=RED, sleeve="short", bottom=BLUE, bottom_style="shorts", shoes=MINT,
             hat="cap", hat_col=BLUE, prop="balloon", prop_col=GOLD, mouth="grin"),
    "Dad": L(hair="short", hair_col=INK, top=SKY, top_style="polo", bottom=INK, shoes=ORANGE, beard="full",
             prop="shopping", prop_col=MINT),
}
# The kid is smaller; everybody else is a full 10 units.
SIZE = {"Kid": 0.72, "Grandpa": 0.95, "Grandma": 0.93}

# Three more looks that only appear as portraits (the comment list names customers Customer1..11).
PORTRAIT_EXTRA = [
    L(hair="short", hair_col=ORANGE, top=PLUM, hat="beanie", hat_col=MINT, beard="full"),
    L(hair="mohawk", hair_col=RED, top=INK, top_style="hoodie", extra=("headphones",), mouth="o"),
    L(hair="long", hair_col=INK, skin=SAND, top=GOLD, glasses="shades", extra=("earrings",), mouth="grin"),
]

# One uniform per shop kind, in the kind's colour (Skeletons/Clerk/<Kind minus "Shop">Clerk).
CLERKS = {
    "HotPotShop": L(hair="short", top=KIND_COLOUR["HotPotShop"], apron=CREAM, bottom=INK, hat="chef",
                    prop="tray", prop_col=RED),
    "ShoppingShop": L(hair="bob", hair_col=ORANGE, top=KIND_COLOUR["ShoppingShop"], top_style="polo",
                      bottom=SAND, shoes=INK, hat="visor", hat_col=MINT, extra=("badge",)),
    "MilkTeaShop": L(hair="ponytail", hair_col=INK, top=CREAM, top_style="shirt", accent=ORANGE,
                     apron=KIND_COLOUR["MilkTeaShop"], bottom=BLUE, hat="cap", hat_col=ORANGE,
                     prop="tray", prop_col=ORANGE),
    "CoutureShop": L(hair="bun", hair_col=INK, top=KIND_COLOUR["CoutureShop"], top_style="blazer",
                     bottom=INK, bottom_style="skirt", shoes=RED, extra=("scarf", "earrings"), accent=GOLD),
    "ToyShop": L(hair="short", hair_col=ORANGE, top=GOLD, sleeve="short", top_style="overalls",
                 bottom=KIND_COLOUR["ToyShop"], hat="propeller", hat_col=BLUE, mouth="grin"),
    "PetShop": L(hair="bob", hair_col=PLUM, top=MINT, sleeve="short", apron=KIND_COLOUR["PetShop"], bottom=BLUE,
                 prop="bone"),
    "GymShop": L(hair="spiky", hair_col=INK, top=KIND_COLOUR["GymShop"], top_style="tank", sleeve="none",
                 bottom=INK, bottom_style="shorts", shoes=RED, hat="band", hat_col=RED, prop="dumbbell",
                 prop_col=RED),
    "KtvShop": L(hair="short", hair_col=PLUM, top=KIND_COLOUR["KtvShop"], top_style="vest", bottom=INK,
                 extra=("bowtie",), accent=GOLD, prop="mic", prop_col=GOLD),
    "MovieShop": L(hair="bob", hair_col=INK, top=KIND_COLOUR["MovieShop"], top_style="vest", bottom=INK,
                   extra=("bowtie",), accent=GOLD, hat="paper", hat_col=RED, prop="popcorn"),
}

VISITORS = {
    "Fupo": L(hair="curly", hair_col=PLUM, top=RED, bottom=RED, bottom_style="dress", accent=GOLD, shoes=GOLD,
              glasses="shades", extra=("fur", "necklace", "earrings", "bracelet"), prop="handbag", prop_col=GOLD,
              mouth="grin"),
    "Guide": L(hair="short", hair_col=INK, top=ORANGE, top_style="polo", bottom=SAND, bottom_style="shorts",
               shoes=INK, hat="cap", hat_col=RED, extra=("whistle",), prop="flag", prop_col=RED, mouth="grin"),
}


def clerk_name(kind):
    return kind[:-len("Shop")] + "Clerk"


# --- the rig ---------------------------------------------------------------------------------------

HIP_Y = 3.4        # the legs' joint (the leg pictures are 3.4 units to the sole)
NECK_Y = 2.8       # the head's joint above the hip
SHOULDER_Y = 2.6   # the arms' joints above the hip
ARM_LEN = 2.4      # shoulder to the centre of the hand


def person(images, lk, size=1.0, gait=1.0, work="serve"):
    """A person skeleton with its part pictures: returns (skeleton, {picture name: svg})."""
    pics = {}

    def add(slot, name, drawn):
        svg_text, att = drawn
        pics[name] = svg_text
        sk.attachment(slot, name, x=att["x"], y=att["y"], width=att["width"], height=att["height"])

    sk = skeletons.Skeleton(images)
    sk.bone("root", scaleX=size, scaleY=size)
    sk.bone("hip", "root", y=HIP_Y)
    sk.bone("legL", "hip", x=-0.2)
    sk.bone("legR", "hip", x=0.25)
    sk.bone("body", "hip")
    sk.bone("head", "body", y=NECK_Y)
    sk.bone("armL", "body", x=-0.5, y=SHOULDER_Y)
    sk.bone("armR", "body", x=0.55, y=SHOULDER_Y)
    has_prop = lk["prop"] is not None
    if has_prop:
        sk.bone("prop", "armL", y=-ARM_LEN)
    # back to front: far arm and leg, near leg, body, head, near arm and what it holds
    for slot in ("armR", "legR", "legL", "body", "head", "armL"):
        sk.slot(slot, slot)
    if has_prop:
        sk.slot("prop", "prop")
    add("armR", "armR", P.arm(lk))
    add("legR", "legR", P.leg(lk))
    add("legL", "legL", P.leg(lk))
    add("body", "body", P.torso(lk))
    add("head", "head", P.head(lk))
    add("head", "head_back", P.head(lk, back=True))
    add("armL", "armL", P.arm(lk))
    if has_prop:
        add("prop", "prop", P.prop(lk))
    _person_animations(sk, has_prop, gait, work)
    return sk, pics


def _person_animations(sk, has_prop, gait, work):
    moving = ("legL", "legR", "armL", "armR", "body", "head") + (("prop",) if has_prop else ())

    def start(anim, head_pic):
        """Keys every bone the animations move, so switching never leaves a limb where another left it."""
        a = sk.animation(anim)
        for b in moving:
            a.rotate(b, [(0, 0)])
        a.translate("hip", [(0, 0, 0)])
        a.attachment("head", [(0, head_pic)])
        return a

    def near_arm(a, keys):
        """The near arm's keys; what the hand holds turns back by as much, so it stays upright."""
        a.rotate("armL", keys)
        if has_prop:
            a.rotate("prop", [(t, -v) for t, v in keys])

    t = round(0.8 / gait, 3)
    q = t / 4
    swing = 24 * min(gait, 1.0) ** 0.5
    for name, head_pic, k in (("walk", "head", 1.0), ("walk_back", "head_back", 0.8)):
        w = start(name, head_pic)
        s = swing * k
        # the near leg forward (left) while the near arm swings back
        w.rotate("legL", [(0, -s), (2 * q, s), (t, -s)])
        w.rotate("legR", [(0, s), (2 * q, -s), (t, s)])
        near_arm(w, [(0, s * 0.8), (2 * q, -s * 0.8), (t, s * 0.8)])
        w.rotate("armR", [(0, -s * 0.8), (2 * q, s * 0.8), (t, -s * 0.8)])
        w.rotate("body", [(0, 3), (t, 3)])
        w.rotate("head", [(0, 0), (q, 2), (2 * q, 0), (3 * q, 2), (t, 0)])
        w.translate("hip", [(0, 0, 0), (q, 0, 0.16), (2 * q, 0, 0), (3 * q, 0, 0.16), (t, 0, 0)])
        w.event(0, "step").event(2 * q, "step")

    idle = start("idle", "head")
    idle.translate("hip", [(0, 0, 0), (0.8, 0, -0.06), (1.6, 0, 0)])
    idle.rotate("body", [(0, 0), (0.8, 1.5), (1.6, 0)])
    idle.rotate("head", [(0, 0), (0.8, 3), (1.6, 0)])
    idle.rotate("armR", [(0, 3), (0.8, -3), (1.6, 3)])

    wk = start("work", "head")
    if work == "wave":
        # the flag held high, swinging; while waiting he holds it up too
        near_arm(wk, [(0, -150), (0.3, -125), (0.6, -160), (0.9, -125), (1.2, -150)])
        wk.rotate("armR", [(0, 8), (0.6, -8), (1.2, 8)])
        wk.rotate("head", [(0, 0), (0.6, 5), (1.2, 0)])
        wk.translate("hip", [(0, 0, 0), (0.3, 0, 0.12), (0.6, 0, 0), (0.9, 0, 0.12), (1.2, 0, 0)])
        near_arm(idle, [(0, -100), (0.8, -95), (1.6, -100)])
    elif work == "show":
        # holds her bag out and turns her head, pleased
        near_arm(wk, [(0, -45), (0.6, -60), (1.2, -45)])
        wk.rotate("armR", [(0, 30), (0.6, 40), (1.2, 30)])
        wk.rotate("head", [(0, 4), (0.6, -6), (1.2, 4)])
        wk.rotate("body", [(0, -2), (0.6, 2), (1.2, -2)])
        near_arm(idle, [(0, -3), (0.8, 3), (1.6, -3)])
    else:
        # a clerk at the counter: the near hand serves, the head nods
        near_arm(wk, [(0, -15), (0.3, -65), (0.6, -40), (0.9, -65), (1.2, -15)])
        wk.rotate("armR", [(0, 10), (0.6, 24), (1.2, 10)])
        wk.rotate("body", [(0, 0), (0.6, -4), (1.2, 0)])
        wk.rotate("head", [(0, 0), (0.6, -6), (1.2, 0)])
        near_arm(idle, [(0, -3), (0.8, 3), (1.6, -3)])


# --- vehicles --------------------------------------------------------------------------------------

def _wheel(d):
    r = d * P.U / 2
    c = r + 8
    b = [circle(c, c, r, INK), circle(c, c, r * 0.56, SAND, INK, 5), circle(c, c, r * 0.18, INK)]
    for i in range(4):
        a = i * 90
        b.append(g([rect(-5, -r * 0.52, 10, r * 0.34, INK, rx=4)], f"translate({c:g} {c:g}) rotate({a})"))
    b.append(path(f"M{c - r * 0.7:g} {c - r * 0.3:g} a{r * 0.76:g} {r * 0.76:g} 0 0 1 {r * 0.4:g} {-r * 0.45:g}",
                  None, WHITE, 5, op=None))
    return svg(int(2 * c), int(2 * c), b)


def _bus_body(length, height, wheels, wd):
    W, H = length * P.U, height * P.U
    cx = W / 2
    b = []
    # a body on the wheels' centre line, rounded, Red with a Cream belt; windows along the side
    b.append(rect(8, 8, W - 16, H - 16, RED, rx=44, stroke=INK, sw=8))
    b.append(rect(8, H * 0.62, W - 16, H * 0.14, CREAM, stroke=INK, sw=5))
    b.append(rect(8, 8, W - 16, 40, WHITE, rx=20, op=0.25))
    for i in range(6):
        x = 70 + i * 150
        b.append(rect(x, 70, 120, H * 0.34, SKY, rx=16, stroke=INK, sw=6))
        b.append(path(f"M{x + 18} {70 + H * 0.3:g} L{x + 60} 84", None, WHITE, 8, op=0.5))
    # the door near the front, the windscreen and the lights (the bus faces right)
    dx = W - 170
    b.append(rect(dx, 70, 80, H - 110, SKY, rx=12, stroke=INK, sw=6))
    b.append(line(dx + 40, 74, dx + 40, H - 44, INK, 5))
    b.append(path(f"M{W - 70} 70 H{W - 30} Q{W - 14} 70 {W - 14} 100 V{H * 0.52:g} H{W - 70} Z", SKY, INK, 6))
    b.append(circle(W - 34, H * 0.74, 16, GOLD, INK, 5))
    b.append(rect(14, H * 0.7, 24, 30, ORANGE, rx=6, stroke=INK, sw=4))
    # a star on the side: the tour
    b.append(star(cx - 200, H * 0.69, 22, GOLD, INK, 4))
    # dark arches over the wheels
    for wx in wheels:
        x = cx + wx * P.U
        r = wd * P.U / 2 + 12
        b.append(path(f"M{x - r:g} {H - 8:g} A{r:g} {r:g} 0 0 1 {x + r:g} {H - 8:g} Z", INK))
    b.append(rect(0, H - 14, W, 14, INK, op=0.25))
    return svg(int(W), int(H), b)


def _car_body(length, height, wheels, wd):
    W, H = length * P.U, height * P.U
    cx = W / 2
    b = []
    # a long Plum saloon with Gold trim; cabin over the rear two thirds (faces right)
    cab = (W * 0.22, W * 0.74)
    b.append(path(f"M{cab[0]:g} {H * 0.48:g} Q{cab[0] + 40:g} 8 {cab[0] + 140:g} 8 H{cab[1] - 90:g} "
                  f"Q{cab[1] - 30:g} 8 {cab[1]:g} {H * 0.48:g} Z", PLUM, INK, 8))
    b.append(path(f"M{cab[0] + 40:g} {H * 0.46:g} Q{cab[0] + 60:g} 36 {cab[0] + 150:g} 36 H{cx:g} V{H * 0.46:g} Z",
                  SKY, INK, 5))
    b.append(path(f"M{cx + 16:g} {H * 0.46:g} V36 H{cab[1] - 96:g} Q{cab[1] - 50:g} 36 {cab[1] - 30:g} "
                  f"{H * 0.46:g} Z", SKY, INK, 5))
    b.append(rect(8, H * 0.44, W - 16, H * 0.56 - 10, PLUM, rx=34, stroke=INK, sw=8))
    b.append(rect(30, H * 0.6, W - 60, 12, GOLD, rx=6, stroke=INK, sw=3))
    b.append(circle(W - 26, H * 0.56, 14, GOLD, INK, 4))
    b.append(rect(10, H * 0.54, 20, 22, RED, rx=6, stroke=INK, sw=3))
    b.append(rect(cx - 40, H * 0.5, 36, 10, GOLD, rx=5, stroke=INK, sw=3))
    b.append(sparkle(cab[0] + 110, 60, 18))
    for wx in wheels:
        x = cx + wx * P.U
        r = wd * P.U / 2 + 10
        b.append(path(f"M{x - r:g} {H - 8:g} A{r:g} {r:g} 0 0 1 {x + r:g} {H - 8:g} Z", INK))
    b.append(rect(0, H - 12, W, 12, INK, op=0.25))
    return svg(int(W), int(H), b)


VEHICLES = {
    # name: (length, height above the wheels' centre, wheel diameter, wheel x positions, body drawing)
    "Bus": (29.0, 12.0, 3.4, (-9.5, 9.5), _bus_body),
    "Car": (17.5, 5.6, 2.6, (-5.4, 5.6), _car_body),
}


def vehicle(name):
    length, height, wd, wheels, body = VEHICLES[name]
    sk = skeletons.vehicle(f"Skeletons/Vehicle/{name}/", length=length, height=height, wheel=wd, wheels=wheels)
    return sk, {"body": body(length, height, wheels, wd), "wheel": _wheel(wd)}


# --- portraits -------------------------------------------------------------------------------------

PORTRAIT_BG = [SKY, MINT, GOLD, PEACH, SAND, SKY, MINT, GOLD, PEACH, SAND, SKY]


def portrait(lk, bg):
    """Head and shoulders on a rounded tile, 256 x 256; the picture's edge cuts the shoulders."""
    body = P.torso_body(lk)
    head = P.head_body(lk)
    b = [rect(0, 0, 256, 256, bg, rx=44), rect(0, 0, 256, 96, WHITE, rx=44, op=0.25)]
    # the figure at about its own size, the neck joint at (136, 184)
    fig = [g(body, f"translate(0 {P.U * 2.8:g})"), g(head, "translate(0 0)")]
    b.append(g(fig, "translate(136 184) scale(0.95)"))
    b.append(rect(3, 3, 250, 250, None, rx=42, stroke=INK, sw=6))
    return svg(256, 256, b)


def portraits():
    looks = list(CUSTOMERS.values()) + PORTRAIT_EXTRA
    return {f"images/CustomerImg/Customer{i + 1}.svg": portrait(lk, PORTRAIT_BG[i]) for i, lk in enumerate(looks)}


# --- writing ---------------------------------------------------------------------------------------

def all_figures():
    """(resource path without .json, skeleton, pictures) for every figure."""
    out = []
    for name, lk in CUSTOMERS.items():
        size = SIZE.get(name, 1.0)
        gait = {"Kid": 1.25, "Grandpa": 0.75, "Grandma": 0.8}.get(name, 1.0)
        sk, pics = person(f"Skeletons/Customer/{name}/", lk, size=size, gait=gait)
        out.append((f"Skeletons/Customer/{name}", sk, pics))
    for kind, lk in CLERKS.items():
        n = clerk_name(kind)
        sk, pics = person(f"Skeletons/Clerk/{n}/", lk)
        out.append((f"Skeletons/Clerk/{n}", sk, pics))
    for name, lk in VISITORS.items():
        sk, pics = person(f"Skeletons/Visitor/{name}/", lk, work={"Guide": "wave", "Fupo": "show"}[name],
                          gait=0.85 if name == "Fupo" else 1.0)
        out.append((f"Skeletons/Visitor/{name}", sk, pics))
    for name in VEHICLES:
        sk, pics = vehicle(name)
        out.append((f"Skeletons/Vehicle/{name}", sk, pics))
    return out


def _write_text(rel, text):
    path = os.path.join(RES, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def write(only=()):
    for rel, sk, pics in all_figures():
        if only and not any(o in rel for o in only):
            continue
        sk.write(os.path.join(RES, rel + ".json"))
        for name, text in pics.items():
            _write_text(f"{rel}/{name}.svg", text)
        print(rel)
    for rel, text in portraits().items():
        if only and not any(o in rel for o in only):
            continue
        _write_text(rel, text)
        print(rel)


if __name__ == "__main__":
    import sys
    write(sys.argv[1:])
