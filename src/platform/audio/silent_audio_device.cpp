#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/audio.h"
#include "platform/audio/clip_format.h"

// stb_vorbis is compiled into libstb; only its declarations are wanted here.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {
namespace {

class SilentClip final : public AudioClip {
 public:
  SilentClip(std::string name, float length) : AudioClip(std::move(name), length) {}
};

// The length of a WAV file, read by SDL's own parser so a broken header is refused the same way the
// mixer would refuse it. Negative when the file cannot be read.
float WavLength(const std::string& path) {
  SDL_AudioSpec wavFormat;
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(path.c_str(), &wavFormat, &data, &bytes)) return -1;
  SDL_FreeWAV(data);
  int frameBytes = SDL_AUDIO_BITSIZE(wavFormat.format) / 8 * wavFormat.channels;
  if (frameBytes <= 0 || wavFormat.freq <= 0) return -1;
  return static_cast<float>(bytes / frameBytes) / static_cast<float>(wavFormat.freq);
}

float OggLength(const std::string& path) {
  int error = 0;
  stb_vorbis* v = stb_vorbis_open_filename(path.c_str(), &error, nullptr);
  if (!v) return -1;
  float seconds = stb_vorbis_stream_length_in_seconds(v);
  stb_vorbis_close(v);
  return seconds;
}

}  // namespace

std::shared_ptr<const AudioClip> SilentAudioDevice::LoadFile(const std::string& filePath, const std::string& name) {
  float length = -1;
  switch (DetectClipFormat(filePath)) {
    case ClipFormat::Wav: length = WavLength(filePath); break;
    case ClipFormat::Ogg: length = OggLength(filePath); break;
    case ClipFormat::Unknown: break;
  }
  if (length < 0) return nullptr;
  return std::make_shared<SilentClip>(name, length);
}

VoiceId SilentAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
  // The oldest quarter goes at once, so dropping costs one move now and then, not one per start.
  if (plays_.size() == kPlaysKept) plays_.erase(plays_.begin(), plays_.begin() + kPlaysKept / 4);
  plays_.push_back({clip.name(), volume, loop, clock_});
  VoiceId id = nextVoice_++;
  double endsAt = loop ? std::numeric_limits<double>::infinity() : clock_ + clip.length();
  voices_.push_back({id, endsAt, volume});
  return id;
}

void SilentAudioDevice::Stop(VoiceId voice) {
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool SilentAudioDevice::IsPlaying(VoiceId voice) const {
  // A voice sounds for its whole length: it is over only once the clock has passed its end, so a
  // clip started this frame still counts as playing in the same frame.
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.id == voice && clock_ <= v.endsAt; });
}

void SilentAudioDevice::SetVolume(VoiceId voice, float volume) {
  for (Voice& v : voices_)
    if (v.id == voice) v.volume = volume;
}

void SilentAudioDevice::Advance(double seconds) {
  if (seconds > 0) clock_ += seconds;
  std::erase_if(voices_, [this](const Voice& v) { return clock_ > v.endsAt; });
}

int SilentAudioDevice::PlayCount(std::string_view clip) const {
  return static_cast<int>(std::count_if(plays_.begin(), plays_.end(), [&](const PlayRecord& p) { return p.clip == clip; }));
}

}  // namespace engine
