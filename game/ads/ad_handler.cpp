// The ad flow in the order it happens: start-up, loading, showing, the reward.
#include "game/ads/ad_handler.h"

#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "game/core/game_state.h"
#include "game/core/main_handler.h"
#include "game/core/widgets.h"
#include "game/interaction/click_event_handler.h"

namespace kv::game {

// The service holds its listeners weakly; this one forwards to the handler while it lives.
class AdHandler::Listener final : public AdInitListener,
                                  public AdLoadListener,
                                  public AdShowListener {
 public:
  // Keeps a plain reference to the handler, so the listener must not be used once the handler is
  // gone.
  explicit Listener(AdHandler& h) : h_(h) {}
  void onInitializationComplete() override { h_.OnInitializationComplete(); }
  void onInitializationFailed(AdInitError e, std::string_view m) override {
    h_.OnInitializationFailed(e, m);
  }
  void onAdLoaded(std::string_view unit) override { h_.OnAdLoaded(unit); }
  void onAdFailedToLoad(std::string_view unit, AdLoadError e, std::string_view m) override {
    h_.OnAdFailedToLoad(unit, e, m);
  }
  void onShowFailure(std::string_view unit, AdShowError e, std::string_view m) override {
    h_.OnShowFailure(unit, e, m);
  }
  void onShowStart(std::string_view) override {}  // nothing to do until it ends
  void onShowClick(std::string_view) override {}
  void onShowComplete(std::string_view unit, AdShowCompletion c) override {
    h_.OnShowComplete(unit, c);
  }

 private:
  AdHandler& h_;
};

// Handing *this to the listener here is fine because the listener only stores the reference.
// _adUnitId stays empty until InitializeAds picks the unit.
AdHandler::AdHandler(GameState& state, AdSettings settings)
    : _androidAdUnitId(std::move(settings.androidAdUnitId)),
      _iOSAdUnitId(std::move(settings.iosAdUnitId)),
      gameId(std::move(settings.gameId)),
      state_(state),
      listener_(std::make_shared<Listener>(*this)) {}

// Resetting again after onDestroy does nothing, so either may run first.
AdHandler::~AdHandler() {
  listener_.reset();
}

// Dropping the one strong reference held here ends the callbacks: the service's weak reference
// then finds no listener.
void AdHandler::onDestroy() {
  listener_.reset();
}

// Looked up on each call, and null when main is unset or carries no MainHandler, so callers test
// the result.
MainHandler* AdHandler::MH() const {
  return main ? main->getComponent<MainHandler>() : nullptr;
}

AdService& AdHandler::service() {
  return engine().platform().ads();
}

// Needs the scene's objects in place, because widgets are found by name. A button that is missing
// is left unwired.
void AdHandler::bind() {
  World& w = engine().world();
  WidgetFinder find(w, "adHandler");
  adMenu = find.find("adMenu");
  btnAd = find.find("btnAd");
  main = find.find("mainHandler");
  find.report(engine().log());

  auto wire = [&w](std::string_view name, Button::Listener action) {
    if (Object* o = w.find(name))
      if (auto* b = o->getComponent<Button>()) {
        // Clearing first lets bind run again without one press firing the action twice.
        b->clearListeners();
        b->addListener(std::move(action));
      }
  };
  // Each press finds its controller afresh: a press never reaches one that is gone.
  wire("btnAd", [&w] {
    // w is itself a reference, so capturing it by reference reaches the world and not a local of
    // bind, and the stored action still works after bind returns.
    if (Object* o = w.find("clickEventHandler"))
      if (auto* ceh = o->getComponent<ClickEventHandler>()) ceh->showAd();
  });
  wire("btnShowAd", [this] { ShowRewardedAd(); });
  wire("btnCloseAd", [this] {
    if (MainHandler* mh = MH(); mh && adMenu) mh->ClosePanel(*adMenu);
  });
}

void AdHandler::InitializeAds() {
  // Set before either branch, since LoadAd reads it at once or later from
  // OnInitializationComplete, and OnShowComplete compares against it.
  _adUnitId = _androidAdUnitId;
  Log& log = engine().log();
  if (service().isInitialized()) {
    log.info("Already Initialized loading an ad...");
    LoadAd();
    return;
  }
  log.info("Initializing...");
  // The answer comes back through the listener: success leads to LoadAd, failure only to a log
  // line.
  service().initialize(gameId, false, listener_);
}

void AdHandler::OnInitializationComplete() {
  engine().log().info("Init Success");
  LoadAd();
}

void AdHandler::OnInitializationFailed(AdInitError error, std::string_view message) {
  engine().log().info("Error Initialization Failed: " + std::string(adErrorName(error)) + " - " +
                      std::string(message));
}

// Returns before the ad is there; the outcome arrives in OnAdLoaded or OnAdFailedToLoad.
void AdHandler::LoadAd() {
  engine().log().info("Loading Ad: " + _adUnitId);
  service().load(_adUnitId, listener_);
}

void AdHandler::OnAdLoaded(std::string_view adUnitId) {
  engine().log().info("Ad Loaded: " + std::string(adUnitId));
}

void AdHandler::OnAdFailedToLoad(std::string_view adUnitId, AdLoadError error,
                                 std::string_view message) {
  engine().log().info("Error loading Ad Unit " + std::string(adUnitId) + ": " +
                      std::string(adErrorName(error)) + " - " + std::string(message));
}

void AdHandler::ShowRewardedAd() {
  MainHandler* mh = MH();
  if (adMenu) engine().routines().start(MainHandler::ClosePanelDelayRoutine(*adMenu), adMenu.get());
  setShown(btnAd, false);
  // The hour counts from the start of the video, whatever comes of it.
  if (mh) {
    // The clock is read once so that the saved key and the state in memory hold the same moment.
    const int32_t now = mh->timeStamp();
    mh->saveDataI("game_last_ad", now);
    state_.game_last_ad = now;
  }
  // Must be set before show, because OnShowComplete pays only while it is set.
  showAd = true;
  service().show(_adUnitId, listener_);
  engine().log().info("showing " + _adUnitId);
}

// Pays only for an expected show of the unit in use that ran to its end. Level 3 gives (3 + 1) x 5
// = 20 coins, the same sum ClickEventHandler::showAd offers as 3 x 5 + 5.
void AdHandler::OnShowComplete(std::string_view adUnitId, AdShowCompletion completion) {
  if (!showAd || adUnitId != _adUnitId || completion != AdShowCompletion::Completed) {
    engine().log().info("Ad Unit " + std::string(adUnitId) + " ended " +
                        std::string(adCompletionName(completion)) + "; no reward");
    return;
  }
  engine().log().info("Rewarded Ad Completed");
  if (MainHandler* mh = MH())
    mh->collectCoin(static_cast<float>((state_.player_fervor_level + 1) * 5));
  setShown(btnAd, false);
  // Cleared after paying, so a second completion report for the same show takes the no-reward
  // branch.
  showAd = false;
}

// Only logs: the saved time from ShowRewardedAd stands, so a failed show uses up the hour too.
void AdHandler::OnShowFailure(std::string_view adUnitId, AdShowError error,
                              std::string_view message) {
  engine().log().info("Error showing Ad Unit " + std::string(adUnitId) + ": " +
                      std::string(adErrorName(error)) + " - " + std::string(message));
}

}  // namespace kv::game
