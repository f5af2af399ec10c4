"""Writes the main-menu HUD template, Resources/Prefabs/UI/MainMenuPanel.json.

Run from anywhere: python3 tools/templates/main_menu.py
Node names are the ones the HUD looks up by path, so scripts can tap them too.
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "Resources", "Prefabs", "UI", "MainMenuPanel.json")
SPEED_UP = os.path.join(ROOT, "Resources", "Prefabs", "UI", "ClickSpeedUp.json")

INK, CREAM, WHITE, ORANGE, DIM = "#3B2F3F", "#FFF5E1", "#FFFFFF", "#F5892B", "#3B2F3F99"


def rt(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=(0, 0), pos=(0, 0)):
    return rt(pos, (-inset[0], -inset[1]), (0, 0), (1, 1))


def node(name, comps, children=(), active=True):
    n = {"name": name, "components": comps}
    if not active:
        n["active"] = False
    if children:
        n["children"] = list(children)
    return n


def img(sprite=None, color=None, raycast=True):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = "images/" + sprite
    if color:
        c["color"] = color
    if not raycast:
        c["raycastTarget"] = False
    return c


def text(name, key, r, size=52, color=INK, align="MiddleCenter", bold=False, content=""):
    comps = [r, {"type": "Text", "text": content, "fontSize": size, "color": color, "alignment": align,
                 "bold": bold, "raycastTarget": False}]
    if key:
        comps.append({"type": "LocalizedText", "key": key})
    return node(name, comps)


def button(name, r, sprite, children=(), active=True):
    return node(name, [r, img(sprite), {"type": "Button"}], children, active)


def label_button(name, pos, sprite, key, dark=False):
    return button(name, rt(pos, (480, 140)), sprite,
                  [text("Label", key, rt((0, 4), (440, 110)), 56, INK if dark else WHITE, bold=True)])


def close_button(name, corner=(1, 1)):
    return button(name, rt((-44, -44), (120, 120), corner), "ui/close_button")


def slider(path, name, pos, size, children=()):
    fill = path + "/" + name + "/Fill"
    return node(name, [rt(pos, size), {"type": "Slider", "interactable": False, "fillRect": fill,
                                       "minValue": 0, "maxValue": 1}],
                [node("Back", [stretch(), img("splash/progress_back", raycast=False)]),
                 node("Fill", [stretch(), img("splash/progress_fill", raycast=False)])] + list(children))


def icon_button(name, y, sprite, key, extra=()):
    return button(name, rt((0, y), (200, 200)), sprite,
                  [text("Label", key, rt((0, -112), (260, 52)), 40, INK, bold=True)] + list(extra))


def dim_sheet(name, children):
    return node(name, [stretch(), img(color=DIM)], children, active=False)


def icon_panel():
    top = node("TopPanel", [rt((0, -60), (0, 160), (0, 1), (1, 1), (0.5, 1))], [
        node("MonetartBG", [rt((40, 0), (600, 130), (0, 0.5), pivot=(0, 0.5)), img("hud/money_bar", raycast=False)], [
            text("MonetaryText", None, rt((56, 4), (-160, 0), (0, 0), (1, 1)), 64, WHITE, bold=True, content="0")]),
        button("BuildingBG", rt((-40, 0), (700, 130), (1, 0.5), pivot=(1, 0.5)), "hud/build_bar", [
            slider("IconPanel/TopPanel/BuildingBG", "Slider", (50, 0), (520, 64)),
            text("buildingText", None, rt((50, 2), (520, 90)), 48, WHITE, bold=True, content="00:00")],
            active=False),
        node("BuildAdsBtn", [rt((-40, -90), (150, 150), (1, 0), pivot=(1, 1)), img("hud/icon_video"), {"type": "Button"},
                             {"type": "BuildBtn"}], active=False),
    ])
    column = node("RightViewPanel", [rt((22, 150), (300, 1030), (1, 0.5), pivot=(1, 0.5))], [
        button("RightViewMoveBtn", rt((8, 0), (130, 210), (0, 0.5), pivot=(1, 0.5)), "hud/arrow_tab"),
        node("RightViewBG", [rt((0, 0), (280, 1030), (0, 0.5), pivot=(0, 0.5)), img("hud/column")], [
            icon_button("TaskButton", 385, "hud/icon_task", "HudTask",
                        [node("RedTips", [rt((70, 70), (60, 60)), img("hud/red_dot", raycast=False)], active=False)]),
            icon_button("SettingButton", 140, "hud/icon_setting", "HudSetting"),
            icon_button("SatisfactionButton", -105, "hud/icon_satisfaction", "HudSatisfaction"),
            icon_button("GratitudeButton", -350, "hud/icon_gratitude", "HudGratitude"),
        ]),
    ])
    # The clock and the fast-forward button belong to the clock's own components; the button's
    # tree is the shared template, so the HUD and any other screen place the same one.
    clock = node("TimeBG", [rt((40, -200), (300, 110), (0, 1), pivot=(0, 1)), img(color="#3B2F3FCC", raycast=False)],
                 [text("TimeText", None, stretch(), 60, WHITE, bold=True, content="06:00")])
    with open(SPEED_UP, encoding="utf-8") as f:
        speed_up = json.load(f)
    # Its fields name nodes from its own root; here they are read from the HUD's root.
    for comp in speed_up["components"]:
        if comp["type"] == "ClickSpeedUp":
            for field in ("img", "SpeedUpParticle"):
                comp[field] = "IconPanel/ClickSpeedUp/" + comp[field]
    fupo = node("fupoGo", [rt((886, -520), (200, 200))], [button("fupoButton", stretch(), "hud/icon_fupo")])
    tour = node("lvxingtuanGo", [rt((886, -760), (200, 200))],
                [button("lvxingtuanButton", stretch(), "hud/icon_tour")])
    return node("IconPanel", [stretch()], [top, clock, column, fupo, tour, speed_up])


def building_panel():
    body = node("buildingBG", [rt((0, 0), (1200, 800)), img("ui/panel")], [
        text("Title", "BuildPanelTitle", rt((0, 270), (900, 110)), 72, INK, bold=True),
        close_button("closeBtn"),
        text("infoText", None, rt((0, 60), (1060, 160)), 56, INK),
        slider("BuildingPanel/BuildingParent/buildingBG", "Slider", (0, -150), (960, 64),
               [text("Text", None, rt((0, -80), (400, 70)), 48, INK, bold=True, content="0%")]),
    ])
    return dim_sheet("BuildingPanel", [node("BuildingParent", [stretch()], [body])])


def switch_row(name, y, key, button_name):
    return node(name, [rt((0, y), (900, 180)), img("hud/row_box", raycast=False)], [
        text("Label", key, rt((60, 0), (500, 120), (0, 0.5), pivot=(0, 0.5)), 60, INK, "MiddleLeft", True),
        button(button_name, rt((-110, 0), (140, 150), (1, 0.5)), "hud/switch_box",
               [node("duihao", [rt((6, 10), (150, 140)), img("hud/tick", raycast=False)])]),
    ])


def setting_panel():
    body = node("BG", [rt((0, -40), (1100, 1280)), img("hud/sheet")], [
        text("Title", "SettingTitle", rt((0, 490), (800, 110)), 76, INK, bold=True),
        close_button("HideSettingBtn"),
        switch_row("Music", 270, "SettingMusic", "MusicButton"),
        switch_row("Voice", 60, "SettingSound", "VoiceButton"),
        label_button("CDkeyButton", (0, -170), "ui/button_primary", "SettingCDKey"),
        label_button("PrivacyButton", (0, -360), "ui/button_secondary", "SettingPrivacy", dark=True),
        # The OPPO game centre, through the ad SDK.
        label_button("oppoBtn", (0, -530), "ui/button_secondary", "SettingOppo", dark=True),
    ])
    return dim_sheet("SettingPanel", [node("SettingParent", [stretch()], [body])])


def cdkey_panel():
    field_path = "cdkeyPanel/cdkeyParent/cdkeyBG/InputField"
    body = node("cdkeyBG", [rt((0, 0), (1100, 800)), img("ui/panel")], [
        text("Title", "CDKeyTitle", rt((0, 280), (800, 110)), 72, INK, bold=True),
        close_button("HideCDKeyButton"),
        node("InputField", [rt((0, 60), (900, 160)), img("hud/input_box"),
                            {"type": "InputField", "textComponent": field_path + "/Text",
                             "placeholder": field_path + "/Placeholder", "characterLimit": 32}], [
            text("Text", None, rt((0, 0), (-80, 0), (0, 0), (1, 1)), 60, INK, "MiddleLeft"),
            text("Placeholder", "CDKeyPlaceholder", rt((0, 0), (-80, 0), (0, 0), (1, 1)), 56, "#3B2F3F80",
                 "MiddleLeft"),
        ]),
        label_button("cdkeySureBtn", (0, -200), "tip/ok_button", "CDKeyRedeem"),
        node("cdkeyStateText", [rt((0, 550), (1100, 120)),
                                {"type": "Text", "text": "", "fontSize": 68, "color": ORANGE, "bold": True,
                                 "alignment": "MiddleCenter", "raycastTarget": False}], active=False),
    ])
    return dim_sheet("cdkeyPanel", [node("cdkeyParent", [stretch()], [body])])


def privacy_panel():
    body = node("BG", [rt((0, 0), (1200, 1900)), img("hud/sheet_tall")], [
        node("Top", [rt((0, 0), (0, 200), (0, 1), (1, 1), (0.5, 1))], [
            text("Title", "PrivacyTitle", rt((0, -10), (900, 110)), 72, INK, bold=True),
            close_button("CloseBtn")]),
        text("Body", None, rt((0, 40), (1040, 1380)), 44, INK, "UpperLeft"),
        node("Bottom", [rt((0, 0), (0, 280), (0, 0), (1, 0), (0.5, 0))], [
            label_button("AffirmBtn", (-270, 0), "ui/button_primary", "PrivacyAffirm"),
            label_button("TermOfUseButton", (270, 0), "ui/button_secondary", "PrivacyTerms", dark=True)]),
    ])
    return dim_sheet("PrivacyPanel", [body])


def offer_panel(name, title_key, info_key, with_amount):
    kids = [text("Title", title_key, rt((0, 270), (800, 110)), 72, INK, bold=True),
            close_button("closeBtn"),
            text("InfoText", info_key, rt((0, 80), (1000, 160)), 56, INK)]
    if with_amount:
        kids.append(node("BottomBG", [rt((0, -60), (600, 110)), img("hud/money_bar", raycast=False)],
                         [text("Text", None, rt((56, 4), (-160, 0), (0, 0), (1, 1)), 60, WHITE, bold=True,
                               content="0")]))
    kids.append(node("WatchButton", [rt((0, -250), (150, 150)), img("hud/icon_video"), {"type": "Button"},
                                     {"type": "FupoBtn" if with_amount else "LvxingBtn"}]))
    return dim_sheet(name, [node("bg", [rt((0, 0), (1200, 800)), img("ui/panel")], kids)])


def main():
    root = {
        "name": "MainMenuPanel",
        "components": [
            stretch(),
            {"type": "CanvasGroup"},
            {"type": "MainMenuPanel",
             "BuildingPanel": "BuildingPanel", "buildAdsBtn": "IconPanel/TopPanel/BuildAdsBtn",
             "buildingBar": "IconPanel/TopPanel/BuildingBG",
             "taskRedTips": "IconPanel/RightViewPanel/RightViewBG/TaskButton/RedTips",
             "settingObj": "SettingPanel", "SettingBG": "SettingPanel/SettingParent/BG",
             "cdkeyObj": "cdkeyPanel", "cdkeyBG": "cdkeyPanel/cdkeyParent/cdkeyBG",
             "PrivacyPanel": "PrivacyPanel", "PrivacyText": "PrivacyPanel/BG/Body",
             "TermOfUseButton": "PrivacyPanel/BG/Bottom/TermOfUseButton",
             "PrivacyButton": "SettingPanel/SettingParent/BG/PrivacyButton",
             "oppoBtn": "SettingPanel/SettingParent/BG/oppoBtn",
             "AdsPanel_fupo": "AdsPanel_fupo", "AdsPanel_lvxingtuan": "AdsPanel_lvxingtuan",
             "fupoADS_Btn": "AdsPanel_fupo/bg/WatchButton",
             "lvxingtuanADS_Btn": "AdsPanel_lvxingtuan/bg/WatchButton"},
        ],
        "children": [icon_panel(), building_panel(), setting_panel(), cdkey_panel(), privacy_panel(),
                     offer_panel("AdsPanel_fupo", "FupoTitle", None, True),
                     offer_panel("AdsPanel_lvxingtuan", "TourTitle", "TourInfo", False)],
    }
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump(root, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print(os.path.relpath(OUT, ROOT))


if __name__ == "__main__":
    main()
