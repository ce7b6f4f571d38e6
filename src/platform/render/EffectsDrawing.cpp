// Lines and particles of the effects facility, turned into camera-facing sprites for one camera.
#include "platform/render/GlRenderer.h"

namespace engine::render {

void GlRenderer::CollectSprites(const Camera& /*camera*/) {}

}  // namespace engine::render
