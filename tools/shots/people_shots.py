"""Draws the people screenshots in the real game window (under Xvfb): a busy day, the tour bus at its
stop, a speech bubble, the rich lady's car at 20:00 and the people at night. It seeds a fresh data
folder with a player past the intro and both tutorials whose nine plots hold finished shops (as the
tests' full tower does), then plays docs/people-shots.script, which writes the pictures into docs/.

Run from the repository: python3 tools/shots/people_shots.py [build/test/malltower]
"""
import os
import sqlite3
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SRC = os.path.normpath(os.path.join(HERE, "..", ".."))

# The nine plots in unlock order with a kind that fits each (ShopsTypeEnum values).
TOWER = [("Floor1", "Left", "HotPotShop", 1), ("Floor1", "Right", "ShoppingShop", 2),
         ("Floor2", "Left", "MilkTeaShop", 3), ("Floor2", "Right", "CoutureShop", 4),
         ("Floor3", "Left", "ToyShop", 5), ("Floor3", "Right", "PetShop", 6),
         ("Floor4", "All", "GymShop", 7), ("Floor5", "All", "KtvShop", 8), ("Floor6", "All", "MovieShop", 9)]


def seed(db_path, hour):
    """A preference store in the game's own table layout: the full tower, plenty of gold, the clock at hour."""
    rows = {"completedAction": 1, "tutorEnterGame": 1, "tutorEnterGame_1": 1, "CurAreaUnlock": 9,
            "allMonetary": 100000, "GameTime_Hours": hour, "GameTime_Minutes": 0}
    for floor, side, shop, value in TOWER:
        plot = f"{floor}_{side}"
        rows[plot] = value
        rows[f"{shop}_isPlayAnim"] = 1
        rows[f"buildShops_{shop}"] = shop
        rows[f"{plot}_perHoursAddGolds"] = 10
        rows[f"{plot}_ConstPriceNum"] = 5
    db = sqlite3.connect(db_path)
    db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID")
    for key, value in rows.items():
        kind = "string" if isinstance(value, str) else "int"
        db.execute("INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?, ?, ?)", (key, kind, value))
    db.commit()
    db.close()


def main():
    game = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(SRC, "build", "test", "malltower"))
    script = os.path.join(SRC, "docs", "people-shots.script")
    with tempfile.TemporaryDirectory(prefix="malltower-shots-") as data:
        seed(os.path.join(data, "prefs.db"), 9)
        cmd = ["xvfb-run", "-a", "-s", "-screen 0 540x960x24", game, "--data-dir", data, "--seed", "7",
               "--lang", "en", "--dev-keys", "--script", script]
        sys.exit(subprocess.call(cmd, cwd=SRC))


if __name__ == "__main__":
    main()
