/*
 * Turns skeleton JSON into a SkeletonData, all or nothing: the helpers report a bad entry through
 * Fail, and Parse catches the Fault and hands back nullptr with its text. The stages run in a
 * fixed order, bones, slots, skins, animations, then the reach, because each one resolves names to
 * indices in lists that earlier stages filled. Once read, the data goes out as a pointer to const,
 * so figures can share it. Shared keeps results by path in a process-wide map guarded by one
 * mutex.
 */
#include "platform/anim/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimFileReading.h"
#include "platform/anim/SkeletonReach.h"
#include "platform/core/Affine.h"
#include "platform/core/Color.h"
#include "platform/core/JsonText.h"
#include "platform/log/Log.h"

namespace engine {

namespace {

using Json = nlohmann::json;

using animfile::Fail;
using animfile::Fault;

float ReadFloat(const Json& obj, const char* key, float fallback, const std::string& where) {
  return animfile::Number(obj, key, fallback, where, SkeletonData::kMaxNumber);
}

std::string ReadString(const Json& obj, const char* key, const std::string& fallback, const std::string& where) {
  return animfile::Text(obj, key, fallback, where);
}

// A missing or empty colour gives white, which leaves a tint unchanged; text that does not parse
// as a colour fails the whole file.
Color ReadColor(const Json& obj, const char* key, const std::string& where) {
  std::string text = ReadString(obj, key, "", where);
  if (text.empty()) return Color::White();
  auto c = ParseHexColor(text);
  if (!c) Fail(where, std::string("\"") + key + "\" is not a colour (rrggbbaa)");
  return *c;
}

// Anything but the string "stepped" blends linearly, without an error: a key whose "curve" is an
// array of numbers, say, is read as Linear.
KeyCurve ReadCurve(const Json& key) {
  auto it = key.find("curve");
  return it != key.end() && it->is_string() && *it == "stepped" ? KeyCurve::Stepped : KeyCurve::Linear;
}

const Json& Array(const Json& parent, const char* key, const std::string& where) {
  return animfile::List(parent, key, where, SkeletonData::kMaxCount);
}

const Json& Object(const Json& parent, const char* key, const std::string& where) {
  return animfile::Object(parent, key, where, SkeletonData::kMaxCount);
}

// Guards list items before their fields are read, so the error names the item by its index.
const Json& Entry(const Json& v, const std::string& where) {
  if (!v.is_object()) Fail(where, "is not an object");
  return v;
}

float ReadTime(const Json& key, const std::string& where) {
  float t = ReadFloat(key, "time", 0, where);
  if (t < 0) Fail(where, "\"time\" is negative");
  return t;
}

// The sort is stable, so keys with equal times keep their file order: times 0.5 (A), 0.2, 0.5 (B)
// become 0.2, A, B. LastTime depends on this order.
template <class K>
void SortByTime(std::vector<K>& keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.time < b.time; });
}

void ReadBones(const Json& doc, SkeletonData& d) {
  const Json& bones = Array(doc, "bones", "");
  for (size_t i = 0; i < bones.size(); ++i) {
    // Messages go by index until the name is known and by name afterwards, so "bones[3]" turns
    // into bone "arm".
    std::string where = "bones[" + std::to_string(i) + "]";
    const Json& b = Entry(bones[i], where);
    BoneData bone;
    bone.name = ReadString(b, "name", "", where);
    if (bone.name.empty()) Fail(where, "has no name");
    where = "bone \"" + bone.name + "\"";
    // The bone is not in the list yet, so a match here can only be an earlier one. For the same
    // reason a bone that names itself as parent is refused below.
    if (d.FindBone(bone.name) >= 0) Fail(where, "is listed twice");
    std::string parent = ReadString(b, "parent", "", where);
    if (!parent.empty()) {
      // Parents come first, which also rules out cycles.
      bone.parent = d.FindBone(parent);
      if (bone.parent < 0) Fail(where, "parent \"" + parent + "\" is not an earlier bone");
    } else if (!d.bones.empty()) {
      // Together with the parent check this leaves exactly one root, at index 0 with parent -1:
      // the first bone cannot name a parent, as none is listed yet, and later ones must.
      Fail(where, "has no parent (only the first bone is the root)");
    }
    bone.x = ReadFloat(b, "x", 0, where);
    bone.y = ReadFloat(b, "y", 0, where);
    bone.rotation = ReadFloat(b, "rotation", 0, where);
    bone.scaleX = ReadFloat(b, "scaleX", 1, where);
    bone.scaleY = ReadFloat(b, "scaleY", 1, where);
    d.bones.push_back(std::move(bone));
  }
}

