#pragma once
// Which decoder a sound file needs, judged by its first bytes rather than its name, so a file with
// the wrong extension is still read correctly and a text file named .wav is refused.
#include <string>

namespace engine {

enum class ClipFormat { Unknown, Wav, Ogg };

ClipFormat DetectClipFormat(const std::string& filePath);

}  // namespace engine
