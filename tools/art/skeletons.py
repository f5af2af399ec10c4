"""Writes skeleton files for the engine's skeleton animation runtime (docs/engine-skeleton.md).

A skeleton is bones (a tree, parents listed first), slots (the draw order, back to front, each on a
bone and showing one attachment), skins (per slot, the pictures it can show) and animations (keys
over bones and slots, and named events). Units are world units of the figure before its node's
scale: a standing person is about 10 high with the feet at (0, 0).

Two levels of use:

    sk = Skeleton("Skeletons/Test/Box/")
    sk.bone("root")
    sk.bone("body", "root", y=2)
    sk.slot("body", "body")
    sk.attachment("body", x=0, y=0, width=2, height=4)          # image defaults to the name
    sk.animation("idle").rotate("body", [(0, 0), (1, 10), (2, 0)])
    sk.write("Resources/Skeletons/Test/Box.json")

    person("Skeletons/Customer/Girl/").write(...)               # the standard person rig with
                                                                # walk, idle, walk_back and work

The C++ reader refuses what check() refuses, so a file written here always loads.
"""
import json
import math
import os

# The animations every person skeleton has (Config/ClerkSpineAimInfo.json lists them).
PERSON_ANIMATIONS = ("walk", "idle", "walk_back", "work")

# The parts of a person, back to front, and the bone each hangs on.
PERSON_SLOTS = (
    ("armR", "armR"),
    ("legR", "legR"),
    ("legL", "legL"),
    ("body", "body"),
    ("head", "head"),
    ("armL", "armL"),
)

# The largest number the reader takes (positions, sizes, angles, times).
MAX_NUMBER = 1e6


def _num(v):
    """A number for the file: rounded to 4 places, whole numbers without a point."""
    v = float(v)
    if not math.isfinite(v) or abs(v) > MAX_NUMBER:
        raise ValueError(f"number out of range: {v}")
    r = round(v, 4)
    return int(r) if r == int(r) else r


class Animation:
    """One animation: keys per bone and slot, and events. Methods return self to chain."""

    def __init__(self, skeleton, name):
        self.skeleton = skeleton
        self.name = name
        self.bones = {}
        self.slots = {}
        self.events = []

    def _bone(self, bone):
        if bone not in self.skeleton.bone_names():
            raise KeyError(f"animation {self.name}: no bone {bone}")
        return self.bones.setdefault(bone, {})

    def rotate(self, bone, keys, stepped=False):
        """Rotation keys [(time, degrees added to the setup rotation), ...]."""
        self._bone(bone)["rotate"] = [_key(t, stepped, angle=a) for t, a in keys]
        return self

    def translate(self, bone, keys, stepped=False):
        """Translate keys [(time, x, y), ...], added to the setup position."""
        self._bone(bone)["translate"] = [_key(t, stepped, x=x, y=y) for t, x, y in keys]
        return self

    def scale(self, bone, keys, stepped=False):
        """Scale keys [(time, x, y), ...], multiplying the setup scale."""
        self._bone(bone)["scale"] = [_key(t, stepped, x=x, y=y) for t, x, y in keys]
        return self

    def attachment(self, slot, keys):
        """Attachment keys [(time, name or None), ...]; None hides the slot from that time."""
        if slot not in self.skeleton.slot_names():
            raise KeyError(f"animation {self.name}: no slot {slot}")
        self.slots.setdefault(slot, {})["attachment"] = [{"time": _num(t), "name": n} for t, n in keys]
        return self

    def color(self, slot, keys, stepped=False):
        """Colour keys [(time, "rrggbbaa"), ...]."""
        if slot not in self.skeleton.slot_names():
            raise KeyError(f"animation {self.name}: no slot {slot}")
        self.slots.setdefault(slot, {})["color"] = [_key(t, stepped, color=c) for t, c in keys]
        return self

    def event(self, time, name, **values):
        """A named event at time; values may give int, float and string."""
        e = {"time": _num(time), "name": name}
        for k in ("int", "float", "string"):
            if k in values:
                e[k] = values[k] if k == "string" else _num(values[k])
        self.events.append(e)
        return self

    def to_json(self):
        out = {}
        if self.bones:
            out["bones"] = self.bones
        if self.slots:
            out["slots"] = self.slots
        if self.events:
            out["events"] = sorted(self.events, key=lambda e: e["time"])
        return out


