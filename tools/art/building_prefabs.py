"""Writes the node trees of the tower: Prefabs/MainMarket/Building.json (sky, street, tower shell,
lobby markers, the nine plots), one shop template per shop kind (Prefabs/MainMarket/<ShopKey>_kuangjia.json)
and the two scaffold templates (Prefabs/Fitment/Fitment.json, BigFitment.json).

Drawing orders inside a shop stay below 8, since the shop adds floor x 10 and its clerks stand at
floor x 10 + 8 or + 9: back wall 1, upper furniture 3, lower furniture 4, frame 5, signs 6.
"""
import json
import os

import building_layout as L

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "Resources"))


def r2(v):
    return round(v, 3)


def node(name, pos=(0, 0), components=None, children=None, active=True, tag=None):
    n = {"name": name}
    if tag:
        n["tag"] = tag
    if not active:
        n["active"] = False
    n["position"] = [r2(pos[0]), r2(pos[1]), 0]
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def sprite(path, size, order, material="Interior", color=None):
    c = {"type": "SpriteRenderer", "sprite": path, "size": [r2(size[0]), r2(size[1])], "sortingOrder": order}
    if material:
        c["material"] = material
    if color:
        c["color"] = color
    return c


def box(size, offset=None):
    c = {"type": "BoxArea", "size": [r2(size[0]), r2(size[1])]}
    if offset:
        c["offset"] = [r2(offset[0]), r2(offset[1])]
    return c


def _load(rel):
    with open(os.path.join(ROOT, rel), encoding="utf-8") as f:
        return json.load(f)


# The side walls' obstacles start this far above the floor, over the walking strip (floor + 0.2 to 2.4).
OBS_LIFT = 2.6


def shop(kind):
    big = kind in L.BIG_KINDS
    lw, lh = (1440 if big else 720), 480
    P = L.LAYOUT_PX

    def loc(x, y):
        return ((x - lw / 2) / P, (y - lh / 2) / P)

    sheet = _load(f"Config/FurnitureJson/{kind}.json")["ShopFurniture"]
    lay = _load(f"Config/FurniturePostion/{kind}/PostionConfig.json")["skins"]["default"]
    ch = [node(f"{kind}_beijingban", (0, 0), [sprite(f"images/{kind}/{kind}_beijingban", ((lw - 20) / P, 460 / P), 1)])]
    clerk_points = 0
    for m in sheet:
        fid = m["FurnitureID"]
        for lv, fl in enumerate(m["Furniture"]):
            img = fl["FurnitureImg"]
            on = lv == m["StartGive"]
            if m["ViewStateEnum"] == 1:
                # the clerk item: a portrait of the staff on the back wall
                pos = loc(lw / 2 if not big else 860, 300)
                ch.append(node(f"{fid}_{lv}", pos, [sprite(f"images/{kind}/{img}", (150 / P, 100 / P), 2)], active=on))
                continue
            a = lay[img][img]
            order = 3 if a["y"] > 300 else 4
            ch.append(node(f"{fid}_{lv}", loc(a["x"], a["y"]),
                           [sprite(f"images/{kind}/{img}", (a["width"] / P, a["height"] / P), order)], active=on))
        if m["ViewStateEnum"] == 1:
            clerk_points = len(m["Furniture"])
    ch.append(node(f"{kind}_kuangjia", (0, 0), [sprite(f"images/{kind}/{kind}_kuangjia", (lw / P, lh / P), 5)]))
    half_w, half_h = lw / P / 2, lh / P / 2
    # the sign hangs from the top beam in the middle of the room (a plot shows at most one of them)
    sign = (2.8, 2.1)
    for side, sx in (("Left", -1), ("Right", 1)):
        ch.append(node(f"ShopSign_{side}", (0, half_h - 1.15), [sprite(f"images/{kind}/ShopSign", sign, 6)],
                       active=False))
    walk = -half_h + L.WALK_LIFT
    # clerks stand along the back, spread over the room; customers at the front of the counters
    for j in range(clerk_points):
        x = -half_w + 2.0 + j * (2 * half_w - 4.0) / max(clerk_points - 1, 1)
        ch.append(node("ClerkTargetPos", (x, walk + 0.6), [box((1.0, 2.0))], tag="ClerkTargetPos"))
    for j, fx in enumerate((0.22, 0.5, 0.78)):
        ch.append(node("CustomerTargetPos", (-half_w + fx * 2 * half_w, walk), [box((1.6, 2.0))],
                       tag="CustomerTargetPos"))
    # path-finding markers: obstacles over the side walls, route points along the floor
    # (they stand above the floor's walking strip, which stays open from wall to wall)
    obs_bottom = -half_h + OBS_LIFT
    for sx in (-1, 1):
        ch.append(node("Obs", (sx * (half_w - 0.25), (obs_bottom + half_h) / 2), [box((0.5, half_h - obs_bottom))]))
    for j in range(5 if big else 3):
        ch.append(node("point", (-half_w + (j + 1) * 2 * half_w / (6 if big else 4), walk)))
    return node(f"{kind}_kuangjia", (0, 0), None, ch)


