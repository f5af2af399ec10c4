#include "people/BaseStaticAnim.h"

#include "persistence/PlayerPrefsKeys.h"
#include "platform/store/PrefStore.h"

namespace {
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
