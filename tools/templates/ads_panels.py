"""Writes the rewarded-video templates under Resources/Prefabs/UI/: SponsorBreak.json
(the desktop stand-in's full-screen sponsor break) and AdsAwardPanel.json (the
gratitude panel with its seven viewing slots).

Run from anywhere: python3 tools/templates/ads_panels.py
Node names are the ones the components look up by path, so scripts can tap them too.
"""
import json
import os

from main_menu import INK, WHITE, DIM, rt, stretch, node, img, text, button, close_button

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "Resources", "Prefabs", "UI")
SLOTS = 7


def sponsor_break():
    return {
        "name": "SponsorBreak",
        "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 50}, {"type": "SponsorBreak"}],
        "children": [node("Break", [stretch(), img(color=INK)], [
            text("Title", "SponsorTitle", rt((0, 1020), (1200, 120)), 72, WHITE, bold=True),
            node("Poster", [rt((0, 40), (1200, 1500)), img("ads/sponsor_poster", raycast=False)]),
            text("Hint", "SponsorHint", rt((0, -870), (1200, 100)), 56, WHITE),
            node("Countdown", [rt((-60, -60), (180, 180), (1, 1), pivot=(1, 1)), img("ads/countdown_disc", raycast=False)],
                 [text("Label", None, stretch(), 80, INK, bold=True, content="5")]),
            button("CloseBtn", rt((60, -60), (140, 140), (0, 1), pivot=(0, 1)), "ui/close_button"),
        ])],
    }


def slot(i):
    here = "AdsAwardParent/BG/Slots/Slot%d/" % (i + 1)
    x = (i % 4) * 230 - 345 if i < 4 else (i - 4) * 230 - 230
    y = 120 if i < 4 else -130
    return node("Slot%d" % (i + 1), [rt((x, y), (200, 200)), img("ads/slot_empty", raycast=False),
                                     {"type": "VideoAttribute", "PlayVideoNotAwardGo": here + "Watched",
                                      "ReceiveAwardGo": here + "Claimed"}],
                [node("Watched", [stretch(), img("ads/slot_watched", raycast=False)], active=False),
                 node("Claimed", [stretch(), img("ads/slot_claimed", raycast=False)], active=False)])


def award_panel():
    bg = "AdsAwardParent/BG"
    return {
        "name": "AdsAwardPanel",
        "components": [stretch(), {"type": "CanvasGroup"},
                       {"type": "AdsAwardPanel",
                        "videoAttrList": [bg + "/Slots/Slot%d" % (i + 1) for i in range(SLOTS)],
                        "DiamondParticle": bg + "/Diamond", "image": bg + "/Top/Coin"}],
        "children": [node("AdsAwardParent", [stretch()], [
            node("Dim", [stretch(), img(color=DIM)]),
            node("BG", [rt((0, 0), (1100, 1200)), img("hud/sheet")], [
                node("Top", [rt((0, 470), (1000, 160))], [
                    node("Coin", [rt((-330, 0), (120, 120)), img("ads/coin", raycast=False)]),
                    text("Title", "AwardTitle", rt((40, 0), (600, 120)), 72, INK, bold=True),
                    close_button("CloseBtn"),
                ]),
                text("Info", "AwardInfo", rt((0, 300), (900, 150)), 46, INK),
                node("Slots", [rt((0, 0), (1000, 500))], [slot(i) for i in range(SLOTS)]),
                node("Diamond", [rt((0, -300), (120, 120)), img("ads/coin", raycast=False)], active=False),
                node("Buttom", [rt((0, -420), (1000, 180))], [
                    button("GetBtn", rt((0, 0), (480, 140)), "ui/button_primary",
                           [text("Label", "AwardGet", rt((0, 4), (440, 110)), 60, WHITE, bold=True)]),
                ]),
            ]),
        ])],
    }


def main():
    for name, make in (("SponsorBreak", sponsor_break), ("AdsAwardPanel", award_panel)):
        out = os.path.join(OUT, name + ".json")
        with open(out, "w", encoding="utf-8") as f:
            json.dump(make(), f, ensure_ascii=False, indent=1)
            f.write("\n")
        print(os.path.relpath(out, ROOT))


if __name__ == "__main__":
    main()
