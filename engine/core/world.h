// The scene tree of one running game: owns the root objects, keeps the name index used
// by every look-up, and drives the component lifecycle each frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"

namespace kv {

class Engine;

class World {
 public:
  explicit World(Engine* engine = nullptr);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Engine& engine() const;
  bool hasEngine() const { return engine_ != nullptr; }

  // Creates an active object under parent (nullptr: a root).
  Object& create(std::string name, Object* parent = nullptr);
  // Removes the object and its subtree from the tree and from every look-up at once; the
  // memory is released at the end of the frame so a component may destroy its own object.
  void destroy(Object& obj);

  // While a build scope is open, new components wait to awake until the scope closes, so
  // a prefab factory can set every field first. Scopes nest.
  void beginBuild() { ++building_; }
  void endBuild();
  struct BuildScope {
    World& w;
    explicit BuildScope(World& world) : w(world) { w.beginBuild(); }
    ~BuildScope() { w.endBuild(); }
  };

  // --- look-ups ---
  // An object with this name; an active one is preferred when several share the name.
  Object* find(std::string_view name) const;
  // An object with this name that is active in the hierarchy.
  Object* findActive(std::string_view name) const;
  // "a/b/c": the first segment is found by name anywhere ("/a/b" starts at a root), the
  // others are children by name, or "#k" for the k-th child counted from 0.
  Object* findPath(std::string_view path) const;
  // Every object whose name contains the text, in creation order.
  std::vector<Object*> findAllContaining(std::string_view text, bool activeOnly = false) const;
  // Every object with exactly this name.
  const std::vector<Object*>& findAll(std::string_view name) const;
  const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
  size_t objectCount() const { return objectCount_; }

  // Destroys every root that is not marked persistent (an environment scene change).
  void destroyNonPersistent();
  void destroyAll();

  // --- frame ---
  void update();
  void lateUpdate();
  // Frees what was destroyed during the frame.
  void endFrame();

  // Calls fn for every component that is active and enabled (draw passes use this).
  template <class T, class Fn>
  void forEach(Fn&& fn) const {
    for (Component* c : live_)
      if (c && !c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c); t && c->isActiveAndEnabled()) fn(*t);
  }

 private:
  friend class Object;
  void indexName(Object& o);
  void unindexName(Object& o);
  void registerComponent(Component& c);
  void activate(Component& c);
  void destroyRecursive(Object& o);
  uint64_t nextId() { return ++lastId_; }

  Engine* engine_;
  std::vector<std::unique_ptr<Object>> roots_;
  // Looked up by string_view without building a string: find() in an update allocates nothing.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::vector<Object*>, NameHash, std::equal_to<>> byName_;
  std::vector<Component*> live_;
  std::vector<Component*> pending_;
  std::vector<std::unique_ptr<Object>> graveyard_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  int building_ = 0;
  bool liveDirty_ = false;
  uint64_t lastId_ = 0;
  size_t objectCount_ = 0;
};

}  // namespace kv
