/*
 * Opens the SDL2_mixer shared library at run time and fills the table of its functions, once per
 * process.
 */
#include "platform/audio/mixer_library.h"

#include "platform/library/late_library.h"

namespace engine {

// The static initializer runs on the first call only, so a failure is remembered as well and later
// calls return null without trying again.
const MixerLibrary* MixerLibrary::Get() {
  static const MixerLibrary* const bound = []() -> const MixerLibrary* {
    static LateLibrary file("libSDL2_mixer-2.0.so.0");
    static MixerLibrary m;
    // Binding stops at the first missing name; a partly filled table is not handed out.
    const bool ok = file.ok() && file.Bind(m.Init, "Mix_Init") && file.Bind(m.OpenAudio, "Mix_OpenAudio") &&
                    file.Bind(m.AllocateChannels, "Mix_AllocateChannels") &&
                    file.Bind(m.QuerySpec, "Mix_QuerySpec") && file.Bind(m.CloseAudio, "Mix_CloseAudio") &&
                    file.Bind(m.LoadWAV, "Mix_LoadWAV") && file.Bind(m.FreeChunk, "Mix_FreeChunk") &&
                    file.Bind(m.PlayChannel, "Mix_PlayChannel") && file.Bind(m.HaltChannel, "Mix_HaltChannel") &&
                    file.Bind(m.Playing, "Mix_Playing") && file.Bind(m.Volume, "Mix_Volume");
    return ok ? &m : nullptr;
  }();
  return bound;
}

}  // namespace engine
