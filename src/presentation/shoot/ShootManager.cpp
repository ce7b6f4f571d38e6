#include "presentation/shoot/ShootManager.h"

#include <algorithm>

#include "platform/resources.h"

TIDY_REGISTER_COMPONENT(ShootManager)

CameraIndependent* ShootManager::GetCameraIndependent() {
  // Cameras whose objects someone destroyed anyway are skipped, not handed out dead.
  while (!unUsingIndependent.empty()) {
    CameraIndependent* cell = unUsingIndependent.front().Get();
    unUsingIndependent.erase(unUsingIndependent.begin());
    if (cell) return cell;
  }
  engine::Scene* s = scene();
  if (!s) return nullptr;
  engine::Node* holder = s->CreateNode("CameraIndependent");
  const float x = static_cast<float>(index) * 100.0f + 500.0f;
  holder->SetPosition({x, x, x});
  auto* cell = holder->AddComponent<CameraIndependent>();
  cell->Init(CreateRenderTexture(1080, 1080));
  ++index;
  return cell;
}

void ShootManager::Recycle(CameraIndependent* cell) {
  if (!cell) return;
  // A camera returned twice would later go to two panels at once, each drawing over the other's model.
  for (auto& w : unUsingIndependent)
    if (w.Get() == cell) {
      WarnLog("camera returned twice; it is already waiting");
      return;
    }
  unUsingIndependent.emplace_back(cell);
}

std::shared_ptr<engine::RenderTexture> ShootManager::CreateRenderTexture(int width, int height) {
  auto texture = engine::RenderTexture::Create(width, height, 0);
  texture->depthBits = 16;
  texture->antiAliasing = 4;
  texture->filterMode = engine::FilterMode::Bilinear;
  texture->wrapMode = engine::WrapMode::Clamp;
  return texture;
}