def _key(t, stepped, **values):
    k = {"time": _num(t)}
    for name, v in values.items():
        k[name] = v if isinstance(v, str) else _num(v)
    if stepped:
        k["curve"] = "stepped"
    return k


class Skeleton:
    """A skeleton being written."""

    def __init__(self, images):
        """images: the picture folder every attachment image is under ("Skeletons/Customer/Girl/")."""
        self.images = images
        self.bones = []
        self.slots = []
        self.skins = {}
        self.animations = {}

    def bone_names(self):
        return [b["name"] for b in self.bones]

    def slot_names(self):
        return [s["name"] for s in self.slots]

    def bone(self, name, parent=None, x=0, y=0, rotation=0, scaleX=1, scaleY=1):
        """Adds a bone; its parent must have been added before (the first bone is the root)."""
        if name in self.bone_names():
            raise ValueError(f"bone {name} twice")
        if parent is None and self.bones:
            raise ValueError(f"bone {name}: only the first bone may have no parent")
        if parent is not None and parent not in self.bone_names():
            raise ValueError(f"bone {name}: parent {parent} is not an earlier bone")
        b = {"name": name}
        if parent is not None:
            b["parent"] = parent
        for k, v, default in (("x", x, 0), ("y", y, 0), ("rotation", rotation, 0), ("scaleX", scaleX, 1),
                              ("scaleY", scaleY, 1)):
            if v != default:
                b[k] = _num(v)
        self.bones.append(b)
        return self

    def slot(self, name, bone, attachment=None, color=None):
        """Adds a slot in front of every earlier one; attachment defaults to the slot's name."""
        if name in self.slot_names():
            raise ValueError(f"slot {name} twice")
        if bone not in self.bone_names():
            raise ValueError(f"slot {name}: no bone {bone}")
        s = {"name": name, "bone": bone, "attachment": name if attachment is None else attachment}
        if color:
            s["color"] = color
        self.slots.append(s)
        return self

    def attachment(self, slot, name=None, x=0, y=0, width=1, height=1, rotation=0, image=None, skin="default",
                   color=None):
        """A picture a slot can show in a skin: a width x height quad centred at (x, y) of the slot's bone.
        name defaults to the slot's name, image (the file under the images folder) to name."""
        if slot not in self.slot_names():
            raise ValueError(f"attachment of slot {slot}: no such slot")
        name = slot if name is None else name
        a = {"x": _num(x), "y": _num(y), "width": _num(width), "height": _num(height)}
        if rotation:
            a["rotation"] = _num(rotation)
        if image is not None and image != name:
            a["image"] = image
        if color:
            a["color"] = color
        self.skins.setdefault(skin, {}).setdefault(slot, {})[name] = a
        return self

    def animation(self, name):
        """The animation called name, made on first use."""
        if name not in self.animations:
            self.animations[name] = Animation(self, name)
        return self.animations[name]

    def to_json(self):
        doc = {
            "skeleton": {"images": self.images},
            "bones": self.bones,
            "slots": self.slots,
            "skins": self.skins,
            "animations": {n: a.to_json() for n, a in self.animations.items()},
        }
        check(doc)
        return doc

    def write(self, path):
        """Writes the file (folders made as needed)."""
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(self.to_json(), f, indent=1)
            f.write("\n")
        return path


