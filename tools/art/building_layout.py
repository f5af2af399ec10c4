"""Where everything of the tower stands, in world units (y up). The art and the templates share it.

The tower stands around x = 140, y = 22 so that a view of half-height 45 at 9:16 (50.6 x 90 units)
shows all of it: street below y -15, the lobby from -15 to -3, six floors of 11 units above it and the
roof sign up to 67. Plots sit on the left of the elevator shaft, which runs up the right side.
"""

PX = 40                     # pixels of the tower art per world unit

GROUND = -15.0              # top of the pavement: the lobby floor
LOBBY_TOP = -3.0
FLOOR_H = 11.0              # height of one floor
FLOORS = 6
ROOF = LOBBY_TOP + FLOORS * FLOOR_H          # 63: top of floor 6
ROOF_TOP = ROOF + 4.0                          # top of the roof sign

TOWER_X0, TOWER_X1 = 118.0, 162.0             # outer walls
PLOT_X0, PLOT_X1 = 120.0, 153.0               # the strip that holds the plots
HALF_W = (PLOT_X1 - PLOT_X0) / 2              # 16.5: a half-floor plot
SHAFT_X0, SHAFT_X1 = 154.5, 160.5             # elevator shaft
SHAFT_CX = (SHAFT_X0 + SHAFT_X1) / 2

# The box the camera stays in: wide enough that a 45 half-height view at 9:16 is locked on x = 140,
# and deep enough under the street that a tapped first-floor plot can be shown at (x, y - 14) with a
# half-height of 25 without the camera being pushed up.
BG_CENTRE = (140.0, 15.0)
BG_SIZE = (52.0, 110.0)
# The sky and the street run on past the sides of that box: a view the box centres because it is wider
# than the box (the widest zoom, half-height 50, is 56 wide at 9:16; a 45 half-height at 3:4 is 120)
# still shows sky and road to its edges.
SKY_W = 120.0

# Layout pixels (the FurniturePostion files: half floors 720 x 480, whole floors 1440 x 480) per unit.
LAYOUT_PX = 480 / FLOOR_H

SMALL_KINDS = ["HotPotShop", "ShoppingShop", "MilkTeaShop", "CoutureShop", "ToyShop", "PetShop"]
BIG_KINDS = ["GymShop", "KtvShop", "MovieShop"]


def floor_bottom(k):
    """Floor k (1..6) bottom; 0 is the lobby."""
    return GROUND if k == 0 else LOBBY_TOP + (k - 1) * FLOOR_H


def floor_centre(k):
    return floor_bottom(k) + (FLOOR_H if k else LOBBY_TOP - GROUND) / 2


# Plots in unlock order: (name, floor, side, centre x, centre y, width, scaffold)
PLOTS = []
for _k in (1, 2, 3):
    PLOTS.append((f"Floor{_k}_Left", _k, "Left", PLOT_X0 + HALF_W / 2, floor_centre(_k), HALF_W, "Fitment"))
    PLOTS.append((f"Floor{_k}_Right", _k, "Right", PLOT_X1 - HALF_W / 2, floor_centre(_k), HALF_W, "Fitment"))
for _k in (4, 5, 6):
    PLOTS.append((f"Floor{_k}_All", _k, "All", (PLOT_X0 + PLOT_X1) / 2, floor_centre(_k), 2 * HALF_W, "BigFitment"))

# Where figures stand: one unit above a floor's bottom (the floor strip of the shop frame).
WALK_LIFT = 1.0
ENTRANCE_X = 131.0


def elevator_pos(k):
    return (SHAFT_CX, floor_bottom(k) + WALK_LIFT)


START_POS = (ENTRANCE_X, GROUND + WALK_LIFT)
