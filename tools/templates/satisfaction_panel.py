"""Writes the comment panel templates under Resources/Prefabs/UI/:
SatisfactionPanel.json (the panel) and SatisfactionItem.json (one comment row).

Run from anywhere: python3 tools/templates/satisfaction_panel.py
Node names are the ones the panel looks up by path, so scripts can tap them too.
"""
import json
import os

from main_menu import INK, WHITE, DIM, rt, stretch, node, img, text, button, close_button

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "Resources", "Prefabs", "UI")

BG = "SatisfactionParent/BG"
LISTS = BG + "/BottomView/Lists"
ROW_HEIGHT = 200
ROW_GAP = 18
# The list shows five whole rows at rest (the engine clips nothing, so a cut row would spill out).
LIST_HEIGHT = 5 * ROW_HEIGHT + 4 * ROW_GAP


def satisfaction_item():
    return {
        "name": "SatisfactionItem",
        "components": [rt((0, 0), (0, ROW_HEIGHT), (0, 1), (1, 1), (0.5, 1)), img("hud/row_box", raycast=False),
                       {"type": "SatisfactionItem", "customerImg": "customerImg", "saySomething": "saySomething",
                        "goodState": "goodState", "badState": "badState"}],
        "children": [
            node("customerImg", [rt((28, 0), (150, 150), (0, 0.5), pivot=(0, 0.5)),
                                 {"type": "Image", "raycastTarget": False, "preserveAspect": True}]),
            text("saySomething", None, rt((204, 0), (-360, 160), (0, 0.5), (1, 0.5), (0, 0.5)), 44, INK,
                 "MiddleLeft"),
            node("goodState", [rt((-36, 0), (110, 110), (1, 0.5), pivot=(1, 0.5)), img("talk/good_mark", raycast=False)],
                 active=False),
            node("badState", [rt((-36, 0), (110, 110), (1, 0.5), pivot=(1, 0.5)), img("talk/bad_mark", raycast=False)],
                 active=False),
        ],
    }


def comment_list(name):
    path = LISTS + "/" + name
    # A clear image under the rows lets a drag anywhere in the list scroll it.
    return node(name, [stretch(), img(color="#FFFFFF00"),
                       {"type": "ScrollRect", "content": path + "/Content", "horizontal": False},
                       {"type": "RecyclingListView", "itemTemplate": "Prefabs/UI/SatisfactionItem",
                        "itemHeight": ROW_HEIGHT, "spacing": ROW_GAP}],
                [node("Content", [rt((0, 0), (0, 0), (0, 1), (1, 1), (0.5, 1))])])


def share(name, text_name, x, sprite):
    return node(name, [rt((x, -110), (360, 110))], [
        node("Icon", [rt((-110, 0), (100, 100)), img(sprite, raycast=False)]),
        text(text_name, None, rt((60, 0), (220, 100)), 60, INK, "MiddleLeft", True, content="0 %"),
    ])


def filter_button(name, x, key, sprite="ui/button_secondary"):
    return button(name, rt((x, 0), (320, 110)), sprite,
                  [text("Label", key, rt((0, 4), (290, 90)), 48, INK, bold=True)])


def satisfaction_panel():
    top = node("TopView", [rt((0, -40), (1200, 520), (0.5, 1), pivot=(0.5, 1))], [
        text("Title", "SatisfactionTitle", rt((0, 170), (800, 110)), 76, INK, bold=True, content="顾客评价"),
        close_button("CloseBtn"),
        node("Slider", [rt((0, 10), (960, 64)), {"type": "Slider", "interactable": False,
                                                  "fillRect": BG + "/TopView/Slider/Fill",
                                                  "minValue": 0, "maxValue": 1}], [
            node("Back", [stretch(), img("splash/progress_back", raycast=False)]),
            node("Fill", [stretch(), img("splash/progress_fill", raycast=False)]),
            share("Good", "GoodCommetText", -260, "talk/good_mark"),
            share("Bad", "BadCommetText", 260, "talk/bad_mark"),
        ]),
    ])
    bottom = node("BottomView", [rt((0, 80), (1100, LIST_HEIGHT + 260), (0.5, 0), pivot=(0.5, 0))], [
        button("SatisfactionState", rt((0, 0), (320, 110), (1, 1), pivot=(1, 1)), "ui/button_primary",
               [text("Label", "SatisfactionFilter", rt((0, 4), (290, 90)), 48, WHITE, bold=True, content="筛选")]),
        node("SatisfactionList", [rt((0, -130), (1100, 110), (0.5, 1), pivot=(0.5, 1))], [
            filter_button("AllBtn", -370, "SatisfactionAll"),
            filter_button("GoodBtn", 0, "SatisfactionGood"),
            filter_button("BadBtn", 370, "SatisfactionBad"),
        ], active=False),
        node("Lists", [rt((0, 0), (1100, LIST_HEIGHT), (0.5, 0), pivot=(0.5, 0)),
                       {"type": "SatisfactionListViewMgr", "loopListViewAll": LISTS + "/AllList",
                        "loopListViewGood": LISTS + "/GoodList", "loopListViewBad": LISTS + "/BadList"}],
             [comment_list("AllList"), comment_list("GoodList"), comment_list("BadList")]),
    ])
    body = node("BG", [rt((0, -60), (1200, 1960)), img("ui/panel")], [top, bottom])
    return {
        "name": "SatisfactionPanel",
        "components": [stretch(), {"type": "CanvasGroup"},
                       {"type": "SatisfactionMgr", "listViewShow": LISTS}],
        "children": [node("SatisfactionParent", [stretch()], [node("Dim", [stretch(), img(color=DIM)]), body])],
    }


def main():
    for name, make in (("SatisfactionPanel", satisfaction_panel), ("SatisfactionItem", satisfaction_item)):
        path = os.path.join(OUT, name + ".json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(make(), f, ensure_ascii=False, indent=1)
            f.write("\n")
        print(os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
