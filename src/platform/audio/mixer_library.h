#pragma once
// The sound library's calls the mixer device makes, bound once, at the first device: on the desktop
// the library is opened only then (mixer_library.cpp, see platform/library/late_library.h); the page
// links it (mixer_library_web.cpp).
#include <SDL_mixer.h>

namespace engine {

struct MixerLibrary {
  decltype(&Mix_Init) Init = nullptr;
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_QuerySpec) QuerySpec = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_LoadWAV) LoadWAV = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Playing) Playing = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;

  // Null when the library cannot be opened or lacks one of them (logged once): sounds stay silent.
  static const MixerLibrary* Get();
};

}  // namespace engine
