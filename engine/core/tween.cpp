// Tween playback and the easing curves.
#include "engine/core/tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/audio/audio.h"

namespace kv {

namespace {
// Plays tweens as records in a list that update() steps through: each waits out its delay, has its
// start state captured by begin(), is moved by apply() and set to its end state by finish().
// Because begin() runs after the delay, a tween starts from where its target is then, not where it
// was on creation. Stopping only marks a record dead, and update() erases dead records after its
// loop. Tweens added during that loop wait in added_, so the list being walked does not move. The
// easing curves and the path function keep no state.
constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas with the same steepness, joined where each reaches 1. The first ends at t =
// 1/2.75, where 7.5625 * t * t is exactly 1 because 2.75 squared is 7.5625. The later ones dip to
// 0.75, 0.9375 and 0.984375, so each bounce is shallower than the one before.
float outBounce(float t) {
  const float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
}  // namespace

// Maps the linear fraction t to eased progress. Results may leave the range 0 to 1 in the Back
// curves, so callers must accept overshoot. The negated first test also turns NaN into 0.
float ease(Ease e, float t) {
  // Exact ends for every curve, so a finished tween sits exactly on its target.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  // With s the Back curves pass their end by about 10 percent. The two-sided curve halves its
  // output, so it needs the larger s2, whose overshoot of about 20 percent is halved to 10 again.
  const float s = 1.70158f, s2 = s * 1.525f;
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    // The second half mirrors the first: t = 0.25 gives 0.125 and t = 0.75 gives 0.875. The other
    // two-sided curves are built in the same way.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
    // The power alone would give 2^-10, about 0.001, at t = 0, so the exponential curves rely on
    // the exact ends returned above.
    case Ease::InExpo: return t == 0 ? 0 : std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo: return t == 1 ? 1 : 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    case Ease::InBack: return (s + 1) * t * t * t - s * t * t;
    case Ease::OutBack: return 1 + (s + 1) * std::pow(t - 1, 3.f) + s * std::pow(t - 1, 2.f);
    case Ease::InOutBack:
      return t < 0.5f ? (std::pow(2 * t, 2.f) * ((s2 + 1) * 2 * t - s2)) / 2
                      : (std::pow(2 * t - 2, 2.f) * ((s2 + 1) * (t * 2 - 2) + s2) + 2) / 2;
    case Ease::InBounce: return 1 - outBounce(1 - t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce:
      // Each half runs the bounce at double speed and half height, the first half mirrored. At t =
      // 0.25 outBounce(0.5) is about 0.766, which gives about 0.117.
      return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
  }
  return t;
}

// Names are case-sensitive, and an unknown one quietly becomes Linear.
Ease easeFromName(std::string_view name) {
  static constexpr std::pair<std::string_view, Ease> kNames[] = {
      {"linear", Ease::Linear},           {"easeInSine", Ease::InSine},
      {"easeOutSine", Ease::OutSine},     {"easeInOutSine", Ease::InOutSine},
      {"easeInQuad", Ease::InQuad},       {"easeOutQuad", Ease::OutQuad},
      {"easeInOutQuad", Ease::InOutQuad}, {"easeInCubic", Ease::InCubic},
      {"easeOutCubic", Ease::OutCubic},   {"easeInOutCubic", Ease::InOutCubic},
      {"easeInExpo", Ease::InExpo},       {"easeOutExpo", Ease::OutExpo},
      {"easeInOutExpo", Ease::InOutExpo}, {"easeInBack", Ease::InBack},
      {"easeOutBack", Ease::OutBack},     {"easeInOutBack", Ease::InOutBack},
      {"easeInBounce", Ease::InBounce},   {"easeOutBounce", Ease::OutBounce},
      {"easeInOutBounce", Ease::InOutBounce},
  };
  for (auto& [n, e] : kNames)
    if (n == name) return e;
  return Ease::Linear;
}

// A tween added from a callback during update() is first stepped by the next update, not by the
// running one. The id is copied out before the record is moved away.
TweenId TweenSystem::add(Tween t) {
  t.id = ++lastId_;
  TweenId id{t.id};
  (updating_ ? added_ : tweens_).push_back(std::move(t));
  return id;
}


// A tween of an object toward (or by) a vector; every object tween starts this way.
TweenId TweenSystem::addFor(Kind kind, Object& o, Vec3 to, TweenOptions opt) {
  Tween t{};
  t.kind = kind;
  t.target = &o;
  // Tells a tween whose object has gone, which must end, from one that never had an object and may
  // run on.
  t.hasTarget = true;
  t.opt = std::move(opt);
  t.to = to;
  return add(std::move(t));
}

TweenId TweenSystem::moveTo(Object& o, Vec3 target, TweenOptions opt) {
  return addFor(Kind::Move, o, target, std::move(opt));
}
TweenId TweenSystem::moveBy(Object& o, Vec3 amount, TweenOptions opt) {
  return addFor(Kind::MoveBy, o, amount, std::move(opt));
}
TweenId TweenSystem::scaleTo(Object& o, Vec3 target, TweenOptions opt) {
  return addFor(Kind::Scale, o, target, std::move(opt));
}
TweenId TweenSystem::rotateTo(Object& o, Vec3 euler, TweenOptions opt) {
  return addFor(Kind::Rotate, o, euler, std::move(opt));
}
// The amount is in whole turns: 0.5 on y is stored as 180 degrees.
TweenId TweenSystem::rotateBy(Object& o, Vec3 turns, TweenOptions opt) {
  return addFor(Kind::RotateBy, o, turns * 360.f, std::move(opt));
}
// The amount is the largest offset per axis, applied to either side of the start position.
TweenId TweenSystem::shakePosition(Object& o, Vec3 amount, TweenOptions opt) {
  return addFor(Kind::ShakePos, o, amount, std::move(opt));
}
TweenId TweenSystem::shakeScale(Object& o, Vec3 amount, TweenOptions opt) {
  return addFor(Kind::ShakeScale, o, amount, std::move(opt));
}
TweenId TweenSystem::shakeRotation(Object& o, Vec3 amount, TweenOptions opt) {
  return addFor(Kind::ShakeRot, o, amount, std::move(opt));
}
TweenId TweenSystem::lookTo(Object& o, Vec3 point, bool yAxisOnly, TweenOptions opt) {
  Tween t{};
  t.kind = Kind::LookTo;
  t.target = &o;
  t.hasTarget = true;
  t.opt = std::move(opt);
  t.to = point;
  // from1 serves as the yaw-only flag here, since this kind interpolates rotations and has no
  // start number to keep. begin() reads it.
  t.from1 = yAxisOnly ? 1.f : 0.f;
  return add(std::move(t));
}
// The source's object becomes the target, so update() can check that the object lives and still
// holds the source before touching the audio pointer.
TweenId TweenSystem::fadeAudio(AudioSource& s, float volume, float pitch, TweenOptions opt) {
  Tween t{};
  t.kind = Kind::Audio; t.target = &s.object(); t.audio = &s; t.hasTarget = true;
  t.opt = std::move(opt); t.to1 = volume; t.to2 = pitch;
  return add(std::move(t));
}
TweenId TweenSystem::valueTo(float from, float to, std::function<void(float)> fn, TweenOptions opt,
                             Object* owner) {
  Tween t{};
  // Without an owner the tween runs until it finishes or is stopped by id; stopAll() cannot reach
  // it.
  t.kind = Kind::Value; t.target = owner; t.hasTarget = owner != nullptr; t.opt = std::move(opt);
  t.from1 = from; t.to1 = to; t.fn = std::move(fn);
  return add(std::move(t));
}
TweenId TweenSystem::timer(Object& o, TweenOptions opt) {
  return addFor(Kind::Timer, o, {}, std::move(opt));
}

// Both lists are searched, because a tween started during the current update is still in added_.
// An unknown id does nothing.
void TweenSystem::stop(TweenId id) {
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list)
      if (t.id == id.id) t.dead = true;
}

void TweenSystem::stopAll(const Object& o) {
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list)
      if (t.hasTarget && t.target.get() == &o) t.dead = true;
}

