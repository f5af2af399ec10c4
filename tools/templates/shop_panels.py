"""Writes the shop-recruit and current-shop panel templates under Resources/Prefabs/UI/:
StoreRecruitPanel.json, StoreRecruitItem.json (one list entry) and CurShopPanel.json.

Run from anywhere: python3 tools/templates/shop_panels.py
Node names are the ones the panels look up by path, so scripts can tap them too.
"""
import json
import os

from main_menu import INK, WHITE, ORANGE, DIM, rt, stretch, node, img, text, button, close_button

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "Resources", "Prefabs", "UI")

BG = "StoreRecruitBG"
LIST = BG + "/ScrollView"


def recruit_item():
    return {
        "name": "StoreRecruitItem",
        "components": [rt((0, 0), (1040, 220), (0.5, 1), pivot=(0.5, 1)), img("hud/row_box", raycast=False),
                       {"type": "StoreRecruitItem"}],
        "children": [
            node("tileImg", [rt((24, 0), (190, 190), (0, 0.5), pivot=(0, 0.5)),
                             {"type": "Image", "raycastTarget": False, "preserveAspect": True}],
                 [node("frame", [stretch(), {"type": "Image", "raycastTarget": False, "preserveAspect": True}])]),
            text("shopName", None, rt((240, 56), (440, 76), (0, 0.5), pivot=(0, 0.5)), 60, INK, "MiddleLeft", True),
            text("hourText", None, rt((240, -12), (440, 50), (0, 0.5), pivot=(0, 0.5)), 40, INK, "MiddleLeft"),
            text("clerkNumText", None, rt((240, -64), (440, 50), (0, 0.5), pivot=(0, 0.5)), 40, INK, "MiddleLeft"),
            button("BuyButton", rt((-32, 0), (290, 130), (1, 0.5), pivot=(1, 0.5)), "ui/button_primary", [
                node("coin", [rt((-92, 4), (64, 64)), img("money/coin", raycast=False)]),
                text("priceText", None, rt((30, 4), (200, 100)), 58, WHITE, bold=True, content="0")]),
        ],
    }


def recruit_panel():
    # Tall enough for the six small kinds at once; a longer list scrolls inside the view, which
    # clips its entries (neither drawn nor tapped outside it).
    body = node(BG, [rt((0, -330), (1160, 1640)), img("ui/panel")], [
        text("Title", "RecruitTitle", rt((0, 730), (800, 110)), 76, INK, bold=True, content="招募店铺"),
        close_button("closeBtn"),
        node("ScrollView", [rt((0, -60), (1080, 1416)),
                            {"type": "ScrollRect", "content": LIST + "/Content", "horizontal": False}, {"type": "RectMask"},
                            {"type": "StoreRecruitMgr", "scrollRect": LIST, "content": LIST + "/Content",
                             "item": "Prefabs/UI/StoreRecruitItem"}], [
            node("Content", [rt((0, 0), (1080, 0), (0.5, 1), pivot=(0.5, 1)),
                             {"type": "VerticalLayoutGroup", "spacing": 16, "fitHeight": True}]),
        ]),
    ])
    return {
        "name": "StoreRecruitPanel",
        "components": [stretch(), {"type": "CanvasGroup"},
                       {"type": "StoreRecruitPanel", "closeBtn": BG + "/closeBtn", "closeBtn1": "Dim",
                        "storeRecruitGo": LIST}],
        "children": [
            # Tapping the dimmed tower outside the window closes the panel too.
            node("Dim", [stretch(), img(color=DIM), {"type": "Button"}]),
            body,
        ],
    }


VIEW = "FurnitureBG/FurnView"


def furniture_item():
    return {
        "name": "FurnitureItem",
        "components": [rt((0, 0), (307, 307)), img("hud/row_box"), {"type": "Button"}, {"type": "FurnitureItem"}],
        "children": [
            node("Icon", [rt((0, 18), (224, 224)), {"type": "Image", "raycastTarget": False, "preserveAspect": True}]),
            text("Level", None, rt((0, -122), (260, 50)), 42, INK, bold=True, content="0"),
        ],
    }


def label(name, pos, size=48, width=1000, align="MiddleLeft", bold=False, color=INK):
    return text(name, None, rt(pos, (width, 64)), size, color, align, bold)