def check(doc):
    """Raises ValueError for what the engine's reader would refuse."""
    names = []
    for i, b in enumerate(doc.get("bones", [])):
        p = b.get("parent")
        if p is None and i > 0:
            raise ValueError(f"bone {b['name']}: no parent")
        if p is not None and p not in names:
            raise ValueError(f"bone {b['name']}: parent {p} is not an earlier bone")
        names.append(b["name"])
    if not names:
        raise ValueError("no bones")
    slots = [s["name"] for s in doc.get("slots", [])]
    for s in doc.get("slots", []):
        if s["bone"] not in names:
            raise ValueError(f"slot {s['name']}: no bone {s['bone']}")
    for skin, per_slot in doc.get("skins", {}).items():
        for slot in per_slot:
            if slot not in slots:
                raise ValueError(f"skin {skin}: no slot {slot}")
    for name, a in doc.get("animations", {}).items():
        for bone in a.get("bones", {}):
            if bone not in names:
                raise ValueError(f"animation {name}: no bone {bone}")
        for slot in a.get("slots", {}):
            if slot not in slots:
                raise ValueError(f"animation {name}: no slot {slot}")


def duration(doc, name):
    """The length of an animation of a written document: its last key's time."""
    a = doc["animations"][name]
    times = [0]
    for timelines in list(a.get("bones", {}).values()) + list(a.get("slots", {}).values()):
        for keys in timelines.values():
            times += [k["time"] for k in keys]
    times += [e["time"] for e in a.get("events", [])]
    return max(times)


# The standard person: sizes in figure units (about 10 high, feet at 0).
HIP_Y = 4.2
LEG = (1.2, 4.5)      # width, height of a leg picture, hanging from the hip
BODY = (3.0, 3.6)     # the torso from the hip up
NECK_Y = 3.1          # head bone above the hip
HEAD = (3.0, 3.0)
SHOULDER = (1.25, 2.9)
ARM = (0.85, 3.0)