void ReadSlots(const Json& doc, SkeletonData& d) {
  const Json& slots = Array(doc, "slots", "");
  for (size_t i = 0; i < slots.size(); ++i) {
    std::string where = "slots[" + std::to_string(i) + "]";
    const Json& s = Entry(slots[i], where);
    SlotData slot;
    slot.name = ReadString(s, "name", "", where);
    if (slot.name.empty()) Fail(where, "has no name");
    where = "slot \"" + slot.name + "\"";
    if (d.FindSlot(slot.name) >= 0) Fail(where, "is listed twice");
    std::string bone = ReadString(s, "bone", "", where);
    slot.bone = d.FindBone(bone);
    // Later code relies on this index being valid; SkeletonReach uses it on the bone list without
    // a check of its own.
    if (slot.bone < 0) Fail(where, "bone \"" + bone + "\" does not exist");
    // The name is not checked against the skins, which are read later, so a slot may name an
    // attachment that no skin has.
    slot.attachment = ReadString(s, "attachment", "", where);
    slot.color = ReadColor(s, "color", where);
    d.slots.push_back(std::move(slot));
  }
}

void ReadSkins(const Json& doc, SkeletonData& d) {
  const Json& skins = Object(doc, "skins", "");
  for (const auto& [skinName, slots] : skins.items()) {
    std::string where = "skin \"" + skinName + "\"";
    if (!slots.is_object()) Fail(where, "is not an object");
    SkinData skin;
    skin.name = skinName;
    // One map per slot, even for slots the skin does not mention, so that a slot index can be used
    // directly here. This is why slots must be read before skins.
    skin.slots.resize(d.slots.size());
    for (const auto& [slotName, attachments] : slots.items()) {
      std::string at = where + " slot \"" + slotName + "\"";
      int slot = d.FindSlot(slotName);
      if (slot < 0) Fail(at, "is not a slot");
      if (!attachments.is_object()) Fail(at, "is not an object");
      if (attachments.size() > static_cast<size_t>(SkeletonData::kMaxCount)) Fail(at, "has too many attachments");
      for (const auto& [name, a] : attachments.items()) {
        std::string aw = at + " attachment \"" + name + "\"";
        if (!a.is_object()) Fail(aw, "is not an object");
        std::string type = ReadString(a, "type", "region", aw);
        // A skipped attachment leaves no entry, so SkinData::Find returns nullptr for its name,
        // just as for one never listed.
        if (type != "region") continue;  // only pictures are drawn
        AttachmentData att;
        att.name = name;
        // The picture is "image", else "path", else the attachment's own name. The inner read runs
        // first, so a faulty "path" is noticed even when "image" is given.
        att.image = ReadString(a, "image", ReadString(a, "path", name, aw), aw);
        att.x = ReadFloat(a, "x", 0, aw);
        att.y = ReadFloat(a, "y", 0, aw);
        att.rotation = ReadFloat(a, "rotation", 0, aw);
        att.scaleX = ReadFloat(a, "scaleX", 1, aw);
        att.scaleY = ReadFloat(a, "scaleY", 1, aw);
        att.width = ReadFloat(a, "width", 1, aw);
        att.height = ReadFloat(a, "height", 1, aw);
        att.color = ReadColor(a, "color", aw);
        // Corners are laid out around the attachment's centre and then placed. With width 4,
        // height 2, x 10 and no rotation or scaling, hw is 2 and hh is 1, giving (8,-1), (12,-1),
        // (12,1), (8,1).
        const Affine place = Affine::FromTrs({att.x, att.y}, att.rotation, {att.scaleX, att.scaleY});
        const float hw = att.width * 0.5f, hh = att.height * 0.5f;
        att.corners[0] = place.TransformPoint({-hw, -hh});
        att.corners[1] = place.TransformPoint({hw, -hh});
        att.corners[2] = place.TransformPoint({hw, hh});
        att.corners[3] = place.TransformPoint({-hw, hh});
        skin.slots[static_cast<size_t>(slot)].emplace(name, std::move(att));
      }
    }
    // The JSON library walks object keys in sorted order, so a skin "blue" comes before "default"
    // and has to be pushed back to keep the default first.
    if (skin.name == "default")
      d.skins.insert(d.skins.begin(), std::move(skin));
    else
      d.skins.push_back(std::move(skin));
  }
}