// A tween whose target has been destroyed counts as ended at once, even before update() has marked
// it dead.
bool TweenSystem::running(TweenId id) const {
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list)
      if (t.id == id.id) return !t.dead && (!t.hasTarget || t.target);
  return false;
}

// The object is null only for a value tween without an owner. The other kinds use it unchecked and
// rely on the target test in update().
void TweenSystem::begin(Tween& t) {
  t.started = true;
  Object* o = t.target.get();
  switch (t.kind) {
    case Kind::Move:
    case Kind::ShakePos: t.from = t.opt.world ? o->worldPosition() : o->localPosition(); break;
    case Kind::MoveBy: t.lastOffset = {}; break;
    case Kind::Scale:
    case Kind::ShakeScale: t.from = o->localScale(); break;
    case Kind::Rotate:
      t.fromRot = t.opt.world ? o->worldRotation() : o->localRotation();
      t.toRot = Quat::euler(t.to);
      break;
    case Kind::RotateBy:
    case Kind::ShakeRot: t.fromRot = o->localRotation(); t.from = {}; break;
    // The end rotation is fixed here from the current positions, so later movement of the object
    // does not change where it turns.
    case Kind::LookTo: {
      t.fromRot = o->worldRotation();
      Vec3 dir = t.to - o->worldPosition();
      if (t.from1 > 0) {
        Vec3 e = t.fromRot.eulerAngles();
        // Yaw is measured from +z toward +x: a direction of (1, 0, 0) gives 90 degrees. Pitch and
        // roll keep their start values.
        float yaw = std::atan2(dir.x, dir.z) * kRadToDeg;
        t.toRot = Quat::euler(e.x, yaw, e.z);
      } else {
        t.toRot = Quat::lookRotation(dir);
      }
      break;
    }
    case Kind::Audio: t.from1 = t.audio->volume(); t.from2 = t.audio->pitch(); break;
    case Kind::Value:
    case Kind::Timer: break;
  }
}

