#pragma once
// The game's sounds by name (rows of the Sound table), played through the SoundManager the boot
// attaches; before the boot, or in a scene without one, nothing plays. The switches are the manager's.
//
//   GameSound::Play("Click");                    // a sound of the screen, full volume
//   GameSound::PlayAt("Coin", can->position());  // a sound of the town, fainter far from the camera
#include <string_view>

#include <glm/vec3.hpp>

namespace GameSound {

// Full volume up to this distance from the main camera, silent from kSilentDistance on.
constexpr float kFullDistance = 26.0f;
constexpr float kSilentDistance = 60.0f;

void Play(std::string_view soundName, float volume = 1.0f);
void PlayAt(std::string_view soundName, const glm::vec3& at, float volume = 1.0f);
// The volume a sound of the town has at `at`, heard from the main camera (1 without a camera).
float VolumeAt(const glm::vec3& at);

}  // namespace GameSound
