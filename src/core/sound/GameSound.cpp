/*
 * Forwards sounds by name to the SoundManager, if one exists; PlayAt first scales the volume by
 * the distance from the main camera.
 */
#include "core/sound/GameSound.h"

#include <algorithm>

#include "core/sound/SoundManager.h"
#include "platform/camera.h"

namespace GameSound {

void Play(std::string_view soundName, float volume) {
  if (SoundManager* sounds = SoundManager::Existing()) sounds->PlayerSoundName(soundName, volume);
}

float VolumeAt(const glm::vec3& at) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera || !camera->node()) return 1.0f;
  const float d = glm::length(at - camera->node()->position());
  // Falls linearly between the two distances: at 43 it is (60 - 43) / (60 - 26) = 0.5. The clamp
  // covers both ends.
  return std::clamp((kSilentDistance - d) / (kSilentDistance - kFullDistance), 0.0f, 1.0f);
}

void PlayAt(std::string_view soundName, const glm::vec3& at, float volume) {
  const float v = volume * VolumeAt(at);
  if (v <= 0.0f) return;
  Play(soundName, v);
}

}  // namespace GameSound
