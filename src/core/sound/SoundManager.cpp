#include "core/sound/SoundManager.h"

#include "core/config/ConfigManager.h"
#include "core/sound/Sound.h"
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
  if (!row) return;  // the table has said what is missing
  engine::AudioSource* audio = (this->*source)(soundName, obj);
  audio->SetVolume(volume);
  audio->SetClip(row->Clip());
  audio->SetPlayOnAwake(false);
  audio->Play();
}

engine::AudioSource* SoundManager::OwnSource(std::string_view soundName, engine::Node* /*obj*/) {
  if (auto it = audioSourceDict_.find(soundName); it != audioSourceDict_.end())
    if (engine::AudioSource* existing = it->second.Get()) return existing;
  auto* created = node()->AddComponent<engine::AudioSource>();
  audioSourceDict_.insert_or_assign(std::string(soundName), engine::Weak<engine::AudioSource>(created));
  return created;
}

engine::AudioSource* SoundManager::ObjectSource(std::string_view /*soundName*/, engine::Node* obj) {
  return obj->GetOrAddComponent<engine::AudioSource>();
}

TIDY_REGISTER_COMPONENT(SoundManager)
