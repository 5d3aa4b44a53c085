// Resources by name: text from the content folder, and prefabs, sprites, audio clips,
// effects and environment scenes made by factories that the art registers. Families of
// names ("inst_candle1" ... "inst_candle38", "icons_upg/...") are served by resolvers
// that answer for a prefix. A missing resource is logged once and answered with nothing.
#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/render/texture.h"

namespace kv {

class Engine;
class Object;

class Resources {
 public:
  // Fills a fresh root object (already named after the prefab) with children and
  // components. Runs inside a build scope: components awake after it returns.
  using PrefabBuilder = std::function<void(Object& root)>;
  // Answers for every name that starts with the prefix; false when it does not know it.
  using PrefabResolver = std::function<bool(std::string_view name, Object& root)>;
  using SpriteFactory = std::function<SpritePtr()>;
  using SpriteResolver = std::function<SpritePtr(std::string_view name)>;
  using ClipFactory = std::function<ClipPtr()>;
  using ClipResolver = std::function<ClipPtr(std::string_view name)>;
  // Builds an environment scene's root objects.
  using SceneBuilder = std::function<void(Engine&)>;

  Resources(Engine& engine, std::filesystem::path contentDir);
  ~Resources();  // waits for the helpers of prefetch()
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  const std::filesystem::path& contentDir() const { return contentDir_; }
  // The text resource at a path such as "localization/French/misc" (the file is
  // content/localization/French/misc.txt); nothing when missing or unreadable.
  std::optional<std::string> loadText(std::string_view path) const;

  void registerPrefab(std::string name, PrefabBuilder build);
  void registerPrefabFamily(std::string prefix, PrefabResolver resolve);
  bool hasPrefab(std::string_view name) const;
  // A new copy of the prefab at the world origin without rotation, under parent (keeping
  // that world placement) or as a root; nullptr when no such prefab exists.
  Object* instantiate(std::string_view name, Object* parent = nullptr);

  void registerSprite(std::string name, SpriteFactory make);
  void registerSpriteFamily(std::string prefix, SpriteResolver resolve);
  SpritePtr sprite(std::string_view name);
  // Whether sprite(name) has something to make, without making it (a family answers for
  // every name with its prefix).
  bool hasSprite(std::string_view name) const;

  void registerClip(std::string name, ClipFactory make);
  void registerClipFamily(std::string prefix, ClipResolver resolve);
  ClipPtr clip(std::string_view name);

  // Starts making these sprites and clips (those registered by exact name and not made
  // yet) on a few helper threads, while the game goes on; sprite() and clip() of one of
  // them then wait for it instead of making it again. Their makers must be safe to run
  // beside the game (the art's painters and synthesisers only compute). Names it does not
  // know are left for sprite() and clip() to report.
  void prefetch(const std::vector<std::string>& sprites, const std::vector<std::string>& clips);

  void registerScene(std::string name, SceneBuilder build);
  bool hasScene(std::string_view name) const;
  const SceneBuilder* scene(std::string_view name) const;

  // Names registered exactly (not families), for checks that every resource exists.
  std::vector<std::string> prefabNames() const;

 private:
  void missing(std::string_view kind, std::string_view name);
  Engine& engine_;
  std::filesystem::path contentDir_;
  std::map<std::string, PrefabBuilder, std::less<>> prefabs_;
  std::vector<std::pair<std::string, PrefabResolver>> prefabFamilies_;
  std::map<std::string, SpriteFactory, std::less<>> spriteMakers_;
  std::vector<std::pair<std::string, SpriteResolver>> spriteFamilies_;
  std::map<std::string, SpritePtr, std::less<>> sprites_;
  std::map<std::string, ClipFactory, std::less<>> clipMakers_;
  std::vector<std::pair<std::string, ClipResolver>> clipFamilies_;
  std::map<std::string, ClipPtr, std::less<>> clips_;
  std::map<std::string, std::shared_future<SpritePtr>, std::less<>> pendingSprites_;
  std::map<std::string, std::shared_future<ClipPtr>, std::less<>> pendingClips_;
  std::vector<std::future<void>> helpers_;
  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::set<std::string, std::less<>> reported_;
};

}  // namespace kv
