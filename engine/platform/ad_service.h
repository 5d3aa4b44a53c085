// The rewarded-video advertising service: initialise, load an ad unit, show it, each
// answered through a listener on the game's thread. Two implementations: a scripted one
// that answers as told (tests and the script driver), and on the desktop, where no ad
// network is reachable, a local "house" video (engine/desktop/house_ad_service.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class Engine;
class Platform;

// Why initialisation failed.
enum class AdInitError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
// Why an ad unit did not load.
enum class AdLoadError { Unknown, Initialization, Internal, InvalidArgument, NoFill, Timeout };
// Why an ad could not be shown.
enum class AdShowError {
  Unknown,
  NotInitialized,
  NotReady,
  VideoPlayerError,
  InvalidArgument,
  NoConnection,
  AlreadyShowing,
  Internal,
  Timeout
};
// How a shown ad ended: watched to the end, skipped, or the service could not tell.
enum class AdShowCompletion { Completed, Skipped, Unknown };

// The names the log lines use ("NO_FILL", "SKIPPED", ...), as ad services spell them.
std::string_view adErrorName(AdInitError e);
std::string_view adErrorName(AdLoadError e);
std::string_view adErrorName(AdShowError e);
std::string_view adCompletionName(AdShowCompletion c);

class AdInitListener {
 public:
  virtual ~AdInitListener() = default;
  virtual void onInitializationComplete() = 0;
  virtual void onInitializationFailed(AdInitError error, std::string_view message) = 0;
};

class AdLoadListener {
 public:
  virtual ~AdLoadListener() = default;
  virtual void onAdLoaded(std::string_view unit) = 0;
  virtual void onAdFailedToLoad(std::string_view unit, AdLoadError error,
                                std::string_view message) = 0;
};

class AdShowListener {
 public:
  virtual ~AdShowListener() = default;
  virtual void onShowFailure(std::string_view unit, AdShowError error,
                             std::string_view message) = 0;
  virtual void onShowStart(std::string_view unit) = 0;
  virtual void onShowClick(std::string_view unit) = 0;
  virtual void onShowComplete(std::string_view unit, AdShowCompletion completion) = 0;
};

// A listener is held weakly: one that is gone by the time its answer comes hears nothing.
// Every answer arrives on the game's thread in a later frame, never inside the call.
class AdService {
 public:
  virtual ~AdService() = default;
  // Called once when the engine that runs the game exists.
  virtual void attach(Engine& engine) { engine_ = &engine; }

  virtual bool isInitialized() const = 0;
  virtual void initialize(std::string gameId, bool testMode,
                          std::weak_ptr<AdInitListener> listener) = 0;
  virtual void load(std::string unit, std::weak_ptr<AdLoadListener> listener) = 0;
  virtual void show(std::string unit, std::weak_ptr<AdShowListener> listener) = 0;

 protected:
  Engine* engine_ = nullptr;  // not owned; outlives the service's use
};

// What the scripted service answers; one answer stands until another is given.
enum class ScriptedAdResult { Completed, Skipped, InitFailed, LoadFailed, ShowFailed, OtherUnit };
// "completed", "skipped", "init-failed", "load-failed", "show-failed", "other-unit".
bool parseScriptedAdResult(std::string_view word, ScriptedAdResult& out);

// Answers in the frame after each request, as told: a failure where the answer names one,
// else success; a shown ad ends completed, skipped, or completed for another unit. As a
// real service would, it refuses to show before it is initialised or the unit loaded.
class ScriptedAdService final : public AdService {
 public:
  void setResult(ScriptedAdResult r) { result_ = r; }
  ScriptedAdResult result() const { return result_; }
  // How many times each request was made (tests check the game asks as it should).
  int initializeCalls() const { return initCalls_; }
  int loadCalls() const { return loadCalls_; }
  int showCalls() const { return showCalls_; }
  const std::string& lastGameId() const { return gameId_; }

  bool isInitialized() const override { return initialized_; }
  void initialize(std::string gameId, bool testMode,
                  std::weak_ptr<AdInitListener> listener) override;
  void load(std::string unit, std::weak_ptr<AdLoadListener> listener) override;
  void show(std::string unit, std::weak_ptr<AdShowListener> listener) override;

 private:
  ScriptedAdResult result_ = ScriptedAdResult::Completed;
  bool initialized_ = false;
  std::vector<std::string> loaded_;
  int initCalls_ = 0, loadCalls_ = 0, showCalls_ = 0;
  std::string gameId_;
};

}  // namespace kv
