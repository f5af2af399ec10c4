/*
 * Turns controller JSON into a read-only set of clips, states, triggers and transitions, and
 * caches the result by resource path. Parse checks the text while building: a problem makes Fail
 * throw a Fault, which Parse catches and reports as null plus a reason, so a half-built controller
 * is not handed out. Names become indices during reading, so clips must be read before states, and
 * states before transitions and the default state. Shared puts loading and the cache in front of
 * Parse, and Evaluate later depends on the key order Parse establishes.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimFileReading.h"
#include "platform/core/JsonText.h"
#include "platform/log/Log.h"

namespace engine {

namespace {

using animfile::Json;

using animfile::Fail;
using animfile::Fault;

constexpr double kMaxNumber = 1e6;

float Number(const Json& obj, const char* key, float fallback, const std::string& where) {
  return animfile::Number(obj, key, fallback, where, kMaxNumber);
}

std::string Text(const Json& obj, const char* key, const std::string& where) {
  return animfile::Text(obj, key, "", where);
}

const Json& List(const Json& obj, const char* key, const std::string& where) {
  return animfile::List(obj, key, where, AnimatorController::kMaxCount);
}

AnimProperty PropertyOf(const std::string& name, const std::string& where) {
  static const std::map<std::string, AnimProperty> names{
      {"localPosition.x", AnimProperty::PositionX}, {"localPosition.y", AnimProperty::PositionY},
      {"localScale.x", AnimProperty::ScaleX},       {"localScale.y", AnimProperty::ScaleY},
      {"localRotation.z", AnimProperty::RotationZ}, {"active", AnimProperty::Active}};
  auto it = names.find(name);
  if (it == names.end()) Fail(where, "unknown property \"" + name + "\"");
  return it->second;
}

// The function-local static is built on first use, so the cache is ready even during another
// file's static initialisation.
std::map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
  static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
  return cache;
}

}  // namespace

// Needs keys in ascending time order. The two end checks also ensure that the search below finds a
// key that has another one before it.
float AnimCurve::Evaluate(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Finds the first key later than t, so a is the last key at or before t. When two inner keys
  // share a time, the second one wins at that moment, which allows an instant jump.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const AnimKey& k) { return v < k.time; });
  const AnimKey& a = *(it - 1);
  const AnimKey& b = *it;
  if (a.stepped || b.time <= a.time) return a.value;
  // Keys of value 0 at 0 s and 10 at 2 s give 0 + 10 * 0.5 / 2 = 2.5 at 0.5 s; with a stepped, the
  // result stays 0 until 2 s.
  return a.value + (b.value - a.value) * (t - a.time) / (b.time - a.time);
}

int AnimatorController::FindState(const std::string& name) const {
  return animfile::IndexOf(states, name);
}

int AnimatorController::FindClip(const std::string& name) const {
  return animfile::IndexOf(clips, name);
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const std::string& json, const std::string& origin,
                                                                    std::string& error) {
  (void)origin;
  if (json.size() > kMaxBytes) {
    error = "larger than " + std::to_string(kMaxBytes) + " bytes";
    return nullptr;
  }
  Json doc;
  if (!ParseJson(json, doc, error)) return nullptr;
  try {
    if (!doc.is_object()) Fail("", "not a controller object");
    auto c = std::make_shared<AnimatorController>();
    const Json& clips = List(doc, "clips", "");
    for (size_t i = 0; i < clips.size(); ++i) {
      std::string where = "clips[" + std::to_string(i) + "]";
      if (!clips[i].is_object()) Fail(where, "is not an object");
      AnimClip clip;
      clip.name = Text(clips[i], "name", where);
      if (clip.name.empty()) Fail(where, "has no name");
      where = "clip \"" + clip.name + "\"";
      // A lookup by name yields a single index, so a second clip of the same name could not be
      // reached by a state.
      if (c->FindClip(clip.name) >= 0) Fail(where, "is listed twice");
      clip.loop = Number(clips[i], "loop", 0, where) != 0;
      const Json& curves = List(clips[i], "curves", where);
      float last = 0;
      for (size_t k = 0; k < curves.size(); ++k) {
        std::string cw = where + " curves[" + std::to_string(k) + "]";
        if (!curves[k].is_object()) Fail(cw, "is not an object");
        AnimCurve curve;
        curve.path = Text(curves[k], "path", cw);
        curve.property = PropertyOf(Text(curves[k], "property", cw), cw);
        const Json& keys = List(curves[k], "keys", cw);
        for (size_t j = 0; j < keys.size(); ++j) {
          std::string kw = cw + " keys[" + std::to_string(j) + "]";
          if (!keys[j].is_object()) Fail(kw, "is not an object");
          AnimKey key;
          key.time = Number(keys[j], "time", 0, kw);
          if (key.time < 0) Fail(kw, "\"time\" is negative");
          key.value = Number(keys[j], "value", 0, kw);
          key.stepped = Text(keys[j], "curve", kw) == "stepped";
          curve.keys.push_back(key);
        }
        // The JSON may list keys in any order. The stable sort keeps the listed order among equal
        // times, which decides the value Evaluate returns at a jump.
        std::stable_sort(curve.keys.begin(), curve.keys.end(),
                         [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
        if (!curve.keys.empty()) last = std::max(last, curve.keys.back().time);
        clip.curves.push_back(std::move(curve));
      }
      // Without a given length the clip lasts until the latest key of its curves: curves ending at
      // 1.5 s and 2 s give 2. A given length may be shorter or longer than that.
      clip.length = Number(clips[i], "length", last, where);
      if (clip.length < 0) Fail(where, "\"length\" is negative");
      c->clips.push_back(std::move(clip));
    }
    const Json& states = List(doc, "states", "");
    for (size_t i = 0; i < states.size(); ++i) {
      std::string where = "states[" + std::to_string(i) + "]";
      if (!states[i].is_object()) Fail(where, "is not an object");
      AnimStateData st;
      st.name = Text(states[i], "name", where);
      // "Any" is reserved because a transition's from uses it to mean whichever state is current.
      if (st.name.empty() || st.name == "Any") Fail(where, "needs a name other than \"Any\"");
      if (c->FindState(st.name) >= 0) Fail(where, "\"" + st.name + "\" is listed twice");
      std::string clip = Text(states[i], "clip", where);
      // A state without a clip keeps -1, and Animator::Sample then writes nothing while it is
      // current.
      if (!clip.empty()) {
        st.clip = c->FindClip(clip);
        if (st.clip < 0) Fail(where, "clip \"" + clip + "\" does not exist");
      }
      c->states.push_back(std::move(st));
    }
    const Json& triggers = List(doc, "triggers", "");
    for (auto& t : triggers) {
      if (!t.is_string()) Fail("triggers", "holds something other than text");
      c->triggers.push_back(t.get<std::string>());
    }
    const Json& transitions = List(doc, "transitions", "");
    for (size_t i = 0; i < transitions.size(); ++i) {
      std::string where = "transitions[" + std::to_string(i) + "]";
      if (!transitions[i].is_object()) Fail(where, "is not an object");
      AnimTransition tr;
      std::string from = Text(transitions[i], "from", where);
      // -1 stands for any state but is also what a failed lookup returns, so the next line checks
      // the text again to tell the two apart.
      tr.from = from == "Any" || from.empty() ? -1 : c->FindState(from);
      if (tr.from < 0 && from != "Any" && !from.empty()) Fail(where, "state \"" + from + "\" does not exist");
      std::string to = Text(transitions[i], "to", where);
      tr.to = c->FindState(to);
      if (tr.to < 0) Fail(where, "state \"" + to + "\" does not exist");
      tr.trigger = Text(transitions[i], "trigger", where);
      if (tr.trigger.empty()) Fail(where, "has no trigger");
      // A trigger that is used but not listed is added here, since Animator::SetTrigger ignores
      // names absent from this list.
      if (std::find(c->triggers.begin(), c->triggers.end(), tr.trigger) == c->triggers.end())
        c->triggers.push_back(tr.trigger);
      c->transitions.push_back(std::move(tr));
    }
    std::string def = Text(doc, "defaultState", "");
    // Without this field defaultState stays 0, the first state listed.
    if (!def.empty()) {
      c->defaultState = c->FindState(def);
      if (c->defaultState < 0) Fail("defaultState", "\"" + def + "\" is not a state");
    }
    return c;
  } catch (const Fault& f) {
    error = f.text;
  } catch (const std::exception& e) {
    error = e.what();
  }
  return nullptr;
}

std::shared_ptr<const AnimatorController> AnimatorController::Shared(const std::string& path) {
  if (auto it = Cache().find(path); it != Cache().end()) return it->second;
  std::shared_ptr<const AnimatorController> c;
  std::string text, file, error;
  if (animfile::LoadResource("Animator controller", path, kMaxBytes, text, file)) {
    c = Parse(text, file, error);
    if (!c) Log::Error("Animator controller " + file + ": " + error);
  }
  // Failures are stored too, so a broken controller is read and reported once and later calls get
  // null until ClearCache.
  Cache()[path] = c;
  return c;
}

// Animators hold their own shared pointers, so controllers in use live on; the next Shared call
// for a path loads it afresh.
void AnimatorController::ClearCache() {
  Cache().clear();
}

}  // namespace engine
