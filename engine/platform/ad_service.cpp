// Error names for the log, and the scripted ad service.
#include "engine/platform/ad_service.h"

#include <algorithm>

#include "engine/engine.h"

namespace kv {

// Turns ad error and completion values into fixed log names, and plays out ad requests from one
// preset answer. Each request updates the service's state during the call itself, then posts a
// closure that gives the listener its answer when the platform's queue next runs. Initialising
// lets loads succeed, and a successful load lets that unit be shown, so the three must come in
// that order. The engine has to be attached first, because each request reaches the queue through
// it.
std::string_view adErrorName(AdInitError e) {
  switch (e) {
    case AdInitError::Unknown:
      return "UNKNOWN";
    case AdInitError::InternalError:
      return "INTERNAL_ERROR";
    case AdInitError::InvalidArgument:
      return "INVALID_ARGUMENT";
    case AdInitError::AdBlockerDetected:
      return "AD_BLOCKER_DETECTED";
  }
  // The switch has no default, so a compiler can warn when an enumerator is left out. This return
  // serves a value outside the enumeration.
  return "UNKNOWN";
}

std::string_view adErrorName(AdLoadError e) {
  switch (e) {
    case AdLoadError::Unknown:
      return "UNKNOWN";
    case AdLoadError::Initialization:
      return "INITIALIZE_FAILED";
    case AdLoadError::Internal:
      return "INTERNAL_ERROR";
    case AdLoadError::InvalidArgument:
      return "INVALID_ARGUMENT";
    case AdLoadError::NoFill:
      return "NO_FILL";
    case AdLoadError::Timeout:
      return "TIMEOUT";
  }
  return "UNKNOWN";
}

std::string_view adErrorName(AdShowError e) {
  switch (e) {
    case AdShowError::Unknown:
      return "UNKNOWN";
    case AdShowError::NotInitialized:
      return "NOT_INITIALIZED";
    case AdShowError::NotReady:
      return "NOT_READY";
    case AdShowError::VideoPlayerError:
      return "VIDEO_PLAYER_ERROR";
    case AdShowError::InvalidArgument:
      return "INVALID_ARGUMENT";
    case AdShowError::NoConnection:
      return "NO_CONNECTION";
    case AdShowError::AlreadyShowing:
      return "ALREADY_SHOWING";
    case AdShowError::Internal:
      return "INTERNAL_ERROR";
    case AdShowError::Timeout:
      return "TIMEOUT";
  }
  return "UNKNOWN";
}

std::string_view adCompletionName(AdShowCompletion c) {
  switch (c) {
    case AdShowCompletion::Completed:
      return "COMPLETED";
    case AdShowCompletion::Skipped:
      return "SKIPPED";
    case AdShowCompletion::Unknown:
      return "UNKNOWN";
  }
  return "UNKNOWN";
}

// Matches the whole word, case included. On an unknown word it returns false and leaves `out` as
// it was, so a caller's earlier value survives.
bool parseScriptedAdResult(std::string_view word, ScriptedAdResult& out) {
  static constexpr std::pair<std::string_view, ScriptedAdResult> kWords[] = {
      {"completed", ScriptedAdResult::Completed},    {"skipped", ScriptedAdResult::Skipped},
      {"init-failed", ScriptedAdResult::InitFailed}, {"load-failed", ScriptedAdResult::LoadFailed},
      {"show-failed", ScriptedAdResult::ShowFailed}, {"other-unit", ScriptedAdResult::OtherUnit},
  };
  for (auto& [w, r] : kWords)
    if (w == word) {
      out = r;
      return true;
    }
  return false;
}

void ScriptedAdService::initialize(std::string gameId, bool /*testMode*/,
                                   std::weak_ptr<AdInitListener> listener) {
  ++initCalls_;
  gameId_ = std::move(gameId);
  const bool fails = result_ == ScriptedAdResult::InitFailed;
  // Set during the call, not when the answer arrives, so a load made right after this one already
  // passes. A scripted failure does not undo an earlier success.
  if (!fails) initialized_ = true;
  // The outcome is captured by value: changing the scripted result after the request does not
  // alter an answer already queued.
  engine_->platform().post([listener, fails] {
    auto l = listener.lock();
    if (!l) return;
    if (fails)
      l->onInitializationFailed(AdInitError::InternalError, "the script said initialisation fails");
    else
      l->onInitializationComplete();
  });
}

void ScriptedAdService::load(std::string unit, std::weak_ptr<AdLoadListener> listener) {
  ++loadCalls_;
  // Loading before initialisation fails whatever the script says, and the reason chosen below is
  // then Initialization rather than NoFill.
  const bool fails = result_ == ScriptedAdResult::LoadFailed || !initialized_;
  const AdLoadError why = initialized_ ? AdLoadError::NoFill : AdLoadError::Initialization;
  // The name is copied here because the capture below moves it away; the two steps cannot be
  // swapped.
  if (!fails) loaded_.push_back(unit);
  engine_->platform().post([listener, unit = std::move(unit), fails, why] {
    auto l = listener.lock();
    if (!l) return;
    if (fails)
      l->onAdFailedToLoad(unit, why, "the script said loading fails");
    else
      l->onAdLoaded(unit);
  });
}

void ScriptedAdService::show(std::string unit, std::weak_ptr<AdShowListener> listener) {
  ++showCalls_;
  const ScriptedAdResult r = result_;
  // Looked up before the capture moves `unit` out. It reflects the loads made up to this call, not
  // up to the moment the answer runs.
  const bool ready = std::find(loaded_.begin(), loaded_.end(), unit) != loaded_.end();
  const AdShowError why = !initialized_ ? AdShowError::NotInitialized : AdShowError::NotReady;
  engine_->platform().post([listener, unit = std::move(unit), r, ready, why] {
    auto l = listener.lock();
    if (!l) return;
    if (r == ScriptedAdResult::ShowFailed || !ready) {
      l->onShowFailure(unit, why,
                       ready ? "the script said showing fails" : "the ad unit is not loaded");
      return;
    }
    l->onShowStart(unit);
    // Results that concern other requests end in the default. For example, a unit loaded under
    // Completed and shown after the script changed to LoadFailed still completes.
    switch (r) {
      case ScriptedAdResult::Skipped:
        l->onShowComplete(unit, AdShowCompletion::Skipped);
        break;
      case ScriptedAdResult::OtherUnit:
        // For unit "a" the start names "a" but the completion names "a_other", which lets a test
        // see whether the game compares the unit it gets back.
        l->onShowComplete(unit + "_other", AdShowCompletion::Completed);
        break;
      default:
        l->onShowComplete(unit, AdShowCompletion::Completed);
        break;
    }
  });
}

}  // namespace kv
