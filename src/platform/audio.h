#pragma once
// Audio facility: sound clips from assets/Sounds/, an audio device, and the AudioSource component.
//
//   auto clip = engine::Audio::LoadClip("Sounds/Coin");     // Sounds/Coin.wav (or .ogg); cached
//   auto* source = node->AddComponent<engine::AudioSource>();
//   source->SetClip(clip);
//   source->SetVolume(0.8f);
//   source->Play();                                         // restarts if it was playing
//
// Two devices stand behind the one interface:
//   - the mixer device (SDL2_mixer, desktop): CreateMixerAudioDevice(); WAV and OGG files;
//   - the silent device (headless and tests, the default): plays nothing, decodes nothing beyond the
//     file header, and records every play so a test can ask what was heard. A voice on the silent
//     device lasts the clip's length in unscaled time (a looping one until stopped).
// Audio::Install(FrameLoop&) keeps the silent device's clock with the frame loop; the mixer device
// runs on its own audio thread and needs no clock.
//
// Bad input: a clip file that is missing or cannot be decoded logs one error line naming the file
// (once per resource path) and LoadClip returns nullptr; playing a source without a clip plays nothing.
// Implemented in platform/audio/*.cpp.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"

namespace engine {

class FrameLoop;

// Decoded sound data, owned by the device that loaded it. Immutable once loaded.
class AudioClip {
 public:
  virtual ~AudioClip() = default;
  // The resource path it was loaded from ("Sounds/Coin").
  const std::string& name() const { return name_; }
  // Seconds of sound (0 when the device cannot tell, e.g. the silent device on a compressed file).
  float length() const { return length_; }

 protected:
  AudioClip(std::string name, float length) : name_(std::move(name)), length_(length) {}

 private:
  std::string name_;
  float length_;
};

// A playing instance of a clip. 0 is never a voice.
using VoiceId = std::uint64_t;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Loads a sound file (full file path). nullptr on failure; the caller logs.
  virtual std::shared_ptr<const AudioClip> LoadFile(const std::string& filePath, const std::string& name) = 0;
  // Starts the clip; 0 when nothing could play (no free channel, a clip of another device).
  virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // Advances the device's own clock (the silent device); the mixer device ignores it.
  virtual void Advance(double /*seconds*/) {}
  virtual bool IsSilent() const = 0;
};

// The headless device: plays nothing and remembers what it was asked to play, the latest
// kPlaysKept starts (a bot's hours of headless play must not grow the record without end).
class SilentAudioDevice : public AudioDevice {
 public:
  static constexpr std::size_t kPlaysKept = 4096;
  SilentAudioDevice() { plays_.reserve(kPlaysKept); }

  struct PlayRecord {
    std::string clip;  // the clip's resource path
    float volume;
    bool loop;
    double time;  // the device clock when it started
  };

  std::shared_ptr<const AudioClip> LoadFile(const std::string& filePath, const std::string& name) override;
  VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume) override;
  void Advance(double seconds) override;
  bool IsSilent() const override { return true; }

  const std::vector<PlayRecord>& plays() const { return plays_; }
  // How many times a clip (by resource path) was started.
  int PlayCount(std::string_view clip) const;
  void ClearPlays() { plays_.clear(); }
  std::size_t activeVoiceCount() const { return voices_.size(); }
  double clock() const { return clock_; }

 private:
  struct Voice {
    VoiceId id;
    double endsAt;  // infinite when looping
    float volume;
  };
  std::vector<PlayRecord> plays_;
  std::vector<Voice> voices_;
  VoiceId nextVoice_ = 1;
  double clock_ = 0;
};

// The desktop device on SDL2_mixer (22050 Hz, 16-bit, stereo, 32 channels). nullptr, with one error
// line, when the sound card cannot be opened; the caller then keeps the silent device.
std::unique_ptr<AudioDevice> CreateMixerAudioDevice();

// The process's audio: the current device and the clip cache.
class Audio {
 public:
  // The current device; a SilentAudioDevice until SetDevice is called.
  static AudioDevice& Device();
  // Replaces the device (nullptr: a fresh silent one). Clips of the old device are forgotten and
  // sources playing on it go quiet.
  static void SetDevice(std::unique_ptr<AudioDevice> device);
  // The current device as the silent one, or nullptr when a real device is in use.
  static SilentAudioDevice* Silent();

  // A clip by resource path ("Sounds/Coin"): tries the path as given when it has an extension, else
  // ".wav" then ".ogg". Loaded once and cached, failures included (one error line per path).
  static std::shared_ptr<const AudioClip> LoadClip(std::string_view resourcePath);

  // Advances the device clock by unscaled time once per frame (the Update phase).
  static void Install(FrameLoop& loop);
  // Back to a fresh silent device with an empty cache.
  static void ResetForTests();
  // Bumped by every SetDevice, so a voice of a replaced device is known to be gone.
  static std::uint64_t Generation();
};

// Plays one clip at a time at a volume. Designer fields: "clip" (resource path), "volume", "loop",
// "playOnAwake", "spatialBlend". 3D placement is held for later: `spatialBlend` is kept and cloned
// but every sound plays flat.
class AudioSource : public Component {
  TIDY_COMPONENT("AudioSource")

 public:
  AudioSource();
  ~AudioSource() override;

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // Changing the clip does not stop what is playing; the next Play uses the new one.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  // By resource path; an empty path clears the clip.
  void SetClipPath(std::string_view resourcePath);
  const std::string& clipPath() const { return clipPath_; }

  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to [0, 1]; applies to the playing voice at once
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // Off by default: a source plays when asked, not when its node becomes active.
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  float spatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float blend) { spatialBlend_ = blend; }

  // Starts the clip from its beginning (a playing one restarts). Nothing happens without a clip or
  // while the source is not active and enabled.
  void Play();
  void Stop();
  bool isPlaying() const;

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  std::shared_ptr<const AudioClip> clip_;
  std::string clipPath_;
  float volume_ = 1.0f;
  bool loop_ = false;
  bool playOnAwake_ = false;
  float spatialBlend_ = 0.0f;
  std::uint64_t clipGeneration_ = 0;  // the device generation that decoded clip_
  VoiceId voice_ = 0;
  std::uint64_t voiceGeneration_ = 0;  // the device generation the voice belongs to
};

}  // namespace engine
