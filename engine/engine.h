// The engine of one running game: the scene tree, clocks, routines, tweens, input, the
// interface, resources, sound and the backends. Nothing here is global, so tests can run
// several engines side by side. One call of step() is one frame:
//
//   input -> interface and collider presses -> device service answers -> component updates
//   -> routines -> tweens -> scene loading -> late updates -> sound -> draw
//   -> end-of-frame routines -> present
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/render_backend.h"
#include "engine/resources/resources.h"
#include "engine/ui/ui.h"

namespace kv {

class Camera;

struct EngineConfig {
  std::filesystem::path contentDir;
  uint64_t seed = 1;
  bool logToStderr = true;
};

// An environment scene load in progress.
struct SceneLoad {
  std::string name;
  float progress = 0;   // 0..1 while loading
  bool done = false;
  bool found = true;    // false when no scene of that name exists (it loads as empty)
  int framesLeft = 0;
};

class Engine {
 public:
  using AudioFactory = std::function<std::unique_ptr<AudioDevice>(AudioMixer&, Log&)>;

  Engine(EngineConfig config, WallClock& clock, std::unique_ptr<Platform> platform,
         std::unique_ptr<RenderBackend> renderer = nullptr, AudioFactory audio = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  World& world() { return *world_; }
  Scheduler& routines() { return scheduler_; }
  TweenSystem& tweens() { return tweens_; }
  Input& input() { return input_; }
  UiSystem& ui() { return *ui_; }
  Resources& resources() { return *resources_; }
  AudioMixer& mixer() { return mixer_; }
  AudioDevice& audio() { return *audio_; }
  Log& log() { return log_; }
  Random& random() { return random_; }
  Platform& platform() { return *platform_; }
  RenderBackend& renderer() { return *renderer_; }
  // The backends may be handed over after the engine was made, between frames: a game can
  // be built while its window opens, the headless renderer it began with answering for
  // the screen's size meanwhile. The old sound device goes before the new one opens.
  void setRenderer(std::unique_ptr<RenderBackend> renderer);
  void setAudio(const AudioFactory& audio);
  // Frames whose picture would not change are not drawn (the renderer's skipUnchangedFrames,
  // kept across a change of renderer). The player's loop turns it on; scripts draw every
  // frame.
  void skipUnchangedFrames(bool on);
  // Whether the last step drew a frame (false: nothing visible had changed).
  bool frameDrawn() const { return renderer_->drewLastFrame(); }
  // Lets the sound device go and carries on with a silent one: a device that drains as it
  // closes does so while the rest of the game is taken down.
  void closeAudio();
  const WallClock& clock() const { return clock_; }

  // --- time ---
  double time() const { return playTime_; }          // play clock: scaled seconds since start
  double realTime() const { return realTime_; }      // unscaled seconds since start
  float deltaTime() const { return delta_; }         // scaled frame time
  float unscaledDeltaTime() const { return unscaledDelta_; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  uint64_t frameCount() const { return frames_; }

  // --- screen ---
  Vec2 screenSize() const;
  // The camera that picks scene objects: the active camera marked main with the highest
  // depth that draws to the screen.
  Camera* mainCamera() const;
  bool pointerOverUi() const { return input_.pointer().overUi; }

  // The game's language; the text renderer picks fonts by it (the CJK face differs for
  // Japanese, Korean and Chinese).
  const std::string& language() const { return language_; }
  void setLanguage(std::string l) { language_ = std::move(l); }

  // --- frame ---
  void step(double dt);

  // --- environment scenes ---
  // Starts loading a scene in single mode: when done, every root object that is not
  // persistent is destroyed and the scene's objects are built.
  std::shared_ptr<SceneLoad> loadScene(std::string name);
  bool loading() const;

  // --- app lifecycle ---
  void pause(bool paused);  // onApplicationPause on every component
  void quit();              // onApplicationQuit on every component, once

 private:
  void pointerToColliders();
  void advanceLoads();

  EngineConfig config_;
  WallClock& clock_;
  Log log_;
  Random random_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<RenderBackend> renderer_;
  AudioMixer mixer_;
  std::unique_ptr<AudioDevice> audio_;
  Scheduler scheduler_;
  TweenSystem tweens_;
  Input input_;
  std::unique_ptr<World> world_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<Resources> resources_;
  std::vector<std::shared_ptr<SceneLoad>> loads_;
  ObjRef pressedCollider_;
  double playTime_ = 0, realTime_ = 0;
  float delta_ = 0, unscaledDelta_ = 0, timeScale_ = 1;
  uint64_t frames_ = 0;
  bool quitDone_ = false;
  bool skipUnchanged_ = false;
  std::string language_ = "English";
};

}  // namespace kv