# The statement's columns: the row label, then one cell per figure (name, header text id).
STATEMENT_CELLS = (("Served", "StatementServed"), ("Income", "StatementIncome"), ("Rent", "StatementRent"),
                   ("Wages", "StatementWages"), ("Net", "StatementNet"))
LABEL_W, CELL_W, ROW_H = 200, 168, 50


def statement_table(y):
    """Today's and yesterday's figures of the shop: a header row and two rows of five cells."""
    left = -520

    def cell_x(i):
        return left + LABEL_W + CELL_W * i + CELL_W / 2

    def row(name, key, ry, bold=False):
        cells = [text("Label", key, rt((left + 24 + LABEL_W / 2, 0), (LABEL_W, ROW_H)), 40, INK, "MiddleLeft", True)]
        for i, (cell, _) in enumerate(STATEMENT_CELLS):
            cells.append(text(cell, None, rt((cell_x(i), 0), (CELL_W, ROW_H)), 40, INK, bold=bold or cell == "Net",
                              content="-"))
        return node(name, [rt((0, ry), (1040, ROW_H))], cells)

    header = node("Header", [rt((0, 52), (1040, ROW_H))],
                  [text("Label", "StatementTitle", rt((left + 24 + LABEL_W / 2, 0), (LABEL_W, ROW_H)), 40, ORANGE,
                        "MiddleLeft", True)] +
                  [text(cell, key, rt((cell_x(i), 0), (CELL_W, ROW_H)), 36, INK) for i, (cell, key) in
                   enumerate(STATEMENT_CELLS)])
    return node("Statement", [rt((0, y), (1040, 170)), img("hud/row_box", raycast=False),
                              {"type": "ShopStatementTable"}],
                [header, row("Today", "StatementToday", 0), row("Yesterday", "StatementYesterday", -52)])


