// The flame's wavering: a handful of sines of the play clock, no state kept between frames.
#include "art/models/candles/candle_flicker.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/render/components.h"

namespace kv::art::models {

void CandleFlicker::awake() {
  light_ = object().getComponentInChildren<Light>();
  if (light_ && baseIntensity <= 0) baseIntensity = light_->intensity;
}

void CandleFlicker::update() {
  const float t = static_cast<float>(engine().time()) + phase;
  // Slow breathing, a quicker tremble, and now and then a gust.
  const float breath = std::sin(t * 2.3f) * 0.5f + std::sin(t * 3.7f + 1.3f) * 0.5f;
  const float tremble = std::sin(t * 17.f) * std::sin(t * 11.3f + 0.7f);
  const float gust = std::pow(std::max(0.f, std::sin(t * 0.61f + 2.f)), 12.f);
  const float stretch = 1 + 0.06f * breath + 0.04f * tremble + 0.12f * gust;
  const float width = 1 - 0.03f * breath + 0.03f * tremble;
  Object& o = object();
  o.setLocalScale({baseScale.x * width, baseScale.y * stretch, baseScale.z * width});
  o.setLocalRotation(
      Quat::euler(3.f * std::sin(t * 1.9f) + 6.f * gust, 0, 3.f * std::sin(t * 2.7f)));
  if (light_)
    light_->intensity = baseIntensity * (0.88f + 0.08f * breath + 0.05f * tremble + 0.1f * gust);
}

}  // namespace kv::art::models
