// Lines and particles of the effects facility, turned into camera-facing sprites for one camera.
#include "platform/effects.h"
#include "platform/render/CullingMask.h"
#include "platform/render/GlRenderer.h"

namespace engine::render {

// Adds to sprites_, which DrawSprites has already begun for this camera's position; drawing
// happens there afterwards.
void GlRenderer::CollectSprites(const Camera& camera) {
  const glm::vec3 right = camera.node()->right(), up = camera.node()->up();
  for (LineRenderer* line : LineRenderer::All()) {
    const Node* n = line->node();
    // A line needs two points to have a direction and so a width; shorter ones are skipped.
    if (!n->activeInHierarchy() || !InMask(camera.cullingMask, n->layer()) || line->positionCount() < 2) continue;
    sprites_.AddLine(line->WorldPositions(), line->startWidth, line->endWidth, line->startColor, line->endColor);
  }
  for (ParticleSystem* ps : ParticleSystem::All()) {
    const Node* n = ps->node();
    if (!n->activeInHierarchy() || !InMask(camera.cullingMask, n->layer())) continue;
    const glm::mat4& toWorld = n->localToWorldMatrix();
    for (const Particle& p : ps->particles()) {
      // Particles simulated in local space are carried to world space by the node's matrix; the
      // others are there already. Size is passed on as it is, so the node's scale moves particles
      // apart without enlarging them.
      const glm::vec3 at = ps->useWorldSpace ? p.position : glm::vec3(toWorld * glm::vec4(p.position, 1.0f));
      sprites_.AddParticle(at, p.size, p.color, right, up);
    }
  }
}

}  // namespace engine::render
