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


# --- the street and the walking grid ---------------------------------------------------------------
# Everybody walks on a grid of 0.5-unit cells over x 80-200, y -30-70. Walkable are: the pavement
# with the lobby floor (one strip, y -17.6 to -13: the pavement's sand below the lobby, the lobby's
# floor strip above y -15), the road for the vehicles (y -25 to -21, not joined to the pavement), and
# each floor's strip from the left wall to the elevator stop. Everything else is blocked, so a floor
# is only reached through the elevator (an "ElevatorDoor" area moves the walker).
NAV_CENTRE = (140.0, 20.0)
NAV_SIZE = (120.0, 100.0)
NAV_CELL = 0.5

STREET_X0, STREET_X1 = 82.0, 198.0
PAVEMENT = (GROUND - 2.6, GROUND + 2.0)         # y range of the pavement and the lobby floor
ROAD = (-25.0, -21.0)                          # y range of the road
ROAD_Y = (ROAD[0] + ROAD[1]) / 2
WALK_Y = -16.25                                # people outside walk along the pavement's middle (a cell row)
CURB_Y = -17.25                                # the bus passengers step out by the curb (the row below)


def floor_strip(k):
    """y range of floor k's walking strip (1..6)."""
    b = floor_bottom(k)
    return (b + 0.2, b + 2.4)


FLOOR_STRIP_X = (PLOT_X0, SHAFT_X1)

# The elevator door area of a floor spans the shaft and half a unit in front of it and the whole
# height of the strip: it holds the stop, so a walker moved to a stop and walking away leaves it
# without being caught again, and a walker heading for the stop from the plots always enters it.
DOOR_X = (SHAFT_X0 - 0.5, SHAFT_X1)


# The sliding doors of each floor's shaft: a leaf's size, and its centre's distance from the shaft's
# axis shut and open (Resources/Animators/ElevatorDoors.json keys the same); the doors' node sits at
# the shaft's axis, DOOR_LEAF[1] / 2 over the floor.
DOOR_LEAF = (2.2, 6.2)
DOOR_SHUT_X, DOOR_OPEN_X = 1.1, 3.0


def door_y(k):
    """y range of floor k's door area: the whole walking strip (in the lobby, the pavement too)."""
    b = floor_bottom(k)
    return (PAVEMENT[0] if k == 0 else b, b + 2.6)


# A clerk's draw order changes between the last clerk point (x 151.5 at most) and the door: walking
# in it crosses "GetOffWork" and then "Hierarchy" (drawn in front of its floor), walking home the
# other way round (drawn above every floor).
HIERARCHY_X = (152.0, 152.6)
GET_OFF_WORK_X = (153.1, 153.7)

# Street waypoints of the bus list, in world units (index = waypoint number). The vehicles come in
# from the left on the road and drive off to the right; the bus stops under the elevator, the car
# under the tower's left edge, both inside the part of the street the camera can show (x 114-166).
# The rich lady and the guide walk and wait left of the entrance (x 131) on the pavement's middle row,
# below the entrance area (y -15 to -13), so their walks cross no "StartPos" area; leaving, they walk
# along that row to the exit (waypoint 8), far right past the bus stop.
WAYPOINTS = [
    (159.0, ROAD_Y),      # 0 the bus stop
    (196.0, ROAD_Y),      # 1 the bus drives away
    (140.0, ROAD_Y),      # 2 unused
    (117.0, WALK_Y),      # 3 the guide's waiting spot
    (121.0, ROAD_Y),      # 4 the car's stop
    (196.0, ROAD_Y),      # 5 the car drives away
    (121.0, WALK_Y),      # 6 where the rich lady steps out
    (126.0, WALK_Y),      # 7 her waiting spot
    (192.0, WALK_Y),      # 8 the exit
    (162.0, CURB_Y),      # 9 where the bus passengers step onto the pavement
]
TOUR_POS = (96.0, WALK_Y)                      # the guide walks in from here
VEHICLE_START_X = 85.0                         # where the templates place the bus and the car
