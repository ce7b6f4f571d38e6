/*
 * Clamps a texture's size to at least 1 x 1 and depth bits to zero or more.
 */
#include <algorithm>

#include "platform/render.h"
#include "platform/resources.h"

namespace engine {

RenderTexture::RenderTexture(int w, int h, int depth)
    : width(std::max(1, w)), height(std::max(1, h)), depthBits(std::max(0, depth)) {}

}  // namespace engine
