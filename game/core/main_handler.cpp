// The controller's binding to the scene, and the quit and pause handlers.
#include "game/core/main_handler.h"

#include "engine/engine.h"
#include "game/core/widgets.h"
#include "game/economy/fervor_bar_handler.h"

namespace kv::game {

// Ties the controller to the scene and lets go of it again. bind() looks up the audio source,
// clips and widgets by name, and has to run before startUp(), whose first tick pass already draws
// through those references. The tick routine holds a watch on life_, so ending that token tells a
// sleeping routine that the controller is gone. Quitting writes the time to the store; pausing
// writes nothing.
MainHandler::MainHandler(GameState& s, Prefs& p) : state(s), prefs(p) {
  // countdown() rewrites this buffer three times a pass, so room reserved up front spares the
  // short clock texts from regrowing it.
  scratch_.reserve(32);
}

MainHandler::~MainHandler() {
  life_.end();
}

void MainHandler::bind() {
  Engine& e = engine();
  // May stay null: payDonations() tests it before playing a sound.
  source = object().getComponent<AudioSource>();
  if (!source) e.log().warn("mainHandler: no audio source on the object; coin sounds stay silent");
  snd_coin_receive = e.resources().clip("snd_coin_receive");
  snd_coin_pay = e.resources().clip("snd_coin_pay");
  snd_coin_collect = e.resources().clip("snd_coin_collect");

  WidgetFinder w(e.world(), "mainHandler");
  coinsAvailable = w.find("coinsAvailable");
  coinsToCollect = w.find("coinsToCollect");
  coinsToCollectMax = w.find("coinsToCollectMax");
  fervorText = w.find("fervorText");
  fervorLevel = w.find("fervorLevel");
  fervorLevelNext = w.find("fervorLevelNext");
  nextlvlexpText = w.find("nextlvlexpText");
  btnCollect = w.find("btnCollect");
  btnPray = w.find("btnPray");
  btnOracle = w.find("btnOracle");
  btnAd = w.find("btnAd");
  timeBarPray = w.find("timeBarPray");
  timeBarDonation = w.find("timeBarDonation");
  timeBarOracle = w.find("timeBarOracle");
  timeLeftPray = w.find("timeLeftPray");
  timeLeftDonation = w.find("timeLeftDonation");
  timeLeftOracle = w.find("timeLeftOracle");
  panelUI = w.find("panelUI");
  coinImage = w.find("coinImage");
  coinText = w.find("coinText");
  coin = w.find("coin");
  msgBg = w.find("msgBg");
  msgText = w.find("msgText");
  tutorial = w.find("tutorial");
  cam1 = w.find("cam1");
  fervorBonusMultiplyText = w.find("fervorBonusMultiplyText");
  donationBonusMultiplyText = w.find("donationBonusMultiplyText");
  fervorTempText = w.find("fervorTempText");
  fervorPermText = w.find("fervorPermText");
  fervorBonusText = w.find("fervorBonusText");
  mantra = w.find("mantra");
  mantraText = w.find("mantraText");
  for (size_t i = 0; i < mantraplayicon.size(); ++i)
    mantraplayicon[i] = w.find("mantraplayicon" + std::to_string(i));
  menuOptions = w.find("menuOptions");
  noticePanel = w.find("noticePanel");
  noticeText = w.find("noticeText");
  noticeOk = w.find("noticeOk");
  gemsMenu = w.find("gemsMenu");
  gemsFound = w.find("gemsFound");
  gemsFoundMax = w.find("gemsFoundMax");
  visitor = w.find("visitor");
  visitorTitle = w.find("visitorTitle");
  visitorAvatar = w.find("visitorAvatar");
  visitorText = w.find("visitorText");
  visitorOk = w.find("visitorOk");
  btnTableUpgrade = w.find("btnTableUpgrade");
  btnSceneUpgrade = w.find("btnSceneUpgrade");
  btnDonationUpgrade = w.find("btnDonationUpgrade");
  btnGodraysUpgrade = w.find("btnGodraysUpgrade");
  helpPanelTitle = w.find("helpPanelTitle");
  helpPanelText1 = w.find("helpPanelText1");
  helpPanelText2 = w.find("helpPanelText2");
  txtFervorLevel = w.find("txtFervorLevel");
  txtPray = w.find("txtPray");
  txtOracle = w.find("txtOracle");
  txtCollect = w.find("txtCollect");
  txtFreeCoins = w.find("txtFreeCoins");
  // Instrument names start at 1 and mantra names at 0, so btnInstrument[0] holds "btnInstrument1"
  // while btnMantra[0] holds "btnMantra0".
  for (size_t i = 0; i < btnInstrument.size(); ++i)
    btnInstrument[i] = w.find("btnInstrument" + std::to_string(i + 1));
  for (size_t i = 0; i < btnMantra.size(); ++i)
    btnMantra[i] = w.find("btnMantra" + std::to_string(i));
  // Comes after the last find(), so that one log line covers every widget; add new lookups above
  // it.
  w.report(e.log());

  // The message box slides in to where the scene put it, however often it is shown.
  if (msgBg) msgRest_ = msgBg->localPosition();
}

void MainHandler::quitHandler() {
  saveDataI("player_time_quit", timeStamp());
}

void MainHandler::onApplicationPause(bool paused) {
  engine().log().info(paused ? "Paused" : "UnPaused");
}

// The token ends first: even a tick that resumed later would find its watch expired and return
// before touching a member.
void MainHandler::onDestroy() {
  life_.end();
  if (tick_) engine().routines().stop(tick_);
}

// Looked up afresh on each call, because Game::launch attaches the bar's component only after
// bind() has run. Null when the object or its component is missing, so callers must check.
FervorBarHandler* MainHandler::fervorBarHandler() const {
  Object* bar = engine().world().find("fervorBar3");
  return bar ? bar->getComponent<FervorBarHandler>() : nullptr;
}

}  // namespace kv::game