// f is the eased progress and may overshoot, while raw is the plain fraction of the duration. Only
// the shakes use raw, so their fading does not depend on the easing curve.
void TweenSystem::apply(Tween& t, float f, float raw) {
  Object* o = t.target.get();
  switch (t.kind) {
    case Kind::Move: {
      Vec3 p = lerp(t.from, t.to, f);
      t.opt.world ? o->setWorldPosition(p) : o->setLocalPosition(p);
      break;
    }
    case Kind::MoveBy: {
      Vec3 off = t.to * f;
      // Only the change since the last step is added, so movement from elsewhere is kept. For an
      // amount of 10, progress 0.3 and then 0.5 moves the object by 3 and then 2.
      Vec3 step = off - t.lastOffset;
      t.lastOffset = off;
      // selfSpace wins over world, and each step follows the axes the object has at that moment.
      if (t.opt.selfSpace)
        o->translate(step, true);
      else if (t.opt.world)
        o->translate(step, false);
      else
        o->setLocalPosition(o->localPosition() + step);
      break;
    }
    case Kind::Scale: o->setLocalScale(lerp(t.from, t.to, f)); break;
    case Kind::Rotate: {
      Quat q = Quat::slerp(t.fromRot, t.toRot, f);
      t.opt.world ? o->setWorldRotation(q) : o->setLocalRotation(q);
      break;
    }
    case Kind::RotateBy: {
      // Whole turns dropped first, so six turns end on the very quaternion they began at.
      Vec3 a = t.to * f;
      a = {std::fmod(a.x, 360.f), std::fmod(a.y, 360.f), std::fmod(a.z, 360.f)};
      Quat r = Quat::axisAngle({0, 1, 0}, a.y) * Quat::axisAngle({1, 0, 0}, a.x) *
               Quat::axisAngle({0, 0, 1}, a.z);
      // The turn is always applied to the start rotation, so rounding does not build up, but any
      // rotation set elsewhere meanwhile is overwritten. The right side means the object's own
      // axes, the left side its parent's.
      o->setLocalRotation(t.opt.selfSpace ? t.fromRot * r : r * t.fromRot);
      break;
    }
    case Kind::ShakePos:
    case Kind::ShakeScale:
    case Kind::ShakeRot: {
      // Random offsets that die away over the duration; the start value comes back at the end.
      float fade = 1.f - raw;
      // Braces fix the order of the draws as x, y, z. An axis whose amount is 0 has an empty range
      // and uses up no random number.
      Vec3 off{random_.range(-t.to.x, t.to.x) * fade, random_.range(-t.to.y, t.to.y) * fade,
               random_.range(-t.to.z, t.to.z) * fade};
      // Reduced motion stills the shake but draws the same numbers: the random source is
      // shared, and what a later draw gives (a visitor, an oracle stick) must not change.
      if (reducedMotion_) off = {};
      if (t.kind == Kind::ShakePos) {
        Vec3 p = t.from + off;
        t.opt.world ? o->setWorldPosition(p) : o->setLocalPosition(p);
      } else if (t.kind == Kind::ShakeScale) {
        o->setLocalScale(t.from + off);
      } else {
        o->setLocalRotation(t.fromRot * Quat::euler(off));
      }
      break;
    }
    case Kind::LookTo: o->setWorldRotation(Quat::slerp(t.fromRot, t.toRot, f)); break;
    case Kind::Audio:
      t.audio->setVolume(lerp(t.from1, t.to1, f));
      t.audio->setPitch(lerp(t.from2, t.to2, f));
      break;
    case Kind::Value: if (t.fn) t.fn(lerp(t.from1, t.to1, f)); break;
    case Kind::Timer: break;
  }
}

