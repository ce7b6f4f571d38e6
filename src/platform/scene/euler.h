#pragma once
// The rotation conventions of the scene, fixed in one place: Euler degrees applied Z, then X, then Y
// (q = Y * X * Z), and LookRotation with +Z forward in the y-up left-handed world.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

glm::quat EulerDegreesToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEulerDegrees(const glm::quat& q);  // each angle in [0, 360)
// A zero `forward` gives the identity.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

}  // namespace engine
