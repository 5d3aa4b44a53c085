// What a frame would put on the screen, as the bytes of everything the renderer gathered to
// draw it: matrices, material values, the interface's vertices, the versions of meshes and
// textures, the cameras and the window. Two frames with the same signature come out alike
// pixel for pixel, so the second need not be drawn. Signatures are compared byte for byte,
// not hashed, so a change is never taken for none; the textures and meshes named are held
// until the next signature, so a new one cannot take a freed one's address unseen.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace kv {

class FrameSignature {
 public:
  void clear() {
    bytes_.clear();
    held_.clear();
  }
  // Plain values only: numbers, flags and aggregates of floats, which have no padding whose
  // bytes would differ between equal values.
  template <class T>
  void add(const T& value) {
    static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, Vec2> ||
                      std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4> ||
                      std::is_same_v<T, Quat> || std::is_same_v<T, Mat4>,
                  "add the fields one by one");
    addBytes(&value, sizeof value);
  }
  void add(std::string_view text) {
    add(text.size());
    addBytes(text.data(), text.size());
  }
  void add(const std::string& text) { add(std::string_view(text)); }
  // The texture by identity and version (its pixels may change in place); none is 0.
  void add(const TexturePtr& texture) {
    add(reinterpret_cast<uintptr_t>(texture.get()));
    if (!texture) return;
    add(texture->version);
    held_.push_back(texture);
  }
  void add(const MeshPtr& mesh) {
    add(reinterpret_cast<uintptr_t>(mesh.get()));
    if (!mesh) return;
    add(mesh->version);
    held_.push_back(mesh);
  }
  // What the surface program reads of a material; a field it starts reading belongs here.
  void add(const Material& m) {
    add(m.color);
    add(m.texture);
    add(m.textureScale);
    add(m.textureOffset);
    add(m.metallic);
    add(m.roughness);
    add(m.emission);
    add(m.transparent);
    add(m.additive);
    add(m.doubleSided);
    add(m.unlit);
    add(m.renderQueue);
  }
  void addBytes(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + size);
  }

  bool operator==(const FrameSignature& other) const {
    return bytes_.size() == other.bytes_.size() &&
           (bytes_.empty() || std::memcmp(bytes_.data(), other.bytes_.data(), bytes_.size()) == 0);
  }
  size_t size() const { return bytes_.size(); }

 private:
  std::vector<uint8_t> bytes_;
  std::vector<std::shared_ptr<const void>> held_;
};

}  // namespace kv
