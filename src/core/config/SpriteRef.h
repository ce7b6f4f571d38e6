#pragma once
// A row's reference to a picture by resource path ("Sprites/coin"); the UI turns it into a texture.
#include <string>

struct SpriteRef {
  std::string path;
  explicit operator bool() const { return !path.empty(); }
};
