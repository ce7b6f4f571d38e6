#pragma once
// Mesh cutting: splits a triangle mesh by a plane into the part on each side and closes both cut
// faces. Pure geometry on MeshGeometry (platform/render.h), no scene and no GL, so it runs the same
// headless, in tests and in benchmarks.
//
//   MeshCutResult r = CutMesh(mesh, {pointOnPlane, normal});   // both in the mesh's own space
//   if (r.Cuts()) { ... r.left ... r.right ... }
//
// "Left" is the side the normal points to. A triangle that straddles the plane is clipped; its
// corners keep their normals and the new corners on the plane take the normal interpolated along
// the edge. Each closed outline of the section becomes a cap: left's faces -normal, right's +normal,
// wound like the rest (clockwise from outside). An outline that does not close (an open mesh such as
// a ground plane) gets no cap. Faces lying in the plane stay with the side they cover.
#include <glm/glm.hpp>

#include "platform/render.h"

namespace engine {

struct CutPlane {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  // need not be unit length; zero cuts nothing
};

struct MeshCutResult {
  MeshGeometry left;   // on the normal's side
  MeshGeometry right;  // on the other side
  int capLoops = 0;    // closed outlines capped (on each side)
  int openChains = 0;  // outlines of the section that did not close, left uncapped

  // True when the plane really divides the mesh: both sides have triangles.
  bool Cuts() const { return left.triangleCount() > 0 && right.triangleCount() > 0; }
};

MeshCutResult CutMesh(const MeshGeometry& mesh, const CutPlane& plane);

}  // namespace engine
