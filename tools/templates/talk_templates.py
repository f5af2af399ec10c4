"""Writes the speech bubble template, Resources/Prefabs/People/RoleDialogueWindow.json, and the
tutorial overlay: the subtree of the node Canvas/GuidanceMgr in Resources/Scenes/Main.json
(only that node is replaced; the rest of the scene is left as it is).

Run from anywhere: python3 tools/templates/talk_templates.py
"""
import json
import os

from main_menu import INK, WHITE, rt, stretch, node, img, text

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
BUBBLE = os.path.join(ROOT, "Resources", "Prefabs", "People", "RoleDialogueWindow.json")
SCENE = os.path.join(ROOT, "Resources", "Scenes", "Main.json")

# Dark overlay: Ink at 60 %, like the dim layer of the panels.
SHADE = "#3B2F3F99"
RINGS = 3
# Fields of scene components name nodes from the scene's roots.
OVERLAY = "Canvas/GuidanceMgr/"


def bubble():
    # The bubble's own screen canvas, under the game's HUD; ContentBg is placed in canvas units from the
    # canvas's lower-left corner, its pivot at the tail's tip under the bubble.
    return {
        "name": "RoleDialogue",
        "active": False,
        "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": -1},
                       {"type": "RoleDialogueWindow", "contentLbl": "ContentBg/contentLbl", "ContentBg": "ContentBg"}],
        "children": [
            node("ContentBg", [rt((0, 0), (560, 244), (0, 0), pivot=(0.5, 0)), img("talk/bubble", raycast=False)], [
                text("contentLbl", None, rt((0, 28), (-70, -100), (0, 0), (1, 1)), 40, INK),
            ]),
        ],
    }


def guidance():
    ring = lambda j: node("Click%d" % j, [rt((0, 0), (220, 220)), img("guidance/click_ring", raycast=False)])
    return {
        "name": "GuidanceMgr",
        "active": False,
        "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "GuidanceManager", "GuidanceController": OVERLAY[:-1]},
            {"type": "GuidanceController", "Aperture": OVERLAY + "Aperture", "Finger": OVERLAY + "Finger",
             "Click": [OVERLAY + "Click%d" % j for j in range(RINGS)],
             "GuidanceText": OVERLAY + "Dialogue/GuidanceText"},
        ],
        "children": [
            # The hole's size at scale 1; the controller scales it from 5 down to 1.5, which takes in the middle of
            # plot 0 (its guidance point lies 6 units below it).
            node("Aperture", [rt((0, 0), (280, 280))]),
            # Everything but the hole is dark, and takes the touches that miss the hole.
            node("SearchLight", [stretch(), {"type": "SearchLight", "color": SHADE, "aperture": OVERLAY + "Aperture"},
                                 {"type": "ModifyBlockRaycast", "highLightArea": OVERLAY + "Aperture"}]),
        ] + [ring(j) for j in range(RINGS)] + [
            node("Finger", [rt((0, 0), (200, 260), pivot=(0.24, 0.97)), img("guidance/finger", raycast=False)]),
            # The box stands under the HUD's clock, clear of the plots low in the tower.
            node("Dialogue", [rt((0, -330), (1200, 370), (0.5, 1), pivot=(0.5, 1)), img("guidance/dialogue_box")], [
                text("GuidanceText", None, rt((150, 10), (-420, -120), (0, 0), (1, 1)), 50, INK, "MiddleLeft"),
            ]),
        ],
    }


def write_json(path, root):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(root, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print(os.path.relpath(path, ROOT))


def patch_scene():
    with open(SCENE, encoding="utf-8") as f:
        scene = json.load(f)
    canvas = next(n for n in scene["roots"] if n["name"] == "Canvas")
    children = canvas.setdefault("children", [])
    for i, child in enumerate(children):
        if child["name"] == "GuidanceMgr":
            children[i] = guidance()
            break
    else:
        children.append(guidance())
    with open(SCENE, "w", encoding="utf-8") as f:
        json.dump(scene, f, ensure_ascii=False, indent=2)
        f.write("\n")
    print(os.path.relpath(SCENE, ROOT))


def main():
    write_json(BUBBLE, bubble())
    patch_scene()


if __name__ == "__main__":
    main()
