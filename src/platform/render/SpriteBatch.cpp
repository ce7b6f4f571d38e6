/*
 * Turns lines and particles into plain triangles appended to one vertex list, six vertices per
 * quad. Lines find their sideways direction from the eye given to Begin, so that call comes first;
 * particles rely on the axes passed in.
 */
#include "platform/render/SpriteBatch.h"

namespace engine::render {

void SpriteBatch::AddLine(const std::vector<glm::vec3>& points, float startWidth, float endWidth,
                          const glm::vec4& startColor, const glm::vec4& endColor) {
  // Also keeps the division by n - 1 below from being by zero.
  if (points.size() < 2) return;
  const std::size_t n = points.size();
  std::vector<glm::vec3> left(n), right(n);
  std::vector<glm::vec4> colors(n);
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);
    // Inner points take their direction from both neighbours, which the segments on either side
    // share, so the ribbon has no gaps at bends. End points use their single segment.
    const glm::vec3 prev = points[i == 0 ? 0 : i - 1], next = points[i + 1 < n ? i + 1 : i];
    glm::vec3 along = next - prev;
    // Normalising a zero vector gives NaN, so coinciding points and a line aimed at the eye get
    // substitute directions.
    if (glm::dot(along, along) < 1e-12f) along = glm::vec3(1, 0, 0);
    glm::vec3 toEye = eye_ - points[i];
    glm::vec3 side = glm::cross(along, toEye);
    if (glm::dot(side, side) < 1e-12f) side = glm::cross(along, glm::vec3(0, 1, 0));
    if (glm::dot(side, side) < 1e-12f) side = glm::vec3(1, 0, 0);
    // Half the width to each side: from width 2 to 4 over three points, the middle has t = 0.5,
    // width 3 and an offset of 1.5.
    side = glm::normalize(side) * (0.5f * (startWidth + (endWidth - startWidth) * t));
    left[i] = points[i] - side;
    right[i] = points[i] + side;
    colors[i] = startColor + (endColor - startColor) * t;
  }
  const glm::vec2 solid(-1.0f, 0.0f);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const SpriteVertex a{left[i], colors[i], solid}, b{right[i], colors[i], solid}, c{right[i + 1], colors[i + 1], solid},
        d{left[i + 1], colors[i + 1], solid};
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
  }
}

void SpriteBatch::AddParticle(const glm::vec3& centre, float size, const glm::vec4& color, const glm::vec3& right,
                              const glm::vec3& up) {
  const glm::vec3 r = right * (size * 0.5f), u = up * (size * 0.5f);
  const SpriteVertex a{centre - r - u, color, {0, 0}}, b{centre + r - u, color, {1, 0}}, c{centre + r + u, color, {1, 1}},
      d{centre - r + u, color, {0, 1}};
  vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

}  // namespace engine::render
