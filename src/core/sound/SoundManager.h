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

  // The background music: the Sound row `soundName`, looped at `volume` for as long as the music
  // switch is on and the game is not paused; the manager starts and stops it as those change.
  void PlayMusic(std::string_view soundName, float volume);
  void StopMusic();
  bool MusicPlaying() const;
  static constexpr float kMusicVolume = 0.35f;

  void Update() override;
  // A paused game is a quiet one: the music stops and every sound of the manager is cut.
  void OnApplicationPause(bool paused) override;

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

  bool MusicWanted() const;

  static inline const ISoundSetting* soundSetting = nullptr;
  std::string musicName;
  float musicVolume = kMusicVolume;
  engine::Weak<engine::AudioSource> music;
  bool paused = false;
  std::map<std::string, engine::Weak<engine::AudioSource>, std::less<>> audioSourceDict_;
};
