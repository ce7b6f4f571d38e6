/*
 * Tells WAV from Ogg by the first twelve bytes: "RIFF" at 0 with "WAVE" at 8, or "OggS" at 0.
 * Shorter or unreadable files are Unknown.
 */
#include "platform/audio/clip_format.h"

#include <cstring>
#include <fstream>

namespace engine {

ClipFormat DetectClipFormat(const std::string& filePath) {
  std::ifstream in(filePath, std::ios::binary);
  char head[12] = {};
  if (!in.read(head, sizeof head)) return ClipFormat::Unknown;
  if (std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0) return ClipFormat::Wav;
  if (std::memcmp(head, "OggS", 4) == 0) return ClipFormat::Ogg;
  return ClipFormat::Unknown;
}

}  // namespace engine
