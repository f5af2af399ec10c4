/*
 * Gives click and furniture feedback, with the sound player held in one function-local static that
 * SetSoundPlayer fills and ButtonShiny reads.
 */
#include "people/BaseStaticAnim.h"

#include "persistence/PlayerPrefsKeys.h"
#include "platform/core/Node.h"
#include "platform/log/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/tween/Tweens.h"

namespace {
// Created on first use, so it exists however early SetSoundPlayer is called.
BaseStaticAnim::SoundPlayer& Player() {
  static BaseStaticAnim::SoundPlayer player;
  return player;
}
}  // namespace

void BaseStaticAnim::ButtonShiny(engine::Node* /*target*/, const std::function<void()>& Complete) {
  if (engine::PrefStore::Shared().GetInt(PlayerPrefsKeys::sound_on, 0) > 0 && Player()) Player()("button_click");
  if (Complete) Complete();
}

void BaseStaticAnim::SetSoundPlayer(SoundPlayer player) {
  Player() = std::move(player);
}

// The height comes from _initPos, not the current position, so a bounce started during another
// still ends at the right height. With _initPos 1 it goes to 1.2 and back in 0.4 s. Without a
// target, Complete is not called.
void BaseStaticAnim::FurnitureJelly(engine::Node* target, float _initPos, const std::function<void()>& Complete) {
  if (!target) {
    engine::Log::Error("BaseStaticAnim.FurnitureJelly: no target");
    return;
  }
  engine::Vec3 p = target->LocalPosition();
  float z = target->LocalScale().z;
  auto seq = engine::Tweens::NewSequence();
  seq->Append(engine::Tweens::MoveLocal(target, {p.x, _initPos + 0.2f, p.z}, kJellyStep))
      ->Join(engine::Tweens::Scale(target, {0.9f, 1.1f, z}, kJellyStep))
      ->Append(engine::Tweens::MoveLocal(target, {p.x, _initPos, p.z}, kJellyStep))
      ->Join(engine::Tweens::Scale(target, {1, 1, z}, kJellyStep));
  if (Complete) seq->OnComplete(Complete);
}
