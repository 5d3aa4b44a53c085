// Scene-tree nodes: hierarchy edits, transforms and component attachment.
#include "engine/core/object.h"

#include <cassert>
#include <charconv>

#include "engine/core/world.h"

namespace kv {

// Keeps a tree in which a parent owns its children through children_, the World owns the roots,
// and parent_ is a plain back pointer. Only local transforms are stored; world values are
// recomputed by walking up the parents on each call. Changes that can switch a subtree on or off,
// setActive() and setParent(), note the effective activity first and pass it to propagateActive(),
// which calls components only if it really changed. The enabledCalled_ flag of a component pairs
// each onDisable with an earlier onEnable.
World& Component::world() const { return object_->world(); }
Engine& Component::engine() const { return object_->world().engine(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

// Without an object only the flag is stored. A component that has not been awoken gets no onEnable
// here, even if it now counts as live.
void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  bool wasLive = isActiveAndEnabled();
  enabled_ = on;
  if (!object_) return;
  bool nowLive = isActiveAndEnabled();
  // enabledCalled_ changes before the callback, so a nested call from inside it sees the new state
  // and does not repeat the callback.
  if (wasLive && !nowLive && enabledCalled_) {
    enabledCalled_ = false;
    onDisable();
  } else if (!wasLive && nowLive && awoken_ && !enabledCalled_) {
    enabledCalled_ = true;
    onEnable();
  }
}

Object::Object(World& world, std::string name) : world_(world), id_(0), name_(std::move(name)) {}

Object::~Object() = default;

void Object::setName(std::string name) {
  if (name == name_) return;
  // The index is given only the object, so its entry is removed while name_ still holds the old
  // name and added again after the change.
  if (!destroyed_) world_.unindexName(*this);
  name_ = std::move(name);
  if (!destroyed_) world_.indexName(*this);
}

// One inactive ancestor is enough to make the result false. Only this object's own destroyed_ flag
// is looked at, not those of its ancestors.
bool Object::activeInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return !destroyed_;
}

void Object::setActive(bool on) {
  if (active_ == on || destroyed_) return;
  // Must be read before active_ changes. Under an inactive parent it is false both before and
  // after, so no callbacks run.
  bool was = activeInHierarchy();
  active_ = on;
  propagateActive(was);
}

// Runs awake/onEnable/onDisable for the subtree after an activity change.
void Object::propagateActive(bool wasActive) {
  bool now = activeInHierarchy();
  if (now == wasActive) return;
  // Parents are handled before their children. Since the stack pops from the back, siblings are
  // visited last to first.
  std::vector<Object*> stack{this};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    // An inactive descendant's subtree did not change. The object that was switched off
    // is itself inactive now, and its own components are the first to hear of it.
    if (o != this && !o->active_) continue;
    for (auto& c : o->components_) {
      if (c->destroyed_) continue;
      if (now) {
        world_.activate(*c);
      } else if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->onDisable();
      }
    }
    for (auto& ch : o->children_) stack.push_back(ch.get());
  }
}

Object* Object::findChild(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

// Each child is tested before its own subtree, but that whole subtree comes before the next
// sibling. A deep match under the first child therefore wins over a second child of that name.
Object* Object::findDescendant(std::string_view name) const {
  for (auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (Object* d = c->findDescendant(name)) return d;
  }
  return nullptr;
}

Object* Object::findPath(std::string_view path) const {
  const Object* cur = this;
  while (!path.empty() && cur) {
    // "a/#1/b" is taken as "a", then "#1", then "b". Empty segments are skipped, so "a//b" equals
    // "a/b", and an empty path returns this object.
    size_t slash = path.find('/');
    std::string_view seg = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (seg.empty()) continue;
    if (seg[0] == '#') {
      size_t k = 0;
      auto [p, ec] = std::from_chars(seg.data() + 1, seg.data() + seg.size(), k);
      // The whole rest of the segment must be a number: "#" and "#2x" both give null. An index
      // past the last child makes cur null, which ends the loop.
      if (ec != std::errc{} || p != seg.data() + seg.size()) return nullptr;
      cur = cur->child(k);
    } else {
      cur = cur->findChild(seg);
    }
  }
  return const_cast<Object*>(cur);
}

size_t Object::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : world_.roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return i;
  return 0;
}

