"""Draws docs/screenshot-figures.png: every person figure standing in a row per group, each shown in
its four animations (walk, walk_back, idle, work) a little way in, and the two vehicles driving;
and docs/screenshot-street.png: the foot of the tower with two shops, the bus at its stop, the rich
lady's car, the visitors at their spots and people on the pavement, in the lobby and in the shops,
all at the places the building's waypoints and points give them.

Run after building render-prefab: python3 tools/render-prefab/figure_shots.py build/test/render-prefab
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SRC = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(SRC, "tools", "art"))
sys.dont_write_bytecode = True

import figures  # noqa: E402

ANIMS = [("walk", 0.2), ("walk_back", 0.6), ("idle", 0.8), ("work", 0.3)]
STEP = 4.2       # world units between figures
ROW = 5.0        # world units between rows


def people():
    rows = [[f"Skeletons/Customer/{n}" for n in figures.CUSTOMERS],
            [f"Skeletons/Clerk/{figures.clerk_name(k)}" for k in figures.CLERKS],
            [f"Skeletons/Visitor/{n}" for n in figures.VISITORS]]
    return rows


def street_items():
    """The foot of the tower, its first two shops open, and people where the routes put them."""
    items = ["Prefabs/MainMarket/Building"]
    for plot, kind in (("Floor1_Left", "HotPotShop"), ("Floor1_Right", "MilkTeaShop")):
        p = "Plots/" + plot
        items += ["=" + p, "-" + p + "/Lock", "~" + p, f"Prefabs/MainMarket/{kind}_kuangjia^{p}/ShopAnchor",
                  f"+{p}/ShopAnchor/{kind}_kuangjia/ShopSign_{plot.split('_')[1]}"]
    wp = figures_waypoints()
    items += [f"&Skeletons/Vehicle/Bus@{wp[0][0]},{wp[0][1]}:idle:0",
              f"&Skeletons/Vehicle/Car@{wp[4][0]},{wp[4][1]}:drive:0.1",
              f"&Skeletons/Visitor/Fupo@{wp[7][0]},{wp[7][1]}:work:0.3",
              f"&Skeletons/Visitor/Guide@{wp[3][0]},{wp[3][1]}:idle:0.3",
              f"&Skeletons/Customer/Kid@{wp[9][0]},{wp[9][1]}:walk:0.1",
              f"&Skeletons/Customer/Grandma@{wp[9][0] + 1.2},{wp[9][1]}:idle:0.5",
              "&Skeletons/Customer/Girl@140,-14:walk:0.2:-0.35", "&Skeletons/Customer/Grandpa@150,-14:walk:0.4",
              "&Skeletons/Customer/Student@131,-14:idle:0.2",
              "&Skeletons/Clerk/HotPotClerk@128.25,-1.4:work:0.3", "&Skeletons/Clerk/MilkTeaClerk@147,-1.4:work:0.5",
              "&Skeletons/Customer/OfficeLady@149.4,-2:idle:0.2", "&Skeletons/Customer/Dad@124,-2:walk_back:0.3",
              "&Skeletons/Customer/Boy@157.5,-2:walk:0.3"]
    return items


def figures_waypoints():
    import building_layout
    return building_layout.WAYPOINTS


def main():
    tool = sys.argv[1] if len(sys.argv) > 1 else os.path.join(SRC, "build", "test", "render-prefab")
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(SRC, "docs", "screenshot-figures.png")
    items = []
    y = 0.0
    width = 0
    for row in people():
        for j, (anim, t) in enumerate(ANIMS):
            for i, fig in enumerate(row):
                x = (j * (len(row) + 1) + i) * STEP if len(row) < 4 else i * STEP
                if len(row) >= 4:
                    # big rows: one line per animation
                    items.append(f"&{fig}@{x},{y - j * ROW}:{anim}:{t}")
                else:
                    items.append(f"&{fig}@{x},{y}:{anim}:{t}")
                width = max(width, x)
        y -= ROW * (4 if len(row) >= 4 else 1)
    # the vehicles under the people
    items.append(f"&Skeletons/Vehicle/Bus@6,{y - 1.5}:drive:0.1")
    items.append(f"&Skeletons/Vehicle/Car@22,{y - 1.5}:drive:0.3")
    bottom = y - 3
    top = 4.5
    cx, cy = width / 2, (top + bottom) / 2
    half = (top - bottom) / 2
    w_units = width + 2 * STEP
    h_px = 1400
    w_px = int(h_px * w_units / (2 * half))
    subprocess.check_call([tool, out, str(w_px), str(h_px), str(cx), str(cy), str(half), "%1,0.96,0.88"] + items)
    print(out)
    street = os.path.join(os.path.dirname(out), "screenshot-street.png")
    subprocess.check_call([tool, street, "1440", "900", "140", "-8", "16.5"] + street_items())
    print(street)


if __name__ == "__main__":
    main()