def person(images, parts=None, skins=None, walk_time=0.8, back_head=None, step_event=True):
    """The standard person rig with walk, idle, walk_back and work.

    parts: slot -> image name under images (default: the slot's name), e.g. {"head": "head_girl"}.
    skins: extra skins, name -> {slot: image}; a slot a skin leaves out shows the default picture.
    back_head: image of the back of the head shown while walking away (walk_back); None keeps "head".
    """
    parts = dict(parts or {})
    sk = Skeleton(images)
    sk.bone("root")
    sk.bone("hip", "root", y=HIP_Y)
    sk.bone("legL", "hip", x=-0.4)
    sk.bone("legR", "hip", x=0.4)
    sk.bone("body", "hip")
    sk.bone("head", "body", y=NECK_Y)
    sk.bone("armL", "body", x=-SHOULDER[0], y=SHOULDER[1])
    sk.bone("armR", "body", x=SHOULDER[0], y=SHOULDER[1])
    place = {
        "legL": (0, -LEG[1] / 2 + 0.3, LEG),
        "legR": (0, -LEG[1] / 2 + 0.3, LEG),
        "body": (0, BODY[1] / 2 - 0.2, BODY),
        "head": (0, HEAD[1] / 2 - 0.2, HEAD),
        "armL": (0, -ARM[1] / 2 + 0.3, ARM),
        "armR": (0, -ARM[1] / 2 + 0.3, ARM),
    }
    for slot, bone in PERSON_SLOTS:
        sk.slot(slot, bone)
        x, y, (w, h) = place[slot]
        sk.attachment(slot, x=x, y=y, width=w, height=h, image=parts.get(slot, slot))
    if back_head:
        x, y, (w, h) = place["head"]
        sk.attachment("head", "head_back", x=x, y=y, width=w, height=h, image=back_head)
    for skin, images_of in (skins or {}).items():
        for slot, image in images_of.items():
            x, y, (w, h) = place[slot]
            sk.attachment(slot, x=x, y=y, width=w, height=h, image=image, skin=skin)

    t = walk_time
    q = t / 4
    walk = sk.animation("walk")
    walk.rotate("legL", [(0, 22), (2 * q, -22), (t, 22)])
    walk.rotate("legR", [(0, -22), (2 * q, 22), (t, -22)])
    walk.rotate("armL", [(0, -18), (2 * q, 18), (t, -18)])
    walk.rotate("armR", [(0, 18), (2 * q, -18), (t, 18)])
    walk.translate("hip", [(0, 0, 0), (q, 0, 0.18), (2 * q, 0, 0), (3 * q, 0, 0.18), (t, 0, 0)])
    if step_event:
        walk.event(0, "step").event(2 * q, "step")

    back = sk.animation("walk_back")
    back.rotate("legL", [(0, 16), (2 * q, -16), (t, 16)])
    back.rotate("legR", [(0, -16), (2 * q, 16), (t, -16)])
    back.rotate("armL", [(0, 12), (2 * q, -12), (t, 12)])
    back.rotate("armR", [(0, -12), (2 * q, 12), (t, -12)])
    back.translate("hip", [(0, 0, 0), (q, 0, 0.15), (2 * q, 0, 0), (3 * q, 0, 0.15), (t, 0, 0)])
    if back_head:
        back.attachment("head", [(0, "head_back")])
        # Seen from behind the near arm is hidden by the body.
        back.attachment("armL", [(0, None)])

    idle = sk.animation("idle")
    idle.translate("body", [(0, 0, 0), (0.8, 0, -0.08), (1.6, 0, 0)])
    idle.rotate("head", [(0, 0), (0.8, 3), (1.6, 0)])
    idle.rotate("armL", [(0, -3), (0.8, 3), (1.6, -3)])
    idle.rotate("armR", [(0, 3), (0.8, -3), (1.6, 3)])

    work = sk.animation("work")
    work.rotate("armL", [(0, -20), (0.3, -95), (0.6, -60), (0.9, -95), (1.2, -20)])
    work.rotate("armR", [(0, 10), (0.6, 25), (1.2, 10)])
    work.rotate("body", [(0, 0), (0.6, -4), (1.2, 0)])
    work.rotate("head", [(0, 0), (0.6, -6), (1.2, 0)])
    return sk


def vehicle(images, length=12.0, height=5.0, wheel=1.6, wheels=(-3.5, 3.5), parts=None):
    """A vehicle rig (body on a root, wheels that turn) with the animation "drive"."""
    parts = dict(parts or {})
    sk = Skeleton(images)
    sk.bone("root")
    sk.bone("body", "root", y=wheel * 0.5)
    for i, wx in enumerate(wheels):
        sk.bone(f"wheel{i}", "root", x=wx, y=wheel * 0.5)
    sk.slot("body", "body")
    sk.attachment("body", y=height / 2, width=length, height=height, image=parts.get("body", "body"))
    for i, _ in enumerate(wheels):
        sk.slot(f"wheel{i}", f"wheel{i}", attachment="wheel")
        sk.attachment(f"wheel{i}", "wheel", width=wheel, height=wheel, image=parts.get("wheel", "wheel"))
    drive = sk.animation("drive")
    for i, _ in enumerate(wheels):
        drive.rotate(f"wheel{i}", [(0, 0), (0.5, -180), (1.0, -360)])
    drive.translate("body", [(0, 0, 0), (0.25, 0, 0.06), (0.5, 0, 0), (0.75, 0, 0.06), (1.0, 0, 0)])
    sk.animation("idle").translate("body", [(0, 0, 0)])
    return sk


if __name__ == "__main__":
    # A quick self-check: both rigs build, pass check() and keep the animation list.
    doc = person("Skeletons/Test/Person/", back_head="head_back").to_json()
    assert sorted(doc["animations"]) == sorted(PERSON_ANIMATIONS), doc["animations"].keys()
    assert duration(doc, "walk") == 0.8
    vehicle("Skeletons/Test/Car/").to_json()
    print("skeletons.py: ok")