void Object::setSiblingIndex(size_t index) {
  auto& list = parent_ ? parent_->children_ : world_.roots_;
  size_t cur = siblingIndex();
  // Any index past the end means the last place. The list holds at least this object, so the
  // subtraction cannot wrap.
  if (index >= list.size()) index = list.size() - 1;
  if (cur == index) return;
  auto self = std::move(list[cur]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(cur));
  // The index is the final position, counted after removal. Moving A to 2 in A, B, C, D leaves B,
  // C, D and then gives B, C, A, D.
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

bool Object::isDescendantOf(const Object* other) const {
  for (const Object* o = parent_; o; o = o->parent_)
    if (o == other) return true;
  return false;
}

void Object::setParent(Object* newParent, bool keepWorld) {
  // Moving under itself or a descendant would cut the subtree off from the tree and make it own
  // itself.
  if (newParent == parent_ || newParent == this || (newParent && newParent->isDescendantOf(this)))
    return;
  bool wasActive = activeInHierarchy();
  // World values depend on the parent chain, so they are read before parent_ changes.
  Vec3 wp = worldPosition();
  Quat wr = worldRotation();
  Vec3 ws = lossyScale();

  auto& from = parent_ ? parent_->children_ : world_.roots_;
  std::unique_ptr<Object> self;
  for (auto it = from.begin(); it != from.end(); ++it)
    if (it->get() == this) {
      // Ownership is taken out of the slot first; erasing a slot that still held the pointer would
      // destroy this object.
      self = std::move(*it);
      from.erase(it);
      break;
    }
  assert(self && "an object must be in its parent's child list");
  parent_ = newParent;
  auto& to = parent_ ? parent_->children_ : world_.roots_;
  to.push_back(std::move(self));

  if (keepWorld) {
    setWorldPosition(wp);
    setWorldRotation(wr);
    // Scale is divided out per axis: world scale 2 under a parent of scale 4 becomes local scale
    // 0.5. Where the parent's scale is almost zero, the world value is kept as the local one.
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
    auto safe = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
    localScale_ = {safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)};
  }
  propagateActive(wasActive);
}

std::string Object::path() const {
  std::string p = name_;
  for (const Object* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
  return p;
}

Mat4 Object::worldMatrix() const {
  Mat4 m = localMatrix();
  for (const Object* o = parent_; o; o = o->parent_) m = o->localMatrix() * m;
  return m;
}

Vec3 Object::worldPosition() const {
  return parent_ ? parent_->worldMatrix().transformPoint(localPosition_) : localPosition_;
}

void Object::setWorldPosition(Vec3 p) {
  // The inverse of the parent's matrix undoes what worldPosition() applies. The object's own
  // rotation and scale play no part in either.
  localPosition_ = parent_ ? parent_->worldMatrix().inverse().transformPoint(p) : p;
}

Quat Object::worldRotation() const {
  Quat q = localRotation_;
  for (const Object* o = parent_; o; o = o->parent_) q = o->localRotation_ * q;
  return q;
}

void Object::setWorldRotation(Quat q) {
  // For a unit quaternion the conjugate is the inverse, so this removes the parent's rotation from
  // the left. Normalizing keeps rounding errors from building up.
  localRotation_ = (parent_ ? parent_->worldRotation().conjugate() * q : q).normalized();
}

Vec3 Object::lossyScale() const {
  Vec3 s = localScale_;
  for (const Object* o = parent_; o; o = o->parent_) s = s * o->localScale_;
  return s;
}

void Object::lookAt(Vec3 worldTarget, Vec3 worldUp) {
  Vec3 dir = worldTarget - worldPosition();
  // A target at the object's own position gives no direction, so the rotation stays as it is.
  if (dir.length() < 1e-6f) return;
  setWorldRotation(Quat::lookRotation(dir, worldUp));
}

void Object::translate(Vec3 delta, bool selfSpace) {
  Vec3 worldDelta = selfSpace ? worldRotation() * delta : delta;
  setWorldPosition(worldPosition() + worldDelta);
}

void Object::rotate(Vec3 eulerDeg, bool selfSpace) {
  // Multiplying on the right turns about the object's own axes, on the left about the world axes.
  Quat r = Quat::euler(eulerDeg);
  if (selfSpace)
    localRotation_ = (localRotation_ * r).normalized();
  else
    setWorldRotation(r * worldRotation());
}

void Object::attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  // The back pointer is set before registration, so the component can already reach its object and
  // world.
  ref.object_ = this;
  // Added to an object destroyed this frame: it goes with the object and never runs.
  if (destroyed_) ref.destroyed_ = true;
  components_.push_back(std::move(c));
  world_.registerComponent(ref);
}

// A component that never awoke gets no onDestroy. The removed one moves to the world's graveyard
// instead of being freed here, so the reference c is still valid on return. A component of another
// object is ignored.
void Object::removeComponent(Component& c) {
  for (auto it = components_.begin(); it != components_.end(); ++it) {
    if (it->get() != &c) continue;
    if (c.enabledCalled_) {
      c.enabledCalled_ = false;
      c.onDisable();
    }
    if (c.awoken_) c.onDestroy();
    c.destroyed_ = true;
    world_.componentGraveyard_.push_back(std::move(*it));
    components_.erase(it);
    world_.liveDirty_ = true;
    return;
  }
}

}  // namespace kv
