#include "platform/audio/mixer_library.h"

namespace engine {

// The page links the library: nothing to open.
const MixerLibrary* MixerLibrary::Get() {
  static const MixerLibrary linked{&Mix_Init,     &Mix_OpenAudio,   &Mix_AllocateChannels, &Mix_QuerySpec,
                                   &Mix_CloseAudio, &Mix_LoadWAV,   &Mix_FreeChunk,        &Mix_PlayChannel,
                                   &Mix_HaltChannel, &Mix_Playing,  &Mix_Volume};
  return &linked;
}

}  // namespace engine
