/*
 * Appends checked triangles and whole quads to the mesh's vertex and index lists.
 */
#include "engine/scene/mesh.h"

#include <string>

#include "engine/core/log.h"

namespace engine::scene {

void MeshBuilder::AddTriangle(int a, int b, int c) {
  const int count = VertexCount();
  // Checked before anything is stored, so the index list stays a multiple of three and a rejected
  // triangle leaves the mesh unchanged.
  if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
    core::Log::Error("MeshBuilder: triangle (" + std::to_string(a) + ", " + std::to_string(b) + ", " +
                         std::to_string(c) + ") names a vertex that does not exist (" + std::to_string(count) + ")",
                     "Scene");
    return;
  }
  indices_.push_back(static_cast<uint32_t>(a));
  indices_.push_back(static_cast<uint32_t>(b));
  indices_.push_back(static_cast<uint32_t>(c));
  dirty_ = true;
}

void MeshBuilder::AddQuad(const Vertex& v0, const Vertex& v1, const Vertex& v2, const Vertex& v3) {
  const int first = VertexCount();
  for (const Vertex* v : {&v0, &v1, &v2, &v3}) vertices_.push_back(*v);
  // With four vertices already present, the quad gives (4, 5, 6) and (6, 7, 4), both wound the
  // same way.
  AddTriangle(first, first + 1, first + 2);
  AddTriangle(first + 2, first + 3, first);
}

}  // namespace engine::scene
