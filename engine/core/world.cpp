// Scene-tree ownership, the name index and the per-frame component passes.
#include "engine/core/world.h"

#include <algorithm>
#include <atomic>
#include <cassert>

namespace kv {

World::World(Engine* engine) : engine_(engine) {
  live_.reserve(1024);
  pending_.reserve(64);
}

World::~World() { destroyAll(); }

Engine& World::engine() const {
  assert(engine_ && "this world was created without an engine");
  return *engine_;
}

Object& World::create(std::string name, Object* parent) {
  auto o = std::make_unique<Object>(*this, std::move(name));
  o->id_ = nextId();
  Object& ref = *o;
  ref.parent_ = parent;
  if (parent)
    parent->children_.push_back(std::move(o));
  else
    roots_.push_back(std::move(o));
  if (parent && parent->destroyed_) {
    // Under an object destroyed this frame: freed with it at the end of the frame, and so
    // never findable meanwhile.
    ref.destroyed_ = true;
    ref.life_.reset();
    return ref;
  }
  indexName(ref);
  ++objectCount_;
  return ref;
}

void World::destroy(Object& obj) {
  if (obj.destroyed_) return;
  destroyRecursive(obj);
  auto& list = obj.parent_ ? obj.parent_->children_ : roots_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == &obj) {
      graveyard_.push_back(std::move(*it));
      list.erase(it);
      break;
    }
  liveDirty_ = true;
}

void World::destroyRecursive(Object& o) {
  // Marked first: a hook below may destroy this object again, or a sibling, or create
  // things; none of that may run twice or walk a list that changed under it.
  if (o.destroyed_) return;
  o.destroyed_ = true;
  unindexName(o);
  // Children first, as a parent's onDestroy may expect them gone already.
  for (size_t i = 0; i < o.children_.size(); ++i) destroyRecursive(*o.children_[i]);
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component* c = o.components_[i].get();
    if (c->destroyed_) continue;
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->onDisable();
    }
    if (c->awoken_) c->onDestroy();
    c->destroyed_ = true;
  }
  o.life_.reset();
  --objectCount_;
}

void World::endBuild() {
  assert(building_ > 0);
  if (--building_ > 0) return;
  // Activation may create further objects (and so pending components): loop until calm.
  while (!pending_.empty()) {
    std::vector<Component*> batch;
    batch.swap(pending_);
    for (Component* c : batch)
      if (!c->destroyed_ && c->object_->activeInHierarchy()) activate(*c);
  }
}

size_t World::nextTypeSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

void World::registerComponent(Component& c) {
  live_.push_back(&c);
  ++liveGeneration_;
  if (building_ > 0)
    pending_.push_back(&c);
  else if (c.object_->activeInHierarchy())
    activate(c);
}

void World::activate(Component& c) {
  if (c.destroyed_) return;
  if (!c.awoken_ && building_ > 0) {
    // Not before the build scope closes (endBuild wakes the pending list; a duplicate
    // entry there is harmless, activation runs once).
    pending_.push_back(&c);
    return;
  }
  if (!c.awoken_) {
    c.awoken_ = true;
    c.awake();
    if (c.destroyed_) return;
  }
  if (c.enabled_ && !c.enabledCalled_ && c.object_->activeInHierarchy()) {
    c.enabledCalled_ = true;
    c.onEnable();
  }
}

void World::indexName(Object& o) { byName_[o.name_].push_back(&o); }

void World::unindexName(Object& o) {
  auto it = byName_.find(o.name_);
  if (it == byName_.end()) return;
  auto& v = it->second;
  v.erase(std::remove(v.begin(), v.end(), &o), v.end());
  if (v.empty()) byName_.erase(it);
}

Object* World::find(std::string_view name) const {
  const auto& all = findAll(name);
  for (Object* o : all)
    if (o->activeInHierarchy()) return o;
  return all.empty() ? nullptr : all.front();
}

Object* World::findActive(std::string_view name) const {
  for (Object* o : findAll(name))
    if (o->activeInHierarchy()) return o;
  return nullptr;
}

const std::vector<Object*>& World::findAll(std::string_view name) const {
  static const std::vector<Object*> kNone;
  auto it = byName_.find(name);
  return it == byName_.end() ? kNone : it->second;
}

Object* World::findPath(std::string_view path) const {
  if (path.empty()) return nullptr;
  bool fromRoot = path.front() == '/';
  if (fromRoot) path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  if (fromRoot) {
    for (auto& r : roots_)
      if (r->name() == first) {
        if (rest.empty()) return r.get();
        if (Object* hit = r->findPath(rest)) return hit;
      }
    return nullptr;
  }
  // A name that several objects share: take the first whose rest of the path resolves.
  const auto& cands = findAll(first);
  Object* fallback = nullptr;
  for (Object* o : cands) {
    Object* hit = rest.empty() ? o : o->findPath(rest);
    if (!hit) continue;
    if (hit->activeInHierarchy()) return hit;
    if (!fallback) fallback = hit;
  }
  return fallback;
}

std::vector<Object*> World::findAllContaining(std::string_view text, bool activeOnly) const {
  std::vector<Object*> out;
  std::vector<const Object*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    const Object* o = stack.back();
    stack.pop_back();
    if (activeOnly && !o->activeSelf()) continue;
    if (o->name().find(text) != std::string::npos) out.push_back(const_cast<Object*>(o));
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
      stack.push_back(it->get());
  }
  return out;
}

void World::destroyNonPersistent() {
  std::vector<Object*> doomed;
  for (auto& r : roots_)
    if (!r->persistent()) doomed.push_back(r.get());
  for (Object* o : doomed) destroy(*o);
}

void World::destroyAll() {
  while (!roots_.empty()) destroy(*roots_.back());
  endFrame();
}

void World::update() {
  // Index loop over a size fixed at the start: components added now start next frame.
  const size_t n = live_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (!c || c->destroyed_ || !c->isActiveAndEnabled()) continue;
    if (!c->started_) {
      c->started_ = true;
      c->start();
      if (c->destroyed_ || !c->isActiveAndEnabled()) continue;
    }
    c->update();
  }
}

void World::lateUpdate() {
  const size_t n = live_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (!c || c->destroyed_ || !c->started_ || !c->isActiveAndEnabled()) continue;
    c->lateUpdate();
  }
}

void World::endFrame() {
  if (liveDirty_) {
    live_.erase(std::remove_if(live_.begin(), live_.end(),
                               [](Component* c) { return !c || c->destroyed_; }),
                live_.end());
    ++liveGeneration_;
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                  [](Component* c) { return !c || c->destroyed_; }),
                   pending_.end());
    liveDirty_ = false;
  }
  graveyard_.clear();
  componentGraveyard_.clear();
}

}  // namespace kv
