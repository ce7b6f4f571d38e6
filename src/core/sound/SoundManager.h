#pragma once
// Plays sounds of the Sound table by name, one audio source per sound name on the manager's object
// (a sound that is asked for again while playing restarts), or on a given object.
#include <map>
#include <string>
#include <string_view>

#include "core/SingletonMonoBehavior.h"
#include "core/sound/ISoundSetting.h"
#include "platform/audio.h"

class SoundManager : public SingletonMonoBehavior<SoundManager> {
  TIDY_COMPONENT("SoundManager")
  TIDY_TYPE_NAME("SoundManager")

 public:
  ~SoundManager() override;

  void PlayerSoundName(std::string_view soundName, float volume = 1);
  void PlayerSoundName(std::string_view soundName, engine::Node& obj, float volume = 1);

  // The device settings register here; without one, sound is on.
  static void SetSoundSetting(const ISoundSetting* setting) { soundSetting = setting; }

  const std::map<std::string, engine::Weak<engine::AudioSource>, std::less<>>& audioSourceDict() const {
    return audioSourceDict_;
  }

 private:
  void Play(std::string_view soundName, engine::AudioSource* (SoundManager::*source)(std::string_view, engine::Node*),
            engine::Node* obj, float volume);
  engine::AudioSource* OwnSource(std::string_view soundName, engine::Node* obj);
  engine::AudioSource* ObjectSource(std::string_view soundName, engine::Node* obj);

  static inline const ISoundSetting* soundSetting = nullptr;
  std::map<std::string, engine::Weak<engine::AudioSource>, std::less<>> audioSourceDict_;
};
