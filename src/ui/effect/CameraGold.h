#pragma once
// A shower of gold in front of the camera, played whenever ShowGoldEffect is emitted.
#include "core/component/BaseMonBehaviour.h"

namespace engine {
class ParticleSystem;
}

class CameraGold : public BaseMonBehaviour {
  TIDY_COMPONENT("CameraGold")
  TIDY_TYPE_NAME("CameraGold")

 public:
  engine::ParticleSystem* particle = nullptr;  // the first particle effect under the node

  void Awake() override;
};
