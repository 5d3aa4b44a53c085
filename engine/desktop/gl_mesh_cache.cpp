// Uploading meshes as interleaved position, normal, uv buffers.
#include "engine/desktop/gl_mesh_cache.h"
#include "engine/desktop/gl_shader.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/core/log.h"

namespace kv {

namespace {
// Keeps one slot of GL buffers per mesh and builds their contents. get() finds or assigns a slot
// through the mesh's backendId, calls upload() when the versions differ and returns a pointer into
// that slot. collect() releases slots whose mesh has expired and queues their ids for get() to
// reuse. Ids are the slot index plus one, so 0 means no slot. The destructor, release() and
// upload() issue GL calls and need the context current.
constexpr int kFloatsPerVertex = 8;  // position 3, normal 3, uv 2
}

GlMeshCache::~GlMeshCache() {
  for (Slot& s : slots_) release(s);
}

void GlMeshCache::release(Slot& slot) {
  if (slot.gl.vao) glDeleteVertexArrays(1, &slot.gl.vao);
  if (slot.gl.vbo) glDeleteBuffers(1, &slot.gl.vbo);
  if (slot.gl.ibo) glDeleteBuffers(1, &slot.gl.ibo);
  slot = Slot{};
}

const GlMesh* GlMeshCache::get(const MeshPtr& mesh) {
  if (!mesh) return nullptr;
  Slot* slot = nullptr;
  uint32_t id = mesh->backendId;
  // An id alone proves nothing, and a new mesh can get a destroyed one's address, so the owner
  // must also be alive.
  if (id > 0 && id <= slots_.size() && slots_[id - 1].mesh == mesh.get() &&
      !slots_[id - 1].owner.expired())
    slot = &slots_[id - 1];
  if (!slot) {
    if (!free_.empty()) {
      id = free_.back();
      free_.pop_back();
    } else {
      slots_.emplace_back();
      id = static_cast<uint32_t>(slots_.size());
    }
    slot = &slots_[id - 1];
    slot->mesh = mesh.get();
    slot->owner = mesh;
    // At version 0 this wraps to 4294967295, which still differs.
    slot->version = mesh->version - 1;  // forces the upload below
    mesh->backendId = id;
  }
  if (slot->version != mesh->version) {
    // Recorded even when the upload fails, so a broken mesh is not retried, or warned about, on
    // every call.
    slot->version = mesh->version;
    slot->broken = !upload(*slot, *mesh);
    mesh->backendVersion = mesh->version;
  }
  return slot->broken ? nullptr : &slot->gl;
}

void GlMeshCache::collect() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    // A released slot's empty owner also counts as expired; without the mesh test its id would be
    // queued twice and two meshes would share a slot.
    if (s.mesh && s.owner.expired()) {
      release(s);
      free_.push_back(static_cast<uint32_t>(i + 1));
    }
  }
}

bool GlMeshCache::upload(Slot& slot, const Mesh& mesh) {
  const size_t n = mesh.positions.size();
  if (n == 0) return false;
  // Meshes without an index list are plain triangle lists.
  scratchIndices_.clear();
  if (mesh.indices.empty())
    for (uint32_t i = 0; i + 2 < n; ++i) scratchIndices_.push_back(i);
  const std::vector<uint32_t>& indices = mesh.indices.empty() ? scratchIndices_ : mesh.indices;
  // Checked before the loops below index positions, normals and scratch_ with these values.
  for (uint32_t i : indices)
    if (i >= n) {
      log_.warn("renderer: a mesh refers to vertex " + std::to_string(i) + " of " +
                std::to_string(n) + "; it is not drawn");
      return false;
    }
  // Leftover indices are dropped: 7 give 2 triangles, so 6 are uploaded.
  const size_t triangles = indices.size() / 3;
  if (triangles == 0) return false;

  const bool haveNormals = mesh.normals.size() == n;
  const bool haveUvs = mesh.uvs.size() == n;
  // Zeroed because face normals are added up in place and missing uvs stay 0.
  scratch_.assign(n * kFloatsPerVertex, 0.f);
  Vec3 lo = mesh.positions[0], hi = mesh.positions[0];
  for (size_t v = 0; v < n; ++v) {
    const Vec3 p = mesh.positions[v];
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    float* out = &scratch_[v * kFloatsPerVertex];
    out[0] = p.x, out[1] = p.y, out[2] = p.z;
    if (haveNormals)
      out[3] = mesh.normals[v].x, out[4] = mesh.normals[v].y, out[5] = mesh.normals[v].z;
    if (haveUvs) out[6] = mesh.uvs[v].x, out[7] = mesh.uvs[v].y;
  }
  // Which way the triangles wind, voted by area against the normals; without normals
  // the triangles' own orientation gives smooth ones.
  double vote = 0;
  for (size_t t = 0; t < triangles; ++t) {
    uint32_t ia = indices[t * 3], ib = indices[t * 3 + 1], ic = indices[t * 3 + 2];
    Vec3 a = mesh.positions[ia], b = mesh.positions[ib], c = mesh.positions[ic];
    // The cross product's length is twice the triangle's area, so larger triangles weigh more in
    // both the vote and the smooth normals.
    Vec3 face = cross(b - a, c - a);
    if (haveNormals) {
      vote += dot(face, mesh.normals[ia] + mesh.normals[ib] + mesh.normals[ic]);
    } else {
      for (uint32_t i : {ia, ib, ic}) {
        scratch_[i * kFloatsPerVertex + 3] += face.x;
        scratch_[i * kFloatsPerVertex + 4] += face.y;
        scratch_[i * kFloatsPerVertex + 5] += face.z;
      }
    }
  }
  // A face of (0, 0, 1) against three normals of (0, 0, -1) votes -3, which sets this.
  slot.gl.reversedWinding = haveNormals && vote < 0;

  GlMesh& gl = slot.gl;
  if (!gl.vao) {
    glGenVertexArrays(1, &gl.vao);
    glGenBuffers(1, &gl.vbo);
    glGenBuffers(1, &gl.ibo);
  }
  glBindVertexArray(gl.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)),
               scratch_.data(), GL_STATIC_DRAW);
  // The vertex array records this binding, so it must be bound first.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles * 3 * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  static_assert(kFloatsPerVertex == 3 + 3 + 2);
  floatAttributes({3, 3, 2});
  glBindVertexArray(0);
  gl.indexCount = static_cast<GLsizei>(triangles * 3);
  gl.boundsMin = lo;
  gl.boundsMax = hi;
  return true;
}

}  // namespace kv
