/*
 * Holds the process's one audio device together with a cache of the clips it decoded. LoadClip
 * answers from the cache and goes to the disk only for a path not seen before. Replacing the
 * device empties the cache and raises the generation number, by which sources recognise clips and
 * voices of an earlier device.
 */
#include "platform/audio.h"

#include <filesystem>
#include <map>

#include "platform/log.h"
#include "platform/loop.h"
#include "platform/resources.h"

namespace engine {
namespace {

struct AudioState {
  std::unique_ptr<AudioDevice> device = std::make_unique<SilentAudioDevice>();
  // Failures are cached too (as nullptr), so a missing sound played every frame logs once.
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
  std::uint64_t generation = 1;
};

AudioState& State() {
  // Built on first use, so callers do not depend on the initialisation order of globals.
  static AudioState state;
  return state;
}

std::shared_ptr<const AudioClip> LoadUncached(std::string_view resourcePath) {
  std::string path(resourcePath);
  bool hasExtension = std::filesystem::path(path).has_extension();
  std::vector<std::string> candidates;
  if (hasExtension) {
    candidates.push_back("");
  } else {
    candidates = {".wav", ".ogg"};
  }
  for (const std::string& ext : candidates) {
    auto file = Resources::FilePath(path, ext);
    if (!file) return nullptr;  // climbs out of the asset root: FilePath has said so
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*file, ec)) continue;
    // The first file that exists decides: if Coin.wav is there but cannot be decoded, Coin.ogg is
    // not tried.
    if (auto clip = State().device->LoadFile(*file, path)) return clip;
    log::Error("Audio::LoadClip: cannot decode sound file " + *file);
    return nullptr;
  }
  log::Error("Audio::LoadClip: no sound file for " + path + " under " + Resources::Root());
  return nullptr;
}

}  // namespace

AudioDevice& Audio::Device() { return *State().device; }

void Audio::SetDevice(std::unique_ptr<AudioDevice> device) {
  AudioState& s = State();
  s.clips.clear();  // clips belong to the device that decoded them
  s.device = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
  ++s.generation;
}

SilentAudioDevice* Audio::Silent() { return dynamic_cast<SilentAudioDevice*>(State().device.get()); }

std::uint64_t Audio::Generation() { return State().generation; }

std::shared_ptr<const AudioClip> Audio::LoadClip(std::string_view resourcePath) {
  AudioState& s = State();
  if (auto it = s.clips.find(resourcePath); it != s.clips.end()) return it->second;
  auto clip = LoadUncached(resourcePath);
  // Stored even when null; a file added later is not noticed until the device is replaced.
  s.clips.emplace(std::string(resourcePath), clip);
  return clip;
}

void Audio::Install(FrameLoop& loop) {
  // The device is looked up every frame, so the hook keeps working after SetDevice.
  loop.AddPhaseHook(Phase::Update, [] { Audio::Device().Advance(Time::unscaledDeltaTime()); });
}

void Audio::ResetForTests() { SetDevice(nullptr); }

}  // namespace engine
