// The desktop's rewarded video: no ad network is reachable from here, so the "ad" is the
// game's own short film, played full screen over the game with a countdown and a skip
// button. It answers as a network would: initialised and loaded at once, and a show that
// ends completed when the countdown ran out, skipped when the player skipped.
#pragma once

#include <set>
#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/platform/ad_service.h"

namespace kv {

struct HouseAdSettings {
  float seconds = 15;                         // how long the film runs
  std::string filmPrefab = "ad_house_video";  // the film itself, a widget the art makes
};

class HouseAdService final : public AdService {
 public:
  explicit HouseAdService(HouseAdSettings settings = {}) : settings_(std::move(settings)) {}
  ~HouseAdService() override;

  bool isInitialized() const override { return initialized_; }
  void initialize(std::string gameId, bool testMode,
                  std::weak_ptr<AdInitListener> listener) override;
  void load(std::string unit, std::weak_ptr<AdLoadListener> listener) override;
  void show(std::string unit, std::weak_ptr<AdShowListener> listener) override;

  bool showing() const { return static_cast<bool>(overlay_); }
  // The player's skip (the skip button does this).
  void skip();

 private:
  Routine play(std::string unit);
  void finish(AdShowCompletion how);

  HouseAdSettings settings_;
  bool initialized_ = false;
  std::set<std::string> loaded_;
  ObjRef overlay_;
  ObjRef countdown_;
  RoutineHandle playing_;
  std::string unit_;
  std::weak_ptr<AdShowListener> listener_;
};

}  // namespace kv