def fitment_node(name, whole, active=True):
    w = (2 if whole else 1) * L.HALF_W
    return node(name, (0, 0), [sprite(f"images/mall/{name}", (w, L.FLOOR_H), 7)], active=active)


LOCKED_TINT = [0.42, 0.4, 0.5, 1]


def plot(name, floor, side, x, y, w, scaffold):
    whole = side == "All"
    kids = [fitment_node(scaffold, whole, active=False),
            node("Lock", (0, 0.5), [sprite("images/mall/plot_lock", (3.2, 3.52), 3)]),
            node("ShopAnchor", (0, 0))]
    return node(name, (x, y), [sprite(f"images/mall/plot_empty_{'whole' if whole else 'half'}",
                                      (w, L.FLOOR_H), 2, color=LOCKED_TINT),
                               box((w, L.FLOOR_H)),
                               {"type": "CreateCurArea", "floorInfo": f"Floor{floor}", "floorPos": side}], kids)


def area(name, xs, ys, tag, origin=(0, 0)):
    """A tagged trigger box over x range xs and y range ys (world units), as a child of a node at origin."""
    c = ((xs[0] + xs[1]) / 2 - origin[0], (ys[0] + ys[1]) / 2 - origin[1])
    return node(name, c, [box((xs[1] - xs[0], ys[1] - ys[0]))], tag=tag)


def around(p, w=2.0, ys=None):
    """x and y ranges of a box of width w centred on point p, by default as tall as the pavement or the road
    (so nobody walks past it)."""
    if ys is None:
        ys = L.PAVEMENT if p[1] > L.ROAD[1] else L.ROAD
    return (p[0] - w / 2, p[0] + w / 2), ys


def street(at, components):
    """The street: the walkable pavement and road, the waypoints and the areas the visitors and vehicles react to."""
    W = L.WAYPOINTS

    def local(p):
        return (p[0] - at[0], p[1] - at[1])

    def tagged(name, tag, xs_ys):
        return area(name, xs_ys[0], xs_ys[1], tag, at)

    kids = [
        area("Pavement", (L.STREET_X0, L.STREET_X1), L.PAVEMENT, "Walkable", at),
        area("Road", (L.STREET_X0, L.STREET_X1), L.ROAD, "Walkable", at),
        node("Waypoints", (0, 0), None, [node(f"P{i}", local(p)) for i, p in enumerate(W)]),
        node("TourPos", local(L.TOUR_POS)),
        # the bus stops at 0 and is removed at 1; its passengers step out at 9 and, once they have been
        # in a shop, are sent on to the exit (8) when they walk back into the stop's pavement area
        tagged("StopPos", "StopPos", around(W[0], 4.0)),
        tagged("StopPosPavement", "StopPos", ((L.DOOR_X[1] + 0.1, W[9][0] + 2.0), L.PAVEMENT)),
        tagged("EndPos", "EndPos", around(W[1], 4.0)),
        tagged("CarStatPos", "CarStatPos", around(W[4])),
        tagged("CarEndPos", "CarEndPos", around(W[5], 4.0)),
        tagged("FupoStatPos", "FupoStatPos", around(W[6])),
        tagged("FupoEndPos", "FupoEndPos", around(W[7])),
        tagged("ToursEndPos", "ToursEndPos", around(W[3])),
        # leaving ends in a "StartPos" area: the exit, and the spot by the curb where the passengers
        # stepped out (for one that never reached a shop and walks back there); it lies in the curb
        # row only, so people walking along the pavement's middle row to the exit pass above it
        tagged("StartPos", "StartPos", around(W[8], 4.0)),
        tagged("PassengerStartPos", "StartPos", around(W[9], 0.8, (L.PAVEMENT[0], L.CURB_Y + 0.35))),
    ]
    bus_list = {"type": "BusList", "_busTemplate": "Prefabs/People/Bus", "_GuideNPCTemplate": "Prefabs/People/GuideNPC",
                "_fupoNPC": "Prefabs/People/FupoNPC", "CustomerNPCTemplate": "Prefabs/People/CustomerNPC",
                "AllPosList": [f"Street/Waypoints/P{i}" for i in range(len(W))], "TourPos": "Street/TourPos"}
    comps = list(components) + [bus_list, {"type": "CarList", "_CarTemplate": "Prefabs/People/Car"}]
    return node("Street", at, comps, kids)


