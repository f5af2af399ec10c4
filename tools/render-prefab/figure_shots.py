"""Draws docs/screenshot-figures.png: every person figure standing in a row per group, each shown in
its four animations (walk, walk_back, idle, work) a little way in, and the two vehicles driving.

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


if __name__ == "__main__":
    main()
