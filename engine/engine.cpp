// One frame of the engine, in the order the header describes.
#include "engine/engine.h"

#include "engine/physics/physics.h"
#include "engine/render/components.h"

namespace kv {

Engine::Engine(EngineConfig config, WallClock& clock, std::unique_ptr<Platform> platform,
               std::unique_ptr<RenderBackend> renderer, AudioFactory audio)
    : config_(std::move(config)),
      clock_(clock),
      log_(config_.logToStderr),
      random_(config_.seed),
      platform_(std::move(platform)),
      renderer_(renderer ? std::move(renderer) : std::make_unique<HeadlessRenderBackend>()),
      scheduler_(&log_),
      tweens_(random_) {
  log_.attachFile(platform_->dataDir() / "kovaluna.log");
  if (audio) audio_ = audio(mixer_, log_);
  if (!audio_) audio_ = std::make_unique<HeadlessAudioDevice>(mixer_);
  world_ = std::make_unique<World>(this);
  ui_ = std::make_unique<UiSystem>(*world_);
  resources_ = std::make_unique<Resources>(*this, config_.contentDir);
  platform_->attach(*this);
}

Engine::~Engine() {
  // Components may reach the engine from onDestroy: tear the world down first.
  world_->destroyAll();
  mixer_.stopAll();
}

void Engine::setRenderer(std::unique_ptr<RenderBackend> renderer) {
  if (!renderer) return;
  renderer_ = std::move(renderer);
  renderer_->skipUnchangedFrames(skipUnchanged_);
}

void Engine::skipUnchangedFrames(bool on) {
  skipUnchanged_ = on;
  renderer_->skipUnchangedFrames(on);
}

void Engine::setAudio(const AudioFactory& audio) {
  if (!audio) return;
  audio_.reset();
  audio_ = audio(mixer_, log_);
  if (!audio_) audio_ = std::make_unique<HeadlessAudioDevice>(mixer_);
}

void Engine::closeAudio() {
  audio_.reset();
  audio_ = std::make_unique<HeadlessAudioDevice>(mixer_);
}

Vec2 Engine::screenSize() const {
  return {static_cast<float>(renderer_->width()), static_cast<float>(renderer_->height())};
}

Camera* Engine::mainCamera() const {
  Camera* best = nullptr;
  world_->forEach<Camera>([&](Camera& c) {
    if (!c.isMain || c.targetTexture) return;
    if (!best || c.depth > best->depth) best = &c;
  });
  return best;
}

void Engine::step(double dt) {
  if (dt < 0) dt = 0;
  unscaledDelta_ = static_cast<float>(dt);
  delta_ = static_cast<float>(dt * timeScale_);
  realTime_ += dt;
  playTime_ += dt * timeScale_;
  // Waits begun during this frame's updates are measured from this frame's time.
  scheduler_.beginFrame(playTime_, realTime_);

  input_.beginFrame();
  ui_->layoutAll();
  PointerState& p = input_.mutablePointer();
  p.overUi = ui_->overUi(p.position);
  ui_->pointer(p.pressed, p.held, p.released, p.position, p.delta);
  pointerToColliders();
  // Device services answer between frames, as a phone's would.
  platform_->runPosted();

  world_->update();
  scheduler_.resumeFrame(playTime_, realTime_);
  tweens_.update(delta_);
  advanceLoads();
  world_->lateUpdate();
  audio_->frame(dt);

  ui_->layoutAll();
  renderer_->render(*world_);
  scheduler_.resumeEndOfFrame();
  renderer_->present();
  world_->endFrame();
  ++frames_;
}

// A press that begins on a collider and is released over the same collider is a tap on
// that object (hidden gems answer taps this way).
void Engine::pointerToColliders() {
  const PointerState& p = input_.pointer();
  if (!p.pressed && !p.released) return;
  Camera* cam = mainCamera();
  if (!cam) return;
  auto hit = raycast(*world_, cam->screenPointToRay(p.position), cam->farClip);
  Object* obj = hit ? hit->object : nullptr;
  // The release of an earlier press first: a quick double tap brings the first release
  // and the second press in the same frame.
  if (p.released) {
    Object* began = pressedCollider_.get();
    pressedCollider_ = nullptr;
    if (began && began == obj) {
      std::vector<Component*> targets;
      for (auto& c : obj->components()) targets.push_back(c.get());
      for (Component* c : targets)
        if (c->isActiveAndEnabled()) c->onPointerUpAsButton();
    }
  }
  if (p.pressed) pressedCollider_ = obj;
}

std::shared_ptr<SceneLoad> Engine::loadScene(std::string name) {
  auto load = std::make_shared<SceneLoad>();
  load->name = std::move(name);
  load->found = resources_->hasScene(load->name);
  // A few frames of visible progress, as a streamed load would show.
  load->framesLeft = 6;
  loads_.push_back(load);
  return load;
}

bool Engine::loading() const {
  for (auto& l : loads_)
    if (!l->done) return true;
  return false;
}

void Engine::advanceLoads() {
  for (size_t i = 0; i < loads_.size(); ++i) {
    auto load = loads_[i];
    if (load->done) continue;
    if (--load->framesLeft > 0) {
      load->progress = std::min(0.9f, load->progress + 0.18f);
      continue;
    }
    world_->destroyNonPersistent();
    if (const auto* build = resources_->scene(load->name)) {
      World::BuildScope scope(*world_);
      (*build)(*this);
    } else {
      log_.warn("no environment scene named \"" + load->name + "\"; nothing was built around the altar");
    }
    load->progress = 1.f;
    load->done = true;
  }
  std::erase_if(loads_, [](const auto& l) { return l->done && l.use_count() == 1; });
}

void Engine::pause(bool paused) {
  std::vector<Component*> all;
  world_->forEach<Component>([&](Component& c) { all.push_back(&c); });
  for (Component* c : all) c->onApplicationPause(paused);
}

void Engine::quit() {
  if (quitDone_) return;
  quitDone_ = true;
  std::vector<Component*> all;
  world_->forEach<Component>([&](Component& c) { all.push_back(&c); });
  for (Component* c : all) c->onApplicationQuit();
}

}  // namespace kv
