// The rewarded video, once an hour: the game's side of the ad service. At start-up it
// initialises the service and loads the ad unit once; confirming the offer panel starts
// the video, the hour counting from that moment whatever comes of it; a video watched to
// the end pays (level + 1) x 5 coins. Every answer of the service is written to the log.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/platform/ad_service.h"
#include "game/ads/ad_settings.h"

namespace kv::game {

class MainHandler;
class ClickEventHandler;
struct GameState;

class AdHandler : public Component {
 public:
  AdHandler(GameState& state, AdSettings settings);
  ~AdHandler() override;

  ObjRef adMenu;       // the offer panel
  ObjRef btnAd;        // the ad button of the main menu
  ObjRef main;         // the object carrying MainHandler
  bool showAd = true;  // a show is expected; cleared once a reward was paid
  std::string _androidAdUnitId;
  std::string _iOSAdUnitId;  // kept for an iOS build; never selected
  std::string _adUnitId;     // the unit in use: always the Android one
  std::string gameId;        // the ad network's identifier for this game

  // Finds its widgets and binds the offer panel's buttons and the ad button.
  void bind();
  // The start-up: picks the unit and initialises the service (or loads at once if it is
  // initialised already).
  void InitializeAds();
  void LoadAd();
  // The offer panel's confirm button.
  void ShowRewardedAd();

  // --- the service's answers ---
  void OnInitializationComplete();
  void OnInitializationFailed(AdInitError error, std::string_view message);
  void OnAdLoaded(std::string_view adUnitId);
  void OnAdFailedToLoad(std::string_view adUnitId, AdLoadError error, std::string_view message);
  void OnShowFailure(std::string_view adUnitId, AdShowError error, std::string_view message);
  void OnShowComplete(std::string_view adUnitId, AdShowCompletion completion);

  void onDestroy() override;
  std::string_view typeName() const override { return "AdHandler"; }

 private:
  class Listener;
  MainHandler* MH() const;
  AdService& service();

  GameState& state_;
  std::shared_ptr<Listener> listener_;  // what the service calls back; gone with this
};

}  // namespace kv::game
