// The kit's caches and the small helpers that put a model's objects together.
#include "art/models/kit/model_kit.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/components.h"

namespace kv::art::models {

// Hands out shared meshes and textures by key, running the caller's callback on a miss and storing
// the result, so a key must tell apart everything that changes what the callback makes. Builders
// sit in a third map, by model name. The free helpers then assemble a model: part places a child
// and passes it to draw, which attaches the renderer and returns it for further settings.
MeshPtr ModelKit::mesh(std::string_view key, const std::function<Mesh()>& make) {
  if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;
  auto m = std::make_shared<Mesh>(make());
  meshes_.emplace(std::string(key), m);
  return m;
}

TexturePtr ModelKit::texture(std::string_view key, const std::function<TexturePtr()>& make) {
  if (auto it = textures_.find(key); it != textures_.end()) return it->second;
  TexturePtr t = make();
  textures_.emplace(std::string(key), t);
  return t;
}

// A name added twice keeps the later builder, whereas the mesh and texture caches keep the first
// result.
void ModelKit::add(std::string name, Builder build) {
  models_[std::move(name)] = std::move(build);
}

// The pointer aims into the map, where adding other names does not move it.
const ModelKit::Builder* ModelKit::builder(std::string_view name) const {
  auto it = models_.find(name);
  return it == models_.end() ? nullptr : &it->second;
}

Object& child(Object& parent, std::string name, Vec3 position, Vec3 eulerDeg, Vec3 scale) {
  Object& o = parent.world().create(std::move(name), &parent);
  o.setLocalPosition(position);
  o.setLocalEulerAngles(eulerDeg);
  o.setLocalScale(scale);
  return o;
}

MeshRenderer& part(Object& parent, std::string name, MeshPtr mesh, const Material& material,
                   Vec3 position, Vec3 eulerDeg) {
  return draw(child(parent, std::move(name), position, eulerDeg), std::move(mesh), material);
}

MeshRenderer& draw(Object& o, MeshPtr mesh, const Material& material) {
  auto& r = o.addComponent<MeshRenderer>();
  r.mesh = std::move(mesh);
  r.material = material;
  return r;
}

}  // namespace kv::art::models