void ReadBoneTimelines(const Json& anim, const std::string& where, SkeletonData& d, AnimationData& a) {
  const Json& bones = Object(anim, "bones", where);
  for (const auto& [boneName, timelines] : bones.items()) {
    std::string bw = where + " bone \"" + boneName + "\"";
    BoneTimeline tl;
    tl.bone = d.FindBone(boneName);
    if (tl.bone < 0) Fail(bw, "is not a bone");
    if (!timelines.is_object()) Fail(bw, "is not an object");
    const Json& rotate = Array(timelines, "rotate", bw);
    for (size_t i = 0; i < rotate.size(); ++i) {
      std::string kw = bw + " rotate[" + std::to_string(i) + "]";
      const Json& k = Entry(rotate[i], kw);
      // The angle may be keyed as "angle" or "value"; "angle" wins when both are present.
      RotateKey key{ReadTime(k, kw), ReadFloat(k, "angle", ReadFloat(k, "value", 0, kw), kw), ReadCurve(k)};
      tl.rotate.push_back(key);
    }
    const char* names[2] = {"translate", "scale"};
    // These point into the local tl, so they may be used only until tl is moved into the animation
    // below.
    std::vector<Vec2Key>* outs[2] = {&tl.translate, &tl.scale};
    for (int n = 0; n < 2; ++n) {
      const Json& keys = Array(timelines, names[n], bw);
      // The fallback is the value that changes nothing: translate keys are added, scale keys
      // multiply. A scale key with only x = 2 thus doubles the width and keeps y at 1.
      float fallback = n == 0 ? 0.0f : 1.0f;
      for (size_t i = 0; i < keys.size(); ++i) {
        std::string kw = bw + " " + names[n] + "[" + std::to_string(i) + "]";
        const Json& k = Entry(keys[i], kw);
        outs[n]->push_back(
            {ReadTime(k, kw), ReadFloat(k, "x", fallback, kw), ReadFloat(k, "y", fallback, kw), ReadCurve(k)});
      }
    }
    SortByTime(tl.rotate);
    SortByTime(tl.translate);
    SortByTime(tl.scale);
    a.bones.push_back(std::move(tl));
  }
}

void ReadSlotTimelines(const Json& anim, const std::string& where, SkeletonData& d, AnimationData& a) {
  const Json& slots = Object(anim, "slots", where);
  for (const auto& [slotName, timelines] : slots.items()) {
    std::string sw = where + " slot \"" + slotName + "\"";
    SlotTimeline tl;
    tl.slot = d.FindSlot(slotName);
    if (tl.slot < 0) Fail(sw, "is not a slot");
    if (!timelines.is_object()) Fail(sw, "is not an object");
    const Json& att = Array(timelines, "attachment", sw);
    for (size_t i = 0; i < att.size(); ++i) {
      std::string kw = sw + " attachment[" + std::to_string(i) + "]";
      const Json& k = Entry(att[i], kw);
      // A key without a name is valid and hides the slot from its time on, unlike an event, which
      // must have one.
      tl.attachment.push_back({ReadTime(k, kw), ReadString(k, "name", "", kw)});
    }
    const Json& color = Array(timelines, "color", sw);
    for (size_t i = 0; i < color.size(); ++i) {
      std::string kw = sw + " color[" + std::to_string(i) + "]";
      const Json& k = Entry(color[i], kw);
      tl.color.push_back({ReadTime(k, kw), ReadColor(k, "color", kw), ReadCurve(k)});
    }
    SortByTime(tl.attachment);
    SortByTime(tl.color);
    a.slots.push_back(std::move(tl));
  }
}

void ReadEvents(const Json& anim, const std::string& where, AnimationData& a) {
  const Json& events = Array(anim, "events", where);
  for (size_t i = 0; i < events.size(); ++i) {
    std::string kw = where + " events[" + std::to_string(i) + "]";
    const Json& k = Entry(events[i], kw);
    EventKey e;
    e.time = ReadTime(k, kw);
    e.name = ReadString(k, "name", "", kw);
    if (e.name.empty()) Fail(kw, "has no name");
    // The number passes through a float, which is exact for whole numbers within kMaxNumber; a
    // fraction is cut towards zero, so 2.7 becomes 2.
    e.intValue = static_cast<int>(ReadFloat(k, "int", 0, kw));
    e.floatValue = ReadFloat(k, "float", 0, kw);
    e.stringValue = ReadString(k, "string", "", kw);
    a.events.push_back(std::move(e));
  }
  SortByTime(a.events);
}

// Takes the last key rather than searching for the largest time, so the keys must already be
// sorted. An empty timeline gives 0 and cannot lengthen the animation.
template <class K>
float LastTime(const std::vector<K>& keys) {
  return keys.empty() ? 0 : keys.back().time;
}

