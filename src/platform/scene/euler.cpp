#include "platform/scene/euler.h"

#include <cmath>

namespace engine {

glm::quat EulerDegreesToQuat(const glm::vec3& degrees) {
  glm::vec3 r = glm::radians(degrees);
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

static float Wrap360(float deg) {
  float d = std::fmod(deg, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 359.9999f) d = 0;
  return d;
}

glm::vec3 QuatToEulerDegrees(const glm::quat& qIn) {
  glm::quat q = glm::normalize(qIn);
  // Rotation matrix of q = Ry * Rx * Rz; solve for x first (it sits in the middle).
  glm::mat3 m = glm::mat3_cast(q);
  // m[col][row]; element (row 1, col 2) = -sin(x)
  float sx = -m[2][1];
  sx = glm::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold everything into y.
    z = 0;
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::quat LookRotation(const glm::vec3& forwardIn, const glm::vec3& upIn) {
  // No direction to look along: stay unrotated rather than fill a transform with NaNs.
  if (glm::dot(forwardIn, forwardIn) < 1e-12f) return glm::quat(1, 0, 0, 0);
  glm::vec3 f = glm::normalize(forwardIn);
  glm::vec3 up = glm::dot(upIn, upIn) < 1e-12f ? glm::vec3(0, 1, 0) : upIn;
  if (std::abs(glm::dot(f, glm::normalize(up))) > 0.9999f) up = std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
  // Left-handed: right = up x forward.
  glm::vec3 r = glm::normalize(glm::cross(up, f));
  glm::vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: local X, Y, Z in world space
  return glm::normalize(glm::quat_cast(m));
}

}  // namespace engine
