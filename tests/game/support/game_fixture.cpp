// The game test fixture and its small scene.
#include "tests/game/support/game_fixture.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/render/components.h"
#include "engine/ui/ui.h"
#include "game/core/slot_lists.h"

namespace kv::test {

namespace {

Object& widget(World& w, std::string name, Object* parent) {
  Object& o = w.create(std::move(name), parent);
  o.addComponent<RectTransform>();
  return o;
}

Object& label(World& w, std::string name, Object* parent, std::string text = {}) {
  Object& o = widget(w, std::move(name), parent);
  o.addComponent<Label>().text = std::move(text);
  return o;
}

Object& image(World& w, std::string name, Object* parent, bool bar = false) {
  Object& o = widget(w, std::move(name), parent);
  auto& img = o.addComponent<Image>();
  if (bar) img.fillMethod = Image::Fill::Horizontal;
  return o;
}

// A button with its caption on a child label, as the scene builds them.
Object& button(World& w, std::string name, Object* parent, std::string caption = {}) {
  Object& o = image(w, std::move(name), parent);
  o.addComponent<Button>();
  // Read back from the object, as name was moved from above: btnNext gets a label called
  // btnNextCaption.
  if (caption.empty()) caption = o.name() + "Caption";
  label(w, std::move(caption), &o);
  return o;
}

Object& root(World& w, std::string name) {
  Object& o = w.create(std::move(name));
  o.setPersistent(true);
  return o;
}

}  // namespace

// Parents are made before their children, and a panel that starts hidden is switched off alone:
// its children stay active in themselves, so showing the panel shows them too. Objects are found
// by these names, so a renamed one is missed by its lookups.
void buildFixtureScene(Engine& e) {
  World& w = e.world();
  root(w, "mainHandler").addComponent<AudioSource>();
  root(w, "changeSceneHandler");
  root(w, "godRays");
  root(w, "mantraAudioSource").addComponent<AudioSource>().loop = true;
  Object& cam = root(w, "cam1");
  cam.addComponent<Camera>();
  cam.setLocalPosition({0, 2.5f, -5});

  // Every slot of the largest table, so tests can take slots away by deactivating them.
  Object& table = root(w, "table");
  for (const char* slot :
       {"mainStatue1",     "mainStatue2",     "mainStatue3",     "extra1",    "extra2",
        "offering1",       "offering2",       "offering3",       "offering4", "offering5",
        "drink1",          "drink2",          "drink3",          "drink4",    "drink5",
        "incense_holder1", "incense_holder2", "incense_holder3", "candle1",   "candle2"})
    w.create(slot, &table);

  Object& canvasObj = root(w, "canvas");
  canvasObj.addComponent<Canvas>();
  canvasObj.addComponent<RectTransform>();
  Object* canvas = &canvasObj;

  Object& panel = widget(w, "panelUI", canvas);
  label(w, "coinsAvailable", &panel);
  Object& box = widget(w, "donationBox", &panel);
  label(w, "coinsToCollect", &box);
  label(w, "coinsToCollectMax", &box);
  button(w, "btnCollect", &box, "txtCollect");
  for (const char* l :
       {"fervorText", "txtFervorLevel", "fervorLevel", "fervorLevelNext", "nextlvlexpText",
        "fervorTempText", "fervorPermText", "fervorBonusText", "fervorBonusMultiplyText",
        "donationBonusMultiplyText", "timeLeftPray", "timeLeftDonation", "timeLeftOracle"})
    label(w, l, &panel);
  image(w, "fervorBar4", &panel, true);
  image(w, "fervorBar3", &panel, true).addComponent<ParticleEmitter>().playOnAwake = false;
  for (const char* b : {"timeBarPray", "timeBarDonation", "timeBarOracle"})
    image(w, b, &panel, true);

  button(w, "btnPray", canvas, "txtPray");
  button(w, "btnOracle", canvas, "txtOracle");
  button(w, "btnAd", canvas, "txtFreeCoins");

  Object& coinImage = widget(w, "coinImage", canvas);
  image(w, "coin", &coinImage);
  label(w, "coinText", &coinImage);
  coinImage.setActive(false);

  Object& msgBg = image(w, "msgBg", canvas);
  msgBg.setLocalPosition({0, -200, 0});
  label(w, "msgText", &msgBg);
  msgBg.setActive(false);

  Object& tutorial = image(w, "tutorial", canvas);
  label(w, "Text", &tutorial);
  image(w, "avatar", &tutorial);
  button(w, "btnNext", &tutorial);
  tutorial.setActive(false);

  Object& mantra = widget(w, "mantra", canvas);
  label(w, "mantraText", &mantra);
  mantra.setActive(false);

  Object& upgrades = widget(w, "menuUpgrades", canvas);
  for (const char* b : {"btnTableUpgrade", "btnSceneUpgrade", "btnDonationUpgrade", "btnGodraysUpgrade"})
    button(w, b, &upgrades);
  upgrades.setActive(false);
  Object& instruments = widget(w, "menuInstruments", canvas);
  for (int i = 1; i <= 8; ++i) button(w, "btnInstrument" + std::to_string(i), &instruments);
  instruments.setActive(false);
  Object& mantras = widget(w, "menuMantras", canvas);
  // Mantra buttons count from 0 to 7, while instrument and language buttons count from 1 to 8;
  // each icon shares its button's number.
  for (int i = 0; i < 8; ++i) {
    Object& b = button(w, "btnMantra" + std::to_string(i), &mantras);
    image(w, "mantraplayicon" + std::to_string(i), &b);
  }
  mantras.setActive(false);
  Object& options = widget(w, "menuOptions", canvas);
  for (int i = 1; i <= 8; ++i) button(w, "btnLang" + std::to_string(i), &options);
  options.setActive(false);
  Object& help = widget(w, "helpPanel", canvas);
  label(w, "helpPanelTitle", &help);
  label(w, "helpPanelText1", &help);
  label(w, "helpPanelText2", &help);
  help.setActive(false);

  Object& notice = image(w, "noticePanel", canvas);
  label(w, "noticeText", &notice);
  button(w, "noticeOk", &notice);
  notice.setActive(false);
}

void registerFixtureResources(Engine& e) {
  // Half a second of a quiet tone: long enough to overlap, short enough to end.
  e.resources().registerClipFamily("snd_", [](std::string_view name) -> ClipPtr {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::string(name);
    clip->sampleRate = 8000;
    clip->samples.assign(4000, 0.1f);
    return clip;
  });
  e.resources().registerPrefabFamily("fx_", [](std::string_view name, Object& root) {
    root.world().create(std::string(name), &root).addComponent<ParticleEmitter>();
    return true;
  });
}

// The members are set in the order the class declares them: dir needs options and ownDir, and
// clock needs options. With launch false the fixture stops after open, so a test can write keys
// before a game starts.
GameFixture::GameFixture(Options o)
    : options(std::move(o)),
      dir(options.dataDir.empty() ? ownDir.path() : options.dataDir),
      clock(options.now) {
  open();
  if (options.launch) launch();
}

// No quit handler here: a game still running at the end of a test is dropped as by a kill.
GameFixture::~GameFixture() {
  close(false);
}

// Does nothing when an engine exists, so launch can follow an open and keep the keys written in
// between. The clock and the folder belong to the fixture, so time and saved data carry over from
// one engine to the next.
void GameFixture::open() {
  if (engine) return;
  EngineConfig config;
  config.contentDir = options.contentDir;
  config.seed = 7;
  config.logToStderr = false;
  engine = std::make_unique<Engine>(config, clock,
                                    std::make_unique<HeadlessPlatform>(dir, options.deviceLanguage),
                                    std::make_unique<HeadlessRenderBackend>(1280, 720));
  store = PreferencesStore::open(dir, engine->log());
  if (!store) throw std::runtime_error("the test store could not be opened");
  registerFixtureResources(*engine);
  buildFixtureScene(*engine);
  if (options.setUp) options.setUp(*engine);
}

void GameFixture::launch() {
  open();
  game = std::make_unique<game::Game>(*engine, *store);
  game->launch();
  finishLoading();
}

void GameFixture::finishLoading() {
  // Capped at 600 frames, so a load that never ends cannot hang the test run.
  for (int i = 0; i < 600 && engine->loading(); ++i) engine->step(0);
}

// The order matters: the quit handler needs the whole game; the world goes while the game still
// exists, as its components reach into it; then the game goes before the store and engine it was
// built on, and the store before the engine whose log it was given. A second close finds only null
// pointers and does nothing.
void GameFixture::close(bool runQuitHandler) {
  if (game && runQuitHandler) game->quit();
  if (engine) engine->world().destroyAll();
  game.reset();
  store.reset();
  engine.reset();
}

void GameFixture::reopen(double closedSeconds) {
  close(true);
  clock.advance(closedSeconds);
  launch();
}

void GameFixture::run(double seconds, double frameTime) {
  // Rounded to whole frames: 0.5 seconds at 0.25 a frame is 2 frames, and 0.1 seconds is none.
  long frames = std::lround(seconds / frameTime);
  for (long i = 0; i < frames; ++i) {
    // Moved before the step, so the frame already reads the new wall time.
    clock.advance(frameTime);
    engine->step(frameTime);
  }
}

int32_t GameFixture::now() const {
  return static_cast<int32_t>(std::trunc(clock.now()));
}

Object* GameFixture::obj(std::string_view name) const {
  World& w = engine->world();
  return name.find('/') != std::string_view::npos ? w.findPath(name) : w.find(name);
}

std::string GameFixture::text(std::string_view name) const {
  Object* o = obj(name);
  Label* l = o ? findLabel(*o) : nullptr;
  // A marker and not an empty string, so a failed comparison names the object and a blank label is
  // not mistaken for a missing one.
  return l ? l->text : std::string("<no label on ") + std::string(name) + ">";
}

bool GameFixture::active(std::string_view name) const {
  Object* o = obj(name);
  return o && o->activeInHierarchy();
}

bool GameFixture::interactable(std::string_view name) const {
  Object* o = obj(name);
  auto* b = o ? o->getComponent<Button>() : nullptr;
  return b && b->acceptsTaps();
}

float GameFixture::fill(std::string_view name) const {
  Object* o = obj(name);
  auto* img = o ? o->getComponent<Image>() : nullptr;
  // A negative value tells a missing object or image from an empty bar.
  return img ? img->fillAmount() : -1.f;
}

// The base constructor plays a first run, with launch forced on whatever the options say. That
// game is closed and the keys are written with no game running, so the next launch starts from
// them. With perm 500 the slots add 0 and the scene 500.
PlayingGame::PlayingGame(int32_t perm, int32_t stage, Options o)
    : GameFixture([&] {
        o.launch = true;
        return o;
      }()) {
  close();
  open();
  for (auto slot : game::kFervTargetsPerm)
    store->setInt("game_" + std::string(slot) + "_obj_ferv", 0);
  store->setInt("game_scene_obj_ferv", perm);
  store->setInt("game_tutorial_stage", stage);
  launch();
}

// Memory and store are set alike, so they agree whether a test plays on or reopens. A
// periodStartedAgo of 100 puts the start 100 seconds before now.
void PlayingGame::box(float coins, int32_t periodStartedAgo) {
  state().coinsTC = coins;
  store->setFloat("player_coins_tc", coins);
  state().game_last_donation = now() - periodStartedAgo;
  store->setInt("game_last_donation", state().game_last_donation);
}

AudioSource& PlayingGame::source() {
  return *obj("mainHandler")->getComponent<AudioSource>();
}

namespace {
std::string storedText(const StoredValue& v) {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (auto* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
  float f = std::get<float>(v);
  // Whole values print without a point, 12.0 as 12; the limit keeps the cast within the range of
  // long long.
  if (f == std::floor(f) && std::fabs(f) < 1e15f) return std::to_string(static_cast<long long>(f));
  char buf[64];
  // Gives the shortest digits that read back as the same float, so 0.1f prints as 0.1.
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, f);
  return std::string(buf, p);
}
}  // namespace

std::vector<std::string> dumpLines(const PreferencesStore& store) {
  std::vector<std::string> out;
  for (const auto& e : store.entries())
    out.push_back(e.key + "\t" + kindName(e.kind) + "\t" + storedText(e.value));
  return out;
}

bool diesByKill(const std::function<void()>& body) {
  // The child is a copy of the process, so its death leaves the test running. If body returns, the
  // child ends at once with code 3, and _exit skips destructors and exit handlers.
  const pid_t pid = ::fork();
  if (pid == 0) {
    body();
    ::_exit(3);  // it lived through body: the write it waited for never came
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // An ordinary exit or another signal, such as a crash, gives false. WTERMSIG has a meaning only
  // once WIFSIGNALED holds.
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// SIGKILL cannot be caught, so the process ends inside the observer with no clean-up. Call this in
// the child that diesByKill forks, or the test program itself dies. The observer owns its key, as
// it outlives this call.
void killAtWriteOf(game::Prefs& prefs, std::string key) {
  prefs.setWriteObserver([key = std::move(key)](std::string_view written) {
    if (written == key) ::kill(::getpid(), SIGKILL);
  });
}

std::string readFile(const fs::path& p) {
  // A file that cannot be opened reads as an empty string, the same as an empty file.
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& p, std::string_view bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace kv::test
