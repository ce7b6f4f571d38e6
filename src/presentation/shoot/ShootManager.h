#pragma once
// Hands out preview cameras and takes them back. Cameras are never destroyed: as many exist as were
// ever in use at once, each far from the town and from each other, each with its own texture.
#include <memory>
#include <vector>

#include "core/SingletonMonoBehavior.h"
#include "platform/render.h"
#include "presentation/shoot/CameraIndependent.h"

class ShootManager : public SingletonMonoBehavior<ShootManager> {
  TIDY_COMPONENT("ShootManager")
  TIDY_TYPE_NAME("ShootManager")

 public:
  // The oldest returned camera, or a new one at (x, x, x), x = index * 100 + 500, with a 1080 x 1080
  // texture. nullptr only when there is no scene to put it in.
  CameraIndependent* GetCameraIndependent();
  // Takes a camera back; it keeps its texture and position. Returning one twice is refused.
  void Recycle(CameraIndependent* cell);
  // Colour 8 bits a channel with alpha, 16-bit depth, 4x anti-aliasing, bilinear, clamped.
  static std::shared_ptr<engine::RenderTexture> CreateRenderTexture(int width, int height);

  int createdCount() const { return index; }
  std::size_t waitingCount() const { return unUsingIndependent.size(); }

 private:
  std::vector<engine::Weak<CameraIndependent>> unUsingIndependent;
  int index = 0;
};
