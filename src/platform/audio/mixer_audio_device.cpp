/*
 * Plays sound through SDL2_mixer, called by way of the MixerLibrary function table.
 * CreateMixerAudioDevice opens the library, SDL's audio subsystem and the sound card in that
 * order, and a failure at one of them gives nullptr. The device turns files into MixerClips and
 * puts each play on a mixer channel. owners_ records which voice claimed each channel last, and
 * calls that name a voice look it up there first.
 */
#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/audio.h"
#include "platform/audio/mixer_library.h"
#include "platform/log.h"

namespace engine {
namespace {

constexpr int kFrequency = 22050;
constexpr int kChannels = 32;

class MixerClip final : public AudioClip {
 public:
  // Takes over the chunk, which the destructor frees; mix is kept by reference and must outlive
  // the clip.
  MixerClip(const MixerLibrary& mix, std::string name, float length, Mix_Chunk* chunk)
      : AudioClip(std::move(name), length), mix_(mix), chunk_(chunk) {}
  ~MixerClip() override { mix_.FreeChunk(chunk_); }
  Mix_Chunk* chunk() const { return chunk_; }

 private:
  const MixerLibrary& mix_;
  Mix_Chunk* chunk_;
};

// A voice is a mixer channel plus the play that claimed it: once the channel is reused by a later
// play, the older voice reads as finished instead of controlling someone else's sound.
class MixerAudioDevice final : public AudioDevice {
 public:
  explicit MixerAudioDevice(const MixerLibrary& mix) : mix_(mix), owners_(kChannels, 0) {}
  // Channel -1 means every channel. CloseAudio and the subsystem quit pair with the calls in
  // CreateMixerAudioDevice.
  ~MixerAudioDevice() override {
    mix_.HaltChannel(-1);
    mix_.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  std::shared_ptr<const AudioClip> LoadFile(const std::string& filePath, const std::string& name) override {
    Mix_Chunk* chunk = mix_.LoadWAV(filePath.c_str());
    if (!chunk) return nullptr;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // The mixer converts a chunk to the output format as it loads, so length follows from the
    // opened spec, not the file's. At 22050 Hz, 16-bit stereo a frame is 4 bytes: 88200 bytes are
    // 22050 frames, 1 second.
    mix_.QuerySpec(&freq, &format, &channels);
    int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    float length = frameBytes > 0 && freq > 0 ? static_cast<float>(chunk->alen / frameBytes) / freq : 0.0f;
    return std::make_shared<MixerClip>(mix_, name, length, chunk);
  }

  VoiceId Play(const AudioClip& clip, float volume, bool loop) override {
    auto* mixerClip = dynamic_cast<const MixerClip*>(&clip);
    if (!mixerClip) return 0;
    // Channel -1 picks a free channel, and a loop count of -1 repeats without end.
    int channel = mix_.PlayChannel(-1, mixerClip->chunk(), loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return 0;
    // A channel keeps the volume of its previous play, so it is set on each start.
    mix_.Volume(channel, ToMixerVolume(volume));
    VoiceId id = nextVoice_++;
    owners_[channel] = id;
    return id;
  }

  void Stop(VoiceId voice) override {
    if (int ch = ChannelOf(voice); ch >= 0) {
      mix_.HaltChannel(ch);
      owners_[ch] = 0;
    }
  }

  bool IsPlaying(VoiceId voice) const override {
    int ch = ChannelOf(voice);
    // A sound that ends by itself leaves its id in owners_, so the mixer is asked too.
    return ch >= 0 && mix_.Playing(ch) != 0;
  }

  void SetVolume(VoiceId voice, float volume) override {
    if (int ch = ChannelOf(voice); ch >= 0) mix_.Volume(ch, ToMixerVolume(volume));
  }

  bool IsSilent() const override { return false; }

 private:
  // Adding 0.5 rounds to the nearest step: 0.8 * 128 = 102.4 becomes 102.
  static int ToMixerVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }
  int ChannelOf(VoiceId voice) const {
    // 0 marks an unclaimed channel in owners_, so searching for it would find one.
    if (voice == 0) return -1;
    auto it = std::find(owners_.begin(), owners_.end(), voice);
    return it == owners_.end() ? -1 : static_cast<int>(it - owners_.begin());
  }

  const MixerLibrary& mix_;
  std::vector<VoiceId> owners_;
  VoiceId nextVoice_ = 1;
};

}  // namespace

std::unique_ptr<AudioDevice> CreateMixerAudioDevice() {
  const MixerLibrary* mix = MixerLibrary::Get();
  if (!mix) {
    log::Error("CreateMixerAudioDevice: no sound library, sounds stay silent");
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::Error(std::string("CreateMixerAudioDevice: no audio (") + SDL_GetError() + "), sounds stay silent");
    return nullptr;
  }
  // The result is not checked: without an OGG decoder the device still opens.
  mix->Init(MIX_INIT_OGG);
  if (mix->OpenAudio(kFrequency, AUDIO_S16SYS, 2, 1024) != 0) {
    log::Error(std::string("CreateMixerAudioDevice: cannot open the sound card (") + SDL_GetError() +
               "), sounds stay silent");
    // The audio subsystem stays up until SDL_Quit: shutting it down here waits on the sound
    // server's thread (about a tenth of a second) in the middle of start-up, for nothing.
    return nullptr;
  }
  mix->AllocateChannels(kChannels);
  return std::make_unique<MixerAudioDevice>(*mix);
}

}  // namespace engine