// Runs once, when the duration is over, in place of the last apply().
void TweenSystem::finish(Tween& t) {
  // The end values themselves, not a lerp at 1 (which can miss by a rounding step).
  Object* o = t.target.get();
  switch (t.kind) {
    case Kind::Move: t.opt.world ? o->setWorldPosition(t.to) : o->setLocalPosition(t.to); break;
    case Kind::Scale: o->setLocalScale(t.to); break;
    case Kind::Rotate:
      t.opt.world ? o->setWorldRotation(t.toRot) : o->setLocalRotation(t.toRot);
      break;
    case Kind::LookTo: o->setWorldRotation(t.toRot); break;
    case Kind::Audio:
      t.audio->setVolume(t.to1);
      t.audio->setPitch(t.to2);
      break;
    case Kind::Value: if (t.fn) t.fn(t.to1); break;
    // Shakes put the start value back directly. Going through apply() would end at the same place
    // but take further numbers from the random source.
    case Kind::ShakePos: t.opt.world ? o->setWorldPosition(t.from) : o->setLocalPosition(t.from); break;
    case Kind::ShakeScale: o->setLocalScale(t.from); break;
    case Kind::ShakeRot: o->setLocalRotation(t.fromRot); break;
    // MoveBy gets the rest of its offset and RotateBy its full turn here; a timer has nothing to
    // write.
    default: apply(t, 1.f, 1.f); break;
  }
}

// An audio fade holds the source by pointer: it is gone once removed from its object.
static bool audioStillThere(const Object& o, const AudioSource* s) {
  // Only addresses are compared, so s may point to a source that has already been freed.
  for (auto& c : o.components())
    if (c.get() == s) return true;
  return false;
}

void TweenSystem::update(float dt) {
  updating_ = true;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    // This reference stays valid through callbacks because add() leaves tweens_ alone while
    // updating_ is set.
    Tween& t = tweens_[i];
    if (t.dead) continue;
    if ((t.hasTarget && !t.target) || (t.audio && !audioStillThere(*t.target, t.audio))) {
      t.dead = true;  // the target is gone: no callback
      continue;
    }
    // Frame steps are float: a hair of slack lets a 1 s tween end on the 60th frame.
    constexpr double kSlack = 1e-5;
    t.elapsed += dt;
    if (t.elapsed + kSlack < t.opt.delay) continue;
    if (!t.started) begin(t);
    // Time past the delay counts toward the tween: with a delay of 0.25 and steps of 0.1, the
    // third step starts it at 0.05. The slack can let a tween begin just before its delay is over,
    // hence the floor at zero.
    const double local = std::max(0.0, t.elapsed - t.opt.delay);
    // A duration of zero or less finishes in the same step it begins, which also keeps the
    // division below from dividing by zero.
    if (t.opt.duration <= 0 || local + kSlack >= t.opt.duration) {
      finish(t);
      // Set before the callback, so running() already reports false inside it.
      t.dead = true;
      // The callback may start tweens (they go to added_) or stop this one; move it out
      // first so a reallocation cannot pull the function from under its own feet.
      auto cb = std::move(t.opt.onComplete);
      if (cb) cb();
      continue;
    }
    float raw = static_cast<float>(local / t.opt.duration);
    apply(t, ease(t.opt.ease, raw), raw);
  }
  updating_ = false;
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.dead; }),
                tweens_.end());
  // New tweens join only after the loop and the erase, in the order they were started.
  for (auto& t : added_) tweens_.push_back(std::move(t));
  added_.clear();
}

// A Catmull-Rom curve through all the points. Each segment gets an equal share of percent whatever
// its length, so speed varies with the spacing. Two points give a straight line.
Vec3 pointOnPath(const std::vector<Vec3>& pts, float percent) {
  if (pts.empty()) return {};
  if (pts.size() == 1) return pts[0];
  percent = std::clamp(percent, 0.f, 1.f);
  const int n = static_cast<int>(pts.size()) - 1;  // segments
  float u = percent * static_cast<float>(n);
  // With 5 points, percent 0.6 gives u = 2.4, so segment 2 at t = 0.4. At percent 1, u equals n,
  // and the limit keeps the last segment with t = 1 instead of starting one that does not exist.
  int seg = std::min(static_cast<int>(std::floor(u)), n - 1);
  float t = u - static_cast<float>(seg);
  auto at = [&](int i) {
    // Mirror the ends so the curve starts and ends exactly on the first and last point.
    if (i < 0) return pts[0] + (pts[0] - pts[1]);
    if (i > n) return pts[static_cast<size_t>(n)] + (pts[static_cast<size_t>(n)] - pts[static_cast<size_t>(n - 1)]);
    return pts[static_cast<size_t>(i)];
  };
  Vec3 p0 = at(seg - 1), p1 = at(seg), p2 = at(seg + 1), p3 = at(seg + 2);
  float t2 = t * t, t3 = t2 * t;
  // At t = 0 this reduces to p1 and at t = 1 to p2, so neighbouring segments meet at the shared
  // point; p0 and p3 only shape the slope there.
  return (p1 * 2.f + (p2 - p0) * t + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * t2 +
          (p1 * 3.f - p0 - p2 * 3.f + p3) * t3) * 0.5f;
}

// Sets the position only; the object is not turned to follow the curve.
void putOnPath(Object& o, const std::vector<Vec3>& points, float percent) {
  o.setWorldPosition(pointOnPath(points, percent));
}

}  // namespace kv
