// A node of the scene tree: a name, an active flag, a layer, a parent, ordered children
// (the sibling index is the draw order of interface widgets), a transform and components.
// Objects are owned by their parent (roots by the World); everyone else holds an ObjRef,
// which turns empty once the object is destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace kv {

class World;

class Object {
 public:
  Object(World& world, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // --- identity ---
  const std::string& name() const { return name_; }
  void setName(std::string name);
  const std::string& layer() const { return layer_; }
  void setLayer(std::string layer) { layer_ = std::move(layer); }
  World& world() const { return world_; }
  uint64_t id() const { return id_; }
  bool destroyed() const { return destroyed_; }

  // Survives environment scene loads (only meaningful on root objects).
  bool persistent() const { return persistent_; }
  void setPersistent(bool on) { persistent_ = on; }
  // Scenery that never moves: self-running motion (waving cloth) leaves it alone.
  bool isStatic() const { return static_; }
  void setStatic(bool on) { static_ = on; }

  // --- activity ---
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool on);

  // --- hierarchy ---
  Object* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  Object* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  // The first direct child with this name.
  Object* findChild(std::string_view name) const;
  // A path below this object: "a/b/c", with "#k" for the k-th child.
  Object* findPath(std::string_view path) const;
  // Depth-first search below (not including) this object.
  Object* findDescendant(std::string_view name) const;
  size_t siblingIndex() const;
  void setSiblingIndex(size_t index);
  // Moves this object under newParent (nullptr: to the root). With keepWorld the world
  // position, rotation and scale stay; otherwise the local values stay.
  void setParent(Object* newParent, bool keepWorld = true);
  bool isDescendantOf(const Object* other) const;
  // "root/child/this", for messages.
  std::string path() const;

  // --- transform ---
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  void setLocalRotation(Quat q) { localRotation_ = q.normalized(); }
  void setLocalScale(Vec3 s) { localScale_ = s; }
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vec3 e) { localRotation_ = Quat::euler(e); }

  Mat4 localMatrix() const { return Mat4::trs(localPosition_, localRotation_, localScale_); }
  Mat4 worldMatrix() const;
  Vec3 worldPosition() const;
  void setWorldPosition(Vec3 p);
  Quat worldRotation() const;
  void setWorldRotation(Quat q);
  Vec3 eulerAngles() const { return worldRotation().eulerAngles(); }
  void setEulerAngles(Vec3 e) { setWorldRotation(Quat::euler(e)); }
  // Product of the scales up the chain (exact without rotated, non-uniform parents).
  Vec3 lossyScale() const;
  Vec3 right() const { return worldRotation() * Vec3::right(); }
  Vec3 up() const { return worldRotation() * Vec3::up(); }
  Vec3 forward() const { return worldRotation() * Vec3::forward(); }
  // Turns the object so that its forward axis points at a world position.
  void lookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::up());
  // Moves along the object's own axes (selfSpace) or the world axes.
  void translate(Vec3 delta, bool selfSpace = true);
  // Turns by Euler degrees about the object's own axes (selfSpace) or the world axes.
  void rotate(Vec3 eulerDeg, bool selfSpace = true);

  // --- components ---
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  // This object first, then its descendants depth-first (inactive ones included).
  template <class T>
  T* getComponentInChildren() const {
    if (auto* t = getComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->getComponentInChildren<T>()) return t;
    return nullptr;
  }
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    for (auto& ch : children_) ch->getComponentsInChildren(out);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Removes one component (its onDisable/onDestroy run now).
  void removeComponent(Component& c);

 private:
  friend class World;
  void attach(std::unique_ptr<Component> c);
  void propagateActive(bool wasActive);

  World& world_;
  uint64_t id_;
  std::string name_;
  std::string layer_ = "Default";
  bool active_ = true;
  bool persistent_ = false;
  bool static_ = false;
  bool destroyed_ = false;
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  std::shared_ptr<int> life_ = std::make_shared<int>(0);

  friend class ObjRef;
};

// A non-owning reference that knows when its object is gone.
class ObjRef {
 public:
  ObjRef() = default;
  ObjRef(Object* o) : ptr_(o), life_(o ? std::weak_ptr<int>(o->life_) : std::weak_ptr<int>()) {}
  Object* get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
  Object* operator->() const { return get(); }
  Object& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const ObjRef& o) const { return get() == o.get(); }

 private:
  Object* ptr_ = nullptr;
  std::weak_ptr<int> life_;
};

}  // namespace kv
