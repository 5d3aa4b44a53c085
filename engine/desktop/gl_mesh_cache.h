// Meshes on the GPU. A mesh is uploaded the first time it is drawn and again whenever its
// version moves on; buffers of meshes nobody holds any more are freed by collect().
#pragma once

#include <epoxy/gl.h>

#include <deque>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace kv {

class Log;

// What the renderer needs to draw one uploaded mesh.
struct GlMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  // True when the triangles wind counter-clockwise seen from their normals' side
  // (hand-made meshes), so the renderer culls the other face.
  bool reversedWinding = false;
  Vec3 boundsMin, boundsMax;  // local space
};

class GlMeshCache {
 public:
  explicit GlMeshCache(Log& log) : log_(log) {}
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // The uploaded mesh, uploading it now if needed; nullptr for an empty or broken mesh.
  const GlMesh* get(const MeshPtr& mesh);
  // Frees the buffers of meshes that were destroyed.
  void collect();

 private:
  struct Slot {
    GlMesh gl;
    const Mesh* mesh = nullptr;  // identity check: backendId may come from another renderer
    std::weak_ptr<Mesh> owner;
    uint32_t version = 0;
    bool broken = false;  // reported once; skipped until the mesh changes
  };
  bool upload(Slot& slot, const Mesh& mesh);
  void release(Slot& slot);

  Log& log_;
  std::deque<Slot> slots_;  // a deque: the pointers get() hands out stay valid as it grows
  std::vector<uint32_t> free_;
  std::vector<float> scratch_;
  std::vector<uint32_t> scratchIndices_;
};

}  // namespace kv
