#pragma once
// Small skeleton files for the animation tests.
#include <string>

namespace engine::test {

// root -> hip (y 2) -> arm (x 1, turned 90); slots body (on hip) and arm (on arm), back to front.
// Animations: "spin" (hip 0 -> 90 over 1 s), "step" (hip x stepped 0 then 2 at 0.5, 1 s long),
// "move" (hip translate 0 -> 4 over 1 s, scale 1 -> 2), "ticks" (0.5 s, events "start" at 0 and
// "mid" at 0.25), "shot" (arm 0 -> 30 over 0.5 s), "hide" (body hidden, arm red, 0.5 s) and
// "swap" (body shows "alt" from 0.25 s).
inline const char* kTestSkeleton = R"({
  "skeleton": {"images": "images/"},
  "bones": [{"name": "root"}, {"name": "hip", "parent": "root", "y": 2},
            {"name": "arm", "parent": "hip", "x": 1, "rotation": 90}],
  "slots": [{"name": "body", "bone": "hip", "attachment": "body"},
            {"name": "arm", "bone": "arm", "attachment": "arm", "color": "ffffff80"}],
  "skins": {"default": {"body": {"body": {"width": 2, "height": 4, "image": "red"},
                                 "alt": {"width": 2, "height": 2, "image": "blue"}},
                        "arm": {"arm": {"x": 1, "width": 2, "height": 0.5, "image": "blue"}}},
            "blue": {"body": {"body": {"width": 2, "height": 4, "image": "blue"}}}},
  "animations": {
    "spin": {"bones": {"hip": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
    "step": {"bones": {"hip": {"translate": [{"time": 0, "x": 0, "y": 0, "curve": "stepped"}, {"time": 0.5, "x": 2, "y": 0},
                                             {"time": 1, "x": 2, "y": 0}]}}},
    "move": {"bones": {"hip": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 4, "y": 0}],
                               "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 2, "y": 3}]}}},
    "ticks": {"bones": {"hip": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 0}]}},
              "events": [{"time": 0.25, "name": "mid", "int": 3, "string": "s"}, {"time": 0, "name": "start"}]},
    "shot": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 30}]}}},
    "hide": {"slots": {"body": {"attachment": [{"time": 0, "name": null}]},
                       "arm": {"color": [{"time": 0, "color": "ff0000ff"}, {"time": 0.5, "color": "ff0000ff"}]}}},
    "swap": {"slots": {"body": {"attachment": [{"time": 0, "name": "body"}, {"time": 0.25, "name": "alt"}]}},
             "bones": {"hip": {"rotate": [{"time": 0.5, "angle": 0}]}}}
  }
})";

}  // namespace engine::test