def doors(k):
    """Floor k's shaft doors: two leaves an Animator slides apart and together, and the player that runs
    them (open, rescan, close, rescan). The glass leaves draw over the car and over the people (who draw
    from 1000 up to the vehicles' 1030), so riders and those waiting in the shaft show behind the glass."""
    def leaf(name, sign):
        return node(name, (sign * L.DOOR_SHUT_X, 0), [sprite("images/mall/door_leaf", L.DOOR_LEAF, 1040)])
    anim = node("Animator", (0, 0), [{"type": "Animator", "controller": "Animators/ElevatorDoors"}],
                [leaf("Left", -1), leaf("Right", 1)])
    return node(f"Doors{k}", (L.SHAFT_CX, L.floor_bottom(k) + L.DOOR_LEAF[1] / 2),
                [{"type": "DoPlayAnimator", "_animator": f"Lobby/Doors{k}/Animator"}], [anim])


def night_lights():
    """The lights that glow at night: the city's lit windows over the sky and a lamp glow in every
    half floor. They carry no tint material, so the night tint leaves them bright; NightLights fades
    them in at nightfall and out at sunrise. A room's glow draws over its furniture (floor x 10 + 5, with the
    frame, which comes later in the tree and so draws over it) and under its sign, clerks and people."""
    kids = [node("CityLights", L.BG_CENTRE, [sprite("images/mall/city_lights", (L.SKY_W, L.BG_SIZE[1]), -29, None)])]
    size = (L.HALF_W, L.FLOOR_H)
    for k in range(1, L.FLOORS + 1):
        for side, x in (("Left", L.PLOT_X0 + L.HALF_W / 2), ("Right", L.PLOT_X1 - L.HALF_W / 2)):
            kids.append(node(f"RoomGlow{k}_{side}", (x, L.floor_centre(k)),
                             [sprite("images/mall/room_glow", size, k * 10 + 5, None)]))
    return node("NightLights", (0, 0), [{"type": "NightLights"}], kids)


def building():
    top_y = L.ROOF_TOP
    tower_h = L.ROOF_TOP - L.GROUND
    bottom = L.BG_CENTRE[1] - L.BG_SIZE[1] / 2
    kids = [
        node("BG", L.BG_CENTRE, [sprite("images/mall/sky", (L.SKY_W, L.BG_SIZE[1]), -30, "Exterior"), box(L.BG_SIZE)]),
        street((140, (L.GROUND + bottom) / 2),
               [sprite("images/mall/street", (L.SKY_W, L.GROUND - bottom), -20, "Exterior")]),
        node("Tower", ((L.TOWER_X0 + L.TOWER_X1) / 2, (top_y + L.GROUND) / 2),
             [sprite("images/mall/tower", (L.TOWER_X1 - L.TOWER_X0, tower_h), -10, "Exterior")]),
        node("StreetTree", (L.TOWER_X1 + 0.6, L.GROUND + 2.6),
             [sprite("images/mall/street_tree", (4.8, 5.6), -8, "Exterior")]),
    ]
    kids.append(night_lights())
    lobby = [node("ElevatorCar", (L.SHAFT_CX, L.GROUND + 3.4),
                  [sprite("images/mall/elevator_car", (4.6, 6.6), -5, "Interior")]),
             node("startPos", L.START_POS, [box((2.0, 2.0))], tag="StartPos")]
    for k in range(0, L.FLOORS + 1):
        ex, ey = L.elevator_pos(k)
        lobby.append(node(f"elevatorPos{k}", (ex, ey)))
        door = area(f"ElevatorDoor{k}", L.DOOR_X, L.door_y(k), "ElevatorDoor")
        # whoever walks into the door area sets the doors of that floor cycling
        door["components"].append({"type": "TriggerRelay", "target": f"Lobby/Doors{k}", "action": "PlayAnimation"})
        lobby.append(door)
        lobby.append(doors(k))
    for k in range(1, L.FLOORS + 1):
        lobby.append(area(f"Hierarchy{k}", L.HIERARCHY_X, L.door_y(k), "Hierarchy"))
        lobby.append(area(f"GetOffWork{k}", L.GET_OFF_WORK_X, L.door_y(k), "GetOffWork"))
    kids.append(node("Lobby", (0, 0), [{"type": "CreatePublicArea"}], lobby))
    kids.append(node("Plots", (0, 0), None, [plot(*p) for p in L.PLOTS]))
    kids.append(node("Walkways", (0, 0), None,
                     [area(f"Floor{k}", L.FLOOR_STRIP_X, L.floor_strip(k), "Walkable") for k in range(1, L.FLOORS + 1)]))
    grid = {"type": "NavGrid", "cellSize": L.NAV_CELL, "center": list(L.NAV_CENTRE), "size": list(L.NAV_SIZE)}
    return node("Building", (0, 0), [grid], kids)


def _write(rel, tree):
    out = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print(rel)


def write():
    _write("Prefabs/MainMarket/Building.json", building())
    for kind in L.SMALL_KINDS + L.BIG_KINDS:
        _write(f"Prefabs/MainMarket/{kind}_kuangjia.json", shop(kind))
    _write("Prefabs/Fitment/Fitment.json", fitment_node("Fitment", False))
    _write("Prefabs/Fitment/BigFitment.json", fitment_node("BigFitment", True))
