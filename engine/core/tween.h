// Tweens: timed changes of an object's position, scale or rotation, shakes, look-at turns,
// audio fades and plain timers, each with a delay, a duration, an easing curve and a
// completion callback. Tweens run on scaled game time (they freeze while a scene loads)
// and die with their target without calling back.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/time.h"

namespace kv {

class AudioSource;

enum class Ease : uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

// The eased fraction for t in [0, 1].
float ease(Ease e, float t);
// "linear", "easeInOutSine", "easeOutBounce", ...; Linear for an unknown name.
Ease easeFromName(std::string_view name);

struct TweenId {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

struct TweenOptions {
  float delay = 0;
  float duration = 1;
  Ease ease = Ease::OutExpo;
  std::function<void()> onComplete;
  bool world = false;      // world coordinates instead of the parent's
  bool selfSpace = true;   // moveBy/rotateBy: along the object's own axes
};

class TweenSystem {
 public:
  explicit TweenSystem(Random& random) : random_(random) { tweens_.reserve(256); }

  TweenId moveTo(Object& o, Vec3 target, TweenOptions opt = {});
  TweenId moveBy(Object& o, Vec3 amount, TweenOptions opt = {});
  TweenId scaleTo(Object& o, Vec3 target, TweenOptions opt = {});
  TweenId rotateTo(Object& o, Vec3 eulerDeg, TweenOptions opt = {});
  // Turns by the given number of full turns about each axis (0.2 = 72 degrees).
  TweenId rotateBy(Object& o, Vec3 turns, TweenOptions opt = {});
  TweenId shakePosition(Object& o, Vec3 amount, TweenOptions opt = {});
  TweenId shakeScale(Object& o, Vec3 amount, TweenOptions opt = {});
  TweenId shakeRotation(Object& o, Vec3 amountDeg, TweenOptions opt = {});
  // Turns to face a world point; yAxisOnly keeps pitch and roll.
  TweenId lookTo(Object& o, Vec3 worldPoint, bool yAxisOnly, TweenOptions opt = {});
  // Fades the source's volume (and pitch) to the targets.
  TweenId fadeAudio(AudioSource& s, float volume, float pitch, TweenOptions opt = {});
  // Calls fn with the eased value from `from` to `to`; stops when owner dies (if given).
  TweenId valueTo(float from, float to, std::function<void(float)> fn, TweenOptions opt = {},
                  Object* owner = nullptr);
  // Nothing changes; onComplete runs at the end (a timer that dies with its object).
  TweenId timer(Object& o, TweenOptions opt = {});

  // For players who are unwell with motion: shakes keep their time and callbacks but move
  // nothing. Other tweens are left to the caller, who knows which motion is decoration.
  void setReducedMotion(bool on) { reducedMotion_ = on; }
  bool reducedMotion() const { return reducedMotion_; }

  void stop(TweenId id);
  void stopAll(const Object& o);
  bool running(TweenId id) const;
  size_t count() const { return tweens_.size() + added_.size(); }
  // Moves every tween on; called once per frame with the scaled frame time.
  void update(float dt);

 private:
  enum class Kind : uint8_t { Move, MoveBy, Scale, Rotate, RotateBy, ShakePos, ShakeScale, ShakeRot,
                              LookTo, Audio, Value, Timer };
  struct Tween {
    uint64_t id;
    Kind kind;
    ObjRef target;
    AudioSource* audio = nullptr;
    bool hasTarget;
    TweenOptions opt;
    Vec3 to;            // target value / amount
    Vec3 from;          // captured when the tween starts
    Quat fromRot, toRot;
    Vec3 lastOffset;    // moveBy: how far it has moved so far
    float from1 = 0, to1 = 0, from2 = 0, to2 = 0;
    std::function<void(float)> fn;
    double elapsed = 0;  // summed in double: sixty float steps of 1/60 fall short of 1
    bool started = false;
    bool dead = false;
  };
  TweenId add(Tween t);
  TweenId addFor(Kind kind, Object& o, Vec3 to, TweenOptions opt);
  void begin(Tween& t);
  void apply(Tween& t, float f, float raw);
  void finish(Tween& t);

  Random& random_;
  std::vector<Tween> tweens_, added_;
  uint64_t lastId_ = 0;
  bool updating_ = false;
  bool reducedMotion_ = false;
};

// A smooth path (centripetal-free Catmull-Rom) through the points, from the first to
// the last, for percent in [0, 1] (clamped).
Vec3 pointOnPath(const std::vector<Vec3>& points, float percent);
// Places the object on the path at percent (world coordinates).
void putOnPath(Object& o, const std::vector<Vec3>& points, float percent);

}  // namespace kv
