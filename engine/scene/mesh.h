#pragma once
/// MeshBuilder: vertices (position, colour, texture coordinate) and triangles
/// for custom graphics. A graphic fills one in OnPopulateMesh; the renderer
/// reads it and clears the dirty flag when it has uploaded the change.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine::scene {

struct Vertex {
  core::Vector3 position{};
  core::Color color{1, 1, 1, 1};
  core::Vector2 uv{};
  friend bool operator==(const Vertex&, const Vertex&) = default;
};

class MeshBuilder {
 public:
  /// Keeps the storage, so a graphic rebuilt every frame allocates nothing.
  void Clear() {
    vertices_.clear();
    indices_.clear();
    dirty_ = true;
  }
  /// Returns the new vertex's index.
  int AddVertex(core::Vector3 position, core::Color color, core::Vector2 uv = {}) {
    vertices_.push_back({position, color, uv});
    dirty_ = true;
    return static_cast<int>(vertices_.size()) - 1;
  }
  /// Indices must name vertices already added; a bad triangle is logged and skipped.
  void AddTriangle(int a, int b, int c);
  /// Two triangles over four vertices given in order round the quad.
  void AddQuad(const Vertex& v0, const Vertex& v1, const Vertex& v2, const Vertex& v3);

  int VertexCount() const { return static_cast<int>(vertices_.size()); }
  int TriangleCount() const { return static_cast<int>(indices_.size() / 3); }
  std::span<const Vertex> Vertices() const { return vertices_; }
  std::span<const uint32_t> Indices() const { return indices_; }
  /// Changing a vertex in place marks the mesh dirty.
  Vertex& VertexAt(int index) {
    dirty_ = true;
    return vertices_.at(static_cast<size_t>(index));
  }

  bool Dirty() const { return dirty_; }
  void SetDirty() { dirty_ = true; }
  void ClearDirty() { dirty_ = false; }

 private:
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  bool dirty_ = true;
};

}  // namespace engine::scene
