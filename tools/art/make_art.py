"""Writes every SVG picture of the game under Resources/images, the tower's templates and the
figures' skeletons (Resources/Skeletons, with the customers' portraits under images/CustomerImg).

Run from anywhere: python3 tools/art/make_art.py
"""
import os
import sys

sys.dont_write_bytecode = True

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import ads_art  # noqa: E402
import building  # noqa: E402
import building_prefabs  # noqa: E402
import figures  # noqa: E402
import furniture  # noqa: E402
import hud_art  # noqa: E402
import scene_art  # noqa: E402
import talk_art  # noqa: E402
import ui_art  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "Resources", "images"))


def main():
    files = dict(ui_art.FILES)
    files.update(scene_art.FILES)
    files.update(building.FILES)
    files.update(furniture.FILES)
    files.update(hud_art.FILES)
    files.update(ads_art.FILES)
    files.update(talk_art.FILES)
    only = sys.argv[1:]
    for rel, make in files.items():
        if only and not any(o in rel for o in only):
            continue
        out = os.path.join(ROOT, rel)
        os.makedirs(os.path.dirname(out), exist_ok=True)
        with open(out, "w", encoding="utf-8") as f:
            f.write(make())
        print(rel)
    if not only or any("Prefabs" in o for o in only):
        building_prefabs.write()
    if not only:
        figures.write()
    elif any(o in ("Skeletons", "CustomerImg") or o.startswith("Skeletons/") for o in only):
        figures.write([o for o in only if o not in ("Skeletons",)])


if __name__ == "__main__":
    main()
