/*
 * Plays effects and one looping music track from rows of the Sound table. Both PlayerSoundName
 * overloads go through Play, which checks the sound switch, finds the row and gets its source from
 * the member function it was handed. Music works by state instead: PlayMusic stores a name and a
 * volume, and Update compares MusicWanted with what is playing and starts or stops the source.
 */
#include "core/sound/SoundManager.h"

#include "core/config/ConfigManager.h"
#include "core/sound/Sound.h"
#include "platform/loop.h"
#include "platform/resources.h"

SoundManager::~SoundManager() = default;

void SoundManager::PlayerSoundName(std::string_view soundName, float volume) {
  Play(soundName, &SoundManager::OwnSource, nullptr, volume);
}

void SoundManager::PlayerSoundName(std::string_view soundName, engine::Node& obj, float volume) {
  Play(soundName, &SoundManager::ObjectSource, &obj, volume);
}

void SoundManager::Play(std::string_view soundName,
                        engine::AudioSource* (SoundManager::*source)(std::string_view, engine::Node*), engine::Node* obj,
                        float volume) {
  if (soundSetting && !soundSetting->IsSoundOn()) return;
  const Sound* table = ConfigManager::GetConfig<Sound>();
  const SoundInfo* row = table ? table->GetConfigInfoByKey(soundName) : nullptr;
  // Leaving before the source is fetched keeps an unknown name from adding an audio component.
  if (!row) return;  // the table has said what is missing
  engine::AudioSource* audio = (this->*source)(soundName, obj);
  audio->SetVolume(volume);
  audio->SetClip(row->Clip());
  audio->SetPlayOnAwake(false);
  audio->Play();
}

engine::AudioSource* SoundManager::OwnSource(std::string_view soundName, engine::Node* /*obj*/) {
  // The map holds weak references, so an entry can outlast its source; a new source then replaces
  // the dead reference.
  if (auto it = audioSourceDict_.find(soundName); it != audioSourceDict_.end())
    if (engine::AudioSource* existing = it->second.Get()) return existing;
  auto* created = node()->AddComponent<engine::AudioSource>();
  audioSourceDict_.insert_or_assign(std::string(soundName), engine::Weak<engine::AudioSource>(created));
  return created;
}

engine::AudioSource* SoundManager::ObjectSource(std::string_view /*soundName*/, engine::Node* obj) {
  return obj->GetOrAddComponent<engine::AudioSource>();
}

void SoundManager::PlayMusic(std::string_view soundName, float volume) {
  musicName = std::string(soundName);
  musicVolume = volume;
  Update();
}

void SoundManager::StopMusic() {
  // Without a name MusicWanted is false, so the next Update does not start the track again.
  musicName.clear();
  if (engine::AudioSource* m = music.Get()) m->Stop();
}

bool SoundManager::MusicPlaying() const {
  const engine::AudioSource* m = music.Get();
  return m && m->isPlaying();
}

bool SoundManager::MusicWanted() const {
  // A time scale of zero silences the music as well, even when `paused` is false.
  if (musicName.empty() || paused || engine::Time::timeScale() <= 0) return false;
  return !soundSetting || soundSetting->IsMusicOn();
}

void SoundManager::Update() {
  const bool wanted = MusicWanted();
  engine::AudioSource* m = music.Get();
  if (!wanted) {
    if (m && m->isPlaying()) m->Stop();
    return;
  }
  if (m && m->isPlaying()) return;
  const Sound* table = ConfigManager::GetConfig<Sound>();
  const SoundInfo* row = table ? table->GetConfigInfoByKey(musicName) : nullptr;
  if (!row) {
    musicName.clear();  // the table has said what is missing; asking again every frame says nothing new
    return;
  }
  if (!m) {
    // Its own source, apart from the one per sound name: the music never restarts under an effect.
    engine::Node* holder = node()->Find("Music");
    if (!holder) holder = node()->scene()->CreateNode("Music", node());
    m = holder->GetOrAddComponent<engine::AudioSource>();
    music = engine::Weak<engine::AudioSource>(m);
  }
  m->SetClip(row->Clip());
  m->SetLoop(true);
  m->SetVolume(musicVolume);
  m->Play();
}

void SoundManager::OnApplicationPause(bool pause) {
  paused = pause;
  // Nothing restarts here on resume: the next Update brings the music back, while effects that
  // were cut stay silent.
  if (!pause) return;
  for (auto& [name, source] : audioSourceDict_)
    if (engine::AudioSource* s = source.Get()) s->Stop();
  // Runs after `paused` is set, so MusicWanted is already false and the music stops now, without
  // waiting for another frame.
  Update();
}

TIDY_REGISTER_COMPONENT(SoundManager)
