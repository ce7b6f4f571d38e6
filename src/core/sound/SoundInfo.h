#pragma once
// A row of the Sound table: a sound file by name.
#include <memory>
#include <string>

#include "core/config/BaseConfig.h"
#include "platform/audio.h"

class SoundInfo : public BaseStrConfig {
 public:
  std::string SoundName;
  std::string SoundAudioClip;  // resource path of the sound file ("Sounds/Coin")
  std::string Explain;         // designer note

  std::string GetStrKey() const override { return SoundName; }
  // The decoded clip (loaded once; nullptr, with an error line naming the file, when it cannot be).
  std::shared_ptr<const engine::AudioClip> Clip() const { return engine::Audio::LoadClip(SoundAudioClip); }

  void Fields(engine::FieldVisitor& v) override {
    v.Field("SoundName", SoundName);
    v.Field("SoundAudioClip", SoundAudioClip);
    v.Field("Explain", Explain);
  }
};