void ReadAnimations(const Json& doc, SkeletonData& d) {
  const Json& anims = Object(doc, "animations", "");
  for (const auto& [name, anim] : anims.items()) {
    std::string where = "animation \"" + name + "\"";
    if (!anim.is_object()) Fail(where, "is not an object");
    AnimationData a;
    a.name = name;
    ReadBoneTimelines(anim, where, d, a);
    ReadSlotTimelines(anim, where, d, a);
    ReadEvents(anim, where, a);
    // The readers above have sorted every timeline by now. If rotation ends at 0.8, a slot colour
    // at 1.2 and the last event is at 1.5, the duration is 1.5; an animation without keys lasts 0.
    for (auto& b : a.bones)
      a.duration = std::max({a.duration, LastTime(b.rotate), LastTime(b.translate), LastTime(b.scale)});
    for (auto& s : a.slots) a.duration = std::max({a.duration, LastTime(s.attachment), LastTime(s.color)});
    a.duration = std::max(a.duration, LastTime(a.events));
    d.animations.push_back(std::move(a));
  }
}

std::mutex& CacheMutex() {
  static std::mutex m;
  return m;
}

// Hold CacheMutex for every use, including the reading of an iterator into the map.
std::map<std::string, std::shared_ptr<const SkeletonData>>& Cache() {
  static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
  return cache;
}

}  // namespace

// An index out of range, such as the -1 FindSlot gives for an unknown name, yields nullptr. The
// pointer returned lives only as long as the skin, so whoever keeps it must keep the SkeletonData
// too.
const AttachmentData* SkinData::Find(int slot, const std::string& name) const {
  if (slot < 0 || slot >= static_cast<int>(slots.size())) return nullptr;
  auto& m = slots[static_cast<size_t>(slot)];
  auto it = m.find(name);
  return it == m.end() ? nullptr : &it->second;
}

// While ReadBones is filling the list this sees only the bones read so far, which is what enforces
// parents first.
int SkeletonData::FindBone(const std::string& name) const {
  return animfile::IndexOf(bones, name);
}

int SkeletonData::FindSlot(const std::string& name) const {
  return animfile::IndexOf(slots, name);
}

const SkinData* SkeletonData::FindSkin(const std::string& name) const {
  for (auto& s : skins)
    if (s.name == name) return &s;
  return nullptr;
}

const SkinData* SkeletonData::DefaultSkin() const {
  return FindSkin("default");
}

const AnimationData* SkeletonData::FindAnimation(const std::string& name) const {
  for (auto& a : animations)
    if (a.name == name) return &a;
  return nullptr;
}

std::shared_ptr<const SkeletonData> SkeletonData::Parse(const std::string& json, const std::string& origin,
                                                        std::string& error) {
  // Checked before parsing, so an oversized text costs no parsing work.
  if (json.size() > kMaxBytes) {
    error = "larger than " + std::to_string(kMaxBytes) + " bytes";
    return nullptr;
  }
  Json doc;
  if (!ParseJson(json, doc, error)) return nullptr;
  try {
    if (!doc.is_object()) Fail("", "not a skeleton object");
    // Held locally until every stage has succeeded; a throw on the way frees it, so no caller sees
    // a half-read skeleton.
    auto d = std::make_shared<SkeletonData>();
    d->origin = origin;
    const Json& head = Object(doc, "skeleton", "");
    d->imagesPath = ReadString(head, "images", "", "skeleton");
    ReadBones(doc, *d);
    if (d->bones.empty()) Fail("", "has no bones");
    ReadSlots(doc, *d);
    ReadSkins(doc, *d);
    ReadAnimations(doc, *d);
    // Must come last: it walks the finished bones, slots, skins and animations, and trusts the
    // indices the readers have checked.
    d->reach = SkeletonReach(*d);
    return d;
  } catch (const Fault& f) {
    error = f.text;
  } catch (const std::exception& e) {  // any error of the JSON library (type, range, ...)
    error = e.what();
  }
  return nullptr;
}

std::shared_ptr<const SkeletonData> SkeletonData::Parse(const std::string& json, const std::string& origin) {
  std::string error;
  auto d = Parse(json, origin, error);
  if (!d) Log::Error("Skeleton " + origin + ": " + error);
  return d;
}

std::shared_ptr<const SkeletonData> SkeletonData::Shared(const std::string& path) {
  {
    // The lock covers only the lookup, so reading one file does not hold up threads that ask for
    // others.
    std::lock_guard<std::mutex> lock(CacheMutex());
    if (auto it = Cache().find(path); it != Cache().end()) return it->second;
  }
  std::shared_ptr<const SkeletonData> d;
  std::string text, file;
  if (animfile::LoadResource("Skeleton", path, kMaxBytes, text, file)) d = Parse(text, file);
  std::lock_guard<std::mutex> lock(CacheMutex());
  // A null result is stored as well, so a path that failed is not read again until ClearCache,
  // even if the file has been put right meanwhile.
  Cache()[path] = d;
  return d;
}

// Drops only the cache's own references. The next Shared call reads the file again and returns a
// new object, distinct from one a figure still holds.
void SkeletonData::ClearCache() {
  std::lock_guard<std::mutex> lock(CacheMutex());
  Cache().clear();
}

}  // namespace engine
