// Base of every behaviour attached to an Object. The world calls the lifecycle hooks:
// awake once the object is first active, onEnable/onDisable as it turns on and off,
// start just before the first update (so whoever created the object can still set
// fields), update and lateUpdate every frame, onDestroy once.
#pragma once

#include <string_view>

namespace kv {

class Object;
class World;
class Engine;

class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Object& object() const { return *object_; }
  World& world() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDestroy() {}
  // A press that began on this object's collider was released over it (a finger tap).
  virtual void onPointerUpAsButton() {}
  // The app goes to the background (true) or comes back (false).
  virtual void onApplicationPause(bool /*paused*/) {}
  // The app is quitting normally (not killed).
  virtual void onApplicationQuit() {}

  // For diagnostics and the script driver: the component's type name.
  virtual std::string_view typeName() const { return "Component"; }

 private:
  friend class Object;
  friend class World;
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable ran without a matching onDisable yet
  bool destroyed_ = false;
};

}  // namespace kv