def cur_shop_panel():
    # The view spans the whole window body, so its children are placed in the body's own units
    # (1160 x 1700, y up from its centre): title plate, figures, grid, statement, card.
    view = node("FurnView", [rt((0, 0), (1080, 1700)),
                             {"type": "FurnitureViewMgr", "content": VIEW + "/Grid",
                              "item": "Prefabs/UI/FurnitureItem", "titleimg": VIEW + "/titleimg",
                              "TitleText": VIEW + "/titleimg/TitleText",
                              "curShopMoneyNumText": VIEW + "/Money/curShopMoneyNumText",
                              "consumptionText": VIEW + "/consumptionText", "CostPriceText": VIEW + "/CostPriceText",
                              "BusinessHoursText": VIEW + "/BusinessHoursText",
                              "completionDegreeText": VIEW + "/completionDegreeText",
                              "IncreaseRevenue": VIEW + "/Card/IncreaseRevenue",
                              "clerkInfoGO": VIEW + "/Card/clerkInfoGO",
                              "furnitureInfoGO": VIEW + "/Card/furnitureInfoGO",
                              "CuritemUp": VIEW + "/Card/CuritemUp",
                              "RecoveryShopButton": VIEW + "/Card/RecoveryShopButton",
                              "recoverySheet": "RecoverySheet"}], [
        # The plate is blank where the name goes; its emblem sits at the left end.
        # Wide enough for the longest name on one line ("Hot Pot Restaurant").
        node("titleimg", [rt((0, 728), (740, 190)), {"type": "Image", "raycastTarget": False}],
             [text("TitleText", None, rt((64, 6), (580, 110)), 56, WHITE, "MiddleCenter", True)]),
        node("Money", [rt((-250, 588), (460, 90)), img("hud/money_bar", raycast=False)],
             [text("curShopMoneyNumText", None, rt((40, 2), (-120, 0), (0, 0), (1, 1)), 48, WHITE, bold=True)]),
        label("BusinessHoursText", (260, 588), 44, 500),
        label("consumptionText", (-260, 516), 44, 500),
        label("CostPriceText", (260, 516), 44, 500),
        label("completionDegreeText", (-260, 464), 44, 500),
        # The grid is its own viewport: entries outside it are neither drawn nor tapped.
        node("Grid", [rt((0, 436), (1040, 650), (0.5, 0.5), pivot=(0.5, 1)), {"type": "RectMask"},
                      {"type": "GridLayoutGroup", "cellSize": [307, 307], "spacing": [24, 16],
                       "constraint": "FixedColumnCount", "constraintCount": 3, "childAlignment": "UpperCenter",
                       "padding": [0, 0, 12, 0]}]),
        statement_table(-310),
        node("Card", [rt((0, -530), (1040, 250)), img("hud/row_box", raycast=False)], [
            node("clerkInfoGO", [stretch()], [
                node("ClerkBG", [rt((-300, 74), (400, 70))],
                     [node("ClerkName", [stretch()], [label("ClerkNameText", (0, 0), 48, 400, bold=True)])]),
                label("ClerkNumText", (-300, 20), 40, 400), label("ClerkMoneyText", (-300, -32), 40, 400)],
                 active=False),
            node("furnitureInfoGO", [stretch()], [
                label("FurnitureStateText", (-200, 70), 44, 600), label("FurnitureProfitText", (-200, 18), 40, 600)]),
            # The selected item's next upgrade price, with the coin.
            node("Price", [rt((-474, -86), (44, 44)), img("money/coin", raycast=False)]),
            label("IncreaseRevenue", (-194, -86), 40, 500, bold=True, color=ORANGE),
            # Upgrade above, recover below, both at the card's right edge.
            button("CuritemUp", rt((-40, 56), (300, 110), (1, 0.5), pivot=(1, 0.5)), "ui/button_primary",
                   [text("Label", "ShopUpgrade", rt((0, 4), (260, 90)), 56, WHITE, bold=True, content="升级")]),
            button("RecoveryShopButton", rt((-40, -64), (300, 100), (1, 0.5), pivot=(1, 0.5)), "ui/button_secondary",
                   [text("Label", "ShopRecover", rt((0, 4), (270, 80)), 44, INK, bold=True, content="回收店铺")]),
        ]),
    ])
    body = node("FurnitureBG", [rt((0, -330), (1160, 1700)), img("ui/panel")], [
        view,
        close_button("closeCurShopBtn"),
        button("closeCurShopBtn2", rt((0, 40), (300, 110), (0.5, 0), pivot=(0.5, 0)), "ui/button_secondary",
               [text("Label", "ShopClose", rt((0, 4), (260, 90)), 52, INK, bold=True, content="关闭")]),
    ])
    # Asked before a shop is demolished: over the whole panel, so nothing under it takes a touch.
    sheet_body = node("Body", [rt((0, 0), (1040, 760)), img("ui/panel")], [
        text("Title", "RecoverTitle", rt((0, 270), (900, 110)), 64, INK, bold=True, content="确定回收店铺吗?"),
        text("Info", None, rt((0, 50), (900, 300)), 48, INK),
        button("CancelBtn", rt((-240, -250), (400, 130)), "ui/button_secondary",
               [text("Label", "RecoverCancel", rt((0, 4), (360, 100)), 52, INK, bold=True, content="保留店铺")]),
        button("ConfirmBtn", rt((240, -250), (400, 130)), "ui/button_primary",
               [text("Label", "RecoverConfirm", rt((0, 4), (360, 100)), 52, WHITE, bold=True, content="确定回收")]),
    ])
    sheet = node("RecoverySheet", [stretch(), img(color=DIM), {"type": "ShopRecoverySheet"}], [sheet_body],
                 active=False)
    return {
        "name": "CurShopPanel",
        "components": [stretch(), {"type": "CanvasGroup"},
                       {"type": "CurShopPanel", "closeCurShopBtn": "FurnitureBG/closeCurShopBtn",
                        "closeCurShopBtn1": "Dim", "closeCurShopBtn2": "FurnitureBG/closeCurShopBtn2",
                        "furnViewGo": VIEW, "statementGo": VIEW + "/Statement"}],
        "children": [node("Dim", [stretch(), img(color=DIM), {"type": "Button"}]), body, sheet],
    }


def main():
    for name, tree in (("StoreRecruitPanel", recruit_panel()), ("StoreRecruitItem", recruit_item()),
                       ("CurShopPanel", cur_shop_panel()),
                       ("FurnitureItem", furniture_item())):
        path = os.path.join(OUT, name + ".json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(tree, f, ensure_ascii=False, indent=1)
            f.write("\n")
        print(os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
