// The scene tree of one running game: owns the root objects, keeps the name index used
// by every look-up, and drives the component lifecycle each frame.
#pragma once

#include <cstdint>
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

  // Calls fn for every component of type T that is active and enabled (draw passes, the
  // interface's layout and hit tests use this every frame). The components of each type are
  // sorted out once and kept until a component is added or freed, so an idle frame looks at
  // each type's own few, not at every component there is.
  template <class T, class Fn>
  void forEach(Fn&& fn) const {
    const std::vector<Component*>& list = ofType<T>();
    for (size_t i = 0; i < list.size(); ++i) {
      Component* c = list[i];
      if (c && !c->destroyed_ && c->isActiveAndEnabled()) fn(*static_cast<T*>(c));
    }
  }

 private:
  // The live components of one type, as of a generation of the live list.
  struct TypeList {
    uint64_t generation = 0;
    std::vector<Component*> items;
  };
  static size_t nextTypeSlot();
  template <class T>
  static size_t typeSlot() {
    static const size_t slot = nextTypeSlot();
    return slot;
  }
  template <class T>
  const std::vector<Component*>& ofType() const {
    const size_t slot = typeSlot<T>();
    if (slot >= byType_.size()) byType_.resize(slot + 1);
    TypeList& l = byType_[slot];
    if (l.generation != liveGeneration_) {
      l.items.clear();
      for (Component* c : live_)
        if (dynamic_cast<T*>(c)) l.items.push_back(c);
      l.generation = liveGeneration_;
    }
    return l.items;
  }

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
  uint64_t liveGeneration_ = 1;  // moves on whenever live_ changes
  mutable std::vector<TypeList> byType_;
  std::vector<Component*> pending_;
  std::vector<std::unique_ptr<Object>> graveyard_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  int building_ = 0;
  bool liveDirty_ = false;
  uint64_t lastId_ = 0;
  size_t objectCount_ = 0;
};

}  // namespace kv
