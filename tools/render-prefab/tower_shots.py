"""Draws docs/screenshot-building.png: the tower fresh (plot 0 open), in progress (three shops, a
scaffold on plot 3) and full (nine shops near their top levels), side by side; and
docs/screenshot-building-night.png: the full tower with a night tint on the two materials.

Run after building render-prefab: python3 tools/render-prefab/tower_shots.py build/test/render-prefab
"""
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SRC = os.path.normpath(os.path.join(HERE, "..", ".."))
RES = os.path.join(SRC, "Resources")
PLOTS = ["Floor1_Left", "Floor1_Right", "Floor2_Left", "Floor2_Right", "Floor3_Left", "Floor3_Right",
         "Floor4_All", "Floor5_All", "Floor6_All"]
KINDS = ["HotPotShop", "MilkTeaShop", "ShoppingShop", "CoutureShop", "ToyShop", "PetShop",
         "GymShop", "KtvShop", "MovieShop"]


def tower(dx, built, unlocked, scaffold=None, level_share=0.6):
    """Arguments of render-prefab for one tower at x offset dx."""
    args = [f"Prefabs/MainMarket/Building@{dx},0"]
    for i, plot in enumerate(PLOTS):
        p = "Plots/" + plot
        if i < unlocked:
            args += ["=" + p, "-" + p + "/Lock"]
        if i < built:
            kind = KINDS[i]
            shop = f"{p}/ShopAnchor/{kind}_kuangjia"
            args += ["~" + p, f"Prefabs/MainMarket/{kind}_kuangjia^{p}/ShopAnchor"]
            side = plot.split("_")[1]
            if side != "All":
                args.append(f"+{shop}/ShopSign_{side}")
            with open(os.path.join(RES, "Config", "FurnitureJson", kind + ".json"), encoding="utf-8") as f:
                models = json.load(f)["ShopFurniture"]
            for j, m in enumerate(models):
                top = len(m["Furniture"]) - 1
                level = min(top, max(m["StartGive"], round(top * level_share * (0.6 + 0.2 * ((i + j) % 3)))))
                if level != m["StartGive"]:
                    args += [f"-{shop}/{m['FurnitureID']}_{m['StartGive']}", f"+{shop}/{m['FurnitureID']}_{level}"]
        if i == scaffold:
            args.append(f"+{p}/{'BigFitment' if 'All' in plot else 'Fitment'}")
    return args


def main():
    tool = sys.argv[1] if len(sys.argv) > 1 else os.path.join(SRC, "build", "test", "render-prefab")
    step = 51.9
    items = (tower(0, 0, 1) + tower(step, 3, 4, scaffold=3, level_share=0.5) + tower(2 * step, 9, 9, level_share=1.0))
    out = os.path.join(SRC, "docs", "screenshot-building.png")
    subprocess.check_call([tool, out, "1664", "960", str(140 + step), "22", "45"] + items)
    print(out)
    night = os.path.join(SRC, "docs", "screenshot-building-night.png")
    subprocess.check_call([tool, night, "540", "960", "140", "22", "45", "*Exterior=0.38,0.36,0.6",
                           "*Interior=1,0.92,0.8"] + tower(0, 9, 9, level_share=0.8))
    print(night)


if __name__ == "__main__":
    main()
