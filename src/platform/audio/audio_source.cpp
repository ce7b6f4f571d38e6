#include <algorithm>

#include "platform/audio.h"
#include "platform/resources.h"

namespace engine {

TIDY_REGISTER_COMPONENT(AudioSource)

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() { Stop(); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  clip_ = std::move(clip);
  clipPath_ = clip_ ? clip_->name() : std::string();
  clipGeneration_ = Audio::Generation();
}

void AudioSource::SetClipPath(std::string_view resourcePath) {
  clipPath_ = std::string(resourcePath);
  clip_ = clipPath_.empty() ? nullptr : Audio::LoadClip(clipPath_);
  clipGeneration_ = Audio::Generation();
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (isPlaying()) Audio::Device().SetVolume(voice_, volume_);
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) return;
  Stop();
  // A source cloned from a template or read from a scene carries only the path, and a clip decoded
  // by a device since replaced cannot play on the new one: both load by path here.
  if ((!clip_ || clipGeneration_ != Audio::Generation()) && !clipPath_.empty()) SetClipPath(clipPath_);
  if (!clip_) return;
  voice_ = Audio::Device().Play(*clip_, volume_, loop_);
  voiceGeneration_ = Audio::Generation();
}

void AudioSource::Stop() {
  if (voice_ != 0 && voiceGeneration_ == Audio::Generation()) Audio::Device().Stop(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const {
  return voice_ != 0 && voiceGeneration_ == Audio::Generation() && Audio::Device().IsPlaying(voice_);
}

void AudioSource::OnEnable() {
  if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Fields(FieldVisitor& v) {
  std::string before = clipPath_;
  v.Field("clip", clipPath_);
  v.Field("volume", volume_);
  v.Field("loop", loop_);
  v.Field("playOnAwake", playOnAwake_);
  v.Field("spatialBlend", spatialBlend_);
  volume_ = std::clamp(volume_, 0.0f, 1.0f);
  // The path may have been set from a template; the clip loads lazily on the first Play.
  if (clipPath_ != before) clip_ = nullptr;
}

}  // namespace engine
