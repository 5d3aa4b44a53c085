// Resource look-up and caching.
#include "engine/resources/resources.h"

#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"

namespace kv {

Resources::Resources(Engine& engine, std::filesystem::path contentDir)
    : engine_(engine), contentDir_(std::move(contentDir)) {}

std::optional<std::string> Resources::loadText(std::string_view path) const {
  // Resource paths are ours ("localization/<Language>/<table>"), but a language name
  // comes from the save file: never let one climb out of the content folder.
  if (path.empty() || path.find("..") != std::string_view::npos || path.front() == '/')
    return std::nullopt;
  std::filesystem::path file = contentDir_ / (std::string(path) + ".txt");
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

void Resources::registerPrefab(std::string name, PrefabBuilder build) {
  prefabs_[std::move(name)] = std::move(build);
}

void Resources::registerPrefabFamily(std::string prefix, PrefabResolver resolve) {
  prefabFamilies_.emplace_back(std::move(prefix), std::move(resolve));
}

bool Resources::hasPrefab(std::string_view name) const {
  if (prefabs_.count(name)) return true;
  // A family only knows for sure by building; probe in a scratch world, and tear the probe
  // down before its build scope closes so none of its components ever wakes (a sound
  // that plays on awake would otherwise be heard).
  for (auto& [prefix, resolve] : prefabFamilies_) {
    if (!name.starts_with(prefix)) continue;
    World scratch(&engine_);
    scratch.beginBuild();
    Object& root = scratch.create(std::string(name));
    const bool known = resolve(name, root);
    scratch.destroyAll();
    scratch.endBuild();
    if (known) return true;
  }
  return false;
}

Object* Resources::instantiate(std::string_view name, Object* parent) {
  World& w = engine_.world();
  Object* root = nullptr;
  {
    World::BuildScope scope(w);
    root = &w.create(std::string(name));
    bool built = false;
    if (auto it = prefabs_.find(name); it != prefabs_.end()) {
      it->second(*root);
      built = true;
    } else {
      for (auto& [prefix, resolve] : prefabFamilies_)
        if (name.starts_with(prefix) && resolve(name, *root)) {
          built = true;
          break;
        }
    }
    if (!built) {
      w.destroy(*root);
      root = nullptr;
    } else if (parent) {
      root->setParent(parent, true);
    }
  }
  if (!root) missing("prefab", name);
  return root;
}

void Resources::registerSprite(std::string name, SpriteFactory make) {
  spriteMakers_[std::move(name)] = std::move(make);
}

void Resources::registerSpriteFamily(std::string prefix, SpriteResolver resolve) {
  spriteFamilies_.emplace_back(std::move(prefix), std::move(resolve));
}

SpritePtr Resources::sprite(std::string_view name) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
  SpritePtr s;
  if (auto it = spriteMakers_.find(name); it != spriteMakers_.end()) s = it->second();
  for (auto& [prefix, resolve] : spriteFamilies_) {
    if (s) break;
    if (name.starts_with(prefix)) s = resolve(name);
  }
  if (!s) {
    missing("sprite", name);
    return nullptr;
  }
  if (s->name.empty()) s->name = std::string(name);
  sprites_.emplace(std::string(name), s);
  return s;
}

bool Resources::hasSprite(std::string_view name) const {
  if (sprites_.count(name) || spriteMakers_.count(name)) return true;
  for (const auto& family : spriteFamilies_)
    if (name.starts_with(family.first)) return true;
  return false;
}

void Resources::registerClip(std::string name, ClipFactory make) {
  clipMakers_[std::move(name)] = std::move(make);
}

void Resources::registerClipFamily(std::string prefix, ClipResolver resolve) {
  clipFamilies_.emplace_back(std::move(prefix), std::move(resolve));
}

ClipPtr Resources::clip(std::string_view name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  ClipPtr c;
  if (auto it = clipMakers_.find(name); it != clipMakers_.end()) c = it->second();
  for (auto& [prefix, resolve] : clipFamilies_) {
    if (c) break;
    if (name.starts_with(prefix)) c = resolve(name);
  }
  if (!c) {
    missing("sound", name);
    return nullptr;
  }
  clips_.emplace(std::string(name), c);
  return c;
}

void Resources::registerScene(std::string name, SceneBuilder build) {
  scenes_[std::move(name)] = std::move(build);
}

bool Resources::hasScene(std::string_view name) const { return scenes_.count(name) > 0; }

const Resources::SceneBuilder* Resources::scene(std::string_view name) const {
  auto it = scenes_.find(name);
  return it == scenes_.end() ? nullptr : &it->second;
}

std::vector<std::string> Resources::prefabNames() const {
  std::vector<std::string> out;
  for (auto& [n, _] : prefabs_) out.push_back(n);
  return out;
}

void Resources::missing(std::string_view kind, std::string_view name) {
  std::string key = std::string(kind) + ":" + std::string(name);
  if (reported_.insert(key).second)
    engine_.log().warn("missing " + std::string(kind) + " resource \"" + std::string(name) + "\"");
}

}  // namespace kv
