// What the altar's model families share within one game: meshes and painted textures
// made once and handed to every copy (a statue bought twice, an icon drawn from the same
// model), and every model's builder by resource name, so the item icons can build the
// same model off-screen.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace kv {
class Object;
class MeshRenderer;
}  // namespace kv

namespace kv::art::models {

class ModelKit {
 public:
  using Builder = std::function<void(Object& root)>;

  // The mesh or texture made under this key, made now if it is the first time.
  MeshPtr mesh(std::string_view key, const std::function<Mesh()>& make);
  TexturePtr texture(std::string_view key, const std::function<TexturePtr()>& make);

  // A model by its resource name.
  void add(std::string name, Builder build);
  const Builder* builder(std::string_view name) const;
  const std::map<std::string, Builder, std::less<>>& models() const { return models_; }

 private:
  std::map<std::string, MeshPtr, std::less<>> meshes_;
  std::map<std::string, TexturePtr, std::less<>> textures_;
  std::map<std::string, Builder, std::less<>> models_;
};
using KitPtr = std::shared_ptr<ModelKit>;

// --- putting models together ---

// A child object placed in its parent.
Object& child(Object& parent, std::string name, Vec3 position = {}, Vec3 eulerDeg = {},
              Vec3 scale = {1, 1, 1});
// A child that draws a mesh in a material.
MeshRenderer& part(Object& parent, std::string name, MeshPtr mesh, const Material& material,
                   Vec3 position = {}, Vec3 eulerDeg = {});
// The same, drawing on the object itself.
MeshRenderer& draw(Object& o, MeshPtr mesh, const Material& material);

}  // namespace kv::art::models
