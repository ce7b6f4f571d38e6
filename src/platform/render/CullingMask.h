#pragma once
// Whether a camera's culling mask shows a layer. Private to platform/render.
namespace engine::render {

inline bool InMask(int mask, int layer) {
  return layer >= 0 && layer < 32 && (static_cast<unsigned>(mask) >> layer) & 1u;
}

}  // namespace engine::render
