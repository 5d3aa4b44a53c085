// The house video: the desktop's rewarded "ad" is the game's own short film, four scenes
// of the altar's life (a candle lit at dusk, fruit and flowers laid out, the hourly prayer,
// the lotus of the title), each slowly drawing closer and handing over to the next with a
// fade. The ad service plays it full screen under its countdown and skip button.
#include <cmath>
#include <string>
#include <vector>

#include "art/house_video.h"
#include "art/hud.h"
#include "engine/engine.h"
#include "engine/resources/resources.h"

namespace kv::art {

namespace pal = palette;

namespace {

struct Shot {
  const char* sprite;
  const char* caption;
  Color sky, ground;
};

constexpr float kShotSeconds = 3.75f;
constexpr float kFadeSeconds = 0.6f;

// Plays the shots in turn in real time: the film runs on while a scene loads underneath.
class HouseVideoFilm : public Component {
 public:
  std::vector<ObjRef> shots;  // each a full-screen widget: sky, ground, subject, caption
  std::vector<ObjRef> subjects;

  void start() override { begun_ = engine().realTime(); }
  void update() override {
    if (shots.empty()) return;
    const double t = engine().realTime() - begun_;
    const size_t n = shots.size();
    const size_t current = static_cast<size_t>(t / kShotSeconds) % n;
    const float into = static_cast<float>(std::fmod(t, double(kShotSeconds)));
    for (size_t i = 0; i < n; ++i) {
      Object* shot = shots[i].get();
      if (!shot) continue;
      // The next shot fades in over the end of the current one.
      float alpha = i == current ? 1.f : 0.f;
      if (i == (current + 1) % n && into > kShotSeconds - kFadeSeconds)
        alpha = (into - (kShotSeconds - kFadeSeconds)) / kFadeSeconds;
      shot->setActive(alpha > 0);
      std::vector<Graphic*> graphics;
      shot->getComponentsInChildren(graphics);
      for (Graphic* g : graphics) g->color.w = alpha * baseAlpha(*g);
      // The camera draws slowly closer to the subject through the shot.
      if (Object* s = subjects[i].get()) {
        const float k = 1.f + 0.12f * (i == current ? into / kShotSeconds : 0.f);
        s->setLocalScale({k, k, 1});
      }
    }
  }
  std::string_view typeName() const override { return "HouseVideoFilm"; }

 private:
  // Each graphic's own opacity, remembered the first time it is faded.
  float baseAlpha(Graphic& g) {
    for (auto& [graphic, a] : base_)
      if (graphic == &g) return a;
    base_.push_back({&g, g.color.w});
    return g.color.w;
  }
  double begun_ = 0;
  std::vector<std::pair<Graphic*, float>> base_;
};

void buildFilm(Engine& engine, Object& root) {
  hud::Kit kit(engine);
  root.setLayer("UI");
  root.addComponent<RectTransform>();
  hud::stretch(root);
  auto& film = root.addComponent<HouseVideoFilm>();
  const Shot shots[] = {
      {"ui/flame", "A candle for the evening", rgba(44, 26, 60, 255), rgba(92, 36, 30, 255)},
      {"ui/lotus", "Fruit and flowers for the altar", rgba(236, 170, 120, 255),
       rgba(120, 60, 40, 255)},
      {"ui/incense", "Pray once an hour", rgba(60, 70, 110, 255), rgba(70, 40, 36, 255)},
      {"ui/logo", "Kovaluna", rgba(24, 12, 16, 255), rgba(60, 24, 26, 255)},
  };
  int i = 0;
  for (const Shot& s : shots) {
    const std::string k = std::to_string(i++);
    Object& shot = kit.panel("houseAdShot" + k, root, s.sky, 0);
    hud::stretch(shot);
    Object& ground = kit.panel("houseAdGround" + k, shot, s.ground, 0);
    hud::stretchWide(ground, 0, 260, 0);
    Object& glow = kit.panel("houseAdGlow" + k, shot, pal::withAlpha(pal::candle, 0.1f), 260);
    hud::place(glow, hud::kCentre, {520, 520}, {0, 30});
    Object& subject = kit.icon("houseAdSubject" + k, shot, s.sprite);
    hud::placePivot(subject, hud::kCentre, hud::kCentre, {340, 340}, {0, 40});
    Label& caption =
        kit.label("houseAdCaption" + k, shot, s.caption, 44, Label::Align::Center, pal::textGold);
    caption.bold = true;
    caption.outline = pal::textShadow;
    hud::stretchWide(caption.object(), 0, 90, 110, 40, 40);
    film.shots.emplace_back(&shot);
    film.subjects.emplace_back(&subject);
    shot.setActive(i == 1);
  }
}

}  // namespace

void registerHouseVideo(Engine& engine) {
  engine.resources().registerPrefab("ad_house_video",
                                    [&engine](Object& root) { buildFilm(engine, root); });
}

}  // namespace kv::art
